#include "game/screens/RatePrompt.h"

#include <cstddef>

#include "game/core/Profile.h"
#include "game/loop/Gameplay.h"

bool RatePrompt::Due() {
    const Gameplay* game = Gameplay::Instance();
    const Profile& profile = *Profile::Instance();
    // After a win the saved level has already moved past the level won.
    return game != nullptr && game->Finished() && !profile.RateShowed() &&
           profile.Level() - 1 >= kFirstLevel;
}

void RatePrompt::Awake() {
    popup_.stars.clear();
    for (std::size_t i = 0; i < hearts.size(); ++i) {
        if (!hearts[i]) {
            continue;
        }
        popup_.stars.emplace_back(hearts[i]->gameObject()->GetComponent<engine::Image>());
        const int rating = static_cast<int>(i) + 1;
        hearts[i]->onClick.AddListener([this, rating] { popup_.OnStarClicked(rating); });
    }
}

void RatePrompt::OnEnable() {
    const bool due = Due();
    if (panel) {
        panel->SetActive(due);
    }
    if (due) {
        Profile::Instance()->SetRateShowed(true);
    }
}

void RatePrompt::OnRate() {
    popup_.OnRateClicked();
    // Without a heart chosen the prompt stays and asks for one.
    if (popup_.starNumber > 0) {
        Hide();
    }
}

void RatePrompt::OnLater() {
    popup_.Close();
    Hide();
}

void RatePrompt::Hide() {
    if (panel) {
        panel->SetActive(false);
    }
}
