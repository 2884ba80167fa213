/*
 * Walks the JSON documents of the templates and scenes folders, finds the objects that carry a
 * SkillButton component, and follows each button's reference into a second document, the effect
 * template. Check owns the walk and the error list, CheckButton appends to that list, and the two
 * behaviour helpers only answer yes or no. Everything works on the raw JSON, with no game object
 * built from it.
 */
#include "game/skills/SkillContentCheck.h"

#include "game/common/ContentJsonFiles.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace Skills {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Base::ContentJsonFiles;

// Matched exactly, case included. Fewer names than the declared size would leave empty entries at
// the end, and a button without a prefsName would then match one of them.
constexpr std::array<std::string_view, 6> SkillNames{"freeze", "hex", "meteor", "totem", "boost", "zap"};
constexpr std::array<std::string_view, 6> BehaviourTypes{"SkillFreeze", "SkillHex",   "SkillMeteor",
                                                         "SkillTotem",  "SkillBoost", "SkillZap"};

// A component without a type reads as an empty string, which matches none of the listed
// behaviours.
bool HasBehaviour(const Json& object) {
    auto it = object.find("components");
    if (it == object.end() || !it->is_array()) return false;
    return std::any_of(it->begin(), it->end(), [](const Json& c) {
        if (!c.is_object()) return false;
        const std::string type = c.value("type", "");
        return std::find(BehaviourTypes.begin(), BehaviourTypes.end(), type) != BehaviourTypes.end();
    });
}

// The effect's behaviour sits on the root or on one of its direct children.
bool EffectHasBehaviour(const Json& effect) {
    // The search stops one level down, because each child goes to HasBehaviour and not back into
    // this function.
    if (HasBehaviour(effect)) return true;
    auto it = effect.find("children");
    if (it == effect.end() || !it->is_array()) return false;
    return std::any_of(it->begin(), it->end(),
                       [](const Json& child) { return child.is_object() && HasBehaviour(child); });
}

void CheckButton(const fs::path& contentDir, const std::string& where, const Json& fields,
                 std::vector<std::string>& errors) {
    // A wrong name does not end the check, so one button can give two lines: a prefsName of "ice"
    // with no skillTemplate is reported for both.
    const std::string skill = fields.value("prefsName", "");
    if (std::find(SkillNames.begin(), SkillNames.end(), skill) == SkillNames.end())
        errors.push_back(fmt::format("{0}: a skill button's prefsName '{1}' is no skill", where, skill));
    const auto ref = fields.find("skillTemplate");
    // The order matters: get<std::string>() throws on a value of another type, so is_string() has
    // to be tested first.
    if (ref == fields.end() || !ref->is_string() || ref->get<std::string>().empty()) {
        errors.push_back(fmt::format("{0}: the skill button '{1}' names no skillTemplate", where, skill));
        return;
    }
    // The id is a path under the content folder without its extension: "effects/ice" is read from
    // effects/ice.json.
    const std::string id = ref->get<std::string>();
    const std::optional<Json> effect = ContentJsonFiles::Read(contentDir / (id + ".json"));
    if (!effect) {
        errors.push_back(fmt::format(
            "{0}: the skill button '{1}' names the template '{2}', which does not exist", where, skill, id));
        return;
    }
    if (!EffectHasBehaviour(*effect)) {
        errors.push_back(
            fmt::format("{0}: the effect template of the skill '{1}' (named by {2}) has no skill "
                        "behaviour on its root or a direct child",
                        id, skill, where));
    }
}

} // namespace

std::vector<std::string> SkillContentCheck::Check(const fs::path& contentDir) {
    std::vector<std::string> errors;
    for (const char* folder : {"templates", "scenes"}) {
        for (const fs::path& file : ContentJsonFiles::JsonFiles(contentDir / folder)) {
            const std::optional<Json> doc = ContentJsonFiles::Read(file);
            if (!doc) continue;
            // Relative and with forward slashes, so a message reads the same on every platform.
            const std::string where = file.lexically_relative(contentDir).generic_string();
            const auto visit = [&](const Json& object) {
                auto it = object.find("components");
                if (it == object.end() || !it->is_array()) return;
                for (const Json& c : *it) {
                    if (!c.is_object() || c.value("type", "") != "SkillButton") continue;
                    // A button without a fields object is checked against this empty one, so it is
                    // reported rather than skipped.
                    static const Json none = Json::object();
                    auto f = c.find("fields");
                    CheckButton(contentDir, where, f != c.end() && f->is_object() ? *f : none, errors);
                }
            };
            // A document with an "objects" array holds several root objects, each walked in turn;
            // without one, the document itself is the root.
            if (auto objects = doc->find("objects"); objects != doc->end() && objects->is_array()) {
                for (const Json& o : *objects)
                    ContentJsonFiles::ForEachObject(o, visit);
            } else {
                ContentJsonFiles::ForEachObject(*doc, visit);
            }
        }
    }
    return errors;
}

} // namespace Skills
