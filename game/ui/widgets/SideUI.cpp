/*
 * Offers money for a rewarded ad from an element that slides in at the side before play. Start
 * parks it off its resting place, fixes the amount and, on a qualifying level, calls Setup, which
 * records the offer and slides it in after a delay. It leaves through Hide when the characters
 * start, or through Click when the ad button reports back. Both set _leaving and kill the pending
 * call and the slide, so a cancelled offer can't appear late.
 */
#include "game/ui/widgets/SideUI.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "game/characters/CharactersBase.h"
#include "game/common/Helpers.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/LevelLoader.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/victory/VictoryFeedback.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace UI {

using LevelsData::LevelLoader;

void SideUI::Fields(Engine::FieldTable<SideUI>& t) {
    t.Field("textLabel", &SideUI::textLabel)
        .Field("baseMoney", &SideUI::baseMoney)
        .Field("moneyGain", &SideUI::moneyGain)
        .Field("button", &SideUI::button)
        .Method("Setup", &SideUI::Setup)
        .Method("Hide", &SideUI::Hide)
        .Method("Click", &SideUI::Click);
}

std::string SideUI::LevelKey(int levelNumber) {
    return "side_ad_level_" + std::to_string(levelNumber);
}

bool SideUI::IsSideLevel(int levelNumber) {
    return Base::Helpers::IsNumberInPeriod(FirstLevelNumber, LevelNumberStep, levelNumber);
}

// Computed in 64 bits so that a large count can't overflow before the clamp: 100000 offers at a
// gain of 50000 make 5,000,000,000, beyond a 32-bit int. In the plain case, base 100, gain 50 and
// count 3 give 250, if that lies within the limits.
int SideUI::OfferedMoney(int base, int gain, int count) {
    const std::int64_t offered = std::int64_t{base} + std::int64_t{count} * std::int64_t{gain};
    return static_cast<int>(std::clamp<std::int64_t>(offered, MinMoney, MaxMoney));
}

void SideUI::Start() {
    Engine::Context& ctx = Ctx();
    Engine::Transform& t = GetTransform();
    // The resting place has to be read before the element is moved, as both slides use positions
    // derived from it.
    basePosition = t.LocalPosition();
    hidePosition = basePosition + Engine::Vector3{HideOffset, 0.0f, 0.0f};
    t.SetLocalPosition(hidePosition);
    // Stored as one more than the offers shown; kept below the int maximum so the next write fits.
    _count = ctx.store->ReadInt(CountKey, 1, 1, INT_MAX - 1);
    // Fixed once here, so the label and the payment in Click use the same amount.
    money = OfferedMoney(baseMoney, moneyGain, _count);

    const LevelLoader* loader = LevelLoader::Loader.Get();
    const int level = loader ? loader->Level() : 0;
    _levelNumber = level + 1;
    const bool special = loader && loader->IsSpecialLevelSelected();
    // The loader's level is one below the level number, so level > 4 means number 6 or higher. The
    // stored key keeps a level from making its offer again.
    if (IsSideLevel(_levelNumber) && level > 4 && !ctx.store->HasKey(LevelKey(_levelNumber)) && !special)
        Setup();
    if (Engine::Text* label = textLabel.Get()) label->text = "+" + std::to_string(money);

    Engine::Handle<SideUI> self(this);
    if (RewardedButton* b = button.Get()) {
        b->AddListener([self](bool watched) {
            if (SideUI* side = self.Get()) side->Click(watched);
        });
    }
    if (auto* roster = CharactersLogic::CharactersBase::Instance.Get()) {
        roster->OnStart.AddListener(this, [self] {
            if (SideUI* side = self.Get()) side->Hide();
        });
    }
}

// The level checks sit in Start, so a call by the registered name "Setup" makes the offer without
// them.
void SideUI::Setup() {
    if (_leaving) return;
    Engine::Handle<SideUI> self(this);
    // A repeated call during the delay restarts it instead of recording the offer twice.
    _setupCall.Kill();
    _setupCall = Ctx().tweens.DelayedCall(SetupDelay, [self] {
        SideUI* side = self.Get();
        if (!side || side->_leaving) return;
        Engine::PreferencesStore& store = *side->Ctx().store;
        // Recorded only when the offer really appears, so one cancelled during the delay uses up
        // neither the level nor a count.
        store.SetInt(LevelKey(side->_levelNumber), 1);
        store.SetInt(CountKey, side->_count + 1);
        store.Save();
        side->_offered = true;
        side->showSeq = Engine::DOLocalMove(side->GetTransform(), side->basePosition, SlideSeconds);
        ZorvikBridge::ZorvikBridge::TrackRewardedButtonShow(Placement);
        if (RewardedButton* b = side->button.Get()) b->Activate();
    });
}

void SideUI::Hide() {
    if (_leaving) return;
    _leaving = true;
    _offered = false;
    // Play may start before the slide-in: the set-up is cancelled with it.
    _setupCall.Kill();
    // The slide-in has to stop first, since it and the slide-out drive the same local position.
    showSeq.Kill();
    if (RewardedButton* b = button.Get()) b->Deactivate();
    Engine::Handle<Engine::GameObject> element(&GetGameObject());
    Engine::DOLocalMove(GetTransform(), hidePosition, SlideSeconds).OnComplete([element] {
        if (Engine::GameObject* go = element.Get()) go->Ctx().Destroy(go);
    });
}

void SideUI::Click(bool watched) {
    Engine::Context& ctx = Ctx();
    VictoryUI::VictoryFeedback::Sound(ctx, "Button");
    VictoryUI::VictoryFeedback::LightHaptic(ctx);
    // The money depends on the ad having been watched; the element goes away either way.
    if (watched)
        if (LevelLoader* loader = LevelLoader::Loader.Get())
            loader->Money().EarnMoney(money, "money_EarnRewardedMoney");
    // Makes a later Hide return at once instead of starting a slide on an element being destroyed.
    _leaving = true;
    _offered = false;
    _setupCall.Kill();
    showSeq.Kill();
    ctx.Destroy(&GetGameObject());
}

} // namespace UI
