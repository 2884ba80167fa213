/*
 * Offers a special level in exchange for a rewarded ad. The decision is taken once, by whichever
 * of Start and WillBeShown comes first, and the same step can take the rewarded button whose
 * result later arrives in OnAdClick. Show draws the level, and OnAdClick loads that same one after
 * a short delay while the window hides. Member flags turn repeated decisions, hides and ad results
 * into no-ops.
 */
#include "game/ui/shop/SpecialLevelOffer.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/facades/AudioController.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/LevelLoader.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/shop/PopupMotion.h"

namespace UI {

void SpecialLevelOffer::Fields(Engine::FieldTable<SpecialLevelOffer>& t) {
    t.Inherit<PregameManager::PregameWindow>()
        .Field("locationPreview", &SpecialLevelOffer::locationPreview)
        .Field("locationSprites", &SpecialLevelOffer::locationSprites)
        .Field("button", &SpecialLevelOffer::button)
        .Method("OnAdClick", &SpecialLevelOffer::OnAdClick);
}

bool SpecialLevelOffer::WillBeShown() {
    Decide();
    return _willBeShown;
}

void SpecialLevelOffer::Decide() {
    if (_decided) return;
    _decided = true;
    const LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    if (!loader || loader->IsBonusLevel || loader->IsSpecialLevelSelected()) return;
    const int index = loader->Level();
    // Indices 6, 13 and 20 pass the first test, as (6 + 1) % 7 is 0. The default 0 of a missing
    // key cannot pass for a considered index, because index 0 is already rejected: (0 + 1) % 7 is
    // 1.
    if ((index + 1) % Period != 0 || Ctx().store->GetInt(OfferedKey, 0) == index) return;
    // A catalogue without special levels has nothing to offer (the level is still marked).
    _willBeShown = !ZorvikBridge::ZorvikBridge::MoreAds() && loader->SpecialLevels() >= 1.0f;
    Engine::Handle<SpecialLevelOffer> self(this);
    _rewardedButton = PopupMotion::TakeRewardedButton(*this, Place, [self](bool watched) {
        if (SpecialLevelOffer* w = self.Get()) w->OnAdClick(watched);
    });
    // Written whatever _willBeShown came out as, and saved before the window opens, so a restart
    // on the same index does not offer it again.
    Ctx().store->SetInt(OfferedKey, index);
    Ctx().store->Save();
}

void SpecialLevelOffer::Show() {
    _showing = true;
    if (RewardedButton* b = _rewardedButton.Get()) b->Activate();
    PopupMotion::Sound(*this, "Popup");
    PopupMotion::PopIn(GetTransform());
    const LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    const int count = loader ? static_cast<int>(loader->SpecialLevels()) : 0;
    _randomedLevel = count > 0 ? Ctx().random.Range(0, count) : 0;
    // The preview list is filled separately from the catalogue and may be shorter; then the old
    // picture stays and the drawn level is still the one loaded.
    if (_randomedLevel < static_cast<int>(locationSprites.size())) {
        if (Engine::Image* preview = locationPreview.Get())
            preview->sprite = locationSprites[static_cast<std::size_t>(_randomedLevel)];
    } else {
        Ctx().log.Warning("SpecialLevelOffer: no preview for special level {0} ({1} previews)",
                          _randomedLevel, locationSprites.size());
    }
    PopupMotion::Dim(false);
    PopupMotion::TrackRewardedButtonShow(Place);
    PregameWindow::Show();
}

void SpecialLevelOffer::OnAdClick(bool isWatched) {
    if (!_showing || _resultTaken) return;
    _resultTaken = true;
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    if (isWatched && loader) {
        if (Audio::AudioController* audio = loader->AudioController())
            audio->SendAudioEvent("Music_stop", &audio->GlobalSoundObject());
        Engine::Handle<LevelsData::LevelLoader> kept(loader);
        // Copied so that the delayed call needs nothing from this window; the loader is reached
        // through a handle because it may be gone when the delay ends.
        const int level = _randomedLevel;
        Ctx().tweens.DelayedCall(LoadDelay, [kept, level] {
            LevelsData::LevelLoader* l = kept.Get();
            if (!l) return;
            l->Money().EarnMoney(Reward, std::string(MoneySource));
            l->LoadSpecial(level);
        });
    }
    // Reached for an unwatched ad too, which closes the window without a reward.
    Hide();
}

void SpecialLevelOffer::Hide() {
    if (!_showing) return;
    _showing = false;
    if (RewardedButton* b = _rewardedButton.Get()) b->Deactivate();
    PopupMotion::Sound(*this, "Button");
    PopupMotion::PopOut(GetTransform());
    PopupMotion::Undim();
    PregameWindow::Hide();
}

} // namespace UI
