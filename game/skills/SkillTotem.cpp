/*
 * Puts copies of the particle and totem templates at the landing spot, then destroys the body.
 */
#include "game/skills/SkillTotem.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"

namespace Skills {

void SkillTotem::OnLanded() {
    Engine::Context& ctx = Ctx();
    const Engine::Vector3 at = Moving().Position();
    // Each copy keeps its template's own rotation.
    if (spawnParticle)
        if (Engine::GameObject* p = ctx.assets.Instantiate(*spawnParticle))
            p->GetTransform().SetPosition(at + Engine::Vector3{1, 1, 1});
    // Only a missing totem is logged, since the particle is optional; in both cases the body still
    // goes.
    if (totemTemplate) {
        if (Engine::GameObject* totem = ctx.assets.Instantiate(*totemTemplate))
            totem->GetTransform().SetPosition(at);
    } else {
        ctx.log.Error("SkillTotem on {0}: no totem template to set down", GetGameObject().Name());
    }
    DestroyBody();
}

} // namespace Skills
