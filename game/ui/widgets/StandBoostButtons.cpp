/*
 * Gives each stand the controller lists its own boost button: a copy of the template is parented
 * to the stand, raised by height, and its onClick bound to that stand's Boost. Without a
 * controller or a template, no button is made.
 */
#include "game/ui/widgets/StandBoostButtons.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/widgets/WorldSpaceCameraSetup.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponsManager.h"

namespace UI {

using Weapons::WeaponsControl::WeaponsManager;

void StandBoostButtons::Start() {
    auto* controller = Weapons::WeaponsControl::WeaponController::Instance.Get();
    if (!controller || !buttonTemplate) return;
    for (const auto& h : controller->GetManagers()) {
        WeaponsManager* stand = h.Get();
        if (!stand) continue;
        // The stand has to be the copy's direct parent, because WorldSpaceCameraSetup accepts a
        // tap only for the column it sits under.
        Engine::GameObject* copy = Ctx().assets.Instantiate(*buttonTemplate, &stand->GetTransform());
        // Destroyed at once on the levels without boost buttons.
        if (!copy || copy->IsDestroyed()) continue;
        copy->GetTransform().SetLocalPosition({0.0f, height, 0.0f});
        auto* button = copy->GetComponent<WorldSpaceCameraSetup>();
        if (!button) {
            Ctx().log.Error("StandBoostButtons: the template '{0}' has no WorldSpaceCameraSetup",
                            buttonTemplate->AssetId());
            continue;
        }
        // Held as a handle, so a click after the stand is gone does nothing.
        Engine::Handle<WeaponsManager> target(stand);
        button->onClick.AddListener(this, [target] {
            if (WeaponsManager* s = target.Get()) s->Boost();
        });
        _buttons.emplace_back(button);
    }
}

} // namespace UI
