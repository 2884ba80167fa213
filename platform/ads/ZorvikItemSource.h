#pragma once

#include <string_view>

namespace Platform {

// How an item was obtained, as the SDK's item events take it; the values are the SDK's codes.
enum class ZorvikItemSource { Free = 1, Ads = 2 };

constexpr std::string_view ZorvikItemSourceName(ZorvikItemSource source) {
    return source == ZorvikItemSource::Free ? "free" : "ads";
}

} // namespace Platform
