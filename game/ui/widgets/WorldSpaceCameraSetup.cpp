/*
 * Keeps a boost button turned to the camera and converts taps on its collider into onClick. Awake
 * settles whether the button exists on this level and hides its visible part, Start waits for play
 * to begin, and GoLive then shows it and sets _live. Until that flag is set, both Update's ray
 * test and Press raise nothing.
 */
#include "game/ui/widgets/WorldSpaceCameraSetup.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/characters/CharactersBase.h"
#include "game/startup/LevelLoader.h"

namespace UI {

namespace {
constexpr std::string_view BoostButtonName = "BoostButton";

std::string_view NameOf(const Engine::Transform* t) {
    return t ? std::string_view(t->GetGameObject().Name()) : std::string_view("(none)");
}
} // namespace

void WorldSpaceCameraSetup::Fields(Engine::FieldTable<WorldSpaceCameraSetup>& t) {
    t.Field("_camera", &WorldSpaceCameraSetup::_camera)
        .Field("_canvas", &WorldSpaceCameraSetup::_canvas)
        .Field("onClick", &WorldSpaceCameraSetup::onClick)
        .Field("tutorialText", &WorldSpaceCameraSetup::tutorialText)
        .Field("button", &WorldSpaceCameraSetup::button)
        .Method("Press", &WorldSpaceCameraSetup::Press);
}

void WorldSpaceCameraSetup::Awake() {
    const auto* loader = LevelsData::LevelLoader::Loader.Get();
    // Without a loader the level counts as 0, so the object is destroyed as well; Level 3 is the
    // first to keep it.
    if ((loader ? loader->Level() : 0) <= LastLevelWithout) {
        Ctx().Destroy(&GetGameObject());
        return;
    }
    if (!_canvas) _canvas = GetComponent<Engine::Canvas>();
    if (!_camera) _camera = Engine::Camera::Main(Ctx().world);
    if (Engine::Canvas* canvas = _canvas.Get()) canvas->worldCamera = _camera;
    if (Engine::GameObject* b = button.Get()) b->SetActive(false);
}

void WorldSpaceCameraSetup::Start() {
    auto* roster = CharactersLogic::CharactersBase::Instance.Get();
    // Play may already have begun, in which case waiting for OnStart could leave the button dead.
    // Without a roster it never goes live.
    if (roster && roster->start()) {
        GoLive();
        return;
    }
    if (!roster) return;
    Engine::Handle<WorldSpaceCameraSetup> self(this);
    roster->OnStart.AddListener(this, [self] {
        if (WorldSpaceCameraSetup* w = self.Get()) w->GoLive();
    });
}

void WorldSpaceCameraSetup::GoLive() {
    _live = true;
    if (Engine::GameObject* b = button.Get()) b->SetActive(true);
}

void WorldSpaceCameraSetup::Press() {
    if (_live) onClick.Invoke();
}

void WorldSpaceCameraSetup::FaceCamera() {
    Engine::Camera* camera = _camera.Get();
    if (!camera) return;
    const Engine::Transform& c = camera->GetTransform();
    // Aims along the camera's forward axis, not at its position, so the canvas stays parallel to
    // the view: at (2, 3, 5) with forward (0, 0, 1) it looks at (2, 3, 6).
    GetTransform().LookAt(GetTransform().Position() + c.Forward(), c.Up());
}

void WorldSpaceCameraSetup::Update() {
    FaceCamera();
    if (!_live) return;
    Engine::Context& ctx = Ctx();
    Engine::Camera* camera = _camera.Get();
    if (!camera || !ctx.input.GetPointerDown()) return;
    Engine::RaycastHit hit;
    const Engine::LayerMask mask = ctx.layers.GetMask({BoostButtonName});
    if (!ctx.physics.Raycast(camera->ScreenPointToRay(ctx.input.PointerPosition()), hit,
                             Engine::PhysicsWorld::Infinity, mask))
        return;
    Engine::GameObject* hitObject = hit.GetGameObject();
    if (!hitObject || !hitObject->CompareTag(BoostButtonName)) return;
    const Engine::Transform* mine = GetTransform().Parent();
    const Engine::Transform* up = &hitObject->GetTransform();
    // Three steps up from the collider: button, element, column. A shorter chain ends in null,
    // which the test on mine keeps from matching a missing parent.
    for (int i = 0; i < 3 && up; ++i)
        up = up->Parent();
    ctx.log.Debug("{0}!={1}", NameOf(mine), NameOf(up));
    // The column itself, not its name: two columns of one name would otherwise boost together.
    if (mine && mine == up) onClick.Invoke();
}

void WorldSpaceCameraSetup::LateUpdate() {
    // Repeated so that camera movement made during Update is followed in the same frame.
    FaceCamera();
}

} // namespace UI
