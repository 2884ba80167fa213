#pragma once

// Internal to engine/nav: the navigation library's mesh behind NavMesh. Never include this from a
// public engine header.

#include "engine/nav/NavMesh.h"

#include <recastnavigation/DetourNavMesh.h>

namespace Engine {

struct NavMesh::Impl {
    Impl() = default;
    ~Impl() {
        if (mesh) dtFreeNavMesh(mesh);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // The crowd needs a mutable mesh pointer, but nothing in the engine changes a built mesh.
    dtNavMesh* mesh = nullptr;
    int tileCount = 0;
    int polygonCount = 0;
    Vector3 boundsMin;
    Vector3 boundsMax;
    float agentRadius = 0;
};

} // namespace Engine
