#pragma once

namespace Base::CheatPanel {

// The developer switches the game reads. All off (false or 0) in normal play; only the cheat panel
// of a debug build sets them.
struct CheatPanelSettings {
    static inline bool DisableVictoryScreen = false;
    static inline bool DisableLoseScreen = false;
    static inline bool DisableWeaponCollectScreen = false;
    static inline bool EnableDoubleCrowdMode = false;
    static inline bool DisableVictoryParticleOnly = false;
    static inline bool DisableUIPopups = false;
    static inline int WeaponsCount = 0;
    static inline bool DisableSkillPanel = false;

    // Back to normal play (tests start from here).
    static void ResetAll() {
        DisableVictoryScreen = DisableLoseScreen = DisableWeaponCollectScreen = false;
        EnableDoubleCrowdMode = DisableVictoryParticleOnly = DisableUIPopups = DisableSkillPanel = false;
        WeaponsCount = 0;
    }
};

} // namespace Base::CheatPanel
