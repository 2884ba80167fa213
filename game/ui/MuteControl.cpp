/*
 * Keeps the sound flag, its stored copy, the posted sound event and the two icons in step at
 * creation and at each click.
 */
#include "game/ui/MuteControl.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/startup/SavedProgress.h"
#include "game/ui/shop/PopupMotion.h"

namespace UI::MainMenu {

void MuteControl::Awake() {
    const bool muted = LevelsData::SavedProgress(*Ctx().store).GameSoundsMuted(&Ctx().log);
    m_soundsEnabled = !muted;
    // When not muted, nothing is posted and the icons stay as the scene set them.
    if (muted) {
        PopupMotion::Sound(*this, "Mute");
        ShowIcons();
    }
}

void MuteControl::Click() {
    m_soundsEnabled = !m_soundsEnabled;
    // The store holds "muted", the opposite of the member.
    LevelsData::SavedProgress(*Ctx().store).SaveGameSoundsMuted(!m_soundsEnabled);
    PopupMotion::Sound(*this, m_soundsEnabled ? "Unmute" : "Mute");
    ShowIcons();
}

void MuteControl::ShowIcons() {
    if (Engine::Image* i = muteIcon.Get()) i->GetGameObject().SetActive(!m_soundsEnabled);
    if (Engine::Image* i = unmuteIcon.Get()) i->GetGameObject().SetActive(m_soundsEnabled);
}

} // namespace UI::MainMenu
