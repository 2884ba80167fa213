// Checks the weapon catalogue's content check on a tiny content folder of two weapons: complete, it
// reports nothing; with one piece of one weapon missing (a stand element, a level template, the
// upgrade table, an icon, an item name in a level scene, the sound switch value) it reports exactly
// that piece, naming the file and the weapon.
#include "game/weapons/WeaponCatalogueCheck.h"

#include "ContentFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// The constructor builds the complete content in memory as JSON, a case edits one part of it, and
// Write then puts it on disk for the check to read. Edits must come before Write, since a later
// change does not reach the files. The documents are tied together by the prefixes "knife" and
// "crystal" and by the item names "Knife" and "Crystal" that the level scene gives them.
struct Catalogue {
    Json start, stand, level, bank;
    // Both maps are keyed by prefix, which Write turns into the file name, so erasing "crystal"
    // from tables leaves that weapon without an upgrade file.
    std::map<std::string, Json> settings, tables;
    std::vector<std::string> templates;

    Catalogue() {
        start = {
            {"objects",
             {{{"name", "Progression"},
               {"components",
                {{{"type", "WeaponsProgression"},
                  {"fields", {{"weaponsOriginal", {"data/weapons/knife", "data/weapons/crystal"}}}}}}}}}}};
        Json weapons = Json::array();
        // This order fixes the positions the cases rely on: knife is element 0 of the stand's
        // weapon list and crystal is element 1.
        for (const std::string prefix : {"knife", "crystal"}) {
            Json icons = Json::array();
            // Icons count from 1 but level templates count from 0: crystal gets
            // icon_crystal_level_1 to icon_crystal_level_7, and level_0 to level_5.
            for (int i = 1; i <= 7; ++i)
                icons.push_back("icon_" + prefix + "_level_" + std::to_string(i));
            settings[prefix] = {
                {"type", "WeaponSettings"},
                {"fields",
                 {{"prefix", prefix}, {"lockedIcon", "icon_" + prefix + "_locked"}, {"weaponIcons", icons}}}};
            tables[prefix] = {{"type", "WeaponUpgradeData"}, {"fields", Json::object()}};
            Json levels = Json::array();
            for (int l = 0; l < 6; ++l) {
                levels.push_back("templates/weapons/" + prefix + "/level_" + std::to_string(l));
                // Kept apart from the stand's own list, so a case that edits the stand's
                // references still has all twelve template files written. With crystal's element 2
                // renamed, only the new name lacks a file.
                templates.push_back(levels.back());
            }
            // "#mount" refers to the child of the stand whose id is "mount"; both weapons share
            // it.
            weapons.push_back({{"Name", prefix}, {"Weapon", "#mount"}, {"WeaponsTemplates", levels}});
        }
        stand = {{"name", "Stand"},
                 {"components", {{{"type", "WeaponsManager"}, {"fields", {{"weapons", weapons}}}}}},
                 {"children", {{{"name", "Mount"}, {"id", "mount"}}}}};
        level = {{"objects",
                  {{{"name", "WeaponController"},
                    {"components",
                     {{{"type", "WeaponController"},
                       {"fields",
                        {{"PrefixToNameDictionary",
                          {{"keys", {"knife", "crystal"}}, {"values", {"Knife", "Crystal"}}}}}}}}}}}}};
        // The values are the item names from the level scene, not the prefixes, so a missing one
        // is reported as 'Crystal' with a capital.
        bank = {{"switches", {{"Weapon", {"Knife", "Crystal"}}}}};
    }

    void Write(const Testing::ContentFolder& folder) const {
        folder.Write("scenes/start.json", start.dump());
        folder.Write("scenes/levels/level.json", level.dump());
        folder.Write("templates/stands/stand.json", stand.dump());
        folder.Write("sound/bank.json", bank.dump());
        for (const auto& [prefix, doc] : settings)
            folder.Write("data/weapons/" + prefix + ".json", doc.dump());
        for (const auto& [prefix, doc] : tables)
            folder.Write("data/weapons/upgrades/" + prefix + ".json", doc.dump());
        for (const std::string& id : templates)
            folder.Write(id + ".json", R"({"name": "Weapon"})");
    }
};

Json& CrystalElement(Catalogue& c) {
    // The reference points into the stand document itself, so erasing or assigning through it
    // changes what Write puts out.
    return c.stand["components"][0]["fields"]["weapons"][1];
}

TEST(WeaponCatalogueCheck, ReportsEachMissingPieceOfAWeapon) {
    struct Case {
        const char* name;
        // Must cause a single fault, because the test accepts exactly one error for a broken
        // catalogue.
        std::function<void(Catalogue&)> breakIt;
        const char* expected; // empty: nothing reported
    } const cases[] = {
        {"complete", [](Catalogue&) {}, ""},
        {"a stand without the weapon",
         [](Catalogue& c) { c.stand["components"][0]["fields"]["weapons"].erase(1); },
         "templates/stands/stand: the stand carries no weapon 'crystal' of the catalogue"},
        {"five level templates", [](Catalogue& c) { CrystalElement(c)["WeaponsTemplates"].erase(5); },
         "templates/stands/stand: the weapon 'crystal' has 5 level templates, not 6"},
        {"a template file missing",
         [](Catalogue& c) { CrystalElement(c)["WeaponsTemplates"][2] = "templates/weapons/crystal/nothing"; },
         "names a missing template 'templates/weapons/crystal/nothing' for level 2"},
        {"no mount", [](Catalogue& c) { CrystalElement(c).erase("Weapon"); },
         "the weapon 'crystal' has no mount point"},
        {"no upgrade table", [](Catalogue& c) { c.tables.erase("crystal"); },
         "data/weapons/crystal: the weapon 'crystal' has no upgrade table data/weapons/upgrades/crystal"},
        {"an icon missing", [](Catalogue& c) { c.settings["crystal"]["fields"]["weaponIcons"][6] = ""; },
         "data/weapons/crystal: the weapon 'crystal' has 6 upgrade icons, not 7"},
        {"no locked icon", [](Catalogue& c) { c.settings["crystal"]["fields"].erase("lockedIcon"); },
         "the weapon 'crystal' has no locked icon"},
        {"no item name in a level",
         [](Catalogue& c) {
             // Keys and values are matched by position, so both lose element 1; removing only the
             // key would leave the lists with different lengths.
             Json& table = c.level["objects"][0]["components"][0]["fields"]["PrefixToNameDictionary"];
             table["keys"].erase(1);
             table["values"].erase(1);
         },
         "scenes/levels/level: PrefixToNameDictionary has no item name for the weapon 'crystal'"},
        {"no sound switch value", [](Catalogue& c) { c.bank["switches"]["Weapon"].erase(1); },
         "sound/bank.json: the switch \"Weapon\" has no value 'Crystal'"},
        {"a scene overriding a stand's weapons",
         [](Catalogue& c) {
             // The stand template itself stays complete. The override leaves the placed stand with
             // knife's element alone, so the error names the scene and the object Stand7 instead
             // of the template.
             c.level["objects"].push_back(
                 {{"template", "templates/stands/stand"},
                  {"name", "Stand7"},
                  {"overrides",
                   {{{"component", "WeaponsManager"},
                     {"fields",
                      {{"weapons", Json::array({c.stand["components"][0]["fields"]["weapons"][0]})}}}}}}});
         },
         "scenes/levels/level (Stand7): the stand carries no weapon 'crystal' of the catalogue"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Testing::ContentFolder folder;
        // A new catalogue for each case, so a piece removed by one case is back for the next.
        Catalogue c;
        k.breakIt(c);
        c.Write(folder);
        const std::vector<std::string> errors = Weapons::WeaponCatalogueCheck::Check(folder.Path());
        if (std::string(k.expected).empty()) {
            // The message is evaluated only when the expectation fails, and then the list has a
            // first element to show.
            EXPECT_TRUE(errors.empty()) << errors.front();
            continue;
        }
        // Protects the errors[0] below and ends the whole test at the first case with a wrong
        // count. A count of 0 fails here too, so the message has to handle an empty list.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.front() + " / " + errors.back());
        // A substring is enough, which lets some cases leave out the file part of the message.
        EXPECT_NE(errors[0].find(k.expected), std::string::npos) << errors[0];
    }
}

} // namespace
