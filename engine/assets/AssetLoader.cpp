/*
 * Turns load requests into operations that Update steps frame by frame until they succeed or fail,
 * and builds template instances and scenes in the world. A request makes an AssetOperation, takes
 * a reference on its asset id and either completes inside the call or waits in the operations
 * list. The handle given back shares that operation, so status, progress and error written here
 * show through it. The reference counts are the common thread: an operation holds one while its
 * holdsReference flag is set, a tracked instance holds one, and Drop unloads templates and scenes
 * at zero.
 */
#include "engine/assets/AssetLoader.h"

#include "engine/content/ContentBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneEvents.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace Engine {

AssetLoader::AssetLoader(ContentDatabase& content, World& world, Log& log, SceneEvents& sceneEvents)
    : content(content), world(world), log(log), sceneEvents(sceneEvents) {}

AssetLoader::~AssetLoader() = default;

// Copies the load frame count into the operation, so a later SetLoadFrames changes new requests
// and leaves waiting ones alone. The rising order number breaks ties between equal priorities in
// Update.
std::shared_ptr<AssetOperation> AssetLoader::NewOperation(AssetOperation::Kind kind, std::string id,
                                                          int priority) {
    auto op = std::make_shared<AssetOperation>();
    op->kind = kind;
    op->assetId = std::move(id);
    op->framesTotal = loadFrames;
    op->priority = priority;
    op->order = nextOrder++;
    return op;
}

// Ends an operation as failed: progress goes to 1 because the operation is done, and the reference
// it may hold goes back at once. Clearing the flag first keeps a later release of the handle from
// dropping the same reference again.
void AssetLoader::Fail(AssetOperation& op, std::string error, bool content) {
    // The text is copied here because it is moved into the operation below.
    if (content) contentErrors.push_back(error);
    op.status = LoadStatus::Failed;
    op.progress = 1;
    op.error = std::move(error);
    if (op.holdsReference) {
        op.holdsReference = false;
        Drop(op.assetId);
    }
    log.Error("{0}", op.error);
}

// Shared start of template and data loads. A refused request still returns an operation, already
// failed, so the caller finds the reason on its handle; it took no reference and is not queued.
std::shared_ptr<AssetOperation> AssetLoader::StartAsset(const std::string& id, AssetKind kind) {
    auto op = NewOperation(AssetOperation::Kind::Asset, id, 0);
    if (id.empty()) {
        Fail(*op, "asset load refused: the reference is empty");
        return op;
    }
    if (ContentDatabase::KindOf(id) != kind) {
        Fail(*op, "asset load refused: '" + id + "' is not " +
                      (kind == AssetKind::Template ? "a template id (templates/...)"
                                                   : "a data asset id (data/... or materials/...)"));
        return op;
    }
    // The reference is taken before completion, since CompleteAsset may call Fail, which gives it
    // back.
    Acquire(id);
    op->holdsReference = true;
    if (op->framesTotal == 0)
        CompleteAsset(*op);
    else
        operations.push_back(op);
    return op;
}

AssetHandle<ObjectTemplate> AssetLoader::LoadTemplate(const AssetRef<ObjectTemplate>& ref) {
    return AssetHandle<ObjectTemplate>(StartAsset(ref.id, AssetKind::Template));
}

// Reads the asset through the content database, which reports a bad file as a result with an
// error. It runs on the last load frame, or inside StartAsset when there are no load frames.
void AssetLoader::CompleteAsset(AssetOperation& op) {
    if (ContentDatabase::KindOf(op.assetId) == AssetKind::Template) {
        auto result = content.LoadTemplate(op.assetId);
        if (!result) return Fail(op, result.error);
        op.objectTemplate = result.value;
    } else {
        auto result = content.LoadData(op.assetId);
        if (!result) return Fail(op, result.error);
        op.data = result.value;
    }
    op.progress = 1;
    op.status = LoadStatus::Succeeded;
}

SceneHandle AssetLoader::LoadScene(const AssetRef<SceneAsset>& ref, LoadSceneMode mode, bool activateOnLoad,
                                   int priority) {
    auto op = NewOperation(AssetOperation::Kind::Scene, ref.id, priority);
    op->mode = mode;
    op->allowActivation = activateOnLoad;
    // A provisional name from the id, "Main" for "scenes/Main"; without a slash, rfind gives npos,
    // npos + 1 wraps to 0 and the whole id is taken. The scene's own name replaces it once the
    // file is read.
    op->sceneName = ref.id.substr(ref.id.rfind('/') + 1);
    if (ContentDatabase::KindOf(ref.id) != AssetKind::Scene) {
        Fail(*op, "scene load refused: '" + ref.id + "' is not a scene id (scenes/...)");
        return SceneHandle(op);
    }
    Acquire(ref.id);
    op->holdsReference = true;
    // Scene operations stay listed until the end of Update, even when finished. A zero-frame load
    // requested from a sceneLoaded handler during Update therefore sees a busy queue and waits for
    // a later frame, instead of activating inside the other activation.
    const bool queueEmpty = std::none_of(operations.begin(), operations.end(), [](auto& o) {
        return o->kind == AssetOperation::Kind::Scene && !o->released;
    });
    // AdvanceScene returns false when activation is held back; the operation then joins the queue
    // although its scene is already read.
    if (op->framesTotal == 0 && queueEmpty && AdvanceScene(*op)) return SceneHandle(op);
    operations.push_back(op);
    return SceneHandle(op);
}

// Gives a scene load one turn and returns true once it has succeeded or failed. With 3 load frames
// progress reads 0.3, 0.6 and 0.9, and the third turn goes on to read the file. Later turns of a
// scene waiting for activation skip both blocks and just test allowActivation again.
bool AssetLoader::AdvanceScene(AssetOperation& op) {
    if (op.framesDone < op.framesTotal) {
        ++op.framesDone;
        op.progress = 0.9f * static_cast<float>(op.framesDone) / static_cast<float>(op.framesTotal);
        if (op.framesDone < op.framesTotal) return false;
    }
    if (!op.scene) {
        auto result = content.LoadScene(op.assetId);
        if (!result) {
            Fail(op, result.error);
            return true;
        }
        op.scene = result.value;
        op.sceneName = op.scene->Name();
        // Needed with 0 load frames, where the counting above is skipped and progress would not
        // have reached 0.9.
        op.progress = 0.9f;
    }
    if (!op.allowActivation) return false;
    ActivateScene(op);
    return true;
}

// Swaps or adds the scene in a fixed order: create the new scene and make it active, unload the
// old ones, build the content in one batch, then report. The new scene is active during the build,
// and additive mode hands the active role back afterwards.
void AssetLoader::ActivateScene(AssetOperation& op) {
    // The ids are collected before CreateScene, so the new scene is not among them, and before any
    // unloading, so the list of loaded scenes is not changed while it is walked.
    std::vector<int> unload;
    if (op.mode == LoadSceneMode::Single)
        for (const Scene* s : world.LoadedScenes())
            if (s->id != World::SurvivorSceneId) unload.push_back(s->id);
    const int previous = world.ActiveSceneId();
    const int id = world.CreateScene(op.scene->Name());
    world.SetActiveScene(id);
    for (int s : unload) {
        world.UnloadScene(s);
        sceneEvents.sceneUnloaded.Invoke(s);
    }
    std::string error;
    world.BeginBatch();
    try {
        ContentBuilder(content, &world).BuildScene(*op.scene);
    } catch (const ContentException& e) {
        error = e.error.ToString();
    }
    // Reached after a content error as well, because the catch above only keeps the text; the
    // batch must be closed before the half-built scene is unloaded.
    world.EndBatch();
    // The previous scene is looked up again because it may be gone by now.
    if (op.mode == LoadSceneMode::Additive && world.GetScene(previous)) world.SetActiveScene(previous);
    if (!error.empty()) {
        world.UnloadScene(id);
        return Fail(op, error);
    }
    op.sceneId = id;
    op.progress = 1;
    op.status = LoadStatus::Succeeded;
    sceneEvents.sceneLoaded.Invoke(id, op.mode);
}

bool AssetLoader::UnloadScene(SceneHandle& handle) {
    // This copy of the shared pointer keeps the operation alive while the sceneUnloaded handlers
    // run.
    auto op = handle.op;
    if (!op || op->released) return false;
    bool unloaded = false;
    // A scene already unloaded, for example by a later single-mode load, gives false here, yet its
    // reference is still returned below.
    if (op->status == LoadStatus::Succeeded && world.GetScene(op->sceneId)) {
        world.UnloadScene(op->sceneId);
        unloaded = true;
        sceneEvents.sceneUnloaded.Invoke(op->sceneId);
    }
    ReleaseOperation(op);
    return unloaded;
}

// Common build step of the Instantiate calls and CompleteInstance. Position and rotation must be
// both given or both null, as only position is tested. It neither takes a reference nor tracks the
// object; the caller does that. On failure it logs, records the content error and leaves the text
// in lastError.
GameObject* AssetLoader::Build(const ObjectTemplate& objectTemplate, Transform* parent,
                               const Vector3* position, const Quaternion* rotation) {
    GameObject* root = nullptr;
    lastError.clear();
    world.BeginBatch();
    try {
        root = ContentBuilder(content, &world).Instantiate(objectTemplate, parent);
        if (position) root->GetTransform().SetPositionAndRotation(*position, *rotation);
    } catch (const ContentException& e) {
        lastError = e.error.ToString();
        root = nullptr;
    }
    world.EndBatch();
    if (!root) {
        log.Error("{0}", lastError);
        contentErrors.push_back(lastError);
    }
    return root;
}

GameObject* AssetLoader::Instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
    GameObject* go = Build(objectTemplate, parent, nullptr, nullptr);
    // A template without an asset id has nothing to count, so its instance is not tracked;
    // ReleaseInstance and the copying overload then do not recognise it.
    if (go && !objectTemplate.AssetId().empty()) {
        Acquire(objectTemplate.AssetId());
        Track(*go, objectTemplate.AssetId());
    }
    return go;
}

GameObject* AssetLoader::Instantiate(const ObjectTemplate& objectTemplate, Vector3 position,
                                     Quaternion rotation, Transform* parent) {
    GameObject* go = Build(objectTemplate, parent, &position, &rotation);
    if (go && !objectTemplate.AssetId().empty()) {
        Acquire(objectTemplate.AssetId());
        Track(*go, objectTemplate.AssetId());
    }
    return go;
}

GameObject* AssetLoader::Instantiate(const GameObject& original, Transform* parent) {
    const Tracked* tracked = FindInstance(original);
    if (!tracked) {
        log.Error("cannot copy '{0}': only template instances made by the asset loader can be copied",
                  original.Name());
        return nullptr;
    }
    auto result = content.LoadTemplate(tracked->templateId);
    if (!result) {
        log.Error("{0}", result.error);
        return nullptr;
    }
    return Instantiate(*result, original.GetTransform().Position(), original.GetTransform().Rotation(),
                       parent);
}

InstanceHandle AssetLoader::InstantiateAsync(const AssetRef<ObjectTemplate>& ref, Transform* parent) {
    auto op = NewOperation(AssetOperation::Kind::Instance, ref.id, 0);
    // Kept beside the parent handle to tell "no parent wanted" from "parent destroyed while
    // waiting": both leave the handle empty, but the second must fail rather than build at the
    // scene root.
    op->hasParent = parent != nullptr;
    op->parent = parent;
    if (ContentDatabase::KindOf(ref.id) != AssetKind::Template) {
        Fail(*op, "instantiation refused: '" + ref.id + "' is not a template id (templates/...)");
        return InstanceHandle(op);
    }
    Acquire(ref.id);
    op->holdsReference = true;
    if (op->framesTotal == 0)
        CompleteInstance(*op);
    else
        operations.push_back(op);
    return InstanceHandle(op);
}

InstanceHandle AssetLoader::InstantiateAsync(std::shared_ptr<const ObjectTemplate> objectTemplate,
                                             Transform* parent) {
    auto op =
        NewOperation(AssetOperation::Kind::Instance, objectTemplate ? objectTemplate->AssetId() : "", 0);
    op->hasParent = parent != nullptr;
    op->parent = parent;
    if (!objectTemplate) {
        Fail(*op, "instantiation refused: no template", false);
        return InstanceHandle(op);
    }
    // With the template already set, CompleteInstance skips the database, and the operation keeps
    // the template alive while it waits.
    op->objectTemplate = std::move(objectTemplate);
    if (!op->assetId.empty()) {
        Acquire(op->assetId);
        op->holdsReference = true;
    }
    if (op->framesTotal == 0)
        CompleteInstance(*op);
    else
        operations.push_back(op);
    return InstanceHandle(op);
}

void AssetLoader::CompleteInstance(AssetOperation& op) {
    if (!op.objectTemplate) {
        auto result = content.LoadTemplate(op.assetId);
        if (!result) return Fail(op, result.error);
        op.objectTemplate = result.value;
    }
    if (op.hasParent && !op.parent.IsAlive())
        return Fail(op, "instantiation of '" + op.assetId + "' failed: its parent was destroyed first",
                    false);
    GameObject* go = Build(*op.objectTemplate, op.hasParent ? op.parent.Get() : nullptr, nullptr, nullptr);
    // Fail is not used here because Build has already logged and recorded this error; going
    // through it would report the failure twice.
    if (!go) {
        op.status = LoadStatus::Failed;
        op.progress = 1;
        op.error = lastError;
        if (op.holdsReference) {
            op.holdsReference = false;
            Drop(op.assetId);
        }
        return;
    }
    op.instance = go;
    if (op.holdsReference) {
        // The reference passes to the instance, which returns it when it is destroyed.
        op.holdsReference = false;
        Track(*go, op.assetId);
    }
    op.progress = 1;
    op.status = LoadStatus::Succeeded;
}

bool AssetLoader::ReleaseInstance(GameObject* instance) {
    if (!instance) return false;
    const Tracked* tracked = FindInstance(*instance);
    if (!tracked) return false;
    // The id is copied because tracked points into the entry erased on the next line. Erasing the
    // entry also keeps the later sweep from dropping the reference a second time.
    const std::string id = tracked->templateId;
    instances.erase(instance->Slot());
    world.Destroy(instance);
    Drop(id);
    return true;
}

void AssetLoader::Release(InstanceHandle& handle) {
    if (!handle.op || handle.op->released) return;
    // A load still pending has no instance yet; marking it released is enough, as Update skips and
    // removes it.
    if (GameObject* go = handle.op->instance.Get()) ReleaseInstance(go);
    ReleaseOperation(handle.op);
}

void AssetLoader::ReleaseOperation(const std::shared_ptr<AssetOperation>& op) {
    if (!op || op->released) return;
    op->released = true;
    if (op->holdsReference) {
        op->holdsReference = false;
        Drop(op->assetId);
    }
}

void AssetLoader::Acquire(const std::string& id) {
    ++references[id];
}

// Returns one reference: from 2 to 1 nothing more happens, from 1 to 0 the entry goes and a
// template or scene is unloaded. An id without an entry is ignored.
void AssetLoader::Drop(const std::string& id) {
    auto it = references.find(id);
    if (it == references.end()) return;
    if (--it->second > 0) return;
    references.erase(it);
    const AssetKind kind = ContentDatabase::KindOf(id);
    if (kind == AssetKind::Template || kind == AssetKind::Scene) content.Unload(id);
}

int AssetLoader::References(std::string_view id) const {
    auto it = references.find(id);
    return it == references.end() ? 0 : it->second;
}

void AssetLoader::Track(GameObject& instance, const std::string& templateId) {
    auto [it, added] = instances.try_emplace(instance.Slot());
    // The slot of an instance freed since the last sweep, taken by this one: that instance gives its
    // reference back now (after this one took its own, so a shared template is not forgotten).
    if (!added && !it->second.object) Drop(it->second.templateId);
    it->second = Tracked{Handle<GameObject>(&instance), templateId};
}

// Finds the entry of an instance's root; child objects have none. The pointer comparison rejects
// an entry left by a freed object whose slot this one has reused.
const AssetLoader::Tracked* AssetLoader::FindInstance(const GameObject& instance) const {
    auto it = instances.find(instance.Slot());
    return it != instances.end() && it->second.object.Get() == &instance ? &it->second : nullptr;
}

void AssetLoader::SweepInstances() {
    world.TakeFreedObjects(freedSlots);
    for (std::uint32_t slot : freedSlots) {
        auto it = instances.find(slot);
        // Not an instance's root, or the slot already holds a new instance.
        if (it == instances.end() || it->second.object) continue;
        // Drop reads the id out of the entry, so the entry is erased after it.
        Drop(it->second.templateId);
        instances.erase(it);
    }
}

void AssetLoader::Update() {
    SweepInstances();
    if (operations.empty()) return;
    // Completing a load runs game code that may request more loads and grow the operations list,
    // so the loop walks a sorted copy. Requests made meanwhile get their first frame in the next
    // Update.
    std::vector<std::shared_ptr<AssetOperation>> ordered = operations;
    std::stable_sort(ordered.begin(), ordered.end(), [](auto& a, auto& b) {
        return a->priority != b->priority ? a->priority > b->priority : a->order < b->order;
    });
    bool sceneTurn = true;
    for (auto& op : ordered) {
        // Tested at each step because an operation completed earlier in this loop may have led to
        // the release of a later one.
        if (op->released || op->status != LoadStatus::Loading) continue;
        switch (op->kind) {
        case AssetOperation::Kind::Asset:
        case AssetOperation::Kind::Instance:
            // With 3 load frames progress reads 1/3, then 2/3, and the third frame completes the
            // operation.
            if (++op->framesDone >= op->framesTotal) {
                if (op->kind == AssetOperation::Kind::Asset)
                    CompleteAsset(*op);
                else
                    CompleteInstance(*op);
            } else {
                op->progress = static_cast<float>(op->framesDone) / static_cast<float>(op->framesTotal);
            }
            break;
        case AssetOperation::Kind::Scene:
            // The first scene in the order takes the frame's single turn even if it is just
            // waiting for activation, so it holds back the scenes behind it.
            if (!sceneTurn) break;
            sceneTurn = false;
            AdvanceScene(*op);
            break;
        }
    }
    std::erase_if(operations, [](auto& op) { return op->released || op->status != LoadStatus::Loading; });
}

} // namespace Engine
