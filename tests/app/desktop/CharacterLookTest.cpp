// Checks the procedural looks: every family dresses both body renderers of the character
// templates, with a part in the family's own colour over the renderer's centre (so the family's
// colour shows where the renderer is), with painted details of their own, and within a
// character's size; the chest's lid and box are dressed; other renderers are left alone.
#include "app/desktop/CharacterLook.h"

#include <gtest/gtest.h>

namespace {

using App::Desktop::CharacterLook;
using App::Desktop::LookPart;
using CharactersLogic::CharacterFamily;

// Whether the part's shape, at its size (rotation aside), holds the point.
bool Holds(const LookPart& p, Engine::Vector3 point) {
    const Engine::Vector3 d = point - p.centre;
    const float halfY =
        p.shape == Engine::PrimitiveType::Cylinder || p.shape == Engine::PrimitiveType::Capsule
            ? p.size.y
            : p.size.y * 0.5f;
    return std::abs(d.x) <= p.size.x * 0.5f && std::abs(d.y) <= halfY && std::abs(d.z) <= p.size.z * 0.5f;
}

void ExpectDressed(std::span<const LookPart> parts, const std::string& what, float reach) {
    ASSERT_FALSE(parts.empty()) << what;
    bool centred = false, painted = false;
    for (const LookPart& p : parts) {
        if (p.body && Holds(p, {0, 0, 0})) centred = true;
        if (!p.body) painted = true;
        EXPECT_LT(p.centre.Magnitude(), reach) << what;
        EXPECT_GT(p.size.x * p.size.y * p.size.z, 0.0f) << what;
    }
    EXPECT_TRUE(centred) << what << ": no part in the family's colour over the renderer's centre";
    EXPECT_TRUE(painted) << what << ": no details";
}

TEST(CharacterLook, EveryFamilyDressesBothBodyRenderers) {
    for (int f = 0; f <= static_cast<int>(CharacterFamily::Prisoner); ++f) {
        const auto family = static_cast<CharacterFamily>(f);
        for (const char* renderer : {"Top", "Bottom"})
            ExpectDressed(CharacterLook::Of(family, renderer), "family " + std::to_string(f) + " " + renderer,
                          1.0f);
        EXPECT_TRUE(CharacterLook::Of(family, "Half").empty()) << "the cut halves keep their own shape";
    }
    // The shipped families each have a look of their own.
    const auto duck = CharacterLook::Of(CharacterFamily::Duck, "Top");
    const auto robot = CharacterLook::Of(CharacterFamily::Robot, "Top");
    const auto vegetable = CharacterLook::Of(CharacterFamily::Vegetable, "Top");
    const auto city = CharacterLook::Of(CharacterFamily::City, "Top");
    EXPECT_NE(duck.data(), robot.data());
    EXPECT_NE(robot.data(), vegetable.data());
    EXPECT_NE(vegetable.data(), city.data());
    // The robot's eye is lit.
    bool lit = false;
    for (const LookPart& p : robot)
        lit = lit || p.glow > 0;
    EXPECT_TRUE(lit);
}

TEST(CharacterLook, TheChestHasALidAndABandedBoxAndTheStandAStoneRing) {
    ExpectDressed(CharacterLook::OfChest("Chest Cap"), "lid", 1.0f);
    ExpectDressed(CharacterLook::OfChest("Chest_Bottom"), "box", 1.0f);
    EXPECT_TRUE(CharacterLook::OfChest("Piece00").empty());
    ExpectDressed(CharacterLook::OfStandColumn(), "stand", 1.2f);
}

} // namespace
