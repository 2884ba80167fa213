/*
 * Turns a weapon's star count and upgrade level into fill amounts on star images. Each call relies
 * on the one before: Configure cuts the rows to length and sets values, Process measures the row
 * and moves values into finalValues, and Refill walks finalValues across the stars. Process
 * empties values, so calling it again before values is set anew adds no steps.
 */
#include "game/ui/StarsFillControl.h"

#include "engine/Context.h"
#include "engine/ui/LayoutGroup.h"

namespace UI {

void StarsFillControl::Configure(int starsCount) {
    if (starsCount < 0) starsCount = 0;
    const auto count = static_cast<std::size_t>(starsCount);
    if (Engine::Image* m = mask.Get()) {
        // Tested before count - 2, which is unsigned and wraps for 0 and 1. With 4 stars the
        // sprite is masks[2].
        if (starsCount >= 2 && count - 2 < masks.size())
            m->sprite = masks[count - 2];
        else
            Ctx().log.Error("StarsFillControl on {0}: no star mask for {1} stars", GetGameObject().Name(),
                            starsCount);
    }
    if (stars.size() > count) stars.resize(count);
    if (epicStars.size() > count) epicStars.resize(count);
    for (std::size_t i = count; i < starsObjects.size(); ++i)
        if (Engine::Transform* t = starsObjects[i].Get()) t->GetGameObject().SetActive(false);
    switch (starsCount) {
    case 2:
        values = {0.5f, 0.5f, 1.0f};
        break;
    case 3:
        values = {1.0f, 1.0f, 1.0f};
        break;
    case 4:
        values = {1.0f, 1.5f, 1.5f};
        break;
    default:
        break;
    }
}

// Picks steps greedily against the stars still to fill. For 4 stars, {1.0, 1.5, 1.5} becomes {1.5,
// 1.5, 1.0}, with 4, 2.5 and 1 left before each pick.
void StarsFillControl::Process() {
    float target = static_cast<float>(stars.size());
    std::vector<float> ordered;
    const std::size_t n = values.size();
    for (std::size_t k = 0; k < n; ++k) {
        // The largest entry not above what is left (the first on ties); the smallest when none fits.
        std::size_t best = values.size();
        for (std::size_t i = 0; i < values.size(); ++i)
            if (values[i] <= target && (best == values.size() || values[i] > values[best])) best = i;
        if (best == values.size())
            for (std::size_t i = 0; i < values.size(); ++i)
                if (best == values.size() || values[i] < values[best]) best = i;
        const float v = values[best];
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(best));
        ordered.push_back(v);
        target -= v;
    }
    finalValues.insert(finalValues.end(), ordered.begin(), ordered.end());
    finalValues.insert(finalValues.end(), ordered.begin(), ordered.end());
}

void StarsFillControl::Refill(int level, bool reapply) {
    _currentStars = stars;
    bool onEpic = false;
    std::size_t j = 0;
    for (int i = 0; i < level && static_cast<std::size_t>(i) < finalValues.size();) {
        float item = finalValues[static_cast<std::size_t>(i)];
        float a = 0.0f;
        bool restart = false;
        while (item > 0.0f) {
            if (j >= _currentStars.size()) {
                if (onEpic) return; // both rows are full
                onEpic = true;
                _currentStars = epicStars;
                j = 0;
                restart = reapply || epicStars.size() % 2 == 1;
                break;
            }
            Engine::Image* star = _currentStars[j].Get();
            if (!star) {
                ++j; // a missing star takes nothing
                continue;
            }
            // The star's present fill is counted in so that the carry comes out right: with 0.5 in
            // the star and a step of 1.5, a is 2.0, and 1.0 goes on to the next star.
            if (a <= 0.0f) a = item + star->fillAmount;
            if (a >= 1.0f) {
                star->fillAmount += 1.0f;
                a -= 1.0f;
                item -= 1.0f;
            } else {
                item -= a;
                star->fillAmount += a;
                a = 0.0f;
            }
            if (star->fillAmount > 0.9f) ++j;
        }
        // On a restart i stays put, so the same step is taken again from the first epic star;
        // otherwise the step is dropped. The retry cannot repeat endlessly, because the end of the
        // epic row returns.
        if (!restart) ++i;
    }
}

Engine::RectOffset StarsFillControl::GetPadding() const {
    if (stars.empty() || !stars.front()) return {};
    Engine::Transform* t = stars.front()->GetTransform().Parent();
    if (t) t = t->Parent();
    if (!t) return {};
    if (auto* group = t->GetGameObject().GetComponent<Engine::LayoutGroup>()) return group->padding;
    return {};
}

} // namespace UI
