// Checks what a build carries of the developer panel: its three types are registered exactly when the
// build has the panel (a release build has none), and a content check that skips the panel's content
// passes on a folder whose panel canvas names types this registry does not have.
#include "ContentFolder.h"
#include "engine/content/CheckContent.h"
#include "engine/content/TypeRegistry.h"
#include "game/common/GameTypes.h"
#include "game/debug/CheatPanelTypes.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

TEST(CheatPanelBuild, ThePanelTypesExistOnlyInABuildWithThePanel) {
    Engine::TypeRegistry types;
    Base::RegisterGameTypes(types);
    for (const char* name : {"CheatPanel", "CheatedWeaponButton", "CheatedSkillButton"})
        EXPECT_EQ(types.Find(name) != nullptr, Base::CheatPanel::CheatPanelBuilt) << name;
    EXPECT_NE(types.Find("LevelProgressionBar"), nullptr);
}

TEST(CheatPanelBuild, AContentCheckWithoutThePanelSkipsItsContent) {
    Testing::ContentFolder folder;
    folder.Write("templates/ui/strip.json",
                 R"({"name": "Strip", "components": [{"type": "LevelProgressionBar"}]})");
    folder.Write("templates/debug/cheat_panel.json",
                 R"({"name": "Panel", "components": [{"type": "CheatPanel"}]})");
    Engine::TypeRegistry types;
    Base::RegisterGameTypes(types);
    std::ostringstream out;
    EXPECT_EQ(Engine::CheckContent(folder.Path(), types, out, {}, {Base::CheatPanel::PanelContentPrefix}), 0)
        << out.str();
    EXPECT_NE(out.str().find("1 asset files, 0 errors"), std::string::npos) << out.str();
    // Without the skip, a build without the panel cannot read its content.
    std::ostringstream all;
    EXPECT_EQ(Engine::CheckContent(folder.Path(), types, all) == 0, Base::CheatPanel::CheatPanelBuilt)
        << all.str();
}

} // namespace
