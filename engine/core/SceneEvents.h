#pragma once

#include "engine/events/EventList.h"

namespace Engine {

// Single or Additive; defined with the asset loader (engine/assets/AssetOperation.h), which raises
// these events. Declared opaquely here so that the core does not include the loader.
enum class LoadSceneMode;

// Scene load notifications of a context (Context::sceneEvents), raised by the asset loader once a
// scene's objects exist and have had their Awake and OnEnable; listeners run in the order added.
class SceneEvents {
public:
    // The loaded scene's id and how it was loaded.
    EventList<int, LoadSceneMode> sceneLoaded;
    // The id of a scene that was just unloaded.
    EventList<int> sceneUnloaded;
};

} // namespace Engine
