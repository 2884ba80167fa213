#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"

#include <string>
#include <vector>

namespace UI::MainMenu {

// The menu's progress through the current group of levels: one column per level of the group
// (completed ones coloured, the last completed one marked, the current one blinking) between the
// pictures of this group's biome and the next. With L the level index and n the columns, the current
// column is L mod n; the biome is ceil(((L + 1) mod 90 mod 31) / n) − 1, kept inside the pictures.
// With no column, or no picture, that part is left as it is (with a warning).
class MenuLevelIndicator : public Engine::Component {
public:
    Engine::Handle<Engine::Image> leftImage;
    Engine::Handle<Engine::Image> rightImage;
    std::vector<Engine::Handle<Engine::Image>> columns;
    std::vector<std::string> biomImages;
    Engine::Color bossColor{1, 1, 1, 1};
    Engine::Color completedColor{1, 1, 1, 1};
    Engine::Color otherColor{1, 1, 1, 1};

    // The biome picture index of level index `level` with `columns` columns and `images` pictures;
    // −1 when there is no column or no picture.
    static int BiomIndex(int level, int columns, int images);

    void Start() override;

    static void Fields(Engine::FieldTable<MenuLevelIndicator>& t) {
        t.Field("leftImage", &MenuLevelIndicator::leftImage)
            .Field("rightImage", &MenuLevelIndicator::rightImage)
            .Field("columns", &MenuLevelIndicator::columns)
            .Field("biomImages", &MenuLevelIndicator::biomImages)
            .Field("bossColor", &MenuLevelIndicator::bossColor)
            .Field("completedColor", &MenuLevelIndicator::completedColor)
            .Field("otherColor", &MenuLevelIndicator::otherColor);
    }
};

} // namespace UI::MainMenu
