/*
 * Sets up the menu's level row once, at Start, from the loader's level index. The columns are
 * coloured first; BiomIndex then picks the two pictures from the same level and column count.
 */
#include "game/ui/MenuLevelIndicator.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/common/Helpers.h"
#include "game/startup/LevelLoader.h"

#include <algorithm>
#include <cmath>

namespace UI::MainMenu {

namespace {
constexpr float BlinkSeconds = 0.3f;
}

// With 5 columns, level 7 gives x = 8 and ceil(8 / 5) − 1 = 1. Level 30 gives x = 31 mod 31 = 0,
// hence −1, which the clamp lifts to 0.
int MenuLevelIndicator::BiomIndex(int level, int columns, int images) {
    if (columns <= 0 || images <= 0) return -1;
    const double x = std::fmod(std::fmod(static_cast<double>(level) + 1.0, 90.0), 31.0);
    const double b = std::ceil(x / static_cast<double>(columns)) - 1.0;
    return static_cast<int>(std::clamp(b, 0.0, static_cast<double>(images - 1)));
}

void MenuLevelIndicator::Start() {
    const LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    // A missing loader counts as level 0, and a negative level is raised to 0 so that k below is a
    // valid index.
    const int level = std::max(0, loader ? loader->Level() : 0);
    const int n = static_cast<int>(columns.size());
    if (n == 0) {
        Ctx().log.Warning("MenuLevelIndicator: no columns; the level group is not shown");
    } else {
        // Level 7 of 5 columns gives k = 2: columns 0 and 1 are coloured, 1 is marked and 2
        // blinks.
        const int k = level % n;
        for (int i = 0; i < k; ++i)
            if (Engine::Image* c = columns[static_cast<std::size_t>(i)].Get()) c->color = completedColor;
        // At the first level of a group no level of it is completed yet: no marker.
        Engine::Image* last = k > 0 ? columns[static_cast<std::size_t>(k - 1)].Get() : nullptr;
        if (Engine::Transform* marker = last ? last->GetTransform().GetChild(0) : nullptr)
            marker->GetGameObject().SetActive(true);
        if (Engine::Image* current = columns[static_cast<std::size_t>(k)].Get()) {
            Base::Helpers::DOFadeAlpha(*current, 0.0f, BlinkSeconds).SetLoops(-1, Engine::LoopType::Yoyo);
            if (Engine::Transform* marker = current->GetTransform().GetChild(0))
                marker->GetGameObject().SetActive(false);
        }
    }
    const int images = static_cast<int>(biomImages.size());
    const int b = BiomIndex(level, n, images);
    if (b < 0) {
        if (images == 0) Ctx().log.Warning("MenuLevelIndicator: no biome pictures");
        return;
    }
    // The right picture wraps round: after the last one comes picture 0.
    if (Engine::Image* left = leftImage.Get()) left->sprite = biomImages[static_cast<std::size_t>(b)];
    if (Engine::Image* right = rightImage.Get())
        right->sprite = biomImages[static_cast<std::size_t>((b + 1) % images)];
}

} // namespace UI::MainMenu
