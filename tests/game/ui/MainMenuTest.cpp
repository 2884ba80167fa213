// Checks the main menu's pieces: both sound switches round-trip through the store (text in any case
// for one, 0/1 for the other; a corrupt value reads as not muted) and post their sound events, and the
// sound facade leaves a player's mute alone around ads; the level indicator's columns and biome
// pictures, with the level-0, zero-column and end-of-cycle cases; a perk button at its top level
// takes no more levels.
#include "GameScenario.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/GameTypes.h"
#include "game/ui/AudioMute.h"
#include "game/ui/MenuLevelIndicator.h"
#include "game/ui/MuteControl.h"
#include "game/ui/PerkButtonController.h"
#include "game/ui/shop/MenuNotEnoughMoney.h"
#include "shop/PopupFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The name of the last sound event that reached the sound engine; empty when none.
std::string LastPost(Testing::GameScenario& s) {
    // Calling back() on an empty vector is undefined, so the empty case is answered first.
    const auto& posts = s.Sound().Posts();
    return posts.empty() ? std::string() : posts.back().eventName;
}

using UI::MainMenu::AudioMute;
using UI::MainMenu::MenuLevelIndicator;
using UI::MainMenu::MuteControl;
using UI::MainMenu::PerkButtonController;

struct MuteCase {
    const char* stored; // "GameSoundsMuted"; nullptr absent
    bool muted;
};

class MuteControlReads : public ::testing::TestWithParam<MuteCase> {};

TEST_P(MuteControlReads, TheStoredTextInAnyCase) {
    PopupTest::PopupLevel f(3);
    // A null entry skips the write, so that case tests a key that does not exist at all.
    if (GetParam().stored) f.s.Ctx().store->SetString("GameSoundsMuted", GetParam().stored);
    // The control is added after the store is filled and no frame is stepped, so its answer has to
    // be right straight after AddComponent.
    auto* control = f.s.Create("Mute")->AddComponent<MuteControl>();
    EXPECT_EQ(control->SoundsEnabled(), !GetParam().muted)
        << (GetParam().stored ? GetParam().stored : "absent");
}

// Only the word "true" mutes, whatever its case. Another word such as "yes" leaves the sounds on,
// just as an absent key does.
INSTANTIATE_TEST_SUITE_P(MainMenu, MuteControlReads,
                         ::testing::Values(MuteCase{nullptr, false}, MuteCase{"True", true},
                                           MuteCase{"TRUE", true}, MuteCase{"true", true},
                                           MuteCase{"False", false}, MuteCase{"yes", false},
                                           MuteCase{"", false}));

TEST(MainMenuMute, MuteControlRoundTripsThroughTheStore) {
    PopupTest::PopupLevel f(3);
    // Starting from upper case shows that a click reads any spelling but writes back its own,
    // "True" or "False".
    f.s.Ctx().store->SetString("GameSoundsMuted", "FALSE");
    auto* control = f.s.Create("Mute")->AddComponent<MuteControl>();
    control->Click();
    EXPECT_EQ(f.s.Ctx().store->GetString("GameSoundsMuted", ""), "True");
    EXPECT_EQ(LastPost(f.s), "Mute");
    // The facade's ad mute and unmute leave the player's mute alone.
    f.loader->AudioController()->TryToUnmute();
    // An unmute let through by the facade would have become the last post, so finding "Mute" here
    // means that nothing undid the player's choice.
    EXPECT_EQ(LastPost(f.s), "Mute");
    // A new menu (the next level) reads it back muted.
    auto* next = f.s.Create("Mute2")->AddComponent<MuteControl>();
    EXPECT_FALSE(next->SoundsEnabled());
    next->Click();
    EXPECT_EQ(f.s.Ctx().store->GetString("GameSoundsMuted", ""), "False");
    EXPECT_EQ(LastPost(f.s), "Unmute");
}

TEST(MainMenuMute, AudioMuteRoundTripsThroughTheStore) {
    PopupTest::PopupLevel f(3);
    auto* mute = f.s.Create("AudioMute")->AddComponent<AudioMute>();
    // Unlike MuteControl above, this switch is given a frame before its state is read.
    f.s.Step();
    EXPECT_FALSE(mute->muted);
    mute->Switch();
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(f.s.Ctx().store->GetInt("audioMuted", -1), 1);
    EXPECT_EQ(LastPost(f.s), "Mute");
    f.loader->AudioController()->TryToUnmute();
    EXPECT_EQ(LastPost(f.s), "Mute");
    auto* next = f.s.Create("AudioMute2")->AddComponent<AudioMute>();
    f.s.Step();
    // The second switch shares only the store with the first, so its muted state must have come
    // from there.
    EXPECT_TRUE(next->muted);
    EXPECT_EQ(LastPost(f.s), "Mute");
    next->Switch();
    EXPECT_EQ(f.s.Ctx().store->GetInt("audioMuted", -1), 0);
    EXPECT_EQ(LastPost(f.s), "Unmute");
}

TEST(MainMenuMute, ACorruptAudioMutedReadsAsNotMuted) {
    PopupTest::PopupLevel f(3);
    // Two kinds of corruption: 7 is an int but neither 0 nor 1, and "1" looks like muted but is a
    // string. The second pass overwrites the key and adds another switch to the same scene.
    for (int i = 0; i < 2; ++i) {
        if (i == 0)
            f.s.Ctx().store->SetInt("audioMuted", 7);
        else
            f.s.Ctx().store->SetString("audioMuted", "1");
        auto* mute = f.s.Create("AudioMute")->AddComponent<AudioMute>();
        f.s.Step();
        EXPECT_FALSE(mute->muted);
        // Switch is not called in this test, so "Unmute" must be the last post without any action
        // by the player.
        EXPECT_EQ(LastPost(f.s), "Unmute");
    }
}

// --- the level indicator

struct IndicatorCase {
    int level; // the loader's Level
    int columns;
    int completed; // columns 0..completed−1 coloured
    int marker;    // the column whose marker is on; −1 none
    int biom;      // the left picture; −1 untouched
};

class LevelIndicator : public ::testing::TestWithParam<IndicatorCase> {};

TEST_P(LevelIndicator, ColumnsAndBiomes) {
    const IndicatorCase& c = GetParam();
    // The level reaches the indicator through the loader that the fixture builds, not through a
    // field of the indicator.
    PopupTest::PopupLevel f(c.level);
    auto* indicator = f.s.Create("Indicator")->AddComponent<MenuLevelIndicator>();
    indicator->completedColor = Engine::Color{0, 1, 0, 1};
    indicator->leftImage = f.s.Create("Left")->AddComponent<Engine::Image>();
    indicator->rightImage = f.s.Create("Right")->AddComponent<Engine::Image>();
    for (int i = 0; i < 4; ++i)
        indicator->biomImages.push_back("biom_" + std::to_string(i));
    std::vector<Engine::GameObject*> markers;
    for (int i = 0; i < c.columns; ++i) {
        Engine::GameObject* column = f.s.Create("Column" + std::to_string(i));
        indicator->columns.emplace_back(column->AddComponent<Engine::Image>());
        // The indicator is never handed the markers. Each is a child of its column, so that
        // parentage is its only link to them in this setup.
        markers.push_back(f.s.Create("Marker", &column->GetTransform()));
        // Switched off beforehand, so that a marker found on after the frame was turned on by the
        // indicator.
        markers.back()->SetActive(false);
    }
    // The colours, pictures and columns must all be in place before this frame, in which the
    // indicator fills itself in.
    f.s.Step();
    for (int i = 0; i < c.columns; ++i) {
        // Green alone would also be 1 in a white image, so red is checked as well. The comparison
        // works both ways: columns from c.completed onwards must not have the completed colour.
        EXPECT_EQ(indicator->columns[i]->color.g == 1.0f && indicator->columns[i]->color.r == 0.0f,
                  i < c.completed)
            << "column " << i;
        EXPECT_EQ(markers[i]->ActiveSelf(), i == c.marker) << "column " << i;
    }
    if (c.biom < 0) {
        EXPECT_EQ(indicator->leftImage->sprite, "");
    } else {
        EXPECT_EQ(indicator->leftImage->sprite, "biom_" + std::to_string(c.biom));
        // The right picture is the biome after the left one, wrapping round the four pictures:
        // left 2 gives right 3, and left 3 would give right 0.
        EXPECT_EQ(indicator->rightImage->sprite, "biom_" + std::to_string((c.biom + 1) % 4));
    }
}

// With ten columns, level 23 gives 23 % 10 = 3 completed, the marker on the last of them (index 2)
// and picture 23 / 10 = 2. Level 89 gives 9 completed and 89 / 10 = 8, which wraps to picture 0 of
// four. Level 0 has no completed column and so no marker. With no columns the pictures are not
// touched.
INSTANTIATE_TEST_SUITE_P(MainMenu, LevelIndicator,
                         ::testing::Values(IndicatorCase{23, 10, 3, 2, 2}, IndicatorCase{0, 10, 0, -1, 0},
                                           IndicatorCase{89, 10, 9, 8, 0}, IndicatorCase{5, 0, 0, -1, -1}));

// --- the perk button

TEST(PerkButton, AtItsTopLevelItTakesNoMoreLevels) {
    PopupTest::PopupLevel f(3);
    // One below the top, since the three stars added below make 3 the highest level.
    f.s.Ctx().store->SetInt("perk_speed", 2);
    auto* perk = f.s.Create("Perk")->AddComponent<PerkButtonController>();
    perk->perkKey = "perk_speed";
    perk->costStep = 100;
    for (int i = 0; i < 3; ++i)
        perk->stars.emplace_back(f.s.Create("Star" + std::to_string(i)));
    perk->button = f.s.Create("Button")->AddComponent<Engine::Button>();
    perk->buttonText = f.s.Create("Price")->AddComponent<Engine::Text>();
    perk->maxLevelText = f.s.Create("Max")->AddComponent<Engine::Text>();
    // Hidden first, so that finding it active later shows that the button revealed it.
    perk->maxLevelText->GetGameObject().SetActive(false);
    f.s.Step();
    // From level 2 the next level is the third, and 3 * 100 = 300.
    EXPECT_EQ(perk->CurrentCost(), 300);
    EXPECT_EQ(perk->buttonText->text, "300");
    perk->OnClick();
    EXPECT_EQ(f.s.Ctx().store->GetInt("perk_speed", 0), 3);
    // Star index 2 belongs to level 3, the level just bought.
    EXPECT_TRUE(perk->stars[2]->ActiveSelf());
    EXPECT_FALSE(perk->button->interactable);
    EXPECT_TRUE(perk->maxLevelText->GetGameObject().ActiveSelf());
    // Called directly, because the button no longer takes clicks. The method must hold the limit
    // itself, both in the store and in perkLevel.
    perk->UnlockNext();
    EXPECT_EQ(f.s.Ctx().store->GetInt("perk_speed", 0), 3);
    EXPECT_EQ(perk->perkLevel, 3);
}

TEST(PerkButton, AStoredLevelPastTheStarsReadsAsTheTop) {
    PopupTest::PopupLevel f(3);
    // 9 is well past the three stars, so the level is cut to 3 when it is read. The button and
    // texts are left unset here, and the frame has to run without them.
    f.s.Ctx().store->SetInt("perk_speed", 9);
    auto* perk = f.s.Create("Perk")->AddComponent<PerkButtonController>();
    perk->perkKey = "perk_speed";
    for (int i = 0; i < 3; ++i)
        perk->stars.emplace_back(f.s.Create("Star" + std::to_string(i)));
    f.s.Step();
    EXPECT_EQ(perk->perkLevel, 3);
    EXPECT_TRUE(perk->AtTopLevel());
}

// The menu's not-enough-money popup: a watched ad raises the perk of the button that opened it, once;
// an ad not watched raises nothing.
TEST(PerkButton, TheMenuPopupsWatchedAdRaisesThePerkOnce) {
    for (const bool watched : {true, false}) {
        Platform::ZorvikSdkSettings sdk = Testing::GameScenario::ImmediateSdk();
        // The advert's behaviour is set before the fixture is built, because the settings are
        // passed to its constructor. Each pass therefore gets a fresh scenario and store.
        sdk.rewarded = watched ? Platform::AdBehaviour::Ready : Platform::AdBehaviour::Skip;
        PopupTest::PopupLevel f(3, sdk);
        auto* perk = f.s.Create("Perk")->AddComponent<PerkButtonController>();
        perk->perkKey = "perk_speed";
        // Three stars leave room above level 1, so a second, unwanted raise would show as 2 and
        // not be hidden by the top level.
        for (int i = 0; i < 3; ++i)
            perk->stars.emplace_back(f.s.Create("Star" + std::to_string(i)));
        auto* popup = f.AddPopup<UI::MenuNotEnoughMoney>("MenuMoney");
        f.s.Step();
        // The caller is set before the popup opens, since that is how the popup knows which perk
        // to raise.
        popup->SetCaller(*perk);
        popup->Show();
        f.s.Step(3);
        f.PressRewarded(2);
        // The popup closes in both passes, so an advert that was not watched costs the player the
        // offer but changes no level.
        EXPECT_FALSE(popup->IsShown());
        EXPECT_EQ(perk->perkLevel, watched ? 1 : 0) << (watched ? "watched" : "not watched");
    }
}

} // namespace
