// Checks the weapon stands and the level's weapon controller: how many stands a level asks for,
// a tap through the input layer and the camera's ray mounting the picked weapon and starting the
// level, tutorial-locked and already mounted stands, the template chosen per upgrade level, the
// stand switched off on its avoided level, the boost's timeline and the rails.
#include "StandFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/common/GameTypes.h"
#include "game/debug/CheatPanelSettings.h"
#include "game/ui/UIController.h"
#include "game/weapons/StandRailsController.h"
#include "game/weapons/WeaponBehaviour.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace StandTest;

// A weapon that only carries the base's fields (its boost is what the stand changes).
struct BoostProbe : Weapons::WeaponBehaviour {
    void PostStart() override {}
    void OnWeaponReady(CharactersLogic::CharacterController&) override {}
};

// --- stands to fill

struct CountCase {
    const char* name;
    // The store holds this number minus one, so the tutorial level 0 is stored as -1. The number
    // shown to the player is one higher than this one, which is why the row called "shown 20" has
    // 19 here.
    int level;
    // How many of the three catalogued weapons are unlocked, counted from the first. Zero builds
    // no weapon catalogue at all, as in the tutorial rows, and is therefore a different case from
    // a catalogue with nothing unlocked.
    int usableWeapons;
    bool harder;
    // Zero leaves the count to the level rules. Another value replaces them, even on the tutorial
    // level (2 gives 2 there), but is capped by the stands present: 5 gives 3.
    int cheat;
    int expected;
};

// The expected count is the smallest of what the level asks for, the usable weapons and the stands
// present. At level 19 three weapons give 3, two give 2 and one gives 1. The cheat value takes the
// place of the first two limits.
TEST(WeaponController, StandsToFillFollowLevelWeaponsHarderAndCheat) {
    const CountCase cases[] = {
        {"tutorial level", 0, 0, false, 0, 1},
        {"level 1", 1, 3, false, 0, 1},
        {"level 2", 2, 3, false, 0, 2},
        {"shown 19", 18, 3, false, 0, 2},
        {"shown 20, three weapons", 19, 3, false, 0, 3},
        {"shown 20, Harder", 19, 3, true, 0, 2},
        {"shown 20, two weapons", 19, 2, false, 0, 2},
        {"level 2, one usable weapon", 2, 1, false, 0, 1},
        {"shown 20, one usable weapon", 19, 1, false, 0, 1},
        {"cheat above the stands", 19, 3, false, 5, 3},
        {"cheat 1", 19, 3, false, 1, 1},
        {"cheat on the tutorial level", 0, 0, false, 2, 2},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The remote setting is changed on a copy of the settings before the scenario is built,
        // because the scenario receives them in its constructor.
        Platform::ZorvikSdkSettings sdk = Testing::GameScenario::ImmediateSdk();
        sdk.remoteConfig.Harder = c.harder ? 1 : 0;
        Testing::GameScenario s(7, sdk);
        // The level is stored before the loader component is created, the same order as in the
        // Stands fixture.
        s.Ctx().store->SetInt("GameLevel", c.level - 1);
        auto* loader = s.Create("Loader")->AddComponent<LevelsData::LevelLoader>();
        loader->SetEnabled(false);
        LevelsData::LevelLoader::Loader = loader;
        if (c.usableWeapons > 0) {
            auto* progression = s.Create("WeaponsProgression")->AddComponent<Weapons::WeaponsProgression>();
            const char* names[] = {"knife", "cannon", "rocket"};
            for (int i = 0; i < 3; ++i) {
                auto w = std::make_shared<Weapons::WeaponSettings>();
                w->prefix = names[i];
                progression->weaponsOriginal.push_back(w);
                // All three weapons enter the catalogue but just the first usableWeapons of them
                // are unlocked, so the row also shows that locked weapons do not count.
                if (i < c.usableWeapons) s.Ctx().store->SetFloat(std::string("weapon_") + names[i], 1.0f);
            }
            progression->LoadProgression();
        }
        // Bare stands without weapons or mounts are enough for counting. They must exist before
        // the controller is created, since it collects the stands it finds.
        for (int i = 0; i < 3; ++i)
            s.Create("Stand" + std::to_string(i))->AddComponent<WeaponsManager>();
        // A static value that does not belong to this row's objects, so it is written for every
        // row, zero included, and before the controller that takes it into account is created.
        Base::CheatPanel::CheatPanelSettings::WeaponsCount = c.cheat;
        auto* controller = s.Create("WeaponController")->AddComponent<WeaponController>();
        // Read with no frame stepped in between: the count has to be ready as soon as the
        // component has been added.
        EXPECT_EQ(controller->GetWeaponCount(), c.expected);
        // The list of stands is independent of the count to fill. A row that expects 1 still has
        // three managers.
        EXPECT_EQ(controller->GetManagers().size(), 3u);
        EXPECT_EQ(WeaponController::Instance.Get(), controller);
    }
}

// A level cannot start while its free stands, or the weapons left to place on them, are fewer than
// the stands still to fill: the interface then offers the level's skip.
TEST(WeaponController, SaysWhyTheLevelCannotStart) {
    struct Case {
        const char* name;
        // Matched to the stands by index. An empty list locks nothing, so rows that do not care
        // about the tutorial leave it empty.
        std::vector<bool> lockedForTutoral;
        bool tutorialDone;
        std::vector<const char*> unlocked;
        // Sets the knife's after-locked flag in the store. The knife stays in the catalogue and
        // still counts towards the stands to fill, but it is no longer left to place.
        bool knifeAfterLocked;
        std::string why;
    } const cases[] = {
        {"two stands, two weapons", {}, true, {"knife", "cannon"}, false, ""},
        {"a stand locked for the tutorial",
         {true, false},
         false,
         {"knife", "cannon"},
         false,
         "1 free stand(s) for 2 still to fill"},
        {"the tutorial done", {true, false}, true, {"knife", "cannon"}, false, ""},
        {"a weapon no stand carries",
         {},
         true,
         {"knife", "rocket"},
         false,
         "1 weapon(s) left to place for 2 stand(s) still to fill"},
        {"the only weapon after-locked",
         {},
         true,
         {"knife"},
         true,
         "0 weapon(s) left to place for 1 stand(s) still to fill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Level 2 asks for two stands when two weapons are unlocked. In the last row the knife is
        // the sole unlocked weapon, so the demand drops to one stand, which is why that message
        // speaks of 1 and not 2.
        Stands f(2);
        if (c.tutorialDone) f.s.Ctx().store->SetInt("Tutorial", 1);
        if (c.knifeAfterLocked) f.s.Ctx().store->SetInt("weapon_knife_afterlocked", 1);
        // Runs before the controller is created, so that the number of usable weapons is known
        // when the stands to fill are worked out.
        f.UnlockWeapons(c.unlocked);
        f.AddStand("Stand0", {-4, 0, 0});
        f.AddStand("Stand1", {4, 0, 0});
        WeaponController* controller = f.AddController();
        controller->lockedForTutoral = c.lockedForTutoral;
        // The two shortages have different messages. With stand 0 locked there is 1 free stand for
        // 2 to fill. With knife and rocket unlocked both stands are free, but the stands carry no
        // rocket, so 1 weapon is left for 2 stands.
        EXPECT_EQ(controller->WhyCannotStart(), c.why);
    }
}

// Mounting a weapon must lower both sides of the comparison. After the knife is placed the stands
// to fill go from 2 to 1 and the weapons left from 2 to 1, so the level can still start.
TEST(WeaponController, AMountedWeaponIsNotCountedAgainAndAStartedLevelCanStart) {
    Stands f(2);
    f.s.Ctx().store->SetInt("Tutorial", 1);
    f.UnlockWeapons({"knife", "cannon"});
    WeaponsManager* first = f.AddStand("Stand0", {-4, 0, 0});
    WeaponsManager* second = f.AddStand("Stand1", {4, 0, 0});
    // A third stand beyond the two to fill. It keeps free stands plentiful, so the shortage
    // provoked further down can come from the weapons alone.
    f.AddStand("Stand2", {0, 0, 4});
    WeaponController* controller = f.AddController();
    ASSERT_EQ(controller->GetWeaponCount(), 2);
    // Makes a new pick, taps and waits for the mount to finish. The pick has to be made again for
    // each weapon because a successful mount ends the selection. The ASSERT inside returns from
    // this lambda and not from the test, so a failed placing does not stop the lines after the
    // call.
    auto place = [&](WeaponsManager& stand, const char* weapon) {
        controller->OnSelect(
            [&, weapon](int index, int level) { controller->SetupWeapon(index, weapon, level, false); }, 0,
            weapon);
        f.Tap(stand);
        // Waits for the tag rather than for isSetuped, because the tag and the count change after
        // the weapon is mounted. The extra step after it lets the rest of the setup run before the
        // caller reads the count.
        ASSERT_TRUE(f.s.UpdateUntil(30, [&] { return stand.GetGameObject().Tag() == "Untagged"; }));
        f.s.Step();
    };
    place(*first, "knife");
    // One stand left to fill, two free stands, the cannon still to place.
    EXPECT_EQ(controller->WhyCannotStart(), "");
    // The cannon is the last weapon left, so locking it takes the number left from 1 to 0 while
    // one stand is still to fill. No frame is stepped: the flag is read on each query.
    f.s.Ctx().store->SetInt("weapon_cannon_afterlocked", 1);
    EXPECT_EQ(controller->WhyCannotStart(), "0 weapon(s) left to place for 1 stand(s) still to fill");
    f.s.Ctx().store->SetInt("weapon_cannon_afterlocked", 0);
    place(*second, "cannon");
    // The second mount brought the count to 0, which starts the level and switches the controller
    // off. With nothing left to fill there is no reason to report, although no weapon is left
    // either.
    EXPECT_FALSE(controller->Enabled());
    EXPECT_EQ(controller->WhyCannotStart(), "");
}

// --- taps

// A popup that locks the HUD's dim (the super discount before play) takes the taps while shown: a
// tap on a stand behind it mounts nothing, and once the popup has undimmed the same tap mounts.
TEST(WeaponController, ATapOnAStandUnderAPopupsLockedDimMountsNothing) {
    Stands f(0);
    WeaponsManager* stand = f.AddStand("Stand", {0, 0, 0});
    WeaponController* controller = f.AddController();
    Engine::GameObject* canvas = f.s.Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    auto* hud = canvas->AddComponent<UI::UIController>();
    // The image the HUD dims is assigned before the first step, so that it is in place when the
    // HUD begins to run.
    hud->bg = f.s.Create("DimBackground", &canvas->GetTransform())->AddComponent<Engine::Image>();
    f.s.Step();
    int calls = 0;
    controller->OnSelect(
        [&](int index, int level) {
            ++calls;
            controller->SetupWeapon(index, "knife", level, false);
        },
        0, "Knife");

    hud->FadeInBG(true);
    f.Tap(*stand);
    f.s.Step(10);
    // Zero calls shows that the tap was stopped before the pick's callback, and not that a mount
    // was tried and failed.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(stand->isSetuped);

    // There is no second OnSelect here: the blocked tap must leave the pick standing. The final
    // count of 1 also shows that the blocked tap was not kept and replayed after the dim was
    // lifted.
    hud->FadeOutBG();
    f.Tap(*stand);
    EXPECT_TRUE(f.s.UpdateUntil(30, [&] { return stand->isSetuped; }));
    EXPECT_EQ(calls, 1);
}

// Level 0 asks for one stand while two are present, so a single tap fills the demand. The tapped
// stand is the second one, which tells a correct index of 1 apart from a default of 0.
TEST(WeaponController, ATapThroughTheCameraMountsThePickAndTheLastStandStartsTheLevel) {
    Stands f(0);
    WeaponsManager* left = f.AddStand("StandLeft", {-4, 0, 0});
    WeaponsManager* right = f.AddStand("StandRight", {4, 0, 0});
    WeaponController* controller = f.AddController();
    ASSERT_EQ(controller->GetWeaponCount(), 1);
    int calls = 0;
    // The callback receives the index of the tapped stand in the controller's list and the level
    // given to OnSelect, here 4. The mounting is left to the callback, which has to call
    // SetupWeapon itself.
    controller->OnSelect(
        [&](int index, int level) {
            ++calls;
            controller->SetupWeapon(index, "knife", level, false);
        },
        4, "Knife");
    EXPECT_TRUE(controller->selecting);

    f.Tap(*right);
    ASSERT_TRUE(f.s.UpdateUntil(30, [&] { return right->isSetuped; }));
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(right->SelectedWeapon());
    // The template files are named after weapon and level, so this name proves that level 4
    // reached the choice of template unchanged.
    EXPECT_EQ(right->SelectedWeapon()->Name(), "Knife4");
    EXPECT_EQ(right->SelectedWeapon()->GetTransform().LocalPosition(), Engine::Vector3::Zero());
    // The fixture tilts the mount to (20, 45, 0), so that the removal of the tilt and the survival
    // of the turn can be told apart.
    Engine::Transform& mount = *right->GetTransform().Find("Mount");
    EXPECT_NEAR(mount.LocalEulerAngles().x, 0.0f, 1e-3f); // only the turn about the vertical axis stays
    EXPECT_NEAR(mount.LocalEulerAngles().y, 45.0f, 1e-3f);
    EXPECT_EQ(right->CurrentWeaponAnimators().size(), 1u);
    EXPECT_TRUE(f.s.Ctx().log.Contains("Setting up weapon knife, on column 1, level 4"));

    f.s.Step(); // the setup task resumes after the mount: tag, count, start
    EXPECT_EQ(right->GetGameObject().Tag(), "Untagged");
    EXPECT_EQ(controller->GetWeaponCount(), 0);
    EXPECT_FALSE(controller->Enabled());
    EXPECT_FALSE(controller->SomeWeaponIsSetuping);
    EXPECT_FALSE(controller->selecting);
    EXPECT_FALSE(mount.Find("Column Shine"));
    EXPECT_FALSE(f.roster->start()); // the crowd walks 1 s after the level starts
    // At 60 frames a second the one-second delay takes 60 frames, and 70 leaves a small margin.
    // The wait of 80 below covers the remaining second before the empty stand goes, as its 2 s are
    // counted from the same start.
    EXPECT_TRUE(f.s.UpdateUntil(70, [&] { return f.roster->start(); }));
    // The stand left empty folds away and is switched off 2 s after the start.
    EXPECT_TRUE(left->GetGameObject().ActiveSelf());
    EXPECT_TRUE(f.s.UpdateUntil(80, [&] { return !left->GetGameObject().ActiveSelf(); }));
    EXPECT_TRUE(right->GetGameObject().ActiveSelf());

    // The event is looked up by its text because other events may be logged before it. The
    // iterator is checked before it is dereferenced.
    const auto& lines = f.s.Sdk().AnalyticsLines();
    auto it = std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("setupWeapons") != std::string::npos; });
    ASSERT_NE(it, lines.end());
    const std::string& event = *it;
    // The raw string needs the delimiter x because the searched text itself contains a bracket
    // followed by a quote, which would end a plain raw string. Level number 0 is reported as 1.
    EXPECT_NE(event.find(R"x( (1)","level":1,)x"), std::string::npos) << event;
    // The event carries the item name with its capital letter and not the prefix "knife" that was
    // passed to SetupWeapon.
    EXPECT_NE(event.find(R"("weapon":"Knife")"), std::string::npos) << event;
    // The weapon level is reported one higher than it is handled in code: 4 becomes 5.
    EXPECT_NE(event.find(R"("levelWeapon":5)"), std::string::npos) << event;
}

TEST(WeaponController, TutorialLockedAndMountedStandsIgnoreTapsAndTwoStandsAreNeeded) {
    Stands f(2);
    WeaponsManager* first = f.AddStand("Stand0", {-4, 0, 0});
    WeaponsManager* second = f.AddStand("Stand1", {4, 0, 0});
    WeaponController* controller = f.AddController();
    controller->lockedForTutoral = {true, false};
    ASSERT_EQ(controller->GetWeaponCount(), 2);
    // Records the stand index of each callback in order, so the checks see which taps got through
    // as well as how many.
    std::vector<int> tapped;
    auto pick = [&] {
        controller->OnSelect(
            [&](int index, int level) {
                tapped.push_back(index);
                controller->SetupWeapon(index, "cannon", level, false);
            },
            0, "Cannon");
    };
    pick();

    // Stand 0 is locked while the placing tutorial has not been done.
    f.Tap(*first);
    f.s.Step(10);
    EXPECT_TRUE(tapped.empty());
    EXPECT_FALSE(first->isSetuped);

    // Uses the pick made before the tap on the locked stand: a tap that is ignored does not use
    // the pick up.
    f.Tap(*second);
    ASSERT_TRUE(f.s.UpdateUntil(30, [&] { return second->GetGameObject().Tag() == "Untagged"; }));
    EXPECT_EQ(controller->GetWeaponCount(), 1);
    EXPECT_TRUE(controller->Enabled());

    // A mounted stand is no longer selectable; the tutorial done, stand 0 takes the second weapon.
    pick();
    f.Tap(*second);
    f.s.Step(10);
    // Still a single entry. The tap on the mounted stand did not reach the callback, and the pick
    // stays open for the next tap.
    EXPECT_EQ(tapped, std::vector<int>{1});
    // The lock list still says true for stand 0. The stored flag overrides it and is looked up at
    // the time of the tap, so the same controller and pick now accept the stand.
    f.s.Ctx().store->SetInt("Tutorial", 1);
    f.Tap(*first);
    ASSERT_TRUE(f.s.UpdateUntil(30, [&] { return !controller->Enabled(); }));
    EXPECT_EQ(tapped, (std::vector<int>{1, 0}));
    EXPECT_EQ(controller->GetWeaponCount(), 0);
    EXPECT_EQ(controller->SetupedWeapons(), (std::vector<bool>{true, true}));

    controller->ResetWeapons();
    EXPECT_FALSE(first->isSetuped);
    // Resetting hides the weapon but does not drop it: SelectedWeapon still returns the object,
    // now inactive.
    EXPECT_FALSE(first->SelectedWeapon()->ActiveSelf());
    EXPECT_EQ(controller->SetupedWeapons(), (std::vector<bool>{false, false}));
}

// A pick the tapped stand cannot mount (a weapon it does not carry, a template that fails to build,
// a callback that mounts nothing) logs an error and leaves the stand free: the tap handler no
// longer waits for ever, so the next pick on the same stand mounts and starts the level.
TEST(WeaponController, AStandThatCannotMountThePickStaysFreeForTheNextPick) {
    // Three ways for the tap to end without a weapon: the name lookup fails, the build of a known
    // weapon fails, or no setup was requested at all. All three have to leave the same state
    // behind.
    struct Case {
        const char* name;
        const char* weapon; // nullptr: the callback mounts nothing
    } const cases[] = {{"not carried", "laser"}, {"no such template", "broken"}, {"nothing asked", nullptr}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Stands f(0);
        WeaponsManager* stand = f.AddStand("Stand", {0, 0, 0});
        // The stand does carry this weapon, on a valid mount shared with the knife, so the lookup
        // succeeds. The failure comes later, because its template path names a file that the
        // fixture does not write.
        WeaponElement broken;
        broken.Name = "broken";
        broken.Weapon = stand->weapons[0].Weapon;
        broken.WeaponsTemplates.emplace_back("templates/missing");
        stand->weapons.push_back(broken);
        WeaponController* controller = f.AddController();
        ASSERT_EQ(controller->GetWeaponCount(), 1);
        auto pick = [&](const char* weapon) {
            // The weapon is captured by value because the callback runs on a later frame, after
            // pick has returned. A reference to its parameter would dangle by then.
            controller->OnSelect(
                [&, weapon](int index, int level) {
                    if (weapon) controller->SetupWeapon(index, weapon, level, false);
                },
                0, "Item");
        };
        pick(k.weapon);
        f.Tap(*stand);
        f.s.Step(10);
        // From here on the state must equal that before the tap: no weapon, no setup under way,
        // the tag still selectable and the count still 1. A count lowered by the failure would
        // start the level with an empty stand.
        EXPECT_FALSE(stand->isSetuped);
        EXPECT_FALSE(controller->SomeWeaponIsSetuping);
        EXPECT_TRUE(f.s.Ctx().log.Contains("could not mount the weapon"));
        EXPECT_EQ(stand->GetGameObject().Tag(), "SelectableStand");
        EXPECT_EQ(controller->GetWeaponCount(), 1);
        EXPECT_EQ(controller->SetupedWeapons(), std::vector<bool>{false});
        EXPECT_TRUE(controller->Enabled());

        pick("knife");
        f.Tap(*stand);
        // The controller switching itself off is the sign that the count reached 0 and the level
        // started, so this one wait covers both the mount and the start.
        ASSERT_TRUE(f.s.UpdateUntil(30, [&] { return !controller->Enabled(); }));
        EXPECT_TRUE(stand->isSetuped);
        EXPECT_EQ(controller->GetWeaponCount(), 0);
    }
}

TEST(WeaponController, WithoutAPickATapDoesNothing) {
    Stands f(0);
    WeaponsManager* stand = f.AddStand("Stand", {0, 0, 0});
    WeaponController* controller = f.AddController();
    f.Tap(*stand);
    f.s.Step(10);
    EXPECT_FALSE(stand->isSetuped);
    EXPECT_EQ(stand->GetGameObject().Tag(), "SelectableStand");
    controller->OnSelect([](int, int) {}, 0, "");
    // A null callback withdraws the pick made on the line before, so selecting is false again and
    // the next tap finds nothing to do.
    controller->OnSelect(nullptr, 0, "");
    EXPECT_FALSE(controller->selecting);
    f.Tap(*stand);
    f.s.Step(10);
    EXPECT_EQ(controller->GetWeaponCount(), 1);
}

// The tap's ray uses the complement of the "Stand" layer's index (8), not of its bit: layer 3 (a
// set bit of 8) is ignored, layer 0 is not, and the nearest hit that is not a stand takes the tap.
TEST(WeaponController, TheTapRayIgnoresOnlyTheLayersOfTheStandIndexBits) {
    // The index 8 is binary 1000, so its complement clears bit 3 and leaves bit 8 set. The ray
    // therefore passes a blocker on layer 3 and still hits the stand on layer 8, while a blocker
    // on layer 0 stops it.
    for (int blockerLayer : {3, 0}) {
        Stands f(0);
        WeaponsManager* stand = f.AddStand("Stand", {0, 0, 0});
        Engine::GameObject* blocker = f.s.Create("Blocker");
        blocker->SetLayer(blockerLayer);
        blocker->GetTransform().SetPosition({0, 6, -6}); // halfway between the camera and the stand
        blocker->AddComponent<Engine::BoxCollider>();
        WeaponController* controller = f.AddController();
        controller->OnSelect([&](int i, int level) { controller->SetupWeapon(i, "knife", level, false); }, 0,
                             "Knife");
        f.Tap(*stand);
        f.s.Step(10);
        EXPECT_EQ(stand->isSetuped, blockerLayer == 3) << blockerLayer;
        // The log has to name the object that took the tap, which separates a blocked ray from a
        // tap that was not handled at all.
        EXPECT_TRUE(f.s.Ctx().log.Contains(blockerLayer == 3 ? "Stand" : "Blocker"));
    }
}

TEST(WeaponController, DiscCountStartsTheLevelAtTheLastStand) {
    Stands f(5);
    f.AddStand("Stand0", {-4, 0, 0});
    f.AddStand("Stand1", {4, 0, 0});
    WeaponController* controller = f.AddController();
    int started = 0;
    // Added before the count is lowered, because the start is raised inside the second call and no
    // frame is stepped afterwards.
    f.roster->OnStart.AddListener([&] { ++started; });
    // Level 5 with two stands and no catalogue asks for two, so the count goes 2, 1, 0 and the
    // start comes with the second call, not the first.
    controller->DiscCountAndStartGame();
    EXPECT_EQ(started, 0);
    controller->DiscCountAndStartGame();
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(controller->Enabled());
}

// The form a level scene gives its stands and controller: a stand's weapons as records with the
// mount's path and the templates per level, the controller's stands and keyed item-name table.
TEST(WeaponController, ReadsItsStandsAndItemNamesFromAScene) {
    Testing::ContentFolder folder;
    Testing::GameScenario s;
    // The component types are registered before the scene is loaded, so that the type names in its
    // text can be turned into components.
    Base::RegisterGameTypes(s.Ctx().types);
    WriteWeaponTemplates(folder);
    // Defines the layer and the tag that the scene refers to by name. The folder is opened, and
    // this file with it, before the scene is loaded.
    folder.Write("project.json", R"({"layers": {"8": "Stand"}, "tags": ["SelectableStand"]})");
    folder.Write("scenes/stands.json", R"({"objects": [
        {"name": "Stand1", "tag": "SelectableStand", "layer": "Stand", "position": [0, 0, 0],
         "components": [
            {"type": "BoxCollider", "fields": {"size": [2, 2, 2]}},
            {"type": "WeaponsManager", "fields": {
                "avoidLevel": 12,
                "weapons": [{"Name": "knife", "Weapon": "Stand1/Mount",
                             "WeaponsTemplates": ["templates/knife_0", "templates/knife_1", "templates/knife_2",
                                                  "templates/knife_3", "templates/knife_4", "templates/knife_5"]}]}}],
         "children": [{"name": "Mount"}]},
        {"name": "WeaponController", "components": [{"type": "WeaponController", "fields": {
            "WeaponsStands": ["Stand1"],
            "lockedForTutoral": [false],
            "PrefixToNameDictionary": {"keys": ["knife"], "values": ["Knife"]}}}]}]})");
    ASSERT_EQ(s.Ctx().content.Open(folder.Path()), "");
    // Removes the simulated loading time, so the scene's objects exist after the single step that
    // follows.
    s.Ctx().assets.SetLoadFrames(0);
    s.Ctx().assets.LoadScene(Engine::AssetRef<Engine::SceneAsset>("scenes/stands"));
    s.Step();
    // The scene builds the controller, so the test has no pointer to it and goes through the
    // static instance.
    WeaponController* controller = WeaponController::Instance.Get();
    ASSERT_TRUE(controller);
    ASSERT_EQ(controller->GetManagers().size(), 1u);
    WeaponsManager* stand = controller->GetManagers()[0].Get();
    ASSERT_TRUE(stand);
    EXPECT_EQ(stand->avoidLevel, 12);
    EXPECT_EQ(controller->PrefixToNameDictionary.at("knife"), "Knife");
    // Calls the setup directly by stand index, without pick or tap: what matters here is that the
    // mount path and the template list read from the scene are usable.
    controller->SetupWeapon(0, "knife", 1, false);
    ASSERT_TRUE(s.UpdateUntil(10, [&] { return stand->isSetuped; }));
    EXPECT_EQ(stand->SelectedWeapon()->GetTransform().Parent()->GetGameObject().Name(), "Mount");
    EXPECT_EQ(stand->SelectedWeapon()->Name(), "Knife1");
}

// --- the stand

TEST(WeaponsManager, UpgradeLevelsAboveFiveUseTheLevelFiveTemplate) {
    // The level is clamped at both ends to the six templates: 6 and 9 use number 5, and -2 uses
    // number 0.
    const std::pair<int, const char*> cases[] = {{0, "Cannon0"}, {3, "Cannon3"}, {5, "Cannon5"},
                                                 {6, "Cannon5"}, {9, "Cannon5"}, {-2, "Cannon0"}};
    for (auto [level, expected] : cases) {
        Stands f(3);
        WeaponsManager* stand = f.AddStand("Stand", {0, 0, 0});
        stand->Activate("cannon", level, false);
        ASSERT_TRUE(f.s.UpdateUntil(30, [&] { return stand->isSetuped; })) << level;
        EXPECT_EQ(stand->SelectedWeapon()->Name(), expected) << level;
        EXPECT_TRUE(stand->IsThisWeaponSetuped("cannon"));
    }
}

// A weapon that drops into its stand (it lifts itself 15 units in its first frame and comes back
// down) ends its drop on the mount, whatever frame its instantiation completes in.
TEST(WeaponsManager, ADroppingInWeaponLandsOnItsMount) {
    Stands f(3);
    f.folder.Write(
        "templates/ballista.json",
        R"({"name": "Ballista", "components": [{"type": "BalistaStation", "fields": {"radius": 5}}]})");
    WeaponsManager* stand = f.AddStand("Stand", {0, 0, 0});
    // All six levels are pointed at the dropping weapon, so the result does not depend on which
    // level is picked. The mount stays that of the knife.
    stand->weapons[0].WeaponsTemplates.assign(6,
                                              Engine::AssetRef<Engine::ObjectTemplate>("templates/ballista"));
    // Must come before Activate, which builds the template and needs its component type to be
    // known.
    Base::RegisterGameTypes(f.s.Ctx().types);
    stand->Activate("knife", 0, false);
    ASSERT_TRUE(f.s.UpdateUntil(30, [&] { return stand->isSetuped; }));
    // isSetuped turns true while the weapon may still be in its drop, so a further second is
    // stepped before its height is read.
    f.s.Step(60);
    Engine::GameObject* weapon = stand->SelectedWeapon();
    ASSERT_TRUE(weapon);
    const Engine::Vector3 mount = stand->GetTransform().Find("Mount")->Position();
    EXPECT_NEAR(weapon->GetTransform().Position().y, mount.y, 1e-3f);
    EXPECT_EQ(weapon->GetTransform().LocalScale(), Engine::Vector3::One());
}

TEST(WeaponsManager, AWeaponTheStandDoesNotCarryMountsNothing) {
    Stands f(3);
    WeaponsManager* stand = f.AddStand("Stand", {0, 0, 0});
    stand->Activate("laser", 0, false);
    f.s.Step(10);
    EXPECT_FALSE(stand->isSetuped);
    EXPECT_TRUE(f.s.Ctx().log.Contains("carries no weapon named 'laser'"));
}

TEST(WeaponsManager, AStandIsSwitchedOffOnItsAvoidedLevelAndStaysOff) {
    Stands f(6); // shown as 7
    WeaponsManager* avoided = f.AddStand("Avoided", {-4, 0, 0});
    // The avoided level is compared with the number shown to the player: level number 6 is shown
    // as 7, so this stand goes and the one that avoids 8 stays.
    avoided->avoidLevel = 7;
    WeaponsManager* other = f.AddStand("Other", {4, 0, 0});
    other->avoidLevel = 8;
    f.AddController();
    f.s.Step(60); // past the controller's switching on of every stand at 0.5 s
    EXPECT_FALSE(avoided->GetGameObject().ActiveSelf());
    EXPECT_TRUE(other->GetGameObject().ActiveSelf());
}

// The boost's timeline: 2 at once; a second call within 0.5 s is ignored; one after that restarts
// the overlay; the first boost's slow-down sets the weapon back to 1 about 3.5 s after it began.
TEST(WeaponsManager, BoostTimeline) {
    Stands f(5);
    WeaponsManager* stand = f.AddStand("Stand", {0, 0, 0});
    stand->material = std::make_shared<Engine::Material>("Overlay");
    stand->startColor = Engine::Color::Red();
    stand->midColor = Engine::Color::Green();
    stand->endColor = Engine::Color::Blue();
    // A renderer below the stand with one material of its own. Each accepted boost adds the
    // overlay as a further material, so the material count tells how many boosts were taken.
    auto* body = f.s.Create("Body", &stand->GetTransform())->AddComponent<Engine::MeshRenderer>();
    body->SetSharedMaterial(std::make_shared<Engine::Material>("Body"));
    // Placed under the stand and not on its mount: the boost reaches weapon behaviours in the
    // stand's children, not just the mounted weapon.
    auto* weapon = f.s.Create("Weapon", &stand->GetTransform())->AddComponent<BoostProbe>();
    stand->Activate("knife", 0, false);
    ASSERT_TRUE(f.s.UpdateUntil(30, [&] { return stand->isSetuped; }));
    Engine::Animator* animator = stand->CurrentWeaponAnimators().at(0).Get();
    const std::shared_ptr<Engine::Material> overlay = stand->material; // the stand's private copy by now
    Engine::Time& time = f.s.Ctx().time;

    const float t0 = time.Now();
    stand->Boost();
    EXPECT_FLOAT_EQ(weapon->Boost(), 2.0f);
    EXPECT_EQ(body->MaterialCount(), 2u);
    EXPECT_EQ(body->GetSharedMaterials()[1], overlay);

    // The waits go by the clock from t0 and not by a number of frames. The 600 is just an upper
    // bound that keeps a stuck clock from hanging the test.
    f.s.UpdateUntil(600, [&] { return time.Now() - t0 >= 0.25f; });
    stand->Boost(); // ignored
    EXPECT_EQ(body->MaterialCount(), 2u);
    EXPECT_TRUE(stand->WasBoosted());

    f.s.UpdateUntil(600, [&] { return time.Now() - t0 >= 0.6f; });
    // WasBoosted covers the half second in which calls are ignored and not the whole boost: it is
    // false at 0.6 s while the animator still runs at 1.5.
    EXPECT_FALSE(stand->WasBoosted());
    EXPECT_NEAR(animator->speed, 1.5f, 1e-4f);
    stand->Boost(); // restarts
    // The body's own material plus two overlays. The first overlay has not been taken off yet when
    // the second boost adds its own.
    EXPECT_EQ(body->MaterialCount(), 3u);
    EXPECT_FLOAT_EQ(weapon->Boost(), 2.0f);

    // The checks at 3.4 s and 3.6 s enclose the slow-down at 3.5 s. The second boost began at 0.6
    // s, so a slow-down postponed by it would come at about 4.1 s and fail the later check.
    f.s.UpdateUntil(600, [&] { return time.Now() - t0 >= 3.4f; });
    EXPECT_FLOAT_EQ(weapon->Boost(), 2.0f);
    f.s.UpdateUntil(600, [&] { return time.Now() - t0 >= 3.6f; });
    EXPECT_FLOAT_EQ(weapon->Boost(), 1.0f);

    f.s.UpdateUntil(600, [&] { return time.Now() - t0 >= 5.5f; });
    EXPECT_NEAR(animator->speed, 1.0f, 1e-4f);
    // Both boosts have run out by now, and the overlay must have ended on the end colour, blue,
    // with nothing left of the red start.
    const Engine::Color tint = overlay->GetColor("_TintColor");
    EXPECT_NEAR(tint.b, 1.0f, 1e-3f);
    EXPECT_NEAR(tint.r, 0.0f, 1e-3f);
}

TEST(WeaponsManager, APreviewShowsTheModelOfTheLevelTierAndHidesTheColumn) {
    Stands f(5);
    WeaponsManager* stand = f.AddStand("Stand", {0, 0, 0});
    // The set is searched by name: below "Models" lies an object named like the weapon's prefix,
    // and its children "KnifeLow" and "KnifeHigh" are the models of the level tiers.
    Engine::GameObject* set = f.s.Create("Preview", &stand->GetTransform());
    Engine::GameObject* knife =
        f.s.Create("knife", &f.s.Create("Models", &set->GetTransform())->GetTransform());
    Engine::GameObject* low = f.s.Create("KnifeLow", &knife->GetTransform());
    Engine::GameObject* high = f.s.Create("KnifeHigh", &knife->GetTransform());
    low->SetActive(false);
    high->SetActive(false);
    Engine::GameObject* column = f.s.Create("Column", &stand->GetTransform());
    stand->preview = &set->GetTransform();
    stand->columnRenderer = column;
    auto main = std::make_shared<Engine::Material>("Preview");
    stand->mainPreviewMaterial = main;
    f.s.Step();

    stand->SetPreview("knife", 4, true, false);
    EXPECT_TRUE(high->ActiveSelf());
    EXPECT_FALSE(low->ActiveSelf());
    EXPECT_FALSE(column->ActiveSelf());
    EXPECT_TRUE(f.s.Ctx().log.Contains("Founded KnifeHigh and set it to state true"));
    f.s.Step(40);
    EXPECT_FLOAT_EQ(main->GetFloat("_Opacity"), 1.0f);

    // With both flags false the column comes back. Either flag alone hides it, as the call before
    // (true, false) and the one after (false, true) show.
    stand->SetPreview("knife", 2, false, false);
    EXPECT_FALSE(low->ActiveSelf());
    EXPECT_TRUE(column->ActiveSelf());
    stand->SetPreview("cannon", 5, false, true); // a weapon the set has no model of still hides the column
    EXPECT_FALSE(column->ActiveSelf());
    // For a weapon the stand carries, two false flags would show the column again. That it stays
    // hidden proves that the call returned before touching anything.
    stand->SetPreview("laser", 0, false, false); // not carried: nothing changes
    EXPECT_FALSE(column->ActiveSelf());

    // A handle turns empty when its object is destroyed, so it can be tested afterwards where a
    // plain pointer would dangle. The step lets the destruction take effect.
    Engine::Handle<Engine::GameObject> h(set);
    stand->DisablePreview();
    f.s.Step();
    EXPECT_FALSE(h);
}

TEST(WeaponsManager, ABoostTutorialHintShowsOnlyUntilItWasDone) {
    Stands f(5);
    WeaponsManager* stand = f.AddStand("Stand", {0, 0, 0});
    Engine::GameObject* hint = f.s.Create("Hint", &stand->GetTransform());
    hint->SetActive(false);
    stand->boostTutorial = hint;
    // The hint starts hidden and the flag is set first, so the first call has to leave it alone.
    // Deleting the key later shows that a missing value counts as not done.
    f.s.Ctx().store->SetInt("BoostTutorial", 1);
    stand->ActivateBoostTutorial();
    EXPECT_FALSE(hint->ActiveSelf());
    f.s.Ctx().store->DeleteKey("BoostTutorial");
    stand->ActivateBoostTutorial();
    EXPECT_TRUE(hint->ActiveSelf());
}

TEST(WeaponsManager, DestroyingTheStandReleasesItsWeapon) {
    Stands f(5);
    WeaponsManager* stand = f.AddStand("Stand", {0, 0, 0});
    stand->Activate("knife", 2, false);
    ASSERT_TRUE(f.s.UpdateUntil(30, [&] { return stand->isSetuped; }));
    // References are counted per template path. The weapon object and the reference to its
    // template are checked separately below, since destroying the one does not by itself prove
    // that the other was released.
    EXPECT_GT(f.s.Ctx().assets.References("templates/knife_2"), 0);
    Engine::Handle<Engine::GameObject> weapon(stand->SelectedWeapon());
    f.s.Ctx().Destroy(&stand->GetGameObject());
    f.s.Step();
    EXPECT_FALSE(weapon);
    EXPECT_EQ(f.s.Ctx().assets.References("templates/knife_2"), 0);
}

// --- rails

struct Rails {
    Stands f{5};
    WeaponsManager* stand = f.AddStand("Stand", {0, 0, 0});
    Weapons::WeaponsControl::StandRailsController* rails = nullptr;
    Engine::MeshRenderer* railRenderer = nullptr;

    Rails() {
        std::string error;
        // The second vertex lies within 0.1 of the first and is dropped.
        auto mesh =
            Engine::Mesh::FromData("Rail", {{0, 0, 0}, {0, 0, 0.05f}, {10, 0, 0}, {10, 0, 10}}, {}, error);
        EXPECT_TRUE(mesh) << error;
        Engine::GameObject* path = f.s.Create("Path");
        // Raises the path by 1, so a path point that ignored the object's position would show: the
        // first point is expected at 1 + 0.2 = 1.2.
        path->GetTransform().SetPosition({0, 1, 0});
        auto* pathRenderer = path->AddComponent<Engine::MeshRenderer>(mesh);
        Engine::GameObject* railsObject = f.s.Create("Rails");
        railRenderer = railsObject->AddComponent<Engine::MeshRenderer>();
        auto material = std::make_shared<Engine::Material>("Rail");
        material->SetColor("_BaseColor", Engine::Color::White());
        // Three slots, so that the test of the empty stand can see the number of materials change
        // to two, while the mounted stand keeps three.
        railRenderer->SetSharedMaterials({material, material, material});
        rails = railsObject->AddComponent<Weapons::WeaponsControl::StandRailsController>();
        rails->weapon = stand;
        rails->pathMeshFilter = pathRenderer;
        rails->controlRotation = true;
    }
};

TEST(StandRailsController, TheStandRidesThePathToAndFroOnceTheLevelStarts) {
    Rails r;
    r.stand->Activate("cannon", 0, false);
    ASSERT_TRUE(r.f.s.UpdateUntil(30, [&] { return r.stand->isSetuped; }));
    ASSERT_EQ(r.rails->Path().size(), 3u);
    EXPECT_NEAR(r.rails->Path()[0].y, 1.2f, 1e-5f); // world points raised by 0.2
    EXPECT_FALSE(r.rails->pathMeshFilter->Enabled());
    // Lets the stand settle on the path first. The position is then compared over ten more frames
    // to show that it waits there.
    r.f.s.Step(10);
    const Engine::Vector3 waiting = r.stand->GetTransform().Position();
    r.f.s.Step(10);
    EXPECT_EQ(r.stand->GetTransform().Position(), waiting); // paused until the level starts

    r.f.roster->OnStart.Invoke();
    r.f.s.Step(30);
    EXPECT_EQ(r.stand->GetTransform().Position(), waiting); // plays 1 s after the start
    // A pass of 20 units at 0.15 s each lasts 3 s; then the points are reversed.
    EXPECT_TRUE(r.f.s.UpdateUntil(400, [&] { return r.rails->Path().front().z > 5.0f; }));
    EXPECT_NEAR(r.rails->LookDirection().x, -1.0f, 1e-6f);
    // At 20 units in 3 s the stand averages about 0.11 units a frame, so the tolerance of 0.3
    // allows for a few frames around the turn.
    EXPECT_NEAR(Engine::Vector3::Distance(r.stand->GetTransform().Position(), {10, 1.2f, 10}), 0.0f, 0.3f);
    EXPECT_EQ(r.railRenderer->MaterialCount(), 3u);
}

TEST(StandRailsController, AnEmptyStandFadesItsRailsWhenTheLevelStarts) {
    Rails r;
    // Gives the rails their first frames, so that they are listening when the start is raised. No
    // weapon was mounted, which is what makes this stand an empty one.
    r.f.s.Step(2);
    r.f.roster->OnStart.Invoke();
    r.f.s.Step(20);
    ASSERT_EQ(r.railRenderer->MaterialCount(), 2u);
    // The materials began as opaque white, so an alpha of 0 on every remaining one shows a
    // finished fade.
    for (const auto& m : r.railRenderer->GetSharedMaterials())
        EXPECT_NEAR(m->GetColor("_BaseColor").a, 0.0f, 1e-5f);
}

} // namespace
