#pragma once

#include "engine/assets/SceneHandle.h"
#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

namespace Base {

// The loading screen: a fill bar over the start-up and the first level load, which then removes
// itself and is never shown again.
class OnScreenLoading : public Engine::Component {
public:
    static inline Engine::Handle<OnScreenLoading> Instance;

    Engine::Handle<Engine::Image> backgroundImage;
    Engine::Handle<Engine::Image> progress;
    Engine::Handle<Engine::Camera> camera;

    // The fill amount of the bar (0..1).
    float Progress() const;
    void SetProgress(float value);
    // Carries the bar to full along the scene load, then removes the screen.
    void StartUpdating(Engine::SceneHandle handle);
    // Fades both images out in 0.1 s, then destroys the loading screen.
    void Hide();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Fields(Engine::FieldTable<OnScreenLoading>& t) {
        t.Field("backgroundImage", &OnScreenLoading::backgroundImage)
            .Field("progress", &OnScreenLoading::progress)
            .Field("camera", &OnScreenLoading::camera);
    }

private:
    Engine::Task UpdateProgress(Engine::SceneHandle handle);
};

} // namespace Base
