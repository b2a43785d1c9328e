#pragma once
// What the navigation mesh is baked for: the agent it must fit (radius, height, how high a step
// it climbs, how steep a slope it walks) and the voxel resolution of the bake. The scene loader
// sets these from the scene's settings before the scene finishes loading.
namespace engine {

struct NavBakeSettings {
    float agentRadius = 0.5F;
    float agentHeight = 2.0F;
    float agentClimb = 0.4F;
    float agentSlopeDegrees = 45.0F;
    float cellSize = 0.2F;    // horizontal voxel size, metres
    float cellHeight = 0.1F;  // vertical voxel size, metres
    int tileCells = 48;       // tile edge in cells; obstacles rebuild only the tiles they touch

    bool operator==(const NavBakeSettings&) const = default;
};

}  // namespace engine
