/*
 * Adapts the menu's FirebaseRewardSystem to the ProgressHomePanel interface that the cloud
 * progress talks to. The adapter stores no pointer: each call looks the live instance up again and
 * does nothing, or answers an empty identity, when there is none.
 */
#include "game/online/MenuHomePanel.h"

#include "game/online/FirebaseRewardSystem.h"

namespace {

// Reads and writes the live home panel at each call, so it never outlives it.
class RewardSystemPanel final : public ProgressHomePanel {
public:
    [[nodiscard]] PlayerIdentity Identity() const override {
        const FirebaseRewardSystem* home = FirebaseRewardSystem::instance();
        if (home == nullptr) {
            return {};
        }
        return {home->current_Email, home->current_UID, home->current_ACCESS_CODE};
    }
    void ShowInGamePoints(const std::string& points) override {
        FirebaseRewardSystem* home = FirebaseRewardSystem::instance();
        if (home == nullptr) {
            return;
        }
        for (const engine::Ref<engine::Text>& text :
             {home->pointsUITxt, home->bramo_ingamePoints}) {
            if (text) {
                text->text = points;
            }
        }
    }
    void EnablePlay() override {
        FirebaseRewardSystem* home = FirebaseRewardSystem::instance();
        if (home != nullptr && home->playButton) {
            home->playButton->SetInteractable(true);
        }
    }
};

}  // namespace

ProgressHomePanel* MenuHomePanel() {
    // One stateless adapter serves every caller. A pointer kept after the menu has gone still
    // points to a valid object, and null here only says that no panel is live at this moment.
    static RewardSystemPanel panel;
    return FirebaseRewardSystem::instance() != nullptr ? &panel : nullptr;
}
