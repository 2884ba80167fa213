#pragma once

#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <memory>
#include <vector>

namespace UI {

class WorldSpaceCameraSetup;

// Puts a boost button (buttonTemplate, a world-space canvas with a WorldSpaceCameraSetup) above every
// weapon column of the level before the first frame, and binds its click to that column's Boost. The
// buttons stay inert until play starts (see WorldSpaceCameraSetup); on the first three levels they
// remove themselves.
class StandBoostButtons : public Engine::Component {
public:
    std::shared_ptr<const Engine::ObjectTemplate> buttonTemplate;
    // Local height of the button above the column's base.
    float height = 3.0f;

    const std::vector<Engine::Handle<WorldSpaceCameraSetup>>& Buttons() const { return _buttons; }

    void Start() override;

    static void Fields(Engine::FieldTable<StandBoostButtons>& t) {
        t.Field("buttonTemplate", &StandBoostButtons::buttonTemplate)
            .Field("height", &StandBoostButtons::height);
    }

private:
    std::vector<Engine::Handle<WorldSpaceCameraSetup>> _buttons;
};

} // namespace UI
