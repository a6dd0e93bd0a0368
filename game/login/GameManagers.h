#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The player's name shared between scenes; nothing sets it yet.
class References : public engine::Behaviour {
public:
    static inline std::string userName;

    template <class V>
    void Fields(V& /*v*/) {}
};

// Greets the player by the shared name when it starts.
class GameManagers : public engine::Behaviour {
public:
    engine::Ref<engine::Text> messageText;

    void ShowMessage();

    template <class V>
    void Fields(V& v) {
        v("messageText", messageText);
    }

protected:
    void Start() override { ShowMessage(); }
};
