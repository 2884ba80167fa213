/*
 * Moves a loading bar and removes its own object at the end, by one of two routes. StartUpdating
 * runs a coroutine that follows a scene load and then destroys the object; Hide fades the images
 * and destroys it without looking at a load. Delayed callbacks reach the screen through handles,
 * as it may be gone by then.
 */
#include "game/startup/OnScreenLoading.h"

#include "engine/Context.h"
#include "engine/math/Mathf.h"
#include "game/common/Helpers.h"
#include "game/startup/DontDestroyOnLoadManager.h"

namespace Base {

void OnScreenLoading::Awake() {
    Instance = this;
}

void OnScreenLoading::Start() {
    DontDestroyOnLoadManager::DontDestroyOnLoad(GetGameObject());
}

void OnScreenLoading::OnDestroy() {
    // Clears the handle only if it still points here, so destroying one screen leaves another's
    // registration alone.
    if (Instance.Get() == this) Instance.Reset();
}

float OnScreenLoading::Progress() const {
    const Engine::Image* bar = progress.Get();
    return bar ? static_cast<float>(bar->fillAmount) : 0.0f;
}

void OnScreenLoading::SetProgress(float value) {
    if (Engine::Image* bar = progress.Get()) bar->fillAmount = value;
}

void OnScreenLoading::StartUpdating(Engine::SceneHandle handle) {
    StartCoroutine(UpdateProgress(std::move(handle)));
}

Engine::Task OnScreenLoading::UpdateProgress(Engine::SceneHandle handle) {
    // Runs on this component, so it ends if the screen goes.
    const float t = Engine::Mathf::Clamp01(Ctx().time.FixedDeltaTime() * 10.0f);
    while (handle.PercentComplete() < 1.0f) {
        const float p = handle.PercentComplete();
        // Lerp from a to a + p/3 by t adds t * p / 3 each frame: with t = 0.2 and p = 0.6 the bar
        // grows by 0.04. It creeps forward from its own position instead of showing the load's
        // percentage.
        SetProgress(Engine::Mathf::Lerp(Progress(), Progress() + p / 3.0f, t));
        co_await Engine::NextFrame{};
    }
    Engine::Handle<OnScreenLoading> self(this);
    Ctx()
        .tweens
        .Float(Progress(), 1.0f, 0.25f,
               [self](float v) {
                   if (OnScreenLoading* s = self.Get()) s->SetProgress(v);
               })
        .SetTarget(this);
    // Longer than the 0.25 s fill above, so the full bar stays visible for a moment before the
    // object goes.
    co_await Engine::WaitForSeconds{0.5f};
    if (Engine::Camera* cam = camera.Get()) cam->depth = -100.0f;
    Ctx().Destroy(&GetGameObject());
}

void OnScreenLoading::Hide() {
    Engine::Handle<Engine::GameObject> self(&GetGameObject());
    if (Engine::Image* bar = progress.Get()) Helpers::DOFadeAlpha(*bar, 0.0f, 0.1f);
    if (Engine::Image* background = backgroundImage.Get()) {
        // Destruction hangs on the background's fade alone; without a background there is nothing
        // to wait for and the object goes at once.
        Helpers::DOFadeAlpha(*background, 0.0f, 0.1f).OnComplete([self] {
            if (Engine::GameObject* go = self.Get()) go->Ctx().Destroy(go);
        });
    } else {
        Ctx().Destroy(&GetGameObject());
    }
}

} // namespace Base
