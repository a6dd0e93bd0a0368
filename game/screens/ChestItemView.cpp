/*
 * Shows one chest by switching its child objects on and off. SetData must come first: it stores
 * the content and resets the chest to closed, and Open then picks the prize group from that stored
 * content. The children are found by position at each call, so their order must not change.
 */
#include "game/screens/ChestItemView.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/ui/Text.h"

engine::GameObject* ChestItemView::Part(std::size_t index) const {
    engine::Transform* child = transform()->GetChild(index);
    return child != nullptr ? child->gameObject() : nullptr;
}

engine::Transform* ChestItemView::model() const {
    engine::GameObject* group = itemGroup();
    return group != nullptr ? group->transform()->GetChild(0) : nullptr;
}

engine::GameObject* ChestItemView::gem() const {
    engine::GameObject* group = gemGroup();
    engine::Transform* child = group != nullptr ? group->transform()->GetChild(0) : nullptr;
    return child != nullptr ? child->gameObject() : nullptr;
}

void ChestItemView::SetData(const ChestItemData& _data, bool isSpecial) {
    data = _data;
    special()->SetActive(isSpecial);
    chest()->SetActive(true);
    gemGroup()->SetActive(false);
    itemGroup()->SetActive(false);
    // The model may come from another parent, so its local position, scale and rotation are reset
    // to sit exactly on the anchor.
    if (data.itemPreview) {
        engine::Transform& preview = *data.itemPreview->transform();
        preview.SetParent(model(), false);
        preview.SetLocalPosition(glm::vec3(0.0f));
        preview.SetLocalScale(glm::vec3(1.0f));
        preview.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        return;
    }
    if (auto* label = gem()->GetComponentInChildren<engine::Text>(true); label != nullptr) {
        label->text = std::to_string(data.gem);
    }
}

void ChestItemView::Open() {
    chest()->SetActive(false);
    // The two conditions are opposites, so one prize group shows and the other stays hidden.
    itemGroup()->SetActive(static_cast<bool>(data.itemPreview));
    gemGroup()->SetActive(!data.itemPreview);
}
