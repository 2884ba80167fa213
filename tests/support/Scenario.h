#pragma once

#include "engine/Context.h"

#include <functional>
#include <memory>

namespace Testing {

// A fresh engine context per test: seeded, quiet, stepping 1/60 s frames. Scenario tests build a tiny
// scene in code, step it with UpdateUntil and read what happened.
class Scenario {
public:
    explicit Scenario(std::uint64_t seed = 12345);

    Engine::Context& Ctx() { return *context; }
    Engine::GameObject* Create(std::string name, Engine::Transform* parent = nullptr) {
        return context->CreateGameObject(std::move(name), parent);
    }
    // Steps until the predicate holds or maxFrames have run; returns whether it held.
    bool UpdateUntil(int maxFrames, const std::function<bool()>& predicate) {
        return context->UpdateUntil(maxFrames, predicate);
    }
    void Step(int frames = 1) { context->RunFrames(frames); }

private:
    std::unique_ptr<Engine::Context> context;
};

} // namespace Testing
