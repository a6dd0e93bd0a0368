#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/PlayerSkin.h"

// One chest of the chest room. Its parts are its children, in order: the best-prize marker,
// the closed chest, the coin prize group (its first child carries the amount label) and the
// item prize group (its first child is where the item's model goes).
class ChestItemView : public engine::Behaviour {
public:
    // What a chest holds: coins, or an item with the model shown for it.
    struct ChestItemData {
        int gem = 0;
        std::optional<PlayerSkin> itemId;
        engine::Ref<engine::GameObject> itemPreview;

        // The item is chosen by the room when it hands the prize out, never by content, so
        // only the coins and the preview are kept with a copy.
        template <class V>
        void Fields(V& v) {
            v("gem", gem);
            v("itemPreview", itemPreview);
        }
    };

    // The chest's current content.
    ChestItemData data;

    [[nodiscard]] engine::GameObject* special() const { return Part(0); }
    [[nodiscard]] engine::GameObject* chest() const { return Part(1); }
    [[nodiscard]] engine::GameObject* gemGroup() const { return Part(2); }
    [[nodiscard]] engine::GameObject* itemGroup() const { return Part(3); }
    // The anchor for the item's model.
    [[nodiscard]] engine::Transform* model() const;
    // The object whose label shows the coin amount.
    [[nodiscard]] engine::GameObject* gem() const;

    // Takes `_data`, shows the marker when `isSpecial`, closes the chest and puts the item's
    // model in place, or writes the coin amount.
    void SetData(const ChestItemData& _data, bool isSpecial);
    // Opens the chest on its item or its coins.
    void Open();

    template <class V>
    void Fields(V& v) {
        v("data", data);
    }

private:
    [[nodiscard]] engine::GameObject* Part(std::size_t index) const;
};
