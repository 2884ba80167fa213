/*
 * Reads the stored star count once, on construction, then keeps the copy in memory and the store's
 * value in step on each write.
 */
#include "game/startup/Stars.h"

#include "engine/Context.h"
#include "game/startup/SavedProgress.h"

namespace LevelsData {

Stars::Stars(Engine::Context& context) : context(context), m_stars(SavedProgress(*context.store).Stars()) {}

void Stars::SetCount(int value) {
    m_stars = value;
    SavedProgress(*context.store).WriteStars(value);
}

} // namespace LevelsData
