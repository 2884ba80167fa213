#pragma once

// A tiny level for the skill tests: the weapon arena's crowd on its flat navigation mesh, a ground
// collider on the "Ground" layer under the mesh, a main camera looking down at the origin, the level
// loader's level number and special flag, and a skills bar built in code on an overlay canvas (its
// buttons at the bottom of the screen, the ground tappable above them).

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/skills/SkillBehaviour.h"
#include "game/skills/SkillButton.h"
#include "game/skills/SkillPanel.h"
#include "game/startup/Level.h"
#include "game/startup/LevelLoader.h"
#include "tests/engine/ui/UiScene.h"
#include "tests/game/weapons/WeaponArena.h"

#include <memory>
#include <string>
#include <vector>

namespace SkillTest {

using Engine::Vector2;
using Engine::Vector3;
using Skills::SkillButton;
using Skills::SkillPanel;

constexpr int GroundLayer = 11;
constexpr int Second = 60;

// An effect that records its two moments and where it was when they came.
class RecordingSkill : public Skills::SkillBehaviour {
public:
    static inline std::vector<std::string> calls;
    static inline Vector3 landedAt;

    static void Fields(Engine::FieldTable<RecordingSkill>& t) { t.Inherit<Skills::SkillBehaviour>(); }

protected:
    void OnStartMoving() override { calls.push_back("start"); }
    void OnLanded() override {
        calls.push_back("landed");
        landedAt = Moving().Position();
    }
};

inline Platform::ZorvikSdkSettings Sdk(bool extended) {
    Platform::ZorvikSdkSettings s = Testing::GameScenario::ImmediateSdk();
    s.remoteConfig.ExtendedEdition = extended ? 1 : 0;
    return s;
}

struct Options {
    int levelIndex = 4;
    bool special = false;
    bool extended = false;
    int characters = 2;
};

struct Level {
    WeaponTest::Arena a;
    Engine::Context& ctx;
    LevelsData::LevelLoader* loader = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::Canvas* canvas = nullptr;
    SkillPanel* panel = nullptr;
    Engine::RectTransform* bar = nullptr;
    Engine::RectTransform* domain = nullptr;
    std::vector<SkillButton*> buttons;

    explicit Level(Options o = {}) : a(o.characters, Sdk(o.extended)), ctx(a.s.Ctx()) {
        RecordingSkill::calls.clear();
        ctx.types.AddComponent<RecordingSkill>("RecordingSkill");
        ctx.layers.Define(GroundLayer, "Ground");
        ctx.store->SetInt("GameLevel", o.levelIndex - 1);
        loader = a.s.Create("Loader")->AddComponent<LevelsData::LevelLoader>();
        loader->SetEnabled(false); // never starts: only its level number and level record are used
        auto level = std::make_shared<LevelsData::Level>();
        level->isSpecialLevel = o.special;
        loader->SelectLevelForTests(level);
        LevelsData::LevelLoader::Loader = loader;

        Engine::GameObject* cam = a.s.Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Engine::Camera>();
        cam->GetTransform().SetPosition({0, 30, -30});
        cam->GetTransform().LookAt({0, 0, 0});

        Engine::GameObject* ground = a.s.Create("Ground");
        ground->SetLayer(GroundLayer);
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<Engine::BoxCollider>()->SetSize({200, 1, 200});

        canvas = Testing::MakeCanvas(a.s, "Canvas");
        // Built inactive, so that the bar wakes with its fields set, as content would build it.
        bar = Testing::MakeRect(a.s, *canvas, "SkillsBar", {0, 0}, {1080, 1920});
        bar->GetGameObject().SetActive(false);
        domain = Testing::MakeRect(a.s, *bar, "Domain", {0, -800}, {1080, 200});
        panel = bar->GetGameObject().AddComponent<SkillPanel>();
        panel->skillPanelDomain = domain;
        panel->domainHidedPosition = {0, -1200};
        panel->domainVisiblePosition = {0, -800};
        panel->raycaster = canvas->GetGameObject().GetComponent<Engine::GraphicRaycaster>();
    }

    // A button of `skill` whose effect records its moments (or `effect`), with its count key when
    // `count` is not negative. Call before Begin.
    SkillButton* AddButton(const std::string& skill, int count,
                           std::shared_ptr<const Engine::ObjectTemplate> effect = nullptr) {
        if (count >= 0) ctx.store->SetInt(SkillButton::CountKey(skill), count);
        const float x = -450.0f + 180.0f * static_cast<float>(buttons.size());
        Engine::Image* image = Testing::MakeImage(a.s, *domain, skill, {x, 0}, {160, 160});
        Engine::GameObject& go = image->GetGameObject();
        auto* b = go.AddComponent<SkillButton>();
        b->panel = panel;
        b->prefsName = skill;
        b->skillTemplate = effect ? std::move(effect)
                                  : WeaponTest::Template(
                                        R"({"name": "Effect", "children": [{"name": "Body",
                                        "components": [{"type": "RecordingSkill"}]}]})");
        b->button = go.AddComponent<Engine::Button>();
        b->countLabel = Testing::MakeRect(a.s, *image, "Count", {0, -60}, {100, 40})
                            ->GetGameObject()
                            .AddComponent<Engine::Text>();
        b->fadeBG = Testing::MakeImage(a.s, *image, "Fade", {0, 0}, {160, 160});
        b->fadeBG->raycastTarget = false;
        b->cooldownImage = Testing::MakeImage(a.s, *image, "Cooldown", {0, 0}, {160, 160});
        b->cooldownImage->raycastTarget = false;
        b->locked = a.s.Create("Lock", &go.GetTransform());
        b->dot = a.s.Create("Dot", &go.GetTransform());
        b->cooldownTime = 2.0f;
        b->surfaceLayer = Engine::LayerMask{1u << GroundLayer};
        b->upgradeIcons = {"icon0", "icon1", "icon2"};
        panel->buttons.push_back(b);
        buttons.push_back(b);
        return b;
    }

    // The bar wakes and every Start runs; the level has not started yet.
    void Begin() {
        bar->GetGameObject().SetActive(true);
        a.s.Step();
    }
    // As the last stand mounted: the roster's OnStart, and it runs.
    void StartLevel() {
        a.crowd.roster->OnStart.Invoke();
        a.Start();
        a.s.Step();
    }

    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    Vector2 ScreenOf(const SkillButton& b) const {
        const Engine::RectTransform* rt = b.GetGameObject().GetComponent<Engine::RectTransform>();
        // Overlay canvas on the 1080 x 1920 screen, one unit a pixel: the centre, then the offsets
        // of the domain and the button (screen y grows upward as the canvas's does).
        return Testing::ScreenCentre + bar->anchoredPosition + domain->anchoredPosition +
               rt->anchoredPosition;
    }
    void TapGround(Vector3 world) {
        ctx.input.InjectTap(ScreenOf(world));
        a.s.Step(2);
    }
    void TapButton(const SkillButton& b) {
        ctx.input.InjectTap(ScreenOf(b));
        a.s.Step(2);
    }
    int Stored(const std::string& key) const { return ctx.store->GetInt(key, -1); }
    std::vector<std::string> UsedSkillsLines() const {
        std::vector<std::string> out;
        for (const std::string& line : a.s.Sdk().AnalyticsLines())
            if (line.find("usedSkills") != std::string::npos) out.push_back(line);
        return out;
    }
};

} // namespace SkillTest
