// Checks a weapon's unlock progress steps (clamped, written without a save) and the content checks of
// weapon settings and of the catalogue, which reject what would break the unlock order at run time.
#include "game/weapons/WeaponSettings.h"

#include "ContentFolder.h"
#include "GameScenario.h"
#include "game/common/GameTypes.h"
#include "game/weapons/WeaponsProgression.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

using Weapons::WeaponSettings;

// A step of 0.5 is exact in binary, so the values can be compared without a tolerance: 0.5, 1,
// then held at 1, and back through 0.5 to 0, held at 0.
TEST(WeaponSettings, ProgressStepsClampToZeroAndOneAndWaitForTheNextSave) {
    Testing::GameScenario s;
    Engine::PreferencesStore& store = *s.Ctx().store;
    WeaponSettings cannon;
    cannon.prefix = "cannon";
    cannon.unlockStep = 0.5f;
    EXPECT_EQ(cannon.WeaponUnlockProgress(store), 0.0f);
    EXPECT_EQ(cannon.IncreaseWeaponUnlockProgress(store), 0.5f);
    EXPECT_EQ(cannon.IncreaseWeaponUnlockProgress(store), 1.0f);
    EXPECT_EQ(cannon.IncreaseWeaponUnlockProgress(store), 1.0f);
    EXPECT_EQ(store.GetFloat("weapon_cannon"), 1.0f);
    // The steps change the store but leave saving to the caller.
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_EQ(cannon.DecreaseWeaponUnlockProgress(store), 0.5f);
    EXPECT_EQ(cannon.DecreaseWeaponUnlockProgress(store), 0.0f);
    EXPECT_EQ(cannon.DecreaseWeaponUnlockProgress(store), 0.0f);
    EXPECT_EQ(cannon.WeaponUnlockProgress(store), 0.0f);
}

// Loads "data/w" written with these fields; returns the error ("" when it loads).
std::string LoadWeapon(const std::string& fields) {
    // The folder is declared first and so destroyed last, which keeps the files in place for as
    // long as the scenario exists.
    Testing::ContentFolder folder;
    Testing::GameScenario s;
    // The types are registered before the load, because the JSON names its type as text.
    Base::RegisterGameTypes(s.Ctx().types);
    folder.Write("data/w.json", R"({"type": "WeaponSettings", "fields": {)" + fields + "}}");
    // This has to be EXPECT: an ASSERT returns without a value and would not compile in a function
    // that returns a string.
    EXPECT_EQ(s.Ctx().content.Open(folder.Path()), "");
    return s.Ctx().content.LoadData<WeaponSettings>("data/w").error;
}

TEST(WeaponSettings, ContentCheckRejectsSettingsThatBreakTheUnlock) {
    struct Case {
        const char* name;
        std::string fields;
        const char* message; // "" when the settings are fine
    };
    // A valid step is 1 / (unlockLevel - startLevel) and must reach 1 when added that many times.
    // For levels 2 to 5, 0.3334 * 3 = 1.0002 passes and 0.3333 * 3 = 0.9999 does not, though both
    // are near 1/3. Equal levels leave no valid step.
    const Case cases[] = {
        {"starting weapon", R"("prefix": "knife")", ""},
        {"editor step", R"("prefix": "b", "unlockStep": 0.33333334, "startLevel": 2, "unlockLevel": 5)", ""},
        {"typed step", R"("prefix": "b", "unlockStep": 0.3334, "startLevel": 2, "unlockLevel": 5)", ""},
        {"typed step rounded down",
         R"("prefix": "b", "unlockStep": 0.3333, "startLevel": 2, "unlockLevel": 5)",
         "added 3 times ends below 1"},
        {"no name", R"("unlockStep": 0)", "its prefix is empty"},
        {"one star", R"("prefix": "b", "starsCount": 1)", "expected 2 to 4 stars"},
        {"negative step", R"("prefix": "b", "unlockStep": -0.5)", "expected an unlock step from 0 to 1"},
        {"step over one", R"("prefix": "b", "unlockStep": 2, "unlockLevel": 1)",
         "expected an unlock step from 0 to 1"},
        {"step of other levels", R"("prefix": "b", "unlockStep": 0.25, "startLevel": 2, "unlockLevel": 5)",
         "is not 1 / (unlockLevel 5 - startLevel 2)"},
        {"step without levels", R"("prefix": "b", "unlockStep": 0.5, "startLevel": 3, "unlockLevel": 3)",
         "is not 1 / (unlockLevel 3 - startLevel 3)"},
        // The float nearest to 1/12, added twelve times, stops at 0.99999994: never unlocked.
        {"step short of one",
         fmt::format(R"("prefix": "b", "unlockStep": {}, "unlockLevel": 12)", 1.0f / 12.0f),
         "added 12 times ends below 1"},
    };
    for (const Case& c : cases) {
        const std::string error = LoadWeapon(c.fields);
        // The empty message needs its own branch, since searching for an empty string succeeds in
        // any error text.
        if (*c.message == '\0')
            EXPECT_EQ(error, "") << c.name;
        else
            EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

TEST(WeaponsProgression, ContentCheckRejectsARepeatedWeaponName) {
    Testing::ContentFolder folder;
    Testing::GameScenario s;
    Base::RegisterGameTypes(s.Ctx().types);
    // Two separate files carry the same prefix, so each is valid alone and the clash shows up only
    // in a catalogue that lists both.
    folder.Write("data/knife.json", R"({"type": "WeaponSettings", "fields": {"prefix": "knife"}})");
    folder.Write("data/knife2.json", R"({"type": "WeaponSettings", "fields": {"prefix": "knife"}})");
    folder.Write("templates/good.json", R"({"name": "P", "components": [{"type": "WeaponsProgression",
        "fields": {"weaponsOriginal": ["data/knife"]}}]})");
    folder.Write("templates/bad.json", R"({"name": "P", "components": [{"type": "WeaponsProgression",
        "fields": {"weaponsOriginal": ["data/knife", "data/knife2"]}}]})");
    ASSERT_EQ(s.Ctx().content.Open(folder.Path()), "");
    // The single-entry template is the control: it differs from the bad one just by the second
    // weapon, so the error below can come from nothing else.
    EXPECT_EQ(s.Ctx().content.LoadTemplate("templates/good").error, "");
    const std::string error = s.Ctx().content.LoadTemplate("templates/bad").error;
    // The path in the message points at index 1, the repeated entry and not the first use of the
    // name.
    EXPECT_NE(error.find("/components/0/fields/weaponsOriginal/1: the weapon name \"knife\" is used twice"),
              std::string::npos)
        << error;
}

} // namespace
