/*
 * Builds a tiny scene that shows when the engine calls each component callback, as log lines with
 * the frame number, the object's name and the callback. One component class plays every part: the
 * parent's instance is the spawner, while the child and the late object only log.
 */
#include "app/headless/LifecycleDemo.h"

#include "engine/Context.h"

namespace App {

namespace {

class LifecycleLogger : public Engine::Component {
public:
    explicit LifecycleLogger(bool spawner) : spawner(spawner) {}
    void Awake() override { Line("Awake"); }
    void OnEnable() override { Line("OnEnable"); }
    void Start() override { Line("Start"); }
    // The counter lets just the first call through, since this callback can come again and again;
    // LateUpdate does the same.
    void FixedUpdate() override {
        if (fixedLogged++ < 1) Line("FixedUpdate");
    }
    void Update() override {
        ++updates;
        Line("Update " + std::to_string(updates));
        if (!spawner) return;
        if (updates == 1) {
            Engine::GameObject* late = Ctx().CreateGameObject("late");
            // Passing false matters: a spawning copy would create another object in its own first
            // Update, and so on.
            late->AddComponent<LifecycleLogger>(false);
        }
        // The third Update is logged before the destruction is requested.
        if (updates == 3) Ctx().Destroy(&GetGameObject());
    }
    void LateUpdate() override {
        if (lateLogged++ < 1) Line("LateUpdate");
    }
    void OnDisable() override { Line("OnDisable"); }
    void OnDestroy() override { Line("OnDestroy"); }

private:
    void Line(const std::string& what) {
        Ctx().log.Info("frame {0}: {1} {2}", Ctx().time.FrameCount(), GetGameObject().Name(), what);
    }
    bool spawner;
    int updates = 0;
    int fixedLogged = 0;
    int lateLogged = 0;
};

} // namespace

void BuildLifecycleDemo(Engine::Context& context) {
    Engine::GameObject* parent = context.CreateGameObject("parent");
    parent->AddComponent<LifecycleLogger>(true);
    Engine::GameObject* child = context.CreateGameObject("child", &parent->GetTransform());
    child->AddComponent<LifecycleLogger>(false);
}

} // namespace App
