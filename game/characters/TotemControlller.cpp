/*
 * Builds a tiered chest from preloaded templates and takes it apart as lives are lost. Start
 * builds it through BuildChest, which fills parallel lists in the order the tiers fall.
 * DestroyBlock turns health into an index into those lists, recolours the chest, blows one tier
 * apart and lowers health. Scene objects are held by handles and tested before use, so a part that
 * was not found is skipped.
 */
#include "game/characters/TotemControlller.h"

#include "engine/Context.h"
#include "engine/animation/Animator.h"
#include "engine/animation/LookAtConstraint.h"
#include "engine/content/EngineValues.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/common/Helpers.h"
#include "game/facades/AudioController.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/TemplatePreloader.h"
#include "platform/haptics/Haptics.h"

namespace CharactersLogic {

namespace {
LevelsData::LevelLoader* Loader() {
    return LevelsData::LevelLoader::Loader.Get();
}
// Null without a loader; each caller tests the result, so the chest also works silently.
Audio::AudioController* Sound() {
    return Loader() ? Loader()->AudioController() : nullptr;
}
} // namespace

// The strings are independent of the C++ names, so renaming a member does not rename its entry.
// The two Method entries make those calls reachable by name as well.
void TotemControlller::Fields(Engine::FieldTable<TotemControlller>& t) {
    t.Field("blocks", &TotemControlller::blocks)
        .Field("capMaterials", &TotemControlller::capMaterials)
        .Field("bottomMaterials", &TotemControlller::bottomMaterials)
        .Field("stars", &TotemControlller::stars)
        .Field("health", &TotemControlller::health)
        .Field("force", &TotemControlller::force)
        .Field("multiplier", &TotemControlller::multiplier)
        .Field("radius", &TotemControlller::radius)
        .Field("next", &TotemControlller::next)
        .Field("camera", &TotemControlller::camera)
        .Field("topRenderer", &TotemControlller::topRenderer)
        .Field("bottomRenderer", &TotemControlller::bottomRenderer)
        .Field("init", &TotemControlller::init)
        .Field("selectedMaterial", &TotemControlller::selectedMaterial)
        .Field("selectedblock", &TotemControlller::selectedblock)
        .Field("selectedStar", &TotemControlller::selectedStar)
        .Field("m_lookAtConstraint", &TotemControlller::m_lookAtConstraint)
        .Field("animator", &TotemControlller::animator)
        .Method("DestroyBlock", &TotemControlller::DestroyBlock)
        .Method("MoveChestToScreen", &TotemControlller::MoveChestToScreen);
}

void TotemControlller::Start() {
    BuildChest();
}

// An early return leaves the chest partly built. The lists not yet reached keep their former
// content, and DestroyBlock copes with short lists and null handles.
void TotemControlller::BuildChest() {
    Engine::Context& ctx = Ctx();
    Engine::Transform& self = GetTransform();
    Base::TemplatePreloader* preloader = Loader() ? Loader()->templatePreloader.Get() : nullptr;
    if (!preloader || !preloader->IsReady()) {
        ctx.log.Error("TotemControlller on '{0}': the chest templates are not preloaded; no chest is built",
                      GetGameObject().Name());
        return;
    }
    // Every copy starts at the chest's own position with identity rotation and becomes its child.
    auto copy =
        [&](const std::shared_ptr<const Engine::ObjectTemplate>& objectTemplate) -> Engine::GameObject* {
        return ctx.assets.Instantiate(*objectTemplate, self.Position(), Engine::Quaternion::Identity(),
                                      &self);
    };

    Engine::GameObject* base = copy(preloader->ChestBaseTemplate());
    if (!base) return; // the loader has logged why
    base->GetTransform().SetLocalEulerAngles({0, 0, 90});

    // The lists are also content fields, so they are emptied first; otherwise index 0 might not be
    // the golden tier.
    blocks.clear();
    // The order golden, silver, wooden is the order of loss and must match stars, capMaterials and
    // bottomMaterials.
    for (const auto& coloured : {preloader->ChestGoldenTemplate(), preloader->ChestSilverTemplate(),
                                 preloader->ChestWoodenTemplate()}) {
        Engine::GameObject* chest = copy(coloured);
        if (!chest) return;
        // The coloured chests stay hidden until their tier falls; DestroyBlock then activates the
        // tier's parent, which is this object.
        chest->SetActive(false);
        Engine::Transform& chestTransform = chest->GetTransform();
        if (chestTransform.ChildCount() == 0)
            ctx.log.Error("TotemControlller: the chest template '{0}' has no tier (no child)", chest->Name());
        // A null entry is stored for a missing tier, so the later tiers keep their index.
        blocks.emplace_back(chestTransform.ChildCount() > 0 ? chestTransform.GetChild(0) : nullptr);
    }

    stars.clear();
    for (const char* name : {"Star-Center", "Star-Left", "Star-Right"}) {
        Engine::Transform* star = Base::Helpers::FindRecursive(base->GetTransform(), name);
        if (!star) ctx.log.Error("TotemControlller: the chest base has no '{0}'", name);
        // A star that was not found also keeps its place, as a null handle.
        stars.emplace_back(star);
    }

    auto material = [](const Base::TemplatePreloader::MaterialRef& ref,
                       std::shared_ptr<Engine::MaterialAsset> asset) {
        return Engine::SharedMaterialOf(asset, ref.id);
    };
    const auto silverCap = material(preloader->chestSilverCapMat, preloader->ChestSilverCapMaterial());
    const auto woodenCap = material(preloader->chestWoodenCapMat, preloader->ChestWoodenCapMaterial());
    const auto silverBottom =
        material(preloader->chestSilverBottomMat, preloader->ChestSilverBottomMaterial());
    const auto woodenBottom =
        material(preloader->chestWoodenBottomMat, preloader->ChestWoodenBottomMaterial());
    // These are the colours after a loss, so index 0 is already silver. The third entry repeats
    // wooden, and is set in the same call that hides the chest.
    capMaterials = {silverCap, woodenCap, woodenCap};
    bottomMaterials = {silverBottom, woodenBottom, woodenBottom};

    auto rendererNamed = [&](const char* name) -> Engine::MeshRenderer* {
        Engine::Transform* found = Base::Helpers::FindRecursive(base->GetTransform(), name);
        Engine::MeshRenderer* renderer =
            found ? found->GetGameObject().GetComponent<Engine::MeshRenderer>() : nullptr;
        if (!renderer) ctx.log.Error("TotemControlller: the chest base has no mesh renderer '{0}'", name);
        return renderer;
    };
    topRenderer = rendererNamed("Chest Cap");
    bottomRenderer = rendererNamed("Chest_Bottom");

    // If the target sits under the chest, the zero scale set with the last life would otherwise
    // reach it too.
    if (Engine::Transform* target = next.Get()) target->SetParent(nullptr, true);

    Engine::Camera* main = Engine::Camera::Main(ctx.world);
    camera = main ? &main->GetTransform() : nullptr;
    if (main) init = main->GetTransform().Position();

    if (auto* found = base->GetComponentInChildren<Engine::Animator>(true)) {
        animator = found;
        if (Engine::Transform* holder = found->GetTransform().Parent())
            holder->SetLocalPosition(Engine::Vector3::Zero());
    }

    // Without a main camera the look-at constraint gets no source and is not activated here, and
    // ShakeCamera returns early because camera is null.
    if (main) {
        if (auto* own = main->GetComponent<Engine::LookAtConstraint>()) own->SetEnabled(false);
        if (Engine::LookAtConstraint* constraint = m_lookAtConstraint.Get()) {
            constraint->AddSource({camera, 1.0f});
            constraint->constraintActive = true;
        }
    }
}

// The sound event is sent even when no tier is left; everything else except hiding the chest needs
// health above 0.
void TotemControlller::DestroyBlock() {
    if (Audio::AudioController* sound = Sound()) sound->SendAudioEvent("Health", &GetGameObject());
    if (health > 0) {
        // With Tiers at 3, health 3 gives index 0, health 2 gives 1 and health 1 gives 2. Health
        // must be read before the decrement below.
        const auto i = static_cast<std::size_t>(Tiers - health);
        // Past the end of a list this yields an empty handle or pointer. A health above Tiers ends
        // up there too, since the negative difference becomes a huge unsigned index.
        auto at = [i](const auto& list) {
            return i < list.size() ? list[i] : std::decay_t<decltype(list[i])>{};
        };
        selectedMaterial = at(capMaterials);
        selectedblock = at(blocks);
        selectedStar = at(stars);

        if (Engine::MeshRenderer* bottom = bottomRenderer.Get()) bottom->SetMaterial(selectedMaterial);
        if (Engine::MeshRenderer* top = topRenderer.Get())
            top->SetMaterials({selectedMaterial, at(bottomMaterials)});

        if (Engine::Transform* tier = selectedblock.Get()) {
            // The parent is activated before the explosion, because ExplodeTier moves the pieces
            // out from under it.
            if (Engine::Transform* holder = tier->Parent()) holder->GetGameObject().SetActive(true);
            ExplodeTier(*tier);
        }
        if (Engine::Transform* star = selectedStar.Get()) Engine::DOScale(*star, 0.0f, 0.25f);

        ShakeCamera();
        if (auto* haptics = Ctx().services.Find<Platform::Haptics>())
            haptics->PlayPattern(Platform::HapticPattern::Failure);

        --health;
        // Tested after the decrement, so the state changes once, at the loss that leaves a single
        // tier.
        if (health == 1)
            if (Audio::AudioController* sound = Sound()) sound->SetState("Health", "Dai");
    }
    // Standing outside the block above, this also hides a chest whose health was already 0. The
    // last tier's pieces have been detached by now, so the zero scale does not take them along.
    if (health <= 0) GetTransform().SetLocalScale(Engine::Vector3::Zero());
}

// Frees each rigid body below the tier, pushes it away, then shrinks and destroys it. The tier
// object itself stays, so a tier can be exploded only once.
void TotemControlller::ExplodeTier(Engine::Transform& tier) {
    // Collected first: detaching a piece changes the hierarchy being walked.
    std::vector<Engine::Rigidbody*> pieces;
    tier.GetGameObject().GetComponentsInChildren<Engine::Rigidbody>(pieces, true);
    const Engine::Vector3 centre = tier.Position();
    for (Engine::Rigidbody* body : pieces) {
        Engine::Transform& piece = body->GetTransform();
        // A detached piece no longer follows the chest's scale or movement while it flies.
        piece.SetParent(nullptr, true);
        body->SetIsKinematic(false);
        // The random offset is drawn anew for each piece, so the pieces do not share one explosion
        // point. With a multiplier of 2 the point lies at most 2 units from the centre.
        body->AddExplosionForce(force, centre - Ctx().random.InsideUnitSphere() * multiplier, 100.0f);
        // The piece goes after 0.5 s of delay and 0.5 s of shrinking. It may be destroyed by other
        // means in that second, so the callback keeps a handle and checks it.
        Engine::Handle<Engine::GameObject> pieceObject(&piece.GetGameObject());
        Engine::Context* ctx = &Ctx();
        Engine::DOScale(piece, 0.0f, 0.5f).SetDelay(0.5f).OnComplete([ctx, pieceObject] {
            if (Engine::GameObject* go = pieceObject.Get()) ctx->Destroy(go);
        });
    }
}

void TotemControlller::ShakeCamera() {
    Engine::Transform* cam = camera.Get();
    if (!cam) return;
    Engine::Handle<Engine::Transform> handle = camera;
    // The way back leads to the position stored by BuildChest, not to where this shake began. A
    // second shake that starts during the first therefore does not leave the camera displaced.
    // Handle and position are captured by value, so the callbacks do not need the chest.
    const Engine::Vector3 back = init;
    Engine::DOMoveY(*cam, cam->Position().y + 1.0f, 0.02f).OnComplete([handle, back] {
        Engine::Transform* c = handle.Get();
        if (!c) return;
        Engine::DOMoveX(*c, c->Position().x + 1.5f, 0.15f).OnComplete([handle, back] {
            if (Engine::Transform* c2 = handle.Get()) Engine::DOMove(*c2, back, 0.1f);
        });
    });
}

void TotemControlller::MoveChestToScreen() {
    if (Engine::Animator* a = animator.Get()) a->SetTrigger("Prepare");
    if (Engine::LookAtConstraint* constraint = m_lookAtConstraint.Get()) constraint->constraintActive = false;
    // The star's parent is scaled, not the star, so this does not compete with the tween
    // DestroyBlock runs on the star itself.
    for (const auto& star : stars)
        if (Engine::Transform* s = star.Get())
            if (Engine::Transform* holder = s->Parent()) Engine::DOScale(*holder, 0.0f, 0.25f);
}

} // namespace CharactersLogic
