// Checks two small scene pieces: anti-aliasing set on the main camera after every scene load that
// replaces the scenes (not an additive one), and a city prop that drops off its dying character,
// fades out and goes.
#include "ContentFolder.h"
#include "GameScenario.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CityProps.h"
#include "game/startup/AntiAliasingControll.h"

#include <gtest/gtest.h>

namespace {

TEST(AntiAliasingControll, SetsFastApproximateLowOnTheMainCameraAfterASingleLoad) {
    Testing::ContentFolder folder;
    folder.Write(
        "scenes/level.json",
        R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})");
    // This camera carries the MainCamera tag as well, so the additive load below brings in a
    // second candidate.
    folder.Write(
        "scenes/extra.json",
        R"({"objects": [{"name": "Other", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})");
    Testing::GameScenario s;
    ASSERT_EQ(s.Ctx().content.Open(folder.Path()), "");
    // With no load frames the scene is in when LoadScene returns, which is why the camera can be
    // read without a step.
    s.Ctx().assets.SetLoadFrames(0);
    Engine::GameObject* keeper = s.Create("Settings");
    keeper->AddComponent<AntiAliasingControll>();
    // The first load replaces the scenes. The object has to outlive it, or the component would be
    // gone before it could act.
    s.Ctx().world.DontDestroyOnLoad(keeper);
    s.Step();
    s.Ctx().assets.LoadScene(Engine::AssetRef<Engine::SceneAsset>("scenes/level"));
    Engine::Camera* main = Engine::Camera::Main(s.Ctx().world);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->antialiasing, Engine::CameraAntialiasing::FastApproximate);
    EXPECT_EQ(main->antialiasingQuality, Engine::CameraAntialiasingQuality::Low);
    // Cleared by hand so that a second application would show: if the additive load set it again,
    // the check below would find FastApproximate.
    main->antialiasing = Engine::CameraAntialiasing::None;
    s.Ctx().assets.LoadScene(Engine::AssetRef<Engine::SceneAsset>("scenes/extra"),
                             Engine::LoadSceneMode::Additive);
    EXPECT_EQ(main->antialiasing, Engine::CameraAntialiasing::None);
}

TEST(AntiAliasingControll, RemovesItselfOnAnUnsupportedDevice) {
    Testing::GameScenario s;
    Engine::GameObject* go = s.Create("Settings");
    s.Ctx().world.BeginBatch();
    auto* control = go->AddComponent<AntiAliasingControll>();
    // Set inside the batch, so the flag is in place before the batch closes and the first step
    // runs.
    control->_isUnsupportedIPhone = true;
    s.Ctx().world.EndBatch();
    s.Step(2);
    // Only the component goes; its object is still there to be asked.
    EXPECT_EQ(go->GetComponent<AntiAliasingControll>(), nullptr);
}

TEST(CityProps, DropsOffFadesOutAndGoesWhenTheCharacterDies) {
    Testing::GameScenario s;
    Engine::GameObject* body = s.Create("Character");
    auto* character = body->AddComponent<CharactersLogic::CharacterController>();
    Engine::GameObject* hat = s.Create("Hat", &body->GetTransform());
    auto material = std::make_shared<Engine::Material>();
    material->SetColor(Engine::Color::White());
    auto* renderer = hat->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterials({material});
    hat->AddComponent<CityProps>()->renderer = renderer;
    s.Step();
    EXPECT_NE(renderer->GetSharedMaterials()[0].get(), material.get()); // Start made a private copy
    // The hat is destroyed later on. The handle then reads empty, where a raw pointer would
    // dangle.
    Engine::Handle<Engine::GameObject> h(hat);
    character->ClassicDeath("Knife");
    // No step has run since the death, so the prop is detached within ClassicDeath itself.
    EXPECT_EQ(hat->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(hat->ActiveInHierarchy()); // dropped before the character is deactivated
    // At 60 steps a second, 24 steps are 0.4 s against 0.35 s of delay and fade. The fade is over,
    // but the prop must still exist for its alpha to be read.
    s.Step(24);                            // 0.1 s delay and the 0.25 s fade
    EXPECT_FLOAT_EQ(renderer->GetMaterials()[0]->GetColor().a, 0.0f);
    EXPECT_FLOAT_EQ(material->GetColor().a, 1.0f); // the shared material is untouched
    // Removal follows the fade within a further 30 updates.
    EXPECT_TRUE(s.UpdateUntil(30, [&] { return !h; }));
}

} // namespace
