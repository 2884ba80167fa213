#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Transform;
} // namespace Engine
namespace UI::PregameManager {
class PregameWindowManager;
}

namespace UI::VictoryUI {

class LootCollectScreen;
class MoneySpinScreen;
class StarsCollectScreen;
class WeaponUnlockScreen;

// The screen-by-screen victory presentation: a strip of full-screen steps that scroll in one after
// another through the presentation's own window queue. A win shows the stars (the level goes up and
// the stars are added there), then the next weapon's progress when a weapon is still locked outside
// bonus levels, then the money spin (boss and special levels with the spin on) or the loot. The last
// screen pays the prize once and loads the next level.
//
// Inactive from before its first frame → Victory (queued screens, each hide scrolling the strip) → a
// screen's main button loads the next level, or the stars screen's restart plays the level again.
class VictoryUIController : public Engine::Component {
public:
    // One screen's width in the canvas's reference units.
    static constexpr float ScreenWidth = 1080.0f;

    Engine::Handle<PregameManager::PregameWindowManager> victoryScreensManager;
    Engine::Handle<Engine::ParticleSystem> victoryParticle;
    Engine::Handle<Engine::Image> background; // carried, not read
    Engine::Handle<StarsCollectScreen> starsCollectScreen;
    Engine::Handle<WeaponUnlockScreen> weaponUnlockScreen;
    Engine::Handle<LootCollectScreen> lootCollectScreen;
    Engine::Handle<MoneySpinScreen> moneySpinScreen;
    // The HUD's money and crowd counters, put behind the screens at victory.
    Engine::Handle<Engine::Transform> moneyCounterAnimator;
    Engine::Handle<Engine::Transform> crowdCounterAnimator;
    Engine::Handle<Engine::Text> levelLabel;
    Engine::Handle<Engine::Image> levelCompleteImg;
    Engine::Handle<Engine::Image> congratsImg; // carried, not read
    Engine::Handle<Engine::GameObject> chest;  // carried, not read
    bool spinScreenWillShow = false;
    float scrollDuration = 0.15f;
    int BaseMoney = 0;
    int Stars = 0;
    bool active = false;

    // The level prize of this presentation: base money × 1.15, 1.3 or 1.5 for 1, 2 or 3 stars (1 for
    // any other count), lifted to a multiple of ten.
    int EarnedMoney() const;
    static int EarnedMoneyFor(int baseMoney, int stars);

    void Victory();

    // Takes the presentation's one way out; false once one was taken.
    bool TakeExit();
    // Pays the level prize once; later calls pay nothing.
    void PayPrize(int amount, const char* source);
    bool PrizePaid() const { return _prizePaid; }

    void Start() override;

    static void Fields(Engine::FieldTable<VictoryUIController>& t);

private:
    void Scroll();

    bool _left = false;
    bool _prizePaid = false;
};

} // namespace UI::VictoryUI
