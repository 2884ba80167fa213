#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "game/startup/BiomType.h"

#include <vector>

namespace App::Desktop {

// Props beside the path, in the style of the level's biome: trees and bushes in forests, pines in
// the dark forest, reeds and stones by the ducks' water, crates, pylons with lit tips and pipes for
// the robots, lamp posts and hedges in the city, rocks everywhere. Placed on a jittered grid
// around the walkable ground, never on it or near what the player taps or watches (the `keepClear`
// points with their radius). The placement is a pure function of its inputs (a hash of the grid
// cell, never the game's random), so it stays put from frame to frame.
class Scenery {
public:
    struct Piece {
        Engine::PrimitiveType shape;
        Engine::Matrix4x4 model;
        Engine::Color color;
        float glow = 0;
    };
    struct Clear {
        Engine::Vector3 centre;
        float radius;
    };
    // An axis-aligned floor rectangle in x/z (the walkable boxes, widened by a margin).
    struct Area {
        float minX, minZ, maxX, maxZ;
    };

    // Props over [low, high] widened by `margin`, at ground height `y`, kept out of `walkable` and
    // `keepClear`.
    static void Place(LevelsData::BiomType biome, Engine::Vector3 low, Engine::Vector3 high, float margin,
                      float y, const std::vector<Area>& walkable, const std::vector<Clear>& keepClear,
                      std::vector<Piece>& out);
};

} // namespace App::Desktop
