#pragma once

#include <optional>
#include <string_view>

namespace Platform {

// What an event does to the sound engine itself besides being played; authored in the bank.
enum class SoundEventAction {
    None,
    Mute,   // the global mute goes on
    Unmute, // and off
    Pause,  // all sound pauses
    Resume, // and goes on
};

// "none", "mute", "unmute", "pause", "resume"; nothing for any other text.
std::optional<SoundEventAction> ParseSoundEventAction(std::string_view text);

} // namespace Platform
