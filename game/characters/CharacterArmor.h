#pragma once

#include "engine/content/EngineValues.h"
#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "game/characters/ArmorElements.h"

#include <memory>
#include <vector>

namespace CharactersLogic {

class CharacterController;
namespace MaterialControl {
class MaterialSyncBase;
}

// The armour pieces a character loses as it loses lives, outermost part first. All single-material
// pieces share one private copy of the first armour material, so that a hit flashes them together;
// a part that falls gets the armour materials back and its pieces fly off (or vanish at once in a
// crowded level, where dozens of flights would cost too much).
class CharacterArmor : public Engine::Component {
public:
    std::vector<ArmorElements> armorParts;
    Engine::Color onHitColor; // editor-set, not read
    std::vector<std::shared_ptr<Engine::Material>> armorMaterials;

    // At this many characters in the selected level or more, falling pieces vanish instead of flying.
    static constexpr int CrowdedLevel = 36;
    static constexpr int MaxArmorIndex = 10;
    static constexpr float FlashBrightness = 0.5f;
    static constexpr float FlashHalfSeconds = 0.15f;
    static constexpr float FlightSeconds = 2.0f;
    static constexpr float FlightJumpPower = 30.0f;
    static constexpr float FlightDrop = 50.0f;

    // From SetupLives with the group's lives (one less than the character's): the first
    // (parts − lives) parts, clamped to 0..10, are gone from the start.
    void Reinit(int lives);
    // Once per started unit of non-fatal damage: flash, then drop the next part unless the lives are
    // fractional and still above that part's threshold (maxhp − index − 1). Blinks the character
    // instead when it has no armour or none left.
    void DestroyArmor();

    // The index of the next part to lose.
    int ArmorIndex() const { return _armorIndex; }
    int MaxHp() const { return _maxhp; }
    // The copy of the first armour material that the pieces share (null before the first frame).
    const std::shared_ptr<Engine::Material>& SharedMaterial() const { return m_mat1; }

    void Awake() override;
    void Start() override;

    static void Fields(Engine::FieldTable<CharacterArmor>& t) {
        t.Field("armorParts", &CharacterArmor::armorParts)
            .Field("onHitColor", &CharacterArmor::onHitColor)
            .Field("armorMaterials", &CharacterArmor::armorMaterials);
    }

private:
    void Blink();
    void Flash();
    void DropPart(ArmorElements& part);
    bool LevelIsCrowded() const;
    CharacterController* Controller();

    int _armorIndex = 0;
    int _maxhp = 0;
    Engine::Handle<CharacterController> m_characterController;
    std::shared_ptr<Engine::Material> m_mat1;
    Engine::Handle<MaterialControl::MaterialSyncBase> m_materialSync;
};

} // namespace CharactersLogic
