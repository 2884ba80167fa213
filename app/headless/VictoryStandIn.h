#pragma once

namespace Engine {
class Context;
}

namespace App {

// What the victory screen will do to the player's progress when a level is won, until that screen
// exists; the autoplay and the desktop window call it once per won level, before the next loads.
// - The placing tutorial, which does not exist yet either, stores its key once the third level is
//   won; the stands and the bar's pages it keeps locked open from the next level on.
// - The stored level moves on (LevelUp).
// - The prize: the level's base money times the stars' multiplier (1, 1.5, 2 for 1, 2, 3 lives
//   left), lifted to a multiple of ten, earned as the level prize.
// - Outside bonus levels, the next locked weapon's unlock progress advances one step.
void CollectVictoryStandIn(Engine::Context& context);

} // namespace App
