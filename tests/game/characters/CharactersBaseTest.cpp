// Checks the roster's level outcome: the win check against the lives lost, the lives and totem
// blocks a character at the totem costs, OnLose firing once, lost and won excluding each other, the
// damage tick's period, and finding characters by their object names.
#include "CrowdFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace CrowdTest;

TEST(CharactersBase, TwentyKilledWinsInTheFrameAfterTheLastDeath) {
    Crowd c(20);
    EXPECT_EQ(c.roster->counter, 20);
    EXPECT_EQ(c.roster->startCount, 20);
    c.roster->StartMovement();
    for (int i = 0; i < 19; ++i)
        c.Kill(c.characters[i]);
    ASSERT_TRUE(c.s.UpdateUntil(10, [&] { return c.roster->counter == 1; }));
    c.Kill(c.characters[19]);
    ASSERT_TRUE(c.s.UpdateUntil(10, [&] { return c.roster->counter == 0; }));
    // The 20th death falls in the tick, after the frame's win check.
    EXPECT_EQ(c.wins, 0);
    c.s.Step();
    EXPECT_EQ(c.wins, 1);
    EXPECT_FALSE(c.roster->start());
    EXPECT_EQ(c.roster->Lives(), 3);
    c.s.Step(5);
    EXPECT_EQ(c.wins, 1);
}

TEST(CharactersBase, TwoAtTheTotemAndEighteenKilledWinsWithOneLifeLeft) {
    Crowd c(20);
    c.roster->StartMovement();
    for (int i = 0; i < 18; ++i)
        c.Kill(c.characters[i]);
    c.characters[18]->GetTransform().SetPosition(c.target->Position());
    c.characters[19]->GetTransform().SetPosition(c.target->Position() + Engine::Vector3{8.0f, 0, 0});
    ASSERT_TRUE(c.s.UpdateUntil(20, [&] { return c.wins > 0; }));
    EXPECT_EQ(c.roster->counter, 2);
    EXPECT_EQ(c.roster->Lives(), 1);
    EXPECT_FALSE(c.roster->losed);
    EXPECT_TRUE(c.s.Ctx().log.Contains(R"("stars":1)")); // the completed level's analytics
    EXPECT_FALSE(c.characters[18]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(c.characters[18]->active);
}

TEST(CharactersBase, ATotemDamageOfTwoCanWinWhileACharacterStillWalks) {
    Crowd c(2);
    c.roster->StartMovement();
    c.characters[0]->totemDamage = 2;
    c.characters[0]->GetTransform().SetPosition(c.target->Position());
    ASSERT_TRUE(c.s.UpdateUntil(10, [&] { return c.wins > 0; }));
    EXPECT_EQ(c.roster->Lives(), 1);
    EXPECT_TRUE(c.characters[1]->active);
}

TEST(CharactersBase, AWonLevelIsNeverLostByALateArrival) {
    Crowd c(2);
    c.roster->StartMovement();
    c.characters[0]->totemDamage = 2;
    c.characters[0]->GetTransform().SetPosition(c.target->Position());
    ASSERT_TRUE(c.s.UpdateUntil(10, [&] { return c.wins > 0; }));
    // The one still walking arrives after the win, with damage enough to end the lives.
    c.characters[1]->totemDamage = 3;
    c.characters[1]->GetTransform().SetPosition(c.target->Position());
    c.s.Step(5);
    EXPECT_EQ(c.losses, 0);
    EXPECT_FALSE(c.roster->losed);
    EXPECT_TRUE(c.roster->Won());
    EXPECT_EQ(c.roster->Lives(), 1);
}

TEST(CharactersBase, AnArrivalWithAFatalHitQueuedCountsOnceAsALifeLost) {
    Crowd c(3);
    c.roster->StartMovement();
    // The fatal hit is queued, then the character reaches the chest before the next tick.
    c.Kill(c.characters[0]);
    c.characters[0]->GetTransform().SetPosition(c.target->Position());
    c.s.Step(4);
    EXPECT_EQ(c.roster->Lives(), 2);
    EXPECT_EQ(c.roster->counter, 3);
    // Counted as a kill too, the next death would win with the third character still walking.
    c.Kill(c.characters[1]);
    c.s.Step(4);
    EXPECT_EQ(c.wins, 0);
    EXPECT_TRUE(c.characters[2]->active);
    c.Kill(c.characters[2]);
    ASSERT_TRUE(c.s.UpdateUntil(10, [&] { return c.wins > 0; }));
    EXPECT_EQ(c.roster->Lives(), 2);
}

TEST(CharactersBase, LoseCostsTheDamageClampedToThreeLivesAndBlocks) {
    struct Case {
        int damage;
        int lives;
        bool lost;
    };
    for (Case k : {Case{0, 3, false}, Case{-2, 3, false}, Case{1, 2, false}, Case{2, 1, false},
                   Case{3, 0, true}, Case{5, 0, true}}) {
        SCOPED_TRACE(k.damage);
        Crowd c(1);
        int blocks = 0;
        c.roster->destroyTotemBlock = [&] { ++blocks; };
        c.roster->Lose(nullptr, k.damage);
        EXPECT_EQ(c.roster->Lives(), k.lives);
        EXPECT_EQ(blocks, 3 - k.lives);
        EXPECT_EQ(c.roster->losed, k.lost);
        EXPECT_EQ(c.losses, k.lost ? 1 : 0);
    }
}

TEST(CharactersBase, TheThirdLifeLostFiresOnLoseOnceAndTheWinCheckNeverAfter) {
    Crowd c(5);
    int blocks = 0;
    c.roster->destroyTotemBlock = [&] { ++blocks; };
    c.roster->StartMovement();
    for (int i = 0; i < 4; ++i)
        c.roster->Lose(nullptr, 1);
    EXPECT_EQ(c.losses, 1);
    EXPECT_EQ(blocks, 4);
    EXPECT_EQ(c.roster->Lives(), -1);
    EXPECT_TRUE(c.s.Ctx().log.Contains("LOSE"));
    EXPECT_FALSE(c.roster->start());
    // Listeners are gone after the loss (outside tests)...
    EXPECT_TRUE(c.roster->OnLose.Empty());
    // ...and a lost level never wins, even running with nobody left.
    c.roster->StartMovement();
    c.roster->counter = 0;
    c.s.Step(3);
    EXPECT_EQ(c.wins, 0);
}

TEST(CharactersBase, InTestOnLoseKeepsItsListeners) {
    Crowd c(1);
    c.roster->isInTest = true;
    c.roster->Lose(nullptr, 3);
    EXPECT_EQ(c.losses, 1);
    EXPECT_FALSE(c.roster->OnLose.Empty());
}

TEST(CharactersBase, StartMovementRemovesTheOnStartListeners) {
    Crowd c(2);
    EXPECT_FALSE(c.roster->OnStart.Empty()); // the roster's own and the characters'
    c.roster->OnStart.Invoke();
    c.roster->StartMovement();
    EXPECT_TRUE(c.roster->start());
    EXPECT_TRUE(c.roster->OnStart.Empty());
    EXPECT_TRUE(c.characters[0]->running);
}

TEST(CharactersBase, TheDamageTickCountsDownByTheFixedStepOncePerFrame) {
    Crowd c(1);
    int ticks = 0;
    c.roster->OnApplyDamage.AddListener([&] { ++ticks; });
    c.s.Step(3);
    EXPECT_EQ(ticks, 0); // not running yet
    c.roster->StartMovement();
    c.s.Step();
    EXPECT_EQ(ticks, 1); // the first frame of running
    // 0.025 s less 0.02 s a frame: one frame below zero is reached after two frames, then it fires.
    c.s.Step(2);
    EXPECT_EQ(ticks, 1);
    c.s.Step();
    EXPECT_EQ(ticks, 2);
    c.s.Ctx().time.SetTimeScale(0); // the countdown ignores the time scale
    c.s.Step(3);
    EXPECT_EQ(ticks, 3);
}

TEST(CharactersBase, TryGetCharacterFindsLiveCharactersByTheirObjectNames) {
    Crowd c(2);
    CharacterController* found = nullptr;
    EXPECT_TRUE(c.roster->TryGetCharacter(c.characters[0]->GetGameObject().Name(), found));
    EXPECT_EQ(found, c.characters[0]);

    EXPECT_FALSE(c.roster->TryGetCharacter("Stand", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(c.s.Ctx().log.Contains("Something went wrong with Stand"));
    EXPECT_FALSE(
        c.roster->TryGetCharacter(CharactersLogic::Guid::NewGuid(c.s.Ctx().random).ToString(), found));

    const std::string name = c.characters[1]->GetGameObject().Name();
    c.s.Ctx().Destroy(&c.characters[1]->GetGameObject());
    EXPECT_FALSE(c.roster->TryGetCharacter(name, found));
    c.s.Step();
    EXPECT_FALSE(c.roster->TryGetCharacter(name, found));
}

TEST(CharactersBase, InstanceIsClearedWhenTheRosterGoes) {
    Crowd c(1);
    EXPECT_EQ(CharactersBase::Instance.Get(), c.roster);
    c.s.Ctx().Destroy(&c.roster->GetGameObject());
    c.s.Step();
    EXPECT_FALSE(CharactersBase::Instance);
}

} // namespace
