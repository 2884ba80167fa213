#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace UI::MainMenu {

// The menu's sound switch kept as text: "GameSoundsMuted" holds "True" or "False" (read in any case;
// anything else reads as not muted, with a warning). Created muted, it posts "Mute"; each click flips
// it, saves it and posts "Unmute" or "Mute" on its own object.
class MuteControl : public Engine::Component {
public:
    Engine::Handle<Engine::Image> muteIcon;
    Engine::Handle<Engine::Image> unmuteIcon;

    bool SoundsEnabled() const { return m_soundsEnabled; }
    void Click();

    void Awake() override;

    static void Fields(Engine::FieldTable<MuteControl>& t) {
        t.Field("muteIcon", &MuteControl::muteIcon)
            .Field("unmuteIcon", &MuteControl::unmuteIcon)
            .Method("Click", &MuteControl::Click);
    }

private:
    void ShowIcons();

    bool m_soundsEnabled = true;
};

} // namespace UI::MainMenu
