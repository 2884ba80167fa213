#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <vector>

namespace Weapons {

// A row of crystal spikes raised by the crystal tower. Cast grows the spikes one after another
// (spike i after (i + 1) × 0.01 s, over 0.25 s each); as a spike starts growing its burst effect (its
// first child's first child) is let go 3 units up, and once it has grown it loses its capsule
// collider (it stops hurting) and shrinks away over 0.25 s after 0.1 s. When the last spike has
// shrunk the impale hides and destroys itself, so no impale outlives its spikes.
class CrystalImpale : public Engine::Component {
public:
    static constexpr float GrowDelayStep = 0.01f;
    static constexpr float GrowSeconds = 0.25f;
    static constexpr float ShrinkDelay = 0.1f;
    static constexpr float ShrinkSeconds = 0.25f;
    static constexpr float BurstLift = 3.0f;

    std::vector<Engine::Handle<Engine::GameObject>> crystals;
    // The spikes' damage, given by the tower before Cast.
    float damage = 0.0f;

    void Cast();
    // Shrinks every spike to nothing, one after another (each after (i + 1) × 0.01 s), then destroys
    // the impale.
    void Hide();

    static void Fields(Engine::FieldTable<CrystalImpale>& t) {
        t.Field("crystals", &CrystalImpale::crystals)
            .Field("damage", &CrystalImpale::damage)
            .Method("Cast", &CrystalImpale::Cast)
            .Method("Hide", &CrystalImpale::Hide);
    }

private:
    void OnGrown(Engine::GameObject& crystal);
    void OnShrunk();

    int _spikesUp = 0;
    bool _hiding = false;
};

} // namespace Weapons
