#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

// Plays the clips of its object's model. Game code raises named triggers; the animation code
// that drives the clips takes them when it reacts. A trigger stays raised until taken or
// reset, and raising it again before that changes nothing.
class Animator : public Behaviour {
public:
    // Which set of clips the model plays.
    std::string controllerName;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    [[nodiscard]] bool IsTriggerSet(std::string_view name) const;
    // The raised triggers, in the order they were raised.
    [[nodiscard]] const std::vector<std::string>& pendingTriggers() const noexcept {
        return pending_;
    }
    // Takes one trigger: true when it was raised (it is lowered).
    bool ConsumeTrigger(std::string_view name);
    // Takes every raised trigger, in the order they were raised.
    [[nodiscard]] std::vector<std::string> ConsumeTriggers();
    // The trigger raised most recently, whether taken since or not; empty before the first.
    [[nodiscard]] const std::string& lastTrigger() const noexcept { return last_; }

    template <class V>
    void Fields(V& v) {
        v("controllerName", controllerName);
    }

private:
    std::vector<std::string> pending_;
    std::string last_;
};

}  // namespace engine
