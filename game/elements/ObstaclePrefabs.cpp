// Prefabs of the obstacles: a hazard, a patrolling and a spinning hazard, crate columns,
// numbered colour blocks, a row of blocks, cubes and a breakable wall.

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/math/Quaternion.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Shapes.h"
#include "game/elements/BlockObstacle.h"
#include "game/elements/BoxObstacle.h"
#include "game/elements/BreakObstacle.h"
#include "game/elements/ColorObstacle.h"
#include "game/elements/CubeObstacle.h"
#include "game/elements/ElementPrefabs.h"
#include "game/elements/PatrolObstacle.h"
#include "game/elements/PrefabParts.h"
#include "game/elements/SimpleObstacle.h"
#include "game/elements/SpinObstacle.h"
#include "game/look/GroundShadow.h"

namespace {

using engine::PrimitiveType;

// Rows of cells cover the road's whole width of 6.
constexpr int kCells = 5;
// Tied to kCells: 5 cells of 1.2 make the road's 6, so changing one without the other leaves the
// edges open or overhangs them.
constexpr float kCellWidth = 1.2f;
constexpr glm::vec4 kHazardRed{0.9f, 0.15f, 0.2f, 1.0f};
constexpr glm::vec4 kSpikeGrey{0.85f, 0.85f, 0.9f, 1.0f};
constexpr glm::vec4 kRailGrey{0.35f, 0.35f, 0.42f, 1.0f};
constexpr glm::vec4 kCrateWood{0.78f, 0.52f, 0.26f, 1.0f};
constexpr glm::vec4 kCrateBand{0.52f, 0.32f, 0.15f, 1.0f};
constexpr glm::vec4 kBarrier{0.95f, 0.45f, 0.15f, 1.0f};
constexpr glm::vec4 kBarrierStripe{0.98f, 0.95f, 0.9f, 1.0f};
constexpr glm::vec4 kCube{0.85f, 0.3f, 0.75f, 1.0f};
constexpr glm::vec4 kCubeTop{0.98f, 0.7f, 0.95f, 1.0f};
constexpr glm::vec4 kWallGlass{0.6f, 0.85f, 1.0f, 0.85f};
// Colour per count of a numbered block: 1 green, 2 yellow, 3 orange, 4 red, 5 purple.
constexpr std::array<glm::vec4, 5> kCountColors{{
    {0.35f, 0.8f, 0.35f, 1.0f},
    {0.98f, 0.82f, 0.2f, 1.0f},
    {0.98f, 0.55f, 0.15f, 1.0f},
    {0.9f, 0.2f, 0.25f, 1.0f},
    {0.6f, 0.3f, 0.85f, 1.0f},
}};

// Local x of cell i of a row of kCells.
float CellX(int i) {
    // Centres the row on x = 0: cell 0 gives (0 - 2) * 1.2 = -2.4, cell 2 gives 0 and cell 4 gives
    // 2.4. With half a cell added on each side the row spans -3 to 3.
    return (static_cast<float>(i) - static_cast<float>(kCells - 1) * 0.5f) * kCellWidth;
}

// A red ball with six spikes, centred on `parent`'s origin.
void AddSpikedBall(engine::Transform& parent, float size) {
    AddShape(parent, "Ball", PrimitiveType::Sphere, kHazardRed, glm::vec3(0.0f), glm::vec3(size));
    const std::array<glm::vec3, 6> axes{{{1.0f, 0.0f, 0.0f},
                                         {-1.0f, 0.0f, 0.0f},
                                         {0.0f, 1.0f, 0.0f},
                                         {0.0f, -1.0f, 0.0f},
                                         {0.0f, 0.0f, 1.0f},
                                         {0.0f, 0.0f, -1.0f}}};
    for (const glm::vec3& axis : axes) {
        // Spike centres lie just outside the ball's surface: for a size of 0.9 they are 0.495 from
        // the centre, while the ball's radius is 0.45.
        engine::GameObject* spike = AddShape(parent, "Spike", PrimitiveType::Cone, kSpikeGrey,
                                             axis * size * 0.55f, glm::vec3(size * 0.35f));
        // The cone is modelled along y, so each one is turned from up onto its own axis to point
        // outward.
        spike->transform()->SetLocalRotation(engine::FromToRotation({0.0f, 1.0f, 0.0f}, axis));
    }
}

// A sphere trigger of `radius` at the origin of `object`.
void AddBall(engine::GameObject& object, float radius) {
    auto* sphere = object.AddComponent<engine::SphereCollider>();
    // A trigger reports contact without pushing the chain away.
    sphere->isTrigger = true;
    sphere->radius = radius;
}

}  // namespace

std::unique_ptr<engine::GameObject> BuildHazard() {
    auto root = ElementRoot("Hazard");
    root->AddComponent<SimpleObstacle>();
    engine::GameObject* ball = AddGroup(*root->transform(), "Ball", {0.0f, 0.6f, 0.0f});
    AddSpikedBall(*ball->transform(), 0.9f);
    // The trigger sits on the raised group, so it is centred on the ball at 0.6 and not at road
    // level. Its radius of 0.55 goes past the ball's 0.45 and takes in part of the spikes.
    AddBall(*ball, 0.55f);
    AddGroundShadow(*root->transform(), glm::vec3(0.0f), glm::vec2(1.2f));
    return root;
}

std::unique_ptr<engine::GameObject> BuildPatrol() {
    auto root = ElementRoot("Patrol");
    engine::Transform& frame = *root->transform();
    auto* patrol = root->AddComponent<PatrolObstacle>();
    AddShape(frame, "Rail", PrimitiveType::Cube, kRailGrey, {0.0f, 0.05f, 0.0f},
             {5.6f, 0.1f, 0.25f});
    // The mover starts where `start` puts it, so the prefab already looks as it does once the
    // patrol's first leg begins. At 2.2 from the centre plus a radius of 0.55, contact reaches
    // 2.75 and stays within the road's half width of 3.
    engine::GameObject* mover = AddGroup(frame, "Mover", {-2.2f, 0.6f, 0.0f});
    AddSpikedBall(*mover->transform(), 0.9f);
    AddBall(*mover, 0.55f);
    // A child of the mover, so the shadow travels with the ball; -0.6 cancels the mover's height
    // and brings it down to the road. Change both heights together.
    AddGroundShadow(*mover->transform(), {0.0f, -0.6f, 0.0f}, glm::vec2(1.2f));
    patrol->move = mover->transform();
    patrol->start = {-2.2f, 0.6f, 0.0f};
    patrol->end = {2.2f, 0.6f, 0.0f};
    return root;
}

std::unique_ptr<engine::GameObject> BuildSpinner() {
    auto root = ElementRoot("Spinner");
    engine::Transform& frame = *root->transform();
    auto* spin = root->AddComponent<SpinObstacle>();
    AddShape(frame, "Post", PrimitiveType::Cylinder, kRailGrey, {0.0f, 0.4f, 0.0f},
             {0.4f, 0.4f, 0.4f});
    AddGroundShadow(frame, glm::vec3(0.0f), glm::vec2(1.0f));
    // Bar, hub and trigger all hang from this group, so turning it alone moves what is seen and
    // what is hit together, while the post stays still.
    engine::GameObject* arm = AddGroup(frame, "Arm", {0.0f, 0.55f, 0.0f});
    AddShape(*arm->transform(), "Bar", PrimitiveType::Cube, kHazardRed, glm::vec3(0.0f),
             {5.2f, 0.3f, 0.3f});
    AddShape(*arm->transform(), "Hub", PrimitiveType::Sphere, kSpikeGrey, glm::vec3(0.0f),
             glm::vec3(0.5f));
    // Same size as the bar, so contact matches what is drawn: the arm reaches 2.6 to each side of
    // the post, short of the road's edge at 3.
    AddBox(*arm, glm::vec3(0.0f), {5.2f, 0.3f, 0.3f});
    spin->move = arm->transform();
    spin->end = {0.0f, 360.0f, 0.0f};
    spin->time = 2.5f;
    return root;
}

std::unique_ptr<engine::GameObject> BuildCrates() {
    auto root = ElementRoot("Crates");
    engine::Transform& frame = *root->transform();
    auto* row = root->AddComponent<BoxObstacle>();
    constexpr int kStack = 4;
    for (int i = 0; i < kCells; ++i) {
        engine::GameObject* column =
            AddGroup(frame, "Column " + std::to_string(i), {CellX(i), 0.0f, 0.0f});
        auto* stack = column->AddComponent<ColumnBox>();
        // One cell in each direction about the column's foot; the stack is handed the collider so
        // that it can reach it later.
        stack->boxCollider = AddBox(*column, glm::vec3(0.0f), glm::vec3(kCellWidth));
        for (int k = 0; k < kStack; ++k) {
            // Crate k is centred half a cell above its floor: k = 0 sits at 0.6 and k = 3 at 4.2.
            // The 0.96 factor makes a crate 1.152 wide, which leaves a thin gap between
            // neighbours.
            engine::GameObject* crate =
                AddShape(*column->transform(), "Crate", PrimitiveType::Cube, kCrateWood,
                         {0.0f, kCellWidth * (static_cast<float>(k) + 0.5f), 0.0f},
                         glm::vec3(kCellWidth * 0.96f));
            // Bands round the crate, in the crate's own unit frame.
            for (const float y : {-0.32f, 0.32f}) {
                // Slightly wider than the crate (1.02 against 1), so the band stands out of its
                // sides instead of sharing their planes, where the two colours would flicker.
                AddShape(*crate->transform(), "Band", PrimitiveType::Cube, kCrateBand,
                         {0.0f, y, 0.0f}, {1.02f, 0.12f, 1.02f});
            }
            // Lies on the -z face, the one the oncoming chain sees, and is turned 45 degrees to
            // run diagonally across it.
            AddShape(*crate->transform(), "Brace", PrimitiveType::Cube, kCrateBand,
                     {0.0f, 0.0f, -0.5f}, {0.12f, 0.9f, 0.04f})
                ->transform()
                ->SetLocalRotation(engine::AngleAxis(45.0f, {0.0f, 0.0f, 1.0f}));
            // Under the bottom crate, which shows as long as its column does (the column's
            // own children are its crates, counted by its height).
            if (k == 0) {
                AddGroundShadow(*crate->transform(), {0.0f, -0.5f, 0.0f}, glm::vec2(1.6f));
            }
        }
        // Columns are added from left to right, so index i here and in `heights` means the same
        // cell.
        row->columns.emplace_back(stack);
    }
    // One height per column, making a pyramid with its peak in the middle; the tallest, 3, stays
    // within the 4 crates built for each column.
    row->heights = {1, 2, 3, 2, 1};
    return root;
}

std::unique_ptr<engine::GameObject> BuildColorBlocks() {
    auto root = ElementRoot("ColorBlocks");
    engine::Transform& frame = *root->transform();
    auto* row = root->AddComponent<ColorObstacle>();
    // Index 0 holds the colour for a count of 1, so the palette must stay ordered by count.
    row->colors.assign(kCountColors.begin(), kCountColors.end());
    const glm::vec3 size{kCellWidth, 1.1f, 0.7f};
    for (int i = 0; i < kCells; ++i) {
        engine::GameObject* block =
            AddShape(frame, "Block " + std::to_string(i), PrimitiveType::Cube, kCountColors[0],
                     {CellX(i), 0.55f, 0.0f}, size);
        // A unit box in the block's own frame: the block's scale stretches it to 1.2 x 1.1 x 0.7,
        // so it fits the visible block exactly.
        AddBox(*block, glm::vec3(0.0f), glm::vec3(1.0f));
        AddGroundShadow(*block->transform(), {0.0f, -0.5f, 0.0f}, {1.5f, 1.1f});
        // Renderers and texts are filled in the same pass, so entry i of both belongs to block i,
        // as does entry i of `values`.
        row->renderers.emplace_back(block->GetComponent<engine::MeshRenderer>());
        // In the block's frame the front face is at z = -0.5, so -0.52 puts the number just in
        // front: 0.02 * 0.7 = 0.014 units clear of it. The block's size is passed so that its
        // uneven scale does not distort the digits.
        row->texts.emplace_back(
            AddFaceNumber(*block->transform(), {0.0f, 0.0f, -0.52f}, size, 0.09f));
    }
    row->values = {1, 2, 3, 2, 1};
    return root;
}

std::unique_ptr<engine::GameObject> BuildBlocks() {
    auto root = ElementRoot("Blocks");
    engine::Transform& frame = *root->transform();
    auto* row = root->AddComponent<BlockObstacle>();
    // At 0.95 of a cell a block is 1.14 wide, which leaves a gap of 0.06 between neighbours.
    const glm::vec3 size{kCellWidth * 0.95f, 1.0f, 0.5f};
    for (int i = 0; i < kCells; ++i) {
        engine::GameObject* block =
            AddShape(frame, "Block " + std::to_string(i), PrimitiveType::Cube, kBarrier,
                     {CellX(i), 0.5f, 0.0f}, size);
        for (const float y : {-0.2f, 0.2f}) {
            AddShape(*block->transform(), "Stripe", PrimitiveType::Cube, kBarrierStripe,
                     {0.0f, y, 0.0f}, {1.01f, 0.14f, 1.01f});
        }
        AddGroundShadow(*block->transform(), {0.0f, -0.5f, 0.0f}, {1.5f, 0.9f});
        // These boxes belong to the unscaled root and not to the blocks, so centre and size are
        // given in road units. They are added in cell order, the same order as `blocks`.
        AddBox(*root, {CellX(i), 0.5f, 0.0f}, size);
        row->blocks.emplace_back(block);
    }
    // One flag per block, in cell order: 1 for the blocks at x = -2.4, 0 and 2.4, and 0 for the
    // two between them.
    row->actives = {1, 0, 1, 0, 1};
    return root;
}

std::unique_ptr<engine::GameObject> BuildCubes() {
    auto root = ElementRoot("Cubes");
    engine::Transform& frame = *root->transform();
    auto* row = root->AddComponent<CubeObstacle>();
    // 0.96 per side, so cubes stand 0.24 apart; a centre at half the size rests them on the road.
    const float size = kCellWidth * 0.8f;
    for (int i = 0; i < kCells; ++i) {
        engine::GameObject* cube = AddShape(frame, "Cube " + std::to_string(i), PrimitiveType::Cube,
                                            kCube, {CellX(i), size * 0.5f, 0.0f}, glm::vec3(size));
        AddShape(*cube->transform(), "Top", PrimitiveType::Cube, kCubeTop, {0.0f, 0.45f, 0.0f},
                 {1.01f, 0.1f, 1.01f});
        AddBox(*cube, glm::vec3(0.0f), glm::vec3(1.0f));
        AddGroundShadow(*cube->transform(), {0.0f, -0.5f, 0.0f}, glm::vec2(1.3f));
        // The row keeps transforms here, not game objects, one for each cell from left to right.
        row->cubes.emplace_back(cube->transform());
    }
    row->values = {1, 1, 1, 1, 1};
    return root;
}

std::unique_ptr<engine::GameObject> BuildBreakWall() {
    auto root = ElementRoot("BreakWall");
    engine::Transform& frame = *root->transform();
    auto* wall = root->AddComponent<BreakObstacle>();
    constexpr int kColumns = 4;
    constexpr int kRows = 3;
    constexpr float kWidth = 6.0f;
    constexpr float kHeight = 2.1f;
    // Float division, since kWidth and kHeight are floats: bricks are 1.5 wide and 0.7 high.
    const float width = kWidth / kColumns;
    const float height = kHeight / kRows;
    for (int row = 0; row < kRows; ++row) {
        // Every other row is laid half a brick over, with half bricks at its ends.
        const bool offset = row % 2 == 1;
        // An offset row needs one brick more because its two end bricks are halves: 0.75 + 3 * 1.5
        // + 0.75 = 6, the same width as 4 * 1.5. The three rows give 4 + 5 + 4 = 13 fragments.
        const int count = offset ? kColumns + 1 : kColumns;
        float left = -kWidth * 0.5f;
        for (int k = 0; k < count; ++k) {
            const bool half = offset && (k == 0 || k == count - 1);
            const float brick = half ? width * 0.5f : width;
            const float y = (static_cast<float>(row) + 0.5f) * height;
            // `left` is the brick's left edge, so half its width is added for the centre: the
            // first brick is at -2.25 in a plain row and at -2.625 in the offset one. Only the
            // drawn size is reduced, which leaves the joints visible.
            wall->fragments.emplace_back(AddShape(frame, "Fragment", PrimitiveType::Cube,
                                                  kWallGlass, {left + brick * 0.5f, y, 0.0f},
                                                  {brick * 0.96f, height * 0.94f, 0.35f}));
            // Advances by the full width, not the reduced one, so the joints do not add up and the
            // row ends at x = 3.
            left += brick;
        }
    }
    // One trigger spans the whole wall, so a hit anywhere reaches the wall as a unit; the
    // fragments get no colliders here. It is a little deeper than they are, 0.4 against 0.35.
    AddBox(*root, {0.0f, kHeight * 0.5f, 0.0f}, {kWidth, kHeight, 0.4f});
    return root;
}
