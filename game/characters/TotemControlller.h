#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace Engine {
class Animator;
class LookAtConstraint;
class MeshRenderer;
} // namespace Engine

namespace CharactersLogic {

// The reward chest the player defends, at the end of the level's path. Its three tiers stand for the
// player's three lives: each life lost knocks one tier off in a small explosion, takes one star,
// downgrades the chest's colours (golden, silver, wooden), shakes the camera and plays the failure
// haptic. With the last life the chest is hidden.
//
// Built in the first frame (Start) from the preloader's chest templates; three tiers → one per life
// lost → hidden at zero. Nothing restores a tier within a level.
class TotemControlller : public Engine::Component {
public:
    static constexpr int Tiers = 3;

    // The breakable tier of the golden, silver and wooden chest, in this order.
    std::vector<Engine::Handle<Engine::Transform>> blocks;
    // The cap and bottom materials shown after losing life 1, 2 and 3.
    std::vector<std::shared_ptr<Engine::Material>> capMaterials;
    std::vector<std::shared_ptr<Engine::Material>> bottomMaterials;
    // "Star-Center", "Star-Left" and "Star-Right" of the chest.
    std::vector<Engine::Handle<Engine::Transform>> stars;
    // Tiers left.
    int health = Tiers;
    // Strength of the explosion on a falling tier's pieces.
    float force = 0.0f;
    // How far from the tier's centre the explosion point may lie.
    float multiplier = 0.0f;
    float radius = 8.0f; // carried, not read
    // Where the crowd runs when the level is lost; detached from its parent in the first frame.
    Engine::Handle<Engine::Transform> next;
    Engine::Handle<Engine::Transform> camera;
    Engine::Handle<Engine::MeshRenderer> topRenderer;
    Engine::Handle<Engine::MeshRenderer> bottomRenderer;
    // The camera's position in the first frame; the shake returns there.
    Engine::Vector3 init;
    std::shared_ptr<Engine::Material> selectedMaterial;
    Engine::Handle<Engine::Transform> selectedblock;
    Engine::Handle<Engine::Transform> selectedStar;
    // Turns the chest toward the camera.
    Engine::Handle<Engine::LookAtConstraint> m_lookAtConstraint;
    Engine::Handle<Engine::Animator> animator;

    // One life lost: the "Health" sound event, then (while tiers are left) the next tier, star and
    // colours go; at zero tiers the chest is hidden. Called once per life by the roster.
    void DestroyBlock();
    // The chest animator's "Prepare", the look-at constraint off, and every star's parent shrunk to
    // nothing in 0.25 s. For the level's own events.
    void MoveChestToScreen();

    void Start() override;

    static void Fields(Engine::FieldTable<TotemControlller>& t);

private:
    void BuildChest();
    void ExplodeTier(Engine::Transform& tier);
    void ShakeCamera();
};

} // namespace CharactersLogic
