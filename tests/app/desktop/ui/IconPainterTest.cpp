// Checks the pictures painted for sprites without art: every weapon gets its own clearly different,
// non-blank picture, locked variants are greyed, ids are read as words whatever their spelling, and
// an unknown id gets a tile with its initials rather than a blank box.
#include "app/desktop/ui/IconPainter.h"

#include "app/desktop/ui/TextCache.h"

#include <SDL_ttf.h>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using App::Desktop::IconBitmap;
using App::Desktop::IconKind;
using App::Desktop::IconPainter;

// The mean colourfulness (max - min channel) of the painted pixels. `skipLowerRight` leaves out the
// quarter where a locked picture's padlock sits, so that only the greyed weapon is measured.
float Saturation(const IconBitmap& b, bool skipLowerRight = false) {
    double sum = 0, weight = 0;
    for (int y = 0; y < b.Size(); ++y)
        for (int x = 0; x < b.Size(); ++x) {
            if (skipLowerRight && x >= b.Size() / 2 && y >= b.Size() / 2) continue;
            const Engine::Color c = b.Pixel(x, y);
            sum += (std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b})) * c.a;
            weight += c.a;
        }
    return weight > 0 ? static_cast<float>(sum / weight) : 0.0f;
}

// The mean colour difference over the picture (alpha included), 0..1.
float Difference(const IconBitmap& a, const IconBitmap& b) {
    double sum = 0;
    for (int y = 0; y < a.Size(); ++y)
        for (int x = 0; x < a.Size(); ++x) {
            const Engine::Color p = a.Pixel(x, y), q = b.Pixel(x, y);
            sum += std::fabs(p.r * p.a - q.r * q.a) + std::fabs(p.g * p.a - q.g * q.a) +
                   std::fabs(p.b * p.a - q.b * q.a) + std::fabs(p.a - q.a);
        }
    return static_cast<float>(sum / (4.0 * a.Size() * a.Size()));
}

TEST(IconPainter, EveryWeaponHasItsOwnPicture) {
    std::vector<IconBitmap> icons;
    for (const std::string& weapon : IconPainter::WeaponNames()) {
        icons.push_back(IconPainter::Paint(weapon, nullptr));
        EXPECT_FALSE(icons.back().IsBlank()) << weapon;
        EXPECT_GT(Saturation(icons.back()), 0.15f) << weapon << " should be in colour";
    }
    for (std::size_t i = 0; i < icons.size(); ++i)
        for (std::size_t j = i + 1; j < icons.size(); ++j)
            EXPECT_GT(Difference(icons[i], icons[j]), 0.03f)
                << IconPainter::WeaponNames()[i] << " looks like " << IconPainter::WeaponNames()[j];
}

TEST(IconPainter, EverySkillHasItsOwnBadgeWithOnePipPerLevel) {
    std::vector<IconBitmap> badges;
    for (const std::string& skill : IconPainter::SkillNames()) {
        badges.push_back(IconPainter::Paint("icon_skill_" + skill + "_level_1", nullptr));
        EXPECT_EQ(IconPainter::SkillOf("icon_skill_" + skill + "_level_1"), skill);
        EXPECT_GT(Saturation(badges.back()), 0.15f) << skill << " should be in colour";
    }
    for (std::size_t i = 0; i < badges.size(); ++i)
        for (std::size_t j = i + 1; j < badges.size(); ++j)
            EXPECT_GT(Difference(badges[i], badges[j]), 0.03f)
                << IconPainter::SkillNames()[i] << " looks like " << IconPainter::SkillNames()[j];
    // The pips sit along the bottom edge: more of it is painted at each level.
    auto bottomCover = [](const IconBitmap& b) {
        int painted = 0;
        for (int x = 0; x < b.Size(); ++x)
            painted += b.Pixel(x, b.Size() * 93 / 100).a > 0.5f ? 1 : 0; // 7 % above the bottom
        return painted;
    };
    const int one = bottomCover(IconPainter::Paint("icon_skill_zap_level_1", nullptr));
    const int two = bottomCover(IconPainter::Paint("icon_skill_zap_level_2", nullptr));
    const int three = bottomCover(IconPainter::Paint("icon_skill_zap_level_3", nullptr));
    EXPECT_GT(one, 0);
    EXPECT_GT(two, one);
    EXPECT_GT(three, two);
}

TEST(IconPainter, LockedWeaponsAreGreyedWithAPadlock) {
    for (const std::string& weapon : IconPainter::WeaponNames()) {
        const IconBitmap open = IconPainter::Paint(weapon, nullptr);
        const IconBitmap locked = IconPainter::Paint(weapon + "_locked", nullptr);
        EXPECT_LT(Saturation(locked, true), Saturation(open, true) * 0.6f) << weapon;
        // The padlock sits at the lower right: gold there, where the open picture differs.
        const Engine::Color lockBody = locked.Pixel(locked.Size() * 63 / 100, locked.Size() * 77 / 100);
        EXPECT_GT(lockBody.a, 0.9f) << weapon;
        EXPECT_GT(lockBody.r, lockBody.b + 0.3f) << weapon;
    }
}

TEST(IconPainter, GlowsFadeFromTheMiddleWhereDiscsAreSolid) {
    const IconBitmap glow = IconPainter::Paint("ui_upgrade_glow", nullptr);
    const IconBitmap disc = IconPainter::Paint("ui_dot", nullptr);
    const int s = glow.Size();
    const float middle = glow.Pixel(s / 2, s / 2).a, halfway = glow.Pixel(s / 2 + s / 4, s / 2).a,
                nearRim = glow.Pixel(s / 2 + s * 45 / 100, s / 2).a;
    EXPECT_GT(middle, 0.7f);
    EXPECT_LT(halfway, middle - 0.2f);
    EXPECT_LT(nearRim, 0.15f);
    EXPECT_GT(disc.Pixel(disc.Size() / 2 + disc.Size() * 45 / 100, disc.Size() / 2).a, 0.9f);
}

struct ClassifyCase {
    const char* id;
    IconKind kind;
    const char* weapon;
};

class IconClassify : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(IconClassify, ReadsTheIdAsWords) {
    EXPECT_EQ(IconPainter::Classify(GetParam().id), GetParam().kind);
    EXPECT_EQ(IconPainter::WeaponOf(GetParam().id), GetParam().weapon);
}

INSTANTIATE_TEST_SUITE_P(
    Ids, IconClassify,
    ::testing::Values(
        ClassifyCase{"knife", IconKind::Weapon, "knife"},
        ClassifyCase{"Weapons/KnifeLocked", IconKind::Weapon, "knife"},
        ClassifyCase{"icon-ice-tower-3", IconKind::Weapon, "icetower"},
        ClassifyCase{"FireTowerIcon", IconKind::Weapon, "firetower"},
        ClassifyCase{"ballista_outline", IconKind::Weapon, "balista"},
        // Short weapon names are whole words only: the hex skill keeps its tile.
        ClassifyCase{"icon_hex_level_2", IconKind::Weapon, "hex"},
        ClassifyCase{"skill_hex", IconKind::Skill, ""},
        ClassifyCase{"icon_skill_freeze_level_2", IconKind::Skill, ""},
        ClassifyCase{"icon_freeze", IconKind::Weapon, "icetower"},
        ClassifyCase{"icon_bomb_locked", IconKind::Weapon, "bomb"},
        ClassifyCase{"icon_bomber_level_1", IconKind::Weapon, "bomber"},
        ClassifyCase{"star_empty", IconKind::Star, ""}, ClassifyCase{"moneyIcon", IconKind::Coin, ""},
        ClassifyCase{"arrow_left", IconKind::Arrow, ""},
        ClassifyCase{"ui/button_green", IconKind::Button, ""}, ClassifyCase{"popup_bg", IconKind::Panel, ""},
        ClassifyCase{"padlock", IconKind::Lock, ""}, ClassifyCase{"skill_shield", IconKind::Tile, ""},
        // "price" is a word of its own: the "ice" inside it names no weapon.
        ClassifyCase{"price", IconKind::Coin, ""}));

TEST(IconPainter, WordsSplitAtPunctuationCaseAndDigits) {
    EXPECT_EQ(IconPainter::Words("Weapons/KnifeLocked2"),
              (std::vector<std::string>{"weapons", "knife", "locked", "2"}));
    EXPECT_EQ(IconPainter::Initials("skill_shield"), "SS");
    EXPECT_EQ(IconPainter::Initials("__"), "?");
}

TEST(IconPainter, UnknownIdGetsATileWithItsInitials) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont(App::Desktop::TextCache::BoldFontPath, 16);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    const IconBitmap withText = IconPainter::Paint("skill_shield", font);
    const IconBitmap plain = IconPainter::Paint("skill_shield", nullptr);
    TTF_CloseFont(font);
    TTF_Quit();
    // A tile edge to edge (no blank box), and white letter strokes in the middle.
    const int s = withText.Size();
    EXPECT_GT(withText.Pixel(s / 10, s / 2).a, 0.9f);
    int white = 0;
    for (int y = s / 3; y < s * 2 / 3; ++y)
        for (int x = s / 5; x < s * 4 / 5; ++x) {
            const Engine::Color c = withText.Pixel(x, y);
            if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
        }
    EXPECT_GT(white, s * s / 60);
    EXPECT_GT(Difference(withText, plain), 0.01f);
}

} // namespace
