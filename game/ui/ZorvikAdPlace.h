#pragma once

#include "engine/content/FieldTable.h"

#include <string>

namespace ZorvikBridge {

// The rewarded placement of a rewarded button, as the interface content names it.
struct ZorvikAdPlace {
    std::string adPlaceName;

    static void Fields(Engine::FieldTable<ZorvikAdPlace>& t) {
        t.Field("adPlaceName", &ZorvikAdPlace::adPlaceName);
    }
};

} // namespace ZorvikBridge
