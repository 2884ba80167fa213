// Checks the transform hierarchy: world poses through parents, reparenting with and without keeping
// the world pose, cycles refused, sibling order and the Euler convention.
#include "Scenario.h"

#include <gtest/gtest.h>

namespace {

using Engine::Quaternion;
using Engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, WorldPoseComposesThroughParents) {
    Testing::Scenario s;
    auto& parent = s.Create("parent")->GetTransform();
    auto& child = s.Create("child", &parent)->GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
    // Yaw of 90 degrees turns forward (+Z) to +X; the scale doubles the offset.
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    child.SetPosition({10, 5, 0});
    ExpectNear(child.LocalPosition(), {0, 2.5f, 0});
    ExpectNear(parent.InverseTransformPoint(child.Position()), child.LocalPosition());
}

// A parent moving many times while nobody reads its children marks them once; every child (and
// grandchild, and one that joins meanwhile) still shows the latest pose when read, and a stamp read
// with a pose moves on after the next change above it.
TEST(Transform, ChildrenFollowEveryMoveOfAnUnreadParent) {
    Testing::Scenario s;
    auto& root = s.Create("root")->GetTransform();
    auto& child = s.Create("child", &root)->GetTransform();
    auto& grandchild = s.Create("grandchild", &child)->GetTransform();
    child.SetLocalPosition({0, 1, 0});
    grandchild.SetLocalPosition({0, 0, 1});
    for (int i = 1; i <= 3; ++i)
        root.SetPosition({static_cast<float>(i), 0, 0});
    ExpectNear(grandchild.Position(), {3, 1, 1});

    const std::uint32_t seen = child.ChangeStamp();
    ExpectNear(child.Position(), {3, 1, 0});
    root.SetPosition({4, 0, 0});
    EXPECT_NE(child.ChangeStamp(), seen) << "a read child is marked again";
    auto& late = s.Create("late")->GetTransform();
    late.SetParent(&root, false);
    ExpectNear(late.Position(), {4, 0, 0});
    root.SetPosition({5, 0, 0});
    root.SetPosition({6, 0, 0});
    ExpectNear(late.Position(), {6, 0, 0});
    ExpectNear(grandchild.Position(), {6, 1, 1});
    ExpectNear(child.Position(), {6, 1, 0});
}

TEST(Transform, ReparentKeepsWorldPoseOnlyWhenAsked) {
    Testing::Scenario s;
    auto& a = s.Create("a")->GetTransform();
    auto& b = s.Create("b")->GetTransform();
    auto& c = s.Create("c")->GetTransform();
    a.SetPosition({5, 0, 0});
    c.SetPosition({1, 1, 1});
    c.SetParent(&a, true);
    ExpectNear(c.Position(), {1, 1, 1});
    ExpectNear(c.LocalPosition(), {-4, 1, 1});
    c.SetParent(&b, false);
    ExpectNear(c.Position(), {-4, 1, 1});
    c.SetParent(nullptr);
    EXPECT_EQ(c.Parent(), nullptr);
}

TEST(Transform, ParentingUnderOwnDescendantIsRefused) {
    Testing::Scenario s;
    auto& a = s.Create("a")->GetTransform();
    auto& b = s.Create("b", &a)->GetTransform();
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_TRUE(s.Ctx().log.Contains("under itself"));
}

TEST(Transform, SiblingOrderMovesChildren) {
    Testing::Scenario s;
    auto& p = s.Create("p")->GetTransform();
    auto& x = s.Create("x", &p)->GetTransform();
    auto& y = s.Create("y", &p)->GetTransform();
    auto& z = s.Create("z", &p)->GetTransform();
    z.SetAsFirstSibling();
    EXPECT_EQ(p.GetChild(0), &z);
    EXPECT_EQ(x.GetSiblingIndex(), 1);
    x.SetSiblingIndex(99);
    EXPECT_EQ(p.GetChild(2), &x);
    EXPECT_EQ(y.GetSiblingIndex(), 1);
    EXPECT_EQ(p.Find("y"), &y);
    EXPECT_EQ(p.GetChild(3), nullptr);
}

TEST(Transform, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 euler;
    };
    for (Case c :
         {Case{{0, 0, 0}}, Case{{30, 0, 0}}, Case{{0, 135, 0}}, Case{{10, 200, 45}}, Case{{350, 90, 5}}}) {
        Vector3 back = Quaternion::Euler(c.euler).EulerAngles();
        float d = Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(c.euler));
        EXPECT_LT(d, 0.05f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
    // LookRotation points the forward axis at the target.
    ExpectNear(Quaternion::LookRotation({1, 0, 1}) * Vector3::Forward(), Vector3{1, 0, 1}.Normalized());
}

TEST(Transform, DeactivatingParentDeactivatesChildren) {
    Testing::Scenario s;
    auto* a = s.Create("a");
    auto* b = s.Create("b", &a->GetTransform());
    a->SetActive(false);
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_FALSE(b->ActiveInHierarchy());
    b->GetTransform().SetParent(nullptr);
    EXPECT_TRUE(b->ActiveInHierarchy());
}

} // namespace
