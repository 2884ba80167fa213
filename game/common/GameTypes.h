#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Base {

// Registers every component and data-asset type of the game with a context's registry, so that
// content can name them. Called once per context, by the executable and by test fixtures.
void RegisterGameTypes(Engine::TypeRegistry& types);

} // namespace Base

// Each group of types registers in its own file, called by RegisterGameTypes.
namespace Weapons {
void RegisterTargetingTypes(Engine::TypeRegistry& types);
void RegisterStandTypes(Engine::TypeRegistry& types);
void RegisterWeaponFamilyTypes(Engine::TypeRegistry& types);
void RegisterStrikeWeaponTypes(Engine::TypeRegistry& types);
} // namespace Weapons
namespace CharactersLogic {
void RegisterStatusEffectTypes(Engine::TypeRegistry& types);
} // namespace CharactersLogic
namespace UI {
void RegisterBarTypes(Engine::TypeRegistry& types);
void RegisterHudTypes(Engine::TypeRegistry& types);
void RegisterWidgetTypes(Engine::TypeRegistry& types);
} // namespace UI
namespace Skills {
void RegisterSkillTypes(Engine::TypeRegistry& types);
} // namespace Skills
namespace UI {
void RegisterPopupTypes(Engine::TypeRegistry& types);
} // namespace UI
namespace UI::VictoryUI {
void RegisterVictoryTypes(Engine::TypeRegistry& types);
} // namespace UI::VictoryUI
namespace UI::MiniShop {
void RegisterShopTypes(Engine::TypeRegistry& types);
} // namespace UI::MiniShop
namespace UI::Tutorials {
void RegisterTutorialTypes(Engine::TypeRegistry& types);
} // namespace UI::Tutorials
