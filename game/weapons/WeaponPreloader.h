#pragma once

#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Component.h"

#include <memory>

namespace Weapons::WeaponsControl {

// When created, copies `template` into the scene at the component's position and rotation, named
// with the copy's own name followed by the component's instance number.
class WeaponPreloader : public Engine::Component {
public:
    std::shared_ptr<const Engine::ObjectTemplate> weaponTemplate;

    void Awake() override;

    static void Fields(Engine::FieldTable<WeaponPreloader>& t) {
        t.Field("template", &WeaponPreloader::weaponTemplate);
    }
};

} // namespace Weapons::WeaponsControl
