/*
 * Wires the engine's services together and runs the frame. The constructor seeds the generators,
 * opens the content and registers the built-in systems by phase; Step then interleaves world
 * passes, phases and task passes in a fixed order, so each stage sees what the earlier ones left.
 * RunFrames and UpdateUntil only repeat Step. At teardown the scene objects go first, while every
 * service still exists.
 */
#include "engine/Context.h"

#include <chrono>

namespace Engine {

namespace {
std::uint64_t ChooseSeed(const ContextSettings& s) {
    if (s.seed) return *s.seed;
    return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}
} // namespace

// settings is declared after the members that read settingsIn, so the move takes place once they
// are done with it.
Context::Context(ContextSettings settingsIn)
    : log(settingsIn.logLevel), random(ChooseSeed(settingsIn)), registry(*this), tasks(time, log, registry),
      world(*this, registry, tasks, log, time), navigation(time, log), settings(std::move(settingsIn)) {
    world.SetObserver(&physics);
    // Without a given seed this reads the clock again and may differ from the value used above, so
    // random is reseeded to match what Seed() reports.
    seed = ChooseSeed(settings);
    random.Seed(seed);
    shuffleRandom.Seed(seed ^ 0x9E3779B97F4A7C15ull);
    if (std::string error = content.Open(settings.contentDir); !error.empty()) log.Error("{0}", error);
    for (const auto& [a, b] : content.IgnoredCollisions())
        physics.SetLayerCollision(a, b, false);
    // Particles collide with whatever the physics layer's rays hit, as the colliders stood at the last
    // physics step (a sync scans every collider, and a cannon shot casts a ray per particle per frame;
    // a character walks a few centimetres between steps).
    particles.SetCollisionQuery([this](Vector3 from, Vector3 to, LayerMask layers) {
        ParticleHit hit;
        RaycastHit ray;
        Vector3 d = to - from;
        float length = d.Magnitude();
        // Written this way round, the test also turns away a NaN length, and it keeps the division
        // below from dividing by zero.
        if (!(length > 0.0f)) return hit;
        const bool autoSync = physics.AutoSyncTransforms();
        physics.SetAutoSyncTransforms(false);
        const bool found = physics.Raycast(from, d / length, ray, length, layers);
        physics.SetAutoSyncTransforms(autoSync);
        if (found) {
            hit.object = ray.GetGameObject();
            hit.point = ray.point;
            hit.normal = ray.normal;
        }
        return hit;
    });
    // Order matters here: input is sampled before the event system dispatches it, so a press
    // reaches the canvases in the same frame.
    AddSystem(FramePhase::BeginFrame, [this] { input.Sample(); });
    AddSystem(FramePhase::BeginFrame, [this] { assets.Update(); });
    AddSystem(FramePhase::BeginFrame, [this] { eventSystem.Process(); });
    AddSystem(FramePhase::FixedStep, [this] { physics.Step(time.FixedDeltaTime()); });
    AddSystem(FramePhase::AfterUpdate, [this] { navigation.Update(); });
    AddSystem(FramePhase::AfterTasks, [this] { tweens.Update(time.DeltaTime(), time.UnscaledDeltaTime()); });
    AddSystem(FramePhase::AfterTasks, [this] { animation.Update(time.DeltaTime()); });
    AddSystem(FramePhase::AfterTasks, [this] { particles.Update(time.DeltaTime()); });
}

Context::~Context() {
    // The observer stays attached during this call so that physics still hears of the objects
    // being destroyed.
    world.DestroyAll();
    world.SetObserver(nullptr); // the physics world goes before the world
    OnShutdown.Invoke();
    tasks.Clear();
}

void Context::AddSystem(FramePhase phase, std::function<void()> work) {
    systems[static_cast<int>(phase)].push_back(std::move(work));
}

void Context::RunPhase(FramePhase phase) {
    auto& list = systems[static_cast<int>(phase)];
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]();
}

void Context::Step(double realSeconds) {
    const int fixedSteps = time.BeginFrame(realSeconds);
    RunPhase(FramePhase::BeginFrame);
    world.RunStartPass();
    for (int i = 0; i < fixedSteps; ++i) {
        time.BeginFixedStep();
        world.RunFixedUpdatePass();
        RunPhase(FramePhase::FixedStep);
        time.EndFixedStep();
    }
    world.RunUpdatePass();
    RunPhase(FramePhase::AfterUpdate);
    tasks.ResumeFramePass();
    RunPhase(FramePhase::AfterTasks);
    world.RunLateUpdatePass();
    RunPhase(FramePhase::Render);
    tasks.ResumeEndOfFramePass();
    RunPhase(FramePhase::EndFrame);
    world.FlushDestroyed();
    assets.SweepInstances();
    time.EndFrame();
}

void Context::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        Step();
}

// With maxFrames 3 the predicate is tested up to four times around three steps; with 0 it is
// tested once and no frame runs.
bool Context::UpdateUntil(int maxFrames, const std::function<bool()>& predicate) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Step();
    }
    return predicate();
}

} // namespace Engine
