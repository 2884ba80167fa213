#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace UI {

class UIController;

// Once before its first frame: hides the upgrade buttons on the first and third levels (Level 0 and
// 2), and while the weapon bar's second page is still locked hides the buttons of the weapons that
// cannot be had yet (locked and not after-locked), so the bar shows only what the player can mount.
// With the remote flag ShowAllWeaponsFromBeginning it removes itself and hides nothing else.
class ButtonHider : public Engine::Component {
public:
    Engine::Handle<UIController> uiController;

    void Start() override;

    static void Fields(Engine::FieldTable<ButtonHider>& t) {
        t.Field("uiController", &ButtonHider::uiController);
    }
};

} // namespace UI
