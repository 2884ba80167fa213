// Checks the status effects a character carries: armour that starts without its outer parts, loses a
// part per started unit of damage (fractional damage only at the part's threshold) and vanishes
// instead of flying in a crowded level; poison (one per source, ending with its ticks, fatal at the
// totem); freezes that stack while FreezeIfNot slows once per life; the cut; the path record the
// time weapon reads; and the beach ring let go at death.
#include "CrowdFixture.h"
#include "engine/animation/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/AbstractMaterialSync.h"
#include "game/characters/AnimationSync.h"
#include "game/characters/BeachRing.h"
#include "game/characters/CharacterArmor.h"
#include "game/characters/CharacterCutter.h"
#include "game/characters/CharacterPathWriter.h"
#include "game/characters/CharacterPoison.h"
#include "game/characters/ColorBasedMaterialSync.h"
#include "game/characters/Freezer.h"
#include "game/characters/ParticleSync.h"
#include "game/startup/LevelLoader.h"
#include "platform/haptics/Haptics.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace CrowdTest;
using namespace CharactersLogic;
using CharactersLogic::MaterialControl::ColorBasedMaterialSync;
using Engine::GameObject;
using Engine::Material;
using Engine::Vector3;

constexpr int Second = 60; // frames of 1/60 s

std::shared_ptr<Material> NamedMaterial(const std::string& name) {
    return std::make_shared<Material>(name);
}

// A crowd of bystanders (so the level is not won while the tested character lives) and the tested
// characters, built inactive so that their components wake up with their fields set, as from content.
class Effects : public ::testing::Test {
public:
    Crowd crowd{5};
    Platform::Haptics haptics;

    Effects() { crowd.s.Ctx().services.Provide(&haptics); }
    ~Effects() override {
        crowd.s.Ctx().services.Withdraw<Platform::Haptics>();
        LevelsData::LevelLoader::Loader.Reset();
    }

    Testing::GameScenario& S() { return crowd.s; }

    // `build` adds the effects before the controller; the character is registered with the roster and
    // its damage tick as the spawner does.
    CharacterController* Character(const std::function<void(GameObject&)>& build = {}) {
        GameObject* go = S().Create("Character");
        go->SetActive(false);
        go->AddComponent<Engine::CapsuleCollider>();
        if (build) build(*go);
        auto* c = go->AddComponent<CharacterController>();
        c->Guid = CharactersLogic::Guid::NewGuid(S().Ctx().random);
        go->SetName(c->Guid.ToString());
        crowd.roster->Characters[c->Guid] = c;
        c->applyDamageListener = crowd.roster->OnApplyDamage.AddListener(c, [c] { c->ApplyDamage(); });
        go->SetActive(true);
        return c;
    }

    // Armour of `parts` parts of two pieces each, every piece with one material "Plate".
    static CharacterArmor* AddArmor(GameObject& go, int parts) {
        auto* armor = go.AddComponent<CharacterArmor>();
        armor->armorMaterials = {NamedMaterial("Armor"), NamedMaterial("ArmorTrim")};
        for (int p = 0; p < parts; ++p) {
            ArmorElements part;
            for (int k = 0; k < 2; ++k) {
                GameObject* piece = go.GetWorld().CreateGameObject("Piece", &go.GetTransform());
                piece->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({NamedMaterial("Plate")});
                part.elementsT.emplace_back(&piece->GetTransform());
            }
            part.elementsT.emplace_back(); // an empty editor slot is skipped
            part.center = &go.GetTransform();
            armor->armorParts.push_back(part);
        }
        return armor;
    }

    // The selected level of the loader releases `characters` characters.
    void SelectLevelOf(int characters) {
        GameObject* go = S().Create("Loader");
        go->SetActive(false); // no start-up task: only the selection is wanted
        auto* loader = go->AddComponent<LevelsData::LevelLoader>();
        loader->selectedLevelsData = std::make_shared<LevelsData::LevelData>();
        auto level = std::make_shared<LevelsData::Level>();
        level->spawnUnits.push_back({nullptr, characters});
        loader->selectedLevelsData->tutorialLevel = level;
        LevelsData::LevelLoader::Loader = loader;
        loader->ResetSettings(false);
    }

    void Run() { crowd.roster->StartMovement(); }
    void Tick() { crowd.roster->OnApplyDamage.Invoke(); }

    static bool PartOnCharacter(const CharacterArmor& armor, int part, const CharacterController& c) {
        for (const auto& piece : armor.armorParts[static_cast<std::size_t>(part)].transforms)
            if (piece->Parent() != &c.GetTransform()) return false;
        return true;
    }
};

TEST_F(Effects, ArmourStartsWithoutThePartsBeyondTheGroupsLives) {
    struct Case {
        int parts;
        int groupLives;
        int index;
    } const cases[] = {
        {3, 2, 1},  // 3 lives in all, 3 parts: the outermost part is already gone
        {3, 0, 3},  // one life: no armour left
        {3, 5, 0},  // more lives than parts: all parts worn
        {12, 0, 10} // the index never passes 10
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.parts << " parts, group lives " << k.groupLives);
        CharacterArmor* armor = nullptr;
        CharacterController* c = Character([&](GameObject& go) { armor = AddArmor(go, k.parts); });
        EXPECT_EQ(c->characterArmor.Get(), armor);
        c->SetupLives(k.groupLives);
        EXPECT_EQ(armor->ArmorIndex(), k.index);
        for (int p = 0; p < k.parts; ++p)
            for (const auto& piece : armor->armorParts[static_cast<std::size_t>(p)].elementsT)
                if (piece) EXPECT_EQ(piece->GetGameObject().ActiveSelf(), p >= k.index) << "part " << p;
    }
}

TEST_F(Effects, ArmourPiecesShareOneFlashingCopyExceptGlass) {
    CharacterArmor* armor = nullptr;
    Engine::MeshRenderer* glass = nullptr;
    Engine::MeshRenderer* twoSlots = nullptr;
    CharacterController* c = Character([&](GameObject& go) {
        armor = AddArmor(go, 1);
        glass =
            go.GetWorld().CreateGameObject("Visor", &go.GetTransform())->AddComponent<Engine::MeshRenderer>();
        glass->SetSharedMaterials({NamedMaterial("Helm glass (Instance)")});
        twoSlots =
            go.GetWorld().CreateGameObject("Boot", &go.GetTransform())->AddComponent<Engine::MeshRenderer>();
        twoSlots->SetSharedMaterials({NamedMaterial("Plate"), NamedMaterial("Sole")});
        armor->armorParts[0].elementsT.emplace_back(&glass->GetTransform());
        armor->armorParts[0].elementsT.emplace_back(&twoSlots->GetTransform());
    });
    c->SetupLives(3);
    S().Step();
    const auto& shared = armor->SharedMaterial();
    ASSERT_TRUE(shared);
    EXPECT_NE(shared, armor->armorMaterials[0]); // a copy: other characters do not flash
    const auto& part = armor->armorParts[0];
    ASSERT_EQ(part.transforms.size(), 4u); // the empty slot is skipped
    EXPECT_EQ(part.renderers[0]->GetSharedMaterial(), shared);
    EXPECT_EQ(part.renderers[1]->GetSharedMaterial(), shared);
    EXPECT_EQ(glass->GetSharedMaterial()->Name(), "Helm glass (Instance)");
    EXPECT_EQ(twoSlots->GetSharedMaterial()->Name(), "Plate");
    EXPECT_EQ(armor->MaxHp(), 4);

    // A hit flashes the shared copy up to 0.5 and back.
    Run();
    c->Damage("Cannon", Classic("Cannon"), false, 1.0f);
    float peak = 0;
    for (int f = 0; f < Second / 2; ++f) {
        S().Step();
        peak = std::max(peak, shared->GetFloat("_Brightness"));
    }
    EXPECT_NEAR(peak, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Brightness"), 0.0f);
    // The fallen part's pieces wear the armour materials again.
    EXPECT_EQ(part.renderers[0]->GetSharedMaterials(), armor->armorMaterials);
}

// 3 lives and 3 parts (next part index 1): quarter hits, whether a weapon's or a poison's, flash on
// every hit but drop a part only when the lives reach a whole number.
TEST_F(Effects, FractionalDamageDropsAPartOnlyAtItsThreshold) {
    for (const bool byPoison : {false, true}) {
        SCOPED_TRACE(byPoison ? "poison" : "weapon");
        CharacterArmor* armor = nullptr;
        CharacterPoison* poison = nullptr;
        CharacterController* c = Character([&](GameObject& go) {
            armor = AddArmor(go, 3);
            poison = go.AddComponent<CharacterPoison>();
        });
        c->SetupLives(2);
        S().Step();
        ASSERT_EQ(armor->ArmorIndex(), 1);
        Run();
        // A period well above the tick's, so that every poison hit lands in a tick of its own.
        if (byPoison) poison->AddPoison("Scorpion", 8, 0.1f, 0.25f, Classic("Scorpion"), {});
        for (int hit = 1; hit <= 8; ++hit) {
            SCOPED_TRACE(testing::Message() << "hit " << hit);
            if (byPoison) {
                ASSERT_TRUE(S().UpdateUntil(30, [&] { return c->lives <= 3.0f - 0.25f * hit + 1e-4f; }));
            } else {
                c->Damage("Minigun", Classic("Minigun"), false, 0.25f);
                Tick();
            }
            EXPECT_FLOAT_EQ(c->lives, 3.0f - 0.25f * static_cast<float>(hit));
            const int expected = hit < 4 ? 1 : hit < 8 ? 2 : 3;
            EXPECT_EQ(armor->ArmorIndex(), expected);
            EXPECT_EQ(PartOnCharacter(*armor, 1, *c), hit < 4);
            EXPECT_EQ(PartOnCharacter(*armor, 2, *c), hit < 8);
        }
    }
}

TEST_F(Effects, WholeDamageDropsOnePartPerStartedUnitAndBlinksPastTheLast) {
    CharacterArmor* armor = nullptr;
    ColorBasedMaterialSync* looks = nullptr;
    CharacterController* c = Character([&](GameObject& go) {
        armor = AddArmor(go, 3);
        auto* top =
            go.GetWorld().CreateGameObject("Top", &go.GetTransform())->AddComponent<Engine::MeshRenderer>();
        top->SetSharedMaterials({NamedMaterial("Skin")});
        looks = go.AddComponent<ColorBasedMaterialSync>();
        looks->topMesh = top;
    });
    c->SetupLives(5); // 6 lives, all three parts worn
    S().Step();
    Run();
    c->Damage("Cannon", Classic("Cannon"), false, 1.5f); // started units: 2
    Tick();
    EXPECT_FLOAT_EQ(c->lives, 4.5f);
    // The first piece call sees 4.5 at or below its threshold 6 − 0 − 1 and drops part 0; the second
    // sees 4.5 above 6 − 1 − 1 and stops.
    EXPECT_EQ(armor->ArmorIndex(), 1);
    EXPECT_FALSE(looks->IsBlinking());
    c->Damage("Cannon", Classic("Cannon"), false, 2.5f); // 3 started units at a whole 2.0 lives
    Tick();
    EXPECT_FLOAT_EQ(c->lives, 2.0f);
    EXPECT_EQ(armor->ArmorIndex(), 3);
    EXPECT_TRUE(looks->IsBlinking()); // the third unit found nothing left to lose
}

TEST_F(Effects, PiecesFlyOffButVanishAtOnceInACrowdedLevel) {
    struct Case {
        int levelCharacters;
        bool flies;
    } const cases[] = {{35, true}, {36, false}, {40, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.levelCharacters << " characters");
        SelectLevelOf(k.levelCharacters);
        CharacterArmor* armor = nullptr;
        CharacterController* c = Character([&](GameObject& go) { armor = AddArmor(go, 2); });
        c->SetupLives(3);
        S().Step();
        Run();
        Engine::Transform* piece = armor->armorParts[0].transforms[0].Get();
        const float startY = piece->Position().y;
        c->Damage("Cannon", Classic("Cannon"), false, 1.0f);
        Tick();
        EXPECT_EQ(piece->Parent(), nullptr);
        EXPECT_EQ(piece->GetGameObject().ActiveSelf(), k.flies);
        if (!k.flies) continue;
        S().Step(Second);
        EXPECT_TRUE(piece->GetGameObject().ActiveSelf()); // still in the air after 1 s
        S().Step(Second + 2);
        EXPECT_FALSE(piece->GetGameObject().ActiveSelf());
        // A piece at its part's centre lands straight below its spot, 50 down.
        EXPECT_NEAR(piece->Position().y, startY - 50.0f, 1e-3f);
    }
}

TEST_F(Effects, PoisonOfTheSameSourceIsIgnoredAnotherRunsBeside) {
    CharacterPoison* poison = nullptr;
    CharacterController* c = Character([&](GameObject& go) { poison = go.AddComponent<CharacterPoison>(); });
    c->SetupLives(9); // 10 lives
    S().Step();
    EXPECT_EQ(c->poison.Get(), poison);
    Run();
    std::vector<std::string> disappeared;
    auto gone = [&](const std::string& name) {
        return [&disappeared, name](CharacterController&) { disappeared.push_back(name); };
    };
    int deaths = 0;
    auto die = [&](CharacterController&) { ++deaths; };
    poison->AddPoison("Icetower", 4, 0.1f, 0.5f, die, gone("ice"));
    poison->AddPoison("Icetower", 10, 0.1f, 1.0f, die, gone("second ice")); // ignored
    poison->AddPoison("Scorpion", 6, 0.05f, 0.25f, die, gone("scorpion"));
    EXPECT_EQ(poison->Poisons().size(), 2u);
    EXPECT_TRUE(poison->IsPoisoned("Icetower"));
    EXPECT_TRUE(poison->IsPoisoned("Scorpion"));
    EXPECT_FALSE(poison->IsPoisoned("Hex"));
    ASSERT_TRUE(S().UpdateUntil(10 * Second, [&] { return !poison->IsPoisoned(); }));
    S().Step(3); // the last hits land in the next tick
    EXPECT_FLOAT_EQ(c->lives, 10.0f - 4 * 0.5f - 6 * 0.25f);
    EXPECT_EQ(deaths, 0);
    std::sort(disappeared.begin(), disappeared.end());
    EXPECT_EQ(disappeared, (std::vector<std::string>{"ice", "scorpion"}));
    EXPECT_FALSE(poison->UpdateNeeded());
    // A new poison of an ended source runs again.
    poison->AddPoison("Icetower", 1, 0.1f, 0.5f, die, {});
    EXPECT_TRUE(poison->UpdateNeeded());
}

TEST_F(Effects, PoisonHitsEveryPeriodAndAFatalOneNeverDisappears) {
    CharacterPoison* poison = nullptr;
    CharacterController* c = Character([&](GameObject& go) { poison = go.AddComponent<CharacterPoison>(); });
    c->SetupLives(2); // 3 lives
    S().Step();
    Run();
    int deaths = 0;
    int disappeared = 0;
    std::vector<std::string> callers;
    poison->AddPoison(
        "Icetower", 4, 1.0f, 1.0f,
        [&](CharacterController& d) {
            ++deaths;
            d.ClassicDeath("Icetower");
        },
        [&](CharacterController&) { ++disappeared; });
    // The first hit is queued at once; the others follow a period (and a frame) apart.
    S().Step();
    EXPECT_FLOAT_EQ(c->lives, 2.0f);
    S().Step(Second * 19 / 10); // 1.9 s: the second hit only
    EXPECT_FLOAT_EQ(c->lives, 1.0f);
    S().Step(Second * 3 / 10); // past 2 s and a frame: the third hit kills
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(c->active);
    S().Step(3 * Second);
    EXPECT_EQ(disappeared, 0);
}

TEST_F(Effects, BrokenPoisonsAreRefused) {
    CharacterPoison* poison = nullptr;
    Character([&](GameObject& go) { poison = go.AddComponent<CharacterPoison>(); });
    S().Step();
    poison->AddPoison("Scorpion", 0, 0.25f, 1.0f, {}, {});
    poison->AddPoison("Scorpion", 6, -1.0f, 1.0f, {}, {});
    poison->AddPoison("Scorpion", 6, 0.25f, std::numeric_limits<float>::quiet_NaN(), {}, {});
    EXPECT_FALSE(poison->IsPoisoned());
    poison->DieNow(); // never poisoned: nothing to die of, only a warning
    EXPECT_EQ(poison->GetComponent<CharacterController>()->QueuedRequests(), 0u);
}

// A character reaches the totem: poisoned, it dies of the poison and the player keeps the life.
TEST(StatusEffects, APoisonedCharacterDiesAtTheTotemInsteadOfCostingALife) {
    for (const bool poisoned : {false, true}) {
        SCOPED_TRACE(poisoned ? "poisoned" : "clean");
        Crowd level(3);
        GameObject* go = level.s.Create("Character");
        go->GetTransform().SetPosition({50, 0, 0});
        auto* poison = go->AddComponent<CharacterPoison>();
        auto* c = go->AddComponent<CharacterController>();
        EXPECT_EQ(c->poison.Get(), poison);
        c->Guid = CharactersLogic::Guid::NewGuid(level.s.Ctx().random);
        go->SetName(c->Guid.ToString());
        level.roster->Characters[c->Guid] = c;
        c->applyDamageListener = level.roster->OnApplyDamage.AddListener(c, [c] { c->ApplyDamage(); });
        level.s.Step();
        level.roster->StartMovement();
        std::string killedBy;
        if (poisoned)
            poison->AddPoison("Scorpion", 6, 0.25f, 0.1f,
                              [&](CharacterController& d) {
                                  killedBy = "scorpion";
                                  d.ClassicDeath("Scorpion");
                              },
                              {});
        level.s.Step();
        go->GetTransform().SetPosition(level.target->Position());
        EXPECT_TRUE(level.s.UpdateUntil(10, [&] { return !c->active; }));
        EXPECT_EQ(level.roster->Lives(), poisoned ? 3 : 2);
        EXPECT_EQ(killedBy, poisoned ? "scorpion" : "");
    }
}

TEST_F(Effects, FreezeIfNotSlowsOncePerLifeWhileFreezeStillSlows) {
    struct Case {
        const char* name;
        std::vector<bool> ifNot; // per call: FreezeIfNot (true) or Freeze (false)
        float speedAfter;
    } const cases[] = {
        {"two FreezeIfNot", {true, true}, 3.0f},
        {"Freeze, then FreezeIfNot", {false, true}, 3.0f},
        {"FreezeIfNot, then Freeze", {true, false}, 2.25f},
        {"two Freeze", {false, false}, 2.25f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Freezer* freezer = nullptr;
        Engine::NavMeshAgent* agent = nullptr;
        Engine::Animator* animator = nullptr;
        Engine::ParticleSystem* effect = nullptr;
        CharacterController* c = Character([&](GameObject& go) {
            agent = go.AddComponent<Engine::NavMeshAgent>();
            agent->speed = 4.0f;
            animator = go.AddComponent<Engine::Animator>();
            go.AddComponent<AnimationSync>()->animations = {animator};
            GameObject* fx = go.GetWorld().CreateGameObject("Ice", &go.GetTransform());
            effect = fx->AddComponent<Engine::ParticleSystem>();
            effect->playOnAwake = false;
            fx->SetActive(false);
            go.AddComponent<ParticleSync>()->particles = {{"freeze", effect}};
            freezer = go.AddComponent<Freezer>();
        });
        S().Step();
        EXPECT_EQ(c->freezer.Get(), freezer);
        for (bool ifNot : k.ifNot) {
            if (ifNot)
                freezer->FreezeIfNot(1.0f, "freeze");
            else
                freezer->Freeze(1.0f, "freeze");
        }
        EXPECT_FLOAT_EQ(agent->speed, k.speedAfter);
        EXPECT_FLOAT_EQ(animator->speed, k.speedAfter / 4.0f);
        EXPECT_TRUE(effect->GetGameObject().ActiveSelf());
        EXPECT_TRUE(effect->IsPlaying());
        S().Step(Second - 2); // the duration holds the slowdown
        EXPECT_FLOAT_EQ(agent->speed, k.speedAfter);
        S().Step(Second * 4 + 5); // then 3 s back to the first frame's speeds
        EXPECT_FLOAT_EQ(agent->speed, 4.0f);
        EXPECT_FLOAT_EQ(animator->speed, 1.0f);
        EXPECT_FALSE(effect->IsEmitting());
    }
}

TEST_F(Effects, TheCutThrowsTheTopAwayFromTheBlade) {
    struct Case {
        float bladeX;
        int side; // sign of the top part's sideways speed
    } const cases[] = {{5.0f, -1}, {-5.0f, 1}, {0.0f, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "blade at x " << k.bladeX);
        CharacterCutter* cutter = nullptr;
        Engine::Rigidbody* topPart = nullptr;
        Engine::MeshRenderer* topMesh = nullptr;
        Engine::NavMeshAgent* agent = nullptr;
        std::vector<GameObject*> cutPieces;
        auto cutLook = NamedMaterial("Cut");
        cutLook->SetColor("_Color", Engine::Color::Red());
        cutLook->SetColor("_ColorSecondary", Engine::Color::Blue());
        CharacterController* c = Character([&](GameObject& go) {
            agent = go.AddComponent<Engine::NavMeshAgent>();
            topMesh = go.GetWorld()
                          .CreateGameObject("Top", &go.GetTransform())
                          ->AddComponent<Engine::MeshRenderer>();
            topMesh->SetSharedMaterials({NamedMaterial("Skin")});
            go.AddComponent<AbstractMaterialSync>()->topMesh = topMesh;
            GameObject* top = go.GetWorld().CreateGameObject("TopPart", &go.GetTransform());
            top->GetTransform().SetLocalPosition({0, 1, 0});
            topPart = top->AddComponent<Engine::Rigidbody>();
            topPart->SetIsKinematic(true);
            for (int i = 0; i < 3; ++i) {
                cutPieces.push_back(go.GetWorld().CreateGameObject("Slice", &top->GetTransform()));
                cutPieces.back()->SetActive(false);
            }
            cutter = go.AddComponent<CharacterCutter>();
            cutter->topMesh = topPart;
            cutter->colored = cutLook;
        });
        S().Step();
        EXPECT_EQ(c->cutter.Get(), cutter);
        ASSERT_NE(cutter->colored, cutLook); // a private copy
        const int playedBefore = haptics.PlayedCount();
        cutter->Cut({k.bladeX, 1, 0});
        EXPECT_FALSE(topMesh->GetGameObject().ActiveSelf());
        EXPECT_TRUE(cutPieces[0]->ActiveSelf() != cutPieces[1]->ActiveSelf()); // one of all but the last
        EXPECT_FALSE(cutPieces[2]->ActiveSelf());
        EXPECT_FLOAT_EQ(agent->speed, 10.0f);
        EXPECT_FLOAT_EQ(agent->radius, 0.15f);
        EXPECT_EQ(topPart->GetTransform().Parent(), nullptr);
        EXPECT_FALSE(topPart->IsKinematic());
        EXPECT_EQ(haptics.PlayedCount(), playedBefore + 1);
        S().Step(2); // a 1/60 s frame may run no physics step
        const Vector3 v = topPart->Velocity();
        if (k.side == 0)
            EXPECT_FLOAT_EQ(v.x, 0.0f);
        else {
            EXPECT_GE(v.x * static_cast<float>(k.side), 10.0f - 1e-3f);
            EXPECT_LE(v.x * static_cast<float>(k.side), 20.0f + 1e-3f);
        }
        EXPECT_GT(v.y, 60.0f);
        EXPECT_LT(v.y, 72.0f);
        EXPECT_NEAR(Vector3(topPart->AngularVelocity()).Magnitude(), 7.0f, 0.5f);
        S().Step(Second / 2 + 2);
        const Engine::Color grey = cutter->colored->GetColor("_Color");
        EXPECT_NEAR(grey.r, 0xE2 / 255.0f, 1e-3f);
        EXPECT_NEAR(cutter->colored->GetColor("_ColorSecondary").b, 0xC0 / 255.0f, 1e-3f);
        EXPECT_FLOAT_EQ(cutter->colored->GetFloat("_Min"), 0.76f);
        EXPECT_EQ(cutLook->GetColor("_Color"), Engine::Color::Red()); // the shared one stays
        EXPECT_LT(topPart->GetTransform().LocalScale().x, 1.0f);
    }
}

TEST_F(Effects, ThePathRecordsFromStartToLoseAndIsReadBackwards) {
    CharacterPathWriter* writer = nullptr;
    CharacterController* c = Character([&](GameObject& go) {
        go.GetTransform().SetPosition({-1, 0, 0});
        writer = go.AddComponent<CharacterPathWriter>();
    });
    S().Step();
    EXPECT_EQ(c->pathWriter.Get(), writer);
    EXPECT_FALSE(writer->Writing());
    crowd.roster->OnStart.Invoke();
    EXPECT_EQ(writer->StartPoint(), Vector3(-1, 0, 0));
    float x = 0;
    ASSERT_TRUE(S().UpdateUntil(20 * Second, [&] {
        c->GetTransform().SetPosition({x++, 0, 0});
        return writer->Points().size() == 10;
    }));
    // Sampled every 0.25 s: about 16 frames apart.
    const float spacing = writer->Points()[1].x - writer->Points()[0].x;
    EXPECT_GE(spacing, 15.0f);
    EXPECT_LE(spacing, 17.0f);

    struct Case {
        int pointsAgo;
        bool fromStart;
    } const cases[] = {{0, false}, {3, false}, {9, false}, {10, true}, {15, true}};
    const std::vector<Vector3> recorded = writer->Points();
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.pointsAgo << " points ago");
        int index = -1;
        const Vector3 p = writer->GetPositionPointsAgo(k.pointsAgo, index);
        EXPECT_EQ(index, k.pointsAgo);
        EXPECT_EQ(p, k.fromStart ? writer->StartPoint()
                                 : recorded[recorded.size() - 1 - static_cast<std::size_t>(k.pointsAgo)]);
    }
    // The time weapon's pair: 15 back with only 10 points, then trim: the path is empty.
    int index = 0;
    EXPECT_EQ(writer->GetPositionPointsAgo(15, index), writer->StartPoint());
    writer->TrimPathTo(15);
    EXPECT_TRUE(writer->Points().empty());

    crowd.roster->OnLose.Invoke();
    S().Step(Second);
    EXPECT_FALSE(writer->Writing());
    EXPECT_TRUE(writer->Points().empty());
}

TEST_F(Effects, TrimPathRemovesTheNewestPoints) {
    struct Case {
        int pointsAgo;
        std::size_t left;
    } const cases[] = {{0, 4}, {3, 1}, {4, 0}, {15, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "trim to " << k.pointsAgo);
        CharacterPathWriter* writer = nullptr;
        CharacterController* c =
            Character([&](GameObject& go) { writer = go.AddComponent<CharacterPathWriter>(); });
        S().Step();
        crowd.roster->OnStart.Invoke();
        float x = 0;
        ASSERT_TRUE(S().UpdateUntil(10 * Second, [&] {
            c->GetTransform().SetPosition({x++, 0, 0});
            return writer->Points().size() == 5;
        }));
        const Vector3 oldest = writer->Points()[0];
        writer->TrimPathTo(k.pointsAgo);
        ASSERT_EQ(writer->Points().size(), k.left);
        if (k.left > 0) EXPECT_EQ(writer->Points()[0], oldest);
    }
}

TEST_F(Effects, TheBeachRingStaysWhereTheCharacterDied) {
    GameObject* ring = nullptr;
    CharacterController* c = Character([&](GameObject& go) {
        go.GetTransform().SetPosition({3, 0, 4});
        ring = go.GetWorld().CreateGameObject("Ring", &go.GetTransform());
        ring->GetTransform().SetLocalPosition({0, 0.5f, 0});
        go.AddComponent<BeachRing>()->ring = ring;
    });
    S().Step();
    Run();
    c->Damage("Knife", Classic("Knife"), true, 5.0f);
    Tick();
    EXPECT_FALSE(c->GetGameObject().ActiveSelf());
    EXPECT_EQ(ring->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(ring->ActiveInHierarchy());
    EXPECT_EQ(ring->GetTransform().Position(), Vector3(3, 0.5f, 4));
}

} // namespace
