/*
 * Turns an object toward the weighted average of its sources' positions, blending from a rest
 * rotation. Sources live in one list addressed by index, and Apply reads that list afresh on each
 * call. Removing a source moves the later ones down by one index.
 */
#include "engine/animation/LookAtConstraint.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

#include <algorithm>

namespace Engine {

int LookAtConstraint::AddSource(ConstraintSource source) {
    sources.push_back(source);
    return static_cast<int>(sources.size()) - 1;
}

void LookAtConstraint::RemoveSource(int index) {
    if (index >= 0 && index < SourceCount()) sources.erase(sources.begin() + index);
}

void LookAtConstraint::SetSource(int index, ConstraintSource source) {
    if (index >= 0 && index < SourceCount()) sources[static_cast<std::size_t>(index)] = source;
}

ConstraintSource LookAtConstraint::GetSource(int index) const {
    if (index >= 0 && index < SourceCount()) return sources[static_cast<std::size_t>(index)];
    // An index out of range gives a default source: no transform, weight 1.
    return {};
}

void LookAtConstraint::Apply() {
    if (!constraintActive || !IsActiveAndEnabled()) return;
    Vector3 sum;
    float total = 0.0f;
    for (const ConstraintSource& s : sources) {
        const Transform* t = s.sourceTransform.Get();
        if (!t || s.weight <= 0.0f) continue;
        sum += t->Position() * s.weight;
        total += s.weight;
    }
    if (total <= 0.0f) return;
    Transform& self = GetTransform();
    // Dividing by the total means the weights need not add up to 1: sources at x = 0 and x = 4
    // with weights 1 and 3 aim at x = 3.
    const Vector3 direction = sum / total - self.Position();
    // An aim point on the object itself gives no direction to look along, so the rotation stays as
    // it was.
    if (direction.SqrMagnitude() < 1e-12f) return;
    const Quaternion aim =
        Quaternion::LookRotation(direction, worldUp) * Quaternion::AngleAxis(roll, Vector3::Forward());
    // The rest rotation is local and the aim is in world space, so the parent's rotation is
    // applied to it before the two are blended.
    const Quaternion parent = self.Parent() ? self.Parent()->Rotation() : Quaternion::Identity();
    const Quaternion rest = parent * Quaternion::Euler(rotationAtRest);
    self.SetRotation(Quaternion::Slerp(rest, aim, Mathf::Clamp01(weight)));
}

} // namespace Engine
