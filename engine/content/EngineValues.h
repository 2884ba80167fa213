#pragma once

#include "engine/content/FieldTable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/UnitFloat.h"

#include <memory>
#include <string>

namespace Engine {

class MaterialAsset;

// The shared material made from a content material: one per loaded asset, so that every renderer
// naming the same asset id shares it (as renderers share materials everywhere else). `id` names it.
std::shared_ptr<Material> SharedMaterialOf(const std::shared_ptr<MaterialAsset>& asset,
                                           const std::string& id);

// A number, clamped into 0..1 as the field always is.
template <> struct ValueReader<UnitFloat> {
    static void Read(UnitFloat& out, const nlohmann::json& j, ContentReader& r) {
        if (!j.is_number()) r.Expected("a number from 0 to 1", j);
        out = Detail::ToFloat(j, r);
    }
};

// A material slot: a MaterialAsset id (the asset's shared material), a colour (a new Standard
// material of that main colour, "#RRGGBB" or [r, g, b]) or null (an empty slot).
template <> struct ValueReader<std::shared_ptr<Material>> {
    static void Read(std::shared_ptr<Material>& out, const nlohmann::json& j, ContentReader& r);
};

// A mesh: the name of a primitive ("Box", "Sphere", ...) or null. Custom meshes have no content
// form yet.
template <> struct ValueReader<std::shared_ptr<const Mesh>> {
    static void Read(std::shared_ptr<const Mesh>& out, const nlohmann::json& j, ContentReader& r);
};

} // namespace Engine
