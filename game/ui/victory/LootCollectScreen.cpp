/*
 * Builds the list of prizes, flies their icons into place and pays them out when the player
 * leaves. One of the two set-up methods must choose the layouts first; Prepare then fills
 * m_lootEntry, picks the matching layout and hides what Show will reveal. Both ways out meet in
 * OnNextScreenButtonClicked, which grants the entries, pays the prize and loads the next level;
 * Claim2XClick adds its extra share first and then calls it. The _claimed flag and the
 * controller's TakeExit keep the exit from being taken twice.
 */
#include "game/ui/victory/LootCollectScreen.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Helpers.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/Money.h"
#include "game/ui/victory/MoneyEntry.h"
#include "game/ui/victory/SkillEntry.h"
#include "game/ui/victory/VictoryFeedback.h"
#include "game/ui/victory/VictoryUIController.h"

#include <string>

namespace UI::VictoryUI {

using LevelsData::LevelLoader;

namespace {
void ScaleTo(Engine::Transform* t, float s) {
    if (t) t->SetLocalScale({s, s, s});
}
Engine::Transform* Of(const Engine::Handle<Engine::Button>& b) {
    Engine::Button* button = b.Get();
    return button ? &button->GetTransform() : nullptr;
}
} // namespace

void LootCollectScreen::Fields(Engine::FieldTable<LootCollectScreen>& t) {
    t.Inherit<PregameManager::PregameWindow>()
        .Field("skillsKeys", &LootCollectScreen::skillsKeys)
        .Field("moneySprite", &LootCollectScreen::moneySprite)
        .Field("layoutGroups", &LootCollectScreen::layoutGroups)
        .Field("layoutGroupsFull", &LootCollectScreen::layoutGroupsFull)
        .Field("lootIcons", &LootCollectScreen::lootIcons)
        .Field("aura", &LootCollectScreen::aura)
        .Field("lootBg", &LootCollectScreen::lootBg)
        .Field("claim", &LootCollectScreen::claim)
        .Field("claim2X", &LootCollectScreen::claim2X)
        .Field("continueButtonCentered", &LootCollectScreen::continueButtonCentered)
        .Method("OnNextScreenButtonClicked", &LootCollectScreen::OnNextScreenButtonClicked)
        .Method("Claim2XClick", &LootCollectScreen::Claim2XClick)
        .Method("SetupForOldStyle", &LootCollectScreen::SetupForOldStyle)
        .Method("SetupForShortStyle", &LootCollectScreen::SetupForShortStyle);
}

void LootCollectScreen::SetupForOldStyle() {
    m_delay = 0.5f;
    m_selectedLayoutGroups = &layoutGroupsFull;
}

// Leaves m_delay alone: it is 0.2 s by default, but stays at 0.5 s if the old style was set up
// earlier on the same screen.
void LootCollectScreen::SetupForShortStyle() {
    m_selectedLayoutGroups = &layoutGroups;
}

void LootCollectScreen::Prepare() {
    Engine::Context& ctx = Ctx();
    LevelLoader* loader = LevelLoader::Loader.Get();
    VictoryUIController* v = controller.Get();
    // A missing loader counts as level 0 and a missing controller as no stars, which leaves a
    // money entry of zero and no skill.
    const int level = loader ? loader->Level() : 0;
    const int stars = v ? v->Stars : 0;
    // True means the centred continue, false the two claims. Level index 2 gives 3 % 3 = 0 and so
    // the claims; index 3 gives 4 % 3 = 1 and so continue.
    m_adButtonsActive = level <= 1 || (level + 1) % 3 != 0;
    if (Engine::Button* b = continueButtonCentered.Get()) b->GetGameObject().SetActive(false);
    // Scaled to zero here so that the tweens in Show can grow them from nothing.
    for (Engine::Transform* t : {Of(continueButtonCentered), Of(claim), Of(claim2X)})
        ScaleTo(t, 0.0f);
    for (const auto& h : {aura, lootBg})
        if (Engine::Image* i = h.Get()) i->color = Engine::Color{1, 1, 1, 0};
    Engine::Vector3 p = GetTransform().LocalPosition();
    p.y = 0.0f;
    GetTransform().SetLocalPosition(p);
    m_unlockedSkills = 0;
    // The number of stored count keys is the number of skills the player has. Below level 21 with
    // fewer than two stars it stays zero.
    if (level > 20 || stars > 1)
        for (const char* key : SkillCountKeys)
            if (ctx.store->HasKey(key)) ++m_unlockedSkills;
    const int baseMoney = v ? v->BaseMoney : 0;
    ctx.log.Info("Setting value to {0}", baseMoney);
    m_lootEntry.clear();
    if (level % 2 == 1 && m_unlockedSkills > 0 && stars == 3) {
        // A key among the first unlocked ones, in the table's order.
        std::vector<std::string> keys;
        // The count is applied as a prefix of the table: with two keys stored, the first two
        // entries are candidates. The table must therefore list the skills in the order they
        // unlock, or a skill the player lacks could be drawn.
        for (const auto& [key, sprite] : skillsKeys)
            if (static_cast<int>(keys.size()) < m_unlockedSkills) keys.push_back(key);
        if (!keys.empty()) {
            auto skill = std::make_shared<SkillEntry>();
            skill->PrefsKey = Base::Helpers::Random(ctx, keys);
            skill->Icon = skillsKeys[skill->PrefsKey];
            // Only odd levels get here, so levels 1 and 3 give two uses, 5 to 29 give one, and 31
            // onwards two again.
            skill->Value = level >= 5 && level < 30 ? 1 : 2;
            m_lootEntry.push_back(skill);
        }
    }
    Base::Helpers::Shuffle(ctx, m_lootEntry);
    auto money = std::make_shared<MoneyEntry>();
    money->Icon = moneySprite;
    money->Value = v ? v->EarnedMoney() : 0;
    // Inserted after the shuffle, so money always takes the first icon and the first place of the
    // layout.
    m_lootEntry.insert(m_lootEntry.begin(), money);
    // Stops at the shorter of the two lists; icons without an entry keep the sprite and label they
    // had.
    for (std::size_t i = 0; i < m_lootEntry.size() && i < lootIcons.size(); ++i) {
        Engine::Image* icon = lootIcons[i].Get();
        if (!icon) continue;
        icon->sprite = m_lootEntry[i]->Icon;
        if (Engine::Transform* child = icon->GetTransform().GetChild(0))
            if (auto* label = child->GetGameObject().GetComponent<Engine::Text>())
                label->text = std::to_string(m_lootEntry[i]->Value);
    }
    const int groups = m_selectedLayoutGroups ? static_cast<int>(m_selectedLayoutGroups->size()) : 0;
    // The number of entries less one selects the layout: money alone uses group 0, money with a
    // skill group 1. If no set-up method was called there are no groups, and Show then leaves the
    // icons where they are. The chosen pointer refers into the layout vector, which must not be
    // resized before Show has used it.
    const int entry = static_cast<int>(m_lootEntry.size()) - 1;
    m_selectedLayoutGroup =
        entry < groups ? &(*m_selectedLayoutGroups)[static_cast<std::size_t>(entry)] : nullptr;
    if (!m_selectedLayoutGroup)
        ctx.log.Warning("LootCollectScreen: no layout for {0} loot entries", entry + 1);
    if (m_adButtonsActive) {
        if (Engine::Button* b = claim.Get()) b->GetGameObject().SetActive(false);
        if (Engine::Button* b = claim2X.Get()) b->GetGameObject().SetActive(false);
        if (Engine::Button* b = continueButtonCentered.Get()) b->GetGameObject().SetActive(true);
    }
}

// The reveal waits m_delay seconds and goes through a handle, since the screen may be destroyed in
// that time.
void LootCollectScreen::Show() {
    VictoryScreen::Show();
    Engine::Handle<LootCollectScreen> self(this);
    Ctx().tweens.DelayedCall(m_delay, [self] {
        LootCollectScreen* s = self.Get();
        if (!s) return;
        if (Engine::Image* a = s->aura.Get()) Base::Helpers::DOFadeAlpha(*a, 0.254902f, 0.25f);
        if (Engine::Image* b = s->lootBg.Get()) Base::Helpers::DOFadeAlpha(*b, 0.6f, 0.25f);
        if (const LayoutGroup* group = s->m_selectedLayoutGroup) {
            for (int k = 0; k < group->Length(); ++k) {
                Engine::Transform* place = (*group)[k];
                Engine::Image* icon = k < static_cast<int>(s->lootIcons.size())
                                          ? s->lootIcons[static_cast<std::size_t>(k)].Get()
                                          : nullptr;
                if (!place || !icon) continue;
                // Icons start one after another: the first after 0.1 s, arriving at 0.35 s, the
                // second after 0.2 s, arriving at 0.45 s.
                const float delay = static_cast<float>(k + 1) / 10.0f;
                icon->GetTransform().SetLocalScale(icon->GetTransform().LocalScale() * 0.5f);
                Engine::DOMove(icon->GetTransform(), place->Position(), 0.25f).SetDelay(delay);
                Engine::DOScale(icon->GetTransform(), 1.45f, 0.25f).SetDelay(delay);
            }
        }
        // The single claim starts to grow a full second after the other buttons.
        if (Engine::Transform* t = Of(s->claim)) Engine::DOScale(*t, 1.45f, 0.25f).SetDelay(1.0f);
        if (Engine::Transform* t = Of(s->continueButtonCentered)) Engine::DOScale(*t, 1.45f, 0.25f);
        if (Engine::Transform* t = Of(s->claim2X)) {
            Engine::Handle<Engine::Transform> pulsing(t);
            // Growing and pulsing both drive the scale, so the pulse starts only when the growth
            // has ended.
            Engine::DOScale(*t, 1.45f, 0.25f).OnComplete([pulsing] {
                if (Engine::Transform* p = pulsing.Get()) Base::Helpers::DOLoopedPulse(*p);
            });
        }
    });
}

// The centred continue is not covered; repeated calls from it are stopped by _claimed.
void LootCollectScreen::SetClaimsInteractable(bool value) {
    for (const auto& b : {claim, claim2X})
        if (Engine::Button* button = b.Get()) button->interactable = value;
}

void LootCollectScreen::OnNextScreenButtonClicked() {
    if (_claimed) return;
    VictoryUIController* v = controller.Get();
    // A refused exit returns before _claimed is set and before anything is granted, paid or
    // loaded.
    if (v && !v->TakeExit()) return;
    _claimed = true;
    VictoryFeedback::Sound(Ctx(), "Button");
    SetClaimsInteractable(false);
    VictoryFeedback::LightHaptic(Ctx());
    for (const auto& entry : m_lootEntry)
        entry->Process(*Ctx().store, 1);
    Ctx().store->Save();
    // The prize, once: the single one unless the doubled claim paid first.
    if (v) v->PayPrize(v->EarnedMoney(), LevelsData::Money::MoneyEarnLevelPrize);
    if (LevelLoader* loader = LevelLoader::Loader.Get()) loader->LoadNext(m_showAd);
}

// Locks both claims while the ad is pending but leaves _claimed unset, because the callback and
// the shared exit both return early once it is set.
void LootCollectScreen::Claim2XClick() {
    if (_claimed) return;
    VictoryFeedback::Sound(Ctx(), "Button");
    SetClaimsInteractable(false);
    VictoryFeedback::LightHaptic(Ctx());
    Engine::Handle<LootCollectScreen> self(this);
    ZorvikBridge::ZorvikBridge::ShowRewarded("ad_rewarded_MultiplyButton", [self](bool watched) {
        LootCollectScreen* s = self.Get();
        // The ad's result arrives later, when the screen may be gone or already claimed another
        // way.
        if (!s || s->_claimed) return;
        if (!watched) {
            // Nothing granted; the player may claim again.
            s->SetClaimsInteractable(true);
            return;
        }
        // This is the first of two grants; OnNextScreenButtonClicked processes the same entries
        // again, so a skill entry worth one use gives two in all.
        for (const auto& entry : s->m_lootEntry)
            entry->Process(*s->Ctx().store, 1);
        // Must come before OnNextScreenButtonClicked, which asks for the single prize: the first
        // payment is the one that counts. With 100 earned, 200 is paid.
        if (VictoryUIController* v = s->controller.Get())
            v->PayPrize(2 * v->EarnedMoney(), LevelsData::Money::MoneyEarnLevelDoublePrize);
        // Passed to LoadNext by the shared exit, in place of the default true.
        s->m_showAd = false;
        s->OnNextScreenButtonClicked();
    });
}

} // namespace UI::VictoryUI
