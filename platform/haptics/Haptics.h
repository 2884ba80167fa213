#pragma once

namespace Platform {

enum class HapticImpact { Light, Soft, Medium };
enum class HapticPattern { Success, Failure };

// Stand-in for the haptics library: a global switch and the impulses the game plays. The game
// switches haptics off at start-up, so every impulse then does nothing; while on, impulses are only
// counted (a desktop has nothing to vibrate).
class Haptics {
public:
    void SetHapticsActive(bool active) { this->active = active; }
    bool HapticsActive() const { return active; }
    void PlayImpact(HapticImpact) { Count(); }
    void PlayPattern(HapticPattern) { Count(); }
    void PlayTransient(float intensity, float sharpness);
    int PlayedCount() const { return played; }

private:
    void Count() {
        if (active) ++played;
    }
    bool active = true;
    int played = 0;
};

} // namespace Platform
