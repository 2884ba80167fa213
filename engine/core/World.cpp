/*
 * Runs the life of scene objects from creation to freeing. The registry owns the objects and
 * components; the World keeps raw pointers to them in creation order and uses handles where a
 * callback might free something. Attach enters a component in the pass lists and, on an active
 * object with no batch open, leads to Awake, OnEnable and a queued Start; the update passes then
 * call only started, active components. Destroy merely marks and queues, and FlushDestroyed later
 * runs OnDisable and OnDestroy and frees the memory. Freed entries stay as null holes until
 * CompactLists, so indices hold still during a pass.
 */
#include "engine/core/World.h"

#include "engine/core/ObjectRegistry.h"
#include "engine/core/Prefetch.h"
#include "engine/core/SceneObserver.h"
#include "engine/log/Log.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Engine {

World::World(Context& context, ObjectRegistry& registry, TaskScheduler& tasks, Log& log, Time& time)
    : context(context), registry(registry), tasks(tasks), log(log), time(time) {
    scenes.push_back(Scene{SurvivorSceneId, "DontDestroyOnLoad", true});
    activeScene = CreateScene("Untitled");
}

World::~World() {
    // Runs OnDisable and OnDestroy callbacks, so the registry, tasks, log and time passed to the
    // constructor must outlive the World.
    DestroyAll();
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    if (parent && parent->GetGameObject().IsDestroyed()) {
        log.Error("cannot create '{0}' under '{1}': the parent is being destroyed", name,
                  parent->GetGameObject().Name());
        return nullptr;
    }
    GameObject* go = registry.Add(std::make_unique<GameObject>());
    go->world = this;
    go->SetName(std::move(name));
    go->sceneId = parent ? parent->GetGameObject().sceneId : activeScene;
    go->worldIndex = objects.size();
    objects.push_back(go);
    auto* t = static_cast<Transform*>(Attach(*go, std::make_unique<Transform>(), CallbackNone));
    go->transform = t;
    t->transform = t;
    // The local values are kept rather than the world ones, and OnParentChanged then gives the new
    // object its parent's active state.
    if (parent) t->SetParent(parent, false);
    return go;
}

Component* World::Attach(GameObject& go, std::unique_ptr<Component> component, std::uint8_t callbacks) {
    if (go.IsDestroyed()) {
        log.Error("AddComponent refused: '{0}' is being destroyed", go.Name());
        return nullptr;
    }
    Component* c = registry.Add(std::move(component));
    c->gameObject = &go;
    c->transform = go.transform; // null for the transform itself, which CreateGameObject sets
    c->callbacks = callbacks;
    go.components.push_back(c);
    for (int k = 0; k < 3; ++k) {
        // Bit k enrols the component in lists[k]: a mask of 5 means update and fixed update. The
        // stored index lets RemoveFromLists find the slot without a search.
        if (callbacks & (1u << k)) {
            c->listIndex[k] = static_cast<std::int32_t>(lists[k].size());
            lists[k].push_back(c);
        }
    }
    if (batchDepth > 0) {
        c->inBatch = true;
        awakeBatch.push_back(c);
    } else if (go.activeInHierarchy) {
        Activate(*c);
    }
    return c;
}

void World::EndBatch() {
    // Only the outermost close goes on: depth 2 drops to 1 and returns, and a call with no open
    // batch does nothing.
    if (batchDepth == 0 || --batchDepth > 0) return;
    std::vector<Component*> batch;
    batch.swap(awakeBatch);
    std::vector<Handle<Component>> handles(batch.begin(), batch.end());
    // All flags are cleared before the first Awake, because that Awake may activate a later
    // component and Activate refuses one still marked inBatch.
    for (Component* c : batch)
        c->inBatch = false;
    for (auto& h : handles) {
        Component* c = h.Get();
        if (c && !c->IsDestroyed() && c->gameObject->activeInHierarchy) Activate(*c);
    }
}

void World::Activate(Component& c) {
    if (c.inBatch || c.IsDestroyed()) return;
    if (!c.awoken) {
        // Set before the call so that a nested Activate cannot run Awake twice. A disabled
        // component gets its Awake too, but no OnEnable.
        c.awoken = true;
        c.Awake();
    }
    // Checked afresh because Awake may have disabled or destroyed the component or deactivated its
    // object.
    if (c.enabled && !c.enableCalled && !c.IsDestroyed() && c.gameObject->activeInHierarchy) {
        c.enableCalled = true;
        c.OnEnable();
        QueueStart(c);
    }
}

void World::Deactivate(Component& c) {
    if (!c.enableCalled) return;
    c.enableCalled = false;
    c.OnDisable();
}

void World::QueueStart(Component& c) {
    // Start runs once in a component's life, and turning it off and on before the pass must not
    // queue it twice.
    if (c.started || c.startQueued) return;
    c.startQueued = true;
    startQueue.emplace_back(&c);
}

void World::OnActiveChanged(GameObject& go) {
    Transform* p = go.transform->Parent();
    RefreshActive(go, p ? p->GetGameObject().activeInHierarchy : true);
}

void World::OnParentChanged(GameObject& go) {
    Transform* p = go.transform->Parent();
    // An object moved to the root keeps the scene it was in.
    if (p) SetSceneTree(go, p->GetGameObject().sceneId);
    RefreshActive(go, p ? p->GetGameObject().activeInHierarchy : true);
    if (observer && !go.IsDestroyed()) observer->ParentChanged(go);
}

void World::SetSceneTree(GameObject& go, int sceneId) {
    go.sceneId = sceneId;
    for (Transform* c : go.transform->Children())
        SetSceneTree(c->GetGameObject(), sceneId);
}

void World::RefreshActive(GameObject& go, bool parentActive) {
    const bool now = parentActive && go.activeSelf;
    // Stops the walk where nothing changes, since children depend only on this result: a child
    // with activeSelf false stays inactive, with its subtree, when its parent becomes active.
    if (now == go.activeInHierarchy) return;
    go.activeInHierarchy = now;
    // Callbacks may add components or children; walk copies, through handles.
    std::vector<Handle<Component>> comps(go.components.begin(), go.components.end());
    for (auto& h : comps) {
        Component* c = h.Get();
        // If a callback toggled this object again, the nested call has already handled the
        // components for the new state, so the rest of this loop steps aside.
        if (!c || c->IsDestroyed() || go.activeInHierarchy != now) continue;
        if (now) {
            Activate(*c);
        } else {
            Deactivate(*c);
            // Coroutines are stopped when the object goes inactive; OnEnabledChanged, which
            // concerns one component, makes no such call.
            c->StopAllCoroutines();
        }
    }
    std::vector<Handle<Transform>> kids(go.transform->Children().begin(), go.transform->Children().end());
    // The current activeInHierarchy is passed rather than now, as a callback may have changed it;
    // children moved elsewhere meanwhile were refreshed by their own SetParent.
    for (auto& h : kids)
        if (Transform* t = h.Get(); t && t->Parent() == go.transform)
            RefreshActive(t->GetGameObject(), go.activeInHierarchy);
}

void World::OnEnabledChanged(Component& c) {
    if (c.IsDestroyed() || !c.gameObject->activeInHierarchy) return;
    if (c.enabled)
        Activate(c);
    else
        Deactivate(c);
}

void World::RunStartPass() {
    std::vector<Handle<Component>> queue;
    // Components queued while Starts run go into the emptied startQueue and wait for the next
    // pass.
    queue.swap(startQueue);
    for (auto& h : queue) {
        Component* c = h.Get();
        if (!c) continue;
        // Cleared even for an inactive component, so that its next OnEnable can queue it again.
        c->startQueued = false;
        if (c->started || !c->IsActiveAndEnabled()) continue;
        c->started = true;
        c->Start();
    }
}

namespace {
// A crowd's components lie far apart in memory: each is fetched a few places ahead (its header,
// flags and first own fields), then its transform's pose, which most per-frame callbacks read, so
// their loads overlap instead of queueing.
template <typename Fn> void RunList(std::vector<Component*>& list, Fn&& call) {
    constexpr std::size_t Ahead = 8, NearAhead = 4, HeadBytes = 192;
    // Fixed at the start: components appended by callbacks wait for the next pass. Indexing
    // survives a reallocation of the vector, but the list must not shrink during the pass, which
    // is why removal leaves nulls.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + Ahead < n) Prefetch(list[i + Ahead], HeadBytes);
        if (i + NearAhead < n && list[i + NearAhead]) list[i + NearAhead]->GetTransform().PrefetchPose();
        Component* c = list[i];
        if (c && c->IsStarted() && c->IsActiveAndEnabled()) call(*c);
    }
}
} // namespace

void World::RunUpdatePass() {
    RunList(lists[0], [](Component& c) { c.Update(); });
}

void World::RunLateUpdatePass() {
    RunList(lists[1], [](Component& c) { c.LateUpdate(); });
}

void World::RunFixedUpdatePass() {
    RunList(lists[2], [](Component& c) { c.FixedUpdate(); });
}

void World::Destroy(Object* object) {
    if (!object || object->IsDestroyed() || object->Registry() != &registry) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // The whole tree reads as destroyed at once, but only its top is queued, because
        // DestroyNow takes the subtree along.
        MarkTree(*go);
        destroyQueue.emplace_back(object);
        return;
    }
    if (dynamic_cast<Transform*>(object)) {
        log.Error("cannot destroy the Transform of '{0}'; destroy the object instead",
                  static_cast<Component*>(object)->GetGameObject().Name());
        return;
    }
    ObjectRegistry::MarkDestroyed(*object);
    destroyQueue.emplace_back(object);
}

void World::Destroy(Object* object, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        Destroy(object);
        return;
    }
    if (!object || object->IsDestroyed()) return;
    // Held by handle, since the object may be freed before then. Asked at 10.0 s with a delay of
    // 2.5, it falls due at 12.5.
    delayed.push_back({Handle<Object>(object), time.TimeAsDouble() + static_cast<double>(delaySeconds)});
}

void World::MarkTree(GameObject& go) {
    ObjectRegistry::MarkDestroyed(go);
    for (Component* c : go.components)
        ObjectRegistry::MarkDestroyed(*c);
    for (Transform* t : go.transform->Children())
        MarkTree(t->GetGameObject());
}

void World::FlushDestroyed() {
    if (!delayed.empty()) {
        const double now = time.TimeAsDouble();
        std::vector<Delayed> due;
        // Entries still waiting move to the front; those that are due or whose object is gone end
        // up behind split and are removed. The 1e-9 slack absorbs rounding: an entry due at 12.5
        // goes when now is 12.4999999995.
        auto split = std::stable_partition(delayed.begin(), delayed.end(),
                                           [&](const Delayed& d) { return d.due > now + 1e-9 && d.object; });
        due.assign(split, delayed.end());
        delayed.erase(split, delayed.end());
        for (auto& d : due)
            if (Object* o = d.object.Get()) Destroy(o);
    }
    if (destroyQueue.empty()) return;
    flushing = true;
    // Runs until the queue is empty, so objects that a callback destroys are freed in this same
    // flush.
    while (!destroyQueue.empty()) {
        Handle<Object> h = destroyQueue.front();
        destroyQueue.pop_front();
        Object* o = h.Get();
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o))
            DestroyNow(*go);
        else
            DestroyComponentNow(*static_cast<Component*>(o));
    }
    tasks.Collect();
    CompactLists();
    flushing = false;
}

void World::DisableTree(GameObject& go) {
    std::vector<Handle<Component>> comps(go.components.begin(), go.components.end());
    for (auto& h : comps) {
        if (Component* c = h.Get()) {
            Deactivate(*c);
            c->StopAllCoroutines();
        }
    }
    std::vector<Handle<Transform>> kids(go.transform->Children().begin(), go.transform->Children().end());
    for (auto& h : kids)
        if (Transform* t = h.Get()) DisableTree(t->GetGameObject());
}

void World::OnDestroyTree(GameObject& go) {
    std::vector<Handle<Component>> comps(go.components.begin(), go.components.end());
    for (auto& h : comps)
        if (Component* c = h.Get(); c && c->awoken) c->OnDestroy();
    std::vector<Handle<Transform>> kids(go.transform->Children().begin(), go.transform->Children().end());
    for (auto& h : kids)
        if (Transform* t = h.Get()) OnDestroyTree(t->GetGameObject());
}

void World::FreeTree(GameObject& go) {
    // Children go first because their list is read through this object's transform. Components are
    // freed newest first, so the Transform, attached first, is the last to go. The caller must
    // have unlinked this object from any parent that lives on.
    std::vector<Transform*> kids = go.transform->Children();
    for (Transform* t : kids)
        FreeTree(t->GetGameObject());
    for (auto it = go.components.rbegin(); it != go.components.rend(); ++it) {
        RemoveFromLists(**it);
        registry.Free(*it);
    }
    go.components.clear();
    objects[go.worldIndex] = nullptr;
    ++freedSinceCompact;
    freedObjects.push_back(go.Slot());
    registry.Free(&go);
}

void World::TakeFreedObjects(std::vector<std::uint32_t>& out) {
    out.clear();
    out.swap(freedObjects);
}

void World::DestroyNow(GameObject& go) {
    Handle<GameObject> h(&go);
    // Each walk covers the whole tree before the next begins, so the tree's OnDisable calls come
    // before its first OnDestroy, and freeing waits for both.
    DisableTree(go);
    OnDestroyTree(go);
    if (!h) return;
    // Unlinked by hand, because SetParent refuses objects being destroyed.
    if (Transform* p = go.transform->parent) {
        auto& siblings = p->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), go.transform), siblings.end());
        go.transform->parent = nullptr;
    }
    FreeTree(go);
}

void World::DestroyComponentNow(Component& c) {
    Handle<Component> h(&c);
    Deactivate(c);
    c.StopAllCoroutines();
    if (h && c.awoken) c.OnDestroy();
    if (!h) return;
    auto& comps = c.gameObject->components;
    comps.erase(std::remove(comps.begin(), comps.end(), &c), comps.end());
    RemoveFromLists(c);
    registry.Free(&c);
}

void World::RemoveFromLists(Component& c) {
    for (int k = 0; k < 3; ++k) {
        if (c.listIndex[k] >= 0) {
            lists[k][static_cast<std::size_t>(c.listIndex[k])] = nullptr;
            c.listIndex[k] = -1;
            ++freedSinceCompact;
        }
    }
}

// freedSinceCompact counts objects and list entries together, so an object with one component in
// two lists adds 3. With 100 objects the floor of 64 decides; with 1000 it takes 250.
void World::CompactLists() {
    // The passes skip the holes that freed objects leave; squeezing them out rewrites every entry's
    // index, so it waits until the holes are many (at least 64, and a quarter of the objects): a
    // level where a few characters die every frame then pays it every few dozen frames, not every one.
    if (freedSinceCompact < 64 || freedSinceCompact * 4 < objects.size()) return;
    freedSinceCompact = 0;
    for (int k = 0; k < 3; ++k) {
        auto& list = lists[k];
        std::size_t out = 0;
        for (Component* c : list) {
            if (c) {
                c->listIndex[k] = static_cast<std::int32_t>(out);
                // out never runs ahead of the entry being read, so packing in place overwrites
                // nothing unread and keeps creation order: [A, null, B] becomes [A, B] with B at
                // index 1.
                list[out++] = c;
            }
        }
        list.resize(out);
    }
    std::size_t out = 0;
    for (GameObject* o : objects) {
        if (o) {
            o->worldIndex = out;
            objects[out++] = o;
        }
    }
    objects.resize(out);
}

void World::DestroyAll() {
    // OnDestroy may create objects; a few rounds catch those, and anything left is freed silently.
    for (int round = 0; round < 8 && ObjectCount() > 0; ++round) {
        for (GameObject* o : objects) {
            // Roots suffice, as each takes its subtree along. Queuing one a second time does no
            // harm, because its later handle comes up empty.
            if (o && !o->transform->Parent()) {
                if (!o->IsDestroyed()) MarkTree(*o);
                destroyQueue.emplace_back(o);
            }
        }
        delayed.clear();
        FlushDestroyed();
    }
    tasks.Clear();
    std::vector<GameObject*> rest;
    for (GameObject* o : objects)
        if (o && !o->transform->Parent()) rest.push_back(o);
    for (GameObject* o : rest)
        FreeTree(*o);
    CompactLists();
}

int World::CreateScene(std::string name) {
    int id = nextSceneId++;
    scenes.push_back(Scene{id, std::move(name), true});
    return id;
}

void World::SetActiveScene(int sceneId) {
    if (GetScene(sceneId) && sceneId != SurvivorSceneId) activeScene = sceneId;
}

// The pointer leads into the scenes vector, so CreateScene or UnloadScene may invalidate it.
const Scene* World::GetScene(int sceneId) const {
    for (const Scene& s : scenes)
        if (s.id == sceneId) return &s;
    return nullptr;
}

const Scene* World::FindScene(std::string_view name) const {
    for (const Scene& s : scenes)
        if (s.name == name && s.id != SurvivorSceneId) return &s;
    return nullptr;
}

std::vector<const Scene*> World::LoadedScenes() const {
    std::vector<const Scene*> out;
    for (const Scene& s : scenes)
        out.push_back(&s);
    return out;
}

void World::UnloadScene(int sceneId) {
    if (sceneId == SurvivorSceneId || !GetScene(sceneId)) return;
    for (GameObject* o : RootObjects(sceneId))
        Destroy(o);
    scenes.erase(
        std::remove_if(scenes.begin(), scenes.end(), [&](const Scene& s) { return s.id == sceneId; }),
        scenes.end());
    if (activeScene == sceneId) {
        activeScene = -1;
        // With no break the last scene in the list wins: if 0, 1 and 2 are left, 2 becomes active.
        // If only scene 0 is left, a new one is made.
        for (const Scene& s : scenes)
            if (s.id != SurvivorSceneId) activeScene = s.id;
        if (activeScene < 0) activeScene = CreateScene("Untitled");
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    SetSceneTree(object->transform->Root()->GetGameObject(), SurvivorSceneId);
}

std::vector<GameObject*> World::RootObjects(int sceneId) const {
    std::vector<GameObject*> out;
    for (GameObject* o : objects)
        if (o && !o->IsDestroyed() && o->sceneId == sceneId && !o->transform->Parent()) out.push_back(o);
    return out;
}

GameObject* World::Find(std::string_view nameOrPath) const {
    std::size_t slash = nameOrPath.find('/');
    GameObject* found = nullptr;
    if (slash == std::string_view::npos) {
        ForEachObject(false, [&](GameObject& o) {
            if (o.Name() != nameOrPath) return true;
            found = &o;
            return false;
        });
        return found;
    }
    std::string_view rootName = nameOrPath.substr(0, slash);
    std::string_view rest = nameOrPath.substr(slash + 1);
    ForEachObject(false, [&](GameObject& o) {
        if (o.GetTransform().Parent() || o.Name() != rootName) return true;
        // Transform::Find also matches inactive objects, hence the extra test. If the path fails
        // here, the search goes on to the next root of that name.
        if (Transform* t = o.GetTransform().Find(rest); t && t->GetGameObject().ActiveInHierarchy()) {
            found = &t->GetGameObject();
            return false;
        }
        return true;
    });
    return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject(false, [&](GameObject& o) {
        if (!o.CompareTag(tag)) return true;
        found = &o;
        return false;
    });
    return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachObject(false, [&](GameObject& o) {
        if (o.CompareTag(tag)) out.push_back(&o);
        return true;
    });
    return out;
}

// Skips the null holes but counts objects that are marked and not yet freed; it walks the whole
// vector at each call.
std::size_t World::ObjectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects.begin(), objects.end(), [](GameObject* o) { return o; }));
}

} // namespace Engine
