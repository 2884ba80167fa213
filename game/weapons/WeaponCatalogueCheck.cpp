/*
 * Gathers weapons, stand lists and level scenes from the content JSON, then compares them and
 * returns the mismatches as lines of text. Collection runs to its end before any comparison,
 * because a catalogue found in one scene is held against stands and level scenes found in other
 * files. The collected records own copies of their JSON, since a document is dropped as soon as
 * its file has been scanned. The weapon's prefix is the key that joins the sides: stand elements,
 * upgrade tables and item names are all looked up by it. Helpers append to one shared error list
 * and carry on, so a single run can report many problems.
 */
#include "game/weapons/WeaponCatalogueCheck.h"

#include "game/common/ContentJsonFiles.h"

#include <algorithm>
#include <fmt/format.h>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <system_error>

namespace Weapons {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Base::ContentJsonFiles;

// "templates/stands/stand" for content/templates/stands/stand.json.
std::string AssetId(const fs::path& contentDir, const fs::path& file) {
    // Works on the path text alone, without touching the disk. The generic form gives forward
    // slashes on every platform, so the id has the same form as the asset ids written in the
    // content.
    fs::path relative = file.lexically_relative(contentDir);
    relative.replace_extension();
    return relative.generic_string();
}

bool AssetExists(const fs::path& contentDir, const std::string& id) {
    std::error_code ec;
    // An empty id is refused before it can turn into a lookup of a file called ".json". The
    // error-code overload makes a failed file query count as missing instead of throwing.
    return !id.empty() && fs::is_regular_file(contentDir / (id + ".json"), ec);
}

void ForEachDocumentObject(const Json& doc, const std::function<void(const Json&)>& visit) {
    // A scene keeps its roots in an "objects" array, while a document without one is itself the
    // root object. Searching a value that is not an object gives end(), so such a document falls
    // through to the last line.
    if (auto it = doc.find("objects"); it != doc.end() && it->is_array()) {
        for (const Json& o : *it)
            ContentJsonFiles::ForEachObject(o, visit);
        return;
    }
    ContentJsonFiles::ForEachObject(doc, visit);
}

// The fields of every component of `type` on the object (an empty object for a component without).
std::vector<const Json*> Components(const Json& object, std::string_view type) {
    std::vector<const Json*> found;
    auto it = object.find("components");
    if (it == object.end() || !it->is_array()) return found;
    // Static, because the returned pointers must stay valid after the function ends. The other
    // pointers lead into the given object, so the caller has to keep its document alive while
    // using them.
    static const Json none = Json::object();
    for (const Json& c : *it) {
        if (!c.is_object() || c.value("type", "") != type) continue;
        auto f = c.find("fields");
        found.push_back(f != c.end() && f->is_object() ? &*f : &none);
    }
    return found;
}

// A missing, null or wrongly typed value becomes an empty string, which lets callers test for
// emptiness alone.
std::string Text(const Json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

// A keyed table as written: parallel "keys" and "values" lists.
std::map<std::string, std::string> KeyedTable(const Json& table) {
    std::map<std::string, std::string> out;
    // Needed before the lookups below, since value() throws on anything that is not an object.
    if (!table.is_object()) return out;
    const Json keys = table.value("keys", Json::array());
    const Json values = table.value("values", Json::array());
    if (!keys.is_array() || !values.is_array()) return out;
    // Stops at the shorter list: keys [a, b] with values [x] give just a → x. When a key is
    // repeated, the later value wins.
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i)
        out[Text(keys[i])] = Text(values[i]);
    return out;
}

// One catalogue entry together with the fields of its own settings file. The prefix is pulled out
// because it is the lookup key everywhere else.
struct CatalogueWeapon {
    std::string asset; // "data/weapons/knife"
    std::string prefix;
    Json fields;
};

// One stand's weapon list, where it was found ("templates/stands/stand").
struct StandList {
    std::string where;
    Json weapons;
};

// The item names of one WeaponController, keyed by weapon prefix.
struct LevelScene {
    std::string where;
    std::map<std::string, std::string> itemNames;
};

// Looks at the first element whose Name equals the prefix; later duplicates are not examined.
// Without such an element the remaining checks have nothing to read, so one line is reported and
// the function ends.
void CheckStand(const fs::path& contentDir, const StandList& stand, const CatalogueWeapon& w,
                std::vector<std::string>& errors) {
    const Json* element = nullptr;
    if (stand.weapons.is_array()) {
        for (const Json& e : stand.weapons) {
            if (e.is_object() && e.value("Name", "") == w.prefix) {
                element = &e;
                break;
            }
        }
    }
    if (!element) {
        errors.push_back(
            fmt::format("{0}: the stand carries no weapon '{1}' of the catalogue", stand.where, w.prefix));
        return;
    }
    if (Text(element->value("Weapon", Json())).empty())
        errors.push_back(fmt::format("{0}: the weapon '{1}' has no mount point", stand.where, w.prefix));
    const Json templates = element->value("WeaponsTemplates", Json::array());
    // A wrong count does not end the check. With five templates the count is reported and those
    // five are still looked up; a value that is not a list counts as 0 and stops below.
    if (!templates.is_array() || templates.size() != WeaponCatalogueCheck::TemplateLevels) {
        errors.push_back(fmt::format("{0}: the weapon '{1}' has {2} level templates, not {3}", stand.where,
                                     w.prefix, templates.is_array() ? templates.size() : 0,
                                     WeaponCatalogueCheck::TemplateLevels));
    }
    if (!templates.is_array()) return;
    for (std::size_t level = 0; level < templates.size(); ++level) {
        // An entry that is not text becomes an empty id and is reported as missing. The reported
        // level counts from 0, like the list index.
        const std::string id = Text(templates[level]);
        if (!AssetExists(contentDir, id))
            errors.push_back(fmt::format("{0}: the weapon '{1}' names a missing template '{2}' for level {3}",
                                         stand.where, w.prefix, id, level));
    }
}

void CheckPieces(const fs::path& contentDir, const CatalogueWeapon& w, std::vector<std::string>& errors) {
    const std::string table = "data/weapons/upgrades/" + w.prefix;
    if (!AssetExists(contentDir, table))
        errors.push_back(
            fmt::format("{0}: the weapon '{1}' has no upgrade table {2}", w.asset, w.prefix, table));
    if (Text(w.fields.value("lockedIcon", Json())).empty())
        errors.push_back(fmt::format("{0}: the weapon '{1}' has no locked icon", w.asset, w.prefix));
    const Json icons = w.fields.value("weaponIcons", Json::array());
    // Counts the entries that hold text, so a list of seven with one left blank is reported as 6
    // icons.
    const std::size_t withPicture =
        icons.is_array() ? static_cast<std::size_t>(std::count_if(
                               icons.begin(), icons.end(), [](const Json& i) { return !Text(i).empty(); }))
                         : 0;
    if (!icons.is_array() || icons.size() != WeaponCatalogueCheck::IconLevels ||
        withPicture != WeaponCatalogueCheck::IconLevels)
        errors.push_back(fmt::format("{0}: the weapon '{1}' has {2} upgrade icons, not {3}", w.asset,
                                     w.prefix, withPicture, WeaponCatalogueCheck::IconLevels));
}

} // namespace

std::vector<std::string> WeaponCatalogueCheck::Check(const fs::path& contentDir) {
    std::vector<std::string> errors;
    std::vector<CatalogueWeapon> catalogue;
    std::set<std::string> seen;
    std::vector<StandList> stands;
    std::vector<LevelScene> levels;

    // Stand templates: every template holding a WeaponsManager.
    for (const fs::path& file : ContentJsonFiles::JsonFiles(contentDir / "templates")) {
        const std::optional<Json> doc = ContentJsonFiles::Read(file);
        if (!doc) continue;
        const std::string id = AssetId(contentDir, file);
        ForEachDocumentObject(*doc, [&](const Json& o) {
            for (const Json* f : Components(o, "WeaponsManager"))
                stands.push_back({id, f->value("weapons", Json::array())});
        });
    }
    // Scenes: the catalogues, the level scenes, and stands built in a scene or whose weapon list a
    // scene overrides.
    for (const fs::path& file : ContentJsonFiles::JsonFiles(contentDir / "scenes")) {
        const std::optional<Json> doc = ContentJsonFiles::Read(file);
        if (!doc) continue;
        const std::string id = AssetId(contentDir, file);
        ForEachDocumentObject(*doc, [&](const Json& o) {
            for (const Json* f : Components(o, "WeaponsProgression")) {
                const Json original = f->value("weaponsOriginal", Json::array());
                if (!original.is_array()) continue;
                for (const Json& entry : original) {
                    const std::string asset = Text(entry);
                    // The set spans all scenes, so an asset listed in several is loaded and
                    // checked once. It is filled before loading, so a file that fails is reported
                    // once too, under the first scene naming it.
                    if (!seen.insert(asset).second) continue;
                    const std::optional<Json> settings =
                        ContentJsonFiles::Read(contentDir / (asset + ".json"));
                    if (!settings) {
                        errors.push_back(
                            fmt::format("{0}: the catalogue names '{1}', which does not load", id, asset));
                        continue;
                    }
                    Json fields = settings->value("fields", Json::object());
                    // Braced initialisers are evaluated left to right, so the prefix is read
                    // before the fields are moved away.
                    catalogue.push_back({asset, Text(fields.value("prefix", Json())), std::move(fields)});
                }
            }
            for (const Json* f : Components(o, "WeaponController"))
                levels.push_back({id, KeyedTable(f->value("PrefixToNameDictionary", Json()))});
            for (const Json* f : Components(o, "WeaponsManager"))
                stands.push_back({id + " (" + o.value("name", "") + ")", f->value("weapons", Json::array())});
            auto ov = o.find("overrides");
            // Leaves the visitor for this object alone; the scan goes on with the next one.
            if (ov == o.end() || !ov->is_array()) return;
            for (const Json& override : *ov) {
                if (!override.is_object() || override.value("component", "") != "WeaponsManager") continue;
                auto w = override.find("fields");
                // An override that does not write "weapons" leaves the stand's list as it was, so
                // there is no further list to check.
                if (w == override.end() || !w->is_object() || !w->contains("weapons")) continue;
                stands.push_back({id + " (" + o.value("name", "") + ")", (*w)["weapons"]});
            }
        });
    }

    std::set<std::string> switchValues;
    // Without a readable bank the set stays empty, and every item name collected below is then
    // reported.
    if (const std::optional<Json> bank = ContentJsonFiles::Read(contentDir / "sound" / "bank.json")) {
        const Json values = bank->value("switches", Json::object()).value("Weapon", Json::array());
        if (values.is_array())
            for (const Json& v : values)
                switchValues.insert(Text(v));
    }

    std::map<std::string, std::string> itemNames; // item name → weapon, for the sound switch
    for (const CatalogueWeapon& w : catalogue) {
        if (w.prefix.empty()) {
            errors.push_back(fmt::format("{0}: a weapon of the catalogue without a prefix", w.asset));
            // A blank prefix would match a stand element that has no Name, so the weapon is left
            // out of the other checks.
            continue;
        }
        CheckPieces(contentDir, w, errors);
        for (const StandList& stand : stands)
            CheckStand(contentDir, stand, w, errors);
        for (const LevelScene& level : levels) {
            auto it = level.itemNames.find(w.prefix);
            if (it == level.itemNames.end() || it->second.empty()) {
                errors.push_back(
                    fmt::format("{0}: PrefixToNameDictionary has no item name for the weapon '{1}'",
                                level.where, w.prefix));
                continue;
            }
            // The first weapon to claim an item name is kept. A name shared by several levels or
            // weapons therefore yields at most one line about the sound switch.
            itemNames.emplace(it->second, w.prefix);
        }
    }
    for (const auto& [item, prefix] : itemNames) {
        if (switchValues.contains(item)) continue;
        errors.push_back(fmt::format(
            "sound/bank.json: the switch \"Weapon\" has no value '{0}' (the item name of the weapon '{1}')",
            item, prefix));
    }
    return errors;
}

} // namespace Weapons
