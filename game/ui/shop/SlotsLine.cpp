/*
 * Looks up a reel's parts from its frame handle at every call and stores no result, so cards added
 * or removed later are seen; an empty handle gives no cards and no strip.
 */
#include "game/ui/shop/SlotsLine.h"

#include "engine/core/GameObject.h"
#include "game/ui/shop/OfferCard.h"

namespace UI::MiniShop {

std::vector<OfferCard*> SlotsLine::Cards() const {
    std::vector<OfferCard*> cards;
    if (Engine::Transform* frame = domain.Get())
        frame->GetGameObject().GetComponentsInChildren<OfferCard>(cards, true);
    return cards;
}

Engine::Transform* SlotsLine::Line() const {
    Engine::Transform* frame = domain.Get();
    if (!frame || frame->ChildCount() == 0) return nullptr;
    Engine::Transform* first = frame->GetChild(0);
    return first->ChildCount() > 0 ? first->GetChild(0) : nullptr;
}

} // namespace UI::MiniShop
