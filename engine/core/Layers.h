#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

// A set of layers as a bit mask (bit i = layer i).
struct LayerMask {
    std::uint32_t value = 0;
    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Nothing() { return {0}; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1u << static_cast<unsigned>(layer))) != 0;
    }
    constexpr LayerMask operator|(LayerMask o) const { return {value | o.value}; }
    constexpr LayerMask operator~() const { return {~value}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

// The 32 named layers of a project. The first ones are fixed ("Default" 0, "TransparentFX" 1,
// "Ignore Raycast" 2, "Water" 4, "UI" 5); the game names the others from its content.
class Layers {
public:
    Layers();
    // Names a layer; returns false for an index outside 0..31.
    bool Define(int index, std::string name);
    // The layer of that name, or −1.
    int NameToLayer(std::string_view name) const;
    // The name of a layer, or "" when it has none.
    const std::string& LayerToName(int index) const;
    // The mask of the named layers; unknown names add nothing.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, 32> names;
};

} // namespace Engine
