#pragma once

namespace render_bench {

// Builds, in the current world, what a level looks like at its busiest: a camera behind and
// above a chain of 100 running babies (the game's own models) on a long road, 300
// obstacles and pickups (cubes, cylinders, spheres) along it, a sun, soft fog and a sky, a
// count over the chain and a head-up display with the level's name and progress.
void BuildLevelScene();

// The yardstick of the level's frame: the same camera, sun and fog over 2,000 cubes, which
// the renderer draws as one instanced call.
void BuildCubesScene();

}  // namespace render_bench
