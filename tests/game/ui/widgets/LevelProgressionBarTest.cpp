// Checks the level strip: its block of ten levels around the current one with the three fills, grey
// icons only for the levels played before the last, weapon icons only below level 43, the levels
// past the catalogue's end shown as the loop really plays them, and no icons at all (nothing to divide
// the levels by) leaving the strip as it is.
#include "game/ui/widgets/LevelProgressionBar.h"

#include "WidgetsFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using UI::LevelProgressionBar;

const Engine::Color Grey{0.5f, 0.5f, 0.5f, 1.0f};

struct Strip {
    WidgetsTest::StartedGame g;
    LevelProgressionBar* bar = nullptr;
    std::vector<Engine::Image*> icons;
    Engine::Image *completed = nullptr, *current = nullptr, *next = nullptr;

    // The strip at loader Level `level`, with `slots` icons; Build makes it (after the test has flagged
    // its level records).
    explicit Strip(int level) { g.SetLevel(level); }
    void Build(int slots = 10) {
        Testing::Scenario& s = g.s;
        Engine::GameObject* root = s.Create("Strip");
        auto image = [&](const char* name) {
            return s.Create(name, &root->GetTransform())->AddComponent<Engine::Image>();
        };
        completed = image("Completed");
        current = image("Current");
        next = image("Next");
        Engine::GameObject* domain = s.Create("Icons", &root->GetTransform());
        for (int i = 0; i < slots; ++i)
            icons.push_back(
                s.Create("Slot" + std::to_string(i), &domain->GetTransform())->AddComponent<Engine::Image>());
        for (Engine::Image* fill : {completed, current, next})
            fill->fillAmount = 0.77f;
        auto* label = s.Create("Label", &root->GetTransform())->AddComponent<Engine::Text>();
        root->SetActive(false);
        bar = root->AddComponent<LevelProgressionBar>();
        bar->completedLevelsBar = completed;
        bar->currentLevelBar = current;
        bar->nextLevelsBar = next;
        bar->levelLabel = label;
        bar->iconsDomain = &domain->GetTransform();
        bar->iconBoss = "boss";
        bar->iconWeapon = "weapon";
        bar->iconSpecial = "special";
        root->SetActive(true);
        s.Step();
    }
    std::string Sprite(int slot) const {
        const Engine::Image* i = icons[static_cast<std::size_t>(slot)];
        return i->color.a == 0.0f ? "-" : i->sprite;
    }
};

TEST(LevelProgressionBar, FillsAndGreyIconsAroundTheCurrentLevel) {
    // Level 13: the fourth slot of the block of levels 10 to 19. Every level of the catalogue is a
    // boss level, so each slot has an icon.
    Strip strip(13);
    for (int i = 0; i < WidgetsTest::StartedGame::Levels; ++i)
        strip.g.Record(i).isBossLevel = true;
    strip.Build();
    EXPECT_FLOAT_EQ(strip.completed->fillAmount, 0.2f);
    EXPECT_FLOAT_EQ(strip.current->fillAmount, 0.3f);
    EXPECT_FLOAT_EQ(strip.next->fillAmount, 0.4f);
    EXPECT_EQ(strip.bar->levelLabel->text, "LEVEL 14");
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(strip.Sprite(i), "boss") << i;
        EXPECT_EQ(strip.icons[static_cast<std::size_t>(i)]->color == Grey, i < 2) << i;
    }
}

TEST(LevelProgressionBar, ShowsTheLevelsTheLoopReallyPlays) {
    // Eight levels, the loop from the second: stored indexes past 7 play catalogue levels 1 to 6
    // again (index 12 plays level 1), not the index modulo eight (which would give 4).
    Strip strip(13);
    strip.g.Record(1).isBossLevel = true;
    strip.g.Record(4).isWeaponUnlockLevel = true;
    strip.g.Record(6).isSpecialLevel = true;
    strip.Build();
    // Slot i is Level 10 + i, stored index 9 + i, played as catalogue level 1 + (9 + i) % 6.
    const std::vector<std::string> expected = {"weapon", "-",      "special", "boss",    "-",
                                               "-",      "weapon", "-",       "special", "boss"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(strip.Sprite(i), expected[static_cast<std::size_t>(i)]) << "slot " << i;
    EXPECT_EQ(strip.bar->LevelPlayedAt(*strip.g.loader, 13), strip.g.loader->GetLevel(1));
    EXPECT_EQ(strip.bar->LevelPlayedAt(*strip.g.loader, 0),
              strip.g.loader->selectedLevelsData->tutorialLevel);
}

TEST(LevelProgressionBar, WeaponIconsStopAtLevel43) {
    for (const auto& [level, weapon] : {std::pair{42, true}, std::pair{43, false}}) {
        Strip strip(level);
        for (int i = 0; i < WidgetsTest::StartedGame::Levels; ++i)
            strip.g.Record(i).isWeaponUnlockLevel = true;
        strip.Build();
        EXPECT_EQ(strip.Sprite(5), weapon ? "weapon" : "-") << "level " << level;
    }
}

TEST(LevelProgressionBar, WithoutIconsTheStripKeepsItsFills) {
    Strip strip(13);
    strip.Build(0);
    EXPECT_FLOAT_EQ(strip.completed->fillAmount, 0.77f);
    EXPECT_FLOAT_EQ(strip.current->fillAmount, 0.77f);
}

TEST(LevelProgressionBar, TheTutorialLevelHasNoStrip) {
    for (const auto& [level, shown] : {std::pair{0, false}, std::pair{1, true}}) {
        Strip strip(level);
        strip.Build();
        EXPECT_EQ(strip.bar->GetTransform().LocalScale() == Engine::Vector3::Zero(), !shown) << level;
    }
}

} // namespace
