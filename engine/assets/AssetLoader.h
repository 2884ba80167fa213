#pragma once

#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetOperation.h"
#include "engine/assets/InstanceHandle.h"
#include "engine/assets/SceneHandle.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/MaterialAsset.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/SceneAsset.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class GameObject;
class Log;
class SceneEvents;
class Transform;
class World;

// The asynchronous asset loader: loads templates, materials, data assets and scenes by reference,
// each behind a handle, and builds template instances, at once or asynchronously.
//
// A load takes LoadFrames() frames (3 by default; 0 makes every load finish inside the call): its
// percent complete moves from 0 to 1 across them and the asset is read and checked on the last.
// Loads advance together, one frame each per frame (Update, at the beginning of the frame); scene
// loads run one after the other. Higher priority first, then request order, decides the scene
// queue and the order in which loads finishing on the same frame complete.
//
// Templates are loaded once and shared; the loader counts the handles and live instances of each
// and lets the content database forget a template (or scene) when its count returns to 0. Data
// assets stay loaded, so that every holder keeps seeing the same object. Instances are deep copies:
// each is built from the template afresh, inside World::BeginBatch/EndBatch, so Awake and OnEnable
// see every field set. Failures are logged as one error line and reported on the handle.
class AssetLoader {
public:
    AssetLoader(ContentDatabase& content, World& world, Log& log, SceneEvents& sceneEvents);
    ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    void SetLoadFrames(int frames) { loadFrames = frames < 0 ? 0 : frames; }
    int LoadFrames() const { return loadFrames; }

    AssetHandle<ObjectTemplate> LoadTemplate(const AssetRef<ObjectTemplate>& ref);
    AssetHandle<MaterialAsset> LoadMaterial(const AssetRef<MaterialAsset>& ref) { return LoadData(ref); }
    template <typename T> AssetHandle<T> LoadData(const AssetRef<T>& ref) {
        static_assert(std::is_base_of_v<DataAsset, T>, "LoadData loads data assets");
        return AssetHandle<T>(StartAsset(ref.id, AssetKind::Data));
    }
    // Releases the handle's reference (once; later calls do nothing). The handle reads invalid.
    template <typename T> void Release(AssetHandle<T>& handle) { ReleaseOperation(handle.op); }

    // Loads a scene. With activateOnLoad false, the loaded scene waits at 0.9 until the handle's
    // SetAllowSceneActivation(true). In single mode the activation unloads every other scene (the
    // survivors of World::DontDestroyOnLoad stay) and makes the new scene active; the old objects are
    // marked destroyed at once and get OnDisable/OnDestroy at the end of that frame. Additive mode
    // keeps the loaded scenes and the active one. SceneEvents' sceneUnloaded is raised for each
    // scene unloaded, then sceneLoaded once the new objects have had Awake and OnEnable.
    SceneHandle LoadScene(const AssetRef<SceneAsset>& ref, LoadSceneMode mode = LoadSceneMode::Single,
                          bool activateOnLoad = true, int priority = 100);
    // Unloads the handle's scene (or cancels its load) and releases the handle. False when it had
    // no loaded scene.
    bool UnloadScene(SceneHandle& handle);
    void Release(SceneHandle& handle) { UnloadScene(handle); }

    // Builds a copy of a loaded template under the parent (keeping the template's local pose), or
    // at the root of the active scene. Returns nullptr (and logs why) when it cannot.
    GameObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);
    // The same, placed at a world position and rotation before its Awake.
    GameObject* Instantiate(const ObjectTemplate& objectTemplate, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    // A copy of a live template instance made by this loader: built again from its template (the
    // content's values, not the original's run-time state) at the original's world pose. Anything
    // else gives nullptr and an error.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // Loads the template if needed and builds the copy after the load frames.
    InstanceHandle InstantiateAsync(const AssetRef<ObjectTemplate>& ref, Transform* parent = nullptr);
    InstanceHandle InstantiateAsync(std::shared_ptr<const ObjectTemplate> objectTemplate,
                                    Transform* parent = nullptr);
    // Destroys an instance made by this loader and drops its template reference; false for
    // anything else.
    bool ReleaseInstance(GameObject* instance);
    void Release(InstanceHandle& handle);

    // Advances the loads by one frame; the context runs it at the beginning of every frame.
    void Update();

    // Every load or instantiation that failed because of the content (a file that does not load, a
    // reference to no asset of its kind), in order; a run that finds one cannot go on as authored.
    const std::vector<std::string>& ContentErrors() const { return contentErrors; }

    // Loads not yet done (scene loads waiting for activation included).
    std::size_t PendingCount() const { return operations.size(); }
    // Handles and live instances that hold the asset (0 when none).
    int References(std::string_view assetId) const;
    // Gives back the references of the instances freed since the last sweep (the world's freed
    // objects, not every instance, are visited). The loader's Update runs it, and so does the context
    // right after it frees the frame's destroyed objects, so a destroyed instance has given its
    // reference back by the end of the frame that frees it.
    void SweepInstances();

private:
    struct Tracked {
        Handle<GameObject> object;
        std::string templateId;
    };

    std::shared_ptr<AssetOperation> NewOperation(AssetOperation::Kind kind, std::string id, int priority);
    std::shared_ptr<AssetOperation> StartAsset(const std::string& id, AssetKind kind);
    void CompleteAsset(AssetOperation& op);
    bool AdvanceScene(AssetOperation& op);
    void ActivateScene(AssetOperation& op);
    void CompleteInstance(AssetOperation& op);
    // `content`: the content is at fault (recorded in ContentErrors), not the caller's timing.
    void Fail(AssetOperation& op, std::string error, bool content = true);
    void ReleaseOperation(const std::shared_ptr<AssetOperation>& op);
    GameObject* Build(const ObjectTemplate& objectTemplate, Transform* parent, const Vector3* position,
                      const Quaternion* rotation);
    void Acquire(const std::string& id);
    void Drop(const std::string& id);
    // Records a new instance, which holds one reference to its template (already acquired).
    void Track(GameObject& instance, const std::string& templateId);
    const Tracked* FindInstance(const GameObject& instance) const;
    void Forget(const std::shared_ptr<AssetOperation>& op);

    ContentDatabase& content;
    World& world;
    Log& log;
    SceneEvents& sceneEvents;
    int loadFrames = 3;
    std::string lastError;
    std::vector<std::string> contentErrors;
    std::uint64_t nextOrder = 1;
    std::vector<std::shared_ptr<AssetOperation>> operations;
    // Live instances by their root's registry slot (an entry whose handle reads empty is one freed
    // but not yet swept).
    std::unordered_map<std::uint32_t, Tracked> instances;
    std::vector<std::uint32_t> freedSlots; // the world's freed objects, taken at each sweep
    std::map<std::string, int, std::less<>> references;
};

} // namespace Engine
