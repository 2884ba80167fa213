// Checks the defended chest: built from the preloaded chest templates in its first frame, one tier,
// star and colour grade knocked off per life the roster loses (golden, silver, wooden), the "Health"
// sound event and state, the tier's pieces blown off and removed, the camera shake returning to its
// start, the chest hidden at zero and unchanged by further calls, and a chest without preloaded
// templates reporting the fact instead of crashing; and the move to screen releasing the camera and
// shrinking the stars.
#include "ContentFolder.h"
#include "GameScenario.h"
#include "engine/animation/Animator.h"
#include "engine/animation/LookAtConstraint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharactersBase.h"
#include "game/characters/TotemControlller.h"
#include "game/common/GameTypes.h"
#include "game/startup/LevelLoader.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

using CharactersLogic::CharactersBase;
using CharactersLogic::TotemControlller;
using LevelsData::LevelLoader;

// The chest pieces: the base holds the stars (not in the order the totem lists them), the renderers
// and the animator under an offset rig; each coloured chest has its tier as first child, with two
// kinematic pieces, and a decoration after it.
void WriteChest(const Testing::ContentFolder& folder) {
    // The tests depend on this layout. The Rig starts at (1, 2, 3), about 3.7 units from its
    // parent, so finding the animator's parent at local zero later shows that the totem moved it.
    // The stars are listed Left, Center, Right but expected as Center, Left, Right, so taking
    // children in file order would fail.
    folder.Write("templates/chest_base.json", R"({"name": "ChestBase", "children": [
        {"name": "Rig", "position": [1, 2, 3], "children": [
            {"name": "Model", "components": [{"type": "Animator"}], "children": [
                {"name": "Chest Cap", "components": [{"type": "MeshRenderer"}]},
                {"name": "Chest_Bottom", "components": [{"type": "MeshRenderer"}]}]}]},
        {"name": "Stars", "children": [{"name": "Star-Left"}, {"name": "Star-Center"}, {"name": "Star-Right"}]}]})");
    // The colour names the file, the root object and the tier: "golden" gives
    // templates/chest_golden.json with root "golden" and first child "goldenTier", the name the
    // tests look up.
    for (const char* colour : {"golden", "silver", "wooden"}) {
        // In a fmt format string {{ and }} print single braces, and {0} is the colour, used in
        // both names. The pieces start kinematic, so a body that is no longer kinematic after a
        // hit was released by the totem.
        folder.Write(fmt::format("templates/chest_{}.json", colour),
                     fmt::format(R"({{"name": "{0}", "children": [
            {{"name": "{0}Tier", "position": [0, 1, 0], "children": [
                {{"name": "PieceA", "position": [0.5, 0, 0], "components": [{{"type": "BoxCollider"}}, {{"type": "Rigidbody", "fields": {{"isKinematic": true}}}}]}},
                {{"name": "PieceB", "position": [-0.5, 0, 0], "components": [{{"type": "BoxCollider"}}, {{"type": "Rigidbody", "fields": {{"isKinematic": true}}}}]}}]}},
            {{"name": "Decor"}}]}})",
                                 colour));
    }
    // The colours in these four materials must equal the SilverCap, SilverBottom, WoodCap and
    // WoodBottom constants below. Change them in both places, or ExpectColor fails.
    folder.Write("materials/silver_cap.json",
                 R"({"type": "MaterialAsset", "fields": {"color": [0.8, 0.8, 0.8]}})");
    folder.Write("materials/silver_bottom.json",
                 R"({"type": "MaterialAsset", "fields": {"color": [0.6, 0.6, 0.6]}})");
    folder.Write("materials/wood_cap.json",
                 R"({"type": "MaterialAsset", "fields": {"color": [0.5, 0.3, 0.1]}})");
    folder.Write("materials/wood_bottom.json",
                 R"({"type": "MaterialAsset", "fields": {"color": [0.3, 0.2, 0.1]}})");
}

// A game whose every level scene is a camera, the totem (with its own look-at constraint and a
// `next` point below it) and the roster.
void WriteGame(const Testing::ContentFolder& folder) {
    WriteChest(folder);
    // "Health" is both an event and a state group here: Posted counts the event, HealthState reads
    // the group.
    folder.Write("sound/bank.json", R"({"name": "Main", "events": ["Health"],
        "states": {"Health": ["Menu", "Game", "Dai"], "Music": ["Default"]}})");
    folder.Write("templates/canvas.json", R"({"name": "Canvas"})");
    // Positions the tests rely on: the camera height of 10 is the expected init.y, and Next at
    // local z 5 under a totem at z 20 gives the world z of 25. The camera's own constraint starts
    // active, so finding it disabled later is a real change.
    const char* level = R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, -10],
         "components": [{"type": "Camera"}, {"type": "LookAtConstraint", "fields": {"constraintActive": true}}]},
        {"name": "Totem", "position": [0, 0, 20], "components": [
            {"type": "TotemControlller", "fields": {"force": 300, "multiplier": 0.5, "next": "Totem/Next",
                                                    "m_lookAtConstraint": "Totem"}},
            {"type": "LookAtConstraint"}],
         "children": [{"name": "Next", "position": [0, 0, 5]}]},
        {"name": "Roster", "components": [{"type": "CharactersBase", "fields": {"isInTest": true}}]}]})";
    folder.Write("templates/walker.json",
                 R"({"name": "Walker", "components": [{"type": "CharacterController"}]})");
    folder.Write("data/walkers.json",
                 R"({"type": "CharacterGroup", "fields": {"CharactersRefs": ["templates/walker"]}})");
    // All three scenes share one layout, so the tests hold whichever level the loader opens first.
    for (const char* scene : {"tutorial", "level_0", "level_1"}) {
        folder.Write(fmt::format("scenes/{}.json", scene), level);
        folder.Write(fmt::format("data/{}.json", scene),
                     fmt::format(R"({{"type": "Level", "fields": {{"scene": "scenes/{}",
                                    "spawnUnits": [{{"Group": "data/walkers", "Count": 1}}]}}}})",
                                 scene));
    }
    folder.Write("data/catalogue.json", R"({"type": "LevelData", "fields": {"tutorialLevel": "data/tutorial",
        "levels": ["data/level_0", "data/level_1"]}})");
    // The three keys point to the same catalogue, so the choice of key does not change the levels.
    // The loader refers to its preloader by object name, "LevelLoader", which is the object that
    // carries both components.
    folder.Write("scenes/start.json", R"({"objects": [
        {"name": "LevelLoader", "components": [
            {"type": "LevelLoader", "fields": {
                "levelsData": {"keys": ["regular", "hard", "extended"],
                               "values": ["data/catalogue", "data/catalogue", "data/catalogue"]},
                "templatePreloader": "LevelLoader", "loopLevelStartIndex": 1}},
            {"type": "AudioController", "fields": {
                "m_audioDictionary": {"keys": ["Health"], "values": [{"eventName": "Health"}]}}},
            {"type": "TemplatePreloader", "fields": {
                "usualCanvas": "templates/canvas", "usualCanvas_old": "templates/canvas",
                "chestBase": "templates/chest_base", "chestGolden": "templates/chest_golden",
                "chestSilver": "templates/chest_silver", "chestWooden": "templates/chest_wooden",
                "chestWoodenCapMat": "materials/wood_cap", "chestWoodenBottomMat": "materials/wood_bottom",
                "chestSilverCapMat": "materials/silver_cap", "chestSilverBottomMat": "materials/silver_bottom"}}]}]})");
}

// Expected colours, the same numbers as in the material files written by WriteChest.
const Engine::Color SilverCap{0.8f, 0.8f, 0.8f};
const Engine::Color SilverBottom{0.6f, 0.6f, 0.6f};
const Engine::Color WoodCap{0.5f, 0.3f, 0.1f};
const Engine::Color WoodBottom{0.3f, 0.2f, 0.1f};

// Compares red, green and blue but not alpha. The ASSERT leaves only this helper, so on a null
// material the failure is recorded and the calling test carries on.
void ExpectColor(const std::shared_ptr<Engine::Material>& material, Engine::Color expected) {
    ASSERT_TRUE(material);
    EXPECT_NEAR(material->GetColor().r, expected.r, 1e-5f);
    EXPECT_NEAR(material->GetColor().g, expected.g, 1e-5f);
    EXPECT_NEAR(material->GetColor().b, expected.b, 1e-5f);
}

// Starts the game and runs until the first level's totem has built its chest.
struct Level {
    // A constructor cannot use the ASSERT macros, because they return from the function. Failures
    // here are only recorded, so each test has to check the pointers it needs before using them.
    Level() {
        WriteGame(folder);
        // The scene files name components as strings, so the game types are registered before the
        // scene that uses them is loaded.
        Base::RegisterGameTypes(s.Ctx().types);
        EXPECT_EQ(s.Ctx().content.Open(folder.Path()), "");
        s.Ctx().assets.SetLoadFrames(0);
        start = s.Ctx().assets.LoadScene(Engine::AssetRef<Engine::SceneAsset>("scenes/start"));
        // The totem is looked up again on every check because it does not exist until the level
        // scene has loaded. Finding it is not enough: three blocks show that the chest has been
        // built as well.
        EXPECT_TRUE(s.UpdateUntil(600, [&] {
            totem = s.Ctx().world.FindObjectOfType<TotemControlller>();
            return totem && totem->blocks.size() == 3;
        }));
        roster = CharactersBase::Instance.Get();
        camera = s.Ctx().world.Find("Main Camera");
    }
    // Counts only posts of this event made on the totem's own object, so the same event from
    // elsewhere does not disturb the number. It reads totem, so call it only after that pointer
    // has been checked.
    int Posted(const std::string& event) const {
        const auto& posts = const_cast<Testing::GameScenario&>(s).Sound().Posts();
        return static_cast<int>(std::count_if(posts.begin(), posts.end(), [&](const Platform::SoundPost& p) {
            return p.eventName == event && p.object.Get() == &totem->GetGameObject();
        }));
    }
    std::string HealthState() { return std::string(s.Sound().State("Health")); }

    // Members are destroyed in reverse order, so the folder outlives the scenario that reads from
    // it. The raw pointers further down own nothing and are usable only while the scenario keeps
    // their objects alive.
    Testing::ContentFolder folder;
    Testing::GameScenario s;
    Engine::SceneHandle start;
    TotemControlller* totem = nullptr;
    CharactersBase* roster = nullptr;
    Engine::GameObject* camera = nullptr;
};

TEST(TotemControlller, TheFirstFrameBuildsTheChestFromThePreloadedTemplates) {
    Level l;
    ASSERT_TRUE(l.totem && l.roster && l.camera);
    TotemControlller& t = *l.totem;
    Engine::Transform& self = t.GetTransform();
    ASSERT_EQ(self.ChildCount(), 4); // the base and the three coloured chests; Next has left
    Engine::Transform* base = self.GetChild(0);
    EXPECT_EQ(base->GetGameObject().Name(), "ChestBase");
    EXPECT_NEAR(base->LocalEulerAngles().z, 90.0f, 1e-3f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(t.blocks[i]);
        // A block is the tier, not the coloured chest itself: blocks[0] is goldenTier, whose
        // parent is child 1 of the totem, since child 0 is the base.
        EXPECT_EQ(t.blocks[i]->Parent(), self.GetChild(1 + i));
        // The coloured chests wait inactive; the next test expects each to be active once its tier
        // is hit.
        EXPECT_FALSE(self.GetChild(1 + i)->GetGameObject().ActiveSelf());
    }
    EXPECT_EQ(t.blocks[0]->GetGameObject().Name(), "goldenTier");
    EXPECT_EQ(t.blocks[2]->GetGameObject().Name(), "woodenTier");
    ASSERT_EQ(t.stars.size(), 3u);
    EXPECT_EQ(t.stars[0]->GetGameObject().Name(), "Star-Center");
    EXPECT_EQ(t.stars[1]->GetGameObject().Name(), "Star-Left");
    EXPECT_EQ(t.stars[2]->GetGameObject().Name(), "Star-Right");
    ASSERT_TRUE(t.topRenderer && t.bottomRenderer);
    EXPECT_EQ(t.topRenderer->GetGameObject().Name(), "Chest Cap");
    EXPECT_EQ(t.bottomRenderer->GetGameObject().Name(), "Chest_Bottom");
    // The next point is detached where it stood.
    ASSERT_TRUE(t.next);
    EXPECT_EQ(t.next->Parent(), nullptr);
    // The totem's z of 20 plus the local 5: detaching keeps the world position.
    EXPECT_NEAR(t.next->Position().z, 25.0f, 1e-4f);
    EXPECT_EQ(t.camera.Get(), &l.camera->GetTransform());
    EXPECT_NEAR(t.init.y, 10.0f, 1e-4f);
    ASSERT_TRUE(t.animator);
    EXPECT_NEAR(t.animator->GetTransform().Parent()->LocalPosition().Magnitude(), 0.0f, 1e-5f);
    // The camera's own constraint is off; the chest's follows the camera.
    EXPECT_FALSE(l.camera->GetComponent<Engine::LookAtConstraint>()->Enabled());
    ASSERT_TRUE(t.m_lookAtConstraint);
    EXPECT_TRUE(t.m_lookAtConstraint->constraintActive);
    ASSERT_EQ(t.m_lookAtConstraint->SourceCount(), 1);
    EXPECT_EQ(t.m_lookAtConstraint->GetSource(0).sourceTransform.Get(), &l.camera->GetTransform());
    EXPECT_FLOAT_EQ(t.m_lookAtConstraint->GetSource(0).weight, 1.0f);
}

TEST(TotemControlller, EachLifeTheRosterLosesKnocksOffTheNextTierStarAndColourGrade) {
    // What is expected after one loss: the tier hit, the index in stars of the star that goes, the
    // colours the chest takes on and the state of the sound group.
    struct Grade {
        const char* tier;
        int star;
        Engine::Color cap;
        Engine::Color bottom;
        const char* healthState;
    };
    // The colours are those of the grade below the lost tier: losing gold shows silver, losing
    // silver shows wood, and losing wood leaves wood. The sound state is "Menu" with two lives
    // left and "Dai" with one or none.
    const Grade grades[] = {{"goldenTier", 0, SilverCap, SilverBottom, "Menu"},
                            {"silverTier", 1, WoodCap, WoodBottom, "Dai"},
                            {"woodenTier", 2, WoodCap, WoodBottom, "Dai"}};
    Level l;
    ASSERT_TRUE(l.totem && l.roster);
    TotemControlller& t = *l.totem;
    ASSERT_TRUE(l.roster->destroyTotemBlock); // the roster found the chest at creation
    // The state is already "Menu" before any loss, so the first visible change of state comes with
    // the second life.
    EXPECT_EQ(l.HealthState(), "Menu");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Grade& g = grades[i];
        Engine::Transform* tier = t.blocks[i].Get();
        // A handle, unlike a raw pointer, can be tested after the frames below to show that the
        // star was shrunk and not destroyed.
        Engine::Handle<Engine::Transform> star = t.stars[g.star];
        std::vector<Engine::Rigidbody*> pieces;
        // The coloured chest is still inactive at this point, so the search has to include
        // inactive objects to find both pieces.
        tier->GetGameObject().GetComponentsInChildren<Engine::Rigidbody>(pieces, true);
        ASSERT_EQ(pieces.size(), 2u);
        const Engine::Vector3 pieceStart = pieces[0]->GetTransform().Position();
        // Becomes false when the piece is destroyed, which ends the wait below. The raw pointers
        // in pieces must not be used after that.
        Engine::Handle<Engine::GameObject> piece(&pieces[0]->GetGameObject());

        // Takes one life through the roster, which reaches the totem by way of destroyTotemBlock.
        // No frame runs before the checks that follow, so they cover what happens within the call
        // itself.
        l.roster->Lose(nullptr, 1);

        // The chest starts with three lives, so the passes leave 2, 1 and 0.
        EXPECT_EQ(t.health, 2 - i);
        EXPECT_EQ(l.Posted("Health"), i + 1);
        EXPECT_EQ(l.HealthState(), g.healthState);
        EXPECT_EQ(t.selectedblock.Get(), tier);
        EXPECT_EQ(tier->GetGameObject().Name(), g.tier);
        EXPECT_TRUE(tier->Parent()->GetGameObject().ActiveSelf());
        // The bottom renderer wears the cap material; the bottom material appears only in the
        // second slot of the top renderer. After the first loss that means 0.8 grey on the bottom,
        // and 0.8 and 0.6 on the top.
        ExpectColor(t.bottomRenderer->GetSharedMaterial(), g.cap);
        ASSERT_EQ(t.topRenderer->MaterialCount(), 2u);
        ExpectColor(t.topRenderer->GetSharedMaterials()[0], g.cap);
        ExpectColor(t.topRenderer->GetSharedMaterials()[1], g.bottom);
        for (Engine::Rigidbody* body : pieces) {
            EXPECT_EQ(body->GetTransform().Parent(), nullptr);
            EXPECT_FALSE(body->IsKinematic());
        }
        // The pieces fly off, shrink after half a second and are gone once the shrink ends.
        l.s.Step(10);
        // Ten frames are about 0.17 s, well before the shrink begins, so the piece must still
        // exist for its position to be read.
        ASSERT_TRUE(piece);
        // Sideways: gravity alone would only drop it.
        const Engine::Vector3 moved = piece->GetTransform().Position() - pieceStart;
        EXPECT_GT(std::abs(moved.x) + std::abs(moved.z), 0.05f);
        EXPECT_TRUE(l.s.UpdateUntil(90, [&] { return !piece; }));
        ASSERT_TRUE(star);
        EXPECT_NEAR(star->LocalScale().Magnitude(), 0.0f, 1e-5f);
        // Compares two truth values, so it checks both ways: the totem has zero scale after the
        // third loss and must not have it after the first two.
        EXPECT_EQ(l.totem->GetTransform().LocalScale().Magnitude() == 0.0f, i == 2);
    }
}

TEST(TotemControlller, TheCameraShakesUpThenSidewaysAndReturnsToItsStart) {
    Level l;
    ASSERT_TRUE(l.totem && l.camera);
    Engine::Transform& cam = l.camera->GetTransform();
    const Engine::Vector3 init = cam.Position();
    l.totem->DestroyBlock();
    float highest = init.y;
    float furthest = init.x;
    // The camera already stands at its start on the first check, so distance alone would end the
    // wait at once. Requiring a sideways reach of more than 1 first makes sure that the shake has
    // taken place.
    EXPECT_TRUE(l.s.UpdateUntil(60, [&] {
        highest = std::max(highest, cam.Position().y);
        furthest = std::max(furthest, cam.Position().x);
        return furthest > init.x + 1.0f && (cam.Position() - init).Magnitude() < 1e-4f;
    }));
    // The peaks are 1 unit up, from 10 to 11, and then 1.5 units sideways, from 0 to 1.5.
    EXPECT_NEAR(highest, init.y + 1.0f, 1e-3f);
    EXPECT_NEAR(furthest, init.x + 1.5f, 1e-3f);
}

TEST(TotemControlller, CallsBeyondTheThirdOnlyPostTheSoundAndKeepTheChestHidden) {
    Level l;
    ASSERT_TRUE(l.totem && l.roster);
    // Three lives lost in one call must act like three single losses: three sounds and no health
    // left.
    l.roster->Lose(nullptr, 3);
    EXPECT_TRUE(l.roster->losed);
    EXPECT_EQ(l.totem->health, 0);
    EXPECT_EQ(l.Posted("Health"), 3);
    const auto selected = l.totem->selectedblock;
    l.totem->DestroyBlock();
    l.totem->DestroyBlock();
    EXPECT_EQ(l.totem->health, 0);
    // Three posts from the roster's loss plus the two direct calls.
    EXPECT_EQ(l.Posted("Health"), 5);
    EXPECT_EQ(l.totem->selectedblock, selected);
    // No frame is stepped in this test after the losses, so the zero scale must be in place when
    // the calls return and cannot depend on a tween.
    EXPECT_EQ(l.totem->GetTransform().LocalScale().Magnitude(), 0.0f);
    EXPECT_EQ(l.HealthState(), "Dai");
}

TEST(TotemControlller, WithoutPreloadedTemplatesItSaysSoAndStillCountsLives) {
    Testing::GameScenario s;
    auto* totem = s.Create("Totem")->AddComponent<TotemControlller>();
    // The chest is built in the totem's first frame, so one step is needed before the message can
    // appear in the log.
    s.Step();
    EXPECT_TRUE(s.Ctx().log.Contains("the chest templates are not preloaded"));
    // One call more than there are lives, so the count has to stop at 0 and not reach -1.
    for (int i = 0; i < 4; ++i)
        totem->DestroyBlock();
    EXPECT_EQ(totem->health, 0);
    EXPECT_EQ(totem->GetTransform().LocalScale().Magnitude(), 0.0f);
}

TEST(TotemControlller, MoveChestToScreenReleasesTheCameraAndShrinksTheStars) {
    Level l;
    ASSERT_TRUE(l.totem);
    // The stars' shared parent is what shrinks here, whereas losing a life shrinks a single star.
    Engine::Transform* starsHolder = l.totem->stars[0]->Parent();
    l.totem->MoveChestToScreen();
    EXPECT_FALSE(l.totem->m_lookAtConstraint->constraintActive);
    // At 60 frames a second 0.25 s is 15 frames, so 20 leave a small margin.
    l.s.Step(20); // past the 0.25 s shrink
    EXPECT_EQ(starsHolder->LocalScale().Magnitude(), 0.0f);
}

} // namespace
