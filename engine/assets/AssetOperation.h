#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/DataAsset.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/SceneAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

enum class LoadStatus { None, Loading, Succeeded, Failed };
enum class LoadSceneMode {
    Single,   // every scene but the survivors' is unloaded, and the new scene becomes the active one
    Additive, // added next to the loaded scenes; the active scene stays
};

// The shared state of one request to the asset loader, read through its handles. Owned jointly by
// the loader (while it works on it) and the handles; it refers to nothing that could dangle.
struct AssetOperation {
    enum class Kind { Asset, Scene, Instance };

    Kind kind = Kind::Asset;
    std::string assetId;
    int framesTotal = 0;
    int framesDone = 0;
    int priority = 0;
    std::uint64_t order = 0;
    LoadStatus status = LoadStatus::Loading;
    std::string error;
    float progress = 0;
    bool released = false;
    bool holdsReference = false;

    std::shared_ptr<const ObjectTemplate> objectTemplate; // template loads and instances
    std::shared_ptr<DataAsset> data;                      // data and material loads

    LoadSceneMode mode = LoadSceneMode::Single;
    bool allowActivation = true;
    std::shared_ptr<const SceneAsset> scene; // once its file is loaded
    int sceneId = -1;
    std::string sceneName;

    bool hasParent = false;
    Handle<Transform> parent;
    Handle<GameObject> instance;
};

} // namespace Engine
