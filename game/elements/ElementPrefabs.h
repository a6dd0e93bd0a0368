#pragma once

#include <memory>

#include "engine/core/GameObject.h"

// The element prefabs that level files copy, each a detached tree with its colliders on the
// element layer.

// A finish multiplier balloon: the balloon and its label over the reach centre, the burst at
// that centre, the gem a reaching baby carries away, and a trigger on the element layer.
std::unique_ptr<engine::GameObject> BuildBalloon();

// Pickups stand `lane` units to the right of the road's centre line (left when negative).
// A baby waiting on the road in the default look, facing the chain, on a glowing ring.
std::unique_ptr<engine::GameObject> BuildWaitingBaby(float lane);
// A cut gem spinning at head height, with its sparkle.
std::unique_ptr<engine::GameObject> BuildGem(float lane);
// A golden key spinning upright at head height, with its burst.
std::unique_ptr<engine::GameObject> BuildKey(float lane);

// A spiked ball standing on the road.
std::unique_ptr<engine::GameObject> BuildHazard();
// A spiked ball sliding along a rail across the road.
std::unique_ptr<engine::GameObject> BuildPatrol();
// A bar turning about a post, sweeping the road.
std::unique_ptr<engine::GameObject> BuildSpinner();
// Five columns of crates across the road.
std::unique_ptr<engine::GameObject> BuildCrates();
// Five numbered colour blocks across the road.
std::unique_ptr<engine::GameObject> BuildColorBlocks();
// Five striped barriers across the road, some of them present.
std::unique_ptr<engine::GameObject> BuildBlocks();
// Five cubes across the road.
std::unique_ptr<engine::GameObject> BuildCubes();
// A glass wall of bricks across the road that shatters.
std::unique_ptr<engine::GameObject> BuildBreakWall();

// A speed pad with three arrows.
std::unique_ptr<engine::GameObject> BuildSpeedPad();
// A spring whose top pops up.
std::unique_ptr<engine::GameObject> BuildSpring();
// A kicker ramp.
std::unique_ptr<engine::GameObject> BuildKicker();
// A large ramp without behaviour.
std::unique_ptr<engine::GameObject> BuildMegaKicker();

// Registers every element prefab under "Elements/<name>"; the pickups also as "<name>Left"
// and "<name>Right", 1.8 units off the centre line.
void RegisterElementPrefabs();
