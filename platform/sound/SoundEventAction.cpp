/*
 * Translates the action names of bank files into enum values. The match is exact and
 * case-sensitive, so "Mute" gives nothing and SoundBank::Parse rejects the bank.
 */
#include "platform/sound/SoundEventAction.h"

namespace Platform {

std::optional<SoundEventAction> ParseSoundEventAction(std::string_view text) {
    if (text == "none") return SoundEventAction::None;
    if (text == "mute") return SoundEventAction::Mute;
    if (text == "unmute") return SoundEventAction::Unmute;
    if (text == "pause") return SoundEventAction::Pause;
    if (text == "resume") return SoundEventAction::Resume;
    return std::nullopt;
}

} // namespace Platform
