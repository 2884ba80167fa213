#pragma once

#include "engine/content/EngineValues.h"
#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"

#include <memory>

namespace CharactersLogic {

class CharacterController;

// Slices a character's top off: the top mesh hides, one of the top part's cut pieces shows, the cut
// material greys, the legs run on fast and thin, and the top part is thrown away from the blade and
// shrinks to nothing.
class CharacterCutter : public Engine::Component {
public:
    // The rigid body of the character's top part, editor-set.
    Engine::Handle<Engine::Rigidbody> topMesh;
    int direction = -1; // editor-set, not read
    // The cut surface's material (with "_Color", "_ColorSecondary", "_Max", "_Min"); replaced by a
    // private copy when created.
    std::shared_ptr<Engine::Material> colored;

    static constexpr Engine::Color CutPrimary{0xE2 / 255.0f, 0xE2 / 255.0f, 0xE2 / 255.0f, 1.0f};
    static constexpr Engine::Color CutSecondary{0xC0 / 255.0f, 0xC0 / 255.0f, 0xC0 / 255.0f, 1.0f};
    static constexpr float GreySeconds = 0.5f;
    static constexpr float LegsSpeed = 10.0f;
    static constexpr float LegsRadius = 0.15f;
    static constexpr float ShrinkSeconds = 10.0f;
    static constexpr float PushSideways = 10.0f;
    static constexpr float Spin = 7.0f;

    // The blade at cutterPos: the top part flies to −x when the blade lies at a larger x than the
    // character, to +x when at a smaller x, straight up when level.
    void Cut(Engine::Vector3 cutterPos);

    void Awake() override;

    static void Fields(Engine::FieldTable<CharacterCutter>& t) {
        t.Field("topMesh", &CharacterCutter::topMesh)
            .Field("direction", &CharacterCutter::direction)
            .Field("colored", &CharacterCutter::colored);
    }

private:
    void GreyCut();
    void ThrowTop(Engine::Vector3 cutterPos);

    Engine::Handle<CharacterController> _character;
};

} // namespace CharactersLogic
