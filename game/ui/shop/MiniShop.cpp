/*
 * Decides once whether the pre-level shop opens, then animates it in and out and destroys it after
 * closing. Start and WillBeShown both go through Decide, so whichever comes first settles the
 * answer and the other reuses it. Decide has the slots generated before Show animates them, and
 * leaves the object inactive. Hide starts the closing tweens, saves the mega pack flag if needed,
 * notifies the HUD and leaves the object active until the delayed destruction.
 */
#include "game/ui/shop/MiniShop.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/common/Helpers.h"
#include "game/facades/AudioController.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/LevelLoader.h"
#include "game/ui/UIController.h"
#include "game/ui/shop/SlotsGenerator.h"
#include "platform/haptics/Haptics.h"

namespace UI::MiniShop {

namespace {
using Bridge = ZorvikBridge::ZorvikBridge;
}

void MiniShop::Fields(Engine::FieldTable<MiniShop>& t) {
    t.Inherit<PregameManager::PregameWindow>()
        .Field("slotsGenerator", &MiniShop::slotsGenerator)
        .Field("background", &MiniShop::background)
        .Field("shopDomain", &MiniShop::shopDomain)
        .Field("continueButton", &MiniShop::continueButton)
        .Field("domainStartPos", &MiniShop::domainStartPos)
        .Field("domainEndPos", &MiniShop::domainEndPos)
        .Field("skillsForCheck", &MiniShop::skillsForCheck)
        .Method("ShowContinue", &MiniShop::ShowContinue);
}

void MiniShop::Awake() {
    Instance = this;
}

void MiniShop::OnDestroy() {
    // Clears the shared handle only if it still points here, so a shop that has since replaced
    // this one stays registered.
    if (Instance.Get() == this) Instance.Reset();
    m_showContinue.Kill();
}

void MiniShop::Start() {
    Decide();
}

bool MiniShop::WillBeShown() {
    Decide();
    return m_needToShow;
}

void MiniShop::Decide() {
    if (m_decided) return;
    m_decided = true;
    const LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    // Without a loader the level counts as 0 and the level is not treated as special.
    const int level = loader ? loader->Level() : 0;
    const bool special = loader && loader->IsSpecialLevelSelected();
    bool open = false;
    // A special level rules the shop out only in the extended edition; elsewhere it follows the
    // ordinary rules.
    if (!(Bridge::ExtendedEdition() && special)) {
        bool emptySkill = false;
        // A skill counts as empty only when its key is stored with the value 0; a key never stored
        // does not count.
        for (const std::string& key : skillsForCheck)
            if (Ctx().store->HasKey(key) && Ctx().store->GetInt(key, 0) == 0) emptySkill = true;
        // Either reason is enough, but both also need the level to be above the threshold. The + 1
        // turns an index into a count from one: with a step of 3, indices 2, 5 and 8 would match.
        open = (emptySkill || (level + 1) % EveryNthLevel == 0) && level > OpensAboveLevelIndex;
    }
    if (open) {
        SlotsGenerator* generator = slotsGenerator.Get();
        if (!generator)
            Ctx().log.Error("MiniShop on {0}: no slotsGenerator; the shop does not open",
                            GetGameObject().Name());
        // The generator has the last word: if Generate returns false, the shop stays closed even
        // though the level rules allow it.
        open = generator && generator->Generate();
    }
    m_needToShow = open;
    // Waits for the queue, or stays away for good.
    GetGameObject().SetActive(false);
}

void MiniShop::Show() {
    PregameWindow::Show();
    // Placed at the start position first, so that the move below covers the whole way to
    // domainEndPos.
    if (Engine::Transform* panel = shopDomain.Get()) panel->SetLocalPosition(domainStartPos);
    if (SlotsGenerator* generator = slotsGenerator.Get()) generator->Animate();
    if (Engine::Transform* button = continueButton.Get()) {
        button->SetLocalScale(Engine::Vector3::Zero());
        // The tween is kept so that ShowContinue, Hide or OnDestroy can cancel the delayed
        // appearance.
        m_showContinue = Engine::DOScale(*button, 1.0f, ShowSeconds).SetDelay(ContinueDelay);
    }
    if (Engine::Image* bg = background.Get()) Base::Helpers::DOFadeAlpha(*bg, OpenAlpha, ShowSeconds);
    if (Engine::Transform* panel = shopDomain.Get()) Engine::DOLocalMove(*panel, domainEndPos, ShowSeconds);
    Bridge::TrackRewardedButtonShow(MegaPackPlace);
}

void MiniShop::ShowContinue() {
    // Brings the button in early. The delayed tween is killed first, so that two tweens do not
    // drive the same scale.
    m_showContinue.Kill();
    if (Engine::Transform* button = continueButton.Get()) Engine::DOScale(*button, 1.0f, CloseSeconds);
}

void MiniShop::Hide() {
    // A second tap on continue finds the shop closing.
    if (IsHidden()) return;
    // Otherwise a pending appearance could grow the button again while it shrinks below.
    m_showContinue.Kill();
    if (Engine::Transform* panel = shopDomain.Get()) {
        panel->SetLocalPosition(domainEndPos);
        Engine::DOLocalMove(*panel, domainStartPos, CloseSeconds);
    }
    if (Engine::Image* bg = background.Get()) Base::Helpers::DOFadeAlpha(*bg, 0.0f, CloseSeconds);
    Engine::Handle<Engine::GameObject> self(&GetGameObject());
    // Runs when the button has shrunk or, without a button, after the same CloseSeconds, so the
    // shop is destroyed either way.
    auto destroy = [self] {
        if (Engine::GameObject* go = self.Get()) go->Ctx().Destroy(go);
    };
    if (Engine::Transform* button = continueButton.Get())
        Engine::DOScale(*button, 0.0f, CloseSeconds).OnComplete(destroy);
    else
        Ctx().tweens.DelayedCall(CloseSeconds, destroy);
    // Closing without having watched the mega pack ad stores 1 under this key and saves at once;
    // after a watched ad the stored value is left alone.
    if (!m_megaPackAdWasWatched) {
        Ctx().store->SetInt(MegaPackTrickKey, 1);
        Ctx().store->Save();
    }
    if (UIController* hud = UIController::Instance.Get()) hud->OnSlotsBuy.Invoke();
    if (LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get())
        if (Audio::AudioController* audio = loader->AudioController())
            audio->SendAudioEvent("Button", &GetGameObject());
    if (auto* haptics = Ctx().services.Find<Platform::Haptics>())
        haptics->PlayImpact(Platform::HapticImpact::Light);
    BaseHide();
    // Active again, so that the closing tweens finish before the shop goes.
    GetGameObject().SetActive(true);
}

} // namespace UI::MiniShop
