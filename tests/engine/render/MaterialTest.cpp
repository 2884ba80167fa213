// Checks materials and renderers: a renderer's private copy never changes the shared material or
// another renderer, keywords and typed properties survive copies independently, custom meshes reject
// broken data by name, and a renderer's world bounds follow its transform.
#include "engine/render/Material.h"

#include "Scenario.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace Engine;

TEST(Material, PrivateCopiesLeaveTheSharedMaterialAlone) {
    Testing::Scenario s;
    auto shared = std::make_shared<Material>("Skin");
    shared->SetColor(Color::White());
    auto* a = s.Create("a")->AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Box));
    auto* b = s.Create("b")->AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Box));
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // GetMaterial is the read that copies: the first call clones the shared material into the
    // renderer's slot, while GetSharedMaterial returns whatever the slot holds. The checks on b
    // below matter because both renderers started from the same pointer.
    std::shared_ptr<Material> own = a->GetMaterial();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->Name(), "Skin (Instance)");
    EXPECT_EQ(own->GetColor(), Color::White()) << "the copy starts with the shared values";
    own->SetColor(Color::Red());
    own->SetFloat("_Lerp", 1.0f);

    EXPECT_EQ(shared->GetColor(), Color::White());
    EXPECT_FALSE(shared->HasProperty("_Lerp"));
    EXPECT_EQ(b->GetSharedMaterial(), shared);
    EXPECT_EQ(a->GetSharedMaterial(), own) << "the copy replaces the slot";
    EXPECT_EQ(a->GetMaterial(), own) << "a second read reuses the copy";

    // Assigning a shared material drops the renderer's ownership of the slot, so a later
    // GetMaterial would have to copy again. SetMaterial marks the same pointer as owned, and
    // GetMaterial then returns it without cloning.
    a->SetSharedMaterial(shared);
    EXPECT_FALSE(a->OwnsMaterial(0));
    a->SetMaterial(shared);
    EXPECT_EQ(a->GetMaterial(), shared) << "a material given to SetMaterial is the renderer's own";
}

TEST(Material, GetMaterialsCopiesEverySlotAndKeepsOthers) {
    Testing::Scenario s;
    auto cap = std::make_shared<Material>("Cap");
    auto bottom = std::make_shared<Material>("Bottom");
    auto* r = s.Create("chest")->AddComponent<SkinnedMeshRenderer>();
    r->SetSharedMaterials({cap, bottom, nullptr});

    const auto& list = r->GetMaterials();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_NE(list[0], cap);
    EXPECT_NE(list[1], bottom);
    EXPECT_EQ(list[2], nullptr) << "an empty slot stays empty";

    auto gold = std::make_shared<Material>("Gold");
    // The single-material setter writes slot 0 only. Slot 1 still holds the copy that GetMaterials
    // made above, which is why its name carries the instance suffix.
    r->SetSharedMaterial(gold);
    EXPECT_EQ(r->GetSharedMaterials()[0], gold);
    EXPECT_EQ(r->GetSharedMaterials()[1]->Name(), "Bottom (Instance)") << "other slots stay";
}

// The transparent switch of the characters' fade-out, done on a copy.
TEST(Material, KeywordsPropertiesAndQueueAreCopiedThenIndependent) {
    Material base("Body");
    base.EnableKeyword("_ALPHATEST_ON");
    base.SetInt("_ZWrite", 1);
    // The copy is taken after base has its keyword and _ZWrite, so it starts with both. The edits
    // below then overwrite, remove and add entries, and the checks on base would fail if the two
    // shared any storage.
    Material copy(base);

    copy.SetInt("_SrcBlend", 5);
    copy.SetInt("_DstBlend", 10);
    copy.SetInt("_ZWrite", 0);
    copy.DisableKeyword("_ALPHATEST_ON");
    copy.DisableKeyword("_ALPHABLEND_ON"); // not enabled: nothing happens
    copy.EnableKeyword("_ALPHAPREMULTIPLY_ON");
    copy.SetRenderQueue(Material::TransparentQueue);

    EXPECT_TRUE(base.IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_FALSE(base.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    EXPECT_EQ(base.GetInt("_ZWrite"), 1);
    EXPECT_EQ(base.RenderQueue(), Material::GeometryQueue);
    // Comparing the whole list shows that the inherited _ALPHATEST_ON is gone, and that disabling
    // a keyword that was not enabled left no entry behind.
    EXPECT_EQ(copy.ShaderKeywords(), std::vector<std::string>{"_ALPHAPREMULTIPLY_ON"});
    EXPECT_EQ(copy.GetInt("_SrcBlend"), 5);
    EXPECT_EQ(copy.RenderQueue(), 3000);
}

TEST(Material, PropertyKindsAreSeparateAndMissingOnesReadZero) {
    Material m;
    m.SetFloat("_Opacity", 0.5f);
    m.SetColor("_EmissionColor", Color::Grey());
    m.SetVector("_Wind", {1, 2, 3});
    EXPECT_TRUE(m.HasProperty("_Opacity"));
    // A name set as a float is not found among the ints. HasInt is the telling check, since 0.5
    // truncated to an int would read 0 as well.
    EXPECT_FALSE(m.HasInt("_Opacity"));
    EXPECT_EQ(m.GetInt("_Opacity"), 0);
    EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(m.GetColor("_Missing"), Color::Clear());
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Grey());
    EXPECT_EQ(m.GetVector("_Wind"), (Vector3{1, 2, 3}));
    // This has to come before the SetColor call below, which creates _Color on a material that had
    // no such property.
    EXPECT_FALSE(m.HasProperty("_Color"));
    m.SetColor(Color::Blue());
    EXPECT_EQ(m.GetColor("_Color"), Color::Blue()) << "the main colour is _Color";

    // Only growth of the stamp is checked, not its step, so code that compares stamps should not
    // count on a change adding exactly one.
    const auto before = m.ChangeStamp();
    m.SetFloat("_Opacity", 0.25f);
    EXPECT_GT(m.ChangeStamp(), before);
}

TEST(Mesh, CustomMeshRejectsBrokenDataByName) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row breaks a single rule: two indices cannot form a triangle, index 3 is one past the
    // last of three vertices, and the last row has a NaN coordinate in vertex 1 with valid
    // indices.
    struct Case {
        std::vector<Vector3> vertices;
        std::vector<std::uint32_t> indices;
        const char* expected;
    } cases[] = {
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1}, "not a whole number of triangles"},
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 3}, "index 3 (at 2) is outside the 3 vertices"},
        {{{0, 0, 0}, {nan, 0, 0}, {0, 1, 0}}, {0, 1, 2}, "vertex 1 is not finite"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Failure is reported twice: a null mesh for the caller to test, and a message that names
        // both the mesh and the exact fault.
        EXPECT_EQ(Mesh::FromData("rail", c.vertices, c.indices, error), nullptr) << c.expected;
        EXPECT_NE(error.find("mesh 'rail'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    std::string error;
    auto mesh = Mesh::FromData("rail", {{-1, 0, 2}, {3, 1, 0}, {0, 5, -2}}, {0, 1, 2}, error);
    ASSERT_NE(mesh, nullptr) << error;
    // Bounds are taken per axis across all vertices, so a corner need not be a vertex: the minimum
    // has x from vertex 0 and z from vertex 2, the maximum has x from vertex 1, y from vertex 2
    // and z from vertex 0.
    EXPECT_EQ(mesh->GetBounds().Min(), (Vector3{-1, 0, -2}));
    EXPECT_EQ(mesh->GetBounds().Max(), (Vector3{3, 5, 2}));
}

TEST(Mesh, RendererBoundsFollowTheTransform) {
    Testing::Scenario s;
    auto* go = s.Create("box");
    auto* r = go->AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Box));
    go->GetTransform().SetPosition({10, 0, 0});
    go->GetTransform().SetLocalScale({2, 4, 2});
    go->GetTransform().SetEulerAngles({0, 45, 0});
    const Bounds b = r->GetBounds();
    EXPECT_NEAR(b.center.x, 10.0f, 1e-4f);
    // The unit box scaled by 4 is 4 high, so its half height is 2; turning about Y leaves it
    // unchanged.
    EXPECT_NEAR(b.extents.y, 2.0f, 1e-4f);
    // The half sizes in x and z are both 1 after scaling, so at 45 degrees the reach along x is
    // cos 45 + sin 45, about 1.414.
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-4f) << "a box turned 45 degrees is wider";

    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Plane)->GetBounds().Size(), (Vector3{10, 0, 10}));
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Capsule)->GetBounds().Size(), (Vector3{1, 2, 1}));
}

} // namespace
