// Checks the boost buttons above the columns: none on the first three levels; before play starts a
// tap on a button (or a call of Press) boosts nothing, so the taps that mount weapons never boost;
// once play has started a tap boosts that button's own column and no other.
#include "../../weapons/StandFixture.h"
#include "game/common/GameTypes.h"
#include "game/ui/widgets/StandBoostButtons.h"
#include "game/ui/widgets/WorldSpaceCameraSetup.h"

namespace {

using UI::StandBoostButtons;
using UI::WorldSpaceCameraSetup;

constexpr int BoostLayer = 11;

// The button as the level content has it: element → button → collider, at 1/100 of a metre a unit.
constexpr const char* ButtonTemplate = R"({"name": "BoostButton", "scale": [0.01, 0.01, 0.01],
    "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 200]}},
                   {"type": "Canvas", "fields": {"renderMode": "WorldSpace"}},
                   {"type": "WorldSpaceCameraSetup", "fields": {"button": "#button"}}],
    "children": [{"name": "Button", "id": "button", "components": [{"type": "RectTransform"}],
                  "children": [{"name": "Collider", "tag": "BoostButton", "layer": "BoostButton",
                                "components": [{"type": "BoxCollider", "fields": {"size": [200, 200, 20]}}]}]}]})";

struct BoostedStands : StandTest::Stands {
    StandBoostButtons* builder = nullptr;

    explicit BoostedStands(int level) : Stands(level) {
        Engine::Context& ctx = s.Ctx();
        Base::RegisterGameTypes(ctx.types);
        // The project's tags and layers, as the shipped project has them.
        folder.Write("project.json", R"({"layers": {"8": "Stand", "11": "BoostButton"},
                                         "tags": ["SelectableStand", "BoostButton"]})");
        folder.Write("templates/boost_button.json", ButtonTemplate);
        EXPECT_EQ(ctx.content.Open(folder.Path()), "");
        ctx.layers.Define(BoostLayer, "BoostButton");
        AddStand("Stand1", {-3, 0, 0});
        AddStand("Stand2", {3, 0, 0});
        AddController();
        builder = s.Create("Canvas")->AddComponent<StandBoostButtons>();
        const auto loaded = ctx.content.LoadTemplate("templates/boost_button");
        EXPECT_TRUE(loaded) << loaded.error;
        builder->buttonTemplate = loaded.value;
        s.Step(2);
    }
    WorldSpaceCameraSetup* Button(int i) {
        const auto& all = builder->Buttons();
        return i < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(i)].Get() : nullptr;
    }
    void TapButton(int i) {
        const Engine::Vector3 p = camera->WorldToScreenPoint(Button(i)->GetTransform().Position());
        s.Ctx().input.InjectTap({p.x, p.y});
        s.Step(2);
    }
};

TEST(BoostButton, NoneOnTheFirstThreeLevels) {
    for (int level : {0, 2}) {
        BoostedStands f(level);
        EXPECT_TRUE(f.builder->Buttons().empty()) << level;
        EXPECT_EQ(f.s.Ctx().world.FindObjectsOfType<WorldSpaceCameraSetup>(true).size(), 0u) << level;
    }
    BoostedStands f(3);
    EXPECT_EQ(f.builder->Buttons().size(), 2u);
}

TEST(BoostButton, InactiveBeforeThePlayStartsThenBoostsItsOwnColumn) {
    BoostedStands f(4);
    ASSERT_EQ(f.builder->Buttons().size(), 2u);
    WorldSpaceCameraSetup* first = f.Button(0);
    EXPECT_FALSE(first->IsLive());
    EXPECT_FALSE(first->button->ActiveSelf()) << "hidden before the start";
    first->Press();
    f.TapButton(0);
    EXPECT_FALSE(f.stands[0]->WasBoosted());

    f.roster->OnStart.Invoke();
    f.s.Step();
    EXPECT_TRUE(first->IsLive());
    EXPECT_TRUE(first->button->ActiveSelf());
    f.TapButton(1);
    EXPECT_TRUE(f.stands[1]->WasBoosted());
    EXPECT_FALSE(f.stands[0]->WasBoosted()) << "a tap on the other column's button";
    f.Button(0)->Press();
    EXPECT_TRUE(f.stands[0]->WasBoosted());
}

} // namespace
