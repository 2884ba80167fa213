/*
 * Fills the level strip once from the loader's current level. Awake stores that level and writes
 * the label; Start depends on the stored value to place the level in its block, set the three
 * fills and choose an icon for each slot through LevelPlayedAt.
 */
#include "game/ui/widgets/LevelProgressionBar.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/startup/LevelLoader.h"

namespace UI {

using LevelsData::LevelLoader;

namespace {
// Each slot of the strip is a tenth of the fills.
constexpr float SlotFill = 0.1f;
const Engine::Color PassedTint{0.5f, 0.5f, 0.5f, 1.0f};
} // namespace

void LevelProgressionBar::Fields(Engine::FieldTable<LevelProgressionBar>& t) {
    t.Field("completedLevelsBar", &LevelProgressionBar::completedLevelsBar)
        .Field("nextLevelsBar", &LevelProgressionBar::nextLevelsBar)
        .Field("levelLabel", &LevelProgressionBar::levelLabel)
        .Field("currentLevelBar", &LevelProgressionBar::currentLevelBar)
        .Field("iconsDomain", &LevelProgressionBar::iconsDomain)
        .Field("iconBoss", &LevelProgressionBar::iconBoss)
        .Field("iconBossPassed", &LevelProgressionBar::iconBossPassed)
        .Field("iconWeapon", &LevelProgressionBar::iconWeapon)
        .Field("iconWeaponPassed", &LevelProgressionBar::iconWeaponPassed)
        .Field("iconSpecial", &LevelProgressionBar::iconSpecial)
        .Method("Hide", &LevelProgressionBar::Hide);
}

// Loader level 0 gives a stored index of -1 and so the tutorial; level 5 gives 4, which the loader
// maps to a catalogue index. An empty catalogue returns null before any lookup by index.
std::shared_ptr<LevelsData::Level> LevelProgressionBar::LevelPlayedAt(const LevelLoader& loader, int level) {
    const auto& catalogue = loader.selectedLevelsData;
    if (!catalogue) return nullptr;
    const int stored = level - 1;
    if (stored < 0) return catalogue->tutorialLevel;
    if (catalogue->LevelsCount() == 0) return nullptr;
    return catalogue->Get(loader.GetNextLevelIndex(stored));
}

void LevelProgressionBar::Awake() {
    const LevelLoader* loader = LevelLoader::Loader.Get();
    currentLevel = loader ? loader->Level() : 0;
    // Levels count from 0 in the loader and from 1 on screen, so level 0 reads "LEVEL 1".
    if (Engine::Text* label = levelLabel.Get()) label->text = "LEVEL " + std::to_string(currentLevel + 1);
}

void LevelProgressionBar::Start() {
    // Zero scale hides the strip on the first level; the rest of the set-up still runs.
    if (currentLevel == 0) GetTransform().SetLocalScale(Engine::Vector3::Zero());
    icons.clear();
    if (Engine::Transform* domain = iconsDomain.Get())
        for (Engine::Transform* child : domain->Children())
            if (auto* image = child->GetGameObject().GetComponent<Engine::Image>()) icons.emplace_back(image);
    const int n = static_cast<int>(icons.size());
    // Without icons the strip has no blocks to place the level in: it keeps its fills as they are.
    if (n == 0) return;
    // The level's place in its block. With ten icons, level 23 gives f = 3, fills of 0.2, 0.3 and
    // 0.4, and slots standing for levels 20 to 29.
    const int f = currentLevel % n;
    if (Engine::Image* bar = completedLevelsBar.Get()) bar->fillAmount = static_cast<float>(f - 1) * SlotFill;
    if (Engine::Image* bar = currentLevelBar.Get()) bar->fillAmount = static_cast<float>(f) * SlotFill;
    if (Engine::Image* bar = nextLevelsBar.Get()) bar->fillAmount = static_cast<float>(f + 1) * SlotFill;

    const LevelLoader* loader = LevelLoader::Loader.Get();
    for (int i = 0; i < n; ++i) {
        Engine::Image* icon = icons[static_cast<std::size_t>(i)].Get();
        if (!icon) continue;
        const auto level = loader ? LevelPlayedAt(*loader, currentLevel - f + i) : nullptr;
        const std::string* sprite = nullptr;
        // The order decides when a level has several flags: boss, then weapon, then special. The
        // weapon limit tests the current level, not the slot's, so at level 42 later slots of the
        // block still show weapon icons, while from 43 on such a level can only fall through to
        // the special icon.
        if (level && level->isBossLevel)
            sprite = &iconBoss;
        else if (level && level->isWeaponUnlockLevel && currentLevel < LastWeaponIconLevel)
            sprite = &iconWeapon;
        else if (level && level->isSpecialLevel)
            sprite = &iconSpecial;
        if (!sprite) {
            // Only the alpha is cleared, so the slot keeps its object and its place in the strip.
            icon->color.a = 0.0f;
            continue;
        }
        icon->sprite = *sprite;
        // At level 23 this dims slots 0 and 1, matching the completed fill of 0.2.
        if (i < f - 1) icon->color = PassedTint;
    }
}

void LevelProgressionBar::Hide() {
    Engine::DOLocalMoveY(GetTransform(), 1200.0f, 0.35f);
}

} // namespace UI
