// Checks the content check of the skills bars on a small content folder: a button whose effect
// carries its behaviour passes; a missing template, an effect without a behaviour (or with it too deep)
// and a name that is no skill are each reported once.

#include "game/skills/SkillContentCheck.h"

#include "ContentFolder.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string Bar(const std::string& skill, const std::string& effect) {
    return R"({"name": "Bar", "children": [{"name": "Button", "components": [{"type": "SkillButton",
        "fields": {"prefsName": ")" +
           skill + R"(", "skillTemplate": ")" + effect + R"("}}]}]})";
}

TEST(SkillContentCheck, ReportsEveryButtonWhoseEffectCannotFire) {
    struct Case {
        const char* name;
        std::string skill;
        std::string effect;
        const char* expected; // empty: clean
    };
    const Case cases[] = {
        {"on a child", "freeze", "templates/skills/freeze", ""},
        {"on the root", "boost", "templates/skills/boost", ""},
        {"no behaviour", "meteor", "templates/skills/empty", "has no skill behaviour"},
        {"too deep", "hex", "templates/skills/deep", "has no skill behaviour"},
        {"missing", "zap", "templates/skills/none", "does not exist"},
        {"no skill", "fire", "templates/skills/boost", "is no skill"},
    };
    for (const Case& c : cases) {
        Testing::ContentFolder folder;
        folder.Write(
            "templates/skills/freeze.json",
            R"({"name": "Freeze", "children": [{"name": "Blast", "components": [{"type": "SkillFreeze"}]}]})");
        folder.Write("templates/skills/boost.json",
                     R"({"name": "Boost", "components": [{"type": "SkillBoost"}]})");
        folder.Write("templates/skills/empty.json", R"({"name": "Empty"})");
        folder.Write("templates/skills/deep.json",
                     R"({"name": "Deep", "children": [{"name": "A", "children": [
            {"name": "B", "components": [{"type": "SkillHex"}]}]}]})");
        folder.Write("templates/ui/bar.json", Bar(c.skill, c.effect));
        const std::vector<std::string> errors = Skills::SkillContentCheck::Check(folder.Path());
        if (std::string(c.expected).empty()) {
            EXPECT_TRUE(errors.empty()) << c.name << ": " << (errors.empty() ? "" : errors.front());
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors.front().find(c.expected), std::string::npos) << c.name << ": " << errors.front();
    }
}

} // namespace
