// Checks the simulation: a dropped box comes to rest on a static ground box, blasts push bodies away
// with falloff, impulses and velocity changes, kinematic bodies follow their transform, and the same
// scene gives the same result twice; a collider leaving its body keeps its place in the world, and a
// layer or parent changed between steps is seen by the next one.
#include "engine/physics/Rigidbody.h"

#include "Scenario.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using Engine::ForceMode;
using Engine::GameObject;
using Engine::Rigidbody;
using Engine::Vector3;

GameObject* Ground(Testing::Scenario& s) {
    GameObject* ground = s.Create("ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<Engine::BoxCollider>()->SetSize({20, 1, 20});
    return ground;
}

// Frames of exactly one fixed step each.
void Steps(Testing::Scenario& s, int n = 1) {
    for (int i = 0; i < n; ++i)
        s.Ctx().Step(s.Ctx().time.FixedDeltaTime());
}

Rigidbody* Body(Testing::Scenario& s, const char* name, Vector3 position, bool gravity = true) {
    GameObject* go = s.Create(name);
    go->GetTransform().SetPosition(position);
    go->AddComponent<Engine::BoxCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(gravity);
    return rb;
}

TEST(Rigidbody, DroppedBoxComesToRestOnTheGround) {
    Testing::Scenario s;
    Ground(s);
    Rigidbody* box = Body(s, "box", {0, 2, 0});
    Engine::Transform& t = box->GetTransform();
    // At most 3 s of fixed steps.
    bool rested = false;
    for (int step = 0; step < 150 && !rested; ++step) {
        Steps(s);
        EXPECT_GT(t.Position().y, 0.4f);
        rested = t.Position().y < 0.6f && box->Velocity().Magnitude() < 0.05f;
    }
    EXPECT_TRUE(rested) << "y " << t.Position().y << " speed " << box->Velocity().Magnitude();
    Steps(s, 120);
    EXPECT_NEAR(t.Position().y, 0.5f, 0.05f);
}

TEST(Rigidbody, ExplosionPushesAwayWithFalloff) {
    Testing::Scenario s;
    Rigidbody* near = Body(s, "near", {2, 0, 0}, false);
    Rigidbody* far = Body(s, "far", {-6, 0, 0}, false);
    Rigidbody* outside = Body(s, "outside", {0, 0, 12}, false);
    for (Rigidbody* rb : {near, far, outside})
        rb->AddExplosionForce(100.0f, {0, 0, 0}, 10.0f, 0.0f, ForceMode::Impulse);
    Steps(s);
    // Impulse 100 × (1 − d / 10) on a 1 kg body.
    EXPECT_NEAR(near->Velocity().x, 80.0f, 0.5f);
    EXPECT_NEAR(far->Velocity().x, -40.0f, 0.5f);
    EXPECT_EQ(outside->Velocity(), Vector3::Zero());
    EXPECT_GT(near->GetTransform().Position().x, 2.0f);
    EXPECT_LT(far->GetTransform().Position().x, -6.0f);
    EXPECT_EQ(outside->GetTransform().Position(), Vector3(0, 0, 12));
}

TEST(Rigidbody, UpwardsModifierLiftsTheBlast) {
    Testing::Scenario s;
    Rigidbody* rb = Body(s, "piece", {3, 0, 0}, false);
    rb->AddExplosionForce(10.0f, {0, 0, 0}, 0.0f, 3.0f, ForceMode::VelocityChange);
    Steps(s);
    // Seen from (0, -3, 0) the piece lies at 45 degrees; a radius of 0 gives the full force.
    EXPECT_NEAR(rb->Velocity().x, 7.071f, 0.05f);
    EXPECT_NEAR(rb->Velocity().y, 7.071f, 0.05f);
}

TEST(Rigidbody, ForceModesScaleByMassAndStep) {
    struct Case {
        ForceMode mode;
        float expected; // velocity after one fixed step, 2 kg body, value 10
    };
    for (const Case c : {Case{ForceMode::Force, 0.1f}, Case{ForceMode::Acceleration, 0.2f},
                         Case{ForceMode::Impulse, 5.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
        Testing::Scenario s;
        Rigidbody* rb = Body(s, "b", {0, 0, 0}, false);
        rb->SetMass(2.0f);
        rb->AddForce({10, 0, 0}, c.mode);
        Steps(s);
        EXPECT_NEAR(rb->Velocity().x, c.expected, 1e-3f) << static_cast<int>(c.mode);
    }
}

TEST(Rigidbody, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    Testing::Scenario s;
    GameObject* pusher = s.Create("pusher");
    pusher->AddComponent<Engine::BoxCollider>();
    auto* kinematic = pusher->AddComponent<Rigidbody>();
    kinematic->SetIsKinematic(true);
    Rigidbody* ball = Body(s, "ball", {3, 0, 0}, false);
    Steps(s);
    pusher->GetTransform().SetPosition({2.5f, 0, 0});
    Steps(s, 3);
    // The kinematic body is not moved by the contact; the dynamic one is pushed out along +x.
    EXPECT_EQ(pusher->GetTransform().Position(), Vector3(2.5f, 0, 0));
    EXPECT_GT(ball->GetTransform().Position().x, 3.2f);
    Engine::RaycastHit hit;
    ASSERT_TRUE(s.Ctx().physics.Raycast({2.5f, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.GetGameObject(), pusher);
}

TEST(Rigidbody, TurningDynamicReleasesAPiece) {
    Testing::Scenario s;
    Ground(s);
    Rigidbody* piece = Body(s, "piece", {0, 3, 0});
    piece->SetIsKinematic(true);
    Steps(s, 30);
    EXPECT_EQ(piece->GetTransform().Position().y, 3.0f);
    piece->SetIsKinematic(false);
    piece->SetVelocity(Vector3::Zero());
    piece->AddForce({0, 5, 0}, ForceMode::Impulse);
    Steps(s);
    EXPECT_GT(piece->GetTransform().Position().y, 3.0f);
    EXPECT_TRUE(s.UpdateUntil(300, [&] { return piece->GetTransform().Position().y < 0.6f; }));
}

// Steps look only at the dynamic bodies and those marked for a rebuild, and
// a world without a rigid body skips the solver: a body added, or turned dynamic or kinematic,
// between steps of a scene of settled kinematic ones must still be seen (and rest on the ground) from
// the next step on.
TEST(Rigidbody, BodiesAddedOrSwitchedBetweenStepsAreSeenByTheNextStep) {
    Testing::Scenario s;
    Ground(s);
    for (int i = 0; i < 8; ++i) {
        Rigidbody* still = Body(s, "still", {static_cast<float>(i) - 4.0f, 3, 5});
        still->SetIsKinematic(true);
    }
    Steps(s, 5);
    Rigidbody* late = Body(s, "late", {0, 3, -5});
    Steps(s, 150);
    EXPECT_NEAR(late->GetTransform().Position().y, 0.5f, 0.05f);
    late->GetTransform().SetPosition({0, 3, -5});
    late->SetIsKinematic(true);
    Steps(s, 10);
    EXPECT_EQ(late->GetTransform().Position(), Vector3(0, 3, -5));
    late->SetIsKinematic(false);
    Steps(s, 10);
    EXPECT_LT(late->GetTransform().Position().y, 3.0f);
}

// A falling body's collider lives in the body's compound shape. Leaving it (the body turned
// kinematic, the body removed, the collider made a trigger) gives the collider its own object again,
// with a shape of its own, at the place where the body stopped.
TEST(Rigidbody, AColliderLeavingItsBodyStaysInTheWorldWhereTheBodyWas) {
    struct Case {
        const char* name;
        void (*leave)(Testing::Scenario&, Rigidbody&);
    };
    const Case cases[] = {
        {"turned kinematic", [](Testing::Scenario&, Rigidbody& rb) { rb.SetIsKinematic(true); }},
        {"body removed", [](Testing::Scenario& s, Rigidbody& rb) { s.Ctx().Destroy(&rb); }},
        {"collider made a trigger",
         [](Testing::Scenario&, Rigidbody& rb) {
             rb.GetGameObject().GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
         }},
    };
    for (const Case& c : cases) {
        Testing::Scenario s;
        Rigidbody* rb = Body(s, "falling", {0, 10, 0});
        GameObject* falling = &rb->GetGameObject(); // outlives the body it may lose
        Steps(s, 10);
        c.leave(s, *rb);
        Steps(s, 3);
        const Vector3 at = falling->GetTransform().Position();
        Engine::RaycastHit hit;
        ASSERT_TRUE(s.Ctx().physics.Raycast({at.x, at.y + 5, at.z}, {0, -1, 0}, hit,
                                            std::numeric_limits<float>::infinity(),
                                            Engine::LayerMask::Everything(), Engine::QueryTriggers::Collide))
            << c.name;
        EXPECT_EQ(hit.GetGameObject(), falling) << c.name;
        EXPECT_NEAR(hit.point.y, at.y + 0.5f, 1e-3f) << c.name;
    }
}

// A step reads the layer and the attached body of only the colliders and bodies whose object was
// changed: a layer or a parent changed on one object of a settled scene must still reach the next
// step. A box rests on the ground; then its layer or the ground's moves to one the other ignores, or
// a second box is put under it (the body then rests on that box, one metre higher) or taken off it.
TEST(Rigidbody, LayerAndParentChangesOfOneObjectReachTheNextStep) {
    struct Case {
        const char* name;
        bool pieceStartsUnder; // a box one metre below the body, as its child
        void (*change)(GameObject& ground, Rigidbody& body, GameObject& piece);
        float restsAt; // the body's height, or below zero: it falls through the ground
    };
    const Case cases[] = {
        {"body put on a layer the ground ignores", false,
         [](GameObject&, Rigidbody& body, GameObject&) { body.GetGameObject().SetLayer(9); }, -1.0f},
        {"ground put on a layer the body ignores", false,
         [](GameObject& ground, Rigidbody&, GameObject&) { ground.SetLayer(9); }, -1.0f},
        {"piece put under the body", false,
         [](GameObject&, Rigidbody& body, GameObject& piece) {
             body.GetTransform().SetPosition({0, 3, 0});
             piece.GetTransform().SetPosition({0, 2, 0});
             piece.GetTransform().SetParent(&body.GetTransform());
         },
         1.5f},
        {"piece taken off the body", true,
         [](GameObject&, Rigidbody&, GameObject& piece) {
             piece.GetTransform().SetParent(nullptr);
             piece.GetTransform().SetPosition({5, 0.5f, 0});
         },
         0.5f},
    };
    for (const Case& c : cases) {
        Testing::Scenario s;
        s.Ctx().physics.SetLayerCollision(0, 9, false);
        GameObject* ground = Ground(s);
        Rigidbody* body = Body(s, "body", {0, 3, 0});
        GameObject* piece = s.Create("piece");
        piece->GetTransform().SetPosition({5, 0.5f, 0});
        piece->AddComponent<Engine::BoxCollider>();
        if (c.pieceStartsUnder) {
            piece->GetTransform().SetParent(&body->GetTransform());
            piece->GetTransform().SetLocalPosition({0, -1, 0});
        }
        Steps(s, 150);
        const float before = c.pieceStartsUnder ? 1.5f : 0.5f;
        ASSERT_NEAR(body->GetTransform().Position().y, before, 0.05f) << c.name;
        c.change(*ground, *body, *piece);
        Steps(s, 150);
        if (c.restsAt < 0.0f)
            EXPECT_LT(body->GetTransform().Position().y, c.restsAt) << c.name;
        else
            EXPECT_NEAR(body->GetTransform().Position().y, c.restsAt, 0.05f) << c.name;
    }
}

TEST(Rigidbody, SameSceneSameResult) {
    auto run = [] {
        Testing::Scenario s;
        Ground(s);
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 6; ++i)
            bodies.push_back(
                Body(s, "b", {0.3f * static_cast<float>(i), 1.0f + 1.1f * static_cast<float>(i), 0}));
        bodies[0]->AddExplosionForce(50.0f, {0, 0, 0}, 5.0f, 1.0f, ForceMode::Impulse);
        Steps(s, 90);
        std::vector<float> out;
        for (Rigidbody* rb : bodies) {
            const Vector3 p = rb->GetTransform().Position();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    };
    EXPECT_EQ(run(), run());
}

} // namespace
