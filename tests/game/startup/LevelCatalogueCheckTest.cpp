// Checks the content check of the level catalogues on a small content folder: a catalogue of two
// levels that grants every skill and is long enough for its weapons passes; each broken promise
// (a missing scene, stand, group or character, a special level not marked special or none at all, a
// catalogue too short for the unlock order, a skill never granted, a loop start past the end) is
// reported with what is wrong.

#include "game/startup/LevelCatalogueCheck.h"

#include "ContentFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A piece of JSON without braces, to be pasted among a level's fields. It names all six skills,
// and a catalogue passes only if its levels grant each of them.
constexpr const char* AllSkills =
    R"("meteorSkill": true, "zapSkill": true, "freezeSkill": true, "boostSkill": true, "hexSkill": true, "totemSkill": true)";

// The parts of a valid catalogue that a case may spoil. Each string is pasted into the JSON as it
// stands: the loop start, the step and the lists are complete values, while the scene, group and
// character are bare names that Write puts in quotes.
struct Fixture {
    std::string loop = "1";
    std::string cannonStep = "0.5"; // two wins: the tutorial's and the first level's
    // The leading comma belongs to the text because it follows the spawn list. An empty string
    // therefore still gives valid JSON, just without the mark.
    std::string specialFlag = R"(, "isSpecialLevel": true)";
    std::string specials = R"(["data/levels/c/special"])";
    std::string stands = R"(["Stand1"])";
    std::string scene = "scenes/level";
    std::string group = "data/groups/g";
    std::string character = "templates/characters/c";
    std::string skills = AllSkills;

    void Write(const Testing::ContentFolder& f) const {
        // The start scene ties everything together: its loader names the catalogue and the loop
        // start, and its progression lists the weapons in unlock order.
        f.Write("scenes/start.json", R"({"objects": [{"name": "Loader", "components": [
            {"type": "LevelLoader", "fields": {"levelsData": {"keys": ["regular"], "values": ["data/levels/c"]},
             "loopLevelStartIndex": )" + loop +
                                         R"(}},
            {"type": "WeaponsProgression", "fields": {"weaponsOriginal": ["data/weapons/knife", "data/weapons/cannon"]}}]}]})");
        f.Write("data/weapons/knife.json", R"({"type": "WeaponSettings", "fields": {"unlockStep": 0}})");
        f.Write("data/weapons/cannon.json",
                R"({"type": "WeaponSettings", "fields": {"unlockStep": )" + cannonStep + "}}");
        f.Write("data/levels/c.json",
                R"({"type": "LevelData", "fields": {"tutorialLevel": "data/levels/c/tutorial",
            "specialLevels": )" +
                    specials + R"(, "levels": ["data/levels/c/one", "data/levels/c/two"]}})");
        // Builds one level file. The extra text must be empty or begin with a comma. Scene and
        // group are shared, so spoiling one of them affects all four levels.
        auto level = [&](const std::string& extra) {
            return R"({"type": "Level", "fields": {"scene": ")" + scene + R"(", "spawnUnits": [{"Group": ")" +
                   group + R"(", "Count": 3}])" + extra + "}}";
        };
        f.Write("data/levels/c/tutorial.json", level(""));
        // This is the only level that grants skills, so cutting the list short here leaves the
        // others granted nowhere.
        f.Write("data/levels/c/one.json", level(", " + skills));
        f.Write("data/levels/c/two.json", level(""));
        f.Write("data/levels/c/special.json", level(specialFlag));
        // The scene has a single stand object, "Stand1". The controller's list is filled in
        // separately, so a case can name a stand that the scene lacks.
        f.Write("scenes/level.json",
                R"({"objects": [{"name": "Stand1"}, {"name": "Controller", "components": [
            {"type": "WeaponController", "fields": {"WeaponsStands": )" +
                    stands + "}}]}]}");
        // The group and character files keep fixed paths whatever the fixture's names say, so a
        // changed name points at a file that does not exist.
        f.Write("data/groups/g.json",
                R"({"type": "CharacterGroup", "fields": {"CharactersRefs": [")" + character + R"("]}})");
        f.Write("templates/characters/c.json", R"({"name": "C"})");
    }
};

TEST(LevelCatalogueCheck, ReportsEveryPromiseACatalogueBreaks) {
    struct Case {
        const char* name;
        std::function<void(Fixture&)> change;
        const char* expected; // empty: clean
    };
    // Each case changes one field of a fresh fixture. A cannon step of 0.25 takes 1 / 0.25 = 4
    // wins instead of 2, more than this catalogue offers. With two levels the valid indices are 0
    // and 1, so a loop start of 2 is just past the end.
    const Case cases[] = {
        {"whole", [](Fixture&) {}, ""},
        {"missing scene", [](Fixture& x) { x.scene = "scenes/none"; }, "the scene 'scenes/none' is missing"},
        {"missing stand", [](Fixture& x) { x.stands = R"(["Stand1", "Stand2"])"; }, "names a stand 'Stand2'"},
        {"no stands", [](Fixture& x) { x.stands = "[]"; }, "has no stands"},
        {"missing group", [](Fixture& x) { x.group = "data/groups/none"; },
         "the group 'data/groups/none' is missing"},
        {"missing character", [](Fixture& x) { x.character = "templates/characters/none"; },
         "names a missing character 'templates/characters/none'"},
        {"special unmarked", [](Fixture& x) { x.specialFlag = ""; }, "is not marked special"},
        {"no specials", [](Fixture& x) { x.specials = "[]"; }, "has no special levels"},
        {"too short", [](Fixture& x) { x.cannonStep = "0.25"; },
         "needs 4 wins to unlock data/weapons/cannon"},
        {"skill never granted", [](Fixture& x) { x.skills = R"("meteorSkill": true)"; },
         "no level grants the skill of 'zapSkill'"},
        {"loop past the end", [](Fixture& x) { x.loop = "2"; },
         "the loop start 2 is not inside its 2 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::ContentFolder folder;
        Fixture fixture;
        c.change(fixture);
        fixture.Write(folder);
        const std::vector<std::string> errors = LevelsData::LevelCatalogueCheck::Check(folder.Path());
        // The clean case needs its own branch, because searching for an empty text succeeds in any
        // message.
        if (std::string(c.expected).empty()) {
            EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
            continue;
        }
        // Stops the test if nothing was reported, as the failure message below reads the first
        // error.
        ASSERT_FALSE(errors.empty());
        bool found = false;
        // One broken field can cause several errors, so the expected text may be in any of them.
        for (const std::string& e : errors)
            found = found || e.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << errors.front();
    }
}

} // namespace
