#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Image;
class Text;
class Transform;
} // namespace Engine
namespace LevelsData {
class Level;
class LevelLoader;
} // namespace LevelsData

namespace UI {

// The strip of upcoming levels at the top of the HUD: the current level's block of n levels (n = the
// icons under iconsDomain, ten in the shipped canvas), with an icon on the boss, weapon-unlock and
// special levels and three fills marking the levels done, the current one and the next one.
//
// Awake writes the label; Start fills the strip once (n level lookups). The slots show the levels
// that will really be played: past the end of the catalogue the loader's loop picks them, not the
// index modulo the catalogue's size.
class LevelProgressionBar : public Engine::Component {
public:
    // Weapon-unlock icons are shown only below this level.
    static constexpr int LastWeaponIconLevel = 43;

    Engine::Handle<Engine::Image> completedLevelsBar;
    Engine::Handle<Engine::Image> nextLevelsBar;
    Engine::Handle<Engine::Text> levelLabel;
    Engine::Handle<Engine::Image> currentLevelBar;
    Engine::Handle<Engine::Transform> iconsDomain;
    std::string iconBoss;
    std::string iconBossPassed;
    std::string iconWeapon;
    std::string iconWeaponPassed;
    std::string iconSpecial;
    int currentLevel = 0;
    std::vector<Engine::Handle<Engine::Image>> icons;

    // The level record played at a loader Level (stored index + 1): the tutorial at 0, and past the
    // catalogue's end the one the loop picks. Empty without a loader or catalogue.
    static std::shared_ptr<LevelsData::Level> LevelPlayedAt(const LevelsData::LevelLoader& loader, int level);

    // Moves the strip up out of the screen (local height 1200 in 0.35 s).
    void Hide();

    void Awake() override;
    void Start() override;

    static void Fields(Engine::FieldTable<LevelProgressionBar>& t);
};

} // namespace UI
