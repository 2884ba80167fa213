#pragma once

namespace Engine {

class TypeRegistry;

// Registers the engine's own components (rendering, animation, physics, navigation, interface)
// under their class names; every registry does so when it is made.
void RegisterEngineTypes(TypeRegistry& registry);

} // namespace Engine
