/*
 * Keeps one object's switch and parameter values by name, a new value replacing the old. Names and
 * ranges are not checked here; SoundEngine does that before calling the setters.
 */
#include "platform/sound/SoundEmitter.h"

#include "platform/sound/SoundListener.h"

namespace Platform {

// The view refers to the stored string, so copy it before setting the group again.
std::string_view SoundEmitter::Switch(std::string_view group) const {
    const auto found = switches.find(group);
    return found == switches.end() ? std::string_view() : std::string_view(found->second);
}

void SoundEmitter::SetSwitchValue(std::string_view group, std::string_view value) {
    switches.insert_or_assign(std::string(group), std::string(value));
}

// Nothing, rather than 0, lets SoundEngine::Rtpc fall back to the global value.
std::optional<float> SoundEmitter::Rtpc(std::string_view name) const {
    const auto found = rtpcs.find(name);
    if (found == rtpcs.end()) return std::nullopt;
    return found->second;
}

void SoundEmitter::SetRtpcValue(std::string_view name, float value) {
    rtpcs.insert_or_assign(std::string(name), value);
}

void SoundEmitter::SetListeners(std::vector<Engine::Handle<SoundListener>> value) {
    listeners = std::move(value);
}

} // namespace Platform
