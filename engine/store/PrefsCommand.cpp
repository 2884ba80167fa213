/*
 * Turns the words after "prefs" into reads and writes on a store, and the outcome into an exit
 * status. Usage is checked before the store is touched: the check answers -1 for a well-formed
 * command, and then one handler per verb does the work. For "set", the same parser serves both the
 * check and the run, so the two cannot disagree on what is valid. Handlers that change the store
 * finish by saving it, and a failed save becomes the exit status.
 */
#include "engine/store/PrefsCommand.h"

#include "engine/store/PreferencesStore.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <string_view>
#include <variant>

namespace Engine {

namespace {

constexpr std::string_view Usage =
    "usage: chestguard prefs list | get KEY | set KEY VALUE [--type int|float|string]"
    " | delete KEY | delete --all";

// Exit statuses must stay non-negative, because -1 is what the checks return for "no error, carry
// on".
constexpr int Done = 0;
constexpr int Failed = 1;
constexpr int WrongUsage = 2;

int UsageError(std::ostream& err) {
    err << Usage << '\n';
    return WrongUsage;
}

// from_chars takes no leading '+' or whitespace, so neither do we.
std::optional<int> ParseInt(std::string_view text) {
    // The whole text must be consumed: "12abc" stops at 'a' and is refused. A number outside int's
    // range, such as "3000000000", sets the error and is refused too.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Non-finite floats are refused: "nan" and "inf" set without --type stay strings.
std::optional<float> ParseFiniteFloat(std::string_view text) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars itself accepts "inf" and "nan", so the isfinite test is what refuses them. A
    // value too large for a float, such as "1e50", already fails with an error.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string EscapeForList(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        // The backslash is escaped too, so that a real tab (\t in the output) differs from a
        // backslash followed by the letter t (\\t).
        case '\\':
            escaped += "\\\\";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

int SaveOrReport(PreferencesStore& store, std::ostream& err) {
    if (store.Save()) return Done;
    err << "could not save the preferences (the log has the reason)\n";
    return Failed;
}

int List(const PreferencesStore& store, std::ostream& out) {
    for (const auto& [key, value] : store.Entries())
        out << EscapeForList(key) << '\t' << PrefTypeName(value.Type()) << '\t'
            << EscapeForList(value.ToString()) << '\n';
    return Done;
}

int Get(const PreferencesStore& store, const std::string& key, std::ostream& out, std::ostream& err) {
    const std::optional<PrefValue> value = store.Get(key);
    if (!value) {
        err << "no such key: " << key << '\n';
        return Failed;
    }
    out << value->ToString() << '\n';
    return Done;
}

// The value a well-formed "set" writes, or the exit status of its usage error (reported on `err`).
struct SetRequest {
    std::string key;
    PrefValue value;
};
// Returns -1 once the request is filled. On any other status the request may be half filled and
// must not be used.
int ParseSet(const std::vector<std::string>& args, SetRequest& request, std::ostream& err) {
    std::vector<std::string_view> positional;
    std::optional<std::string_view> typeName;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        std::optional<std::string_view> option;
        // The option may stand anywhere after the verb and takes the next word whatever it is.
        // Other words, including "-5", count as key or value.
        if (arg == "--type") {
            if (i + 1 == args.size()) return UsageError(err);
            option = args[++i];
        } else if (arg.starts_with("--type=")) {
            option = arg.substr(std::string_view("--type=").size());
        } else {
            positional.push_back(arg);
            continue;
        }
        // A second type option is an error even when it repeats the first.
        if (typeName) return UsageError(err);
        typeName = option;
    }
    if (positional.size() != 2) return UsageError(err);
    const std::string_view key = positional[0];
    const std::string_view text = positional[1];

    std::optional<PrefType> type;
    if (typeName) {
        type = ParsePrefType(*typeName);
        if (!type) {
            err << "unknown type '" << *typeName << "': expected int, float or string\n";
            return WrongUsage;
        }
    }
    const std::optional<int> asInt = ParseInt(text);
    const std::optional<float> asFloat = ParseFiniteFloat(text);
    // Int is tried first because int text also parses as a float: "5" becomes an int, "5.0" and
    // "3000000000" floats, "abc" a string.
    if (!type) type = asInt ? PrefType::Int : asFloat ? PrefType::Float : PrefType::String;

    request.key = std::string(key);
    switch (*type) {
    case PrefType::Int:
        if (!asInt) {
            err << "not an int: '" << text << "'\n";
            return WrongUsage;
        }
        request.value.value = *asInt;
        break;
    case PrefType::Float:
        if (!asFloat) {
            err << "not a finite float: '" << text << "'\n";
            return WrongUsage;
        }
        request.value.value = *asFloat;
        break;
    case PrefType::String:
        request.value.value = std::string(text);
        break;
    }
    return -1;
}

int Set(PreferencesStore& store, const SetRequest& request, std::ostream& err) {
    // The alternative held by the variant picks the setter, so the stored type is the one ParseSet
    // settled on.
    if (const int* i = std::get_if<int>(&request.value.value))
        store.SetInt(request.key, *i);
    else if (const float* f = std::get_if<float>(&request.value.value))
        store.SetFloat(request.key, *f);
    else
        store.SetString(request.key, std::get<std::string>(request.value.value));
    return SaveOrReport(store, err);
}

int Delete(PreferencesStore& store, const std::string& target, std::ostream& err) {
    if (target == "--all") {
        store.DeleteAll();
    } else {
        // An absent key ends here, before anything is changed or saved.
        if (!store.HasKey(target)) {
            err << "no such key: " << target << '\n';
            return Failed;
        }
        store.DeleteKey(target);
    }
    return SaveOrReport(store, err);
}

} // namespace

int CheckPrefsUsage(const std::vector<std::string>& args, std::ostream& err) {
    if (args.empty()) return UsageError(err);
    const std::string& verb = args[0];
    if ((verb == "list" && args.size() == 1) || ((verb == "get" || verb == "delete") && args.size() == 2))
        return -1;
    if (verb == "set") {
        // Only the status matters here; the parsed request is dropped.
        SetRequest request;
        return ParseSet(args, request, err);
    }
    return UsageError(err);
}

int RunPrefsCommand(PreferencesStore& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err) {
    if (const int status = CheckPrefsUsage(args, err); status >= 0) return status;
    const std::string& verb = args[0];
    if (verb == "list") return List(store, out);
    if (verb == "get") return Get(store, args[1], out, err);
    if (verb == "set") {
        SetRequest request;
        // The status can be ignored: CheckPrefsUsage has just parsed the same words successfully,
        // and the result depends on nothing else.
        ParseSet(args, request, err);
        return Set(store, request, err);
    }
    // Only "delete" is left, since the usage check has turned away unknown verbs.
    return Delete(store, args[1], err);
}

} // namespace Engine
