#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class SoundListener;

// A scene object's registration with the sound engine: the switches and real-time parameter values
// set on this object, and the listeners that hear it. The sound engine adds one to an object the
// first time something is posted or set on it; values are set through the SoundEngine, which checks
// the names against the loaded banks.
class SoundEmitter : public Engine::Component {
public:
    // The value of a switch group on this object; empty when never set.
    std::string_view Switch(std::string_view group) const;
    void SetSwitchValue(std::string_view group, std::string_view value);
    std::optional<float> Rtpc(std::string_view name) const;
    void SetRtpcValue(std::string_view name, float value);

    // Listeners of this object only; while none are set, the default listeners hear it.
    void SetListeners(std::vector<Engine::Handle<SoundListener>> listeners);
    void ResetListenersToDefault() { listeners.clear(); }
    const std::vector<Engine::Handle<SoundListener>>& OwnListeners() const { return listeners; }

private:
    std::map<std::string, std::string, std::less<>> switches;
    std::map<std::string, float, std::less<>> rtpcs;
    std::vector<Engine::Handle<SoundListener>> listeners;
};

} // namespace Platform
