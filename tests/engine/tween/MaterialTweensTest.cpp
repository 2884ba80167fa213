// Checks the material-property tweens: a named colour, a float and the main alpha reach their end
// values, and a material released mid-tween is left alone.
#include "engine/tween/MaterialTweens.h"

#include "Scenario.h"
#include "engine/render/Material.h"

#include <gtest/gtest.h>

namespace {

TEST(MaterialTweens, NamedPropertiesReachTheirEndValues) {
    Testing::Scenario s;
    auto material = std::make_shared<Engine::Material>();
    material->SetColor("_Emission", Engine::Color::Black());
    material->SetFloat("_Brightness", 0.0f);
    Engine::DOColor(s.Ctx().tweens, material, "_Emission", Engine::Color::Red(), 0.5f)
        .SetEase(Engine::Ease::Linear);
    Engine::DOFloat(s.Ctx().tweens, material, "_Brightness", 2.0f, 0.5f).SetEase(Engine::Ease::Linear);
    Engine::DOFade(s.Ctx().tweens, material, 0.0f, 0.5f);
    s.Step(15);
    EXPECT_NEAR(material->GetFloat("_Brightness"), 1.0f, 0.05f);
    s.Step(20);
    EXPECT_EQ(material->GetColor("_Emission"), Engine::Color::Red());
    EXPECT_FLOAT_EQ(material->GetFloat("_Brightness"), 2.0f);
    EXPECT_FLOAT_EQ(material->GetColor().a, 0.0f);
}

TEST(MaterialTweens, AReleasedMaterialStopsTheTween) {
    Testing::Scenario s;
    auto material = std::make_shared<Engine::Material>();
    Engine::Tween t = Engine::DOFloat(s.Ctx().tweens, material, "_Brightness", 2.0f, 1.0f);
    s.Step(5);
    material.reset();
    s.Step(70); // no access to freed memory (the sanitizer build watches)
    EXPECT_FALSE(t.IsActive());
}

} // namespace
