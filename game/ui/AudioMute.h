#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace UI::MainMenu {

// The menu's mute switch: "audioMuted" holds 1 when muted, 0 when not (any other value reads as not
// muted, with a warning). Before its first frame, and at each switch, it shows its icon and posts
// "Mute" or "Unmute" on the sound facade's object. A switch is written without a save of its own.
class AudioMute : public Engine::Component {
public:
    bool muted = false;
    Engine::Handle<Engine::GameObject> iconMuted;
    Engine::Handle<Engine::GameObject> iconUnmuted;

    void Switch();

    void Start() override;

    static void Fields(Engine::FieldTable<AudioMute>& t) {
        t.Field("iconMuted", &AudioMute::iconMuted)
            .Field("iconUnmuted", &AudioMute::iconUnmuted)
            .Method("Switch", &AudioMute::Switch);
    }

private:
    void Apply();
};

} // namespace UI::MainMenu
