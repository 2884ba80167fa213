#pragma once

namespace Engine {
class Context;
}

namespace UI::Tutorials {

// The level index the tutorials are due on: the level loader's Level(), or, before the loader has
// started (a bare scene), the same number read from the stored "GameLevel".
int TutorialLevel(Engine::Context& ctx);

} // namespace UI::Tutorials
