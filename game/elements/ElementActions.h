#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class Character;
class Gameplay;

// What several element kinds do on contact, to themselves, to their effects or to the chain.

// The live controller; null, with a logged error naming `element`, when there is none.
[[nodiscard]] Gameplay* LiveGameplay(std::string_view element);
// The chain of the live controller; null, with a logged error naming `element`, when there is
// no controller or it has no chain.
[[nodiscard]] Character* LiveChain(std::string_view element);

// An obstacle hit: the live chain loses its front baby (with the knock-back), or the attempt is
// lost when it has none.
void CostFrontBaby(std::string_view element);

// Disables every collider on `root` and its descendants, inactive ones included, so that an
// element acts once.
void DisableColliders(engine::GameObject& root);

// Moves `effect` under the object pool's object, keeping its world placement, and activates
// it, so that it plays on after its element is hidden.
void ReleaseToPool(engine::GameObject& effect);

// Sends `piece` tumbling: its world rotation turns to a random set of Euler angles (a random
// rotation applied to (1, 1, 1), times a whole number in [30, 90)) over half a second, and it
// shrinks to nothing over half a second after `shrinkDelay` seconds.
void TumbleAway(engine::Transform& piece, float shrinkDelay);

// The cell of a row that the baby `baby` stands in front of: the row is `cells` cells of
// width `cellWidth` side by side along the local x of `row`, centred on its origin and counted
// from its negative side. The result may lie outside 0..cells-1 (no cell).
[[nodiscard]] int CellUnder(const engine::Transform& row, const engine::GameObject& baby,
                            float cellWidth, int cells);
