#pragma once

namespace render_bench {

// Builds, in the current world, what a level looks like at its busiest: a camera behind and
// above a chain of 100 running babies (each a rig of six primitives) on a long road, 300
// obstacles and pickups (cubes, cylinders, spheres) along it, a sun, soft fog and a sky, a
// count over the chain and a head-up display with the level's name and progress.
void BuildLevelScene();

}  // namespace render_bench
