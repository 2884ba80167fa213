#pragma once

// Tiny levels built in code for the navigation tests.

#include "engine/nav/NavMeshBuilder.h"

#include <gtest/gtest.h>

namespace NavTest {

using Engine::Vector3;

// An L-shaped path of two boxes (tops at y = 0): a leg along +z from (0, 0, -2) to (0, 0, 22),
// 4 wide, and a leg along +x from (-2, 0, 20) to (22, 0, 20), 4 wide. The straight line from the
// start (0, 0, 0) to the end (20, 0, 20) crosses empty space, so agents must take the turn.
inline Engine::NavMeshGeometry LPath() {
    Engine::NavMeshGeometry g;
    g.AddBox({0, -0.5f, 10}, {4, 1, 24});
    g.AddBox({10, -0.5f, 20}, {24, 1, 4});
    return g;
}
constexpr Vector3 LStart{0, 0, 0};
constexpr Vector3 LEnd{20, 0, 20};

// A flat square field of the given side, centred on the origin, top at y = 0.
inline Engine::NavMeshGeometry Field(float side) {
    Engine::NavMeshGeometry g;
    g.AddBox({0, -0.5f, 0}, {side, 1, side});
    return g;
}

inline std::shared_ptr<Engine::NavMesh> Build(const Engine::NavMeshGeometry& g,
                                              const Engine::NavMeshBuildSettings& s = {}) {
    Engine::NavMeshBuildResult r = Engine::NavMeshBuilder::Build(g, s);
    EXPECT_TRUE(r) << r.error;
    return r.mesh;
}

} // namespace NavTest
