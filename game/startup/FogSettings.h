#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/RenderSettings.h"

namespace Base {

// A scene's distance fog kept as editor data: Create() takes a snapshot of the current fog, Restore()
// puts it back. Both are editor-bound; nothing in code calls them.
class FogSettings : public Engine::Component {
public:
    // Held at 8 bits per channel: Create() rounds each channel to the nearest 1/255.
    Engine::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    Engine::FogMode fogMode = Engine::FogMode::Linear;

    // Copies the scene's fog colour, start and end distances and mode into the fields.
    void Create();
    // Linear fogMode: sets the scene's fog colour, start, end and mode (the fog's on/off switch is
    // left as it is). Any other mode switches the fog off and changes nothing else.
    void Restore();

    static void Fields(Engine::FieldTable<FogSettings>& t) {
        t.Field("fogColor", &FogSettings::fogColor)
            .Field("fogStart", &FogSettings::fogStart)
            .Field("fogEnd", &FogSettings::fogEnd)
            .Field("fogMode", &FogSettings::fogMode)
            .Method("Create", &FogSettings::Create)
            .Method("Restore", &FogSettings::Restore);
    }
};

} // namespace Base
