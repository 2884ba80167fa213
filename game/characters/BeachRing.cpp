/*
 * Subscribes in the first frame to the death event of the nearest controller at or above this
 * object. The handler goes through a handle, so it does nothing once this component is gone.
 */
#include "game/characters/BeachRing.h"

#include "engine/Context.h"
#include "game/characters/CharacterController.h"

namespace CharactersLogic {

void BeachRing::Start() {
    CharacterController* character = GetGameObject().GetComponentInParent<CharacterController>();
    if (!character) {
        Ctx().log.Error("BeachRing on '{}': no character controller on the object or its parents",
                        GetGameObject().Name());
        return;
    }
    Engine::Handle<BeachRing> self(this);
    character->onDie.AddListener(this, [self] {
        BeachRing* b = self.Get();
        // The controller raises onDie before it deactivates its object, so a ring detached here is
        // not hidden with it.
        if (Engine::GameObject* r = b ? b->ring.Get() : nullptr) r->GetTransform().SetParent(nullptr, true);
    });
}

} // namespace CharactersLogic
