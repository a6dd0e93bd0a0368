/*
 * Pops the object's scale when its label's text differs from the text last seen.
 */
#include "game/screens/TextPop.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

// Records the starting text so that it does not pop.
void TextPop::Start() {
    if (const auto* label = gameObject()->GetComponent<engine::Text>(); label != nullptr) {
        shown_ = label->text;
    }
}

void TextPop::LateUpdate() {
    const auto* label = gameObject()->GetComponent<engine::Text>();
    if (label == nullptr || label->text == shown_) {
        return;
    }
    shown_ = label->text;
    engine::Transform& self = *transform();
    // Stops a pop still running before the next one starts.
    engine::tween::KillTweensOf(self);
    self.SetLocalScale(glm::vec3(peak));
    engine::tween::Scale(self, 1.0f, duration).SetEase(engine::Ease::OutBack).SetUpdate(true);
}
