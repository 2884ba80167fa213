#pragma once

#include "engine/assets/OperationHandle.h"

#include <memory>
#include <string>

namespace Engine {

// A scene load through the asset loader. PercentComplete goes from 0 to 0.9 while the scene's file
// loads, stays at 0.9 while activation is held back, and is 1 once the scene's objects exist.
// Valid until released (which unloads the scene) or unloaded through the loader.
class SceneHandle : public OperationHandle {
public:
    SceneHandle() = default;

    // The world's id of the scene once activated, else -1.
    int SceneId() const { return op && op->status == LoadStatus::Succeeded ? op->sceneId : -1; }
    const std::string& SceneName() const {
        static const std::string none;
        return op ? op->sceneName : none;
    }
    // While false, a loaded scene waits at 0.9 (and holds back the scene loads behind it).
    void SetAllowSceneActivation(bool allow) {
        if (op) op->allowActivation = allow;
    }
    bool AllowSceneActivation() const { return op && op->allowActivation; }

private:
    friend class AssetLoader;
    explicit SceneHandle(std::shared_ptr<AssetOperation> operation) : OperationHandle(std::move(operation)) {}
};

} // namespace Engine
