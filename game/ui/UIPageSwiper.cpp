/*
 * Scrolls the weapon bar sideways by whole pages and runs the swipe hint that closes on the first
 * swipe. CalculateStart has to run before dragging, since it measures the page width and scroll
 * limits and decides permaLocked. OnDrag then offsets the bar from panelLocation, and OnEndDrag
 * picks the next resting place, leaves the movement to the SmoothMove coroutine and raises
 * OnPageSwipe, to which Show has subscribed Hide. Drags are ignored while locked is set;
 * SmoothMove holds it during a move and afterwards returns it to permaLocked.
 */
#include "game/ui/UIPageSwiper.h"

#include "engine/Context.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TransformTweens.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/LevelLoader.h"
#include "game/ui/UIController.h"
#include "game/weapons/WeaponsProgression.h"

#include <cmath>

namespace UI {

namespace Bridge = ZorvikBridge;

namespace {
constexpr float HandHideSeconds = 0.5f;
constexpr float HandShowSeconds = 0.25f;

int LevelIndex() {
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    return loader ? loader->Level() : 0;
}

bool SecondPageUnlocked() {
    Weapons::WeaponsProgression* progression = Weapons::WeaponsProgression::Instance.Get();
    return progression && progression->SecondPageUnlocked();
}

// Eases both ends of a move: t 0.25 gives 0.0625 × 2.5 = 0.156, and t 0.5 gives 0.5. The clamp
// matters because the last step of SmoothMove passes a t above 1.
float SmoothStep01(float t) {
    t = Engine::Mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}
} // namespace

void UIPageSwiper::Fields(Engine::FieldTable<UIPageSwiper>& t) {
    t.Inherit<PregameManager::PregameWindow>()
        .Field("percentThreshold", &UIPageSwiper::percentThreshold)
        .Field("easing", &UIPageSwiper::easing)
        .Field("dots", &UIPageSwiper::dots)
        .Field("OnPageSwipe", &UIPageSwiper::OnPageSwipe)
        .Field("hand", &UIPageSwiper::hand)
        .Field("dotsDomain", &UIPageSwiper::dotsDomain)
        .Field("blockLayer", &UIPageSwiper::blockLayer)
        .Field("maxScroll", &UIPageSwiper::maxScroll)
        .Method("CalculateStart", &UIPageSwiper::CalculateStart)
        .Method("SwipeToPage", &UIPageSwiper::SwipeToPage);
}

bool UIPageSwiper::Blocked() const {
    Engine::GameObject* block = blockLayer.Get();
    return block && block->ActiveInHierarchy();
}

void UIPageSwiper::SetBlocked(bool value) {
    if (Engine::GameObject* block = blockLayer.Get()) block->SetActive(value);
}

Engine::Vector3 UIPageSwiper::Position() const {
    return GetTransform().LocalPosition() / UnitsToLocal;
}

void UIPageSwiper::SetPosition(Engine::Vector3 units) {
    GetTransform().SetLocalPosition(units * UnitsToLocal);
}

void UIPageSwiper::Start() {
    OpeningRoutine();
}

void UIPageSwiper::OpeningRoutine() {
    const bool showAll = Bridge::ZorvikBridge::ShowAllWeaponsFromBeginning();
    if (!showAll && !Ctx().store->HasKey("Tutorial")) SetLocked(true);
    m_canvas = GetGameObject().GetComponentInParent<Engine::Canvas>();
    NeedToDisableOnHide = false;
    if (!showAll && !SecondPageUnlocked())
        if (Engine::GameObject* d = dotsDomain.Get()) d->SetActive(false);
}

void UIPageSwiper::CalculateStart() {
    panelLocation = Position();
    Engine::Transform& self = GetTransform();
    if (self.ChildCount() >= 2) {
        // Page spacing in local units of the parent: the pages' offsets scaled by the bar's own scale.
        const float spacing =
            std::abs(self.GetChild(0)->LocalPosition().x - self.GetChild(1)->LocalPosition().x) *
            self.LocalScale().x / UnitsToLocal;
        // Pages 1080 local units apart at a bar scale of 1 give a spacing of 10.8 units and a
        // width of 1080. That is why width is divided by 100 wherever it is combined with a
        // position.
        width = spacing * 100.0f;
    } else {
        Ctx().log.Warning("UIPageSwiper on {0}: fewer than two pages; the page width stays {1}",
                          GetGameObject().Name(), width);
    }
    const int level = LevelIndex();
    Ctx().log.Info("UIPageSwiper: level {0}", level);
    const bool lockForGood = Bridge::ZorvikBridge::ShowAllWeaponsFromBeginning() ? (level == 0 || level == 2)
                                                                                 : !SecondPageUnlocked();
    // When the second page is reachable, only permaLocked is cleared; locked keeps its value, so a
    // tutorial lock set by OpeningRoutine survives this call.
    permaLocked = lockForGood;
    if (lockForGood) locked = true;
    // With 3 dots and a width of 1080 this is 1080 × (1 − 3) = −2160, which OnEndDrag turns into
    // −21.6 units.
    minScroll = width * (1.0f - static_cast<float>(dots.size()));
}

// Positive when the pointer has moved left. At a parent scale of 2, 200 pixels are 100 local
// units; a scale of zero falls back to raw pixels instead of dividing by it.
float UIPageSwiper::DragDistance(const Engine::PointerEventData& eventData) const {
    const Engine::Transform* parent = GetTransform().Parent();
    const float scale = parent ? parent->LossyScale().x : 1.0f;
    const float pixels = eventData.pressPosition.x - eventData.position.x;
    return scale != 0.0f ? pixels / scale : pixels;
}

void UIPageSwiper::OnDrag(Engine::PointerEventData& eventData) {
    const Engine::Vector3 now = Position();
    // Taken even while locked, so that a bar moved vertically by other code is not sent back to
    // its old height by the next page move.
    panelLocation.y = now.y;
    if (locked || width == 0.0f) return;
    SetPosition(
        {panelLocation.x - DragDistance(eventData) / (width * 0.5f), panelLocation.y, panelLocation.z});
}

void UIPageSwiper::OnEndDrag(Engine::PointerEventData& eventData) {
    // Leaving here also skips OnPageSwipe, so a drag that ends on a locked bar does not close the
    // hint.
    if (locked || width == 0.0f) return;
    if (Bridge::ZorvikBridge::AdditionalSounds()) {
        if (LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get())
            if (Audio::AudioController* audio = loader->AudioController())
                audio->SendAudioEvent("Scroll", &GetGameObject());
    }
    const float r = DragDistance(eventData) / width;
    // With a width of 1080 and a threshold of 0.2 a page flips from 216 local units on. Dragging
    // left makes r positive, so x goes from 0 to −10.8 and the dot with index 1 lights up.
    if (std::abs(r) >= percentThreshold) {
        const float page = width / 100.0f;
        float x = panelLocation.x + (r > 0 ? -page : page);
        x = Engine::Mathf::Clamp(x, minScroll / 100.0f, maxScroll / 100.0f);
        ShowDot(Engine::Mathf::RoundToInt(std::abs(x / page)));
        nlohmann::ordered_json data;
        data["level"] = LevelIndex() + 1;
        Bridge::ZorvikBridge::TrackCustomEvent("usedScroll", data);
        const Engine::Vector3 target{x, panelLocation.y, panelLocation.z};
        MoveTo(target);
        panelLocation = target;
    } else {
        MoveTo(panelLocation);
    }
    OnPageSwipe.Invoke();
}

void UIPageSwiper::ShowDot(int index) {
    for (auto& d : dots)
        if (Engine::Image* dot = d.Get()) dot->GetGameObject().SetActive(false);
    if (index >= 0 && static_cast<std::size_t>(index) < dots.size())
        if (Engine::Image* dot = dots[static_cast<std::size_t>(index)].Get())
            dot->GetGameObject().SetActive(true);
}

void UIPageSwiper::SwipeToPage(int index) {
    if (index < 4) return;
    const Engine::Vector3 now = Position();
    MoveTo({now.x - width / 100.0f, now.y, now.z});
}

// Only one move may write the position. A move stopped halfway never reaches its own unlocking, so
// the lock lasts until the new one ends.
void UIPageSwiper::MoveTo(Engine::Vector3 end) {
    StopCoroutine(move);
    move = StartCoroutine(SmoothMove(Position(), end, easing));
}

Engine::Task UIPageSwiper::SmoothMove(Engine::Vector3 start, Engine::Vector3 end, float seconds) {
    locked = true;
    moving = true;
    float t = 0.0f;
    while (t <= 1.0f) {
        // Unscaled time keeps the bar moving while game time is paused. With zero seconds the step
        // of 2 takes t past 1 at once, and the bar lands on end in the first pass.
        t += seconds > 0.0f ? Ctx().time.UnscaledDeltaTime() / seconds : 2.0f;
        SetPosition(Engine::Vector3::Lerp(start, end, SmoothStep01(t)));
        if (t > 1.0f) break;
        co_await Engine::NextFrame{};
    }
    locked = permaLocked;
    moving = false;
}

void UIPageSwiper::Show() {
    if (auto* animator = GetGameObject().GetComponent<Engine::Animator>())
        animator->SetEnabled(true);
    else if (Engine::GameObject* h = hand.Get())
        // Without an animator to play the hint, the hand pops in as reveals do.
        Engine::DOScale(h->GetTransform(), 1.0f, HandShowSeconds).SetUpdate(true);
    // Without the lock the background lets touches through, so the awaited swipe can still reach
    // the bar.
    if (UIController* hud = GetGameObject().GetComponentInParent<UIController>()) hud->FadeInBG(false);
    SetBlocked(true);
    // Drops the listener left by an earlier Show without a Hide, so that one swipe calls Hide only
    // once.
    OnPageSwipe.RemoveListener(hideListener);
    Engine::Handle<UIPageSwiper> self(this);
    hideListener = OnPageSwipe.AddListener(this, [self] {
        if (UIPageSwiper* p = self.Get()) p->Hide();
    });
    if (Engine::GameObject* d = dotsDomain.Get()) d->SetActive(true);
    PregameWindow::Show();
}

void UIPageSwiper::Hide() {
    SetBlocked(false);
    Ctx().store->SetString(SwipeHintKey, "done");
    Ctx().store->Save();
    if (auto* animator = GetGameObject().GetComponent<Engine::Animator>()) animator->SetEnabled(false);
    if (Engine::GameObject* h = hand.Get())
        Engine::DOScale(h->GetTransform(), 0.0f, HandHideSeconds).SetUpdate(true);
    if (UIController* hud = GetGameObject().GetComponentInParent<UIController>()) hud->FadeOutBG();
    OnPageSwipe.RemoveListener(hideListener);
    hideListener = {};
    PregameWindow::Hide();
}

} // namespace UI
