// Checks that the shipped level interface plays a level through pointer events alone, as a person
// on the phone does (the bar holding every weapon with its pictures): a tap on the knife's button in the
// weapon bar selects it, a tap on a stand mounts it and starts the level, and the crowd is beaten; on a level
// made too hard the defeat screen comes up and a tap on its restart button loads the same level again.
#include "TooHardContent.h"
#include "engine/Context.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharactersBase.h"
#include "game/common/GameTypes.h"
#include "game/facades/ZorvikApp.h"
#include "game/startup/LevelLoader.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/PregameWindowManager.h"
#include "game/ui/UIController.h"
#include "game/ui/WeaponButton.h"
#include "game/ui/WeaponSelectWindow.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponsManager.h"
#include "game/weapons/WeaponsProgression.h"
#include "platform/ads/ZorvikSdk.h"
#include "platform/haptics/Haptics.h"
#include "platform/sound/SoundEngine.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace {

using CharactersLogic::CharactersBase;
using UI::UIController;
using Weapons::WeaponsControl::WeaponController;

// The game from its start scene, as the headless runner starts it, with an in-memory store.
struct Game {
    Engine::Context context;
    Platform::ZorvikSdk sdk;
    Platform::SoundEngine sound;
    Platform::Haptics haptics;

    static Engine::ContextSettings Settings(const std::string& contentDir) {
        Engine::ContextSettings s;
        s.seed = 7;
        s.logLevel = Engine::LogLevel::Off;
        if (!contentDir.empty()) s.contentDir = contentDir;
        return s;
    }
    static Platform::ZorvikSdkSettings Sdk() {
        Platform::ZorvikSdkSettings s;
        s.initFrames = 0;
        return s;
    }

    explicit Game(const std::string& contentDir = "")
        : context(Settings(contentDir)), sdk(context, Sdk()), sound(context) {
        Base::RegisterGameTypes(context.types);
        context.services.Provide(&haptics);
        EXPECT_FALSE(ZorvikBridge::ZorvikApp::init(context).has_value());
        context.assets.LoadScene(Engine::AssetRef<Engine::SceneAsset>("scenes/start"));
    }

    bool StepUntil(int maxFrames, const std::function<bool()>& done) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            context.Step();
        }
        return done();
    }

    // A finger down in one frame and up in the next, at a screen point.
    void Tap(Engine::Vector2 at) {
        context.input.InjectPointerDown(at);
        context.Step();
        context.input.InjectPointerUp(at);
        context.Step();
    }
    void Tap(Engine::GameObject& element) {
        const auto corners = Engine::RectTransform::Of(element).GetWorldCorners();
        Tap({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
    }

    // The main menu on screen is tapped away (its tap-to-play layer covers the screen); true when it
    // was.
    bool PassTheMenu() {
        UIController* hud = UIController::Instance.Get();
        auto* queue = hud ? hud->pregameWindowManager.Get() : nullptr;
        auto* menu = queue
                         ? dynamic_cast<UI::MainMenu::MainMenuWindow*>(queue->WindowAt(queue->CurrentIndex()))
                         : nullptr;
        if (!menu || !menu->IsShown() || !menu->clickLayer || !menu->clickLayer->ActiveInHierarchy())
            return false;
        Tap(*menu->clickLayer);
        return true;
    }

    // The weapon panel has slid in and takes taps (the main menu tapped away first).
    bool PanelReady() {
        if (PassTheMenu()) return false;
        UIController* hud = UIController::Instance.Get();
        if (!hud || !hud->weaponSelectWindow || !CharactersBase::Instance) return false;
        UI::WeaponSelectWindow* window = hud->weaponSelectWindow.Get();
        Engine::GameObject* panel = window->weaponsPanelDomain.Get();
        Engine::Transform* target = window->targetPosition.Get();
        const bool blocked = window->blockLayer && window->blockLayer->ActiveInHierarchy();
        return panel && target && !blocked &&
               (panel->GetTransform().Position() - target->Position()).Magnitude() < 0.5f;
    }

    // Taps the knife's button, then the first free stand; false when the level did not start.
    bool PlaceTheKnife() {
        UIController* hud = UIController::Instance.Get();
        UI::WeaponButton* knife = hud->GetWeaponButtonByPrefix("knife");
        EXPECT_NE(knife, nullptr);
        if (!knife) return false;
        Tap(knife->mainButton->GetGameObject());
        EXPECT_TRUE(knife->Selected());
        WeaponController* controller = WeaponController::Instance.Get();
        Engine::GameObject* stand = nullptr;
        const auto& stands = controller->GetManagers();
        for (std::size_t i = 0; i < stands.size() && !stand; ++i) {
            // Stands kept for the placing tutorial take no weapon until it is done.
            const bool tutorialLocked = i < controller->lockedForTutoral.size() &&
                                        controller->lockedForTutoral[i] && !context.store->HasKey("Tutorial");
            if (stands[i] && !tutorialLocked && stands[i]->GetGameObject().CompareTag("SelectableStand"))
                stand = &stands[i]->GetGameObject();
        }
        EXPECT_NE(stand, nullptr);
        if (!stand) return false;
        const Engine::Vector3 centre = stand->GetComponent<Engine::Collider>()->Bounds().center;
        const Engine::Vector3 screen = Engine::Camera::Main(context.world)->WorldToScreenPoint(centre);
        Tap({screen.x, screen.y});
        const bool started =
            StepUntil(300, [] { return CharactersBase::Instance && CharactersBase::Instance->start(); });
        EXPECT_TRUE(knife->Equipped());
        return started;
    }
};

TEST(InterfacePlay, PicksAndPlacesTheKnifeWithTapsAndWinsTheFirstLevel) {
    Game game;
    ASSERT_TRUE(game.StepUntil(1200, [&] { return game.PanelReady(); }));
    EXPECT_EQ(UIController::Instance->levelLabelOnStart->text, "LEVEL 1");
    // Locked buttons take no tap: the cannon's says when it unlocks.
    UI::WeaponButton* cannon = UIController::Instance->GetWeaponButtonByPrefix("cannon");
    ASSERT_NE(cannon, nullptr);
    EXPECT_TRUE(cannon->Locked());
    EXPECT_EQ(cannon->label->text.rfind("LEVEL ", 0), 0u);
    game.Tap(cannon->mainButton->GetGameObject());
    EXPECT_FALSE(cannon->Selected());

    // One button per catalogue weapon, three a page, each with a picture for every upgrade level and
    // for its locked state.
    const auto& buttons = UIController::Instance->GetWeaponButtons();
    ASSERT_EQ(buttons.size(), Weapons::WeaponsProgression::Instance->weapons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto& settings = buttons[i]->WeaponSettings();
        EXPECT_TRUE(buttons[i]->GetTransform().IsChildOf(*UIController::Instance->scrollPages[i / 3])) << i;
        EXPECT_EQ(settings->weaponIcons.size(), 7u) << settings->prefix;
        for (const std::string& icon : settings->weaponIcons)
            EXPECT_NE(icon.find(settings->prefix), std::string::npos) << icon;
        EXPECT_EQ(buttons[i]->icon->sprite,
                  buttons[i]->Locked() ? settings->lockedIcon : settings->weaponIcons[0])
            << settings->prefix;
    }

    ASSERT_TRUE(game.PlaceTheKnife());
    bool won = false;
    CharactersBase::Instance->OnWin.AddListener([&] { won = true; });
    ASSERT_TRUE(game.StepUntil(60 * 60, [&] { return won; }));
    // The progress bar counts the characters killed of the level's crowd.
    game.context.Step();
    UIController* hud = UIController::Instance.Get();
    ASSERT_GT(hud->startCount, 0);
    EXPECT_EQ(hud->barText->text, std::to_string(hud->startCount - CharactersBase::Instance->counter) + "/" +
                                      std::to_string(hud->startCount));
}

TEST(InterfacePlay, ALostLevelIsRestartedWithTheDefeatScreensButton) {
    // A copy of the shipped content whose first level sends a crowd no knife can stop.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("chestguard-interface-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::filesystem::path content = Testing::WriteTooHardContent(dir);

    {
        Game game(content.string());
        ASSERT_TRUE(game.StepUntil(1200, [&] { return game.PanelReady(); }));
        ASSERT_TRUE(game.PlaceTheKnife());
        bool lost = false;
        Engine::Handle<CharactersBase> first = CharactersBase::Instance;
        first->OnLose.AddListener([&] { lost = true; });
        ASSERT_TRUE(game.StepUntil(60 * 120, [&] { return lost; }));
        EXPECT_EQ(game.context.store->GetInt("last level was loosed?", 0), 1);

        UIController* hud = UIController::Instance.Get();
        Engine::Image* restart = hud->restartButton.Get();
        ASSERT_TRUE(game.StepUntil(120, [&] {
            return restart->GetGameObject().ActiveInHierarchy() &&
                   restart->GetTransform().LocalScale().x > 0.99f;
        }));
        EXPECT_TRUE(hud->lose->GetGameObject().ActiveInHierarchy());
        Engine::Handle<Engine::Button> button(restart->GetComponent<Engine::Button>());
        game.Tap(restart->GetGameObject());
        // No second restart while the level reloads (the old interface may already be gone).
        if (button) EXPECT_FALSE(button->interactable);
        ASSERT_TRUE(
            game.StepUntil(1200, [&] { return !first && CharactersBase::Instance && game.PanelReady(); }));
        EXPECT_EQ(LevelsData::LevelLoader::Loader->GetActiveSceneName(), "tutorial");
        EXPECT_FALSE(CharactersBase::Instance->start());
    }
    std::filesystem::remove_all(dir);
}

} // namespace
