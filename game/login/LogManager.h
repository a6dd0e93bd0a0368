#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"

// A warning line that shows a message for three seconds.
class LogManager : public engine::Behaviour {
public:
    static constexpr float kShownSeconds = 3.0f;

    // The first one created in the world, or null.
    [[nodiscard]] static LogManager* Instance();

    engine::Ref<engine::Text> _warningText;

    // Shows `message`; the line goes three seconds later (or when an earlier call's time ends).
    void ShowWarningText(const std::string& message);

    template <class V>
    void Fields(V& v) {
        v("_warningText", _warningText);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine ShowMessageAsync();
};
