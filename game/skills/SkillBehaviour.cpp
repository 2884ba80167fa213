/*
 * Moves a skill's effect to its target and gives the concrete skills their helpers for sound,
 * haptics and timed destruction. Begin picks the body to move and runs OnStartMoving and OnLanded,
 * either from the tween's callbacks or directly. Callbacks that run later hold handles instead of
 * pointers, so an object destroyed in the meantime is skipped.
 */
#include "game/skills/SkillBehaviour.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/facades/AudioController.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/LevelLoader.h"
#include "platform/haptics/Haptics.h"

namespace Skills {

void SkillBehaviour::Begin(Engine::Vector3 targetPoint, float time) {
    Engine::Transform* parent = GetTransform().Parent();
    movingTransform = parent ? parent : &GetTransform();
    if (time > 0.0f) {
        const Engine::Handle<SkillBehaviour> self(this);
        Engine::DOMove(Moving(), targetPoint, time)
            .OnStart([self] {
                if (SkillBehaviour* s = self.Get()) s->OnStartMoving();
            })
            .OnComplete([self] {
                if (SkillBehaviour* s = self.Get()) s->OnLanded();
            })
            .SetTarget(this);
    } else {
        // The body is placed before either hook runs, so here OnStartMoving already finds it at
        // the target, unlike at the start of a flight.
        Moving().SetPosition(targetPoint);
        OnStartMoving();
        OnLanded();
    }
    target = targetPoint;
}

Engine::Transform& SkillBehaviour::Moving() const {
    if (Engine::Transform* t = movingTransform.Get()) return *t;
    return GetTransform();
}

void SkillBehaviour::DestroyBody() {
    // Goes by what Moving returns now: if the effect had a parent when Begin ran and that parent
    // still exists, the parent's object is destroyed, not just this one.
    Ctx().Destroy(&Moving().GetGameObject());
}

void SkillBehaviour::Sound(const char* event) {
    if (!ZorvikBridge::ZorvikBridge::AdditionalSounds()) return;
    if (LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get())
        if (Audio::AudioController* audio = loader->AudioController())
            audio->SendAudioEvent(event, &GetGameObject());
}

void SkillBehaviour::SoftHaptic() {
    if (auto* haptics = Ctx().services.Find<Platform::Haptics>())
        haptics->PlayImpact(Platform::HapticImpact::Soft);
}

void SkillBehaviour::DestroyLater(Engine::Component* component, float seconds, bool wholeObject) {
    if (!component) return;
    const Engine::Handle<Engine::Component> h(component);
    Ctx().tweens.DelayedCall(seconds, [h, wholeObject] {
        Engine::Component* c = h.Get();
        if (!c) return;
        if (wholeObject)
            c->Ctx().Destroy(&c->GetGameObject());
        else
            c->Ctx().Destroy(c);
    });
}

void SkillBehaviour::Detach(Engine::Transform* part) {
    if (part) part->SetParent(nullptr, true);
}

int SkillBehaviour::LevelIndex() {
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    return loader ? loader->Level() : 0;
}

} // namespace Skills
