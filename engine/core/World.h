#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Context;
class SceneObserver;
class ObjectRegistry;
class TaskScheduler;
class Log;
class Time;

// The scene graph of a context and its lifecycle: creation, activation, the per-frame callback
// passes, scenes, and the deferred destruction at the end of each frame. Components are visited in
// creation order in every pass. See Component for the rules each callback follows.
class World {
public:
    World(Context& context, ObjectRegistry& registry, TaskScheduler& tasks, Log& log, Time& time);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A new active object in the given parent's scene, or in the active scene at the root.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);

    // Marks an object (with its children and components) or a single component for destruction at
    // the end of this frame. Destroying a Transform is refused; destroying twice does nothing.
    void Destroy(Object* object);
    // Destroys after the given seconds of game time.
    void Destroy(Object* object, float delaySeconds);

    // While a batch is open, new components get their Awake and OnEnable only when the outermost
    // batch closes (in creation order), so that a whole hierarchy exists with its fields set first.
    void BeginBatch() { ++batchDepth; }
    void EndBatch();

    // --- scenes
    int CreateScene(std::string name);
    int ActiveSceneId() const { return activeScene; }
    void SetActiveScene(int sceneId);
    const Scene* GetScene(int sceneId) const;
    const Scene* FindScene(std::string_view name) const;
    std::vector<const Scene*> LoadedScenes() const;
    // Destroys every object of the scene (deferred) and forgets the scene. Scene 0 cannot be unloaded.
    void UnloadScene(int sceneId);
    // Moves a root object (or the root of the given object) with its children into scene 0.
    void DontDestroyOnLoad(GameObject* object);
    static constexpr int SurvivorSceneId = 0;
    // Root objects of a scene, in creation order.
    std::vector<GameObject*> RootObjects(int sceneId) const;

    // --- finding (loaded scenes, creation order; objects being destroyed are skipped)
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // An active object by name, or by a path of names from a root ("Canvas/Panel/Button").
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    std::size_t ObjectCount() const;
    // The registry slots of the scene objects freed since the last call (children included), moved
    // into `out` (which is cleared first): a service that tracks some of many objects finds the dead
    // ones among these instead of visiting every one it holds. Meant for one reader, the context's
    // asset loader, which takes them every frame; a slot may already hold a new object by then.
    void TakeFreedObjects(std::vector<std::uint32_t>& out);
    // The one service told of layer and parent changes (the context's physics world), or nullptr.
    void SetObserver(SceneObserver* value) { observer = value; }

    // --- the frame passes, called by the context's loop
    void RunStartPass();
    void RunFixedUpdatePass();
    void RunUpdatePass();
    void RunLateUpdatePass();
    // Frees everything destroyed this frame (and delayed destructions that came due).
    void FlushDestroyed();
    // Destroys every object of every scene, with callbacks, in creation order (at shutdown).
    void DestroyAll();

    // --- used by GameObject, Transform and Component
    Component* Attach(GameObject& object, std::unique_ptr<Component> component, std::uint8_t callbacks);
    void OnActiveChanged(GameObject& object);
    void OnEnabledChanged(Component& component);
    void OnParentChanged(GameObject& object);
    Log& GetLog() const { return log; }
    Context& GetContext() const { return context; }
    TaskScheduler& Tasks() const { return tasks; }
    bool IsFlushing() const { return flushing; }

private:
    friend class GameObject;
    void Activate(Component& c);
    void Deactivate(Component& c);
    void RefreshActive(GameObject& object, bool parentActive);
    void QueueStart(Component& c);
    void MarkTree(GameObject& object);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void DisableTree(GameObject& object);
    void OnDestroyTree(GameObject& object);
    void FreeTree(GameObject& object);
    void RemoveFromLists(Component& c);
    void CompactLists();
    template <typename Fn> void ForEachObject(bool includeInactive, Fn&& fn) const;
    void SetSceneTree(GameObject& object, int sceneId);

    Context& context;
    ObjectRegistry& registry;
    TaskScheduler& tasks;
    Log& log;
    Time& time;

    std::vector<GameObject*> objects; // creation order; null where freed until compaction
    std::vector<Component*> lists[3]; // update, late update, fixed update
    std::vector<Handle<Component>> startQueue;
    std::vector<Component*> awakeBatch;
    std::deque<Handle<Object>> destroyQueue;
    std::vector<std::uint32_t> freedObjects; // slots of scene objects freed since TakeFreedObjects
    struct Delayed {
        Handle<Object> object;
        double due;
    };
    std::vector<Delayed> delayed;
    std::vector<Scene> scenes;
    int activeScene = 0;
    int nextSceneId = 1;
    int batchDepth = 0;
    std::size_t freedSinceCompact = 0;
    SceneObserver* observer = nullptr;
    bool flushing = false;
};

template <typename Fn> void World::ForEachObject(bool includeInactive, Fn&& fn) const {
    for (GameObject* o : objects) {
        if (!o || o->IsDestroyed()) continue;
        if (!includeInactive && !o->ActiveInHierarchy()) continue;
        if (!fn(*o)) return;
    }
}

template <typename T> T* World::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject(includeInactive, [&](GameObject& o) {
        for (Component* c : o.Components()) {
            if (c->IsDestroyed()) continue;
            if (!includeInactive && !c->Enabled() && !std::is_same_v<T, Transform>) continue;
            if (auto* t = dynamic_cast<T*>(c)) {
                found = t;
                return false;
            }
        }
        return true;
    });
    return found;
}

template <typename T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    ForEachObject(includeInactive, [&](GameObject& o) {
        for (Component* c : o.Components()) {
            if (c->IsDestroyed()) continue;
            if (!includeInactive && !c->Enabled() && !std::is_same_v<T, Transform>) continue;
            if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        }
        return true;
    });
    return found;
}

} // namespace Engine
