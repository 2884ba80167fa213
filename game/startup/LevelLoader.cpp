/*
 * Takes the game from start-up to each level's scene. StartUp runs as a coroutine, picks the
 * catalogue and creates the money and stars objects. After that, the loading methods set the
 * selected level, drop the money listeners and go through LoadTemplateLevel, which starts
 * LoadLevel to preload character groups and then load the scene. Progress lives in the saved level
 * index, where a negative value means the tutorial, and _sceneHandle stands for the latest scene
 * load.
 */
#include "game/startup/LevelLoader.h"

#include "engine/Context.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/facades/AudioController.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/DontDestroyOnLoadManager.h"
#include "game/startup/OnScreenLoading.h"
#include "game/startup/SavedProgress.h"
#include "game/startup/TemplatePreloader.h"
#include "platform/haptics/Haptics.h"

#include <algorithm>

namespace LevelsData {

using Bridge = ZorvikBridge::ZorvikBridge;

void LevelLoader::CheckCatalogues(const LevelLoader& loader, Engine::ContentReader& reader) {
    for (const char* key : {"regular", "hard", "extended"}) {
        auto it = loader.levelsData.find(key);
        if (it == loader.levelsData.end() || !it->second) {
            auto atTable = reader.Enter("levelsData");
            reader.Fail(std::string("the level catalogue \"") + key + "\" is missing");
        }
        // Relies on Fail not returning, since a missing catalogue would be dereferenced here.
        const LevelData& catalogue = *it->second;
        if (!catalogue.tutorialLevel)
            reader.Fail(std::string("the catalogue \"") + key + "\" has no tutorial level");
        const int n = catalogue.LevelsCount();
        if (n == 0) reader.Fail(std::string("the catalogue \"") + key + "\" has no levels");
        // With 40 levels the start may be 1 to 39, which keeps the loop span in GetNextLevelIndex
        // at 1 or more. A catalogue with a single level cannot pass.
        if (loader.loopLevelStartIndex < 1 || loader.loopLevelStartIndex >= n) {
            auto atLoop = reader.Enter("loopLevelStartIndex");
            reader.Fail("expected 1 to " + std::to_string(n - 1) + " (below the " + std::to_string(n) +
                        " levels of \"" + key + "\"), got " + std::to_string(loader.loopLevelStartIndex));
        }
    }
}

int LevelLoader::CurrentLevelIndex() const {
    return SavedProgress(*Ctx().store).GameLevel();
}

int LevelLoader::Level() const {
    return CurrentLevelIndex() + 1;
}

void LevelLoader::Start() {
    StartCoroutine(StartUp());
}

void LevelLoader::OnDestroy() {
    if (_sceneHandle.IsValid()) Ctx().assets.UnloadScene(_sceneHandle);
    // Clears the global handle only while it still points here, so another loader that has
    // registered itself stays reachable.
    if (Loader.Get() == this) Loader.Reset();
}

Engine::Task LevelLoader::StartUp() {
    Engine::Context& ctx = Ctx();
    // 1. Haptics off for good; the sound bank; the loading screen.
    if (auto* haptics = ctx.services.Find<Platform::Haptics>()) haptics->SetHapticsActive(false);
    // Makes LoadLevel tie the loading screen to the first scene load.
    FirstLevelLoad = true;
    audioController = GetComponent<Audio::AudioController>();
    if (Audio::AudioController* audio = audioController.Get()) audio->LoadAudioBank();
    onScreenLoading = Base::OnScreenLoading::Instance;

    // 2. The SDK starts while the bar fills to at most a third.
    const float t = Engine::Mathf::Clamp01(ctx.time.FixedDeltaTime() * 10.0f);
    // The callback holds a handle rather than a pointer, because the screen may be destroyed
    // during the wait.
    Engine::Handle<Base::OnScreenLoading> screen = onScreenLoading;
    co_await Bridge::WaitForInitialization([screen, t](float p) {
        if (Base::OnScreenLoading* s = screen.Get())
            s->SetProgress(Engine::Mathf::Lerp(s->Progress(), p / 3.0f, t));
    });

    // 3. and 4. To half while the templates preload.
    const float from = screen ? screen->Progress() : 0.0f;
    // Starts from wherever the bar stopped, so it does not jump if the SDK was ready before a
    // third was reached.
    Engine::Tween bar = ctx.tweens.Float(from, 0.5f, 0.5f, [screen](float v) {
        if (Base::OnScreenLoading* s = screen.Get()) s->SetProgress(v);
    });
    if (Base::TemplatePreloader* preloader = templatePreloader.Get())
        co_await preloader->PreloadAll();
    else
        ctx.log.Error("LevelLoader: no template preloader is set");
    // The tween must not go on writing to the bar once LoadLevel hands it to the scene load.
    bar.Kill(true);

    // 5. The catalogue by the remote flags.
    const char* key = Bridge::Harder() ? "hard" : Bridge::ExtendedEdition() ? "extended" : "regular";
    // The harder flag wins when both flags are set. A missing or null entry falls back to the
    // regular catalogue.
    if (auto it = levelsData.find(key); it != levelsData.end() && it->second) {
        selectedLevelsData = it->second;
    } else {
        ctx.log.Error("LevelLoader: no level catalogue \"{0}\"", key);
        if (auto regular = levelsData.find("regular"); regular != levelsData.end())
            selectedLevelsData = regular->second;
    }

    // The weapon mark below is written only when absent, so a returning player keeps theirs. A
    // stored index of -1 gives Level() 0 and a mark of 1.
    SavedProgress saved(*ctx.store);
    // 6. and 7.
    if (!saved.HasWeaponLastUnlockLevel()) saved.SaveWeaponLastUnlockLevel(Level() + 1);
    saved.SaveVersion(ctx.app.Version());
    // 8.
    if (!Bridge::ADsDisabled) Bridge::ShowBanner();
    // 9.
    Loader = this;
    // The level scene is loaded in Single mode, which replaces the current scenes, so the object
    // has to be marked before that.
    Base::DontDestroyOnLoadManager::DontDestroyOnLoad(GetGameObject());
    // 10. and 11.
    money = std::make_unique<LevelsData::Money>(ctx);
    // Money() and Stars() dereference these pointers unchecked, so both must exist before the
    // level scene can use them.
    stars = std::make_unique<LevelsData::Stars>(ctx);
    saved.SaveStartingWeaponUnlocked();
    // 12.
    ResetSettings(false);
    // ResetSettings(false) only selected the level, so the weapon progression is loaded before the
    // scene load begins.
    if (Weapons::WeaponsProgression* weapons = weaponsProgression.Get())
        weapons->LoadProgression();
    else
        ctx.log.Error("LevelLoader: no weapon progression is set");
    // This only starts the load, so onGameBegan does not mean that the scene is ready.
    LoadTemplateLevel();
    // 13.
    onGameBegan.Invoke();
}

void LevelLoader::SetSelectedLevel(std::shared_ptr<LevelsData::Level> level) {
    // Compares pointers, not contents: a fresh copy counts as a new level, while selecting the
    // same catalogue entry again leaves the status alone.
    if (level != _selectedLevel) Bridge::ResetLevelStatus();
    _selectedLevel = std::move(level);
}

void LevelLoader::RemoveMoneyListeners() {
    // The money object outlives each level, so listeners from the previous one would otherwise
    // stay attached. It is null until StartUp creates it.
    if (money) money->OnMoneyChangeEvent.RemoveAllListeners();
}

std::shared_ptr<LevelsData::Level> LevelLoader::Copy(const std::shared_ptr<LevelsData::Level>& level) const {
    return level ? std::make_shared<LevelsData::Level>(*level) : nullptr;
}

int LevelLoader::GetNextLevelIndex(int levelIndex) const {
    Ctx().log.Info("Getting index from levelIndex: {0}", levelIndex);
    const int n = selectedLevelsData ? selectedLevelsData->LevelsCount() : 0;
    // Negative indices pass through unchanged; ResetSettings handles them beforehand, and Get
    // returns nullptr for them.
    if (levelIndex < n) return levelIndex;
    const int span = n - loopLevelStartIndex;
    if (span <= 0) return std::max(0, n - 1); // rejected by the content check; never divide by zero
    // With 10 levels and a loop start of 3 the span is 7: index 10 gives 3 + 3 - 1 = 5, index 13
    // gives 8 and index 14 gives 2.
    return loopLevelStartIndex + (levelIndex % span) - 1;
}

void LevelLoader::ResetSettings(bool withLoad) {
    FirstLevelLoad = true;
    const int index = CurrentLevelIndex();
    if (!selectedLevelsData) return;
    // The tutorial is selected as a copy, regular levels as the shared catalogue entry.
    if (index < 0)
        SetSelectedLevel(Copy(selectedLevelsData->tutorialLevel));
    else
        SetSelectedLevel(selectedLevelsData->Get(GetNextLevelIndex(index)));
    RemoveMoneyListeners();
    if (withLoad) LoadTemplateLevel();
}

void LevelLoader::LevelUp() {
    // Bonus levels leave the stored progress untouched.
    if (IsBonusLevel) return;
    // From -1 this moves on from the tutorial to regular level 0.
    SavedProgress(*Ctx().store).SaveGameLevel(CurrentLevelIndex() + 1);
}

void LevelLoader::UnLevelUp() {
    if (IsBonusLevel) return;
    SavedProgress(*Ctx().store).SaveGameLevel(CurrentLevelIndex() - 1);
}

std::shared_ptr<LevelsData::Level> LevelLoader::GetNextLevel() const {
    if (!selectedLevelsData) return nullptr;
    return selectedLevelsData->Get(GetNextLevelIndex(CurrentLevelIndex()));
}

// Does not advance the stored index; LevelUp has to run first for the player to move on.
void LevelLoader::LoadNext(bool showAd) {
    IsBonusLevel = false;
    FirstLevelLoad = false;
    if (!selectedLevelsData) return;
    const int i = GetNextLevelIndex(CurrentLevelIndex());
    Ctx().log.Info("Next level index: {0}", i);
    SetSelectedLevel(selectedLevelsData->Get(i));
    RemoveMoneyListeners();
    if (showAd) {
        // The ad may close after the loader is gone, so the callback checks a handle. The level is
        // already selected; only the load waits.
        Engine::Handle<LevelLoader> self(this);
        Bridge::ShowInterstitial([self] {
            if (LevelLoader* loader = self.Get()) loader->LoadTemplateLevel();
        });
    } else {
        LoadTemplateLevel();
    }
}

bool LevelLoader::IsSpecialLevelSelected() const {
    return _selectedLevel && _selectedLevel->isSpecialLevel;
}

void LevelLoader::LoadSpecial() {
    if (!selectedLevelsData || selectedLevelsData->specialLevels.empty()) return;
    IsBonusLevel = true;
    if (auto* audio = AudioController()) audio->TryToMute();
    const auto& specials = selectedLevelsData->specialLevels;
    // The upper bound is exclusive: three special levels give 0, 1 or 2. This overload leaves
    // lastSelectedSpecial unchanged.
    SetSelectedLevel(
        Copy(specials[static_cast<std::size_t>(Ctx().random.Range(0, static_cast<int>(specials.size())))]));
    RemoveMoneyListeners();
    LoadTemplateLevel();
    if (auto* audio = AudioController()) audio->TryToUnmute();
}

void LevelLoader::LoadSpecial(int index) {
    if (!selectedLevelsData || index < 0 ||
        index >= static_cast<int>(selectedLevelsData->specialLevels.size())) {
        Ctx().log.Error("LevelLoader: no special level {0}", index);
        return;
    }
    lastSelectedSpecial = index;
    IsBonusLevel = true;
    if (auto* audio = AudioController()) audio->TryToMute();
    // Uses the catalogue entry itself, so loading the same special level twice running does not
    // reset the level status.
    SetSelectedLevel(selectedLevelsData->specialLevels[static_cast<std::size_t>(index)]);
    RemoveMoneyListeners();
    LoadTemplateLevel();
    if (auto* audio = AudioController()) audio->TryToUnmute();
}

float LevelLoader::SpecialLevels() const {
    return selectedLevelsData ? static_cast<float>(selectedLevelsData->specialLevels.size()) : 0.0f;
}

void LevelLoader::LoadCustom(int i, bool bonus) {
    IsBonusLevel = bonus;
    const int n = selectedLevelsData ? selectedLevelsData->LevelsCount() : 0;
    if (n == 0) return;
    // The count itself is allowed and wraps to the first level: with 10 levels, 12 is clamped to
    // 10 and loads level 0, and -3 also loads level 0.
    i = std::clamp(i, 0, n);
    Ctx().log.Info("Loading level {0}/{1}", i, i % n);
    SetSelectedLevel(selectedLevelsData->Get(i % n));
    Ctx().log.Info("Adding +{0}", i / n);
    RemoveMoneyListeners();
    LoadTemplateLevel();
}

std::string LevelLoader::GetActiveSceneName() const {
    const Engine::Scene* scene = Ctx().world.GetScene(Ctx().world.ActiveSceneId());
    return scene ? scene->name : "";
}

std::shared_ptr<LevelsData::Level> LevelLoader::GetLevel(int index) const {
    if (!selectedLevelsData) return nullptr;
    if (index < 0) return selectedLevelsData->tutorialLevel;
    const int n = selectedLevelsData->LevelsCount();
    // Wraps over the whole list, unlike GetNextLevelIndex: with 10 levels, index 12 gives level 2.
    return n > 0 ? selectedLevelsData->Get(index % n) : nullptr;
}

void LevelLoader::LoadTemplateLevel() {
    // 1. A load under way drops the request.
    if (_sceneHandle.IsValid()) {
        const float p = _sceneHandle.PercentComplete();
        // Progress of exactly 0 or 1 does not count as under way, so the request goes ahead.
        if (p != 0.0f && p != 1.0f) return;
    }
    // 2. Assets no longer referenced are released by the loader as their counts reach zero.
    if (Level() % 5 == 0) Ctx().log.Info("Releasing memory");
    // 3.
    if (_sceneHandle.IsValid()) {
        // Reached only when an earlier load left a valid handle, so the first load leaves the
        // start-up camera alone.
        if (Engine::Camera* main = Engine::Camera::Main(Ctx().world)) Ctx().Destroy(&main->GetGameObject());
        Ctx().assets.Release(_sceneHandle);
    }
    // 4.
    StartCoroutine(LoadLevel());
}

Engine::Task LevelLoader::LoadLevel() {
    // Keeps the level alive across the awaits, so a selection made meanwhile cannot free the list
    // being walked.
    std::shared_ptr<LevelsData::Level> level = _selectedLevel;
    if (!level) {
        Ctx().log.Error("LevelLoader: no level is selected");
        co_return;
    }
    for (SpawnUnit& unit : level->spawnUnits) {
        // Groups are shared between levels, and preloading a loaded one would append its handles a
        // second time.
        if (!unit.Group || unit.Group->IsLoaded()) continue;
        co_await unit.Group->Preload(Ctx());
        co_await Engine::NextFrame{};
    }
    _sceneHandle = Ctx().assets.LoadScene(level->scene, Engine::LoadSceneMode::Single, true, 100);
    // LoadNext clears the flag, so later levels load without driving the loading screen.
    if (FirstLevelLoad)
        if (Base::OnScreenLoading* screen = onScreenLoading.Get()) screen->StartUpdating(_sceneHandle);
}

} // namespace LevelsData
