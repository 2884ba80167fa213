#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Base::CheatPanel {

// Whether this build carries the cheat panel (CMake option CHESTGUARD_CHEAT_PANEL: on for the
// default and debug builds, off for release ones, which have no panel type and never open its
// content).
// The panel's content (its canvas and list entries): opened only by a build with the panel.
inline constexpr const char* PanelContentPrefix = "templates/debug/";

#if CHESTGUARD_CHEAT_PANEL
inline constexpr bool CheatPanelBuilt = true;
// The panel and its two list entries.
void RegisterCheatPanelTypes(Engine::TypeRegistry& types);
#else
inline constexpr bool CheatPanelBuilt = false;
#endif

} // namespace Base::CheatPanel
