#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <vector>

namespace Weapons::WeaponsControl {

// Turns each preview model like the stand part it stands for: when created, each transform takes
// the rotation about the vertical axis of the descendant of baseTransform named like it with the
// first letter upper-cased (other angles 0). A transform without such a descendant keeps its pose.
class PreviewRotationsSync : public Engine::Component {
public:
    Engine::Handle<Engine::Transform> baseTransform;
    std::vector<Engine::Handle<Engine::Transform>> transforms;

    void Awake() override;

    static void Fields(Engine::FieldTable<PreviewRotationsSync>& t) {
        t.Field("baseTransform", &PreviewRotationsSync::baseTransform)
            .Field("transforms", &PreviewRotationsSync::transforms);
    }
};

} // namespace Weapons::WeaponsControl
