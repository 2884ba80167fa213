// Checks the preloading pieces: the canvas variant chosen by the remote flag, the survivor list, and
// the loading screen's progress task on a scene that is already loaded at its first step.
#include "ContentFolder.h"
#include "GameScenario.h"
#include "game/common/GameTypes.h"
#include "game/startup/DontDestroyOnLoadManager.h"
#include "game/startup/OnScreenLoading.h"
#include "game/startup/TemplatePreloader.h"

#include <gtest/gtest.h>

namespace {

struct Host : Engine::Component {};

// Writes the files the tests refer to. References leave out the extension, so
// "templates/canvas_new" means canvas_new.json. The two canvases differ in name, which is how a
// test tells which of them was loaded.
void WriteTemplates(const Testing::ContentFolder& folder) {
    folder.Write("templates/canvas_new.json", R"({"name": "NewCanvas"})");
    folder.Write("templates/canvas_old.json", R"({"name": "OldCanvas"})");
    folder.Write("templates/chest.json", R"({"name": "Chest"})");
    folder.Write("materials/wood.json", R"({"type": "MaterialAsset", "fields": {"color": [0.5, 0.3, 0.1]}})");
    folder.Write("scenes/empty.json", R"({"objects": []})");
}

TEST(TemplatePreloader, LoadsTheCanvasVariantOfTheRemoteFlag) {
    for (int extended : {0, 1}) {
        Platform::ZorvikSdkSettings sdk = Testing::GameScenario::ImmediateSdk();
        // The flag has to be in the settings before the scenario is built, because they are handed
        // to its constructor.
        sdk.remoteConfig.ExtendedEdition = extended;
        Testing::ContentFolder folder;
        Testing::GameScenario s(3, sdk);
        WriteTemplates(folder);
        ASSERT_EQ(s.Ctx().content.Open(folder.Path()), "");
        s.Step(); // the SDK delivers its remote configuration
        auto* preloader = s.Create("Loader")->AddComponent<Base::TemplatePreloader>();
        using Ref = Base::TemplatePreloader::TemplateRef;
        using Mat = Base::TemplatePreloader::MaterialRef;
        preloader->usualCanvas = Ref("templates/canvas_new");
        preloader->usualCanvas_old = Ref("templates/canvas_old");
        // One chest template and one material fill all these slots, since only the choice between
        // the two canvases is under test.
        preloader->chestBase = preloader->chestGolden = preloader->chestSilver = preloader->chestWooden =
            Ref("templates/chest");
        preloader->chestWoodenCapMat = preloader->chestWoodenBottomMat = preloader->chestSilverCapMat =
            preloader->chestSilverBottomMat = Mat("materials/wood");
        auto task = preloader->StartCoroutine(preloader->PreloadAll());
        // The limit of 200 makes a preload that never finishes fail here instead of hanging. It is
        // an ASSERT because the checks below read what the task has loaded.
        ASSERT_TRUE(s.UpdateUntil(200, [&] { return !task.IsRunning(); }));
        EXPECT_TRUE(preloader->IsReady());
        ASSERT_TRUE(preloader->CanvasTemplate());
        // Flag 1 picks usualCanvas and flag 0 picks usualCanvas_old.
        EXPECT_EQ(preloader->CanvasTemplate()->Name(), extended ? "NewCanvas" : "OldCanvas");
        // The red of 0.5 comes from wood.json, so the material arrived with its fields and not as
        // a default one.
        EXPECT_FLOAT_EQ(preloader->ChestSilverCapMaterial()->color.r, 0.5f);
    }
}

TEST(DontDestroyOnLoadManager, DestroyAllSkipsTheGoneAndEmptiesTheList) {
    Testing::GameScenario s;
    auto* a = s.Create("a");
    auto* b = s.Create("b");
    Base::DontDestroyOnLoadManager::DontDestroyOnLoad(*a);
    Base::DontDestroyOnLoadManager::DontDestroyOnLoad(*b);
    EXPECT_EQ(a->SceneId(), Engine::World::SurvivorSceneId);
    // Object a goes without the manager being told, and the step completes its destruction, so
    // DestroyAll meets an entry whose object no longer exists.
    s.Ctx().Destroy(a);
    s.Step();
    // The raw pointer b must not be used once its object is destroyed. The handle can still be
    // asked, and it turns false.
    Engine::Handle<Engine::GameObject> hb(b);
    Base::DontDestroyOnLoadManager::DestroyAll();
    s.Step();
    EXPECT_FALSE(hb);
    // The list is reached through static calls and does not belong to the scenario, so entries
    // left in it could outlive this test.
    EXPECT_TRUE(Base::DontDestroyOnLoadManager::Objects().empty());
}

TEST(OnScreenLoading, ASceneAlreadyLoadedFillsTheBarAtOnceAndTheScreenGoesHalfASecondLater) {
    Testing::ContentFolder folder;
    Testing::GameScenario s;
    WriteTemplates(folder);
    ASSERT_EQ(s.Ctx().content.Open(folder.Path()), "");
    // With zero load frames LoadScene returns a finished handle, which the ASSERT on
    // PercentComplete confirms before the screen is given it.
    s.Ctx().assets.SetLoadFrames(0);
    Engine::GameObject* screenObject = s.Create("LoadingScreen");
    auto* bar = s.Create("Bar", &screenObject->GetTransform())->AddComponent<Engine::Image>();
    auto* camera = s.Create("Camera", &screenObject->GetTransform())->AddComponent<Engine::Camera>();
    auto* screen = screenObject->AddComponent<Base::OnScreenLoading>();
    screen->progress = bar;
    screen->camera = camera;
    // Starting at half leaves the tween a distance to cover, so the full bar checked later is the
    // work of StartUpdating.
    screen->SetProgress(0.5f);
    EXPECT_EQ(Base::OnScreenLoading::Instance.Get(), screen);
    s.Step();
    EXPECT_EQ(screenObject->SceneId(), Engine::World::SurvivorSceneId); // a survivor from its first frame

    Engine::SceneHandle loaded =
        s.Ctx().assets.LoadScene(Engine::AssetRef<Engine::SceneAsset>("scenes/empty"));
    ASSERT_EQ(loaded.PercentComplete(), 1.0f);
    screen->StartUpdating(loaded);
    // The screen destroys its own object, so its end is watched through a handle and not through
    // screenObject.
    Engine::Handle<Engine::GameObject> h(screenObject);
    // 16 frames are about 0.267 s, just past the tween and well short of the half second, so the
    // bar is full while the screen still exists.
    s.Step(16); // the 0.25 s tween to full
    EXPECT_FLOAT_EQ(screen->Progress(), 1.0f);
    EXPECT_TRUE(h);
    EXPECT_TRUE(s.UpdateUntil(20, [&] { return !h; }));
    // One frame ran before StartUpdating, hence 1/60 + 0.5, about 0.517 s. The tolerance of 0.05 s
    // allows three frames either way.
    EXPECT_NEAR(s.Ctx().time.Now(), 1.0f / 60 + 0.5f, 0.05f);
    EXPECT_FALSE(Base::OnScreenLoading::Instance);
}

} // namespace
