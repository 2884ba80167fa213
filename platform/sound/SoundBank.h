#pragma once

#include "platform/sound/SoundEventAction.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The names a sound bank defines: events (each with an optional engine action), state groups with
// their states, switch groups with their switches, and real-time parameters with their range.
//
// File format (JSON; unknown keys are errors, so that a misspelt key is not silently ignored):
//   { "name": "Main",
//     "events": ["Win", {"name": "Mute", "action": "mute"}, ...],
//     "states": {"Music": ["Default", "Battle"]},          optional
//     "switches": {"Weapon": ["Knife"]},                   optional
//     "parameters": [{"name": "Speed", "min": 0, "max": 1, "default": 0}] }   optional
// Names are non-empty and case-sensitive, and unique within their list.
class SoundBank {
public:
    struct Parameter {
        float min = 0;
        float max = 1;
        float defaultValue = 0;
    };

    // Reads and checks a bank file. On failure returns nothing and sets `error` to one line naming
    // the file and what was wrong.
    static std::optional<SoundBank> Load(const std::filesystem::path& file, std::string& error);
    // The same from text; `source` names it in the error.
    static std::optional<SoundBank> Parse(std::string_view text, std::string_view source, std::string& error);

    const std::string& Name() const { return name; }
    // The event's action, or nothing when the bank has no such event.
    std::optional<SoundEventAction> FindEvent(std::string_view event) const;
    bool HasStateGroup(std::string_view group) const { return states.find(group) != states.end(); }
    bool HasState(std::string_view group, std::string_view state) const;
    bool HasSwitchGroup(std::string_view group) const { return switches.find(group) != switches.end(); }
    bool HasSwitch(std::string_view group, std::string_view value) const;
    const Parameter* FindParameter(std::string_view parameter) const;
    // Event names in file order.
    const std::vector<std::string>& EventNames() const { return eventOrder; }

private:
    using NameSet = std::set<std::string, std::less<>>;
    std::string name;
    std::vector<std::string> eventOrder;
    std::map<std::string, SoundEventAction, std::less<>> events;
    std::map<std::string, NameSet, std::less<>> states;
    std::map<std::string, NameSet, std::less<>> switches;
    std::map<std::string, Parameter, std::less<>> parameters;
};

} // namespace Platform
