#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Transform;
} // namespace Engine
namespace Weapons {
class WeaponSettings;
}

namespace UI {
class RewardedButton;
}

namespace UI::VictoryUI {

class NextBiomButton;
class SpinController;

// The victory panel of the level canvas, inactive during play. The HUD activates it when the level
// is won (the set-up of OnEnable runs) and calls Victory 1 s later: the stored level advances, the
// level prize counts up, the next locked weapon's unlock progress advances and fills, the weapon is
// offered once complete (a free claim on the first levels, a rewarded unlock later), and the panel
// slides to its second page with the stars and one way to leave: the money spin (boss and special
// levels), double money (with more ads), or continue with an optional restart or the next-biome
// button. The prize is paid once, with the source of the way the player left.
//
// The first way out taken is the only one: continue, continue-after-skip, next biome, restart, the
// double offer's result or skip, the spin's result or skip. It pays once and loads once; later taps
// and late ad results do nothing. A restart pays nothing and undoes this victory's level-up and
// weapon progress (exactly what the progress was, only if this victory raised it).
class VictoryController : public Engine::Component {
public:
    std::vector<Engine::Handle<Engine::Text>> percentageTexts;
    Engine::Handle<Engine::GameObject> spinGoldButton;
    Engine::Handle<Engine::GameObject> continueButton;
    Engine::Handle<Engine::GameObject> loseIt;
    Engine::Handle<Engine::GameObject> restartButton;
    Engine::Handle<Engine::Image> pictureBG;
    Engine::Handle<Engine::Image> picture;
    Engine::Handle<Engine::Image> premiumPicture;
    Engine::Handle<Engine::Image> fadeBG; // carried, not read
    Engine::Handle<Engine::Image> finalPicture;
    Engine::Handle<Engine::Text> levelText;
    Engine::Handle<Engine::Text> percentageText;
    Engine::Handle<Engine::ParticleSystem> particleSystem;
    Engine::Handle<Engine::Transform> victoryCircle;
    bool active = false;
    // The level index at activation, before the level-up.
    int level = 0;
    Engine::Handle<Engine::Transform> picturesDomain; // carried, not read
    Engine::Handle<Engine::Text> LevelLabel;
    Engine::Handle<Engine::GameObject> LevelVictory;
    Engine::Handle<Engine::GameObject> starGroup;
    Engine::Handle<Engine::GameObject> weaponGroup;
    Engine::Handle<Engine::GameObject> continueAfterSkip;
    // Each star has its filled image as its first child.
    std::vector<Engine::Handle<Engine::GameObject>> stars;
    // The prize multiplier by lives left (entry lives − 1).
    std::vector<float> starMultipliers;
    Engine::Handle<Engine::GameObject> goldGroup;
    Engine::Handle<Engine::GameObject> unlockNow;
    Engine::Handle<Engine::GameObject> claimContinueButton;
    Engine::Handle<Engine::GameObject> spin;
    Engine::Handle<Engine::GameObject> spinArrow; // carried, not read
    Engine::Handle<Engine::GameObject> goldBg;
    Engine::Handle<Engine::Text> earnedGold;
    Engine::Handle<NextBiomButton> nextBiomButton;
    Engine::Handle<SpinController> spinController;
    int goldValue = 0;
    // The HUD's level progress bar, hidden by the panel.
    Engine::Handle<Engine::Transform> levelProgressionBar;
    Engine::Handle<Engine::Transform> firstPage;
    Engine::Handle<Engine::Transform> secondPage;
    // The weapon's unlock progress before and after this victory, 0..1.
    float percentage = 0.0f;
    float destinationPercentage = 0.0f;
    Engine::Handle<Engine::GameObject> spinSkipButton;
    Engine::Handle<Engine::GameObject> doubleSkipButton;
    Engine::Handle<Engine::GameObject> biomProgression; // hidden, never shown
    Engine::Handle<RewardedButton> doubleMoney;
    bool adWasWatched = false;
    // The unlock-now button's rewarded button: the first rewarded button among the panel's children.
    Engine::Handle<RewardedButton> rewardedButton;
    // The next weapon to unlock; empty when every weapon is unlocked.
    std::shared_ptr<Weapons::WeaponSettings> currentWeapon;
    bool nextLevelIsLoading = false;

    // The prize of a level: base money × the multiplier of the lives left, truncated, then lifted to
    // a multiple of ten. Lives are clamped to 1..3 and to the multipliers there are; none: base money.
    static int LevelPrize(float baseMoney, const std::vector<float>& multipliers, int lives);

    void Victory();
    void NextLevel();
    void EarnGold(bool doubleX);
    void ClaimDoubleMoney(bool watched);
    void RewardedClick();
    void OnUnlockClick(bool wasWatched);
    void OnRewardedWatched(bool watched);
    void Restart();
    void ShowSecondPage();

    // The lives the prize and stars count, read once at activation (1..3).
    int Lives() const { return _lives; }
    // A way out was taken (the panel is leaving).
    bool Left() const { return _left; }
    bool PrizePaid() const { return _prizePaid; }

    void Awake() override;
    void OnEnable() override;

    static void Fields(Engine::FieldTable<VictoryController>& t);

private:
    Engine::Task ShowTask();
    void WeaponProgressFill();
    void WeaponObtained();
    void SlideFirstPage();
    void BuildSecondPage();
    void ChooseExit();
    // Takes the panel's one way out; false when one was taken already.
    bool TakeExit();
    void Pay(int amount, const char* source);
    void LoadNextLevel(bool showAd);
    // The weapon just unlocked, by its analytics name.
    std::string UnlockedWeaponName() const;
    void OnClick(const Engine::Handle<Engine::GameObject>& button, void (VictoryController::*action)());
    void TrackFreeClaim();
    void TrackDeclinedClaim();
    // The skip of the spin or of the double offer: the single prize, then the next level.
    void SkipOffer();
    void TrackRestartAfterComplete();

    int _lives = 1;
    bool _left = false;
    bool _prizePaid = false;
    bool _secondPageShown = false;
    bool _unlockAnswered = false;
    bool _progressRaised = false;
    float _progressBefore = 0.0f;
};

} // namespace UI::VictoryUI
