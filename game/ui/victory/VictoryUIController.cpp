/*
 * Runs the screen-by-screen victory: it reads the level's base money and the stars once, queues
 * the screens that suit the level, and starts the queue. From then on the queue drives it, and
 * each next-window event scrolls the strip. The screens get this controller through Init and can
 * use its prize, exit and payment methods. Two one-way flags guard the end, one for leaving and
 * one for paying, and nothing here resets them.
 */
#include "game/ui/victory/VictoryUIController.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/CharactersBase.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/Level.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/Money.h"
#include "game/ui/PregameWindowManager.h"
#include "game/ui/UIController.h"
#include "game/ui/victory/LootCollectScreen.h"
#include "game/ui/victory/MoneySpinScreen.h"
#include "game/ui/victory/StarsCollectScreen.h"
#include "game/ui/victory/WeaponUnlockScreen.h"
#include "game/weapons/WeaponsProgression.h"

#include <algorithm>
#include <cmath>

namespace UI::VictoryUI {

using LevelsData::LevelLoader;
using Bridge = ZorvikBridge::ZorvikBridge;

// The strings are the names content uses for these members, so they have to stay in step with it.
// Victory is listed as a method so that it can be called by name.
void VictoryUIController::Fields(Engine::FieldTable<VictoryUIController>& t) {
    t.Field("victoryScreensManager", &VictoryUIController::victoryScreensManager)
        .Field("victoryParticle", &VictoryUIController::victoryParticle)
        .Field("background", &VictoryUIController::background)
        .Field("starsCollectScreen", &VictoryUIController::starsCollectScreen)
        .Field("weaponUnlockScreen", &VictoryUIController::weaponUnlockScreen)
        .Field("lootCollectScreen", &VictoryUIController::lootCollectScreen)
        .Field("moneySpinScreen", &VictoryUIController::moneySpinScreen)
        .Field("moneyCounterAnimator", &VictoryUIController::moneyCounterAnimator)
        .Field("crowdCounterAnimator", &VictoryUIController::crowdCounterAnimator)
        .Field("levelLabel", &VictoryUIController::levelLabel)
        .Field("levelCompleteImg", &VictoryUIController::levelCompleteImg)
        .Field("congratsImg", &VictoryUIController::congratsImg)
        .Field("chest", &VictoryUIController::chest)
        .Field("spinScreenWillShow", &VictoryUIController::spinScreenWillShow)
        .Field("scrollDuration", &VictoryUIController::scrollDuration)
        .Method("Victory", &VictoryUIController::Victory);
}

// Scales the base money by the stars and rounds up to a multiple of ten. With 100 and one star:
// 1.15 × 100 / 10 = 11.5, lifted to 12, gives 120. A star count outside 1..3 keeps the plain base,
// still rounded up: 101 gives 110.
int VictoryUIController::EarnedMoneyFor(int baseMoney, int stars) {
    float m = 1.0f;
    switch (stars) {
    case 1:
        m = 1.15f;
        break;
    case 2:
        m = 1.3f;
        break;
    case 3:
        m = 1.5f;
        break;
    default:
        break;
    }
    return static_cast<int>(std::ceil(m * static_cast<float>(baseMoney) / 10.0f)) * 10;
}

int VictoryUIController::EarnedMoney() const {
    return EarnedMoneyFor(BaseMoney, Stars);
}

// Hides the panel until it is needed. Victory sets active before it activates the object, so a
// Start that runs only after that leaves the panel visible.
void VictoryUIController::Start() {
    if (!active) GetGameObject().SetActive(false);
}

void VictoryUIController::Victory() {
    // A second call would add the scroll listener again, moving two widths per step, and queue the
    // screens twice.
    if (active) return;
    for (Engine::Transform* counter : {moneyCounterAnimator.Get(), crowdCounterAnimator.Get()})
        if (counter) counter->SetAsFirstSibling();
    active = true;
    GetGameObject().SetActive(true);
    LevelLoader* loader = LevelLoader::Loader.Get();
    const auto selected = loader ? loader->SelectedLevel() : nullptr;
    // The fraction is dropped here, before the star multiplier. Without a selected level the base
    // is 0, and so is the prize.
    BaseMoney = selected ? static_cast<int>(selected->baseMoney) : 0;
    // Read once: the stars shown, added and paid for are these.
    auto* roster = CharactersLogic::CharactersBase::Instance.Get();
    // Five lives count as 3 stars, and zero lives or no roster as 1.
    Stars = std::clamp(roster ? roster->Lives() : 1, 1, 3);
    if (UIController* hud = UIController::Instance.Get()) hud->FadeInOvergameBG(false);
    if (Engine::ParticleSystem* p = victoryParticle.Get()) p->Play(true);
    PregameManager::PregameWindowManager* queue = victoryScreensManager.Get();
    if (queue) {
        // The listener holds a handle, not a bare pointer, so an event that comes after this
        // controller is gone does nothing.
        Engine::Handle<VictoryUIController> self(this);
        queue->OnNextWindow.AddListener(this, [self] {
            if (VictoryUIController* v = self.Get()) v->Scroll();
        });
    }
    const bool bonus = loader && loader->IsBonusLevel;
    // The stored level counts from zero: level 0 reads "LEVEL 1".
    if (Engine::Text* label = levelLabel.Get())
        label->text = bonus ? "SPECIAL LEVEL" : "LEVEL " + std::to_string((loader ? loader->Level() : 0) + 1);
    if (!queue) {
        Ctx().log.Error("VictoryUIController: no screen queue; the victory cannot go on");
        return;
    }
    // Stars, then the next weapon's progress (a weapon still locked, outside bonus levels), then
    // the money spin (boss and special levels with the spin on) or the loot, which goes on.
    if (StarsCollectScreen* stars = starsCollectScreen.Get()) {
        // Init runs the screen's Prepare at once, so BaseMoney and Stars have to be set before
        // this point.
        stars->Init(*this);
        queue->AddWindowHandler(stars, -1);
    }
    auto* progression = Weapons::WeaponsProgression::Instance.Get();
    if (WeaponUnlockScreen* weapon = weaponUnlockScreen.Get();
        weapon && progression && !progression->AllWeaponsUnlocked() && !bonus) {
        weapon->Init(*this);
        queue->AddWindowHandler(weapon, -1);
    }
    const bool spin =
        Bridge::SpinIsEnabled() && selected && (selected->isBossLevel || selected->isSpecialLevel);
    // If the spin is due but its screen is not assigned, the loot screen takes its place.
    if (MoneySpinScreen* screen = moneySpinScreen.Get(); screen && spin) {
        screen->Init(*this);
        queue->AddWindowHandler(screen, -1);
    } else if (LootCollectScreen* loot = lootCollectScreen.Get()) {
        // The style is chosen before Init, so that Prepare already finds it set.
        if (Bridge::ExtendedEdition())
            loot->SetupForShortStyle();
        else
            loot->SetupForOldStyle();
        loot->Init(*this);
        queue->AddWindowHandler(loot, -1);
    }
    // Started last, once the listener and all the screens are in place.
    queue->NextWindow();
}

// The target is one screen width left of the current position, so a step should begin after the
// previous tween has ended. Three full steps from x = 0 end at −3 × ScreenWidth.
void VictoryUIController::Scroll() {
    Engine::Transform& t = GetTransform();
    Engine::DOLocalMoveX(t, t.LocalPosition().x - ScreenWidth, scrollDuration);
}

// Only the first caller gets true. A screen should ask before it pays or loads, and stop on false.
bool VictoryUIController::TakeExit() {
    if (_left) return false;
    _left = true;
    return true;
}

// The flag is set before the amount and the loader are checked, so a first call with 0 also uses
// up the payment and later calls add nothing.
void VictoryUIController::PayPrize(int amount, const char* source) {
    if (_prizePaid) return;
    _prizePaid = true;
    if (LevelLoader* loader = LevelLoader::Loader.Get(); loader && amount > 0)
        loader->Money().EarnMoney(amount, source);
}

} // namespace UI::VictoryUI
