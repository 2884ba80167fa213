// Checks a weapon button built in code: the state it takes from the stored keys (locked with its
// unlock level, after-locked behind the rewarded unlock while GreedyMode is on, free, max level, the
// new-weapon badge shown in one level only), and buying an upgrade: the money goes with the upgrade
// source and the "upgradeWeapons" event, and a button whose price the money does not cover buys
// nothing and does not take taps.
#include "game/ui/WeaponButton.h"

#include "GameScenario.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/GameTypes.h"
#include "game/startup/Money.h"
#include "game/ui/InteractableLayer.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/shop/WindowOnNotEnoughtMoney.h"
#include "game/weapons/WeaponUpgradeController.h"
#include "game/weapons/WeaponsProgression.h"
#include "platform/ads/ZorvikSdk.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using UI::WeaponButton;

// Starts from the scenario's immediate SDK settings and changes the greedyMode flag alone, so a
// difference between two rows that share their keys comes from that flag.
Platform::ZorvikSdkSettings Greedy(bool on) {
    Platform::ZorvikSdkSettings s = Testing::GameScenario::ImmediateSdk();
    s.remoteConfig.greedyMode = on ? 1 : 0;
    return s;
}

// A progression of knife and cannon and one button with every part the states switch.
struct ButtonFixture {
    Testing::GameScenario s;
    Weapons::WeaponsProgression* progression = nullptr;
    WeaponButton* button = nullptr;
    Engine::GameObject* lockObj = nullptr;
    Engine::GameObject* equipObj = nullptr;
    Engine::GameObject* upgradeObj = nullptr;
    Engine::GameObject* unlockObj = nullptr;
    Engine::GameObject* maxObj = nullptr;
    Engine::GameObject* badge = nullptr;
    Engine::Button* upgrade = nullptr;
    // Must stay declared after s: members are initialised in declaration order, and this one takes
    // the scenario's context.
    LevelsData::Money money{s.Ctx()};

    explicit ButtonFixture(bool greedy = false) : s(12345, Greedy(greedy)) {
        Base::RegisterGameTypes(s.Ctx().types);
        s.Step(); // the SDK starts and delivers its remote flags
        progression = s.Create("WeaponsProgression")->AddComponent<Weapons::WeaponsProgression>();
        // Both weapons get the same numbers, so knife and cannon differ only by prefix, icon names
        // and stored keys. Seven icons cover both ends the suite checks: tier 1 shows level_1 and
        // tier 3 shows level_7.
        for (const char* name : {"knife", "cannon"}) {
            auto w = std::make_shared<Weapons::WeaponSettings>();
            w->prefix = name;
            w->starsCount = 3;
            w->unlockStep = 0.5f;
            w->baseUpgradePrice = 40;
            w->upgradeGainKoef = 1.5f;
            for (int i = 1; i <= 7; ++i)
                w->weaponIcons.push_back("icon_" + std::string(name) + "_level_" + std::to_string(i));
            w->lockedIcon = "icon_" + std::string(name) + "_locked";
            // The settings go into weaponsOriginal, while Setup picks from progression->weapons.
            // The button therefore gets nothing until LoadProgression has run.
            progression->weaponsOriginal.push_back(w);
        }
        // 1.0 makes the knife free from the start, so the purchase tests need no further keys. The
        // cannon's key is left to each state row, which stores 0.5 for locked or 1.0 for unlocked.
        s.Ctx().store->SetFloat("weapon_knife", 1.0f);
    }

    Engine::GameObject* Part(const char* name, Engine::GameObject* parent) {
        return s.Create(name, &parent->GetTransform());
    }

    // Builds the button and sets it up for `prefix` from the keys stored so far.
    WeaponButton& Setup(const std::string& prefix) {
        // Loaded here and not in the constructor, which leaves a test room to write its keys
        // between building the fixture and calling Setup. A key meant to shape the button has to
        // be stored before this line.
        progression->LoadProgression();
        Engine::GameObject* root = s.Create("Button");
        auto* upgrades = root->AddComponent<Weapons::WeaponUpgradeController>();
        root->AddComponent<UI::InteractableLayer>();
        button = root->AddComponent<WeaponButton>();
        button->weaponUpgradeController = upgrades;
        button->interactableLayer = root->GetComponent<UI::InteractableLayer>();
        lockObj = Part("Lock", root);
        equipObj = Part("Equipped", root);
        upgradeObj = Part("Upgrade", root);
        unlockObj = Part("Unlock", root);
        maxObj = Part("Max", root);
        badge = Part("New", root);
        // These three start hidden, so an expectation that one of them is shown passes only if the
        // button itself switched it on.
        unlockObj->SetActive(false);
        maxObj->SetActive(false);
        badge->SetActive(false);
        // The clickable component sits on the same object that is switched on and off, so
        // upgradeObj tells whether the button is shown and upgrade tells whether it takes taps.
        upgrade = upgradeObj->AddComponent<Engine::Button>();
        button->LockObj = lockObj;
        button->EqupObj = equipObj;
        button->upgradeButtonObj = upgradeObj;
        button->unlockButtonObj = unlockObj;
        button->maxButtonObj = maxObj;
        button->newIcon = badge;
        button->upgradeButton = upgrade;
        button->mainButton = Part("Main", root)->AddComponent<Engine::Button>();
        button->icon = Part("Icon", root)->AddComponent<Engine::Image>();
        button->costLabel = Part("Cost", root)->AddComponent<Engine::Text>();
        button->label = Part("Label", root)->AddComponent<Engine::Text>();
        // The button spends from the fixture's own money, which is how a test can set a balance
        // and read the result without going through the button.
        button->wallet = &money;
        // The prefix must be "knife" or "cannon". With another one nothing matches and the button
        // is returned without having been set up.
        for (const auto& w : progression->weapons)
            if (w->prefix == prefix) button->Setup(w);
        return *button;
    }
};

// One row of the state table: first the flag and the stored keys, then what the button must show.
// Rows are filled by position, so a new field has to be added at the same place in each row.
struct StateCase {
    const char* what;
    bool greedy;
    float unlock;     // "weapon_cannon"
    bool afterLocked; // "weapon_cannon_afterlocked"
    int tier;         // "weapon_cannon_global"
    bool badgeSeen;   // "cannon-icon"
    // Expected results start here. Locked covers two different looks: the padlock with a level
    // label, and the after-locked state with the rewarded unlock.
    bool locked;
    bool lockShown, upgradeShown, unlockShown, maxShown, badgeShown;
    const char* icon;
};

class ButtonState : public ::testing::TestWithParam<StateCase> {};

TEST_P(ButtonState, FollowsTheStoredKeys) {
    const StateCase& c = GetParam();
    ButtonFixture f(c.greedy);
    Engine::PreferencesStore& store = *f.s.Ctx().store;
    store.SetFloat("weapon_cannon", c.unlock);
    // Written only when set, like the badge key below, so the false rows check a key that is
    // absent and not one that holds zero.
    if (c.afterLocked) store.SetInt("weapon_cannon_afterlocked", 1);
    store.SetInt("weapon_cannon_global", c.tier);
    if (c.badgeSeen) store.SetString("cannon-icon", "clicked");
    WeaponButton& b = f.Setup("cannon");

    EXPECT_EQ(b.Locked(), c.locked) << c.what;
    EXPECT_EQ(f.lockObj->ActiveSelf(), c.lockShown) << c.what;
    EXPECT_EQ(f.upgradeObj->ActiveSelf(), c.upgradeShown) << c.what;
    EXPECT_EQ(f.unlockObj->ActiveSelf(), c.unlockShown) << c.what;
    EXPECT_EQ(f.maxObj->ActiveSelf(), c.maxShown) << c.what;
    EXPECT_EQ(f.badge->ActiveSelf(), c.badgeShown) << c.what;
    EXPECT_EQ(b.icon->sprite, c.icon) << c.what;
    // Passes only when the two values differ: a locked weapon's main button must refuse taps and a
    // free one's must take them.
    EXPECT_FALSE(b.mainButton->interactable == c.locked) << c.what;
    // Leaves out the after-locked row, which is locked as well but offers the rewarded unlock. The
    // label is one above the returned level: a result of 4 has to read "LEVEL 5".
    if (c.locked && !c.unlockShown)
        EXPECT_EQ(b.label->text,
                  "LEVEL " + std::to_string(f.progression->GetWeaponLevelUnlocking("cannon") + 1))
            << c.what;
    // Compared with the button's own upgrade data and not with a fixed number, and in all rows,
    // including the locked and max-level ones.
    EXPECT_EQ(b.costLabel->text, std::to_string(b.LastUpgradeData().Price)) << c.what;
    // The badge shows in one level only: its key is stored as soon as it shows.
    if (c.badgeShown) EXPECT_EQ(store.GetString("cannon-icon", ""), "clicked") << c.what;
}

// Rows two and three store the same keys and differ only in GreedyMode, which alone turns the
// rewarded unlock into a free weapon. The first two rows have an unseen badge too, yet expect
// none: a locked weapon holds it back until it is free.
INSTANTIATE_TEST_SUITE_P(
    WeaponButton, ButtonState,
    ::testing::Values(StateCase{"locked: the padlock and the unlock level", false, 0.5f, false, 1, false,
                                true, true, true, false, false, false, "icon_cannon_locked"},
                      StateCase{"after-locked with GreedyMode: the rewarded unlock instead of the upgrade",
                                true, 1.0f, true, 1, false, true, true, false, true, false, false,
                                "icon_cannon_level_1"},
                      StateCase{"after-locked without GreedyMode is free", false, 1.0f, true, 1, false, false,
                                false, true, false, false, true, "icon_cannon_level_1"},
                      StateCase{"free, the badge seen in an earlier level", false, 1.0f, false, 1, true,
                                false, false, true, false, false, false, "icon_cannon_level_1"},
                      StateCase{"max level: the marker instead of the upgrade button", false, 1.0f, false, 3,
                                true, false, false, false, false, true, false, "icon_cannon_level_7"}));

TEST(WeaponButtonUpgrade, BuyingSpendsThePriceWithTheUpgradeSourceAndTracksIt) {
    ButtonFixture f;
    f.money.SetMoneyAmount(1000);
    WeaponButton& b = f.Setup("knife");
    // Copied before the purchase because b.cost moves on to the next price, while the checks below
    // need the one that was paid.
    const int price = b.cost;
    // With a price of zero the balance check would pass even if nothing had been charged.
    ASSERT_GT(price, 0);
    f.s.Step(); // the every-frame refresh makes the upgrade button usable
    EXPECT_TRUE(f.upgrade->interactable);
    b.UpgradeWeapon();
    EXPECT_EQ(f.money.MoneyAmount(), 1000 - price);
    EXPECT_EQ(f.s.Ctx().store->GetInt("weapon_knife_local", 0), 1);
    // Each flag needs all its fragments in one analytics line, so pieces scattered over several
    // events do not count.
    bool spent = false, tracked = false;
    for (const std::string& line : f.s.Sdk().AnalyticsLines()) {
        if (line.find("money_BuyWeaponUpgrade") != std::string::npos &&
            line.find("\"amount\":" + std::to_string(price)) != std::string::npos)
            spent = true;
        // The event carries the level reached, counted from 1: the stored local step has gone from
        // 0 to 1 and the event says 2.
        if (line.find("upgradeWeapons") != std::string::npos &&
            line.find("\"upgradeType\":\"money\"") != std::string::npos &&
            line.find("\"levelWeapon\":2") != std::string::npos)
            tracked = true;
    }
    EXPECT_TRUE(spent);
    EXPECT_TRUE(tracked);
    // The next price shows once the upgrade animation reveals it.
    f.s.Step(60);
    EXPECT_EQ(b.cost, b.LastUpgradeData().Price);
    EXPECT_EQ(b.costLabel->text, std::to_string(b.cost));
    // Only a rise is required, so the exact price formula can be retuned without touching this
    // test.
    EXPECT_GT(b.cost, price);
}

TEST(WeaponButtonUpgrade, TooLittleMoneyBuysNothingAndTheButtonTakesNoTaps) {
    ButtonFixture f;
    WeaponButton& b = f.Setup("knife");
    // One coin short is the highest balance that must still be refused, so a comparison that is
    // off by one fails here. The money is set after Setup because the price is not known earlier.
    f.money.SetMoneyAmount(b.cost - 1);
    f.s.Step();
    EXPECT_FALSE(f.upgrade->interactable);
    // Counted after the frame above, so lines sent while the button was being set up do not
    // matter.
    const std::size_t lines = f.s.Sdk().AnalyticsLines().size();
    // Called directly, past the disabled button: the method has to refuse by itself and not rely
    // on the tap being blocked.
    b.UpgradeWeapon();
    EXPECT_EQ(f.money.MoneyAmount(), b.cost - 1);
    EXPECT_EQ(f.s.Ctx().store->GetInt("weapon_knife_local", 0), 0);
    EXPECT_EQ(f.s.Sdk().AnalyticsLines().size(), lines);
}

// The level's not-enough-money window: a purchase the money does not cover opens it and touches no
// money; its watched ad upgrades that weapon once (a second press gives nothing), an ad not watched
// gives nothing.
struct NotEnoughMoneyCase {
    const char* what;
    Platform::AdBehaviour ad;
    // Clicks on the ad button, made without a frame in between.
    int presses;
    int localStep; // "weapon_knife_local" afterwards
};

class NotEnoughMoney : public ::testing::TestWithParam<NotEnoughMoneyCase> {};

TEST_P(NotEnoughMoney, TheRefusedUpgradeOpensTheWindow) {
    const NotEnoughMoneyCase& c = GetParam();
    Platform::ZorvikSdkSettings sdk = Testing::GameScenario::ImmediateSdk();
    sdk.rewarded = c.ad;
    ButtonFixture f;
    // The fixture's constructor has already started the SDK, so the ad behaviour is replaced on
    // the running one.
    f.s.Sdk().Settings() = sdk;
    Engine::GameObject* windowObject = f.s.Create("NotEnoughMoney");
    Engine::GameObject* adObject = f.s.Create("Ad", &windowObject->GetTransform());
    auto* adClick = adObject->AddComponent<Engine::Button>();
    auto* rewarded = adObject->AddComponent<UI::RewardedButton>();
    rewarded->button = adClick;
    adClick->onClick.AddListener(rewarded, [rewarded] { rewarded->OnButtonClick(); });
    // Nothing here hands the window to the button. Its presence in the scene is what separates
    // this test from the previous one, where the same shortage leaves the upgrade button disabled.
    auto* window = windowObject->AddComponent<UI::WindowOnNotEnoughtMoney>();
    WeaponButton& b = f.Setup("knife");
    const int shortOf = b.cost - 1;
    f.money.SetMoneyAmount(shortOf);
    f.s.Step();
    EXPECT_TRUE(f.upgrade->interactable) << "with the window the upgrade button stays usable";
    b.UpgradeWeapon();
    EXPECT_EQ(f.money.MoneyAmount(), shortOf) << c.what;
    EXPECT_EQ(f.s.Ctx().store->GetInt("weapon_knife_local", 0), 0) << c.what;
    // Stops the case here if the window stayed closed, since the ad presses below would then prove
    // nothing.
    ASSERT_TRUE(window->IsShown()) << c.what;
    EXPECT_EQ(window->Caller(), &b);
    f.s.Step(2); // the rewarded button sees the ad
    // No frame passes between the presses, so the second arrives before the window has had an
    // update in which to close. It must still not add a second step.
    for (int i = 0; i < c.presses; ++i)
        adClick->onClick.Invoke();
    f.s.Step(3);
    // Holds for the skipped ad too: the window closes whatever the ad's outcome, and only the
    // stored step tells the cases apart.
    EXPECT_FALSE(window->IsShown()) << c.what;
    EXPECT_EQ(f.s.Ctx().store->GetInt("weapon_knife_local", 0), c.localStep) << c.what;
    EXPECT_EQ(f.money.MoneyAmount(), shortOf) << "the ad path never charges money; " << c.what;
}

// One press and two presses on a ready ad both end at step 1, and the skipped ad stays at 0.
INSTANTIATE_TEST_SUITE_P(
    WeaponButtonUpgrade, NotEnoughMoney,
    ::testing::Values(NotEnoughMoneyCase{"a watched ad upgrades", Platform::AdBehaviour::Ready, 1, 1},
                      NotEnoughMoneyCase{"pressed twice, upgraded once", Platform::AdBehaviour::Ready, 2, 1},
                      NotEnoughMoneyCase{"an ad not watched gives nothing", Platform::AdBehaviour::Skip, 1,
                                         0}));

} // namespace
