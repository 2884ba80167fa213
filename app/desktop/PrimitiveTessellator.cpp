/*
 * Build writes a shape as a plain list of triangles, three complete vertices each, and Indexed
 * then merges the repeated vertices and adds indices. The helpers append to the MeshData they are
 * handed, so a shape is the sum of the calls made for it. The normal is part of a vertex, so
 * corners with different normals stay separate and their edges look sharp, while curved sides
 * share vertices and look smooth.
 */
#include "app/desktop/PrimitiveTessellator.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

namespace App::Desktop {

namespace {

using Engine::Vector3;

// Curved shapes: this many segments around, and rings per half sphere.
constexpr int Slices = 24;
constexpr int HalfRings = 8;

// The order and the count of six must match MeshData::FloatsPerVertex, by which vertices are
// counted and read.
void Put(MeshData& d, Vector3 p, Vector3 n) {
    d.vertices.insert(d.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

void Triangle(MeshData& d, Vector3 a, Vector3 b, Vector3 c, Vector3 na, Vector3 nb, Vector3 nc) {
    Put(d, a, na);
    Put(d, b, nb);
    Put(d, c, nc);
}

// The normal is the cross product of two edges, so it follows the order of the corners: swapping
// two of them turns it round. A triangle with almost no area gets the up vector instead of a
// division by nearly zero.
void FlatTriangle(MeshData& d, Vector3 a, Vector3 b, Vector3 c) {
    Vector3 n = Vector3::Cross(b - a, c - a);
    const float length = n.Magnitude();
    n = length > 1e-12f ? n * (1.0f / length) : Vector3::Up();
    Triangle(d, a, b, c, n, n, n);
}

// The corners go around the edge and the face is split along a to c. The normal is taken as given,
// so it has to agree with the corners.
void QuadFace(MeshData& d, Vector3 a, Vector3 b, Vector3 c, Vector3 e, Vector3 n) {
    Triangle(d, a, b, c, n, n, n);
    Triangle(d, a, c, e, n, n, n);
}

// A point on a circle about the y axis, 15 degrees per slice: slice 6 lies a quarter turn round,
// on the z axis. With radius 1 and y 0 the result also serves as an outward unit normal.
Vector3 Around(int slice, float radius, float y) {
    const float angle = 2.0f * Engine::Mathf::PI * static_cast<float>(slice) / Slices;
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// A disc of radius 0.5 at height y facing `up` (+1) or down (−1).
void Disc(MeshData& d, float y, float up) {
    const Vector3 n{0, up, 0}, centre{0, y, 0};
    for (int i = 0; i < Slices; ++i)
        Triangle(d, centre, Around(i, 0.5f, y), Around(i + 1, 0.5f, y), n, n, n);
}

// A sphere of radius 0.5 whose upper half is lifted by `lift` and lower half lowered by it (a
// capsule; 0 gives a sphere), with the straight side between the halves.
void Rounded(MeshData& d, float lift) {
    auto point = [&](int ring, int slice, Vector3& n) {
        // ring 0 is the top pole, 2·HalfRings the bottom one.
        const float polar = Engine::Mathf::PI * static_cast<float>(ring) / (2 * HalfRings);
        const float azimuth = 2.0f * Engine::Mathf::PI * static_cast<float>(slice) / Slices;
        n = {std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
        const float offset = ring <= HalfRings ? lift : -lift;
        return Vector3{n.x * 0.5f, n.y * 0.5f + offset, n.z * 0.5f};
    };
    for (int ring = 0; ring < 2 * HalfRings; ++ring) {
        for (int s = 0; s < Slices; ++s) {
            Vector3 n00, n01, n10, n11;
            Vector3 p00 = point(ring, s, n00), p01 = point(ring, s + 1, n01);
            Vector3 p10 = point(ring + 1, s, n10), p11 = point(ring + 1, s + 1, n11);
            // Each cell between two rings and two slices becomes two triangles. At the top pole
            // p00 and p01 coincide, so the second one has no area there.
            Triangle(d, p00, p10, p11, n00, n10, n11);
            Triangle(d, p00, p11, p01, n00, n11, n01);
            if (ring == HalfRings - 1 && lift > 0) {
                // The straight band between the equators of the two halves.
                Vector3 a{p10.x, lift, p10.z}, b{p11.x, lift, p11.z}, c{p11.x, -lift, p11.z},
                    e{p10.x, -lift, p10.z};
                Triangle(d, a, e, c, n10, n10, n11);
                Triangle(d, a, c, b, n10, n11, n11);
            }
        }
    }
}

} // namespace

MeshData PrimitiveTessellator::Build(Engine::PrimitiveType type) {
    using Engine::PrimitiveType;
    MeshData d;
    switch (type) {
    case PrimitiveType::Box: {
        const float h = 0.5f;
        // Each face: its normal, then corners counter-clockwise seen from outside.
        QuadFace(d, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
        QuadFace(d, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
        QuadFace(d, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
        QuadFace(d, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
        QuadFace(d, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
        QuadFace(d, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
        break;
    }
    case PrimitiveType::Sphere:
        Rounded(d, 0.0f);
        break;
    case PrimitiveType::Capsule:
        // The poles end up at 0.5 + 0.5 = 1 above and below the centre, making the capsule 2 high
        // and 1 wide, like the cylinder.
        Rounded(d, 0.5f);
        break;
    case PrimitiveType::Cylinder:
        // The side's normals point straight outwards and the discs' along y, so the rim is not
        // smoothed over.
        for (int i = 0; i < Slices; ++i) {
            Vector3 n0 = Around(i, 1, 0), n1 = Around(i + 1, 1, 0);
            Triangle(d, Around(i, 0.5f, 1), Around(i, 0.5f, -1), Around(i + 1, 0.5f, -1), n0, n0, n1);
            Triangle(d, Around(i, 0.5f, 1), Around(i + 1, 0.5f, -1), Around(i + 1, 0.5f, 1), n0, n1, n1);
        }
        Disc(d, 1.0f, 1.0f);
        Disc(d, -1.0f, -1.0f);
        break;
    case PrimitiveType::Cone:
        for (int i = 0; i < Slices; ++i) {
            // The slant's normal: radius 0.5 over height 1 tilts it up by atan(0.5).
            Vector3 n0 = Around(i, 1, 0.5f).Normalized(), n1 = Around(i + 1, 1, 0.5f).Normalized();
            // The tip has no single normal, so each slice uses the average of its two edge normals
            // there. An edge normal is (1, 0.5) outwards and up, about (0.894, 0.447) once
            // normalised.
            Triangle(d, {0, 0.5f, 0}, Around(i, 0.5f, -0.5f), Around(i + 1, 0.5f, -0.5f),
                     (n0 + n1).Normalized(), n0, n1);
        }
        Disc(d, -0.5f, -1.0f);
        break;
    case PrimitiveType::Plane:
        QuadFace(d, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
        break;
    case PrimitiveType::Quad:
        QuadFace(d, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
        break;
    // A bare type carries no vertices, so the result is empty; the overload taking a mesh handles
    // custom shapes.
    case PrimitiveType::Custom:
        break;
    }
    return d;
}

// Custom meshes are shaded flat, with normals computed for each triangle. Every index has to name
// an existing vertex.
MeshData PrimitiveTessellator::Build(const Engine::Mesh& mesh) {
    if (mesh.Type() != Engine::PrimitiveType::Custom) return Build(mesh.Type());
    MeshData d;
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    d.vertices.reserve(idx.size() * MeshData::FloatsPerVertex);
    // Indices left over after the last full triangle are ignored: 8 indices give two triangles.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
        FlatTriangle(d, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]);
    return d;
}

// The six vertices of one QuadFace become four, with indices 0 1 2 0 2 3; a box goes from 36
// vertices to 24. The order of the triangles is kept.
MeshData PrimitiveTessellator::Indexed(const MeshData& triangles) {
    // Vertices are compared bit for bit: the tessellator computes a shared vertex the same way
    // each time it is met, so equal vertices are equal floats.
    struct Key {
        float v[MeshData::FloatsPerVertex];
        bool operator==(const Key& o) const { return std::memcmp(v, o.v, sizeof v) == 0; }
    };
    struct KeyHash {
        // Hashes the same bits that operator== compares, so equal keys have equal hashes. By this
        // measure 0.0 and -0.0 are different.
        std::size_t operator()(const Key& k) const {
            std::uint32_t h = 2166136261u;
            for (float f : k.v) {
                std::uint32_t bits;
                std::memcpy(&bits, &f, sizeof bits);
                h = (h ^ bits) * 16777619u;
            }
            return h;
        }
    };
    MeshData out;
    // Data that already has indices is returned as it is.
    if (!triangles.indices.empty()) return triangles;
    std::unordered_map<Key, std::uint32_t, KeyHash> seen;
    const int count = triangles.VertexCount();
    out.indices.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Key key;
        std::memcpy(key.v, &triangles.vertices[static_cast<std::size_t>(i) * MeshData::FloatsPerVertex],
                    sizeof key.v);
        // The vertex count before the insertion is the index a new vertex will get. For one
        // already seen, try_emplace keeps the earlier index.
        auto [it, added] = seen.try_emplace(key, static_cast<std::uint32_t>(out.VertexCount()));
        if (added) out.vertices.insert(out.vertices.end(), key.v, key.v + MeshData::FloatsPerVertex);
        out.indices.push_back(it->second);
    }
    return out;
}

} // namespace App::Desktop
