/*
 * Fills one type registry with pairs of a text name and a C++ class. Some classes are added
 * directly, either as components or as data assets; the rest come from group functions that
 * receive the same registry, so everything accumulates in one object owned by the caller. Nothing
 * is registered by static initialisation: a type becomes known only when this code runs.
 */
#include "game/common/GameTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/characters/AbstractMaterialSync.h"
#include "game/characters/AgentIDProvider.h"
#include "game/characters/AnimationSync.h"
#include "game/characters/AnimatorHelper.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CharacterSpawner.h"
#include "game/characters/CharactersBase.h"
#include "game/characters/CityProps.h"
#include "game/characters/ColorBasedMaterialSync.h"
#include "game/characters/Curve.h"
#include "game/characters/DonutsMaterialSync.h"
#include "game/characters/DucksMaterialControl.h"
#include "game/characters/ParticleSync.h"
#include "game/characters/RobotsMaterialSync.h"
#include "game/characters/TotemControlller.h"
#include "game/characters/VegetablesMaterialSync.h"
#include "game/debug/CheatPanelTypes.h"
#include "game/facades/AudioController.h"
#include "game/startup/AnimationSpeedSet.h"
#include "game/startup/AnimatonRandomizer.h"
#include "game/startup/AntiAliasingControll.h"
#include "game/startup/CharacterGroup.h"
#include "game/startup/FogSettings.h"
#include "game/startup/FramerateController.h"
#include "game/startup/Level.h"
#include "game/startup/LevelData.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/OnScreenLoading.h"
#include "game/startup/TemplatePreloader.h"
#include "game/startup/WingsRotate.h"
#include "game/weapons/StatusAndChainWeaponTypes.h"
#include "game/weapons/WeaponSettings.h"
#include "game/weapons/WeaponsProgression.h"

namespace Base {

void RegisterGameTypes(Engine::TypeRegistry& types) {
    // Start-up, levels and progress.
    types.AddComponent<LevelsData::LevelLoader>("LevelLoader");
    types.AddComponent<TemplatePreloader>("TemplatePreloader");
    types.AddComponent<OnScreenLoading>("OnScreenLoading");
    // Data assets go through a different call than components, so a class's kind has to be matched
    // here as well as its name.
    types.AddDataAsset<LevelsData::LevelData>("LevelData");
    types.AddDataAsset<LevelsData::Level>("Level");
    types.AddDataAsset<LevelsData::CharacterGroup>("CharacterGroup");
    types.AddComponent<FramerateController>("FramerateController");
    types.AddComponent<FogSettings>("FogSettings");
    // The leading :: starts the lookup at global scope. Without it, a class of the same name
    // inside Base would be picked first.
    types.AddComponent<::AnimationSpeedSet>("AnimationSpeedSet");
    types.AddComponent<::AnimatonRandomizer>("AnimatonRandomizer");
    types.AddComponent<LevelEnv::WingsRotate>("WingsRotate");
    types.AddComponent<::AntiAliasingControll>("AntiAliasingControll");
    types.AddComponent<::CityProps>("CityProps");
    // Characters.
    types.AddComponent<AreaSpawner::Curve>("Curve");
    types.AddComponent<AreaSpawner::CharacterSpawner>("CharacterSpawner");
    types.AddComponent<CharactersLogic::CharactersBase>("CharactersBase");
    types.AddComponent<CharactersLogic::CharacterController>("CharacterController");
    types.AddComponent<CharactersLogic::AgentIDProvider>("AgentIDProvider");
    types.AddComponent<CharactersLogic::AnimationSync>("AnimationSync");
    types.AddComponent<CharactersLogic::ParticleSync>("ParticleSync");
    types.AddComponent<CharactersLogic::AnimatorHelper>("AnimatorHelper");
    types.AddComponent<CharactersLogic::AbstractMaterialSync>("AbstractMaterialSync");
    // The shared base, MaterialSyncBase, has no entry because its pure virtual methods make it
    // impossible to instantiate; its concrete subclasses are listed instead, each under its own
    // name.
    types.AddComponent<CharactersLogic::MaterialControl::ColorBasedMaterialSync>("ColorBasedMaterialSync");
    types.AddComponent<CharactersLogic::MaterialControl::DonutsMaterialSync>("DonutsMaterialSync");
    types.AddComponent<CharactersLogic::MaterialControl::DucksMaterialControl>("DucksMaterialControl");
    types.AddComponent<CharactersLogic::MaterialControl::RobotsMaterialSync>("RobotsMaterialSync");
    types.AddComponent<CharactersLogic::MaterialControl::VegetablesMaterialSync>("VegetablesMaterialSync");
    // The string has three l's, as the class does, and content must spell it the same way to name
    // this component.
    types.AddComponent<CharactersLogic::TotemControlller>("TotemControlller");
    // Weapons.
    types.AddComponent<Weapons::WeaponsProgression>("WeaponsProgression");
    types.AddDataAsset<Weapons::WeaponSettings>("WeaponSettings");
    // From here on, whole groups are added by plain calls, so a group whose definition is absent
    // from the build stops at the link step instead of leaving its types silently unknown.
    Weapons::RegisterTargetingTypes(types);
    Weapons::RegisterStandTypes(types);
    Weapons::RegisterWeaponFamilyTypes(types);
    // Unlike its neighbours, this function is not declared in GameTypes.h, so the call depends on
    // the include of StatusAndChainWeaponTypes.h.
    Weapons::RegisterStatusAndChainWeaponTypes(types);
    Weapons::RegisterStrikeWeaponTypes(types);
    CharactersLogic::RegisterStatusEffectTypes(types);
    Skills::RegisterSkillTypes(types);
    UI::RegisterBarTypes(types);
    UI::RegisterHudTypes(types);
    UI::VictoryUI::RegisterVictoryTypes(types);
    UI::MiniShop::RegisterShopTypes(types);
    UI::RegisterPopupTypes(types);
    UI::Tutorials::RegisterTutorialTypes(types);
    UI::RegisterWidgetTypes(types);
#if CHESTGUARD_CHEAT_PANEL
    // Decided by the preprocessor: with the macro undefined or 0 the call is not compiled at all,
    // and changing BuildInfo::DebugBuild at run time does not bring these types back.
    CheatPanel::RegisterCheatPanelTypes(types);
#endif
    // Facades.
    types.AddComponent<Audio::AudioController>("AudioController");
}

} // namespace Base
