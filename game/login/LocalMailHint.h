#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// Tells a new player where their mail went while the game runs its own backend on this
// computer (its mail goes to an outbox folder, not to a mailbox); hides itself otherwise.
class LocalMailHint : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;

    template <class V>
    void Fields(V& v) {
        v("text", text);
    }

protected:
    void Awake() override;
};
