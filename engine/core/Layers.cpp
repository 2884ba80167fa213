/*
 * Keeps layer names in a 32-entry table indexed by layer number; lookups by name scan upwards, so
 * the lowest index wins when two layers share a name.
 */
#include "engine/core/Layers.h"

namespace Engine {

Layers::Layers() {
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

bool Layers::Define(int index, std::string name) {
    if (index < 0 || index >= 32) return false;
    names[static_cast<std::size_t>(index)] = std::move(name);
    return true;
}

int Layers::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // gap, initially layer 3.
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& Layers::LayerToName(int index) const {
    static const std::string none;
    if (index < 0 || index >= 32) return none;
    return names[static_cast<std::size_t>(index)];
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> list) const {
    LayerMask mask;
    // "Water" and "UI" give 1 << 4 | 1 << 5, which is 48.
    for (std::string_view n : list)
        if (int l = NameToLayer(n); l >= 0) mask.value |= 1u << static_cast<unsigned>(l);
    return mask;
}

} // namespace Engine
