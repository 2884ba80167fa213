// Checks the shared helpers: the price rounding, the periodic-level test, random choice and the
// shuffle, the depth-first child search, and the pulse and jump tween builders.
#include "Scenario.h"
#include "game/common/Helpers.h"

#include <gtest/gtest.h>

namespace {

using Base::Helpers;

TEST(Helpers, PrettifyNumberLiftsToTheNextMultipleOfTen) {
    struct Case {
        float in;
        int out;
    };
    for (Case c : {Case{121, 130}, Case{120, 120}, Case{-15, -10}, Case{0, 0}, Case{0.1f, 10}, Case{9.99f, 10}})
        EXPECT_EQ(Helpers::PrettifyNumber(c.in), c.out) << c.in;
}

TEST(Helpers, IsNumberInPeriod) {
    struct Case {
        int start, period, number;
        bool in;
    };
    for (Case c : {Case{6, 3, 5, false}, Case{6, 3, 6, true}, Case{6, 3, 9, true}, Case{6, 3, 10, false},
                   Case{23, 20, 43, true}, Case{23, 20, 63, true}, Case{23, 20, 3, false}})
        EXPECT_EQ(Helpers::IsNumberInPeriod(c.start, c.period, c.number), c.in) << c.start << " " << c.number;
}

TEST(Helpers, RandomChoiceAndShuffle) {
    Testing::Scenario s;
    int ind = 7;
    EXPECT_EQ(Helpers::Random(s.Ctx(), std::vector<int>{}, ind), 0);
    EXPECT_EQ(ind, -1);
    std::vector<int> items{4, 5, 6};
    for (int i = 0; i < 50; ++i) {
        int v = Helpers::Random(s.Ctx(), items, ind);
        ASSERT_EQ(v, items[static_cast<std::size_t>(ind)]);
    }
    // A list of one element is left alone and draws nothing from the shuffle generator.
    Testing::Scenario a(3), b(3);
    std::vector<int> one{1};
    Helpers::Shuffle(a.Ctx(), one);
    EXPECT_EQ(one, std::vector<int>{1});
    EXPECT_EQ(a.Ctx().shuffleRandom.Next(1000), b.Ctx().shuffleRandom.Next(1000));
    std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
    Helpers::Shuffle(a.Ctx(), many);
    std::vector<int> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Helpers, FindRecursiveIsDepthFirstAndSkipsTheRoot) {
    Testing::Scenario s;
    auto& root = s.Create("Target")->GetTransform();
    auto& first = s.Create("first", &root)->GetTransform();
    auto& grandchild = s.Create("Target", &first)->GetTransform();
    s.Create("Target", &root);
    EXPECT_EQ(Helpers::FindRecursive(root, "Target"), &grandchild);
    EXPECT_EQ(Helpers::FindRecursive(root, "missing"), nullptr);
}

TEST(Helpers, JumpLookAtLandsOnTheEndFacingAwayFromIt) {
    Testing::Scenario s;
    auto& t = s.Create("piece")->GetTransform();
    t.SetPosition({0, 1, 0});
    const Engine::Vector3 end{4, 0, 0};
    Helpers::DOJumpLookAt(t, end, 2.0f, 2, 1.0f);
    s.Step(10);
    // Mid-flight the forward axis points away from the landing point (−x here).
    EXPECT_LT(t.Forward().x, 0.0f);
    s.Step(60);
    EXPECT_NEAR(t.Position().x, end.x, 1e-3f);
    EXPECT_NEAR(t.Position().y, end.y, 1e-3f);
    EXPECT_NEAR(t.Position().z, end.z, 1e-3f);
}

TEST(Helpers, LoopedPulseShrinksAndComesBackInRealTime) {
    Testing::Scenario s;
    auto& t = s.Create("button")->GetTransform();
    t.SetLocalScale({2, 2, 2});
    s.Ctx().time.SetTimeScale(0); // the pulse runs on while the game is paused
    Helpers::DOLoopedPulse(t);
    s.Step(15); // 0.25 s: at the bottom of the pulse
    EXPECT_NEAR(t.LocalScale().x, 1.85f, 0.02f);
    s.Step(90 + 12); // 1.5 s back and 0.2 s of pause
    EXPECT_NEAR(t.LocalScale().x, 2.0f, 0.02f);
    s.Step(15); // and again
    EXPECT_NEAR(t.LocalScale().x, 1.85f, 0.05f);
}

} // namespace
