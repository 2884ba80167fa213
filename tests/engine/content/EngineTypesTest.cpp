// The engine's own components from content: an interface template (canvas, radial-fill image, a
// button bound to a method), a camera, a box collider and a mesh renderer with asset and colour
// materials arrive through the asset loader with their values; every enum rejects a value it does
// not declare with a message listing the ones it does.
#include "ContentFolder.h"
#include "Scenario.h"
#include "engine/content/MaterialAsset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Sends engine components through the asset loader: a test writes JSON into the fixture's folder,
// calls Load, and then inspects the instantiated object or the stored error. Load opens the folder
// and finishes the load in the same call, so the files a test needs have to be written before it.
// The parameterised tests reuse the fixture with one wrong value per row and compare the whole
// message. The last two tests cover meshes written out as vertex lists, valid and broken.
class Counter : public Engine::Component {
public:
    // Not in the Fields table, so content cannot set it. A value of 1 can therefore only come from
    // Bump.
    int clicks = 0;
    void Bump() { ++clicks; }
    // Registering the method without any field is enough for a button in content to bind to it by
    // name.
    static void Fields(Engine::FieldTable<Counter>& t) { t.Method("Bump", &Counter::Bump); }
};

class EngineTypes : public ::testing::Test {
protected:
    // Runs before each test and puts in place what the templates refer to: layer 8 under the name
    // Stand, the shared red material, and the Counter type. The folder is not opened yet, so tests
    // can still add files.
    EngineTypes() {
        folder.Write("project.json", R"({"layers": {"8": "Stand"}})");
        folder.Write("materials/red.json",
                     R"({"type": "MaterialAsset", "fields": {"shader": "Unlit", "color": "#FF0000",
            "floats": {"_Glossiness": 0.25}, "keywords": ["_EMISSION"]}})");
        s.Ctx().types.AddComponent<Counter>("Counter");
    }

    // Loads the template with no load frames and instantiates it; nullptr (with the error recorded)
    // when the load fails.
    Engine::GameObject* Load(const std::string& id) {
        // Opens the folder on each call, so a test may write another file and call Load again.
        EXPECT_EQ(s.Ctx().content.Open(folder.Path()), "");
        // With no load frames the handle has its final status as soon as LoadTemplate returns, and
        // the test need not step the scenario before reading it.
        s.Ctx().assets.SetLoadFrames(0);
        auto h = s.Ctx().assets.LoadTemplate(Engine::AssetRef<Engine::ObjectTemplate>(id));
        // Copied before the status is looked at, so the message is there for the caller when the
        // result is nullptr.
        error = h.Error();
        if (h.Status() != Engine::LoadStatus::Succeeded) return nullptr;
        // Gives back an instance and not the template itself, so the tests see the values and
        // references as copied into a live object.
        return s.Ctx().assets.Instantiate(*h.Result());
    }

    // Declared before the scenario and so destroyed after it: members go in reverse order, and the
    // folder outlives the context that was opened on it.
    Testing::ContentFolder folder;
    Testing::Scenario s;
    // The message of the latest Load, overwritten by the next one.
    std::string error;
};

TEST_F(EngineTypes, InterfaceCameraAndColliderArriveFromATemplate) {
    // The canvas on the root refers to #eye, an object that comes later in the same file, so
    // references have to be resolved after all objects exist. The image has a "type" of its own,
    // which does not clash with the component's type because it sits inside "fields".
    folder.Write("templates/hud.json", R"({"name": "Hud", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera", "worldCamera": "#eye", "sortingOrder": 3,
            "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1}},
        {"type": "GraphicRaycaster"}, {"type": "Counter"}],
      "children": [
        {"name": "Timer", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "sizeDelta": [64, 32]}},
            {"type": "Image", "fields": {"color": [0, 1, 0, 0.5], "type": "Filled", "fillMethod": "Radial90",
                "fillOrigin": 2, "fillAmount": 1.5, "fillClockwise": false, "raycastTarget": false}}]},
        {"name": "Play", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "fields": {"interactable": false, "pressedColor": "#102030",
                "onClick": [{"target": "Hud", "component": "Counter", "method": "Bump"}]}}]},
        {"name": "Eye", "id": "eye", "components": [
            {"type": "Camera", "fields": {"fieldOfView": 40, "orthographic": true, "orthographicSize": 7,
                "clearFlags": "SolidColor", "backgroundColor": "#000000", "cullingMask": ["Stand"], "depth": 2}},
            {"type": "BoxCollider", "fields": {"center": [0, 1, 0], "size": [2, 3, 4], "isTrigger": true}},
            {"type": "MeshRenderer", "fields": {"mesh": "Sphere",
                "materials": ["materials/red", "materials/red", "#00FF00", null]}}]}]})");
    Engine::GameObject* hud = Load("templates/hud");
    // Prints the loader's message on failure. The assertion also ends the test before the null
    // pointer is used.
    ASSERT_NE(hud, nullptr) << error;

    auto* canvas = hud->GetComponent<Engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode, Engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_FLOAT_EQ(canvas->referenceResolution.x, 1920);
    EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, 1);

    Engine::GameObject* timer = &hud->GetTransform().Find("Timer")->GetGameObject();
    auto* image = timer->GetComponent<Engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->type, Engine::ImageType::Filled);
    EXPECT_EQ(image->fillMethod, Engine::FillMethod::Radial90);
    EXPECT_EQ(image->fillOrigin, 2);
    EXPECT_FLOAT_EQ(image->fillAmount, 1); // clamped, as the field always is
    EXPECT_FALSE(image->fillClockwise);
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    EXPECT_FLOAT_EQ(timer->GetComponent<Engine::RectTransform>()->sizeDelta.x, 64);

    auto* button = hud->GetTransform().Find("Play")->GetGameObject().GetComponent<Engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->interactable);
    // The string #102030 reads as red 10, green 20 and blue 30 in hexadecimal, so blue is 48 /
    // 255, about 0.188.
    EXPECT_NEAR(button->pressedColor.b, 0x30 / 255.0f, 1e-6);
    // Invokes the event directly and not through a click, so the button being not interactable has
    // no part in it. The count of 1 shows that the binding reached the Counter on this instance.
    button->onClick.Invoke();
    EXPECT_EQ(hud->GetComponent<Counter>()->clicks, 1);

    Engine::GameObject* eye = &hud->GetTransform().Find("Eye")->GetGameObject();
    auto* camera = eye->GetComponent<Engine::Camera>();
    ASSERT_NE(camera, nullptr);
    // Compares addresses: the reference must lead to the camera of this instance, not merely to
    // one with equal values.
    EXPECT_EQ(canvas->worldCamera.Get(), camera);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 7);
    EXPECT_EQ(camera->clearFlags, Engine::CameraClearFlags::SolidColor);
    // The mask is written as a list of layer names. Stand is layer 8 in project.json, so the value
    // is bit 8 alone, 256.
    EXPECT_EQ(camera->cullingMask.value, 1u << 8);
    EXPECT_FLOAT_EQ(camera->depth, 2);

    auto* box = eye->GetComponent<Engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_FLOAT_EQ(box->Center().y, 1);
    EXPECT_FLOAT_EQ(box->Size().z, 4);

    auto* renderer = eye->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->mesh);
    // A plain string selects a built-in shape by its enum name. The custom mesh tests below use an
    // object instead.
    EXPECT_EQ(renderer->mesh->Type(), Engine::PrimitiveType::Sphere);
    // A reference to the renderer's shared list, not a copy of it.
    const auto& slots = renderer->GetSharedMaterials();
    // The null entry keeps its slot, so four entries in the file give four slots and later ones
    // would not shift down.
    ASSERT_EQ(slots.size(), 4u);
    ASSERT_TRUE(slots[0]);
    // Both slots name materials/red and must hold the same pointer. Two equal copies would fail
    // here.
    EXPECT_EQ(slots[0], slots[1]); // one asset, one shared material
    EXPECT_EQ(slots[0]->Shader(), "Unlit");
    EXPECT_FLOAT_EQ(slots[0]->GetColor().r, 1);
    EXPECT_FLOAT_EQ(slots[0]->GetFloat("_Glossiness"), 0.25f);
    EXPECT_TRUE(slots[0]->IsKeywordEnabled("_EMISSION"));
    // A colour string in place of an asset id yields a material of that colour without a file of
    // its own.
    ASSERT_TRUE(slots[2]);
    EXPECT_FLOAT_EQ(slots[2]->GetColor().g, 1);
    EXPECT_EQ(slots[3], nullptr);
    // A private copy taken from content slots leaves the shared material alone.
    renderer->GetMaterial()->SetColor(Engine::Color::Black());
    // Asking for slot 0's material gave the renderer a copy that it owns, and the black went into
    // that copy.
    EXPECT_TRUE(renderer->OwnsMaterial(0));
    // Slot 1 still holds the shared red material. Had the black been written to it, red would read
    // 0 here.
    EXPECT_FLOAT_EQ(slots[1]->GetColor().r, 1);
}

// One row: a single field of a single component with a value its reader must refuse.
struct BrokenValue {
    const char* name;
    std::string component;
    std::string field;
    // Raw JSON text, pasted into the file and expected again after "got". Strings therefore carry
    // their quotes, and the spelling has to match how the message prints the value.
    std::string value;
    std::string expected; // what the message says after "expected "
};

// EngineTypes is already a googletest fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class EngineTypeErrors : public EngineTypes, public ::testing::WithParamInterface<BrokenValue> {};

TEST_P(EngineTypeErrors, NameTheFieldAndTheAllowedValues) {
    const BrokenValue& c = GetParam();
    // The quotes around the type and field names are part of the literals, while the value is
    // inserted without any, so that numbers and strings both work.
    folder.Write("templates/broken.json", R"({"name": "B", "components": [{"type": ")" + c.component +
                                              R"(", "fields": {")" + c.field + R"(": )" + c.value + "}}]}");
    // One bad field fails the whole template, and nothing is instantiated.
    EXPECT_EQ(Load("templates/broken"), nullptr);
    EXPECT_EQ(error, "content/templates/broken.json: /components/0/fields/" + c.field + ": expected " +
                         c.expected + ", got " + c.value);
}

// Closes the enum messages, since those readers take a number too. The last two rows leave it out
// because a fill amount and a material are not enums.
const std::string Or = " (or its number)";

// The lists must match the engine's enum names exactly and in order, so a value added to one of
// these enums needs its row changed. Two rows use numbers: 2 for renderType and 3 for constraint,
// both refused because no declared value has that number.
INSTANTIATE_TEST_SUITE_P(
    Table, EngineTypeErrors,
    ::testing::Values(
        BrokenValue{"ClearFlags", "Camera", "clearFlags", R"("Sky")",
                    "one of Skybox, SolidColor, Depth, Nothing" + Or},
        BrokenValue{"RenderType", "Camera", "renderType", "2", "one of Base, Overlay" + Or},
        BrokenValue{"LightType", "Light", "type", R"("Area")", "one of Directional, Point, Spot" + Or},
        BrokenValue{"SimulationSpace", "ParticleSystem", "simulationSpace", R"("Custom")",
                    "one of Local, World" + Or},
        BrokenValue{"ShapeType", "ParticleSystem", "shapeType", R"("Box")",
                    "one of Point, Sphere, Cone" + Or},
        BrokenValue{"StopAction", "ParticleSystem", "stopAction", R"("Kill")",
                    "one of None, Disable, Destroy, Callback" + Or},
        BrokenValue{"Primitive", "MeshRenderer", "mesh", R"("Torus")",
                    "one of Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad, Custom" + Or},
        BrokenValue{"CapsuleDirection", "CapsuleCollider", "direction", R"("W")", "one of X, Y, Z" + Or},
        BrokenValue{"RenderMode", "Canvas", "renderMode", R"("Overlay")",
                    "one of ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace" + Or},
        BrokenValue{"ScaleMode", "Canvas", "scaleMode", R"("Fit")",
                    "one of ConstantPixelSize, ScaleWithScreenSize" + Or},
        BrokenValue{"ImageType", "Image", "type", R"("Tiled")", "one of Simple, Sliced, Filled" + Or},
        BrokenValue{"FillMethod", "Image", "fillMethod", R"("Radial45")",
                    "one of Horizontal, Vertical, Radial90, Radial180, Radial360" + Or},
        BrokenValue{
            "TextAnchor", "Text", "alignment", R"("Center")",
            "one of UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, "
            "LowerCenter, LowerRight" +
                Or},
        BrokenValue{"ButtonTransition", "Button", "transition", R"("SpriteSwap")",
                    "one of None, ColorTint" + Or},
        BrokenValue{"GridAxis", "GridLayoutGroup", "startAxis", R"("Diagonal")",
                    "one of Horizontal, Vertical" + Or},
        BrokenValue{"GridConstraint", "GridLayoutGroup", "constraint", "3",
                    "one of Flexible, FixedColumnCount, FixedRowCount" + Or},
        BrokenValue{"FitMode", "ContentSizeFitter", "verticalFit", R"("MaxSize")",
                    "one of Unconstrained, MinSize, PreferredSize" + Or},
        BrokenValue{"MovementType", "ScrollRect", "movementType", R"("Elastic")",
                    "one of Unrestricted, Clamped" + Or},
        // Not enums, but the other new readers.
        BrokenValue{"FillAmount", "Image", "fillAmount", R"("full")", "a number from 0 to 1"},
        BrokenValue{"Material", "ParticleSystem", "material", "3",
                    "a MaterialAsset asset id, a colour or null"}),
    [](const auto& info) { return std::string(info.param.name); });

// Custom meshes are written as their vertex (and optional triangle) lists; a rail path is only points.
TEST_F(EngineTypes, CustomMeshesFromContent) {
    // There are no "indices" here, and the mesh is accepted with its three vertices.
    folder.Write("templates/custom.json",
                 R"({"name": "B", "components": [{"type": "MeshRenderer", "fields": {"mesh":
                    {"name": "Rail", "vertices": [[0, 0, 0], [1, 0, 0], [1, 0, 2]]}}}]})");
    Engine::GameObject* b = Load("templates/custom");
    ASSERT_NE(b, nullptr) << error;
    const auto& mesh = b->GetComponent<Engine::MeshRenderer>()->mesh;
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Type(), Engine::PrimitiveType::Custom);
    EXPECT_EQ(mesh->Name(), "Rail");
    ASSERT_EQ(mesh->Vertices().size(), 3u);
    // The third vertex is [1, 0, 2], so a z of 2 shows that both order and axes are kept.
    EXPECT_FLOAT_EQ(mesh->Vertices()[2].z, 2.0f);
}

TEST_F(EngineTypes, BrokenCustomMeshesNameTheFault) {
    // The error is a fragment that follows the path of the mesh field. It begins with a colon when
    // the fault lies with the mesh as a whole, and with a slash when the path goes one key deeper,
    // as for /colors.
    struct Case {
        const char* mesh;
        const char* error;
    };
    int n = 0;
    // "Custom" is a valid enum name but carries no vertices, so it is refused with the form to
    // use. With one vertex only index 0 is valid, so [0, 1, 2] fails at its second entry: index 1,
    // at position 1. The list [0, 0] stays in range, but two entries do not make a triangle. The
    // name 'mesh' in the messages stands in when the file gives none.
    for (Case k :
         {Case{R"("Custom")", ": a custom mesh is given as {\"vertices\": [...], \"indices\": [...]}"},
          Case{R"({"indices": [0, 1, 2]})", ": expected a custom mesh with \"vertices\""},
          Case{R"({"vertices": [[0, 0, 0]], "indices": [0, 1, 2]})",
               ": mesh 'mesh': index 1 (at 1) is outside the 1 vertices"},
          Case{R"({"vertices": [[0, 0, 0]], "indices": [0, 0]})",
               ": mesh 'mesh': 2 indices is not a whole number of triangles"},
          Case{R"({"vertices": [], "colors": []})", "/colors: unknown key 'colors' in a custom mesh"}}) {
        SCOPED_TRACE(k.mesh);
        // A new id for each case, so no result of an earlier load can answer for this one.
        const std::string file = "templates/custom" + std::to_string(++n);
        const std::string at = "content/" + file + ".json: /components/0/fields/mesh";
        folder.Write(file + ".json", std::string(R"({"name": "B", "components": [{"type": "MeshRenderer",
                     "fields": {"mesh": )") +
                                         k.mesh + "}}]}");
        EXPECT_EQ(Load(file), nullptr);
        // Pins the start of the message to this file and field, while the search below looks for
        // the case's own words anywhere in it.
        EXPECT_EQ(error.substr(0, at.size()), at);
        EXPECT_NE(error.find(k.error), std::string::npos) << error;
    }
}

} // namespace
