/*
 * Aligns the preview transforms with the stand parts once, in Awake; parts that turn later are not
 * followed.
 */
#include "game/weapons/PreviewRotationsSync.h"

#include "engine/Context.h"
#include "game/common/Helpers.h"

#include <cctype>

namespace Weapons::WeaponsControl {

void PreviewRotationsSync::Awake() {
    Engine::Transform* base = baseTransform.Get();
    if (!base) return;
    for (const auto& h : transforms) {
        Engine::Transform* t = h.Get();
        if (!t) continue;
        std::string name = t->GetGameObject().Name();
        // A transform named "minigun" looks for "Minigun". The cast matters because toupper is
        // undefined for negative char values, and the empty check protects name[0].
        if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        Engine::Transform* part = Base::Helpers::FindRecursive(*base, name);
        if (!part) {
            Ctx().log.Warning("PreviewRotationsSync on '{0}': '{1}' has no descendant '{2}'",
                              GetGameObject().Name(), base->GetGameObject().Name(), name);
            continue;
        }
        t->SetLocalEulerAngles({0.0f, part->LocalEulerAngles().y, 0.0f});
    }
}

} // namespace Weapons::WeaponsControl
