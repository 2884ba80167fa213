#include "game/ui/tutorials/TutorialController.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/common/Helpers.h"
#include "game/ui/UIController.h"
#include "game/ui/WeaponButton.h"
#include "game/ui/tutorials/TutorialLevel.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponsManager.h"

#include <algorithm>

namespace UI::Tutorials {

namespace {

using Weapons::WeaponsControl::WeaponController;
using Weapons::WeaponsControl::WeaponsManager;

// Each step of the value tween moves the colour from where it is toward the target by the value.
Engine::Tween ColorFade(Engine::Image& image, Engine::Color target, float seconds) {
    Engine::Handle<Engine::Image> h(&image);
    return image.Ctx()
        .tweens
        .Float(0.0f, 1.0f, seconds,
               [h, target](float v) {
                   if (Engine::Image* i = h.Get())
                       i->color = Engine::Color::LerpUnclamped(i->color, target, v);
               })
        .SetTarget(&image);
}

// The centre of an interface element (an overlay canvas's world space is screen pixels).
Engine::Vector3 Centre(Engine::GameObject& element) {
    if (auto* rect = element.GetComponent<Engine::RectTransform>()) {
        const auto corners = rect->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f, 0.0f};
    }
    return element.GetTransform().Position();
}

// Moves an element to a world position. An element that was switched off has not been laid out
// since; it is synced first, or its first layout would put it back where its fields say.
void PlaceAt(Engine::Transform& t, Engine::Vector3 world) {
    if (auto* rect = t.GetGameObject().GetComponent<Engine::RectTransform>()) rect->SyncChain();
    t.SetPosition(world);
}

} // namespace

void TutorialController::Fields(Engine::FieldTable<TutorialController>& t) {
    t.Field("hand", &TutorialController::hand)
        .Field("bg", &TutorialController::bg)
        .Field("points", &TutorialController::points)
        .Field("block", &TutorialController::block)
        .Method("Show", &TutorialController::Show)
        .Method("Click", &TutorialController::Click);
}

void TutorialController::Start() {
    Engine::Context& ctx = Ctx();
    const int level = TutorialLevel(ctx);
    const bool keyExists = ctx.store->HasKey(Key);
    if (!keyExists && (level == 0 || level == LastLevel)) {
        Tutorial = this;
        CountSteps();
        return;
    }
    ctx.log.Info("Destroing tutorial {0}", keyExists);
    ctx.Destroy(&GetGameObject());
}

void TutorialController::OnDestroy() {
    KillStepTweens();
    if (Tutorial.Get() == this) Tutorial.Reset();
}

void TutorialController::Show() {
    if (_finished) return;
    CountSteps();
    Engine::Image* dim = bg.Get();
    if (!dim) {
        Click();
        return;
    }
    Engine::Handle<TutorialController> self(this);
    Base::Helpers::DOFadeAlpha(*dim, BackgroundAlpha, FadeSeconds).OnComplete([self] {
        if (TutorialController* t = self.Get()) t->Click();
    });
}

void TutorialController::CountSteps() {
    // Counted once, with the stands the level asks to fill: a selection made before Show still ends
    // the tutorial at the last stand's tap.
    if (_counted) return;
    _counted = true;
    const int stands = WeaponController::Instance ? WeaponController::Instance->GetWeaponCount() : 1;
    _steps = std::clamp(2 * stands, 0, static_cast<int>(points.size()));
}

void TutorialController::Click() {
    if (_finished) return;
    ++index;
    if (Engine::GameObject* b = block.Get()) {
        if (index == 1) b->SetActive(true);
        if (index >= 3) b->SetActive(false);
    }
    KillStepTweens();
    if (index >= 1 && static_cast<std::size_t>(index - 1) < points.size())
        if (Engine::Transform* previous = points[static_cast<std::size_t>(index - 1)].Get())
            _stepTweens.push_back(Engine::DOScale(*previous, 0.0f, FadeSeconds));
    if (index < _steps) {
        ShowPoint(index);
        return;
    }
    Finish();
}

void TutorialController::ShowPoint(int i) {
    Engine::Transform* marker = points[static_cast<std::size_t>(i)].Get();
    if (!marker) return;
    // Laid out now: a marker switched off since the canvas was built has never been.
    if (auto* rect = marker->GetGameObject().GetComponent<Engine::RectTransform>()) rect->SyncChain();
    if (!Aim(*marker, i)) {
        // Nothing on screen for this step (no weapon left to pick, no free stand): no marker, and the
        // hand goes until a step has something to point at.
        if (Engine::Image* h = hand.Get())
            _stepTweens.push_back(Base::Helpers::DOFadeAlpha(*h, 0.0f, FadeSeconds));
        return;
    }
    marker->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (Engine::Transform* child = marker->GetChild(0)) {
        child->SetLocalScale({0.0f, 0.0f, 0.0f});
        marker->GetGameObject().SetActive(true);
        _stepTweens.push_back(Engine::DOScale(*child, 1.0f, FadeSeconds).SetDelay(PopDelay));
    } else {
        marker->GetGameObject().SetActive(true);
    }
    Engine::Image* h = hand.Get();
    if (!h) return;
    h->GetGameObject().SetActive(true);
    const Engine::Handle<Engine::Image> handHandle(h);
    const Engine::Handle<Engine::Transform> target(marker);
    auto placeAndFadeIn = [this, handHandle, target] {
        Engine::Image* image = handHandle.Get();
        Engine::Transform* at = target.Get();
        if (!image || !at) return;
        PlaceAt(image->GetTransform(), at->Position());
        _stepTweens.push_back(ColorFade(*image, Engine::Color::White(), HandFadeSeconds));
    };
    if (h->color.a == 1.0f) {
        // Exactly opaque: the hand is on the previous point; it fades out before it moves.
        const Engine::Handle<TutorialController> self(this);
        _stepTweens.push_back(
            ColorFade(*h, Engine::Color::Clear(), HandFadeSeconds).OnComplete([self, placeAndFadeIn] {
                if (self) placeAndFadeIn();
            }));
    } else {
        placeAndFadeIn();
    }
}

bool TutorialController::Aim(Engine::Transform& marker, int i) const {
    Engine::Context& ctx = Ctx();
    if (i % 2 == 0) {
        // The next weapon to pick: the first button of the bar that can still be placed. The one
        // being placed is still selected (the stand's tap comes before it is equipped).
        const UIController* hud = UIController::Instance.Get();
        if (!hud) return true; // a level without the bar: the marker stays where it was put
        for (const auto& handle : hud->GetWeaponButtons()) {
            WeaponButton* b = handle.Get();
            if (!b || b->Locked() || b->Equipped() || b->Selected() ||
                !b->GetGameObject().ActiveInHierarchy())
                continue;
            Engine::Button* main = b->mainButton.Get();
            PlaceAt(marker, Centre(main ? main->GetGameObject() : b->GetGameObject()));
            return true;
        }
        return false;
    }
    // The next stand to tap, where the camera shows it.
    const WeaponController* controller = WeaponController::Instance.Get();
    Engine::Camera* camera = Engine::Camera::Main(ctx.world);
    if (!controller || !camera) return true;
    const bool keyExists = ctx.store->HasKey(Key);
    const auto& stands = controller->GetManagers();
    for (std::size_t s = 0; s < stands.size(); ++s) {
        WeaponsManager* stand = stands[s].Get();
        if (!stand || stand->isSetuped || !stand->GetGameObject().ActiveInHierarchy()) continue;
        if (!keyExists && s < controller->lockedForTutoral.size() && controller->lockedForTutoral[s])
            continue;
        if (!stand->GetGameObject().CompareTag(WeaponController::SelectableTag)) continue;
        Engine::Vector3 point = stand->GetTransform().Position();
        if (auto* collider = stand->GetGameObject().GetComponent<Engine::Collider>())
            point = collider->Bounds().center;
        const Engine::Vector3 screen = camera->WorldToScreenPoint(point);
        PlaceAt(marker, {screen.x, screen.y, 0.0f});
        return true;
    }
    return false;
}

void TutorialController::Finish() {
    Engine::Context& ctx = Ctx();
    _finished = true;
    if (Engine::Image* h = hand.Get()) {
        const Engine::Handle<Engine::GameObject> handObject(&h->GetGameObject());
        _stepTweens.push_back(Base::Helpers::DOFadeAlpha(*h, 0.0f, FadeSeconds).OnComplete([handObject] {
            if (Engine::GameObject* o = handObject.Get()) o->SetActive(false);
        }));
    }
    if (Engine::Image* dim = bg.Get()) Base::Helpers::DOFadeAlpha(*dim, 0.0f, FadeSeconds);
    Complete(ctx, TutorialLevel(ctx));
    if (Tutorial.Get() == this) Tutorial.Reset();
}

void TutorialController::Complete(Engine::Context& ctx, int levelIndex) {
    if (levelIndex != LastLevel || ctx.store->HasKey(Key)) return;
    ctx.log.Info("Tutorial Finished{0}", levelIndex);
    ctx.store->SetString(Key, CompletedValue);
    ctx.store->Save();
}

void TutorialController::KillStepTweens() {
    for (Engine::Tween& t : _stepTweens)
        t.Kill();
    _stepTweens.clear();
}

} // namespace UI::Tutorials
