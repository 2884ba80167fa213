#pragma once

#include <string_view>

namespace ZorvikBridge {

// How the level being reported was reached; sent with every level event as "battle_type".
enum class LevelStatus { fresh = 0, fail_restart = 1, complete_restart = 2 };

constexpr std::string_view LevelStatusName(LevelStatus status) {
    switch (status) {
    case LevelStatus::fresh:
        return "fresh";
    case LevelStatus::fail_restart:
        return "fail_restart";
    case LevelStatus::complete_restart:
        return "complete_restart";
    }
    return "fresh";
}

} // namespace ZorvikBridge
