#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

#include <vector>

namespace UI {

// Decoration of the offer to play a special level: one of its images at a time wiggles about its depth axis
// (to +angle in 0.25 s, to −angle in 0.5 s, back in 0.25 s, the angle drawn in [10, 25] degrees),
// after 0.5 s the first time and then after a random pause in [0, 1] s, for as long as it lives.
class SpecialPopupAdditionalAnimator : public Engine::Component {
public:
    std::vector<Engine::Handle<Engine::Image>> images;

    void Start() override;

    static void Fields(Engine::FieldTable<SpecialPopupAdditionalAnimator>& t) {
        t.Field("images", &SpecialPopupAdditionalAnimator::images);
    }

private:
    void Wiggle(float delay);
};

} // namespace UI
