// Checks the looks of characters: the grey fade, the dissolve and the hit flash of every material
// family (on private copies only, with blinks that do not stack and are cut short by the dissolve),
// the grey formula, hiding and showing the meshes, broken set-ups reported instead of crashing, the
// animators driven together, particle effects found by name and the weapon-model animation events.
#include "ContentFolder.h"
#include "GameScenario.h"
#include "engine/animation/Animator.h"
#include "engine/content/ContentBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/AbstractMaterialSync.h"
#include "game/characters/AnimationSync.h"
#include "game/characters/AnimatorHelper.h"
#include "game/characters/ColorBasedMaterialSync.h"
#include "game/characters/DonutsMaterialSync.h"
#include "game/characters/DucksMaterialControl.h"
#include "game/characters/ParticleSync.h"
#include "game/characters/RobotsMaterialSync.h"
#include "game/characters/VegetablesMaterialSync.h"
#include "game/common/GameTypes.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace CharactersLogic;
using namespace CharactersLogic::MaterialControl;
using Engine::Color;
using Engine::Material;
using Engine::MeshRenderer;

// Far smaller than one 8-bit colour step (1/255, about 0.0039), so a grey that is off by a single
// level still fails.
constexpr float Eps = 1e-4f;
constexpr int HalfSecond = 30; // frames of 1/60 s

// Returns a new object on each call, so two characters share a material only where a test passes
// the same pointer twice.
std::shared_ptr<Material> MakeMaterial(const std::string& name, Color color) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(color);
    return m;
}

void ExpectColor(Color actual, Color expected, float eps = Eps) {
    EXPECT_NEAR(actual.r, expected.r, eps);
    EXPECT_NEAR(actual.g, expected.g, eps);
    EXPECT_NEAR(actual.b, expected.b, eps);
    EXPECT_NEAR(actual.a, expected.a, eps);
}

// The flag picks between two set-ups with the same blend factors, depth write and queue:
// premultiply keyword on with "_Surface" 0, or keyword off with "_Surface" 1. The colour-based and
// donut families expect the second, the others checked with it the first.
void ExpectTransparent(const Material& m, bool premultiply) {
    EXPECT_EQ(m.GetInt("_SrcBlend"), 5);
    EXPECT_EQ(m.GetInt("_DstBlend"), 10);
    EXPECT_EQ(m.GetInt("_ZWrite"), 0);
    EXPECT_EQ(m.RenderQueue(), Material::TransparentQueue);
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_EQ(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), premultiply);
    EXPECT_EQ(m.GetFloat("_Surface"), premultiply ? 0.0f : 1.0f);
}

// A character with a top mesh (and a bottom mesh unless told otherwise), given the top mesh's
// shared materials; the look component wakes up once its fields are set, as when built from content.
class Looks : public ::testing::Test {
public:
    Testing::GameScenario s;
    // Both pointers belong to the character built last, because Character() overwrites them. A
    // test that builds several must save them before the next call; bottom is null when no bottom
    // mesh was asked for.
    MeshRenderer* top = nullptr;
    MeshRenderer* bottom = nullptr;

    // T needs topMesh and bottomMesh fields. The method has to stay public: the blink cases call
    // it through a Looks&, and a TEST_F body, being a member of a derived class, may not reach
    // protected members that way.
    template <typename T>
    T* Character(std::vector<std::shared_ptr<Material>> topMaterials, bool withBottom = true,
                 const std::function<void(T&)>& configure = {}) {
        Engine::GameObject* root = s.Create("Character");
        // Has to come before AddComponent<T>: on an active root the look could wake with topMesh
        // still null, which is the broken set-up reported as "the top mesh is missing".
        root->SetActive(false);
        top = s.Create("Top", &root->GetTransform())->AddComponent<MeshRenderer>();
        top->SetSharedMaterials(topMaterials);
        // Cleared so that a character without a bottom mesh does not inherit the previous
        // character's pointer.
        bottom = nullptr;
        if (withBottom) {
            bottom = s.Create("Bottom", &root->GetTransform())->AddComponent<MeshRenderer>();
            bottom->SetSharedMaterials({MakeMaterial("Legs", {0.2f, 0.4f, 0.6f, 1})});
        }
        T* sync = root->AddComponent<T>();
        sync->topMesh = top;
        sync->bottomMesh = bottom;
        // Runs after the mesh fields are set, so it may replace them, and before the activation
        // below, so that waking sees its values. The test for empty matters: calling an empty
        // std::function throws.
        if (configure) configure(*sync);
        root->SetActive(true);
        return sync;
    }
};

// The result goes through whole 8-bit levels. Green 0.5 gives 0.75 × 255 = 191.25, cut to 191, and
// (191 + 255) / 2 = 223. A pure float mix would give 0.875, or 223.125 / 255, which is about
// 0.0005 away and outside Eps.
TEST(Grayscale, GreenDrivesTheGreyInEightBitColour) {
    struct Case {
        Color in;
        float expected; // per channel
    } const cases[] = {
        {{0, 1, 0, 1}, 1.0f},               // pure green: white
        {{1, 1, 1, 1}, 1.0f},               // white stays white
        {{0, 0, 0, 1}, 127.0f / 255.0f},    // black: mid-grey, the halfway mix truncated
        {{1, 0, 1, 0.3f}, 127.0f / 255.0f}, // red and blue are ignored, alpha becomes 1
        {{0, 0.5f, 0, 1}, 223.0f / 255.0f}, // v = 0.75 → 191, mixed with 255 → 223
        {{0, 2.0f, 0, 1}, 1.0f},            // green is clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "green " << c.in.g);
        ExpectColor(MaterialSyncBase::Grayscale(c.in), {c.expected, c.expected, c.expected, 1});
    }
}

// Two characters are built from the same "Skin" material and only the first fades, so a tint
// leaking through the shared material or through a common copy would show on the second.
TEST_F(Looks, ColorBasedFadesPrivateCopiesToGrey) {
    auto shared = MakeMaterial("Skin", {0.9f, 0.2f, 0.1f, 1});
    auto* first = Character<ColorBasedMaterialSync>({shared, MakeMaterial("Hat", {0, 1, 0, 1})});
    // Saved now because building the second character points top at another mesh.
    MeshRenderer* firstTop = top;
    auto* second = Character<ColorBasedMaterialSync>({shared});
    ASSERT_EQ(first->Materials().size(), 3u); // top copies, then the bottom's
    // The look must tint the very object the renderer draws with; an equal but separate copy would
    // fade without being seen.
    EXPECT_EQ(first->Materials()[0], firstTop->GetSharedMaterials()[0]);
    EXPECT_TRUE(firstTop->OwnsMaterial(0));
    EXPECT_NE(first->Materials()[0], shared);

    first->FadeToGray();
    s.Step(HalfSecond);
    const Color grey = MaterialSyncBase::Grayscale({0.9f, 0.2f, 0.1f, 1});
    ExpectColor(first->Materials()[0]->GetColor(), grey);
    // The hat is pure green, the one channel the formula reads, so its grey is white.
    ExpectColor(first->Materials()[1]->GetColor(), Color::White());
    ExpectColor(first->Materials()[2]->GetColor(), MaterialSyncBase::Grayscale({0.2f, 0.4f, 0.6f, 1}));
    // Neither the shared material nor the other character changed.
    ExpectColor(shared->GetColor(), {0.9f, 0.2f, 0.1f, 1});
    ExpectColor(second->Materials()[0]->GetColor(), {0.9f, 0.2f, 0.1f, 1});
}

// The fades of all the families are started first and then share the same steps. Ducks and robots
// are given the same "Lerp" material, so its unchanged value at the end clears both of writing to
// it.
TEST_F(Looks, FadeToGrayOfTheShaderDrivenFamilies) {
    // Two-tone characters.
    auto* abstractSync = Character<AbstractMaterialSync>({MakeMaterial("Toon", Color::Red())});
    abstractSync->FadeToGray();
    // Lerp-driven characters: "_Lerp" from 0, whatever it was.
    auto lerping = MakeMaterial("Lerp", Color::White());
    // Any value other than 0 and 1 would do: it shows that the fade restarts from 0 on the copy,
    // and that the shared material keeps its own number.
    lerping->SetFloat("_Lerp", 0.7f);
    auto* ducks = Character<DucksMaterialControl>({lerping});
    ducks->FadeToGray();
    EXPECT_EQ(ducks->CurrentMaterial()->GetFloat("_Lerp"), 0.0f);
    auto* robots = Character<RobotsMaterialSync>(
        {lerping}, true, [](RobotsMaterialSync& r) { r.cutMaterial = MakeMaterial("Cut", Color::Blue()); });
    robots->FadeToGray();
    auto* vegetables = Character<VegetablesMaterialSync>(
        {MakeMaterial("A", Color::Red()), MakeMaterial("B", Color::Blue())});
    vegetables->FadeToGray();

    // 8 frames are about 0.13 s. The strict bounds that follow fail if the fade jumps straight to
    // its end or has not begun.
    s.Step(8);
    const float midway = ducks->CurrentMaterial()->GetFloat("_Lerp");
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    // Together with the 8 frames above this makes 38 frames, about 0.63 s.
    s.Step(HalfSecond);
    // Compared exactly, unlike the "_Lerp" values: the fade has to finish on these very numbers,
    // not merely close to them.
    EXPECT_EQ(abstractSync->CurrentMaterial()->GetFloat("_Max"), 0.1f);
    EXPECT_EQ(abstractSync->CurrentMaterial()->GetFloat("_Min"), 0.76f);
    ExpectColor(abstractSync->CurrentMaterial()->GetColor("_Color"), AbstractMaterialSync::GrayPrimary);
    ExpectColor(abstractSync->CurrentMaterial()->GetColor("_ColorSecondary"),
                AbstractMaterialSync::GraySecondary);
    EXPECT_NEAR(ducks->CurrentMaterial()->GetFloat("_Lerp"), 1.0f, Eps);
    EXPECT_NEAR(robots->CurrentMaterial()->GetFloat("_Lerp"), 1.0f, Eps);
    for (const auto& m : vegetables->Materials())
        EXPECT_NEAR(m->GetFloat("_Grayscale"), 1.0f, Eps);
    EXPECT_EQ(lerping->GetFloat("_Lerp"), 0.7f);
}

TEST_F(Looks, FadeOutMakesEveryFamilyTransparent) {
    // Half alpha instead of 1, so that a dissolve starting from the present alpha would be noticed
    // in the check made before the first step.
    auto withAlpha = [](Color c) { return MakeMaterial("Body", {c.r, c.g, c.b, 0.5f}); };

    auto* colorBased = Character<ColorBasedMaterialSync>({withAlpha(Color::Red())});
    colorBased->FadeOut();
    auto* ducks = Character<DucksMaterialControl>({withAlpha(Color::Green())});
    ducks->FadeOut();
    auto* vegetables = Character<VegetablesMaterialSync>({withAlpha(Color::Blue()), withAlpha(Color::Red())});
    vegetables->FadeOut();
    auto* donuts =
        Character<DonutsMaterialSync>({withAlpha({0.3f, 0.6f, 0.9f, 1}), MakeMaterial("Cut", Color::Red())},
                                      true, [this](DonutsMaterialSync& d) {
                                          // The limbs are a separate skinned renderer with a
                                          // material of their own, so they need a third copy that
                                          // has to dissolve along with the top mesh.
                                          d.limbs =
                                              s.Create("Limbs")->AddComponent<Engine::SkinnedMeshRenderer>();
                                          d.limbsMaterial = MakeMaterial("Limbs", Color::Black());
                                      });
    // Kept for the check of the second material slot, as the robots built next replace top.
    MeshRenderer* donutTop = top;
    donuts->FadeOut();
    auto* robots =
        Character<RobotsMaterialSync>({withAlpha(Color::White())}, true, [](RobotsMaterialSync& r) {
            r.cutMaterial = MakeMaterial("Cut", Color::Red());
        });
    robots->FadeOut();
    auto transparent = MakeMaterial("Glass", Color::White());
    auto* abstractSync = Character<AbstractMaterialSync>(
        {MakeMaterial("Toon", Color::Red())}, true,
        [&](AbstractMaterialSync& a) { a.transparentMaterial = transparent; });
    // Both meshes are saved here although no further character follows: the look is expected to
    // replace their materials, so the checks read the renderers and not the look.
    MeshRenderer* abstractTop = top;
    MeshRenderer* abstractBottom = bottom;
    abstractSync->FadeOut();

    // Alphas start from 1, whatever they were.
    EXPECT_EQ(ducks->CurrentMaterial()->GetColor().a, 1.0f);
    EXPECT_EQ(robots->CurrentMaterial()->GetFloat("_Opacity"), 1.0f);
    s.Step(HalfSecond); // past the 0.45 s of the slowest

    ExpectTransparent(*colorBased->Materials()[0], false);
    EXPECT_NEAR(colorBased->Materials()[0]->GetColor().a, 0.0f, Eps);
    ExpectTransparent(*ducks->CurrentMaterial(), true);
    EXPECT_NEAR(ducks->CurrentMaterial()->GetColor().a, 0.0f, Eps);
    for (const auto& m : vegetables->Materials()) {
        ExpectTransparent(*m, true);
        EXPECT_NEAR(m->GetColor().a, 0.0f, Eps);
    }
    // Donuts: all three take the current material's colour and fade; only the current one switches.
    ExpectTransparent(*donuts->CurrentMaterial(), false);
    // The cut starts red and the limbs black, so finding 0.3, 0.6, 0.9 on them proves the colour
    // was copied over, not just the alpha lowered.
    for (const auto& m : {donuts->CurrentMaterial(), donuts->CutCopy(), donuts->LimbsCopy()}) {
        // Stops before the dereference, since a copy may be null when its source material was not
        // set.
        ASSERT_TRUE(m);
        ExpectColor(m->GetColor(), {0.3f, 0.6f, 0.9f, 0});
    }
    // The faded cut copy must sit in the top mesh's second slot, or the cut would stay opaque on
    // screen.
    EXPECT_EQ(donutTop->GetSharedMaterials()[1], donuts->CutCopy());
    // Robots: "_Opacity" of the current material, the alpha of the cut.
    ExpectTransparent(*robots->CurrentMaterial(), true);
    EXPECT_NEAR(robots->CurrentMaterial()->GetFloat("_Opacity"), 0.0f, Eps);
    EXPECT_NEAR(robots->CutCopy()->GetColor().a, 0.0f, Eps);
    // Two-tone: two grey copies of the transparent material on both meshes.
    ASSERT_EQ(abstractTop->MaterialCount(), 2u);
    // The lists hold shared pointers, so equality means the same two objects are on both meshes
    // and one fade reaches both.
    EXPECT_EQ(abstractBottom->GetSharedMaterials(), abstractTop->GetSharedMaterials());
    for (const auto& m : abstractTop->GetSharedMaterials()) {
        EXPECT_NE(m, transparent);
        EXPECT_NEAR(m->GetFloat("_Opacity"), 0.0f, Eps);
        ExpectColor(m->GetColor("_ColorSecondary"), AbstractMaterialSync::GraySecondary);
    }
    EXPECT_NE(abstractTop->GetSharedMaterials()[0], abstractTop->GetSharedMaterials()[1]);
    // The fade writes "_Opacity" on its copies; finding it on the source would mean the source
    // itself was changed.
    EXPECT_FALSE(transparent->HasFloat("_Opacity"));
}

// One row per family that flashes. The probe reads the single number that the flash moves, so one
// loop can test tints, "_Lerp" and emission alike.
struct BlinkCase {
    const char* name;
    // A function and not a finished character, so that each one is built when its row runs.
    std::function<MaterialSyncBase*(Looks&)> make;
    // The look at rest and at the peak of the flash.
    std::function<float(const MaterialSyncBase&)> probe;
    float rest;
    float peak;
};

// Follows one flash from start to end while recording the highest probe value, then checks that
// the look is back at rest and can flash again. The black skin of the colour-based row peaks at
// 127/255, the grey that black turns into.
TEST_F(Looks, BlinkFlashesOnceAndReturns) {
    auto lerpOf = [](const MaterialSyncBase& m) { return m.CurrentMaterial()->GetFloat("_Lerp"); };
    const BlinkCase cases[] = {
        {"ColorBased",
         [](Looks& l) { return l.Character<ColorBasedMaterialSync>({MakeMaterial("Skin", Color::Black())}); },
         [](const MaterialSyncBase& m) { return m.CurrentMaterial()->GetColor().r; }, 0.0f, 127.0f / 255.0f},
        {"Donuts",
         [](Looks& l) {
             return l.Character<DonutsMaterialSync>(
                 {MakeMaterial("Skin", Color::Black()), MakeMaterial("Cut", Color::Red())});
         },
         lerpOf, 0.0f, 1.0f},
        {"Ducks",
         [](Looks& l) { return l.Character<DucksMaterialControl>({MakeMaterial("Skin", Color::Black())}); },
         lerpOf, 0.0f, 1.0f},
        {"Vegetables",
         [](Looks& l) { return l.Character<VegetablesMaterialSync>({MakeMaterial("Skin", Color::Black())}); },
         [](const MaterialSyncBase& m) { return m.CurrentMaterial()->GetColor("_EmissionColor").r; }, 0.0f,
         0.5f},
    };
    for (const BlinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        MaterialSyncBase* sync = c.make(*this);
        ASSERT_TRUE(sync->CurrentMaterial());
        sync->Blink();
        EXPECT_TRUE(sync->IsBlinking());
        // Taken after the first blink has started its tweens; an equal count after the second call
        // means that call added none.
        const int tweens = s.Ctx().tweens.ActiveCount();
        sync->Blink(); // ignored while the first runs
        EXPECT_EQ(s.Ctx().tweens.ActiveCount(), tweens);
        // Starting from the rest value works because every peak in the table lies above its rest.
        float highest = c.rest;
        // The condition doubles as the sampler: it probes the look each time it is asked. A blink
        // that has not ended within 30 frames fails the test.
        ASSERT_TRUE(s.UpdateUntil(HalfSecond, [&] {
            highest = std::max(highest, c.probe(*sync));
            return !sync->IsBlinking();
        }));
        // Looser than Eps because sampling by frame can miss the exact top of the flash. The
        // return to rest below has to be exact within Eps.
        EXPECT_NEAR(highest, c.peak, 0.02f);
        EXPECT_NEAR(c.probe(*sync), c.rest, Eps);
        sync->Blink(); // a new blink once the first is over
        EXPECT_TRUE(sync->IsBlinking());
        s.Step(HalfSecond);
    }
}

// These two families accept the call through the base class and do nothing, so a caller need not
// know which family it holds.
TEST_F(Looks, RobotsAndTwoToneDoNotBlink) {
    MaterialSyncBase* robots = Character<RobotsMaterialSync>({MakeMaterial("Skin", Color::Black())});
    MaterialSyncBase* twoTone = Character<AbstractMaterialSync>({MakeMaterial("Skin", Color::Black())});
    // Counted after both characters are built, so tweens from the set-up would not be mistaken for
    // a blink.
    const int tweens = s.Ctx().tweens.ActiveCount();
    robots->Blink();
    twoTone->Blink();
    EXPECT_FALSE(robots->IsBlinking());
    EXPECT_EQ(s.Ctx().tweens.ActiveCount(), tweens);
}

TEST_F(Looks, FadeOutCutsABlinkShort) {
    // Without the kill, the blink's way back would restore the colour's alpha to 1 mid-dissolve.
    auto* sync = Character<ColorBasedMaterialSync>({MakeMaterial("Skin", {0.2f, 0.2f, 0.2f, 1})});
    sync->Blink();
    // 3 frames are 0.05 s, which leaves the blink still running when the dissolve begins.
    s.Step(3);
    sync->FadeOut();
    s.Step(HalfSecond);
    EXPECT_NEAR(sync->Materials()[0]->GetColor().a, 0.0f, Eps);
    // After a dissolve IsBlinking() is therefore no sign of a running blink, and code waiting for
    // it to turn false would wait in vain.
    EXPECT_TRUE(sync->IsBlinking()); // the flag stays: the character is gone
}

TEST_F(Looks, DestroyedCharacterStopsItsTweens) {
    auto* sync = Character<VegetablesMaterialSync>({MakeMaterial("Skin", Color::Black())});
    sync->Blink();
    s.Step(2);
    // From here on sync must not be used. The blink is two frames old, so its tweens are still due
    // to write to the materials and to report their end.
    s.Ctx().Destroy(&sync->GetGameObject());
    s.Step(HalfSecond); // the blink's completion must not touch the freed component
    // Zero for the whole scenario, which holds because GoogleTest gives each test a new fixture
    // and this one has a single character.
    EXPECT_EQ(s.Ctx().tweens.ActiveCount(), 0);
}

// There are two ways of hiding: HideAll and ShowAll switch the renderers and leave the objects
// active, while ImmediateHideTopMesh deactivates the top mesh's object and leaves the bottom one
// alone.
TEST_F(Looks, HideAndShowTheMeshes) {
    auto* withBoth = Character<DucksMaterialControl>({MakeMaterial("Skin", Color::Black())});
    MeshRenderer* bothTop = top;
    MeshRenderer* bothBottom = bottom;
    withBoth->HideAll();
    EXPECT_FALSE(bothTop->Enabled());
    EXPECT_FALSE(bothBottom->Enabled());
    withBoth->ShowAll();
    EXPECT_TRUE(bothTop->Enabled());
    EXPECT_TRUE(bothBottom->Enabled());
    withBoth->ImmediateHideTopMesh();
    EXPECT_FALSE(bothTop->GetGameObject().ActiveSelf());
    EXPECT_TRUE(bothBottom->GetGameObject().ActiveSelf());

    // bottomMesh is null here, so both calls must skip it and still switch the top.
    auto* topOnly = Character<DucksMaterialControl>({MakeMaterial("Skin", Color::Black())}, false);
    topOnly->HideAll();
    EXPECT_FALSE(top->Enabled());
    topOnly->ShowAll();
    EXPECT_TRUE(top->Enabled());
}

// Each set-up lacks one thing, and after its report the usual calls still have to return. The log
// is not cleared in between, so each check looks for a different text.
TEST_F(Looks, BrokenSetUpsAreReportedNotCrashed) {
    auto* noMaterial = Character<ColorBasedMaterialSync>({});
    EXPECT_TRUE(s.Ctx().log.Contains("has no material"));
    noMaterial->FadeToGray();
    noMaterial->FadeOut();
    noMaterial->Blink();

    auto* noCut = Character<DonutsMaterialSync>({MakeMaterial("Skin", Color::Black())});
    EXPECT_TRUE(s.Ctx().log.Contains("second (cut) material"));
    noCut->FadeToGray();
    noCut->FadeOut();
    noCut->Blink();

    auto* noTransparent = Character<AbstractMaterialSync>({MakeMaterial("Skin", Color::Black())});
    noTransparent->FadeOut();
    EXPECT_TRUE(s.Ctx().log.Contains("no transparent material"));

    // Built by hand because Character() fills in the top mesh every time.
    Engine::GameObject* lone = s.Create("Lone");
    lone->SetActive(false);
    auto* noTop = lone->AddComponent<VegetablesMaterialSync>();
    lone->SetActive(true);
    EXPECT_TRUE(s.Ctx().log.Contains("the top mesh is missing"));
    noTop->FadeOut();
    noTop->HideAll();
    noTop->ImmediateHideTopMesh();
    // Gives a tween wrongly started by a broken set-up the time to run and touch what is missing.
    s.Step(HalfSecond);
}

TEST(LooksContent, ATemplateWiresTheMeshesAndEffects) {
    // The fields as content names them: the look wakes up with its meshes and makes its copies.
    Testing::ContentFolder folder;
    Testing::GameScenario s;
    // Object paths begin with the template's own root name, "Donut/...". A "#RRGGBB" string gives
    // a material of that colour, which is why the three copies are checked for red, blue and
    // green. The content name "Animations" fills the field animations.
    folder.Write("templates/donut.json", R"({"name": "Donut", "components": [
        {"type": "DonutsMaterialSync", "fields": {"topMesh": "Donut/Top", "bottomMesh": null,
            "limbs": "Donut/Limbs", "limbsMaterial": "#00FF00"}},
        {"type": "ParticleSync", "fields": {"particles": [{"name": "Flesh", "particleSystem": "Donut/Splash"}]}},
        {"type": "AnimationSync", "fields": {"Animations": ["Donut/Top"], "dieAnimationTime": 1.5}}],
      "children": [
        {"name": "Top", "components": [{"type": "MeshRenderer", "fields": {"materials": ["#FF0000", "#0000FF"]}},
                                       {"type": "Animator"}]},
        {"name": "Limbs", "components": [{"type": "SkinnedMeshRenderer"}]},
        {"name": "Splash", "components": [{"type": "ParticleSystem"}]}]})");
    // The JSON names its components by type, so the types are registered before the template is
    // loaded and instantiated.
    Base::RegisterGameTypes(s.Ctx().types);
    // Open returns an error text, empty on success, so a failure prints its reason.
    ASSERT_EQ(s.Ctx().content.Open(folder.Path()), "");
    auto t = s.Ctx().content.LoadTemplate("templates/donut");
    ASSERT_TRUE(t) << t.error;
    Engine::GameObject* donut = s.Ctx().assets.Instantiate(*t);
    ASSERT_TRUE(donut);
    auto* looks = donut->GetComponent<DonutsMaterialSync>();
    ASSERT_TRUE(looks && looks->topMesh && looks->CurrentMaterial() && looks->CutCopy() &&
                looks->LimbsCopy());
    ExpectColor(looks->CurrentMaterial()->GetColor(), Color::Red());
    ExpectColor(looks->CutCopy()->GetColor(), Color::Blue());
    ExpectColor(looks->LimbsCopy()->GetColor(), Color::Green());
    EXPECT_TRUE(looks->topMesh->OwnsMaterial(0));
    auto* effects = donut->GetComponent<ParticleSync>();
    ASSERT_TRUE(effects);
    EXPECT_NE(effects->GetParticle("Flesh"), nullptr);
    auto* animation = donut->GetComponent<AnimationSync>();
    ASSERT_TRUE(animation);
    ASSERT_EQ(animation->animations.size(), 1u);
    EXPECT_TRUE(animation->animations[0]);
}

// --- animators

std::shared_ptr<Engine::AnimatorController> CharacterController() {
    using Engine::AnimatorParameterType;
    // A new controller per call, so the animators share no state and each must receive its own
    // triggers.
    auto c = std::make_shared<Engine::AnimatorController>();
    c->name = "Character";
    c->parameters = {
        {"Offset", AnimatorParameterType::Float},         {"Run", AnimatorParameterType::Bool},
        {"RunMode", AnimatorParameterType::Int},          {"HittedFirstTime", AnimatorParameterType::Trigger},
        {"ElectroShock", AnimatorParameterType::Trigger}, {"Stunned", AnimatorParameterType::Trigger},
        {"Die", AnimatorParameterType::Trigger}};
    // State names differ from trigger names on purpose: a test that reads "Shock" knows the
    // "ElectroShock" transition was taken.
    const std::map<std::string, std::string> byTrigger = {
        {"HittedFirstTime", "Hit"}, {"ElectroShock", "Shock"}, {"Stunned", "Stun"}, {"Die", "Fall"}};
    c->states.push_back({"Idle", {}, 1.0f, {}});
    c->states.back().clip.loop = true;
    for (const auto& [trigger, state] : byTrigger) {
        c->states.push_back({state, {}, 1.0f, {}});
        c->states.back().clip.loop = true;
        Engine::AnimatorTransition t;
        t.destination = state;
        t.conditions = {{Engine::AnimatorConditionMode::If, trigger, 0.0f}};
        // Leaving from any state lets the tests fire one trigger after another without going back
        // to "Idle" in between.
        c->anyStateTransitions.push_back(t);
    }
    c->defaultState = "Idle";
    return c;
}

class Animations : public ::testing::Test {
protected:
    Testing::GameScenario s;
    AnimationSync* sync = nullptr;
    std::vector<Engine::Animator*> animators;

    // The root is active here and the list is filled after the component is added, so a test that
    // reads the offset takes a step first.
    void SetUp() override {
        Engine::GameObject* root = s.Create("Character");
        sync = root->AddComponent<AnimationSync>();
        // "Top" has to come first: AnimationSpeed and ResetTopAnimator work on the first animator
        // of the list.
        for (const char* part : {"Top", "Legs", "Hat"}) {
            auto* a = s.Create(part, &root->GetTransform())->AddComponent<Engine::Animator>();
            ASSERT_TRUE(a->SetController(CharacterController()));
            animators.push_back(a);
            sync->animations.emplace_back(a);
        }
        sync->animations.emplace_back(); // a missing animator is skipped
    }
};

TEST_F(Animations, OneOffsetAndOneRunModeForAll) {
    s.Step(1);
    const float offset = animators[0]->GetFloat("Offset");
    EXPECT_GE(offset, 0.0f);
    EXPECT_LE(offset, AnimationSync::MaxOffset);
    for (auto* a : animators)
        EXPECT_EQ(a->GetFloat("Offset"), offset);

    std::map<int, int> modes;
    // The expected counts fit eight equally likely draws, 1400 / 8 = 175 each, with mode 1 getting
    // two of them, 350. The limits 280 and 240 lie more than four standard deviations from those
    // means, so chance will hardly fail the test.
    for (int i = 0; i < 1400; ++i) {
        sync->EnableAnimators();
        const int mode = animators[0]->GetInteger("RunMode");
        for (auto* a : animators) {
            ASSERT_EQ(a->GetInteger("RunMode"), mode);
            ASSERT_TRUE(a->GetBool("Run"));
        }
        ++modes[mode];
    }
    EXPECT_EQ(modes.count(0), 0u);
    EXPECT_EQ(modes.begin()->first, -4);
    EXPECT_EQ(modes.rbegin()->first, 3);
    // Checked before modes[1] and modes[2] are read, because operator[] on a map inserts a missing
    // key and would raise the size.
    EXPECT_EQ(modes.size(), 7u);
    // 1 in 4 draws give 1, 1 in 8 each other mode: 350 against 175 expected.
    EXPECT_GT(modes[1], 280);
    EXPECT_LT(modes[2], 240);
}

// Each case starts in the state the previous one left, so every call has to move all three
// animators anew.
TEST_F(Animations, TriggersReachEveryAnimator) {
    const struct {
        void (AnimationSync::*call)();
        const char* state;
    } cases[] = {{&AnimationSync::FirstHit, "Hit"},
                 {&AnimationSync::TeslaHit, "Shock"},
                 {&AnimationSync::StunHit, "Stun"},
                 {&AnimationSync::SetLegFall, "Fall"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        (sync->*c.call)();
        s.Step(1);
        for (auto* a : animators)
            EXPECT_EQ(a->CurrentStateName(), c.state);
    }
}

TEST_F(Animations, SpeedPauseResetAndDisable) {
    sync->SetAnimationSpeed(1.5f);
    for (auto* a : animators)
        EXPECT_EQ(a->speed, 1.5f);
    // Only the first animator changes, which makes the four speeds the getter could return tell
    // apart the top one from the rest.
    animators[0]->speed = 0.25f;
    EXPECT_EQ(sync->AnimationSpeed(), 0.25f); // the top animator's
    sync->PauseAnimator();
    for (auto* a : animators)
        EXPECT_EQ(a->speed, 0.0f);
    // Unpausing sets the speed to 1 and does not bring back the earlier one: before the pause the
    // animators ran at 0.25 and 1.5.
    sync->UnpauseAnimator();
    for (auto* a : animators)
        EXPECT_EQ(a->speed, 1.0f);

    sync->FirstHit();
    s.Step(1);
    // Only the first animator returns to its default state; the others keep playing the hit.
    sync->ResetTopAnimator();
    EXPECT_EQ(animators[0]->CurrentStateName(), "Idle");
    EXPECT_EQ(animators[1]->CurrentStateName(), "Hit");

    sync->DisableAnimations();
    for (auto* a : animators)
        EXPECT_FALSE(a->Enabled());
}

// With an empty list the speed reads as 1, the normal pace, and the other calls do nothing.
TEST(AnimationSyncAlone, WithoutAnimatorsNothingHappens) {
    Testing::GameScenario s;
    auto* sync = s.Create("Empty")->AddComponent<AnimationSync>();
    s.Step(1);
    EXPECT_EQ(sync->AnimationSpeed(), 1.0f);
    sync->EnableAnimators();
    sync->FirstHit();
    sync->ResetTopAnimator();
    sync->DisableAnimations();
}

// --- particles

TEST(ParticleSyncTest, FindsTheFirstEffectOfAName) {
    Testing::GameScenario s;
    Engine::GameObject* root = s.Create("Character");
    auto* sync = root->AddComponent<ParticleSync>();
    auto effect = [&](const char* name) {
        return s.Create(name, &root->GetTransform())->AddComponent<Engine::ParticleSystem>();
    };
    Engine::ParticleSystem* flesh = effect("Flesh");
    Engine::ParticleSystem* fleshToo = effect("Flesh2");
    Engine::ParticleSystem* freeze = effect("Freeze");
    // The key is the entry's name, not the object's: "freeze" points at an object called "Freeze".
    // The second "Flesh" entry must stay hidden behind the first.
    sync->particles = {{"Flesh", flesh}, {"freeze", freeze}, {"Flesh", fleshToo}};

    EXPECT_EQ(sync->GetParticle("Flesh"), flesh);
    EXPECT_EQ(sync->GetParticle("freeze"), freeze);
    EXPECT_EQ(sync->GetParticle("poison"), nullptr);
    EXPECT_EQ(sync->GetParticle("Freeze"), nullptr); // names are case-sensitive
    // The entry stays in the list after its effect is destroyed, so the lookup has to return null
    // instead of a dangling pointer.
    s.Ctx().Destroy(&freeze->GetGameObject());
    s.Step(1);
    EXPECT_EQ(sync->GetParticle("freeze"), nullptr);
}

// --- weapon models

TEST(AnimatorHelperTest, AnimationEventsMoveTheModelAndPlayItsEffects) {
    Testing::GameScenario s;
    Engine::GameObject* weapon = s.Create("Weapon");
    weapon->GetTransform().SetPosition({2, 3, 4});
    Engine::GameObject* model = s.Create("Model", &weapon->GetTransform());
    auto* helper = model->AddComponent<AnimatorHelper>();
    auto* collider = model->AddComponent<Engine::SphereCollider>();
    // The nozzle lies two levels below the model, under "Barrel", so looking at direct children
    // alone would miss it.
    Engine::GameObject* nozzle =
        s.Create("Fire1", &s.Create("Barrel", &model->GetTransform())->GetTransform());
    auto* flame = s.Create("Flame", &nozzle->GetTransform())->AddComponent<Engine::ParticleSystem>();
    // Off, so that the flame can be playing later only because Fire() started it.
    flame->playOnAwake = false;
    s.Create("Fire2", &model->GetTransform()); // without a child: skipped
    // Hangs on the weapon beside the model, so the helper has to look outside its own object to
    // find it.
    Engine::GameObject* tesla = s.Create("Tesla VFX L2", &weapon->GetTransform());
    tesla->GetTransform().SetLocalScale({0, 0, 0});

    helper->Fire(); // no level loader: no sound, and no crash either
    s.Step(1);
    EXPECT_TRUE(flame->IsPlaying());
    // 60 frames are one second, enough for the delayed stop to come due.
    s.Step(60); // the delayed "Fire_stop" runs without a sound facade too

    helper->HideFireCollider();
    EXPECT_FALSE(collider->Enabled());
    helper->ShowFireCollider();
    EXPECT_TRUE(collider->Enabled());

    helper->ShowTeslaVFX();
    EXPECT_EQ(tesla->GetTransform().LocalScale(), Engine::Vector3::One());

    // Hide lowers the weapon, the model's parent, by one unit: y goes from 3 to 2 while x stays at
    // 2.
    helper->Hide();
    s.Step(HalfSecond + 2);
    EXPECT_NEAR(weapon->GetTransform().Position().y, 2.0f, Eps);
    EXPECT_NEAR(weapon->GetTransform().Position().x, 2.0f, Eps);
}

} // namespace
