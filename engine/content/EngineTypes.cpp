/*
 * Defines how the engine's own components and data assets are written in content files: the type
 * names, field keys and enum words, and the member or enumerator each stands for.
 * RegisterEngineTypes enters the type names in the registry. The Fields functions list keys with
 * member pointers, and a derived type takes in its base's list through Inherit. Enum words come
 * from one EnumNames overload per enum. Materials and meshes have readers of their own, since one
 * value may be null, inline data or a name, and materials made from assets pass through a shared
 * cache.
 */
#include "engine/content/EngineTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/animation/ConstraintSource.h"
#include "engine/animation/LookAtConstraint.h"
#include "engine/content/EngineValues.h"
#include "engine/content/MaterialAsset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ScaleToFit.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <map>
#include <mutex>

namespace Engine {

// --- value readers

std::shared_ptr<Material> SharedMaterialOf(const std::shared_ptr<MaterialAsset>& asset,
                                           const std::string& id) {
    // Gives all users of one loaded asset the same Material for as long as somebody holds it. The
    // cache owns neither side, so once the last holder lets go, the next call builds a new
    // material. A null asset gives null without touching the cache. The id matters only when a
    // material is built; a call that finds one returns it as made with the earlier id.
    if (!asset) return nullptr;
    // Keyed by the asset's control block (owner_less), so a freed asset's address reused by a new
    // one can never hand out the old material; expired entries are dropped on each miss.
    static std::mutex mutex;
    // The transparent comparator lets find compare a shared_ptr directly with the weak_ptr keys.
    // The map is static and so serves every caller in the process. An asset that was unloaded and
    // read again is a new object with its own control block, and gets a new material.
    static std::map<std::weak_ptr<MaterialAsset>, std::weak_ptr<Material>, std::owner_less<>> made;
    // Held until the return, building included, so two threads asking for one asset cannot each
    // make a material. The mutex is not recursive: Material::FromAsset must not lead back into
    // this function.
    std::lock_guard lock(mutex);
    auto it = made.find(asset);
    // An entry can outlast its material. lock() then gives null, and the code goes on to build a
    // replacement.
    if (it != made.end())
        if (auto material = it->second.lock()) return material;
    // An entry goes when either side is gone, which includes a stale one just found for this same
    // asset.
    std::erase_if(made, [](const auto& entry) { return entry.first.expired() || entry.second.expired(); });
    auto material = Material::FromAsset(*asset, id);
    made[asset] = material;
    return material;
}

void ValueReader<std::shared_ptr<Material>>::Read(std::shared_ptr<Material>& out, const nlohmann::json& j,
                                                  ContentReader& r) {
    // Null clears the value, an array or a '#' string is an inline colour, and other strings are
    // asset ids. The '#' test must come before the asset branch, or "#FF0000" would be looked up
    // as an asset. get_ref is reached only after is_string, because it throws on a value of
    // another type.
    if (j.is_null()) {
        out = nullptr;
    } else if (j.is_array() || (j.is_string() && j.get_ref<const std::string&>().starts_with("#"))) {
        // An inline colour makes a new Material at each read, so two fields that both say
        // "#FF0000" do not share one, unlike two that name the same asset.
        out = std::make_shared<Material>();
        out->SetColor(Detail::ReadColor(j, r));
    } else if (j.is_string()) {
        // LoadData is given the type check and fails on a file of another type before the cast is
        // reached. An empty string gives a null asset, which SharedMaterialOf turns into a null
        // material, the same result as a JSON null.
        auto asset = std::dynamic_pointer_cast<MaterialAsset>(
            r.LoadData(j, DataTypeCheck<MaterialAsset>(), "a MaterialAsset asset id"));
        out = SharedMaterialOf(asset, j.get<std::string>());
    } else {
        r.Expected("a MaterialAsset asset id, a colour or null", j);
    }
}

void ValueReader<std::shared_ptr<const Mesh>>::Read(std::shared_ptr<const Mesh>& out, const nlohmann::json& j,
                                                    ContentReader& r) {
    // The JSON type tells the forms apart: null is no mesh, an object is a custom mesh with its
    // own points, and anything else is read as a PrimitiveType word.
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    // A custom mesh: {"name": ..., "vertices": [[x, y, z], ...], "indices": [...]}; indices may be left
    // out for a mesh that only lists points (a rail path, say).
    if (j.is_object()) {
        std::string name = "mesh";
        std::vector<Vector3> vertices;
        std::vector<std::uint32_t> indices;
        // Unknown keys are refused before any value is read, so a misspelt "indexes" is reported
        // at its own path instead of quietly giving a mesh without indices.
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() != "name" && it.key() != "vertices" && it.key() != "indices") {
                auto at = r.Enter(it.key());
                r.Fail("unknown key '" + it.key() + "' in a custom mesh (name, vertices, indices)");
            }
        }
        if (j.contains("name")) {
            auto at = r.Enter("name");
            ReadValue(name, j["name"], r);
        }
        // Tested before entering "vertices", so the error points at the mesh object; a missing
        // entry has no value to point at.
        if (!j.contains("vertices")) r.Expected("a custom mesh with \"vertices\"", j);
        {
            auto at = r.Enter("vertices");
            ReadValue(vertices, j["vertices"], r);
        }
        if (j.contains("indices")) {
            auto at = r.Enter("indices");
            ReadValue(indices, j["indices"], r);
        }
        // FromData reports bad data by returning null and filling error. The inner path scopes
        // have closed by now, so the failure is shown at the mesh as a whole. The name and both
        // lists are moved from and must not be used afterwards.
        std::string error;
        out = Mesh::FromData(std::move(name), std::move(vertices), std::move(indices), error);
        if (!out) r.Fail(error);
        return;
    }
    PrimitiveType type = PrimitiveType::Custom;
    ReadValue(type, j, r);
    // "Custom" is a word of the enum table, so it reads without an error, but as a bare word it
    // brings no vertices. Refusing it here gives a message that shows the object form to write
    // instead.
    if (type == PrimitiveType::Custom)
        r.Fail("a custom mesh is given as {\"vertices\": [...], \"indices\": [...]}");
    out = Mesh::Primitive(type);
}

// --- enums

void EnumNames(EnumTable<PrimitiveType>& t) {
    // The words on the left are the spelling used in content files, so changing one breaks the
    // files that contain it, while an enumerator can be renamed freely. An enumerator added later
    // has no word until it gets a line in its table. The same holds for the overloads below.
    t.Value("Box", PrimitiveType::Box)
        .Value("Sphere", PrimitiveType::Sphere)
        .Value("Capsule", PrimitiveType::Capsule)
        .Value("Cylinder", PrimitiveType::Cylinder)
        .Value("Cone", PrimitiveType::Cone)
        .Value("Plane", PrimitiveType::Plane)
        .Value("Quad", PrimitiveType::Quad)
        .Value("Custom", PrimitiveType::Custom);
}
void EnumNames(EnumTable<CameraClearFlags>& t) {
    t.Value("Skybox", CameraClearFlags::Skybox)
        .Value("SolidColor", CameraClearFlags::SolidColor)
        .Value("Depth", CameraClearFlags::Depth)
        .Value("Nothing", CameraClearFlags::Nothing);
}
void EnumNames(EnumTable<CameraAntialiasing>& t) {
    t.Value("None", CameraAntialiasing::None)
        .Value("FastApproximate", CameraAntialiasing::FastApproximate)
        .Value("SubpixelMorphological", CameraAntialiasing::SubpixelMorphological);
}
void EnumNames(EnumTable<CameraAntialiasingQuality>& t) {
    t.Value("Low", CameraAntialiasingQuality::Low)
        .Value("Medium", CameraAntialiasingQuality::Medium)
        .Value("High", CameraAntialiasingQuality::High);
}
void EnumNames(EnumTable<CameraRenderType>& t) {
    t.Value("Base", CameraRenderType::Base).Value("Overlay", CameraRenderType::Overlay);
}
// The EnumTable argument selects the overload, so one word can stand in several tables without a
// clash: "Point" is a light type here and a shape in ParticleShapeType.
void EnumNames(EnumTable<LightType>& t) {
    t.Value("Directional", LightType::Directional)
        .Value("Point", LightType::Point)
        .Value("Spot", LightType::Spot);
}
void EnumNames(EnumTable<ParticleSimulationSpace>& t) {
    t.Value("Local", ParticleSimulationSpace::Local).Value("World", ParticleSimulationSpace::World);
}
void EnumNames(EnumTable<ParticleShapeType>& t) {
    t.Value("Point", ParticleShapeType::Point)
        .Value("Sphere", ParticleShapeType::Sphere)
        .Value("Cone", ParticleShapeType::Cone);
}
void EnumNames(EnumTable<ParticleStopAction>& t) {
    t.Value("None", ParticleStopAction::None)
        .Value("Disable", ParticleStopAction::Disable)
        .Value("Destroy", ParticleStopAction::Destroy)
        .Value("Callback", ParticleStopAction::Callback);
}
void EnumNames(EnumTable<CapsuleDirection>& t) {
    t.Value("X", CapsuleDirection::X).Value("Y", CapsuleDirection::Y).Value("Z", CapsuleDirection::Z);
}
void EnumNames(EnumTable<RenderMode>& t) {
    t.Value("ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay)
        .Value("ScreenSpaceCamera", RenderMode::ScreenSpaceCamera)
        .Value("WorldSpace", RenderMode::WorldSpace);
}
void EnumNames(EnumTable<CanvasScaleMode>& t) {
    t.Value("ConstantPixelSize", CanvasScaleMode::ConstantPixelSize)
        .Value("ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize);
}
void EnumNames(EnumTable<ImageType>& t) {
    t.Value("Simple", ImageType::Simple)
        .Value("Sliced", ImageType::Sliced)
        .Value("Filled", ImageType::Filled);
}
void EnumNames(EnumTable<FillMethod>& t) {
    t.Value("Horizontal", FillMethod::Horizontal)
        .Value("Vertical", FillMethod::Vertical)
        .Value("Radial90", FillMethod::Radial90)
        .Value("Radial180", FillMethod::Radial180)
        .Value("Radial360", FillMethod::Radial360);
}
// The words give the row first and the column second, so "MiddleLeft" is known and "LeftMiddle" is
// not.
void EnumNames(EnumTable<TextAnchor>& t) {
    t.Value("UpperLeft", TextAnchor::UpperLeft)
        .Value("UpperCenter", TextAnchor::UpperCenter)
        .Value("UpperRight", TextAnchor::UpperRight)
        .Value("MiddleLeft", TextAnchor::MiddleLeft)
        .Value("MiddleCenter", TextAnchor::MiddleCenter)
        .Value("MiddleRight", TextAnchor::MiddleRight)
        .Value("LowerLeft", TextAnchor::LowerLeft)
        .Value("LowerCenter", TextAnchor::LowerCenter)
        .Value("LowerRight", TextAnchor::LowerRight);
}
void EnumNames(EnumTable<ButtonTransition>& t) {
    t.Value("None", ButtonTransition::None).Value("ColorTint", ButtonTransition::ColorTint);
}
void EnumNames(EnumTable<GridAxis>& t) {
    t.Value("Horizontal", GridAxis::Horizontal).Value("Vertical", GridAxis::Vertical);
}
void EnumNames(EnumTable<GridConstraint>& t) {
    t.Value("Flexible", GridConstraint::Flexible)
        .Value("FixedColumnCount", GridConstraint::FixedColumnCount)
        .Value("FixedRowCount", GridConstraint::FixedRowCount);
}
void EnumNames(EnumTable<FitMode>& t) {
    t.Value("Unconstrained", FitMode::Unconstrained)
        .Value("MinSize", FitMode::MinSize)
        .Value("PreferredSize", FitMode::PreferredSize);
}
void EnumNames(EnumTable<ScrollMovementType>& t) {
    t.Value("Unrestricted", ScrollMovementType::Unrestricted).Value("Clamped", ScrollMovementType::Clamped);
}

// --- rendering

void Camera::Fields(FieldTable<Camera>& t) {
    // Each line ties a key in the file to the member that receives it. Fields belongs to the class
    // it describes, which lets it take pointers to private and protected members. The pointers
    // name the members themselves, so anything a setter would do besides storing the value does
    // not happen here. The other tables work in the same way.
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("antialiasing", &Camera::antialiasing)
        .Field("antialiasingQuality", &Camera::antialiasingQuality)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("renderType", &Camera::renderType)
        .Field("cameraStack", &Camera::cameraStack);
}

// The slots are written as they are: content materials are shared, never this renderer's own.
void Renderer::Fields(FieldTable<Renderer>& t) {
    // Renderer has no line in RegisterEngineTypes. Its list reaches files through MeshRenderer and
    // SkinnedMeshRenderer, so a key added here is accepted by both.
    t.Field("materials", &Renderer::materials);
}

void MeshRenderer::Fields(FieldTable<MeshRenderer>& t) {
    // Inherit brings in the base's keys, so "materials" is accepted next to "mesh" and a change to
    // the base list needs no edit here.
    t.Inherit<Renderer>().Field("mesh", &MeshRenderer::mesh);
}

void SkinnedMeshRenderer::Fields(FieldTable<SkinnedMeshRenderer>& t) {
    // The key is "sharedMesh", not "mesh" as in MeshRenderer, so a block of fields cannot be moved
    // from one type to the other unchanged.
    t.Inherit<Renderer>()
        .Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh)
        .Field("rootBone", &SkinnedMeshRenderer::rootBone);
}

void Light::Fields(FieldTable<Light>& t) {
    // This "type" is a field like the others and takes a LightType word. It is separate from the
    // "type" at the top of a data file, which names the asset's class.
    t.Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("castsShadows", &Light::castsShadows);
}

void ParticleBurst::Fields(FieldTable<ParticleBurst>& t) {
    // A burst is a value, not a component, so it is not registered below. Its keys are those of
    // one entry in the particle system's "bursts".
    t.Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Field("cycles", &ParticleBurst::cycles)
        .Field("interval", &ParticleBurst::interval);
}

void ParticleSystem::Fields(FieldTable<ParticleSystem>& t) {
    // The table ties no key to another: "shapeAngle" or "collisionBounce" can be given even when
    // "shapeEnabled" or "collisionEnabled" is false.
    t.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("stopAction", &ParticleSystem::stopAction)
        .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shapeEnabled", &ParticleSystem::shapeEnabled)
        .Field("shapeType", &ParticleSystem::shapeType)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("collisionEnabled", &ParticleSystem::collisionEnabled)
        .Field("collidesWith", &ParticleSystem::collidesWith)
        .Field("collisionLifetimeLoss", &ParticleSystem::collisionLifetimeLoss)
        .Field("collisionBounce", &ParticleSystem::collisionBounce)
        .Field("material", &ParticleSystem::material)
        .Field("stopped", &ParticleSystem::stopped);
}

// --- animation

// The controller is an asset of animations/, taken when the animator wakes.
void Animator::Fields(FieldTable<Animator>& t) {
    // The key "controller" fills controllerAsset, the one place in these tables where key and
    // member have different names. The member can be renamed, but changing the key breaks the
    // files that use it.
    t.Field("speed", &Animator::speed)
        .Field("keepStateOnDisable", &Animator::keepStateOnDisable)
        .Field("controller", &Animator::controllerAsset);
}

void ConstraintSource::Fields(FieldTable<ConstraintSource>& t) {
    // A value like ParticleBurst, described for the entries of the constraint's "sources" and not
    // registered as a component.
    t.Field("sourceTransform", &ConstraintSource::sourceTransform).Field("weight", &ConstraintSource::weight);
}

void LookAtConstraint::Fields(FieldTable<LookAtConstraint>& t) {
    t.Field("constraintActive", &LookAtConstraint::constraintActive)
        .Field("weight", &LookAtConstraint::weight)
        .Field("roll", &LookAtConstraint::roll)
        .Field("rotationAtRest", &LookAtConstraint::rotationAtRest)
        .Field("sources", &LookAtConstraint::sources);
}

// --- physics. Content writes the fields before the collider or body registers with the world (in
// OnEnable), so no shape change needs announcing.

void Collider::Fields(FieldTable<Collider>& t) {
    // The common part of the sphere, capsule and box tables. Collider itself is not registered
    // below, so these two keys are reached only through the types that inherit them.
    t.Field("center", &Collider::center).Field("isTrigger", &Collider::isTrigger);
}

void SphereCollider::Fields(FieldTable<SphereCollider>& t) {
    t.Inherit<Collider>().Field("radius", &SphereCollider::radius);
}

void CapsuleCollider::Fields(FieldTable<CapsuleCollider>& t) {
    t.Inherit<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

void BoxCollider::Fields(FieldTable<BoxCollider>& t) {
    t.Inherit<Collider>().Field("size", &BoxCollider::size);
}

void Rigidbody::Fields(FieldTable<Rigidbody>& t) {
    // These are settings, not motion: the table has no key for a velocity, so a file cannot use it
    // to start a body moving.
    t.Field("mass", &Rigidbody::mass)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag);
}

// --- navigation

void NavMeshAgent::Fields(FieldTable<NavMeshAgent>& t) {
    // Besides the movement limits, the list has isStopped and the two update switches, so a file
    // can choose the state an agent starts in.
    t.Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("avoidancePriority", &NavMeshAgent::avoidancePriority)
        .Field("isStopped", &NavMeshAgent::isStopped)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation);
}

// --- interface

void RectTransform::Fields(FieldTable<RectTransform>& t) {
    // RectTransform is registered as a component with keys of its own. Plain Transform is not
    // registered below, which is why ContentReader::TypeName names it without asking the registry.
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition);
}

void Canvas::Fields(FieldTable<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

void CanvasGroup::Fields(FieldTable<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

// The tint is set at run time by a button's transition, so content does not write it.
void Graphic::Fields(FieldTable<Graphic>& t) {
    // Image and Text inherit this list, so a key added here becomes valid for both. Graphic itself
    // is not registered below.
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

void Image::Fields(FieldTable<Image>& t) {
    t.Inherit<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
}

void Text::Fields(FieldTable<Text>& t) {
    t.Inherit<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("bestFit", &Text::bestFit)
        .Field("minSize", &Text::minSize)
        .Field("maxSize", &Text::maxSize);
}

void Button::Fields(FieldTable<Button>& t) {
    // The list has colours for the highlighted, pressed and disabled states but none for the
    // normal one; a graphic's own colour is the "color" key of Graphic.
    t.Field("onClick", &Button::onClick)
        .Field("interactable", &Button::interactable)
        .Field("transition", &Button::transition)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("highlightedColor", &Button::highlightedColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor);
}

void RectOffset::Fields(FieldTable<RectOffset>& t) {
    // A value, not a component: these are the keys for writing a layout group's "padding".
    t.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

void LayoutGroup::Fields(FieldTable<LayoutGroup>& t) {
    t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

void HorizontalOrVerticalLayoutGroup::Fields(FieldTable<HorizontalOrVerticalLayoutGroup>& t) {
    // The second of two base lists in a row: a type that inherits this one also gets "padding" and
    // "childAlignment" from LayoutGroup.
    t.Inherit<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

void GridLayoutGroup::Fields(FieldTable<GridLayoutGroup>& t) {
    // Inherits LayoutGroup directly, so "childControlWidth" and the other keys of the
    // horizontal-or-vertical list do not exist for a grid. The "spacing" here is a separate member
    // that happens to have the same name.
    t.Inherit<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

void LayoutElement::Fields(FieldTable<LayoutElement>& t) {
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

void ScaleToFit::Fields(FieldTable<ScaleToFit>& t) {
    t.Field("maxScale", &ScaleToFit::maxScale);
}

void ContentSizeFitter::Fields(FieldTable<ContentSizeFitter>& t) {
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ScrollRect::Fields(FieldTable<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("onValueChanged", &ScrollRect::onValueChanged);
}

void InputField::Fields(FieldTable<InputField>& t) {
    // Method makes a function callable by name from content. A listener with "component":
    // "InputField" and "method": "ActivateInputField" gets it when BindListener calls FindMethod;
    // a function without such a line cannot be named there. This is the only table here that
    // offers methods.
    t.Field("textComponent", &InputField::textComponent)
        .Field("characterLimit", &InputField::characterLimit)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField);
}

// ContentReader::ComponentType looks these names up, so taking a component's line away makes files
// that use it fail with "unknown component type". Base classes such as Collider, Graphic and
// LayoutGroup are left out because they only lend their keys, and values such as ParticleBurst
// because they are read inside a component.
void RegisterEngineTypes(TypeRegistry& registry) {
    // Needed before any material file can be referred to: ReadAssetId reads the file's "type" and
    // fails when the registry has no data asset of that name.
    registry.AddDataAsset<MaterialAsset>("MaterialAsset");
    registry.AddDataAsset<AnimatorControllerAsset>("AnimatorControllerAsset");
    // Components and data assets share one registry but differ in kind, so a component entry that
    // names "MaterialAsset" is refused although the name is known.
    registry.AddComponent<Camera>("Camera");
    registry.AddComponent<MeshRenderer>("MeshRenderer");
    registry.AddComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    registry.AddComponent<Light>("Light");
    registry.AddComponent<ParticleSystem>("ParticleSystem");
    registry.AddComponent<Animator>("Animator");
    registry.AddComponent<LookAtConstraint>("LookAtConstraint");
    registry.AddComponent<SphereCollider>("SphereCollider");
    registry.AddComponent<CapsuleCollider>("CapsuleCollider");
    registry.AddComponent<BoxCollider>("BoxCollider");
    registry.AddComponent<Rigidbody>("Rigidbody");
    registry.AddComponent<NavMeshAgent>("NavMeshAgent");
    registry.AddComponent<NavMeshSurface>("NavMeshSurface");
    registry.AddComponent<RectTransform>("RectTransform");
    registry.AddComponent<Canvas>("Canvas");
    registry.AddComponent<CanvasGroup>("CanvasGroup");
    registry.AddComponent<GraphicRaycaster>("GraphicRaycaster");
    registry.AddComponent<Image>("Image");
    registry.AddComponent<Text>("Text");
    registry.AddComponent<Button>("Button");
    registry.AddComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.AddComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.AddComponent<GridLayoutGroup>("GridLayoutGroup");
    registry.AddComponent<LayoutElement>("LayoutElement");
    registry.AddComponent<ContentSizeFitter>("ContentSizeFitter");
    registry.AddComponent<ScaleToFit>("ScaleToFit");
    registry.AddComponent<ScrollRect>("ScrollRect");
    registry.AddComponent<InputField>("InputField");
}

} // namespace Engine
