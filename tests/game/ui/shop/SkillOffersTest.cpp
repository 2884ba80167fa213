// Checks the skill upgrade offer against a skills bar built in code: sold only for an unlocked skill
// with an upgrade left, showing that upgrade's icon, and bought it raises the skill's stored level.
#include "GameScenario.h"
#include "game/common/GameTypes.h"
#include "game/skills/SkillButton.h"
#include "game/skills/SkillPanel.h"
#include "game/ui/shop/SkillUpgradeOffer.h"

#include <gtest/gtest.h>

namespace {

using Skills::SkillButton;
using UI::MiniShop::PaymentPath;
using UI::MiniShop::SkillUpgradeOffer;

struct Bar {
    Testing::GameScenario s;
    Skills::SkillPanel* panel = nullptr;

    // A bar of one zap button with three upgrade icons, its count key stored unless `locked`, at
    // stored upgrade level `level`.
    Bar(bool locked, int level) {
        Base::RegisterGameTypes(s.Ctx().types);
        if (!locked) s.Ctx().store->SetInt(SkillButton::CountKey("zap"), 2);
        s.Ctx().store->SetInt(SkillButton::LevelKey("zap"), level);
        Engine::GameObject* go = s.Create("Bar");
        go->SetActive(false);
        panel = go->AddComponent<Skills::SkillPanel>();
        auto* button = s.Create("Zap", &go->GetTransform())->AddComponent<SkillButton>();
        button->prefsName = "zap";
        button->upgradeIcons = {"zap_1", "zap_2", "zap_3"};
        panel->buttons.emplace_back(button);
        go->SetActive(true);
    }
};

TEST(SkillUpgradeOffer, SoldOnlyForAnUnlockedSkillWithAnUpgradeLeft) {
    struct Case {
        bool locked;
        int level;
        bool available;
        const char* icon;
    } cases[] = {{false, 0, true, "zap_2"},
                 {false, 1, true, "zap_3"},
                 {false, 2, false, "before"},
                 {true, 0, false, "before"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.locked ? " locked" : ""));
        Bar b(c.locked, c.level);
        SkillUpgradeOffer offer;
        offer.skillName = "zap";
        offer.Icon = "before";
        EXPECT_EQ(offer.IsUpgradeAvailable(), c.available);
        EXPECT_EQ(offer.Icon, c.icon);
    }
    SkillUpgradeOffer unknown;
    unknown.skillName = "nothing";
    Bar b(false, 0);
    EXPECT_FALSE(unknown.IsUpgradeAvailable());
    EXPECT_FALSE(unknown.ProcessBuy(b.s.Ctx(), PaymentPath::Ad));
}

TEST(SkillUpgradeOffer, BoughtItRaisesTheStoredLevelByOne) {
    Bar b(false, 0);
    SkillUpgradeOffer offer;
    offer.skillName = "zap";
    ASSERT_TRUE(offer.ProcessBuy(b.s.Ctx(), PaymentPath::Ad));
    EXPECT_EQ(b.s.Ctx().store->GetInt(SkillButton::LevelKey("zap"), -1), 1);
}

} // namespace
