#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace CharactersLogic {

// The swim ring of a beach character: when the character dies (its controller's onDie) the ring is
// let go and stays where it is.
class BeachRing : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> ring;

    void Start() override;

    static void Fields(Engine::FieldTable<BeachRing>& t) { t.Field("ring", &BeachRing::ring); }
};

} // namespace CharactersLogic
