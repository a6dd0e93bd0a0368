#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// Holds the texts of a user id and of the points claimed; the screens that fill it do so.
class UIDAndQorGoldClaimedDisplay : public engine::Behaviour {
public:
    engine::Ref<engine::Text> uidText;
    engine::Ref<engine::Text> qorGoldClaimedText;

    template <class V>
    void Fields(V& v) {
        v("uidText", uidText);
        v("qorGoldClaimedText", qorGoldClaimedText);
    }
};
