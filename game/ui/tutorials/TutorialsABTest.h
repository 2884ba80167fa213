#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class GameObject;
}

namespace UI::Tutorials {

// Switches on the default tutorial set when created; the other set of the test is kept for content
// and never used.
class TutorialsABTest : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> tutorialDefault;
    Engine::Handle<Engine::GameObject> tutorialAB;

    void Awake() override;

    static void Fields(Engine::FieldTable<TutorialsABTest>& t) {
        t.Field("tutorialDefault", &TutorialsABTest::tutorialDefault)
            .Field("tutorialAB", &TutorialsABTest::tutorialAB);
    }
};

} // namespace UI::Tutorials
