#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace Weapons::WeaponsControl {

// One weapon a stand can carry: its name (the `prefix` of its WeaponSettings), the mount point on
// the stand under which it is created, and its object template per upgrade level (indexes 0 to 5).
struct WeaponElement {
    std::string Name;
    Engine::Handle<Engine::GameObject> Weapon;
    std::vector<Engine::AssetRef<Engine::ObjectTemplate>> WeaponsTemplates;

    static void Fields(Engine::FieldTable<WeaponElement>& t) {
        t.Field("Name", &WeaponElement::Name)
            .Field("Weapon", &WeaponElement::Weapon)
            .Field("WeaponsTemplates", &WeaponElement::WeaponsTemplates);
    }
};

} // namespace Weapons::WeaponsControl
