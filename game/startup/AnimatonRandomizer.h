#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"

// Desynchronises identical animated objects: in its first frame, the animator on the same object gets
// its float parameter "offset" set to a random value in [min, max + 0.1] (the engine random).
class AnimatonRandomizer : public Engine::Component {
public:
    static constexpr const char* OffsetParameter = "offset";
    // Added to max: even min = max leaves a 0.1 spread.
    static constexpr float ExtraRange = 0.1f;

    float min = 0.0f;
    float max = 1.0f;

    // Without an animator on the object, does nothing and draws no number.
    void Start() override;

    static void Fields(Engine::FieldTable<AnimatonRandomizer>& t) {
        t.Field("min", &AnimatonRandomizer::min).Field("max", &AnimatonRandomizer::max);
    }
};
