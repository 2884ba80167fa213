#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "game/characters/CharacterController.h"

#include <string>
#include <utility>

namespace Engine {
class Collider;
}

namespace Weapons {

// The ways a weapon kills a character, shared by every weapon family. Each runs from the damage tick
// (through the death callback a weapon passed with its request), on a character whose fatal request
// has just been processed.
class DeathEffects {
public:
    using DeathCallback = CharactersLogic::CharacterController::DeathCallback;

    // Knock-away numbers: the push is (17, 25, 17) × the character's forward with its height set to 50;
    // on the left of the blast its x becomes −(x + 4) and its height 52. Spin 4 rad/s, death after 3 s.
    static constexpr Engine::Vector3 PushAxis{17.0f, 25.0f, 17.0f};
    static constexpr float PushHeight = 50.0f;
    static constexpr float MirroredPushHeight = 52.0f;
    static constexpr float MirroredPushOffset = 4.0f;
    static constexpr float Spin = 4.0f;
    static constexpr float KnockAwayDeathSeconds = 3.0f;
    // Cut: the legs fall 0.25 s after the blow, the character fades out 0.5 s after that and is
    // deactivated 0.5 s later still.
    static constexpr float CutLegFallDelay = 0.25f;
    static constexpr float CutFadeDelay = 0.5f;
    static constexpr float CutDeathSeconds = 0.5f;

    // The plain death: CharacterController::ClassicDeath.
    static void Classic(CharactersLogic::CharacterController& character, const std::string& caller);
    // The character's "Flesh" effect is detached and played, a soft haptic impulse, Die(caller, 0).
    static void FleshBurst(CharactersLogic::CharacterController& character, const std::string& caller);
    // The character's "FireSmash" effect is detached and played, a soft haptic impulse, Die(caller, 0).
    static void FireSmash(CharactersLogic::CharacterController& character, const std::string& caller);
    // Thrown away by a blast: the agent goes, the body turns dynamic and grey, gets the push (mirrored
    // when the character is left of the blast's centre or the blast is gone) and a random spin, leaves
    // the "Character" tag for the "Ghost" layer, and dies 3 s later.
    static void KnockAway(CharactersLogic::CharacterController& character, const Engine::Collider* blast,
                          const std::string& caller);
    // The knock-away of a weapon with its own numbers: the mirrored push's offset and height, a factor
    // on the whole push (a missing factor means 1) and the delay of the death.
    struct KnockAwayShape {
        float mirroredOffset = MirroredPushOffset;
        float mirroredHeight = MirroredPushHeight;
        float multiplier = 1.0f;
        float deathSeconds = KnockAwayDeathSeconds;
    };
    static void KnockAway(CharactersLogic::CharacterController& character, const Engine::Collider* blast,
                          const std::string& caller, const KnockAwayShape& shape);
    // The electric shock, shared by the electric cannon and the zap skill. Ducks die the classic way
    // with "Tesla". Others: "TeslaLightning" plays, the tesla-hit animation, the agent goes, the
    // looks turn grey, the "Tesla" effect is detached and played, and 2.25 s later (real time, dropped
    // with the character) the character fades out and dies 0.5 s after that.
    static constexpr const char* TeslaCaller = "Tesla";
    static constexpr float TeslaFadeDelay = 2.25f;
    static constexpr float TeslaDeathSeconds = 0.5f;
    static void TeslaShock(CharactersLogic::CharacterController& character);
    // Cut in two at the blade's position (ducks die the classic way instead): the cut effects play
    // with their puddles left on the ground, the legs fall, then the character fades out.
    static void Cut(CharactersLogic::CharacterController& character, Engine::Vector3 bladePosition,
                    const std::string& caller);

    // The push a knock-away gives (steps 1 and 3), exposed for its callers' tests.
    static Engine::Vector3 KnockAwayPush(Engine::Vector3 characterForward, bool leftOfBlast);
    static Engine::Vector3 KnockAwayPush(Engine::Vector3 characterForward, bool leftOfBlast,
                                         const KnockAwayShape& shape);

    static DeathCallback ClassicCallback(std::string caller) {
        return [caller = std::move(caller)](CharactersLogic::CharacterController& c) { Classic(c, caller); };
    }
    // A death callback that survives its killer: the killer's own Die while the killer still exists
    // (it may be a projectile destroyed before the damage tick), the fallback once it is gone.
    template <typename Killer> static DeathCallback Through(Killer& killer, DeathCallback fallback) {
        Engine::Handle<Killer> h(&killer);
        return [h, fallback = std::move(fallback)](CharactersLogic::CharacterController& c) {
            if (Killer* k = h.Get())
                k->Die(c);
            else if (fallback)
                fallback(c);
        };
    }
};

} // namespace Weapons
