#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <vector>

namespace UI::MiniShop {

class OfferCard;

// One reel of the shop: its frame and its spin time.
struct SlotsLine {
    // The reel's frame; its first child's first child is the strip that moves.
    Engine::Handle<Engine::Transform> domain;
    float spinTime = 1.0f;

    // Every card under the frame, in hierarchy order (depth first).
    std::vector<OfferCard*> Cards() const;
    // The moving strip, or nullptr when the frame has no such grandchild.
    Engine::Transform* Line() const;

    static void Fields(Engine::FieldTable<SlotsLine>& t) {
        t.Field("domain", &SlotsLine::domain).Field("spinTime", &SlotsLine::spinTime);
    }
};

} // namespace UI::MiniShop
