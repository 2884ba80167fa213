#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"

// Sets the playback speed of the animator on the same object in its first frame.
class AnimationSpeedSet : public Engine::Component {
public:
    float speed = 1.0f;

    // Without an animator on the object, does nothing.
    void Start() override;

    static void Fields(Engine::FieldTable<AnimationSpeedSet>& t) {
        t.Field("speed", &AnimationSpeedSet::speed);
    }
};
