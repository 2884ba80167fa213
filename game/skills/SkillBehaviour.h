#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Skills {

// The effect object of a skill, copied from the skill button's template beside the camera. Begin
// flies the moving transform (the behaviour's parent when it has one, so the whole template moves)
// to the tapped point over the cast time; OnStartMoving runs when the flight starts and OnLanded
// when it ends. A cast time of 0 or less places it at once and runs both in the same call.
class SkillBehaviour : public Engine::Component {
public:
    Engine::Vector3 target;
    Engine::Handle<Engine::Transform> movingTransform;

    void Begin(Engine::Vector3 targetPoint, float time);

    static void Fields(Engine::FieldTable<SkillBehaviour>&) {}

protected:
    virtual void OnLanded() = 0;
    virtual void OnStartMoving() = 0;

    // The transform that flies: movingTransform while it exists, else the behaviour's own (a parent
    // destroyed before the landing must not leave the effect without a body).
    Engine::Transform& Moving() const;
    // Destroys the flying body's object (the moving transform's).
    void DestroyBody();
    // Posts a sound event on this object through the sound facade.
    void Sound(const char* event);
    // A soft-impact haptic (haptics are off in play; kept where play has it).
    void SoftHaptic();
    // Destroys the component (or, with `wholeObject`, its object) `seconds` of real time from now,
    // unless it is gone by then.
    void DestroyLater(Engine::Component* component, float seconds, bool wholeObject = false);
    // Moves a part into the world (it outlives the effect).
    static void Detach(Engine::Transform* part);
    // The level index (0 on the first level).
    static int LevelIndex();
};

} // namespace Skills
