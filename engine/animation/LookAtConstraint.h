#pragma once

#include "engine/animation/ConstraintSource.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Engine {

template <typename T> class FieldTable;

// Keeps its object's forward axis pointed at its sources, every frame in LateUpdate (after the
// tweens and animators, so it sees where they moved the sources this frame).
//
// The aim point is the average of the live sources' positions weighted by their weights (sources
// that were freed or have weight 0 or less are skipped; none left: the object is not turned). The
// object then turns `roll` degrees about its forward axis. The overall `weight` blends from the rest
// rotation (rotationAtRest, local Euler degrees) at 0 to the full aim at 1. Nothing happens while
// constraintActive is off or the component is disabled.
class LookAtConstraint final : public Component {
public:
    static void Fields(FieldTable<LookAtConstraint>& t);
    bool constraintActive = false;
    float weight = 1.0f;
    float roll = 0.0f;
    Vector3 rotationAtRest;
    // The up direction of the aim, in world space.
    Vector3 worldUp = Vector3::Up();

    // Returns the new source's index.
    int AddSource(ConstraintSource source);
    void RemoveSource(int index);
    void SetSource(int index, ConstraintSource source);
    ConstraintSource GetSource(int index) const;
    int SourceCount() const { return static_cast<int>(sources.size()); }
    void SetSources(std::vector<ConstraintSource> list) { sources = std::move(list); }

    // Turns the object now (what LateUpdate does).
    void Apply();
    void LateUpdate() override { Apply(); }

private:
    std::vector<ConstraintSource> sources;
};

} // namespace Engine
