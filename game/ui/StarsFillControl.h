#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectOffset.h"

#include <string>
#include <vector>

namespace UI {

// The star row of a weapon button: a normal row and an epic row (the upper tier), filled step by
// step as the weapon is upgraded. Configure trims both rows to the weapon's star count and picks the
// fill steps of one tier; Process orders them into finalValues (normal tier, then epic tier); Refill
// adds the first `level` steps to the stars' fill amounts, carrying what does not fit in one star
// into the next and switching to the epic row when the normal one is full.
class StarsFillControl : public Engine::Component {
public:
    Engine::Handle<Engine::Image> mask;
    // Mask sprites by star count from 2 up: index = count − 2.
    std::vector<std::string> masks;
    std::vector<Engine::Handle<Engine::Image>> stars;
    std::vector<Engine::Handle<Engine::Image>> epicStars;
    std::vector<Engine::Handle<Engine::Transform>> starsObjects;
    float maxValue = 1.0f;
    std::vector<float> values;
    std::vector<float> finalValues;

    void Configure(int starsCount);
    void Process();
    // reapply: a step cut off by the end of the normal row starts again on the epic row (also when
    // the epic row has an odd number of stars); otherwise it is dropped.
    void Refill(int level, bool reapply);
    // The padding of the layout group two levels above the first star (zero when there is none).
    Engine::RectOffset GetPadding() const;
    int Count() const { return static_cast<int>(stars.size()); }

    static void Fields(Engine::FieldTable<StarsFillControl>& t) {
        t.Field("mask", &StarsFillControl::mask)
            .Field("masks", &StarsFillControl::masks)
            .Field("stars", &StarsFillControl::stars)
            .Field("epicStars", &StarsFillControl::epicStars)
            .Field("starsObjects", &StarsFillControl::starsObjects)
            .Field("finalValues", &StarsFillControl::finalValues);
    }

private:
    std::vector<Engine::Handle<Engine::Image>> _currentStars;
};

} // namespace UI
