#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/GameObject.h"
#include "game/core/PlayerSkin.h"

// What one baby may cost the renderer at full detail, in triangles, whatever its skin: the
// chain shows up to a hundred of them in a frame that a phone's GPU has to finish in time.
// Parts too small to show the roundness of a full primitive are built from its coarser mesh,
// and the renderer draws coarser meshes still for babies far away.
inline constexpr std::size_t kBabyTriangleBudget = 1400;

// Triangles drawn for the tree under `model` at full detail: every mesh shown in it (parts
// switched off, such as a skin preview's silhouettes, are not drawn).
[[nodiscard]] std::size_t ModelTriangles(const engine::GameObject& model);

// The look of a baby in one skin: a rig of primitive shapes (body, head, arms and legs on
// pivots, a neck where a gem hangs) with its animator, as a detached tree.
std::unique_ptr<engine::GameObject> BuildBabyModel(PlayerSkin skin);

// Registers every skin's model under "<skin name>Model" ("DefaultModel", "BoxerModel"...).
void RegisterBabyModels();
