#pragma once

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace Engine {

template <typename T> class FieldTable;

// The base of the components that draw a mesh: the enabled flag (Component's: a disabled renderer is
// not drawn), and the list of material slots, one per sub-mesh.
//
// Shared and private materials: GetSharedMaterial(s) give the slots as they are, shared with every
// renderer that uses the same materials. GetMaterial(s) first replace each slot they return with a
// private copy for this renderer (made once per slot; later reads return the same copy), so changes
// through them never reach other renderers. Setting a slot with SetSharedMaterial(s) makes it shared
// again; a material given to SetMaterial(s) is taken as this renderer's own and is not copied again.
// An empty slot (nullptr) stays empty.
class Renderer : public Component {
public:
    static void Fields(FieldTable<Renderer>& t);
    // The first slot, or nullptr when there is none.
    std::shared_ptr<Material> GetSharedMaterial() const;
    // Sets the first slot (adding it when the list is empty); the other slots stay.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);

    // The first slot as this renderer's private copy (nullptr when there is no first material).
    std::shared_ptr<Material> GetMaterial();
    void SetMaterial(std::shared_ptr<Material> material);
    // Every slot as a private copy.
    const std::vector<std::shared_ptr<Material>>& GetMaterials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> list);

    std::size_t MaterialCount() const { return materials.size(); }
    // Whether the slot holds a material owned by this renderer (its private copy or one given to
    // SetMaterial(s)).
    bool OwnsMaterial(std::size_t slot) const { return slot < owned.size() && owned[slot]; }

    // The box around the drawn shape in world space; a renderer without a mesh has an empty box at
    // its position.
    Bounds GetBounds() const;
    // The box around the shape in the space LocalBoundsSpace() gives.
    virtual Bounds LocalBounds() const = 0;

protected:
    // The transform whose space the local bounds are in (the renderer's own by default).
    virtual const Transform& LocalBoundsSpace() const { return GetTransform(); }

private:
    void MakePrivate(std::size_t slot);

    std::vector<std::shared_ptr<Material>> materials;
    std::vector<bool> owned;
};

} // namespace Engine
