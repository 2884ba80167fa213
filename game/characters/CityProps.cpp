/*
 * Ties a carried prop to the death of the character above it in the hierarchy: Start subscribes to
 * the character's onDie, and the handler detaches the prop if asked, fades its materials and
 * destroys its object.
 */
#include "game/characters/CityProps.h"

#include "engine/Context.h"
#include "engine/render/Material.h"
#include "engine/tween/MaterialTweens.h"
#include "game/characters/CharacterController.h"

void CityProps::Start() {
    if (Engine::Renderer* r = renderer.Get())
        r->GetMaterials(); // private copies, so fading touches only this prop
    auto* character = GetGameObject().GetComponentInParent<CharactersLogic::CharacterController>();
    if (!character) {
        Ctx().log.Error("CityProps on '{0}' is not on a character", GetGameObject().Name());
        return;
    }
    Engine::Handle<CityProps> self(this);
    character->onDie.AddListener(this, [self] {
        if (CityProps* p = self.Get()) p->OnCharacterDied();
    });
}

void CityProps::OnCharacterDied() {
    if (unparent) GetTransform().SetParent(nullptr, true);
    if (Engine::Renderer* r = renderer.Get())
        for (const auto& material : r->GetMaterials())
            Engine::DOFade(Ctx().tweens, material, 0.0f, 0.25f).SetDelay(0.1f).SetTarget(this);
    // The fade ends after 0.1 + 0.25 = 0.35 s, so it is done before the object goes.
    Ctx().Destroy(&GetGameObject(), 0.6f);
}
