// Checks the desktop game in a real window (under xvfb-run in the test suite; skipped without a
// display): the first level, from an empty data folder, is drawn with the chest and the crowd where
// the main camera projects them; a click pushed into the window's event queue reaches the tapped
// stand through the engine's input and the weapon controller; an interface element over it takes
// the click and reports the pointer over the interface; a player mounts a weapon, plays the first
// level out and goes on with Return; closing the window saves the store; the screenshot flag writes the
// PNG.
#include "app/desktop/DesktopRunner.h"
#include "app/desktop/PlayerOverlay.h"
#include "app/desktop/PngFile.h"
#include "app/desktop/SurfaceLook.h"
#include "engine/Context.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CharacterPoison.h"
#include "game/characters/CharactersBase.h"
#include "game/characters/Freezer.h"
#include "game/characters/TotemControlller.h"
#include "game/skills/SkillButton.h"
#include "game/skills/SkillPanel.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/Money.h"
#include "game/startup/OnScreenLoading.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/PregameWindowManager.h"
#include "game/ui/UIController.h"
#include "game/ui/WeaponButton.h"
#include "game/ui/victory/VictoryController.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponSettings.h"
#include "platform/sound/SoundEngine.h"

#include <SDL2/SDL.h>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <set>
#include <sstream>
#include <unistd.h>

namespace {

using App::Desktop::DesktopRunner;
using CharactersLogic::CharactersBase;
using Weapons::WeaponsControl::WeaponController;

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)) *
                     4];
    }
};

// Whether a pixel within `radius` of the point shows the colour: the same hue and saturation (the
// channels' shares of their sum) at any brightness the lighting gives.
bool ShowsColorNear(const Image& image, Engine::Vector3 screen, Engine::Color color, int radius = 4) {
    const float sum = color.r + color.g + color.b;
    const int cx = static_cast<int>(std::floor(screen.x));
    const int cy = image.height - 1 - static_cast<int>(std::floor(screen.y));
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const std::uint8_t* p = image.At(x, y);
            const float ps = static_cast<float>(p[0] + p[1] + p[2]);
            if (ps < 30) continue;
            const float dr = static_cast<float>(p[0]) / ps - color.r / sum;
            const float dg = static_cast<float>(p[1]) / ps - color.g / sum;
            if (std::fabs(dr) < 0.03f && std::fabs(dg) < 0.03f) return true;
        }
    return false;
}

std::size_t DistinctColors(const Image& image) {
    std::set<std::uint32_t> seen;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4 * 7)
        seen.insert(image.rgba[i] | image.rgba[i + 1] << 8 | image.rgba[i + 2] << 16);
    return seen.size();
}

class DesktopRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("chestguard-desk-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        options.dataDir = dir.string();
        options.seed = 5;
        options.logLevel = Engine::LogLevel::Off;
        desktop.hidden = true;
        desktop.pickWeapons = false;
        // The game's sound plays into nothing, at the real pace.
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        runner.reset();
        std::filesystem::remove_all(dir);
    }

    // Opens the window and starts the game; false (the test skips) without a display.
    bool Open() {
        runner = std::make_unique<DesktopRunner>(options, desktop, log, std::cerr);
        std::string error;
        if (!runner->Open(error)) {
            skipReason = error;
            return false;
        }
        EXPECT_EQ(runner->Start(), -1);
        return true;
    }
    // Frames of the fixed duration until the predicate holds; false after maxFrames.
    bool FramesUntil(int maxFrames, const std::function<bool()>& predicate) {
        for (int i = 0; i < maxFrames; ++i) {
            if (predicate()) return true;
            runner->Frame(options.dt);
        }
        return predicate();
    }
    // The tutorial's roster with its whole crowd placed, a second of game time later.
    CharactersBase* CrowdPlaced() {
        CharactersBase* roster = nullptr;
        const bool placed = FramesUntil(1200, [&] {
            roster = CharactersBase::Instance.Get();
            return roster && roster->IsStarted() && !roster->Characters.empty();
        });
        if (!placed) return nullptr;
        FramesUntil(60, [] { return false; });
        return CharactersBase::Instance.Get();
    }
    // A left click pushed into the window's event queue at the point the main camera projects the
    // object's collider (or position) to, one frame for the press and one for the release;
    // `whilePressed` runs between them.
    void ClickOn(Engine::GameObject& object, const std::function<void()>& whilePressed = {}) {
        Engine::Context& c = runner->Session().Context();
        Engine::Vector3 point = object.GetTransform().Position();
        if (auto* collider = object.GetComponent<Engine::Collider>()) point = collider->Bounds().center;
        const Engine::Vector3 screen = Engine::Camera::Main(c.world)->WorldToScreenPoint(point);
        ClickAt({screen.x, screen.y}, whilePressed);
    }
    // The same at a point of the screen (the engine's pixels, y up).
    void ClickAt(Engine::Vector2 screen, const std::function<void()>& whilePressed = {}) {
        const Engine::Vector2 at = runner->Mapper().ToWindow(screen);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<int>(std::lround(at.x));
            e.button.y = static_cast<int>(std::lround(at.y));
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
            runner->Frame(options.dt);
            if (type == SDL_MOUSEBUTTONDOWN && whilePressed) whilePressed();
        }
    }
    Image Picture() { return {runner->Width(), runner->Height(), runner->Pixels()}; }

    std::filesystem::path dir;
    App::RunnerOptions options;
    App::Desktop::DesktopOptions desktop;
    std::ostringstream log;
    std::unique_ptr<DesktopRunner> runner;
    std::string skipReason;
};

TEST_F(DesktopRun, FirstLevelShowsTheChestAndCrowdWhereTheCameraProjectsThem) {
    if (!Open()) GTEST_SKIP() << "no display: " << skipReason;
    CharactersBase* roster = CrowdPlaced();
    ASSERT_TRUE(roster) << log.str();
    Engine::Context& c = runner->Session().Context();
    EXPECT_EQ(runner->Width(), c.app.ScreenWidth());
    EXPECT_EQ(runner->Height(), c.app.ScreenHeight());
    Engine::Camera* camera = Engine::Camera::Main(c.world);
    ASSERT_TRUE(camera);
    const Image image = Picture();
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    EXPECT_GT(DistinctColors(image), 20u) << "the picture is blank";

    auto shows = [&](Engine::GameObject& object) {
        std::vector<Engine::Renderer*> renderers;
        object.GetComponentsInChildren(renderers);
        for (Engine::Renderer* r : renderers) {
            const auto look = App::Desktop::SurfaceLook::Of(r->GetSharedMaterial().get());
            if (look.transparent) continue;
            if (ShowsColorNear(image, camera->WorldToScreenPoint(r->GetBounds().center), look.color))
                return true;
        }
        return false;
    };
    CharactersLogic::TotemControlller* chest = roster->totemControlller.Get();
    ASSERT_TRUE(chest);
    EXPECT_TRUE(shows(chest->GetGameObject())) << "the chest is not where the camera projects it";

    int characters = 0, shown = 0;
    for (auto& [guid, handle] : roster->Characters)
        if (CharactersLogic::CharacterController* character = handle.Get()) {
            ++characters;
            if (shows(character->GetGameObject())) ++shown;
        }
    ASSERT_GT(characters, 0);
    // Characters standing close together may hide one another's centres behind a neighbour of the
    // same family colour, which still counts; a wrong projection misses nearly all of them.
    EXPECT_GE(shown * 10, characters * 8) << shown << " of " << characters << " characters shown";
    std::cout << "frame times: " << runner->Times().Summary() << std::endl;
}

// The first stand the tutorial lets the player fill, with a weapon picked for it as the weapon bar
// would: `tapped` receives the stand index the controller's tap handler reports.
struct PickedStand {
    int index = -1;
    Engine::GameObject* object = nullptr;
};

PickedStand FreeStand() {
    PickedStand picked;
    WeaponController* controller = WeaponController::Instance.Get();
    if (!controller) return picked;
    const auto& stands = controller->GetManagers();
    for (std::size_t i = 0; i < stands.size() && picked.index < 0; ++i) {
        auto* stand = stands[i].Get();
        const bool locked = i < controller->lockedForTutoral.size() && controller->lockedForTutoral[i];
        if (stand && !locked && stand->GetGameObject().CompareTag(WeaponController::SelectableTag)) {
            picked.index = static_cast<int>(i);
            picked.object = &stand->GetGameObject();
        }
    }
    return picked;
}

PickedStand PickFreeStand(int& tapped) {
    const PickedStand picked = FreeStand();
    if (WeaponController* controller = WeaponController::Instance.Get())
        controller->OnSelect(
            [&tapped](int standIndex, int upgradeLevel) {
                tapped = standIndex;
                if (WeaponController* now = WeaponController::Instance.Get())
                    now->SetupWeapon(standIndex, "minigun", upgradeLevel, false);
            },
            0, "minigun");
    return picked;
}

TEST_F(DesktopRun, ClickOnAStandThroughTheWindowReachesItsTapHandler) {
    if (!Open()) GTEST_SKIP() << "no display: " << skipReason;
    ASSERT_TRUE(CrowdPlaced()) << log.str();
    int tapped = -1;
    const PickedStand stand = PickFreeStand(tapped);
    ASSERT_GE(stand.index, 0);
    ClickOn(*stand.object);
    EXPECT_TRUE(FramesUntil(
        300, [&] { return tapped >= 0 && !stand.object->CompareTag(WeaponController::SelectableTag); }))
        << "tapped " << tapped << "\n"
        << log.str();
    EXPECT_EQ(tapped, stand.index);
}

// The mean channel shares (r, g, b of their sum) of the lit pixels within `radius` of a point, and
// their mean brightness (0..1) as alpha.
Engine::Color SharesNear(const Image& image, Engine::Vector3 screen, int radius = 3) {
    double r = 0, g = 0, b = 0, light = 0;
    int count = 0;
    const int cx = static_cast<int>(std::floor(screen.x));
    const int cy = image.height - 1 - static_cast<int>(std::floor(screen.y));
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const std::uint8_t* p = image.At(x, y);
            const double sum = p[0] + p[1] + p[2];
            if (sum < 30) continue;
            r += p[0] / sum, g += p[1] / sum, b += p[2] / sum;
            light += sum / 765.0;
            ++count;
        }
    const double total = r + g + b;
    return total > 0 ? Engine::Color{static_cast<float>(r / total), static_cast<float>(g / total),
                                     static_cast<float>(b / total), static_cast<float>(light / count)}
                     : Engine::Color{0, 0, 0, 0};
}

// A character's state reads on screen whatever its family's colour: a frozen one turns pale and
// icy (brighter, and no warmer), a poisoned one green, against its own look a frame earlier (the
// crowd stands still before the level starts).
TEST_F(DesktopRun, FrozenAndPoisonedCharactersShowTheirState) {
    if (!Open()) GTEST_SKIP() << "no display: " << skipReason;
    // The looks are read on an undimmed screen: the placing tutorial, done, does not dim it.
    runner->Session().Context().store->SetString("Tutorial", "completed");
    CharactersBase* roster = CrowdPlaced();
    ASSERT_TRUE(roster) << log.str();
    std::vector<CharactersLogic::CharacterController*> crowd;
    for (auto& [guid, handle] : roster->Characters)
        if (auto* character = handle.Get()) crowd.push_back(character);
    ASSERT_GE(crowd.size(), 2u);
    Engine::Camera* camera = Engine::Camera::Main(runner->Session().Context().world);
    auto centre = [&](CharactersLogic::CharacterController* character) {
        std::vector<Engine::Renderer*> renderers;
        character->GetGameObject().GetComponentsInChildren(renderers);
        return camera->WorldToScreenPoint(renderers.front()->GetBounds().center);
    };
    const Image before = Picture();
    ASSERT_TRUE(crowd[0]->freezer.Get() && crowd[1]->poison.Get());
    crowd[0]->freezer.Get()->Freeze(30.0f, "");
    crowd[1]->poison.Get()->AddPoison("test", 1000, 10.0f, 0.0f, {}, {});
    runner->Frame(options.dt);
    const Image after = Picture();

    const Engine::Color frozenBefore = SharesNear(before, centre(crowd[0])),
                        frozenAfter = SharesNear(after, centre(crowd[0]));
    EXPECT_GT(frozenAfter.a, frozenBefore.a * 1.2f) << "the frozen character does not turn pale";
    EXPECT_LE(frozenAfter.r, frozenBefore.r + 0.01f) << "the frozen character turns warmer";
    const Engine::Color poisonedBefore = SharesNear(before, centre(crowd[1])),
                        poisonedAfter = SharesNear(after, centre(crowd[1]));
    EXPECT_GT(poisonedAfter.g, poisonedBefore.g + 0.03f) << "the poisoned character does not turn green";
}

// The interface sees the window's pointer first: a button over a stand takes the click, and while
// the press is over it the input reports the pointer over the interface, which is what the world's
// tap handlers that yield to the interface (the skill panel's aiming) ask before casting their ray.
TEST_F(DesktopRun, ClickOnAnInterfaceButtonOverAStandBelongsToTheInterface) {
    if (!Open()) GTEST_SKIP() << "no display: " << skipReason;
    ASSERT_TRUE(CrowdPlaced()) << log.str();
    int tapped = -1;
    const PickedStand stand = PickFreeStand(tapped);
    ASSERT_GE(stand.index, 0);
    // The main menu's tap-to-play layer covers the screen until it is clicked away.
    const auto menuShown = [] {
        UI::UIController* hud = UI::UIController::Instance.Get();
        auto* queue = hud ? hud->pregameWindowManager.Get() : nullptr;
        auto* menu = queue
                         ? dynamic_cast<UI::MainMenu::MainMenuWindow*>(queue->WindowAt(queue->CurrentIndex()))
                         : nullptr;
        return menu && menu->IsShown();
    };
    if (FramesUntil(300, menuShown)) {
        ClickAt({static_cast<float>(runner->Width()) * 0.5f, static_cast<float>(runner->Height()) * 0.5f});
        ASSERT_TRUE(FramesUntil(60, [&] { return !menuShown(); }));
    }

    // A canvas over everything with one full-screen button.
    Engine::Context& c = runner->Session().Context();
    Engine::GameObject* canvasObject = c.CreateGameObject("cover canvas");
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = 100;
    canvasObject->AddComponent<Engine::GraphicRaycaster>();
    Engine::GameObject* buttonObject = c.CreateGameObject("cover", &canvasObject->GetTransform());
    auto* rect = buttonObject->AddComponent<Engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    buttonObject->AddComponent<Engine::Image>()->color = {0.2f, 0.2f, 0.8f, 0.5f};
    int clicks = 0;
    buttonObject->AddComponent<Engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
    runner->Frame(options.dt);

    bool overInterface = false;
    ClickOn(*stand.object, [&] { overInterface = c.input.GetPointer() && c.input.IsPointerOverUI(); });
    FramesUntil(30, [] { return false; });
    EXPECT_TRUE(overInterface);
    EXPECT_EQ(clicks, 1);

    // Without the cover the same press is over no interface element.
    canvasObject->SetActive(false);
    runner->Frame(options.dt);
    overInterface = true;
    ClickOn(*stand.object, [&] { overInterface = c.input.IsPointerOverUI(); });
    EXPECT_FALSE(overInterface);
    EXPECT_EQ(clicks, 1);
}

// A player's first level, through the window only: a click on the knife's card of the weapon bar
// (or, without a bar, the front-end's pick) and one on the free stand mount it, the level plays out
// (seed 7 wins the tutorial with the knife), and a click on the victory panel's continue button goes
// on to the second level with the prize paid.
TEST_F(DesktopRun, PlayerMountsAWeaponPlaysTheLevelAndGoesOnWithTheVictoryPanel) {
    desktop.pickWeapons = true;
    options.seed = 7;
    if (!Open()) GTEST_SKIP() << "no display: " << skipReason;
    CharactersBase* first = CrowdPlaced();
    ASSERT_TRUE(first) << log.str();
    const PickedStand stand = FreeStand();
    ASSERT_GE(stand.index, 0);
    auto centre = [](Engine::GameObject& go) {
        auto* rect = go.GetComponent<Engine::RectTransform>();
        const auto corners = rect->GetWorldCorners();
        return Engine::Vector2{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    };
    // The knife's card of the weapon bar when the level shows one (else the front-end's pick).
    for (UI::WeaponButton* card : runner->Session().Context().world.FindObjectsOfType<UI::WeaponButton>()) {
        Engine::Button* button = card->mainButton.Get();
        if (!button || !card->WeaponSettings() || card->WeaponSettings()->prefix != "knife") continue;
        ASSERT_TRUE(button->GetGameObject().GetComponent<Engine::RectTransform>());
        ClickAt(centre(button->GetGameObject()));
        FramesUntil(10, [] { return false; });
        EXPECT_TRUE(card->Selected());
    }
    ClickOn(*stand.object);
    const Engine::Handle<CharactersBase> old(first);
    ASSERT_TRUE(FramesUntil(1500, [&] { return !old || old->Won() || old->losed; })) << log.str();
    ASSERT_TRUE(old && old->Won()) << log.str();

    // The panel's continue pops in on its second page.
    UI::VictoryUI::VictoryController* panel = nullptr;
    ASSERT_TRUE(FramesUntil(900, [&] {
        UI::UIController* hud = UI::UIController::Instance.Get();
        Engine::GameObject* go = hud ? hud->oldVictoryController.Get() : nullptr;
        panel = go ? go->GetComponent<UI::VictoryUI::VictoryController>() : nullptr;
        Engine::GameObject* next = panel ? panel->continueButton.Get() : nullptr;
        return next && next->ActiveInHierarchy() && next->GetTransform().LocalScale().x > 0.99f;
    })) << log.str();
    const int money = LevelsData::LevelLoader::Loader->Money().MoneyAmount();
    ClickAt(centre(*panel->continueButton.Get()));
    EXPECT_TRUE(FramesUntil(1200, [&] {
        LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
        CharactersBase* roster = CharactersBase::Instance.Get();
        return loader && roster && roster != old.Get() && !roster->Characters.empty() && loader->Level() == 1;
    })) << log.str();
    EXPECT_GT(LevelsData::LevelLoader::Loader->Money().MoneyAmount(), money);
}

// A player on the fifth level with the knife and the cannon, two freezes and a hex: two cards and two
// stands clicked start the level, the skills bar slides in with the freeze selected, a click on the
// hex's button selects the hex instead and a click on the crowd fires it.
TEST_F(DesktopRun, PlayerFiresASkillWithAClickOnItsButtonAndOneOnTheCrowd) {
    desktop.pickWeapons = true;
    std::filesystem::create_directories(dir);
    {
        Engine::Log quiet(Engine::LogLevel::Off);
        auto store = Engine::PreferencesStore::Open(dir / "prefs.sqlite3", quiet);
        ASSERT_TRUE(store);
        store->SetInt("GameLevel", 4);
        store->SetInt("Tutorial", 1);
        store->SetFloat("weapon_cannon", 1.0f);
        store->SetInt("freeze_count", 2);
        store->SetInt("hex_count", 1);
        // The tutorials done and the cannon's super discount already offered: nothing before the bar.
        store->SetString("UpgradeTutorial", "passed");
        store->SetInt("BoostTutorial", 1);
        store->SetInt("discountWindow-CANNON", 1);
        store->Save();
    }
    if (!Open()) GTEST_SKIP() << "no display: " << skipReason;
    CharactersBase* roster = CrowdPlaced();
    ASSERT_TRUE(roster) << log.str();
    const Engine::Handle<CharactersBase> level(roster);
    auto centre = [](Engine::GameObject& go) {
        const auto corners = go.GetComponent<Engine::RectTransform>()->GetWorldCorners();
        return Engine::Vector2{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    };
    for (const char* prefix : {"knife", "cannon"}) {
        UI::WeaponButton* card = UI::UIController::Instance->GetWeaponButtonByPrefix(prefix);
        ASSERT_TRUE(card && card->mainButton) << prefix;
        ClickAt(centre(card->mainButton->GetGameObject()));
        ASSERT_TRUE(FramesUntil(30, [&] { return card->Selected(); })) << prefix;
        const PickedStand stand = FreeStand();
        ASSERT_GE(stand.index, 0) << prefix;
        ClickOn(*stand.object);
        ASSERT_TRUE(FramesUntil(600, [&] {
            WeaponController* c = WeaponController::Instance.Get();
            return c && !c->SomeWeaponIsSetuping &&
                   !stand.object->CompareTag(WeaponController::SelectableTag);
        })) << prefix;
    }
    Skills::SkillPanel* panel = nullptr;
    ASSERT_TRUE(FramesUntil(600, [&] {
        panel = Skills::SkillPanel::Instance.Get();
        Engine::RectTransform* domain = panel ? panel->skillPanelDomain.Get() : nullptr;
        return level && level->start() && domain &&
               (domain->anchoredPosition - panel->domainVisiblePosition).Magnitude() < 1.0f;
    })) << log.str();
    Skills::SkillButton* freeze = panel->GetSkillByName("freeze");
    Skills::SkillButton* hex = panel->GetSkillByName("hex");
    ASSERT_TRUE(freeze && hex);
    EXPECT_TRUE(freeze->Selected());
    ClickAt(centre(hex->GetGameObject()));
    ASSERT_TRUE(hex->Selected());
    EXPECT_FALSE(freeze->Selected());

    // A character of the crowd away from the stands (a tap on a stand's boost button boosts it).
    Engine::Camera* camera = Engine::Camera::Main(runner->Session().Context().world);
    auto screen = [&](Engine::Vector3 p) {
        const Engine::Vector3 s = camera->WorldToScreenPoint(p);
        return Engine::Vector2{s.x, s.y};
    };
    CharactersLogic::CharacterController* target = nullptr;
    float best = -1.0f;
    for (const auto& entry : level->Characters) {
        CharactersLogic::CharacterController* c = entry.second.Get();
        if (!c || !c->active) continue;
        float nearest = 1e9f;
        for (const auto& stand : WeaponController::Instance->GetManagers())
            if (stand)
                nearest = std::min(
                    nearest, (screen(stand->GetTransform().Position()) - screen(c->GetTransform().Position()))
                                 .Magnitude());
        if (nearest > best) {
            best = nearest;
            target = c;
        }
    }
    ASSERT_TRUE(target);
    ClickOn(target->GetGameObject());
    EXPECT_EQ(hex->Count(), 0);
    EXPECT_EQ(freeze->Count(), 2);
    EXPECT_EQ(runner->Session().Context().store->GetInt("hex_count", -1), 0);
}

TEST_F(DesktopRun, ClosingTheWindowSavesTheStore) {
    if (!Open()) GTEST_SKIP() << "no display: " << skipReason;
    runner->Frame(options.dt);
    // A change the game has not saved yet, as progress made since the last save is.
    runner->Session().Context().store->SetInt("desktop_test_unsaved", 41);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = runner->WindowId();
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    EXPECT_EQ(runner->Run(), 0);
    EXPECT_TRUE(runner->Finished());
    EXPECT_LT(runner->Session().Context().time.FrameCount(), 10);
    runner.reset();

    Engine::Log quiet(Engine::LogLevel::Off);
    auto store = Engine::PreferencesStore::Open(dir / "prefs.sqlite3", quiet);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("desktop_test_unsaved"), 41);
}

TEST_F(DesktopRun, ScreenshotFlagWritesTheFrameAsPng) {
    desktop.screenshot = (dir / "shot.png").string();
    options.frames = 30;
    if (!Open()) GTEST_SKIP() << "no display: " << skipReason;
    std::filesystem::create_directories(dir);
    EXPECT_EQ(runner->Run(), 0);
    Image image;
    std::string error;
    ASSERT_TRUE(App::Desktop::PngFile::Read(desktop.screenshot, image.width, image.height, image.rgba, error))
        << error;
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);
    EXPECT_EQ(runner->Session().Context().time.FrameCount(), 30);
    EXPECT_NE(log.str().find("screenshot: "), std::string::npos);
}

} // namespace

namespace {

// Whether one of the object's opaque renderers shows its colour where the camera projects it.
bool ShowsObject(const Image& image, const Engine::Camera& camera, Engine::GameObject& object) {
    std::vector<Engine::Renderer*> renderers;
    object.GetComponentsInChildren(renderers);
    for (Engine::Renderer* r : renderers) {
        const auto look = App::Desktop::SurfaceLook::Of(r->GetSharedMaterial().get());
        if (look.transparent || !r->Enabled()) continue;
        if (ShowsColorNear(image, camera.WorldToScreenPoint(r->GetBounds().center), look.color)) return true;
    }
    return false;
}

// Whether an interface element that takes taps lies over the screen point (engine pixels).
bool CoveredByInterface(Engine::Context& c, Engine::Vector3 screen) {
    std::vector<Engine::RaycastResult> hits;
    for (Engine::GraphicRaycaster* raycaster : c.world.FindObjectsOfType<Engine::GraphicRaycaster>()) {
        if (!raycaster->Enabled() || !raycaster->GetGameObject().ActiveInHierarchy()) continue;
        raycaster->Raycast({screen.x, screen.y}, hits);
        if (!hits.empty()) return true;
    }
    return false;
}

struct Shot {
    int gameLevel; // the stored level index the run starts at
    int width, height;
};

class DesktopLooks : public DesktopRun, public ::testing::WithParamInterface<Shot> {};

// The first level, a mid one and a boss level, in portrait and landscape windows: in portrait the
// crowd and the chest are drawn in their looks where the camera projects them (a landscape window
// still lays the interface out for a phone, over the world); at every shape the frame's draw cost
// stays batched (fewer draw calls than shapes) and steady (no mesh uploaded again). The picture is
// written to $CHESTGUARD_SCREENSHOT_DIR when set, to be looked at.
TEST_P(DesktopLooks, CrowdAndChestShowInTheirLooks) {
    const Shot shot = GetParam();
    desktop.width = shot.width;
    desktop.height = shot.height;
    {
        std::filesystem::create_directories(dir);
        Engine::Log quiet(Engine::LogLevel::Off);
        auto store = Engine::PreferencesStore::Open(dir / "prefs.sqlite3", quiet);
        ASSERT_TRUE(store);
        store->SetInt("GameLevel", shot.gameLevel);
        store->Save();
    }
    if (!Open()) GTEST_SKIP() << "no display: " << skipReason;
    CharactersBase* roster = CrowdPlaced();
    ASSERT_TRUE(roster) << log.str();
    // The main menu's tap-to-play layer covers the level until a click takes it away.
    const auto menuShown = [] {
        UI::UIController* hud = UI::UIController::Instance.Get();
        auto* queue = hud ? hud->pregameWindowManager.Get() : nullptr;
        auto* menu = queue
                         ? dynamic_cast<UI::MainMenu::MainMenuWindow*>(queue->WindowAt(queue->CurrentIndex()))
                         : nullptr;
        return menu && menu->IsShown();
    };
    if (FramesUntil(300, menuShown)) {
        ClickAt({static_cast<float>(runner->Width()) * 0.5f, static_cast<float>(runner->Height()) * 0.8f});
        FramesUntil(60, [&] { return !menuShown(); });
        FramesUntil(30, [] { return false; });
    }
    Engine::Camera* camera = Engine::Camera::Main(runner->Session().Context().world);
    ASSERT_TRUE(camera);
    const Image image = Picture();
    ASSERT_EQ(image.width, shot.width);
    ASSERT_EQ(image.height, shot.height);
    if (const char* out = std::getenv("CHESTGUARD_SCREENSHOT_DIR")) {
        const std::string name = std::string(out) + "/looks_level" + std::to_string(shot.gameLevel) + "_" +
                                 std::to_string(shot.width) + "x" + std::to_string(shot.height) + ".png";
        std::string error;
        EXPECT_TRUE(App::Desktop::PngFile::Write(name, image.width, image.height, image.rgba, error))
            << error;
    }
    EXPECT_GT(DistinctColors(image), 20u) << "the picture is blank";
    const auto& stats = runner->World().Stats();
    EXPECT_LT(stats.drawCalls * 2, stats.instances) << "the shapes are not batched";
    EXPECT_EQ(stats.meshUploads, 0) << "meshes uploaded again in a steady frame";
    std::cout << "level " << shot.gameLevel << " " << shot.width << "x" << shot.height << ": "
              << runner->World().DrawnRenderers() << " renderers, " << stats.instances << " shapes, "
              << stats.drawCalls << " draw calls, " << stats.stateChanges << " state changes, "
              << stats.uploads << " uploads (" << stats.uploadBytes << " bytes)" << std::endl;
    if (shot.width > shot.height) return;

    CharactersLogic::TotemControlller* chest = roster->totemControlller.Get();
    ASSERT_TRUE(chest);
    EXPECT_TRUE(ShowsObject(image, *camera, chest->GetGameObject())) << "the chest is not shown";
    int characters = 0, shown = 0;
    for (auto& [guid, handle] : roster->Characters)
        if (CharactersLogic::CharacterController* character = handle.Get()) {
            const Engine::Vector3 at =
                camera->WorldToScreenPoint(character->GetGameObject().GetTransform().Position());
            if (at.x < 0 || at.y < 0 || at.x >= static_cast<float>(shot.width) ||
                at.y >= static_cast<float>(shot.height) ||
                CoveredByInterface(runner->Session().Context(), at))
                continue; // off the screen, or under the weapon bar
            ++characters;
            if (ShowsObject(image, *camera, character->GetGameObject())) ++shown;
        }
    ASSERT_GT(characters, 0);
    EXPECT_GE(shown * 10, characters * 7) << shown << " of " << characters << " characters shown";
}

INSTANTIATE_TEST_SUITE_P(Levels, DesktopLooks,
                         ::testing::Values(Shot{-1, 540, 960}, Shot{1, 960, 540}, Shot{2, 540, 960},
                                           Shot{4, 960, 540}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             return "level" + std::to_string(info.param.gameLevel + 1) + "_" +
                                    std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace

namespace {

// Whether some pixel of the box (image pixels, y down) is close to the colour, channel by channel.
bool BoxShows(const Image& image, int x0, int y0, int x1, int y1, std::array<int, 3> rgb,
              int tolerance = 40) {
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
            const std::uint8_t* p = image.At(x, y);
            if (std::abs(p[0] - rgb[0]) < tolerance && std::abs(p[1] - rgb[1]) < tolerance &&
                std::abs(p[2] - rgb[2]) < tolerance)
                return true;
        }
    return false;
}

// While the loading screen is up, the game's title shows over it and nothing of the level's
// interface does, although the level's canvas already exists under it.
TEST_F(DesktopRun, TheLoadingScreenShowsTheTitleAndHidesTheLevelsInterface) {
    if (!Open()) GTEST_SKIP() << "no display: " << skipReason;
    ASSERT_TRUE(
        FramesUntil(1200, [] { return Base::OnScreenLoading::Instance && UI::UIController::Instance; }))
        << "the level's interface never exists while the loading screen is up\n"
        << log.str();
    runner->Frame(options.dt);
    ASSERT_TRUE(Base::OnScreenLoading::Instance);
    const Image image = Picture();
    // The title's gold, in the upper middle of the screen.
    EXPECT_TRUE(BoxShows(image, 20, 300, 520, 400, {255, 209, 64})) << "no title";
    // The top of the screen, where the level's counters sit, shows the loading screen's backdrop only.
    const std::uint8_t* corner = image.At(5, 5);
    for (int y = 0; y < 130; y += 3)
        for (int x = 0; x < image.width; x += 3) {
            const std::uint8_t* p = image.At(x, y);
            ASSERT_TRUE(std::abs(p[0] - corner[0]) < 6 && std::abs(p[1] - corner[1]) < 6 &&
                        std::abs(p[2] - corner[2]) < 6)
                << "something drawn at " << x << "," << y;
        }
}

// In a level: the lives show as three hearts that grey as lives go, money earned floats up as
// "+N", and while a weapon card is selected the free stand glows.
TEST_F(DesktopRun, LivesEarningsAndTheFreeStandsGlowShow) {
    desktop.pickWeapons = true;
    if (!Open()) GTEST_SKIP() << "no display: " << skipReason;
    CharactersBase* roster = CrowdPlaced();
    ASSERT_TRUE(roster) << log.str();
    const App::Desktop::PlayerOverlay* overlay = runner->Interface().Overlay();
    ASSERT_TRUE(overlay);

    LevelsData::Money& money = LevelsData::LevelLoader::Loader->Money();
    money.SetMoneyAmount(money.MoneyAmount() + 25);
    runner->Frame(options.dt);
    EXPECT_EQ(overlay->LastEarned(), "+25");
    EXPECT_EQ(overlay->Floating(), 1u);
    EXPECT_TRUE(BoxShows(Picture(), 380, 60, 520, 140, {255, 219, 51}, 30)) << "no +25 by the money counter";
    FramesUntil(120, [] { return false; });
    EXPECT_EQ(overlay->Floating(), 0u) << "the amount never goes";

    // The ground just past the stand's circle, lit when a card is selected.
    const PickedStand stand = FreeStand();
    ASSERT_GE(stand.index, 0);
    Engine::Camera* camera = Engine::Camera::Main(runner->Session().Context().world);
    const Engine::Vector3 at =
        camera->WorldToScreenPoint(stand.object->GetTransform().Position() + Engine::Vector3{0, 0.05f, 1.9f});
    const Engine::Color before = SharesNear(Picture(), at, 4);
    // The knife's card selected as a tap on it selects it (the clicks themselves are tested above).
    bool selected = false;
    for (UI::WeaponButton* card : runner->Session().Context().world.FindObjectsOfType<UI::WeaponButton>()) {
        if (!card->WeaponSettings() || card->WeaponSettings()->prefix != "knife") continue;
        card->OnClick();
        selected = card->Selected();
        break;
    }
    if (!selected) GTEST_SKIP() << "the level has no weapon bar to select a card in";
    float brightest = 0;
    for (int i = 0; i < 40; ++i) {
        runner->Frame(options.dt);
        brightest = std::max(brightest, SharesNear(Picture(), at, 4).a);
    }
    if (const char* out = std::getenv("CHESTGUARD_SCREENSHOT_DIR")) {
        std::string error;
        const Image glowing = Picture();
        App::Desktop::PngFile::Write(std::string(out) + "/stand_glow.png", glowing.width, glowing.height,
                                     glowing.rgba, error);
    }
    EXPECT_GT(brightest, before.a * 1.1f) << "the free stand does not glow";

    // The hearts' red under the weapon counter, then grey for the two lost.
    const std::array<int, 3> red{255, 64, 77}, grey{89, 89, 97};
    EXPECT_TRUE(BoxShows(Picture(), 16, 100, 120, 140, red));
    EXPECT_FALSE(BoxShows(Picture(), 16, 100, 120, 140, grey, 12));
    roster->SetLives(1);
    runner->Frame(options.dt);
    const Image oneLeft = Picture();
    EXPECT_TRUE(BoxShows(oneLeft, 16, 100, 120, 140, red));
    EXPECT_TRUE(BoxShows(oneLeft, 16, 100, 120, 140, grey, 12)) << "the lost lives do not grey";
}

} // namespace

namespace {

// A weapon's shot (the sound event it posts) lights a flash at its muzzle for a moment.
TEST_F(DesktopRun, AShotFlashesAtTheWeaponsMuzzle) {
    if (!Open()) GTEST_SKIP() << "no display: " << skipReason;
    CharactersBase* roster = CrowdPlaced();
    ASSERT_TRUE(roster) << log.str();
    Engine::Context& c = runner->Session().Context();
    CharactersLogic::TotemControlller* chest = roster->totemControlller.Get();
    ASSERT_TRUE(chest);
    // A stand-in weapon beside the chest, its muzzle a little above the ground.
    Engine::GameObject* gun = c.CreateGameObject("test gun");
    gun->GetTransform().SetPosition(chest->GetTransform().Position() + Engine::Vector3{0, 0, 4});
    Engine::GameObject* muzzle = c.CreateGameObject("Muzzle", &gun->GetTransform());
    muzzle->GetTransform().SetLocalPosition({0, 1.5f, 0});
    auto* sound = c.services.Find<Platform::SoundEngine>();
    ASSERT_TRUE(sound);
    Engine::Camera* camera = Engine::Camera::Main(c.world);
    const Engine::Vector3 at = camera->WorldToScreenPoint(muzzle->GetTransform().Position());
    const int x = static_cast<int>(at.x), y = runner->Height() - 1 - static_cast<int>(at.y);
    const std::array<int, 3> flash{255, 250, 200};
    ASSERT_FALSE(BoxShows(Picture(), x - 3, y - 3, x + 4, y + 4, flash, 25)) << "a flash before the shot";
    ASSERT_NE(sound->PostEvent("Cannon", *gun), 0u);
    runner->Frame(options.dt);
    EXPECT_TRUE(BoxShows(Picture(), x - 3, y - 3, x + 4, y + 4, flash, 25)) << "no flash at the muzzle";
    FramesUntil(20, [] { return false; });
    EXPECT_FALSE(BoxShows(Picture(), x - 3, y - 3, x + 4, y + 4, flash, 25)) << "the flash stays";
}

} // namespace
