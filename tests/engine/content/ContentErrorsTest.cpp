// Broken content never crashes and never loads half-read: each broken file gives one message naming
// the file, the JSON path and what was expected.
#include "ContentFolder.h"
#include "Scenario.h"
#include "engine/Context.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/TypeRegistry.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Small component and data asset types are registered with a fresh engine context, and JSON
// content in a temporary folder is loaded against them. A table of broken files drives one
// parameterised test, which loads each file by its asset id, compares the whole error text and
// checks that nothing stays loaded. Three further tests cover a failure passed up from a
// referenced asset, errors in project.json, and the layer pairs that project.json switches off in
// physics. Content files and type registrations are in place before a folder is opened and an
// asset is loaded.
enum class Mode { Closest, Farthest };
// Ties the names accepted in JSON to the enum's values. The "mode" cases of the table rely on just
// these two being declared: "Nearest" fails as a name and 7 fails as a number.
void EnumNames(Engine::EnumTable<Mode>& t) {
    t.Value("Closest", Mode::Closest).Value("Farthest", Mode::Farthest);
}

class Settings : public Engine::DataAsset {
public:
    // A float on purpose: 1e300 fits a double but lies beyond the largest float, about 3.4e38, so
    // the FloatBeyondFloat case reaches the range check and not the JSON parser.
    float speed = 0;
    static void Fields(Engine::FieldTable<Settings>& t) { t.Field("speed", &Settings::speed); }
};
// Declares no fields. It serves as a registered data asset that is not a Settings, for the case
// that points Stand's settings at the wrong type.
class Other : public Engine::DataAsset {};

// Plays both ends of an event binding: its onClick holds the listeners read from JSON, and its
// methods are what those listeners name.
class Clicker : public Engine::Component {
public:
    Engine::EventList<> onClick;
    // The bodies stay empty because the tests look only at how a binding loads. What counts is the
    // signature: Press takes nothing, while SetLevel takes an int, so a binding to it without an
    // "argument", or with true as one, is an error.
    void Press() {}
    void SetLevel(int) {}
    static void Fields(Engine::FieldTable<Clicker>& t) {
        t.Field("onClick", &Clicker::onClick)
            .Method("Press", &Clicker::Press)
            .Method("SetLevel", &Clicker::SetLevel);
    }
};

// Has one field for each kind of value the table breaks: number, enum, object reference, template
// id, data asset and list.
class Stand : public Engine::Component {
public:
    int avoidLevel = 0;
    Mode mode = Mode::Closest;
    // Written in JSON as a path such as "S/Panel" or as an id such as "#panel". The object found
    // must also carry a Clicker, which ReferenceWithoutTheComponent checks with a bare Panel.
    Engine::Handle<Clicker> button;
    Engine::AssetRef<Engine::ObjectTemplate> weapon;
    std::shared_ptr<Settings> settings;
    // An error in a list names the element by its index from zero: [1, "x"] is reported at
    // /fields/levels/1.
    std::vector<float> levels;
    // The order here shows in the tests: the unknown-field message lists the fields as they are
    // declared, so adding, renaming or moving one changes the text expected by UnknownField.
    static void Fields(Engine::FieldTable<Stand>& t) {
        t.Field("avoidLevel", &Stand::avoidLevel)
            .Field("mode", &Stand::mode)
            .Field("button", &Stand::button)
            .Field("weapon", &Stand::weapon)
            .Field("settings", &Stand::settings)
            .Field("levels", &Stand::levels);
    }
};

// A template whose Stand (component 1; component 0 is a Clicker) gets the given field values.
std::string StandWith(const std::string& fields) {
    // The argument is pasted in as raw JSON, so it must be a whole object, braces included. The
    // Clicker ahead of the Stand makes the index in the expected paths 1 instead of 0, which shows
    // that the real position is reported. {"mode": 7}, for example, fails at
    // /components/1/fields/mode.
    return R"({"name": "S", "components": [{"type": "Clicker"}, {"type": "Stand", "fields": )" + fields +
           R"(}], "children": [{"name": "Panel", "id": "panel", "components": [{"type": "Clicker"}]}]})";
}

struct BrokenFile {
    // Becomes the last part of the test's name, so GoogleTest needs it to be unique in the table
    // and free of spaces and punctuation.
    const char* name;
    // The asset id, without the folder "content/" or the ending ".json"; its first part also
    // decides which load function the test calls.
    std::string file;
    // Left empty, it means that the file is not written at all, which is how MissingFile works.
    std::string text;
    std::string expected;
};

class ContentErrors : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(ContentErrors, GiveOneExactMessage) {
    const BrokenFile& c = GetParam();
    Testing::ContentFolder folder;
    // The names here feed the table: "Character" appears in the tag list that UnknownTag expects,
    // and the layer "Stand" is the near miss for "Stnd".
    folder.Write("project.json", R"({"layers": {"8": "Stand"}, "tags": ["Character"]})");
    // These three assets are valid, so a case that refers to one fails for its own reason and not
    // because the target is missing. The weapon has neither children nor components, which the two
    // override cases depend on.
    folder.Write("data/settings.json", R"({"type": "Settings", "fields": {"speed": 2}})");
    folder.Write("data/other.json", R"({"type": "Other"})");
    folder.Write("templates/weapon.json", R"({"name": "Weapon"})");
    if (!c.text.empty()) folder.Write(c.file + ".json", c.text);
    Testing::Scenario s;
    auto& ctx = s.Ctx();
    // The registered names are the "type" strings used in JSON. They also show up in the "known:"
    // lists of the expected messages, among the engine's own types, so registering another type
    // here changes those texts.
    ctx.types.AddComponent<Clicker>("Clicker");
    ctx.types.AddComponent<Stand>("Stand");
    ctx.types.AddDataAsset<Settings>("Settings");
    ctx.types.AddDataAsset<Other>("Other");
    // An empty string means success. The assertion ends the case here if the project itself does
    // not open, since a later load error would then say nothing about the broken file.
    ASSERT_EQ(ctx.content.Open(folder.Path()), "");

    std::string error;
    // Templates, scenes and data each have their own load function, so the id picks the one to
    // call; data ids take the default branch.
    switch (Engine::ContentDatabase::KindOf(c.file)) {
    case Engine::AssetKind::Template:
        error = ctx.content.LoadTemplate(c.file).error;
        break;
    case Engine::AssetKind::Scene:
        error = ctx.content.LoadScene(c.file).error;
        break;
    default:
        error = ctx.content.LoadData(c.file).error;
        break;
    }
    // Compares the full text, so a second message, a different path or a changed wording fails the
    // case.
    EXPECT_EQ(error, c.expected);
    // A failed load must not leave a partly read asset behind under its id.
    EXPECT_FALSE(ctx.content.IsLoaded(c.file));
}

// Shared start of the messages for templates/stand. It names the file relative to the content
// root, so the expected text does not depend on where the temporary folder lies.
const std::string F = "content/templates/stand.json: ";

// Some expected figures can be worked out. In MalformedJson the text has 13 characters, so the
// parser stops at column 14. In NestingTooDeep 26 bytes precede the brackets and the root object
// is level 1, so the 100th bracket, at byte 126, opens level 101. In IntOutOfRange the value is 2
// to the power 32, which would become 0 if cut to 32 bits. The component list includes the
// engine's own types, so a new built-in component means editing UnknownComponentType.
INSTANTIATE_TEST_SUITE_P(
    Table, ContentErrors,
    ::testing::Values(
        BrokenFile{"MissingFile", "templates/stand", "", F + "no such file"},
        BrokenFile{
            "MalformedJson", "templates/stand", R"({"name": "S",)",
            F + "malformed JSON: parse error at line 1, column 14: syntax error while parsing object key - "
                "unexpected end of input; expected string literal"},
        BrokenFile{"NumberBeyondDouble", "templates/stand", R"({"name": "S", "position": [1e400, 0, 0]})",
                   F + "malformed JSON: number overflow parsing '1e400'"},
        BrokenFile{"NestingTooDeep", "templates/stand",
                   R"({"name": "S", "children": )" + std::string(300000, '[') + std::string(300000, ']') +
                       "}",
                   F + "malformed JSON: arrays and objects nested deeper than 100 levels (at byte 126)"},
        BrokenFile{"FloatBeyondFloat", "data/level", R"({"type": "Settings", "fields": {"speed": 1e300}})",
                   "content/data/level.json: /fields/speed: expected a number within the float range, got "
                   "1e+300"},
        BrokenFile{"NotAnObject", "templates/stand", "[1]", F + "expected an object node, got [1]"},
        BrokenFile{"NoName", "templates/stand", R"({"components": []})",
                   F + "expected an object with a \"name\", got {\"components\":[]}"},
        BrokenFile{
            "UnknownNodeEntry", "templates/stand", R"({"name": "S", "postion": [0, 0, 0]})",
            F + "/postion: unknown entry of an object (expected name, id, tag, layer, active, position, "
                "rotation, scale, components, children)"},
        BrokenFile{
            "UnknownComponentType", "templates/stand", R"({"name": "S", "components": [{"type": "Stnd"}]})",
            F + "/components/0/type: unknown component type 'Stnd' (known: "
                "Animator, BoxCollider, Button, Camera, Canvas, CanvasGroup, CapsuleCollider, Clicker, "
                "ContentSizeFitter, GraphicRaycaster, GridLayoutGroup, HorizontalLayoutGroup, Image, "
                "InputField, "
                "LayoutElement, Light, LookAtConstraint, MeshRenderer, NavMeshAgent, NavMeshSurface, "
                "ParticleSystem, "
                "RectTransform, Rigidbody, ScaleToFit, ScrollRect, SkinnedMeshRenderer, SphereCollider, "
                "Stand, Text, "
                "VerticalLayoutGroup)"},
        BrokenFile{"UnknownField", "templates/stand", StandWith(R"({"avoidLevl": 3})"),
                   F + "/components/1/fields/avoidLevl: unknown field of Stand (its fields: avoidLevel, "
                       "mode, button, "
                       "weapon, settings, levels)"},
        BrokenFile{"WrongType", "templates/stand", StandWith(R"({"avoidLevel": "three"})"),
                   F + "/components/1/fields/avoidLevel: expected an int, got \"three\""},
        BrokenFile{"FractionForInt", "templates/stand", StandWith(R"({"avoidLevel": 3.5})"),
                   F + "/components/1/fields/avoidLevel: expected an int, got 3.5"},
        BrokenFile{"IntOutOfRange", "templates/stand", StandWith(R"({"avoidLevel": 4294967296})"),
                   F + "/components/1/fields/avoidLevel: expected an int, got 4294967296"},
        BrokenFile{"UnknownEnumName", "templates/stand", StandWith(R"({"mode": "Nearest"})"),
                   F + "/components/1/fields/mode: expected one of Closest, Farthest (or its number), got "
                       "\"Nearest\""},
        BrokenFile{"UndeclaredEnumNumber", "templates/stand", StandWith(R"({"mode": 7})"),
                   F + "/components/1/fields/mode: expected one of Closest, Farthest (or its number), got 7"},
        BrokenFile{"WrongElement", "templates/stand", StandWith(R"({"levels": [1, "x"]})"),
                   F + "/components/1/fields/levels/1: expected a number, got \"x\""},
        BrokenFile{
            "DanglingPath", "templates/stand", StandWith(R"({"button": "S/Panl"})"),
            F + "/components/1/fields/button: no object 'Panl' under 'S' for the reference \"S/Panl\""},
        BrokenFile{"DanglingId", "templates/stand", StandWith(R"({"button": "#nope"})"),
                   F + "/components/1/fields/button: no object with the id 'nope' in this file"},
        BrokenFile{"ReferenceWithoutTheComponent", "templates/stand",
                   R"({"name": "S", "components": [{"type": "Stand", "fields": {"button": "S/Panel"}}],
                       "children": [{"name": "Panel"}]})",
                   F + "/components/0/fields/button: 'S/Panel' has no Clicker component"},
        BrokenFile{"MissingAssetId", "templates/stand", StandWith(R"({"weapon": "templates/gone"})"),
                   F + "/components/1/fields/weapon: expected a template asset id, but there is no "
                       "content/templates/gone.json"},
        BrokenFile{"AssetIdOfTheWrongKind", "templates/stand", StandWith(R"({"weapon": "data/settings"})"),
                   F + "/components/1/fields/weapon: expected a template asset id, got \"data/settings\""},
        BrokenFile{"DataAssetOfTheWrongType", "templates/stand", StandWith(R"({"settings": "data/other"})"),
                   F + "/components/1/fields/settings: expected a Settings asset id, but 'data/other' is of "
                       "type Other"},
        BrokenFile{"UnknownTag", "templates/stand", R"({"name": "S", "tag": "Charakter"})",
                   F + "/tag: unknown tag 'Charakter' (the project's tags: Character, MainCamera, Untagged)"},
        BrokenFile{"UnknownLayer", "templates/stand", R"({"name": "S", "layer": "Stnd"})",
                   F + "/layer: unknown layer 'Stnd'"},
        BrokenFile{"DuplicateId", "templates/stand",
                   R"({"name": "S", "id": "a", "children": [{"name": "C", "id": "a"}]})",
                   F + "/children/0/id: the id 'a' is already used by 'S'"},
        BrokenFile{
            "UnknownMethod", "templates/stand",
            R"({"name": "S", "components": [{"type": "Clicker", "fields": {"onClick": [
                       {"target": "#panel", "component": "Clicker", "method": "Pres"}]}}],
                       "children": [{"name": "Panel", "id": "panel", "components": [{"type": "Clicker"}]}]})",
            F + "/components/0/fields/onClick/0/method: Clicker has no method 'Pres' (its methods: Press, "
                "SetLevel)"},
        BrokenFile{"MissingArgument", "templates/stand",
                   R"({"name": "S", "components": [{"type": "Clicker", "fields": {"onClick": [
                       {"target": "S", "component": "Clicker", "method": "SetLevel"}]}}]})",
                   F + "/components/0/fields/onClick/0: the method needs an \"argument\""},
        BrokenFile{"WrongArgument", "templates/stand",
                   R"({"name": "S", "components": [{"type": "Clicker", "fields": {"onClick": [
                       {"target": "S", "component": "Clicker", "method": "SetLevel", "argument": true}]}}]})",
                   F + "/components/0/fields/onClick/0/argument: expected an int, got true"},
        BrokenFile{
            "InstanceOfItself", "templates/stand",
            R"({"name": "S", "children": [{"template": "templates/stand"}]})",
            F + "/children/0/template: the template 'templates/stand' would contain an instance of itself"},
        BrokenFile{"BrokenNestedTemplate", "templates/stand",
                   R"({"name": "S", "children": [{"template": "templates/weapon", "overrides": [
                       {"path": "Barrel", "component": "Stand", "fields": {}}]}]})",
                   F + "/children/0/overrides/0/path: no object 'Barrel' under 'S/Weapon'"},
        BrokenFile{"UnknownDataType", "data/level", R"({"type": "LevelData", "fields": {}})",
                   "content/data/level.json: /type: unknown data asset type 'LevelData' (known: "
                   "AnimatorControllerAsset, MaterialAsset, Other, Settings)"},
        BrokenFile{"WrongDataField", "data/level", R"({"type": "Settings", "fields": {"speed": "fast"}})",
                   "content/data/level.json: /fields/speed: expected a number, got \"fast\""},
        BrokenFile{
            "SceneWithBrokenOverride", "scenes/level",
            R"({"objects": [{"template": "templates/weapon", "name": "W", "overrides": [
                       {"component": "Stand", "fields": {}}]}]})",
            "content/scenes/level.json: /objects/0/overrides/0/component: 'W' has no Stand component"}),
    [](const ::testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.name); });

// A data asset that refers to a broken one fails with the broken file's message inside its own.
TEST(ContentErrorsChain, NameTheReferringAndTheBrokenFile) {
    Testing::ContentFolder folder;
    // The null breaks the inner file, while the template that refers to it is well formed; the
    // failure can come only from following the reference.
    folder.Write("data/broken.json", R"({"type": "Settings", "fields": {"speed": null}})");
    folder.Write(
        "templates/user.json",
        R"({"name": "U", "components": [{"type": "Stand", "fields": {"settings": "data/broken"}}]})");
    Testing::Scenario s;
    s.Ctx().types.AddComponent<Clicker>("Clicker");
    s.Ctx().types.AddComponent<Stand>("Stand");
    s.Ctx().types.AddDataAsset<Settings>("Settings");
    // This folder gets no project.json from the test, and opening it is still expected to succeed.
    ASSERT_EQ(s.Ctx().content.Open(folder.Path()), "");
    // The outer part gives the place of the reference, /components/0/fields/settings, and the
    // inner file's complete message follows, so a reader can go straight to the null speed.
    EXPECT_EQ(
        s.Ctx().content.LoadTemplate("templates/user").error,
        "content/templates/user.json: /components/0/fields/settings: the asset 'data/broken' does not load: "
        "content/data/broken.json: /fields/speed: expected a number, got null");
    // The asset reached through the reference is not kept either, just like one loaded directly.
    EXPECT_FALSE(s.Ctx().content.IsLoaded("data/broken"));
}

TEST(ContentErrorsProject, ReportBadProjectSettings) {
    struct Case {
        const char* project;
        const char* error;
    };
    // The cases are an index past 31, a pair whose second name no layer has, and a pair with a
    // single name. Both pair errors point at the pair's index, 0, and not at the name inside it.
    for (const Case& c : {
             Case{R"({"layers": {"40": "Deep"}})",
                  "content/project.json: /layers/40: a layer index is a number from 0 to 31"},
             Case{R"({"layers": {"12": "Character"}, "ignoredCollisions": [["Character", "Crowd"]]})",
                  "content/project.json: /ignoredCollisions/0: unknown layer 'Crowd'"},
             Case{R"({"ignoredCollisions": [["Default"]]})",
                  "content/project.json: /ignoredCollisions/0: expected a pair of layer names, got "
                  "[\"Default\"]"},
         }) {
        // Adds the project text to a failure's output, since all cases share the same check below.
        SCOPED_TRACE(c.project);
        Testing::ContentFolder folder;
        folder.Write("project.json", c.project);
        Testing::Scenario s;
        // The check lets the loop go on after a mismatch, so one run reports every failing case.
        EXPECT_EQ(s.Ctx().content.Open(folder.Path()), c.error);
    }
}

// The layer pairs project.json names never collide in the physics of a context opened on the folder;
// the pairs may name layers the file defines after them.
TEST(ProjectSettings, IgnoredCollisionsSwitchLayerPairsOff) {
    Testing::ContentFolder folder;
    // The pairs stand before the layers on purpose: resolving names while reading from top to
    // bottom would not find "Character" yet. "Default" is not defined in the file; the checks
    // below take it as layer 0.
    folder.Write("project.json",
                 R"({"ignoredCollisions": [["Character", "Character"], ["Character", "Default"]],
                     "layers": {"12": "Character", "9": "Weapon"}})");
    Engine::ContextSettings settings;
    // Must be set before the context is built, because here the constructor opens the folder and
    // no separate Open call follows.
    settings.contentDir = folder.Path();
    Engine::Context ctx(settings);
    // A layer can be paired with itself, which stops its own members from colliding with each
    // other.
    EXPECT_FALSE(ctx.physics.LayersCollide(12, 12));
    EXPECT_FALSE(ctx.physics.LayersCollide(0, 12));
    // Guards against switching off too much: layer 9 is defined but in no pair, so it still meets
    // layer 12, and layer 0 still meets itself although it is paired with 12.
    EXPECT_TRUE(ctx.physics.LayersCollide(9, 12));
    EXPECT_TRUE(ctx.physics.LayersCollide(0, 0));
}

} // namespace
