#pragma once
// How finely a navigation mesh samples its scene, and the agent it is made
// for. Finer cells follow obstacles more closely and take longer to build
// (time grows with the square of 1 / cellSize).
namespace patrol {

struct NavMeshBuildSettings {
    float cellSize = 0.3f;      // m, across
    float cellHeight = 0.2f;    // m, up
    float agentRadius = 0.5f;   // m kept clear of walls and obstacles
    float agentHeight = 2;      // m of headroom needed
    float agentMaxClimb = 0.4f; // m: steps up to this high are walkable
    float agentMaxSlope = 45;   // degrees
    int tileSize = 64;          // cells per side of a tile; tiles build in parallel
    int buildThreads = 0;       // 0: as many as the machine has
};

} // namespace patrol
