#include "game/ui/shop/SkillUnlockOffer.h"

#include "engine/Context.h"

namespace UI::MiniShop {

bool SkillUnlockOffer::ProcessBuy(Engine::Context& ctx, PaymentPath path) {
    (void)path; // sold for an ad only; nothing to pay either way
    ctx.store->SetInt(KeyName, Count);
    return true;
}

} // namespace UI::MiniShop
