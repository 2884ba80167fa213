#pragma once

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshGeometry.h"

#include <memory>
#include <string>

namespace Engine {

// How a navigation mesh is voxelised and simplified. Lengths in world units, angles in degrees.
// Smaller cells follow edges more closely but cost build time and memory (cells grow with the
// square of 1 / cellSize); the agent values decide where an agent of that size can stand and walk.
struct NavMeshBuildSettings {
    float cellSize = 0.3f;       // horizontal voxel size; about a third of agentRadius keeps edges tight
    float cellHeight = 0.2f;     // vertical voxel size
    float agentRadius = 0.5f;    // walkable area is shrunk by this much from walls and edges
    float agentHeight = 2.0f;    // minimum clearance under overhangs
    float agentMaxClimb = 0.4f;  // steps up to this height are walkable
    float agentMaxSlope = 45.0f; // steeper triangles are not walkable; in [0, 90)
    // 0: one tile over the whole geometry (fine for levels up to a few hundred units across);
    // otherwise the side of square tiles in world units (large levels; keeps each tile's build small).
    float tileSize = 0.0f;
    float regionMinSize = 8.0f;        // (cells) islands with a smaller side are dropped
    float regionMergeSize = 20.0f;     // (cells) regions smaller than this merge into neighbours
    // Longest polygon edge along walls; 0: no limit. Unlimited edges keep a straight path a few
    // polygons long, and an agent straightens its path through every polygon up to the next turn at
    // every step, so shorter edges make walking cost grow with the length of the path legs.
    float edgeMaxLength = 0.0f;
    float edgeMaxError = 1.3f;         // (cells) how far a simplified outline may stray from the voxels
    int maxVertsPerPolygon = 6;        // 3..6
    float detailSampleDistance = 6.0f; // (cells) height detail sampling; below 0.9 turns it off
    float detailSampleMaxError = 1.0f; // (cell heights)
};

// The outcome of a build: a mesh, or an error that says what was wrong with the input.
struct NavMeshBuildResult {
    std::shared_ptr<NavMesh> mesh;
    std::string error;
    explicit operator bool() const { return mesh != nullptr; }
};

// Builds navigation meshes from triangle soup: voxelise, keep walkable spans, erode by the agent
// radius, partition into regions (watershed), trace outlines, make convex polygons and the height
// detail, then pack them into tiles. Cost: linear in the voxel count (area / cellSize^2) and in the
// triangles per tile; a 100 x 100 level at the default cell size builds in tens of milliseconds.
class NavMeshBuilder {
public:
    static NavMeshBuildResult Build(const NavMeshGeometry& geometry,
                                    const NavMeshBuildSettings& settings = {});
    // Checks the settings alone; empty when they are usable, otherwise the first problem.
    static std::string ValidateSettings(const NavMeshBuildSettings& settings);
};

} // namespace Engine
