#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"

#include <functional>
#include <string_view>

namespace Engine {
class Transform;
}

namespace Weapons::WeaponsControl {

// Receives the animation events of hammer-like weapons: each posts its sound and then strikes with
// the part named for it.
class WeaponsAnimator : public Engine::Component {
public:
    // Seam for tests and other smash weapons: strikes with the part found ("Hammer" or "Poop") instead
    // of the part's HammerImpulse. Empty: the part's HammerImpulse smashes.
    std::function<void(Engine::Transform& part)> smash;

    // Sound "Hammer", then the blow of the descendant "Hammer".
    void HammerSmash();
    // Sound "Shit", then the blow of the descendant "Poop".
    void PoopSmash();

    static void Fields(Engine::FieldTable<WeaponsAnimator>& t) {
        t.Method("HammerSmash", &WeaponsAnimator::HammerSmash)
            .Method("PoopSmash", &WeaponsAnimator::PoopSmash);
    }

private:
    void Smash(std::string_view soundEvent, std::string_view part);
};

} // namespace Weapons::WeaponsControl
