/*
 * Tracks persistent objects through handles in one static list.
 */
#include "game/startup/DontDestroyOnLoadManager.h"

#include "engine/Context.h"

namespace Base {

void DontDestroyOnLoadManager::DontDestroyOnLoad(Engine::GameObject& object) {
    Engine::Context& ctx = object.Ctx();
    // The static list would outlive the context, so the first entry registers a clear at shutdown.
    if (_ddolObjects.empty()) ctx.OnShutdown.AddListener([] { _ddolObjects.clear(); });
    ctx.world.DontDestroyOnLoad(&object);
    _ddolObjects.emplace_back(&object);
}

void DontDestroyOnLoadManager::DestroyAll() {
    // Handles of objects already gone give null.
    for (auto& handle : _ddolObjects)
        if (Engine::GameObject* go = handle.Get()) go->Ctx().Destroy(go);
    _ddolObjects.clear();
}

} // namespace Base
