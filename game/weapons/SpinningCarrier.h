#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"

namespace Weapons {

// Carries contact weapons (the dolls) round their stand: turns its object about its local vertical
// axis at degreesPerSecond of game time, from the moment the level's crowd walks (the roster's start
// flag) until it stops. Before that it stands still, so a stand being set up shows it at rest.
class SpinningCarrier : public Engine::Component {
public:
    float degreesPerSecond = 90.0f;

    void Update() override;

    static void Fields(Engine::FieldTable<SpinningCarrier>& t) {
        t.Field("degreesPerSecond", &SpinningCarrier::degreesPerSecond);
    }
};

} // namespace Weapons
