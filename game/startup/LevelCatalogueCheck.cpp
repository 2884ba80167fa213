/*
 * Walks the content JSON from the start scene outwards: its LevelLoader names the catalogues,
 * these name levels, and levels name scenes and spawn groups. Before the walk, Check adds up the
 * wins that the weapon unlock order needs, to compare with the length of each catalogue. One
 * Checker serves all catalogues and remembers the scenes and groups it has seen, so shared ones
 * are read once. Faults are appended to a single list in the order they are found.
 */
#include "game/startup/LevelCatalogueCheck.h"

#include "game/common/ContentJsonFiles.h"

#include <cmath>
#include <fmt/format.h>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <system_error>

namespace LevelsData {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Base::ContentJsonFiles;

// The skill flags of a level record, in the order the new-skill popup lists them.
constexpr const char* SkillFlags[] = {"meteorSkill", "zapSkill", "freezeSkill",
                                      "boostSkill",  "hexSkill", "totemSkill"};

// Turns anything but a string into an empty id, which the lookups below treat as a missing file.
std::string Text(const Json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

// An id is a path below the content folder without its extension: scenes/start is read from
// scenes/start.json. The error code keeps a failed file query from throwing, so it counts as a
// missing file.
std::optional<Json> ReadAsset(const fs::path& contentDir, const std::string& id) {
    std::error_code ec;
    if (id.empty() || !fs::is_regular_file(contentDir / (id + ".json"), ec)) return std::nullopt;
    return ContentJsonFiles::Read(contentDir / (id + ".json"));
}

// Tests for the file without reading it, which is enough for references whose content is not
// examined here.
bool Exists(const fs::path& contentDir, const std::string& id) {
    std::error_code ec;
    return !id.empty() && fs::is_regular_file(contentDir / (id + ".json"), ec);
}

// Returns a reference into doc, so doc must outlive the result. The fallback is static for the
// same reason: a local empty object would be gone on return.
const Json& Fields(const Json& doc) {
    static const Json none = Json::object();
    auto it = doc.find("fields");
    return it != doc.end() && it->is_object() ? *it : none;
}

// The fields of the first component of `type` anywhere in a document (scene or template).
std::optional<Json> FirstComponent(const Json& doc, std::string_view type) {
    std::optional<Json> found;
    auto visit = [&](const Json& object) {
        // The walk is not stopped from here, so later objects are visited too; this test keeps the
        // first match.
        if (found) return;
        auto it = object.find("components");
        if (it == object.end() || !it->is_array()) return;
        for (const Json& c : *it)
            if (c.is_object() && c.value("type", "") == type) {
                found = c.value("fields", Json::object());
                return;
            }
    };
    // A scene holds its root objects in an array, while a document without that array is itself
    // walked as the root object.
    if (auto it = doc.find("objects"); it != doc.end() && it->is_array()) {
        for (const Json& o : *it)
            ContentJsonFiles::ForEachObject(o, visit);
    } else {
        ContentJsonFiles::ForEachObject(doc, visit);
    }
    return found;
}

// Being a set, it merges objects that share a name; an object without a name adds nothing.
std::set<std::string> ObjectNames(const Json& scene) {
    std::set<std::string> names;
    if (auto it = scene.find("objects"); it != scene.end() && it->is_array())
        for (const Json& o : *it)
            ContentJsonFiles::ForEachObject(o, [&](const Json& object) {
                if (object.contains("name")) names.insert(Text(object["name"]));
            });
    return names;
}

// Checks levels and what they refer to. It writes to the caller's error list by reference, so that
// list must outlive it.
class Checker {
public:
    Checker(fs::path contentDir, std::vector<std::string>& errors)
        : dir(std::move(contentDir)), errors(errors) {}

    // Checks one level record; returns its fields (null when it could not be read).
    std::optional<Json> Level(const std::string& catalogue, const std::string& id) {
        const std::optional<Json> doc = ReadAsset(dir, id);
        if (!doc) {
            Error("{0}: the level {1} is missing", catalogue, id);
            return std::nullopt;
        }
        const Json& f = Fields(*doc);
        Scene(id, Text(f.value("scene", Json())));
        const Json units = f.value("spawnUnits", Json::array());
        if (units.is_array())
            for (const Json& unit : units)
                if (unit.is_object()) Group(id, Text(unit.value("Group", Json())));
        // Copies the fields out, because f points into doc, which ends with this call.
        return f;
    }

    template <typename... Args> void Error(fmt::format_string<Args...> format, Args&&... args) {
        errors.push_back(fmt::format(format, std::forward<Args>(args)...));
    }

private:
    void Scene(const std::string& level, const std::string& scene) {
        // A scene's fault is repeated for every level that uses it, from the stored text. An empty
        // text marks a scene already found to be in order.
        if (checkedScenes.count(scene)) {
            if (!checkedScenes[scene].empty()) Error("{0}: {1}", level, checkedScenes[scene]);
            return;
        }
        std::string problem;
        const std::optional<Json> doc = ReadAsset(dir, scene);
        if (!doc) {
            problem = fmt::format("the scene '{0}' is missing", scene);
        } else if (const std::optional<Json> controller = FirstComponent(*doc, "WeaponController");
                   !controller) {
            problem = fmt::format("the scene '{0}' has no weapon controller", scene);
        } else {
            const Json stands = controller->value("WeaponsStands", Json::array());
            const std::set<std::string> names = ObjectNames(*doc);
            if (!stands.is_array() || stands.empty())
                problem = fmt::format("the scene '{0}' has no stands", scene);
            // The text is overwritten on each mismatch, so a scene gives one line, for the last
            // stand that is not among its objects.
            if (stands.is_array())
                for (const Json& s : stands)
                    if (!names.count(Text(s)))
                        problem = fmt::format("the scene '{0}' names a stand '{1}' it does not hold", scene,
                                              Text(s));
        }
        checkedScenes[scene] = problem;
        if (!problem.empty()) Error("{0}: {1}", level, problem);
    }

    void Group(const std::string& level, const std::string& group) {
        // Unlike a scene, a group is reported only under the first level that names it.
        if (!checkedGroups.insert(group).second) return;
        const std::optional<Json> doc = ReadAsset(dir, group);
        if (!doc) {
            Error("{0}: the group '{1}' is missing", level, group);
            return;
        }
        const Json refs = Fields(*doc).value("CharactersRefs", Json::array());
        if (!refs.is_array() || refs.empty()) Error("{0}: the group '{1}' names no character", level, group);
        if (refs.is_array())
            for (const Json& r : refs)
                if (!Exists(dir, Text(r)))
                    Error("{0}: the group '{1}' names a missing character '{2}'", level, group, Text(r));
    }

    fs::path dir;
    std::vector<std::string>& errors;
    std::map<std::string, std::string> checkedScenes;
    std::set<std::string> checkedGroups;
};

} // namespace

std::vector<std::string> LevelCatalogueCheck::Check(const fs::path& contentDir) {
    std::vector<std::string> errors;
    const std::optional<Json> start = ReadAsset(contentDir, "scenes/start");
    if (!start) return errors; // the loading check reports a missing or broken start scene
    const std::optional<Json> loader = FirstComponent(*start, "LevelLoader");
    const std::optional<Json> progression = FirstComponent(*start, "WeaponsProgression");
    if (!loader) return errors;

    // The wins the weapon unlock order needs: each weapon 1 / unlockStep wins after the previous one.
    int winsNeeded = 0;
    std::string lastWeapon;
    // Without a progression component winsNeeded stays 0, and the length test below can never
    // fail.
    if (progression) {
        const Json weapons = progression->value("weaponsOriginal", Json::array());
        if (weapons.is_array())
            for (const Json& w : weapons) {
                const std::optional<Json> doc = ReadAsset(contentDir, Text(w));
                if (!doc) continue; // the weapon catalogue check reports it
                const Json step = Fields(*doc).value("unlockStep", Json(0.0));
                // The test also guards the division. A weapon without a positive step adds no wins
                // and is not named as the last one to unlock.
                if (step.is_number() && step.get<double>() > 0.0) {
                    // A step of 0.25 adds 4 wins and one of 0.34 adds 3, as 2.94 is rounded to the
                    // nearest whole number.
                    winsNeeded += static_cast<int>(std::lround(1.0 / step.get<double>()));
                    lastWeapon = Text(w);
                }
            }
    }
    const Json loop = loader->value("loopLevelStartIndex", Json(0));
    const Json table = loader->value("levelsData", Json::object());
    const Json keys = table.value("keys", Json::array());
    const Json values = table.value("values", Json::array());
    if (!keys.is_array() || !values.is_array()) return errors;

    Checker check(contentDir, errors);
    // Keys and values are parallel arrays; the walk ends with the shorter one.
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        const std::string name = Text(keys[i]);
        const std::string id = Text(values[i]);
        const std::optional<Json> doc = ReadAsset(contentDir, id);
        if (!doc) {
            check.Error("the catalogue '{0}' ({1}) is missing", name, id);
            continue;
        }
        const Json& f = Fields(*doc);
        // Starts empty for each catalogue, so a skill granted in one does not count for another.
        std::set<std::string> granted;
        auto grants = [&](const std::optional<Json>& level) {
            if (!level) return;
            for (const char* skill : SkillFlags)
                if (level->value(skill, false)) granted.insert(skill);
        };
        // The returned fields are dropped: a skill flag on the tutorial does not count as granted,
        // and neither does one on a special level.
        check.Level(id, Text(f.value("tutorialLevel", Json())));
        const Json levels = f.value("levels", Json::array());
        // A list of 5 levels allows 6 wins, so an unlock order needing 6 passes and one needing 7
        // is reported.
        const std::size_t count = levels.is_array() ? levels.size() : 0;
        if (levels.is_array())
            for (const Json& level : levels)
                grants(check.Level(id, Text(level)));
        const Json specials = f.value("specialLevels", Json::array());
        if (!specials.is_array() || specials.empty())
            check.Error("{0}: the catalogue has no special levels for the special offer", id);
        if (specials.is_array())
            for (const Json& special : specials)
                if (const std::optional<Json> level = check.Level(id, Text(special));
                    level && !level->value("isSpecialLevel", false))
                    check.Error("{0}: the special level {1} is not marked special", id, Text(special));
        // The tutorial's win counts: a catalogue of n levels gives n + 1 wins before it loops.
        if (winsNeeded > static_cast<int>(count) + 1)
            check.Error("{0}: {1} levels, but the weapon unlock order needs {2} wins to unlock {3}", id,
                        count, winsNeeded, lastWeapon);
        for (const char* skill : SkillFlags)
            if (!granted.count(skill)) check.Error("{0}: no level grants the skill of '{1}'", id, skill);
        // With 10 levels a start from 1 to 9 passes, while 0 and 10 are reported. A loader without
        // the field reads as 0 and is reported too. An empty level list skips this test.
        if (loop.is_number_integer() && count > 0 &&
            (loop.get<long long>() < 1 || loop.get<long long>() >= static_cast<long long>(count)))
            check.Error("{0}: the loop start {1} is not inside its {2} levels", id, loop.get<long long>(),
                        count);
    }
    return errors;
}

} // namespace LevelsData
