#pragma once

#include <functional>
#include <string>

namespace CharactersLogic {

// One queued damage request: who asked, what the request does when the tick runs it, and whether
// at most one request of this attacker is processed per tick.
struct DamageApplier {
    std::string ApplierName;
    std::function<void()> ApplierTarget;
    bool OnePerRequest = false;
};

} // namespace CharactersLogic
