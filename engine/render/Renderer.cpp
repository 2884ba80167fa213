/*
 * Keeps the material slots in step with a parallel list of ownership flags, and places the local
 * box in world space. The private getters copy an unowned slot and flag it, so later calls return
 * the same copy. Setters replace slots and reset their flags.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"

namespace Engine {

std::shared_ptr<Material> Renderer::GetSharedMaterial() const {
    return materials.empty() ? nullptr : materials[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials.empty()) {
        materials.push_back(std::move(material));
        owned.push_back(false);
        return;
    }
    materials[0] = std::move(material);
    owned.resize(materials.size()); // content fills the slots without the ownership flags
    owned[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    materials = std::move(list);
    owned.assign(materials.size(), false);
}

// Callers pass a slot below materials.size(). Resizing first gives slots that have no flag yet a
// false one, so they are copied.
void Renderer::MakePrivate(std::size_t slot) {
    owned.resize(materials.size());
    if (owned[slot] || !materials[slot]) return;
    materials[slot] = Material::Instantiate(*materials[slot]);
    owned[slot] = true;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (materials.empty()) return nullptr;
    MakePrivate(0);
    return materials[0];
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // SetSharedMaterial leaves at least one slot with its flag cleared, so index 0 exists here; a
    // null material stays unowned.
    owned[0] = materials[0] != nullptr;
}

const std::vector<std::shared_ptr<Material>>& Renderer::GetMaterials() {
    for (std::size_t i = 0; i < materials.size(); ++i)
        MakePrivate(i);
    return materials;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> list) {
    materials = std::move(list);
    owned.resize(materials.size());
    for (std::size_t i = 0; i < materials.size(); ++i)
        owned[i] = materials[i] != nullptr;
}

Bounds Renderer::GetBounds() const {
    return LocalBounds().Transformed(LocalBoundsSpace().LocalToWorldMatrix());
}

} // namespace Engine
