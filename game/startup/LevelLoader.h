#pragma once

#include "engine/assets/SceneHandle.h"
#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventList.h"
#include "engine/tween/Tween.h"
#include "game/facades/AudioController.h"
#include "game/startup/Level.h"
#include "game/startup/LevelData.h"
#include "game/startup/Money.h"
#include "game/startup/OnScreenLoading.h"
#include "game/startup/Stars.h"
#include "game/startup/StringDataDictionary.h"
#include "game/startup/TemplatePreloader.h"
#include "game/weapons/WeaponsProgression.h"

#include <memory>
#include <string>
#include <utility>

namespace LevelsData {

// The entry of the game and the single global entry for level selection. Its start-up task waits for
// the ads SDK while the loading bar fills, preloads the interface and chest templates, chooses the
// level catalogue by the remote flags, restores money, stars and the current level, and loads the
// current level's scene. It survives every scene load.
class LevelLoader : public Engine::Component {
public:
    static inline Engine::Handle<LevelLoader> Loader;

    StringDataDictionary levelsData;
    Engine::Handle<Base::TemplatePreloader> templatePreloader;
    Engine::Handle<Base::OnScreenLoading> onScreenLoading;
    std::shared_ptr<LevelData> selectedLevelsData;
    Engine::Handle<Weapons::WeaponsProgression> weaponsProgression;
    int loopLevelStartIndex = 0;
    bool IsBonusLevel = false;
    bool FirstLevelLoad = false;
    Engine::EventList<> onGameBegan;

    // The stored current level index + 1: 0 while the tutorial is current.
    int Level() const;
    const std::shared_ptr<LevelsData::Level>& SelectedLevel() const { return _selectedLevel; }
    // Tests of a level's parts select a level record without a catalogue.
    void SelectLevelForTests(std::shared_ptr<LevelsData::Level> level) { SetSelectedLevel(std::move(level)); }
    Audio::AudioController* AudioController() const { return audioController.Get(); }
    LevelsData::Money& Money() const { return *money; }
    // The money counter, or null before start-up has created it.
    LevelsData::Money* MoneyIfCreated() const { return money.get(); }
    LevelsData::Stars& Stars() const { return *stars; }
    int LastSelectedSpecial() const { return lastSelectedSpecial; }
    const Engine::SceneHandle& SceneHandle() const { return _sceneHandle; }

    void ResetSettings(bool withLoad);
    void LevelUp();
    void UnLevelUp();
    std::shared_ptr<LevelsData::Level> GetNextLevel() const;
    void LoadNext(bool showAd);
    bool IsSpecialLevelSelected() const;
    void LoadSpecial();
    void LoadSpecial(int index);
    float SpecialLevels() const;
    void LoadCustom(int i, bool bonus);
    std::string GetActiveSceneName() const;
    std::shared_ptr<LevelsData::Level> GetLevel(int index) const;
    // Past the end of the list the levels from loopLevelStartIndex − 1 to n − 2 repeat.
    int GetNextLevelIndex(int levelIndex) const;
    void LoadTemplateLevel();

    void Start() override;
    void OnDestroy() override;

    static void Fields(Engine::FieldTable<LevelLoader>& t) {
        t.Field("levelsData", &LevelLoader::levelsData)
            .Field("templatePreloader", &LevelLoader::templatePreloader)
            .Field("onScreenLoading", &LevelLoader::onScreenLoading)
            .Field("weaponsProgression", &LevelLoader::weaponsProgression)
            .Field("loopLevelStartIndex", &LevelLoader::loopLevelStartIndex)
            .Field("IsBonusLevel", &LevelLoader::IsBonusLevel)
            .Field("onGameBegan", &LevelLoader::onGameBegan)
            .Check(&LevelLoader::CheckCatalogues);
    }
    // The catalogues "regular", "hard" and "extended" must exist, each with a tutorial level and a
    // non-empty level list, and loopLevelStartIndex must lie in 1..n−1 for each (at 0 the loop would
    // pick index −1).
    static void CheckCatalogues(const LevelLoader& loader, Engine::ContentReader& reader);

private:
    Engine::Task StartUp();
    Engine::Task LoadLevel();
    void SetSelectedLevel(std::shared_ptr<LevelsData::Level> level);
    void RemoveMoneyListeners();
    int CurrentLevelIndex() const;
    std::shared_ptr<LevelsData::Level> Copy(const std::shared_ptr<LevelsData::Level>& level) const;

    std::shared_ptr<LevelsData::Level> _selectedLevel;
    Engine::SceneHandle _sceneHandle;
    Engine::Handle<Audio::AudioController> audioController;
    std::unique_ptr<LevelsData::Money> money;
    std::unique_ptr<LevelsData::Stars> stars;
    int lastSelectedSpecial = 0;
};

} // namespace LevelsData
