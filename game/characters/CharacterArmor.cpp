/*
 * Turns lost lives into lost armour, with one index as the record of progress: the parts below it
 * have been hidden or dropped. Reinit sets that index and needs only the editor's lists, while
 * Start builds the shared material and the piece lists that DropPart works on. From then on each
 * DestroyArmor call flashes the shared copy, may drop the part at the index and moves the index
 * on.
 */
#include "game/characters/CharacterArmor.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/CharacterController.h"
#include "game/characters/MaterialSyncBase.h"
#include "game/startup/LevelLoader.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace CharactersLogic {

namespace {
// Glass and clear plastic keep their own look instead of sharing the flashing armour material.
bool KeepsOwnMaterial(std::string_view name) {
    // Copied materials carry this suffix, so "Helm glass (Instance)" has to match like "Helm
    // glass".
    constexpr std::string_view suffix = " (Instance)";
    if (name.ends_with(suffix)) name.remove_suffix(suffix.size());
    return name == "Helm glass" || name == "Transparent_Plastic";
}
} // namespace

CharacterController* CharacterArmor::Controller() {
    // A miss is not remembered: each later call searches again until a controller is found.
    if (!m_characterController)
        m_characterController = GetGameObject().GetComponentInParent<CharacterController>();
    return m_characterController.Get();
}

void CharacterArmor::Awake() {
    Controller();
}

void CharacterArmor::Start() {
    CharacterController* controller = Controller();
    if (controller) {
        m_materialSync = controller->materialSync;
        // The controller may fill this field only in its own Start, which can run after this one,
        // so an empty field is searched for here.
        if (!m_materialSync)
            m_materialSync =
                controller->GetGameObject().GetComponentInChildren<MaterialControl::MaterialSyncBase>(true);
    }
    if (armorParts.empty()) return;
    if (armorMaterials.empty() || !armorMaterials.front()) {
        Ctx().log.Error(
            "CharacterArmor on '{}': armour parts without an armour material; the pieces keep their "
            "own materials and do not flash",
            GetGameObject().Name());
    } else {
        // A private copy keeps the flash of one character from showing on others that use the same
        // armour material.
        m_mat1 = Engine::Material::Instantiate(*armorMaterials.front());
    }
    if (controller)
        _maxhp = static_cast<int>(controller->lives);
    else
        Ctx().log.Error("CharacterArmor on '{}': no character controller on the object or its parents",
                        GetGameObject().Name());
    for (ArmorElements& part : armorParts) {
        part.transforms.clear();
        part.renderers.clear();
        for (const auto& piece : part.elementsT) {
            Engine::Transform* t = piece.Get();
            if (!t) continue;
            auto* renderer = t->GetGameObject().GetComponent<Engine::MeshRenderer>();
            // The new list has a single entry, so a piece with several material slots would lose
            // the rest; such pieces stay as they are.
            if (m_mat1 && renderer && renderer->MaterialCount() == 1 && renderer->GetSharedMaterial() &&
                !KeepsOwnMaterial(renderer->GetSharedMaterial()->Name()))
                renderer->SetSharedMaterials({m_mat1});
            part.transforms.emplace_back(t);
            // Added even when null, because DropPart pairs both lists by index.
            part.renderers.emplace_back(renderer);
        }
    }
}

void CharacterArmor::Reinit(int lives) {
    const int parts = static_cast<int>(armorParts.size());
    // With 5 parts and 3 lives the index starts at 2 and parts 0 and 1 are hidden. More lives than
    // parts would give a negative index, hence the lower bound.
    _armorIndex = std::clamp(parts - lives, 0, MaxArmorIndex);
    for (int i = 0; i < std::min(_armorIndex, parts); ++i)
        for (const auto& piece : armorParts[static_cast<std::size_t>(i)].elementsT)
            if (Engine::Transform* t = piece.Get()) t->GetGameObject().SetActive(false);
}

void CharacterArmor::DestroyArmor() {
    if (armorParts.empty()) {
        Blink();
        return;
    }
    // Comes before the check on lives, so that a hit too small to cost a part is still visible.
    Flash();
    const int parts = static_cast<int>(armorParts.size());
    if (CharacterController* controller = Controller()) {
        const float lives = controller->lives;
        // The controller has already subtracted the damage. With maxhp 6 and index 0 the threshold
        // is 5: a hit of 0.5 leaves 5.5 and the part holds, and the next one leaves exactly 5, a
        // whole number, so it drops.
        if (lives != std::floor(lives) && lives > static_cast<float>(_maxhp - _armorIndex - 1)) return;
    }
    if (_armorIndex >= 0 && _armorIndex < parts)
        DropPart(armorParts[static_cast<std::size_t>(_armorIndex)]);
    else
        Blink();
    // Stops at the number of parts, where further calls find nothing to drop and blink instead.
    _armorIndex = std::clamp(_armorIndex + 1, 0, parts);
}

void CharacterArmor::Blink() {
    if (MaterialControl::MaterialSyncBase* looks = m_materialSync.Get()) looks->Blink();
}

void CharacterArmor::Flash() {
    if (!m_mat1) return;
    // The tween must not keep the material alive: once the character's copy is gone, the setter
    // does nothing.
    std::weak_ptr<Engine::Material> weak = m_mat1;
    auto brightness = [weak](float v) {
        if (auto m = weak.lock()) m->SetFloat("_Brightness", v);
    };
    Engine::TweenManager& tweens = Ctx().tweens;
    // Brightness goes from 0 to 0.5 and back in 0.3 s, ending at 0 so that no glow remains.
    tweens.CreateSequence()
        .Append(tweens.Float(0.0f, FlashBrightness, FlashHalfSeconds, brightness))
        .Append(tweens.Float(FlashBrightness, 0.0f, FlashHalfSeconds, brightness))
        .SetTarget(this);
}

bool CharacterArmor::LevelIsCrowded() const {
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    LevelsData::Level* level = loader ? loader->SelectedLevel().get() : nullptr;
    return level && level->SpawnCount() >= CrowdedLevel;
}

void CharacterArmor::DropPart(ArmorElements& part) {
    Engine::Random& random = Ctx().random;
    const bool crowded = LevelIsCrowded();
    for (std::size_t i = 0; i < part.transforms.size(); ++i) {
        Engine::Transform* piece = part.transforms[i].Get();
        if (!piece) continue;
        // Detached with its world pose kept, so the piece no longer follows the character or
        // disappears with it.
        piece->SetParent(nullptr, true);
        const float rx = random.InsideUnitCircle().x;
        const float ry = random.InsideUnitCircle().y;
        const Engine::Vector3 p = piece->Position();
        const Engine::Vector3 c =
            part.center ? part.center->Position() : p + random.InsideUnitSphere() * 3.0f;
        // Both factors lie in −1..1, so their product can be negative and turn the throw round.
        const Engine::Vector3 landing = p + (p - c * 1.1f) * (rx * ry) * 10.0f;
        Engine::Handle<Engine::GameObject> pieceObject(&piece->GetGameObject());
        if (crowded) {
            pieceObject->SetActive(false);
        } else {
            Engine::DOJump(*piece, landing - Engine::Vector3(0, FlightDrop, 0), FlightJumpPower, 1,
                           FlightSeconds)
                .OnComplete([pieceObject] {
                    // The flight takes 2 s and the piece may be destroyed meanwhile, so the handle
                    // is checked again.
                    if (Engine::GameObject* go = pieceObject.Get()) go->SetActive(false);
                });
        }
        // Leaving the shared copy takes the fallen piece out of this flash and later ones. This
        // also runs for pieces hidden in a crowded level.
        if (i < part.renderers.size())
            if (Engine::MeshRenderer* renderer = part.renderers[i].Get())
                renderer->SetSharedMaterials(armorMaterials);
    }
}

} // namespace CharactersLogic
