#pragma once

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"
#include "game/elements/Element.h"
// The element field list names the group type, so every element kind sees it whole.
#include "game/elements/GroupElement.h"

// A multiplier balloon on a finish line. Reached by the chain's head, it raises the level's
// multiplier, pays ten gems and takes the leading baby out of the chain with a gem; touched
// out of reach, or with the chain spent, it ends the flight.
class BonusCoinElement : public Element {
public:
    // Gems paid per balloon reached.
    static constexpr int BONUS_GEM_VALUE = 10;

    // The gem that the reaching baby carries away.
    engine::Ref<engine::GameObject> model;
    // Burst shown when the balloon is reached; its position is the centre of the reach test.
    engine::Ref<engine::ParticleBurst> earnCoinFx;
    // The balloon's label.
    engine::Ref<engine::TextMesh> textMesh;
    // The balloon; its first two materials are faded.
    engine::Ref<engine::MeshRenderer> balloonRender;
    // The label's renderer.
    engine::Ref<engine::MeshRenderer> textRender;
    // Reach distance.
    float radius = 1.5f;
    // Kept with the balloon's data; nothing reads it.
    glm::vec3 offset{0.0f, 1.0f, 0.0f};

    // The level's multiplier: 1 plus the balloons reached. Shared by all balloons of the world.
    [[nodiscard]] static int XCount();
    static void SetXCount(int value);

    void Init() override;
    void OnHit(engine::GameObject& baby) override;

    // Colours the balloon, its burst and (opaque white) its label; `secondColor` is not shown.
    void SetColor(const glm::vec4& mainColor, const glm::vec4& secondColor);
    // Fades the balloon's first two materials and the label to `alpha`.
    void SetAlpha(float alpha);
    // The label's text.
    void SetText(const std::string& text);

    template <class V>
    void Fields(V& v) {
        Element::Fields(v);
        v("model", model);
        v("earnCoinFx", earnCoinFx);
        v("textMesh", textMesh);
        v("balloonRender", balloonRender);
        v("textRender", textRender);
        v("radius", radius);
        v("offset", offset);
    }

protected:
    void ManualValidate() override { Init(); }
};
