#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"

namespace UI::Tutorials {

// The hand of the skills' tutorial: the game has none, so it removes its object before its first frame.
class SkillTutorialHand : public Engine::Component {
public:
    void Start() override;

    static void Fields(Engine::FieldTable<SkillTutorialHand>&) {}
};

} // namespace UI::Tutorials
