#pragma once

namespace Engine {
class Context;
}

namespace UI::Tutorials {

// Stands in for the placing tutorial until it exists: the tutorial stores its key "Tutorial" once
// the third level is won, which opens the stands and the weapon bar's pages it keeps locked. The
// victory panels call this when a level is won, and the defeat screen's skip when one is skipped,
// before the level goes up. Goes with the tutorials.
class TutorialStandIn {
public:
    // `levelIndex` is the level loader's Level() before the level-up (2 for the third level).
    static void OnLevelWon(Engine::Context& ctx, int levelIndex);
};

} // namespace UI::Tutorials
