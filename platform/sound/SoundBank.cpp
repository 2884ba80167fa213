/*
 * Reads a sound bank description from JSON into tables of events, state groups, switch groups and
 * parameters, then answers lookups by name. Load reads the file and hands its text to Parse, which
 * checks and fills one section after another. The helpers report a problem by throwing through
 * Fail; Parse catches it, writes the error text and returns nothing, so a half-filled bank never
 * reaches the caller. The lookups at the end only read the finished tables.
 */
#include "platform/sound/SoundBank.h"

#include "engine/content/JsonText.h"

#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Platform {

namespace {

using nlohmann::json;

// Thrown inside Parse only, to leave the nested checks with the first problem found.
struct BankError {
    // Holds the problem without its origin; the catch in Parse puts the source name in front.
    std::string what;
};

// Call it only from code running inside Parse's try block, the one place that catches BankError.
// Since it never returns, code after a check may rely on it, such as dereferencing an iterator
// just compared with end().
[[noreturn]] void Fail(std::string what) {
    throw BankError{std::move(what)};
}

// Refuses keys outside the list, so a misspelt optional key such as "defualt" is an error instead
// of silently leaving the fallback in force. A new key must be added to the caller's list before
// it can be read.
void CheckKeys(const json& object, std::string_view where, std::initializer_list<std::string_view> allowed) {
    for (const auto& item : object.items()) {
        bool known = false;
        for (std::string_view a : allowed)
            known = known || item.key() == a;
        if (!known) Fail(fmt::format("{} has an unknown key '{}'", where, item.key()));
    }
}

// `where` opens the error sentence, so callers pass a phrase that reads as its subject, such as
// "event 3".
std::string NameOf(const json& value, std::string_view where) {
    if (!value.is_string())
        Fail(fmt::format("{} must be a name (a string), got {}", where, value.type_name()));
    std::string text = value.get<std::string>();
    if (text.empty()) Fail(fmt::format("{} is an empty name", where));
    return text;
}

// The fallback applies only when the key is absent and not required; a key that is present with
// null is refused as a non-number.
float NumberOf(const json& object, std::string_view key, std::string_view where, float fallback,
               bool required) {
    const auto found = object.find(key);
    if (found == object.end()) {
        if (required) Fail(fmt::format("{} has no \"{}\"", where, key));
        return fallback;
    }
    if (!found->is_number())
        Fail(fmt::format("{} \"{}\" must be a number, got {}", where, key, found->type_name()));
    // A double beyond the float range would make the conversion undefined.
    const double value = found->get<double>();
    // Written as a negated <= so that a NaN, for which every comparison is false, is refused too.
    if (!(std::abs(value) <= static_cast<double>(std::numeric_limits<float>::max())))
        Fail(fmt::format("{} \"{}\" is beyond the float range", where, key));
    return static_cast<float>(value);
}

// A group table: {"Group": ["Name", ...], ...}.
template <typename Map> void ReadGroups(const json& root, std::string_view key, Map& out) {
    // The table is optional: without the key, `out` stays empty.
    const auto found = root.find(key);
    if (found == root.end()) return;
    if (!found->is_object())
        Fail(fmt::format("\"{}\" must be an object of groups, got {}", key, found->type_name()));
    for (const auto& [group, names] : found->items()) {
        if (group.empty()) Fail(fmt::format("\"{}\" has a group with an empty name", key));
        const std::string where = fmt::format("{} group '{}'", key, group);
        if (!names.is_array())
            Fail(fmt::format("{} must be an array of names, got {}", where, names.type_name()));
        // Creates the group before reading its names, so a group with an empty array is still
        // recorded.
        auto& set = out[group];
        for (std::size_t i = 0; i < names.size(); ++i) {
            std::string name = NameOf(names[i], fmt::format("{} entry {}", where, i));
            if (!set.insert(name).second) Fail(fmt::format("{} lists '{}' twice", where, name));
        }
    }
}

} // namespace

// Stops at the first problem found, in the order of the checks below. `error` is written only on
// failure and keeps its old content on success.
std::optional<SoundBank> SoundBank::Parse(std::string_view text, std::string_view source,
                                          std::string& error) {
    try {
        json root;
        if (std::string parseError = Engine::ParseJsonText(text, root); !parseError.empty())
            Fail(fmt::format("not valid JSON ({})", parseError));
        if (!root.is_object()) Fail(fmt::format("the bank must be a JSON object, got {}", root.type_name()));
        CheckKeys(root, "the bank", {"name", "events", "states", "switches", "parameters"});

        SoundBank bank;
        const auto name = root.find("name");
        if (name == root.end()) Fail("the bank has no \"name\"");
        bank.name = NameOf(*name, "\"name\"");

        const auto events = root.find("events");
        if (events == root.end()) Fail("the bank has no \"events\"");
        if (!events->is_array())
            Fail(fmt::format("\"events\" must be an array, got {}", events->type_name()));
        for (std::size_t i = 0; i < events->size(); ++i) {
            const json& entry = (*events)[i];
            const std::string where = fmt::format("event {}", i);
            std::string eventName;
            SoundEventAction action = SoundEventAction::None;
            // An event is either a plain string or an object: "Play" and {"name": "Play"} give the
            // same entry, with action None.
            if (entry.is_object()) {
                CheckKeys(entry, where, {"name", "action"});
                const auto n = entry.find("name");
                if (n == entry.end()) Fail(fmt::format("{} has no \"name\"", where));
                eventName = NameOf(*n, where + " \"name\"");
                if (const auto a = entry.find("action"); a != entry.end()) {
                    const std::string actionName =
                        NameOf(*a, fmt::format("event '{}' \"action\"", eventName));
                    const auto parsed = ParseSoundEventAction(actionName);
                    if (!parsed) {
                        // The list in this message is plain text, so an action added to
                        // ParseSoundEventAction has to be added here as well.
                        Fail(fmt::format(
                            "event '{}' has an unknown action '{}' (known: none, mute, unmute, pause, "
                            "resume)",
                            eventName, actionName));
                    }
                    action = *parsed;
                }
            } else {
                eventName = NameOf(entry, where);
            }
            // The emplace doubles as the duplicate check. It comes before the push_back, so
            // eventOrder holds each name once, in file order, and matches the keys of `events`.
            if (!bank.events.emplace(eventName, action).second)
                Fail(fmt::format("event '{}' is listed twice", eventName));
            bank.eventOrder.push_back(eventName);
        }

        ReadGroups(root, "states", bank.states);
        ReadGroups(root, "switches", bank.switches);

        if (const auto params = root.find("parameters"); params != root.end()) {
            if (!params->is_array())
                Fail(fmt::format("\"parameters\" must be an array, got {}", params->type_name()));
            for (std::size_t i = 0; i < params->size(); ++i) {
                const json& entry = (*params)[i];
                // Not const: the label starts as the index, such as "parameter 2", and switches to
                // the name once that has been read, for clearer errors.
                std::string where = fmt::format("parameter {}", i);
                if (!entry.is_object())
                    Fail(fmt::format("{} must be an object, got {}", where, entry.type_name()));
                CheckKeys(entry, where, {"name", "min", "max", "default"});
                const auto n = entry.find("name");
                if (n == entry.end()) Fail(fmt::format("{} has no \"name\"", where));
                const std::string paramName = NameOf(*n, where + " \"name\"");
                where = fmt::format("parameter '{}'", paramName);
                Parameter p;
                // Both limits are read before the default, which falls back to min and is checked
                // against the two. With min 0 and max 100, a missing default becomes 0 and a
                // default of 120 is refused. Equal limits are allowed.
                p.min = NumberOf(entry, "min", where, 0, true);
                p.max = NumberOf(entry, "max", where, 0, true);
                if (p.min > p.max) Fail(fmt::format("{} has min {} above max {}", where, p.min, p.max));
                p.defaultValue = NumberOf(entry, "default", where, p.min, false);
                if (p.defaultValue < p.min || p.defaultValue > p.max)
                    Fail(fmt::format("{} has its default {} outside {}..{}", where, p.defaultValue, p.min,
                                     p.max));
                if (!bank.parameters.emplace(paramName, p).second)
                    Fail(fmt::format("{} is listed twice", where));
            }
        }
        return bank;
    } catch (const BankError& e) {
        error = fmt::format("sound bank {}: {}", source, e.what);
        return std::nullopt;
    }
}

// The file path serves as the source name, so parse errors name the file just as the open error
// does.
std::optional<SoundBank> SoundBank::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("sound bank {}: the file cannot be opened", file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), error);
}

// Nothing means the bank does not list the event; a listed event without an action returns
// SoundEventAction::None, so callers must keep the two apart.
std::optional<SoundEventAction> SoundBank::FindEvent(std::string_view event) const {
    const auto found = events.find(event);
    if (found == events.end()) return std::nullopt;
    return found->second;
}

// An unknown group and an unknown state in a known group both give false.
bool SoundBank::HasState(std::string_view group, std::string_view state) const {
    const auto found = states.find(group);
    return found != states.end() && found->second.find(state) != found->second.end();
}

bool SoundBank::HasSwitch(std::string_view group, std::string_view value) const {
    const auto found = switches.find(group);
    return found != switches.end() && found->second.find(value) != found->second.end();
}

// The pointer refers to the entry inside this bank's table, so it must not be used after the bank
// is gone; null for an unknown name.
const SoundBank::Parameter* SoundBank::FindParameter(std::string_view parameter) const {
    const auto found = parameters.find(parameter);
    return found == parameters.end() ? nullptr : &found->second;
}

} // namespace Platform
