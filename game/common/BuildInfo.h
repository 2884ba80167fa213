#pragma once

namespace Base {

// Facts about this build that game rules depend on.
struct BuildInfo {
    // A debug build: the cheat panel exists and disabled ads are skipped. Set by the build
    // (CHESTGUARD_DEBUG_BUILD); tests may change it.
#ifdef CHESTGUARD_DEBUG_BUILD
    static inline bool DebugBuild = true;
#else
    static inline bool DebugBuild = false;
#endif
};

} // namespace Base
