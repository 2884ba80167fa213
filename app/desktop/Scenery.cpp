/*
 * Scatters props built from primitive shapes over a rectangle of ground. Place walks the grid
 * cells, and one hash of cell and biome decides everything about a cell: whether it is filled,
 * where in it the prop stands, and the prop's kind, size, turn and tone. Choose maps the biome to
 * a kind, Build breaks that kind into pieces, and Add appends each piece to the caller's list. No
 * state is kept between calls, so equal inputs give equal pieces in the same order.
 */
#include "app/desktop/Scenery.h"

#include <cmath>
#include <cstdint>

namespace App::Desktop {

namespace {

using LevelsData::BiomType;
using P = Engine::PrimitiveType;

// Grid step between props, and the share of cells that hold one.
constexpr float Step = 3.2f;
// Compared with h % 100, so about 38 cells in 100 are filled before blocked ones are dropped.
constexpr std::uint32_t FillPercent = 38;

// Negative cells convert to large unsigned values and the products wrap, both well defined, so
// cells on either side of the origin work alike. Changing a constant here moves the props of every
// level.
std::uint32_t CellHash(int x, int z, std::uint32_t salt) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u ^ salt;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Maps the low 16 bits to 0..1, both ends included. Callers shift the hash first to read different
// bits of it.
float Unit(std::uint32_t h) {
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

enum class Prop { Tree, Pine, Bush, Rock, Reed, Crate, Pylon, Lamp, Hedge };

// k is a digit from 0 to 9, so the limits read as tenths: for Robots, 4 crates, 3 pylons and 3
// rocks in 10. The caller shifts the hash first; unshifted, k would be the last digit of the fill
// test's h % 100, and among 0 to 37 the digits 8 and 9 are rarer.
Prop Choose(BiomType biome, std::uint32_t h) {
    const std::uint32_t k = h % 10;
    switch (biome) {
    case BiomType::Robots:
        return k < 4 ? Prop::Crate : k < 7 ? Prop::Pylon : Prop::Rock;
    case BiomType::Ducks:
    case BiomType::Water:
        return k < 5 ? Prop::Reed : k < 8 ? Prop::Rock : Prop::Bush;
    case BiomType::DarkForest:
    case BiomType::Middleage:
        return k < 6 ? Prop::Pine : k < 8 ? Prop::Rock : Prop::Bush;
    case BiomType::City:
    case BiomType::Prison:
    case BiomType::Sport:
        return k < 4 ? Prop::Hedge : k < 7 ? Prop::Lamp : Prop::Tree;
    default:
        return k < 5 ? Prop::Tree : k < 8 ? Prop::Bush : Prop::Rock;
    }
}

// `at` is the centre of the piece, not its foot. The size applies before the yaw, so a stretched
// piece turns with its proportions intact.
void Add(std::vector<Scenery::Piece>& out, P shape, Engine::Vector3 at, Engine::Vector3 size, float yaw,
         Engine::Color color, float glow = 0) {
    out.push_back(
        {shape, Engine::Matrix4x4::TRS(at, Engine::Quaternion::Euler(0, yaw, 0), size), color, glow});
}

void Build(std::vector<Scenery::Piece>& out, Prop prop, Engine::Vector3 at, float s, float yaw, float tone) {
    const Engine::Color leaf{0.22f + 0.08f * tone, 0.5f + 0.12f * tone, 0.2f, 1};
    const Engine::Color bark{0.45f, 0.3f, 0.18f, 1};
    const Engine::Color stone{0.55f + 0.1f * tone, 0.56f + 0.1f * tone, 0.6f + 0.08f * tone, 1};
    // Heights scale with s from the ground point, so a prop keeps its proportions and its footing
    // at any size.
    const auto up = [&](float y) { return Engine::Vector3{at.x, at.y + y * s, at.z}; };
    switch (prop) {
    case Prop::Tree:
        Add(out, P::Cylinder, up(0.6f), {0.25f * s, 0.6f * s, 0.25f * s}, yaw, bark);
        Add(out, P::Sphere, up(1.7f), {1.5f * s, 1.3f * s, 1.5f * s}, yaw, leaf);
        Add(out, P::Sphere, up(2.3f), {0.9f * s, 0.8f * s, 0.9f * s}, yaw, leaf * 1.1f);
        break;
    case Prop::Pine:
        Add(out, P::Cylinder, up(0.4f), {0.22f * s, 0.4f * s, 0.22f * s}, yaw, bark);
        Add(out, P::Cone, up(1.4f), {1.5f * s, 1.6f * s, 1.5f * s}, yaw, leaf * 0.75f);
        Add(out, P::Cone, up(2.3f), {1.05f * s, 1.3f * s, 1.05f * s}, yaw, leaf * 0.8f);
        break;
    case Prop::Bush:
        Add(out, P::Sphere, up(0.35f), {1.1f * s, 0.7f * s, 1.0f * s}, yaw, leaf * 0.95f);
        // The offset runs along the world axes; yaw turns each sphere about its own centre, not
        // the pair around the bush.
        Add(out, P::Sphere, {at.x + 0.45f * s, at.y + 0.3f * s, at.z + 0.2f * s},
            {0.7f * s, 0.55f * s, 0.7f * s}, yaw, leaf);
        break;
    case Prop::Rock:
        Add(out, P::Sphere, up(0.2f), {0.9f * s, 0.5f * s, 0.7f * s}, yaw, stone);
        break;
    case Prop::Reed:
        for (int i = 0; i < 3; ++i) {
            // The three stems stand at -0.22, 0 and 0.22 times s, and i % 2 moves the middle one
            // along z, out of the row.
            const float dx = (static_cast<float>(i) - 1.0f) * 0.22f * s;
            Add(out, P::Cylinder, {at.x + dx, at.y + 0.6f * s, at.z + 0.1f * s * static_cast<float>(i % 2)},
                {0.06f * s, 0.6f * s, 0.06f * s}, yaw, leaf * 0.9f);
            Add(out, P::Capsule, {at.x + dx, at.y + 1.15f * s, at.z + 0.1f * s * static_cast<float>(i % 2)},
                {0.12f * s, 0.12f * s, 0.12f * s}, yaw, {0.45f, 0.3f, 0.15f, 1});
        }
        break;
    case Prop::Crate:
        Add(out, P::Box, up(0.4f), {0.8f * s, 0.8f * s, 0.8f * s}, yaw, {0.62f, 0.48f, 0.28f, 1});
        // Slightly wider than the crate (0.84 against 0.8), so the band's sides stand proud
        // instead of flickering in the same plane.
        Add(out, P::Box, up(0.4f), {0.84f * s, 0.12f * s, 0.84f * s}, yaw, {0.35f, 0.36f, 0.4f, 1});
        break;
    case Prop::Pylon:
        Add(out, P::Cylinder, up(0.9f), {0.18f * s, 0.9f * s, 0.18f * s}, yaw, {0.4f, 0.42f, 0.48f, 1});
        Add(out, P::Box, up(0.1f), {0.6f * s, 0.2f * s, 0.6f * s}, yaw, {0.3f, 0.32f, 0.36f, 1});
        Add(out, P::Sphere, up(1.9f), {0.3f * s, 0.3f * s, 0.3f * s}, yaw, {0.3f, 0.9f, 1.0f, 1}, 0.8f);
        break;
    case Prop::Lamp:
        Add(out, P::Cylinder, up(1.1f), {0.1f * s, 1.1f * s, 0.1f * s}, yaw, {0.2f, 0.22f, 0.26f, 1});
        Add(out, P::Sphere, up(2.3f), {0.35f * s, 0.35f * s, 0.35f * s}, yaw, {1.0f, 0.9f, 0.6f, 1}, 0.6f);
        break;
    case Prop::Hedge:
        Add(out, P::Box, up(0.35f), {1.6f * s, 0.7f * s, 0.6f * s}, yaw, leaf * 0.85f);
        break;
    }
}

} // namespace

void Scenery::Place(BiomType biome, Engine::Vector3 low, Engine::Vector3 high, float margin, float y,
                    const std::vector<Area>& walkable, const std::vector<Clear>& keepClear,
                    std::vector<Piece>& out) {
    // Cells are counted from the world origin, not from `low`, so a changed rectangle adds or
    // removes props without shifting the others. With low.x 0 and margin 5, -5 / 3.2 is about
    // -1.56 and the first cell is -2.
    const int x0 = static_cast<int>(std::floor((low.x - margin) / Step));
    const int x1 = static_cast<int>(std::ceil((high.x + margin) / Step));
    const int z0 = static_cast<int>(std::floor((low.z - margin) / Step));
    const int z1 = static_cast<int>(std::ceil((high.z + margin) / Step));
    const auto salt = static_cast<std::uint32_t>(biome) * 2654435761u;
    for (int gx = x0; gx <= x1; ++gx) {
        for (int gz = z0; gz <= z1; ++gz) {
            const std::uint32_t h = CellHash(gx, gz, salt);
            if (h % 100 >= FillPercent) continue;
            // The jitter keeps a prop within 0.2 to 0.8 of its cell, so props in neighbouring
            // columns or rows stay at least 0.4 × 3.2 = 1.28 apart along that axis.
            const Engine::Vector3 at{(static_cast<float>(gx) + 0.2f + 0.6f * Unit(h >> 3)) * Step, y,
                                     (static_cast<float>(gz) + 0.2f + 0.6f * Unit(h >> 11)) * Step};
            // Only the prop's ground point is tested, not its width, so areas and radii must
            // include room for the foliage.
            bool blocked = false;
            for (const Area& a : walkable)
                blocked = blocked || (at.x > a.minX && at.x < a.maxX && at.z > a.minZ && at.z < a.maxZ);
            for (const Clear& c : keepClear) {
                const float dx = at.x - c.centre.x, dz = at.z - c.centre.z;
                blocked = blocked || dx * dx + dz * dz < c.radius * c.radius;
            }
            // A blocked cell stays empty; its prop is not moved elsewhere.
            if (blocked) continue;
            // The shift leaves 15 bits, so Unit gives at most about 0.5 and the scale runs from
            // 0.8 to about 1.05.
            const float scale = 0.8f + 0.5f * Unit(h >> 17);
            Build(out, Choose(biome, h >> 5), at, scale, 360.0f * Unit(h >> 7), Unit(h >> 19));
        }
    }
}

} // namespace App::Desktop
