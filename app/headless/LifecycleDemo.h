#pragma once

namespace Engine {
class Context;
}

namespace App {

// Builds a small scene whose component logs every lifecycle callback: a parent with a child, a
// component that creates another object in its first Update and destroys itself in its third.
void BuildLifecycleDemo(Engine::Context& context);

} // namespace App
