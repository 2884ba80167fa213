// Checks the weapon catalogue at run time: the unlock order restored from the store (completed with
// the weapons it leaves out, and a corrupt saved order replaced by the authored one), the unlock-level
// chain with shop-marked weapons, the queries along the order, the unlock, lock, after-lock and
// rewarded-count keys with their saves, and moving a weapon the shop sold forward.
#include "game/weapons/WeaponsProgression.h"

#include "GameScenario.h"
#include "game/weapons/WeaponKeys.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using Weapons::WeaponSettings;
using Weapons::WeaponsProgression;

// Each call makes a distinct object, and the progression tells weapons apart by pointer, so a
// second call with the same prefix does not give the same weapon. In the unlock chain the expected
// distances are 4 levels for a step of 0.25, 2 for 0.5, 1 for 1.0 and none for 0.
std::shared_ptr<WeaponSettings> Weapon(std::string prefix, float unlockStep) {
    auto w = std::make_shared<WeaponSettings>();
    w->prefix = std::move(prefix);
    w->unlockStep = unlockStep;
    return w;
}

// A progression over an authored catalogue, on a fresh in-memory store.
class WeaponsProgressionTest : public ::testing::Test {
protected:
    // Declared first because the store reference and the progression below are both initialised
    // from it, and members are initialised in declaration order.
    Testing::GameScenario s;
    Engine::PreferencesStore& store = *s.Ctx().store;
    WeaponsProgression* progression = s.Create("WeaponsProgression")->AddComponent<WeaponsProgression>();

    // Catalogue entries (prefix, unlockStep) in authored order.
    void Catalogue(std::initializer_list<std::pair<const char*, float>> entries) {
        // Appends to the authored list, so it belongs before LoadProgression; the position of an
        // entry here is the index that the saved order uses.
        for (auto [name, step] : entries)
            progression->weaponsOriginal.push_back(Weapon(name, step));
    }
    // The current level number (the stored index is one less).
    void SetLevel(int level) { store.SetInt("GameLevel", level - 1); }
    // Writes the key directly instead of going through UnlockWeapon, so nothing is saved and the
    // last unlock level stays untouched. The value 1 means unlocked; a partial value such as 0.5
    // still counts as locked.
    void Unlock(const char* name) { store.SetFloat(std::string("weapon_") + name, 1.0f); }
    std::vector<std::string> Names(const std::vector<std::shared_ptr<WeaponSettings>>& list) const {
        std::vector<std::string> names;
        for (const auto& w : list)
            names.push_back(w->prefix);
        return names;
    }
    // Reads the player's order in weapons, not the authored list in weaponsOriginal.
    std::vector<std::string> Order() const { return Names(progression->weapons); }
};

// The steps are deliberately not in sequence: cannon (0.5) stays before rocket (0.25), so the
// stored order follows the authored positions and not the steps.
TEST_F(WeaponsProgressionTest, FirstStartStoresTheAuthoredOrderAndSavesIt) {
    Catalogue({{"knife", 0.0f}, {"cannon", 0.5f}, {"rocket", 0.25f}});
    progression->LoadProgression();
    EXPECT_EQ(store.GetString("weaponsOrder"), "[0,1,2]");
    EXPECT_EQ(progression->weapons, progression->weaponsOriginal);
    // No pending change means that the load saved the order itself, without relying on a later
    // save.
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_EQ(WeaponsProgression::Instance.Get(), progression);
}

TEST_F(WeaponsProgressionTest, RestoresTheSavedOrderWithoutRewritingIt) {
    Catalogue({{"knife", 0.0f}, {"cannon", 0.5f}, {"rocket", 0.25f}});
    store.SetString("weaponsOrder", "[0,2,1]");
    store.Save();
    progression->LoadProgression();
    EXPECT_EQ(Order(), (std::vector<std::string>{"knife", "rocket", "cannon"}));
    EXPECT_EQ(store.GetString("weaponsOrder"), "[0,2,1]");
    // The stored numbers are indices into the authored list: "[0,2,1]" puts rocket, authored index
    // 2, at position 1 of the player's order.
    EXPECT_EQ(progression->GetOriginalWeaponIndex(progression->weapons[1]), 2);
    EXPECT_EQ(progression->GetOriginalWeaponIndex(Weapon("rocket", 0.25f)), -1); // identity, not name
}

// A saved order that leaves weapons of the catalogue out keeps its own order and gains the missing
// ones at its end, in authored order, and the completed order is stored: an older, shorter catalogue
// (a saved game meeting new weapons) quietly, an order without the starting weapon (partial or
// foreign) with a warning.
TEST_F(WeaponsProgressionTest, ASavedOrderMissingWeaponsGainsThemAtItsEnd) {
    struct Case {
        const char* saved;
        std::vector<std::string> order;
        const char* stored;
        bool warned;
    };
    // In the last case the saved "[3,1]" keeps dragon and cannon in front, then 0, 2 and 4 are
    // appended, giving "[3,1,0,2,4]". Only that case lacks index 0, the knife, so only it warns.
    const Case cases[] = {
        {"[0,2,1]", {"knife", "rocket", "cannon", "dragon", "doll"}, "[0,2,1,3,4]", false},
        {"[0,1,2,3,4]", {"knife", "cannon", "rocket", "dragon", "doll"}, "[0,1,2,3,4]", false},
        {"[3,1]", {"dragon", "cannon", "knife", "rocket", "doll"}, "[3,1,0,2,4]", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        Testing::GameScenario g;
        auto* p = g.Create("WeaponsProgression")->AddComponent<WeaponsProgression>();
        for (const char* name : {"knife", "cannon", "rocket", "dragon", "doll"})
            p->weaponsOriginal.push_back(Weapon(name, 0.25f));
        g.Ctx().store->SetString("weaponsOrder", c.saved);
        // Saved before the load, so that a pending change found afterwards can come only from
        // LoadProgression. The complete order needs no completing, and without this save its own
        // SetString could still be pending.
        g.Ctx().store->Save();
        p->LoadProgression();
        EXPECT_EQ(Names(p->weapons), c.order);
        EXPECT_EQ(g.Ctx().store->GetString("weaponsOrder"), c.stored);
        EXPECT_FALSE(g.Ctx().store->HasPendingChanges());
        // Compares with the flag instead of only looking for the text, so an unwanted warning
        // fails the test as well.
        EXPECT_EQ(g.Ctx().log.Contains("leaves out the starting weapon \"knife\""), c.warned);
        // Every weapon of the catalogue has its turn in the unlock chain.
        for (const char* name : {"knife", "cannon", "rocket", "dragon", "doll"})
            EXPECT_NE(p->GetWeaponLevelUnlocking(name), p->GetWeaponLevelUnlocking("nothing")) << name;
    }
}

// One bad entry discards the whole saved order, including its valid indices: "[0, 3]" does not
// keep the 0. This differs from an order that is merely too short, which is kept and completed.
TEST_F(WeaponsProgressionTest, AMalformedSavedOrderFallsBackToTheAuthoredOrderAndIsStoredAgain) {
    struct Case {
        const char* text;
        const char* why;
    };
    // With three weapons the valid indices are 0 to 2, so "[0, 1, 2, 3]" fails on its last entry.
    // Fractions, strings and booleans are refused, not converted. The twenty-digit number does not
    // fit a 64-bit integer, so the JSON parser reads it as a floating-point number and it is
    // refused as not an int.
    const Case cases[] = {
        {"not json", "is not a JSON array"},
        {"{\"0\": 1}", "is not a JSON array"},
        {"[0, 1", "is not a JSON array"},
        {"[]", "names no weapon"},
        {"[0, 1.5]", "not an int"},
        {"[\"0\"]", "not an int"},
        {"[true]", "not an int"},
        {"[0, 3]", "outside the 3 weapons"},
        {"[-1, 0]", "outside the 3 weapons"},
        {"[0, 1, 2, 3]", "outside the 3 weapons"},
        {"[0, 1, 1]", "holds an index twice"},
        {"[99999999999999999999]", "not an int"},
    };
    for (const Case& c : cases) {
        Testing::GameScenario g;
        auto* p = g.Create("WeaponsProgression")->AddComponent<WeaponsProgression>();
        for (const char* name : {"knife", "cannon", "rocket"})
            p->weaponsOriginal.push_back(Weapon(name, 0.5f));
        g.Ctx().store->SetString("weaponsOrder", c.text);
        p->LoadProgression();
        EXPECT_EQ(p->weapons, p->weaponsOriginal) << c.text;
        EXPECT_EQ(g.Ctx().store->GetString("weaponsOrder"), "[0,1,2]") << c.text;
        // Nothing was saved before this load, so a clean store shows that the replacement order
        // was both written and saved.
        EXPECT_FALSE(g.Ctx().store->HasPendingChanges()) << c.text;
        EXPECT_TRUE(g.Ctx().log.Contains(std::string("saved weapon order \"") + c.text + "\"")) << c.text;
        EXPECT_TRUE(g.Ctx().log.Contains(c.why)) << c.text;
        // The fixture's own progression exists as well, yet the instance is the one loaded here,
        // even after a corrupt order.
        EXPECT_EQ(WeaponsProgression::Instance.Get(), p) << c.text;
    }
}

// The key exists but holds an int, so the value is refused before any JSON is read. The log still
// shows it as text, "7".
TEST_F(WeaponsProgressionTest, ASavedOrderOfAnotherTypeFallsBackToo) {
    Catalogue({{"knife", 0.0f}, {"cannon", 0.5f}});
    store.SetInt("weaponsOrder", 7);
    progression->LoadProgression();
    EXPECT_EQ(store.GetString("weaponsOrder"), "[0,1]");
    EXPECT_TRUE(s.Ctx().log.Contains("saved weapon order \"7\" is not text"));
}

// Each weapon's level is the previous one's plus its own step. At level 5, A moves from 4 to 5 + 4
// = 9 and B follows at 9 + 2 = 11; at level 1 with a knife step of 1, the chain is 1, 5, 7.
TEST_F(WeaponsProgressionTest, UnlockLevelsFollowTheOrderAndRestartFromAPassedLevel) {
    struct Case {
        int level;
        float knifeStep;
        int knife, a, b;
    };
    // Level 5: A's turn (0 + 4) is already past, so the chain of locked weapons restarts at 5 + 4.
    // Level 1: nothing is past; the unlocked knife's own step counts and is never pushed.
    for (Case c : {Case{5, 0.0f, 0, 9, 11}, Case{1, 1.0f, 1, 5, 7}, Case{0, 0.0f, 0, 4, 6}}) {
        Testing::GameScenario g;
        auto* p = g.Create("WeaponsProgression")->AddComponent<WeaponsProgression>();
        p->weaponsOriginal = {Weapon("knife", c.knifeStep), Weapon("A", 0.25f), Weapon("B", 0.5f)};
        // The stored index is one below the level, so the level 0 case stores -1 and the chain
        // must cope with it.
        g.Ctx().store->SetInt("GameLevel", c.level - 1);
        g.Ctx().store->SetFloat("weapon_knife", 1.0f);
        p->LoadProgression();
        EXPECT_EQ(p->GetWeaponLevelUnlocking("knife"), c.knife) << "level " << c.level;
        EXPECT_EQ(p->GetWeaponLevelUnlocking("A"), c.a) << "level " << c.level;
        EXPECT_EQ(p->GetWeaponLevelUnlocking("B"), c.b) << "level " << c.level;
    }
}

// Only locked weapons are pushed past the current level. A is unlocked and keeps 0 + 4 = 4,
// although the player is at level 10.
TEST_F(WeaponsProgressionTest, AnUnlockedWeaponPastTheLevelKeepsItsTurn) {
    Catalogue({{"knife", 0.0f}, {"A", 0.25f}, {"B", 0.5f}});
    SetLevel(10);
    Unlock("knife");
    Unlock("A");
    progression->LoadProgression();
    EXPECT_EQ(progression->GetWeaponLevelUnlocking("A"), 4);
    EXPECT_EQ(progression->GetWeaponLevelUnlocking("B"), 12); // 4 + 2 is past 10: 10 + 2
}

TEST_F(WeaponsProgressionTest, AMarkedWeaponHasNoUnlockLevelAndAddsNothingToTheChain) {
    Catalogue({{"knife", 0.0f}, {"A", 0.25f}, {"B", 0.5f}});
    SetLevel(1);
    Unlock("knife");
    progression->MarkWeaponAsUnlockedBySlots("A", 3);
    // The mark saves the store, which also flushes the level and the knife's unlock written just
    // before it.
    EXPECT_FALSE(store.HasPendingChanges());
    progression->LoadProgression();
    // The map has to be checked directly: A's fallback answer, one above the current level, is 2,
    // and B's real turn is 0 + 2 = 2, so the query alone cannot tell them apart.
    EXPECT_FALSE(progression->weaponUnlockLevels.contains("A"));
    EXPECT_EQ(progression->GetWeaponLevelUnlocking("A"), 2); // Level + 1
    EXPECT_EQ(progression->GetWeaponLevelUnlocking("B"), 2);
    EXPECT_TRUE(progression->IsWeaponMarked("A"));
    EXPECT_EQ(progression->GetMarkedWeaponUnlockLevel("A"), 3);
    EXPECT_TRUE(store.HasKey("AunlockedBySlots"));
    EXPECT_FALSE(progression->IsWeaponMarked("B"));
    // An unmarked weapon answers 0 instead of failing, so IsWeaponMarked is the clear way to ask
    // whether a mark exists.
    EXPECT_EQ(progression->GetMarkedWeaponUnlockLevel("B"), 0);
}

TEST_F(WeaponsProgressionTest, QueriesAlongTheOrder) {
    Catalogue({{"knife", 0.0f}, {"A", 0.5f}, {"B", 0.5f}, {"C", 0.5f}, {"D", 0.5f}});
    progression->LoadProgression();
    // These unlocks come after the load and are still seen, so the queries below read the lock
    // state from the store when they are called.
    Unlock("knife");
    Unlock("A");
    store.SetFloat("weapon_B", 0.5f);
    EXPECT_EQ(progression->GetLastUnlockedWeapon(), "A");
    // Despite its name, this gives the first locked weapon along the order. B is at 0.5, which is
    // not yet unlocked, so the walk stops there.
    EXPECT_EQ(progression->GetLastLockedWeapon(), "B");
    EXPECT_EQ(progression->GetLastLockedWeaponSettings()->prefix, "B");
    // The next weapon to unlock is never offered by the shop.
    EXPECT_EQ(Names(progression->GetAllHardLockedWeapons()), (std::vector<std::string>{"C", "D"}));
    EXPECT_EQ(Names(progression->GetAllUnlockedWeapons()), (std::vector<std::string>{"knife", "A"}));
    EXPECT_FALSE(progression->SecondPageUnlocked());
    EXPECT_FALSE(progression->AllWeaponsUnlocked());

    progression->MarkWeaponAsUnlockedBySlots("A", 1);
    // The mark on A makes this query step back to knife, while the plain query on the next line
    // still answers A.
    EXPECT_EQ(progression->GetLastUnlockedNotMarkedWeapon(), "knife");
    EXPECT_EQ(progression->GetLastUnlockedWeapon(), "A");

    Unlock("D"); // out of order: the walk still stops at B
    EXPECT_TRUE(progression->SecondPageUnlocked());
    // True while B and C are still locked, so a caller must not take it as proof that no locked
    // weapon is left.
    EXPECT_TRUE(progression->AllWeaponsUnlocked());
    EXPECT_EQ(progression->GetLastUnlockedWeapon(), "A");
    EXPECT_EQ(Names(progression->GetAllHardLockedWeapons()), (std::vector<std::string>{"C"}));

    Unlock("B");
    Unlock("C");
    // With B and C open the walk no longer stops early and reaches D, the end of the order. With
    // nothing locked, the queries below answer with an empty name, a null pointer and an empty
    // list.
    EXPECT_EQ(progression->GetLastUnlockedWeapon(), "D");
    EXPECT_EQ(progression->GetLastLockedWeapon(), "");
    EXPECT_EQ(progression->GetLastLockedWeaponSettings(), nullptr);
    EXPECT_TRUE(progression->GetAllHardLockedWeapons().empty());
}

TEST_F(WeaponsProgressionTest, NothingUnlockedAnswersEmpty) {
    Catalogue({{"knife", 0.0f}, {"A", 0.5f}});
    progression->LoadProgression();
    EXPECT_EQ(progression->GetLastUnlockedWeapon(), "");
    EXPECT_EQ(progression->GetLastUnlockedNotMarkedWeapon(), "");
    // The locked knife is itself the next weapon to unlock, so it is held back from the shop and
    // only A remains.
    EXPECT_EQ(Names(progression->GetAllHardLockedWeapons()), (std::vector<std::string>{"A"}));
    EXPECT_EQ(progression->GetUnlockedWeaponsCount(), 0);
}

// The knife is accepted although this catalogue holds only the cannon. Other names must match an
// entry exactly, including upper and lower case.
TEST_F(WeaponsProgressionTest, IsWeaponAcceptsTheStartingWeaponWithoutACatalogueEntry) {
    Catalogue({{"cannon", 0.5f}});
    progression->LoadProgression();
    EXPECT_TRUE(progression->IsWeapon("knife"));
    EXPECT_TRUE(progression->IsWeapon("cannon"));
    EXPECT_FALSE(progression->IsWeapon("Cannon"));
    EXPECT_FALSE(progression->IsWeapon(""));
}

TEST_F(WeaponsProgressionTest, UnlockAndLockWriteTheirKeysAndSave) {
    Catalogue({{"knife", 0.0f}, {"cannon", 0.5f}});
    SetLevel(4);
    progression->LoadProgression();
    // A partial value is in place first, to show that unlocking replaces it with 1 and does not
    // add to it.
    store.SetFloat("weapon_cannon", 0.5f);
    progression->UnlockWeapon("cannon");
    EXPECT_EQ(store.GetFloat("weapon_cannon"), 1.0f);
    // The recorded level is one above the current one: at level 4 the key holds 5.
    EXPECT_EQ(store.GetInt("weapon_lastUnlockLevel"), 5);
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_TRUE(s.Ctx().log.Contains("Unlocking weapon cannon"));
    progression->LockWeapon("cannon");
    // Locking removes the key altogether instead of writing 0, so any earlier partial progress is
    // gone too.
    EXPECT_FALSE(store.HasKey("weapon_cannon"));
    EXPECT_FALSE(store.HasPendingChanges());
}

TEST_F(WeaponsProgressionTest, AfterLockIsSavedLoggedAndNeverHoldsTheHammer) {
    Catalogue({{"knife", 0.0f}, {"cannon", 0.5f}, {"hummer", 0.5f}});
    progression->LoadProgression();
    for (const char* name : {"knife", "cannon", "hummer"})
        Unlock(name);
    progression->SetWeaponAfterLock("cannon", true);
    progression->SetWeaponAfterLock("hummer", true);
    EXPECT_EQ(store.GetInt("weapon_cannon_afterlocked"), 1);
    // The default of -1 separates a stored 0 from a missing key: the request for "hummer" is
    // written, but as 0.
    EXPECT_EQ(store.GetInt("weapon_hummer_afterlocked", -1), 0);
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_TRUE(s.Ctx().log.Contains("Setting to weapon_cannon_afterlocked: 1"));
    EXPECT_TRUE(s.Ctx().log.Contains("Setting to weapon_hummer_afterlocked: 0"));
    EXPECT_TRUE(progression->IsWeaponAfterlocked("cannon"));
    EXPECT_TRUE(s.Ctx().log.Contains("Getting from weapon_cannon_afterlocked: 1"));
    EXPECT_FALSE(progression->IsWeaponAfterlocked("hummer"));
    // Three weapons are unlocked, but an after-locked one is not counted, which leaves knife and
    // hummer. Clearing the flag on cannon brings the count back to 3 without a new unlock.
    EXPECT_EQ(progression->GetUnlockedWeaponsCount(), 2);
    progression->SetWeaponAfterLock("cannon", false);
    EXPECT_EQ(store.GetInt("weapon_cannon_afterlocked", -1), 0);
    EXPECT_EQ(progression->GetUnlockedWeaponsCount(), 3);
}

TEST_F(WeaponsProgressionTest, RewardedUnlocksCountFromOne) {
    Catalogue({{"knife", 0.0f}});
    progression->LoadProgression();
    // With no key stored the count is already 1, so the two increases below give 2 and then 3.
    EXPECT_EQ(progression->GetUnlockedRewardedWeaponsCount(), 1);
    progression->IncreaseRewardedWeaponCount();
    progression->IncreaseRewardedWeaponCount();
    EXPECT_EQ(store.GetInt("rewarded_weapons"), 3);
    EXPECT_FALSE(store.HasPendingChanges());
}

// The saved "[0,2,1,3]" reads knife, B, A, C. C is taken out and put back in front of A, which
// gives knife, B, C, A, or "[0,2,3,1]" in authored indices.
TEST_F(WeaponsProgressionTest, ASoldWeaponMovesBeforeTheFirstLockedWeaponOfTheAuthoredOrder) {
    // Authored knife, A, B, C; the player's order already has B before A. The shop sells C: it goes
    // before A, the first locked weapon of the authored order, not before B.
    Catalogue({{"knife", 0.0f}, {"A", 0.5f}, {"B", 0.5f}, {"C", 0.5f}});
    SetLevel(1);
    Unlock("knife");
    store.SetString("weaponsOrder", "[0,2,1,3]");
    progression->LoadProgression();
    // Taken from the authored list because the move finds the weapon by identity; a new object
    // with the prefix "C" would count as a stranger.
    const auto c = progression->weaponsOriginal[3];
    progression->UnlockWeapon("C");
    // Marked before the move, because the unlock levels rebuilt by the move are expected to leave
    // C out.
    progression->MarkWeaponAsUnlockedBySlots("C", 1);
    progression->InsertWeaponToLastUnlocked(c);
    EXPECT_EQ(Order(), (std::vector<std::string>{"knife", "B", "C", "A"}));
    EXPECT_EQ(store.GetString("weaponsOrder"), "[0,2,3,1]");
    EXPECT_FALSE(store.HasPendingChanges());
    // Rebuilt: C is marked and adds nothing; A follows B.
    EXPECT_FALSE(progression->weaponUnlockLevels.contains("C"));
    // The rebuilt chain is knife 0, B 0 + 2 = 2, C skipped, then A 2 + 2 = 4.
    EXPECT_EQ(progression->GetWeaponLevelUnlocking("B"), 2);
    EXPECT_EQ(progression->GetWeaponLevelUnlocking("A"), 4);
    // The saved order comes back on the next start.
    auto* again = s.Create("Again")->AddComponent<WeaponsProgression>();
    // Shares the same weapon objects, since the final comparison of the two orders is by pointer.
    again->weaponsOriginal = progression->weaponsOriginal;
    again->LoadProgression();
    EXPECT_EQ(again->weapons, progression->weapons);
}

// Three moves that must change nothing: a known weapon when no locked one is left to go before, a
// weapon outside the order, and null. The unknown weapon is also logged by name.
TEST_F(WeaponsProgressionTest, MovingAWeaponWithNowhereToGoKeepsTheOrder) {
    Catalogue({{"knife", 0.0f}, {"A", 0.5f}, {"B", 0.5f}});
    progression->LoadProgression();
    for (const char* name : {"knife", "A", "B"})
        Unlock(name);
    progression->InsertWeaponToLastUnlocked(progression->weaponsOriginal[1]);
    EXPECT_EQ(Order(), (std::vector<std::string>{"knife", "A", "B"}));
    progression->InsertWeaponToLastUnlocked(Weapon("stranger", 0.5f));
    progression->InsertWeaponToLastUnlocked(nullptr);
    EXPECT_EQ(Order(), (std::vector<std::string>{"knife", "A", "B"}));
    EXPECT_EQ(store.GetString("weaponsOrder"), "[0,1,2]");
    EXPECT_TRUE(s.Ctx().log.Contains("\"stranger\" is not in the weapon order"));
}

TEST_F(WeaponsProgressionTest, TheInstanceIsClearedWithItsObject) {
    Catalogue({{"knife", 0.0f}});
    progression->LoadProgression();
    ASSERT_EQ(WeaponsProgression::Instance.Get(), progression);
    s.Ctx().Destroy(&progression->GetGameObject());
    // The instance is read only after a step has followed the Destroy call; it must then be null
    // and not point at the destroyed component.
    s.Step();
    EXPECT_EQ(WeaponsProgression::Instance.Get(), nullptr);
}

} // namespace
