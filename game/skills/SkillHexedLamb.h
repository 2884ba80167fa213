#pragma once

#include "engine/content/EngineValues.h"
#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace Skills {

// The creature a hexed character becomes: it turns a quarter left or right at random, walks forward
// 5 fixed steps' worth each frame, and after 7 s fades out over 0.5 s and is destroyed. The fade runs
// on a copy of `transparentMat`, set on `renderer` and on every renderer of the creature that shares
// `renderer`'s material (a creature of several parts fades as one).
class SkillHexedLamb : public Engine::Component {
public:
    static constexpr float FadeDelay = 7.0f;
    static constexpr float FadeSeconds = 0.5f;
    static constexpr float StepsPerFrame = 5.0f;

    Engine::Handle<Engine::Renderer> renderer;
    std::shared_ptr<Engine::Material> transparentMat;

    void Start() override;
    void Update() override;

    static void Fields(Engine::FieldTable<SkillHexedLamb>& t) {
        t.Field("renderer", &SkillHexedLamb::renderer)
            .Field("transparentMat", &SkillHexedLamb::transparentMat);
    }

private:
    std::shared_ptr<Engine::Material> _material;
};

} // namespace Skills
