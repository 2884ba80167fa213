#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"

namespace UI::Tutorials {

// The skills' tutorial: the game has none, so it removes its object before its first frame.
class SkillTutorial : public Engine::Component {
public:
    void Start() override;

    static void Fields(Engine::FieldTable<SkillTutorial>&) {}
};

} // namespace UI::Tutorials
