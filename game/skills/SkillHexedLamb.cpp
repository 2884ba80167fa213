/*
 * Runs the short life of a hexed creature. Start turns it and queues a single tween that later
 * swaps the materials, fades them and destroys the object, while Update keeps it walking, also
 * during the fade.
 */
#include "game/skills/SkillHexedLamb.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"

#include <vector>

namespace Skills {

void SkillHexedLamb::Start() {
    Engine::Context& ctx = Ctx();
    // A private copy, so that fading one creature leaves the shared material and the other
    // creatures alone.
    if (transparentMat) _material = std::make_shared<Engine::Material>(*transparentMat);
    const float turn = ctx.random.Range(0, 2) == 1 ? 90.0f : -90.0f;
    // The turn is multiplied on the left, so it goes about the world's up axis and not the
    // creature's own.
    GetTransform().SetRotation(Engine::Quaternion::AngleAxis(turn, Engine::Vector3::Up()) *
                               GetTransform().Rotation());
    const Engine::Color colour = _material ? _material->GetColor() : Engine::Color::White();
    // The callbacks hold a handle and check it, since the creature may be gone before they run.
    const Engine::Handle<SkillHexedLamb> self(this);
    ctx.tweens
        .Float(1.0f, 0.0f, FadeSeconds,
               [self, colour](float alpha) {
                   SkillHexedLamb* lamb = self.Get();
                   if (!lamb || !lamb->_material) return;
                   Engine::Color c = colour;
                   c.a = alpha;
                   lamb->_material->SetColor(c);
               })
        .SetDelay(FadeDelay)
        .OnStart([self] {
            SkillHexedLamb* lamb = self.Get();
            if (!lamb) return;
            Engine::Renderer* main = lamb->renderer.Get();
            if (!main || !lamb->_material) return;
            // The parts made of the same material as the main renderer fade with it.
            const std::shared_ptr<Engine::Material> opaque = main->GetSharedMaterial();
            std::vector<Engine::Renderer*> parts;
            lamb->GetGameObject().GetComponentsInChildren<Engine::Renderer>(parts);
            for (Engine::Renderer* part : parts)
                if (part != main && opaque && part->GetSharedMaterial() == opaque)
                    part->SetSharedMaterial(lamb->_material);
            main->SetMaterial(lamb->_material);
        })
        .OnComplete([self] {
            if (SkillHexedLamb* lamb = self.Get()) lamb->Ctx().Destroy(&lamb->GetGameObject());
        })
        .SetTarget(this);
}

void SkillHexedLamb::Update() {
    Engine::Transform& t = GetTransform();
    // With a fixed step of 0.02 s this is 0.1 units a call, whatever the frame's own length.
    t.SetPosition(t.Position() + t.Forward() * (StepsPerFrame * Ctx().time.FixedDeltaTime()));
}

} // namespace Skills
