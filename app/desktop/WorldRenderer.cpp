#include "app/desktop/WorldRenderer.h"

#include "app/desktop/CharacterLook.h"
#include "app/desktop/Gl.h"
#include "app/desktop/Scenery.h"
#include "app/desktop/SurfaceLook.h"
#include "engine/Context.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CharacterPoison.h"
#include "game/characters/Freezer.h"
#include "game/characters/TotemControlller.h"
#include "game/common/Helpers.h"
#include "game/startup/Level.h"
#include "game/startup/LevelLoader.h"
#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponsManager.h"
#include "platform/sound/SoundEngine.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace App::Desktop {

namespace {

// Instanced: each instance brings its model matrix, colour, emission (w: the ground pattern), its
// motion (x: the walk's phase, y: the bob's height, z: the squash, w: unused) and the point its
// motion is about (xyz: the character's feet, w: unused). The walk bobs and squashes the whole
// figure about its feet, every part alike, so a look of many parts moves as one. The outline pass
// pushes each vertex out along its normal's direction on screen by a fixed width in pixels.
const char* MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;
layout(location = 8) in vec4 iMotion;
layout(location = 9) in vec4 iRoot;
uniform mat4 uViewProjection;
uniform float uTime;
uniform int uOutline;
uniform vec2 uOutlinePixels; // the outline's width in clip units per pixel, x and y
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmission;
flat out int vPattern;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = transpose(inverse(mat3(model))) * aNormal;
    if (iMotion.y > 0.0 || iMotion.z > 0.0) {
        float beat = uTime * 8.0 + iMotion.x;
        float s = 1.0 + iMotion.z * cos(2.0 * beat);
        vec3 r = iRoot.xyz;
        world.y = r.y + (world.y - r.y) * s + abs(sin(beat)) * iMotion.y;
        world.xz = r.xz + (world.xz - r.xz) / sqrt(s);
    }
    vWorld = world.xyz;
    vNormal = n;
    vColor = iColor;
    vEmission = iEmission.rgb;
    vPattern = int(iEmission.w + 0.5);
    gl_Position = uViewProjection * world;
    if (uOutline == 1) {
        vec4 clipN = uViewProjection * vec4(normalize(n), 0.0);
        vec2 d = clipN.xy;
        if (dot(d, d) > 1e-12) gl_Position.xy += normalize(d) * uOutlinePixels * gl_Position.w;
    }
}
)";

// Two-sided: the normal is turned toward the eye, so neither winding nor mirrored scales matter.
// Toon light: the directional light's diffuse term falls in three soft-edged bands (lit, half-lit,
// shade) over a hemisphere ambient, a banded highlight, a rim of light on the edges turned away
// from the eye, then the surface's emission and the scene's fog. The ground's patterns are a
// low-frequency value noise in world x/z, so the field and the path read as surfaces rather than
// flat paint. The outline pass draws the surface's own colour, darkened.
const char* MeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
flat in int vPattern;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFog; // start, end, density
uniform int uOutline;
out vec4 fragColor;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1, 0)), u.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), u.x), u.y);
}
vec3 Fogged(vec3 c, float d) {
    float f = 1.0;
    if (uFogMode == 1) f = uFog.y > uFog.x ? (uFog.y - d) / (uFog.y - uFog.x) : (d < uFog.y ? 1.0 : 0.0);
    else if (uFogMode == 2) f = exp(-uFog.z * d);
    else if (uFogMode == 3) f = exp(-(uFog.z * d) * (uFog.z * d));
    return mix(uFogColor, c, clamp(f, 0.0, 1.0));
}
void main() {
    vec3 toEye = uEye - vWorld;
    float d = length(toEye);
    if (uOutline == 1) {
        // Only the far side of the pushed-out shell: it lies behind the surface everywhere but
        // past the silhouette, whatever the triangles' winding.
        if (dot(vNormal, toEye) > 0.0) discard;
        fragColor = vec4(Fogged(vColor.rgb * 0.22, d), 1.0);
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 v = toEye / max(d, 1e-6);
    if (dot(n, toEye) < 0.0) n = -n;
    vec3 base = vColor.rgb;
    vec3 l = -uLightDirection;
    float ndl = dot(n, l);
    float sky = 0.5 + 0.5 * n.y;
    vec3 ambient = uAmbient * mix(0.75, 1.1, sky);
    vec3 c;
    if (vPattern != 0) {
        vec2 p = vWorld.xz;
        float broad = Noise(p * 0.18) * 0.6 + Noise(p * 0.55) * 0.4;
        float fine = Noise(p * 0.9);
        float k = vPattern == 1 ? (broad - 0.5) * 0.20 + (fine - 0.5) * 0.05 : (broad - 0.5) * 0.08 + (fine - 0.5) * 0.03;
        base *= 1.0 + k;
        c = base * (ambient + uLightColor * max(ndl, 0.0) * 0.85);
    } else {
        float band = smoothstep(-0.04, 0.04, ndl) * 0.6 + smoothstep(0.5, 0.58, ndl) * 0.4;
        float spec = pow(max(dot(reflect(-l, n), v), 0.0), 24.0);
        float highlight = smoothstep(0.55, 0.62, spec) * 0.16;
        float rim = smoothstep(0.55, 0.8, 1.0 - max(dot(n, v), 0.0)) * 0.28;
        c = base * (ambient + uLightColor * band * 0.7) + uLightColor * (highlight + rim * mix(vec3(1.0), base, 0.5));
    }
    c += vEmission;
    fragColor = vec4(Fogged(c, d), vColor.a);
}
)";

// There is no model matrix because DrawShadows and DrawParticles already write world-space
// corners. aCorner runs from -1 to 1, so its length in the fragment shader is the distance from
// the sprite's middle in units of its radius. The three locations must agree with the attribute
// setup in Init.
const char* ParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A soft round sprite.
const char* ParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    if (r > 1.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.6, 1.0, r)));
}
)";

// The walkable ground has no renderer: its boxes draw in the path's colour over a wide field.
constexpr Engine::Color PathColor{0.78f, 0.70f, 0.52f, 1.0f};
constexpr Engine::Color FieldColor{0.42f, 0.62f, 0.33f, 1.0f};
constexpr float FieldSize = 400.0f;
constexpr float FieldBelowPath = 0.05f;
// Scenery keeps this far from the walkable ground, and grows this far around it; it keeps clear of
// the stands and the chest by these radii.
constexpr float SceneryMargin = 1.2f;
constexpr float SceneryReach = 14.0f;
constexpr float StandClearance = 2.8f;
constexpr float ChestClearance = 3.5f;

// The haze of scenes without fog: from this many times the camera's distance to the middle of the
// ground to full haze at the second multiple.
constexpr Engine::Color HazeColor{0.74f, 0.84f, 0.9f, 1.0f};
// With the camera 20 units from the ground's centre, haze begins at 25 units and is complete at
// 90.
constexpr float HazeStart = 1.25f;
constexpr float HazeEnd = 4.5f;

// The vertex layout is spelled out in several places: the attribute offsets in Init, the inserts
// in DrawShadows and DrawParticles, and the vertex count in DrawSprites. Change them together.
constexpr int ParticleFloats = 9; // position 3, corner 2, colour 4
// The two triangles of a sprite quad, as corner offsets in units of its half size.
constexpr float SpriteCorners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};

// The light with the ambient term lifted so that faces away from the light still show their colour.
constexpr float MinimumAmbient = 0.38f;

// Per instance: model 16, colour 4, emission and pattern 4, motion 4, root 4.
constexpr int InstanceFloats = 32;

// The outline's width: this many pixels at a 960-pixel-high screen, in proportion at others, never
// under one pixel.
constexpr float OutlinePixels = 1.3f;

// The walk: a bob of this height at full speed, and a squash of this share.
constexpr float WalkBob = 0.09f;
constexpr float WalkSquash = 0.06f;
constexpr float FullWalkSpeed = 2.5f;
// A dying character grows by this share of its size as it fades out.
constexpr float DeathPop = 0.45f;
// Trails: a new point once a projectile has moved this far; sprites this big at the newest point.
constexpr float TrailSpacing = 0.25f;
constexpr float TrailSize = 0.45f;
// A muzzle flash lasts this long (real seconds) at this size.
constexpr float FlashSeconds = 0.09f;
constexpr float FlashSize = 1.3f;

// The sound events a weapon's shot posts: each puts a flash at the weapon's muzzle.
bool IsShot(std::string_view event) {
    static constexpr std::string_view Shots[] = {"Cannon",  "Balista",   "Bomber",    "Rocket",  "MG_start",
                                                 "Tower",   "Tesla",     "Dragon",    "Scorpio", "Flower",
                                                 "Chicken", "Matreshka", "Fire_start"};
    for (std::string_view s : Shots)
        if (event == s) return true;
    return false;
}

struct DrawItem {
    Engine::Matrix4x4 model;
    const MeshCache::Buffers* buffers = nullptr;
    SurfaceLook look;
    float distance = 0;
    int pattern = 0; // the ground's: 1 field, 2 path
    // The walk (phase, bob, squash) about `root`.
    float motion[3] = {0, 0, 0};
    Engine::Vector3 root;
    bool outline = false;
};

constexpr Engine::Color FrozenColor{0.78f, 0.94f, 1.0f, 1.0f};
constexpr Engine::Color PoisonedColor{0.48f, 0.92f, 0.28f, 1.0f};

void ApplyStateTint(SurfaceLook& look, const WorldRenderer::StateTint& state) {
    auto towards = [&look](Engine::Color to, float amount, Engine::Color glow) {
        const float a = look.color.a;
        look.color = Engine::Color::Lerp(look.color, to, amount);
        look.color.a = a;
        // The surface's own light (a robot's eye) dims under the ice or the poison.
        const float keep = std::max(0.0f, 1.0f - 2.0f * amount);
        look.emission = {look.emission.r * keep + glow.r * amount, look.emission.g * keep + glow.g * amount,
                         look.emission.b * keep + glow.b * amount, 1};
    };
    if (state.poisoned) towards(PoisonedColor, 0.45f, {0.04f, 0.22f, 0.0f, 1});
    if (state.frozen > 0) towards(FrozenColor, 0.6f * state.frozen, {0.12f, 0.26f, 0.4f, 1});
}

// A soft dark disc on the ground under each character: it ties the crowd to the path and shows
// where each one stands seen from above.
struct Shadow {
    Engine::Vector3 centre;
    // Half the side of the quad, and also the distance at which the sprite shader has faded the
    // disc to nothing.
    float radius;
};
constexpr float ShadowAlpha = 0.38f;

struct GroundGlow {
    Engine::Vector3 centre;
    float radius;
    Engine::Color color;
};

// The chest's glow: a golden disc of this radius and alpha per tier left, and the light on its body.
constexpr Engine::Color ChestGlow{1.0f, 0.82f, 0.3f, 1.0f};
constexpr float ChestGlowRadiusPerTier = 0.75f;
constexpr float ChestGlowAlphaPerTier = 0.16f;
constexpr float ChestLightPerTier = 0.07f;
// A free stand's pulse while a weapon card is selected: its light at the top of the pulse, and
// the pulses per second.
constexpr Engine::Color StandGlow{0.45f, 0.4f, 0.12f, 1.0f};
constexpr float StandPulseHz = 1.5f;
// The pulsing halo on the ground around a free stand (its circle is 3.2 across).
constexpr float StandGlowRadius = 2.4f;
// Raises the disc above the character's lowest point, so it passes the depth test against the
// ground it lies on.
constexpr float ShadowLift = 0.03f;

// Gives null for renderer types other than these two, and passes on a null mesh; DrawCamera skips
// both cases.
std::shared_ptr<const Engine::Mesh> MeshOf(const Engine::Renderer& r) {
    if (auto* m = dynamic_cast<const Engine::MeshRenderer*>(&r)) return m->mesh;
    if (auto* s = dynamic_cast<const Engine::SkinnedMeshRenderer*>(&r)) return s->sharedMesh;
    return nullptr;
}

// Points a bound vertex array's instance attributes at `offset` bytes into the instance buffer:
// their arrays are enabled and their divisors set once, when the mesh is uploaded (`setUp`); a draw
// only moves the eight pointers.
void PointInstances(unsigned buffer, std::size_t offset, bool setUp) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = InstanceFloats * sizeof(float);
    for (int i = 0; i < 8; ++i) {
        const auto location = static_cast<GLuint>(2 + i);
        if (setUp) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
        glVertexAttribPointer(
            location, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(offset + static_cast<std::size_t>(i) * 4 * sizeof(float)));
    }
}

void InstanceAttributes(unsigned buffer, std::size_t offset) {
    PointInstances(buffer, offset, true);
}

void PutInstance(std::vector<float>& out, const DrawItem& item) {
    const float* m = &item.model.m[0][0];
    out.insert(out.end(), m, m + 16);
    const SurfaceLook& l = item.look;
    out.insert(out.end(), {l.color.r, l.color.g, l.color.b, l.color.a, l.emission.r, l.emission.g,
                           l.emission.b, static_cast<float>(item.pattern), item.motion[0], item.motion[1],
                           item.motion[2], 0.0f, item.root.x, item.root.y, item.root.z, 0.0f});
}

// Per character renderer: what its look needs beyond its material.
struct Dressing {
    CharactersLogic::CharacterFamily family = CharactersLogic::CharacterFamily::Abstract;
    bool dead = false;
    float motion[3] = {0, 0, 0};
    Engine::Vector3 root;
};

} // namespace

struct WorldRenderer::Scene {
    std::vector<Engine::Renderer*> renderers;
    // The state tints of the characters' renderers, and their shadows.
    WorldRenderer::SceneStates states;
    std::unordered_map<const Engine::Renderer*, Dressing> dressings;
    // Light added to renderers: the free stands while a weapon card is selected, the chest by
    // the tiers it has left.
    std::unordered_map<const Engine::Renderer*, Engine::Color> glows;
    // Soft glows on the ground: the chest's, growing with its tiers, and the free stands'.
    std::vector<GroundGlow> groundGlows;
    // The middle of the walkable ground's top, when the scene has any.
    bool hasGround = false;
    Engine::Vector3 groundCentre;
    std::vector<Shadow> shadows;
    // The walkable boxes of the navigation surfaces and the field under them, in world space, and
    // the scenery beside them.
    std::vector<DrawItem> ground;
    std::vector<DrawItem> scenery;
    // The fallback for a world without a directional light. MeshFragment does not normalise the
    // direction, so this is chosen close to unit length (about 0.99).
    Engine::Vector3 lightDirection{0.3f, -0.8f, 0.5f};
    Engine::Color lightColor{1, 1, 1, 1};
    // The scene's value as it is; DrawCamera applies the MinimumAmbient floor when it uploads it.
    Engine::Color ambient;
};

namespace {

void CollectGround(Engine::Context& context, MeshCache& meshes, std::vector<DrawItem>& ground,
                   Engine::Vector3& groundCentre, std::vector<Scenery::Area>& walkable,
                   Engine::Vector3& lowest, Engine::Vector3& highest) {
    const MeshCache::Buffers* box = &meshes.Get(Engine::PrimitiveType::Box);
    SurfaceLook path;
    path.color = PathColor;
    path.renderQueue = 1999; // under everything standing on it
    Engine::Vector3 low, high;
    bool any = false;
    for (const Engine::NavMeshSurface* surface : context.world.FindObjectsOfType<Engine::NavMeshSurface>()) {
        std::vector<Engine::BoxCollider*> boxes;
        surface->GetGameObject().GetComponentsInChildren(boxes, false);
        for (const Engine::BoxCollider* b : boxes) {
            if (b->IsTrigger() || !b->Enabled()) continue;
            const Engine::Transform& t = b->GetTransform();
            const Engine::Vector3 size = Engine::Vector3::Scale(b->Size(), t.LossyScale());
            const Engine::Vector3 centre = t.TransformPoint(b->Center());
            DrawItem item;
            item.model = Engine::Matrix4x4::TRS(centre, t.Rotation(), size);
            item.buffers = box;
            item.look = path;
            item.pattern = 2;
            ground.push_back(item);
            // The box's floor rectangle (its rotation aside), with a margin props keep from it.
            walkable.push_back({centre.x - std::abs(size.x) * 0.5f - SceneryMargin,
                                centre.z - std::abs(size.z) * 0.5f - SceneryMargin,
                                centre.x + std::abs(size.x) * 0.5f + SceneryMargin,
                                centre.z + std::abs(size.z) * 0.5f + SceneryMargin});
            const Engine::Vector3 top = centre + Engine::Vector3{0, size.y * 0.5f, 0};
            if (!any) low = high = top;
            low = Engine::Vector3::Min(low, top);
            high = Engine::Vector3::Max(high, top);
            any = true;
        }
    }
    if (!any) return;
    lowest = low;
    highest = high;
    SurfaceLook field;
    field.color = FieldColor;
    field.renderQueue = 1999;
    const Engine::Vector3 centre{(low.x + high.x) * 0.5f, low.y - FieldBelowPath, (low.z + high.z) * 0.5f};
    groundCentre = {centre.x, high.y, centre.z};
    DrawItem item;
    item.model =
        Engine::Matrix4x4::TRS(centre, Engine::Quaternion::Identity(), {FieldSize, 0.01f, FieldSize});
    item.buffers = box;
    item.look = field;
    item.pattern = 1;
    ground.push_back(item);
}

void CollectScenery(Engine::Context& context, MeshCache& meshes, const std::vector<Scenery::Area>& walkable,
                    Engine::Vector3 low, Engine::Vector3 high, std::vector<DrawItem>& scenery) {
    LevelsData::BiomType biome = LevelsData::BiomType::Abstract;
    if (const LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
        loader && loader->SelectedLevel())
        biome = loader->SelectedLevel()->biomType;
    std::vector<Scenery::Clear> clear;
    for (const Weapons::WeaponsControl::WeaponsManager* stand :
         context.world.FindObjectsOfType<Weapons::WeaponsControl::WeaponsManager>())
        clear.push_back({stand->GetTransform().Position(), StandClearance});
    for (const CharactersLogic::TotemControlller* chest :
         context.world.FindObjectsOfType<CharactersLogic::TotemControlller>())
        clear.push_back({chest->GetTransform().Position(), ChestClearance});
    std::vector<Scenery::Piece> pieces;
    Scenery::Place(biome, low, high, SceneryReach, low.y - FieldBelowPath + 0.005f, walkable, clear, pieces);
    for (const Scenery::Piece& piece : pieces) {
        DrawItem item;
        item.model = piece.model;
        item.buffers = &meshes.Get(piece.shape);
        item.look.color = piece.color;
        item.look.emission = piece.color * piece.glow;
        item.outline = true;
        scenery.push_back(item);
    }
}

// A stable phase per character from its name (its GUID), so the crowd does not step in unison.
float PhaseOf(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<float>(h % 6283u) * 0.001f;
}

void CollectCharacters(Engine::Context& context, WorldRenderer::SceneStates& states,
                       std::unordered_map<const Engine::Renderer*, Dressing>& dressings,
                       std::vector<Shadow>& shadows) {
    std::vector<Engine::Renderer*> renderers;
    for (const CharactersLogic::CharacterController* character :
         context.world.FindObjectsOfType<CharactersLogic::CharacterController>()) {
        WorldRenderer::StateTint tint;
        // Frozen while slowed: the freeze flag itself stays set for life, the agent's speed eases
        // back to its first-frame value once a freeze ends, and the tint fades with it.
        const auto* freezer = character->freezer.Get();
        const auto* agent = freezer ? freezer->agent.Get() : nullptr;
        if (freezer && agent && freezer->IsFreezed() && freezer->oldAgentSpeed > 0) {
            const float slowed = 1.0f - agent->speed / freezer->oldAgentSpeed;
            tint.frozen = std::clamp(slowed / (1.0f - CharactersLogic::Freezer::SlowFactor), 0.0f, 1.0f);
        }
        if (const auto* p = character->poison.Get(); p && p->IsPoisoned()) tint.poisoned = true;
        Dressing dressing;
        dressing.family = character->family;
        const Engine::GameObject& object = character->GetGameObject();
        dressing.root = object.GetTransform().Position();
        dressing.dead = character->lives <= 0.0f;
        if (const auto* walker = object.GetComponent<Engine::NavMeshAgent>();
            walker && character->lives > 0.0f) {
            const float speed = std::min(walker->Velocity().Magnitude() / FullWalkSpeed, 1.0f);
            dressing.motion[0] = PhaseOf(object.Name());
            dressing.motion[1] = WalkBob * speed;
            dressing.motion[2] = WalkSquash * speed;
        }
        renderers.clear();
        character->GetGameObject().GetComponentsInChildren(renderers);
        bool any = false;
        Engine::Vector3 low, high;
        for (const Engine::Renderer* r : renderers) {
            if (!r->Enabled()) continue;
            if (tint.frozen > 0 || tint.poisoned) states[r] = tint;
            dressings[r] = dressing;
            const Engine::Bounds b = r->GetBounds();
            if (!any) low = b.Min(), high = b.Max();
            low = Engine::Vector3::Min(low, b.Min());
            high = Engine::Vector3::Max(high, b.Max());
            any = true;
        }
        if (!any || character->lives <= 0.0f) continue;
        const float radius = 0.6f * std::max(high.x - low.x, high.z - low.z);
        shadows.push_back({{(low.x + high.x) * 0.5f, low.y + ShadowLift, (low.z + high.z) * 0.5f}, radius});
    }
}

void AddGlow(std::unordered_map<const Engine::Renderer*, Engine::Color>& glows, Engine::GameObject& object,
             Engine::Color light) {
    std::vector<Engine::Renderer*> renderers;
    object.GetComponentsInChildren(renderers);
    for (const Engine::Renderer* r : renderers) {
        Engine::Color& g = glows[r];
        g = {g.r + light.r, g.g + light.g, g.b + light.b, 1};
    }
}

void CollectHighlights(Engine::Context& context,
                       std::unordered_map<const Engine::Renderer*, Engine::Color>& glows,
                       std::vector<GroundGlow>& groundGlows) {
    for (CharactersLogic::TotemControlller* chest :
         context.world.FindObjectsOfType<CharactersLogic::TotemControlller>()) {
        const float tiers =
            static_cast<float>(std::clamp(chest->health, 0, CharactersLogic::TotemControlller::Tiers));
        if (tiers <= 0) continue;
        Engine::GameObject& object = chest->GetGameObject();
        AddGlow(glows, object, ChestGlow * (ChestLightPerTier * tiers));
        Engine::Vector3 at = object.GetTransform().Position();
        at.y += ShadowLift;
        groundGlows.push_back({at,
                               ChestGlowRadiusPerTier * (1.0f + tiers),
                               {ChestGlow.r, ChestGlow.g, ChestGlow.b, ChestGlowAlphaPerTier * tiers}});
    }
    // A weapon is picked for the next tapped stand (a selected card, or the front-end's pick).
    const Weapons::WeaponsControl::WeaponController* controller =
        Weapons::WeaponsControl::WeaponController::Instance.Get();
    if (!controller || !controller->selecting) return;
    const float pulse =
        0.5f + 0.5f * std::sin(context.time.UnscaledTime() * 2.0f * Engine::Mathf::PI * StandPulseHz);
    const auto& stands = controller->GetManagers();
    for (std::size_t i = 0; i < stands.size(); ++i) {
        auto* stand = stands[i].Get();
        const bool locked = i < controller->lockedForTutoral.size() && controller->lockedForTutoral[i];
        if (!stand || locked ||
            !stand->GetGameObject().CompareTag(Weapons::WeaponsControl::WeaponController::SelectableTag))
            continue;
        const float light = 0.35f + 0.65f * pulse;
        AddGlow(glows, stand->GetGameObject(), StandGlow * light);
        Engine::Vector3 at = stand->GetTransform().Position();
        at.y += ShadowLift;
        groundGlows.push_back({at, StandGlowRadius, {1.0f, 0.88f, 0.35f, 0.3f + 0.4f * light}});
    }
}

// The round stand's column: "Body" under "Column" of an object with a WeaponsManager, a cylinder.
bool IsStandColumn(const Engine::Renderer& r, const Engine::Mesh& mesh) {
    if (mesh.Type() != Engine::PrimitiveType::Cylinder || r.GetGameObject().Name() != "Body") return false;
    const Engine::Transform* column = r.GetTransform().Parent();
    if (!column || column->GetGameObject().Name() != "Column") return false;
    const Engine::Transform* stand = column->Parent();
    return stand && stand->GetGameObject().GetComponent<Weapons::WeaponsControl::WeaponsManager>() != nullptr;
}

// The frame a look is placed in: the renderer's world matrix without its own scale.
Engine::Matrix4x4 LookFrame(const Engine::Renderer& r) {
    const Engine::Transform& t = r.GetTransform();
    const Engine::Vector3 s = t.LocalScale();
    auto inverse = [](float v) { return std::abs(v) > 1e-6f ? 1.0f / v : 0.0f; };
    return t.LocalToWorldMatrix() * Engine::Matrix4x4::TRS({}, Engine::Quaternion::Identity(),
                                                           {inverse(s.x), inverse(s.y), inverse(s.z)});
}

// Adds the parts of a procedural look dressing the renderer `r`, drawn otherwise as `plain`; `dead`
// for a character killed.
void AddLooks(MeshCache& meshes, const Engine::Renderer& r, const DrawItem& plain,
              std::span<const LookPart> parts, const WorldRenderer::StateTint* tint, bool dead,
              std::vector<DrawItem>& opaque, std::vector<DrawItem>& transparent) {
    const auto& materials = r.GetSharedMaterials();
    const Engine::Material* material = materials.empty() ? nullptr : materials.front().get();
    Engine::Matrix4x4 frame = LookFrame(r);
    const Engine::Color own = plain.look.color;
    // The death pop: a dead character swells about its feet as its surface fades away.
    if (dead && plain.look.transparent) {
        const float pop = 1.0f + DeathPop * (1.0f - std::clamp(own.a, 0.0f, 1.0f));
        const Engine::Vector3 at = plain.root;
        frame = Engine::Matrix4x4::TRS(at, Engine::Quaternion::Identity(), {pop, pop, pop}) *
                Engine::Matrix4x4::TRS(at * -1.0f, Engine::Quaternion::Identity(), {1, 1, 1}) * frame;
    }
    for (const LookPart& part : parts) {
        DrawItem item = plain;
        item.buffers = &meshes.Get(part.shape);
        // Small painted details (eyes, bolts) would be all outline at phone size.
        item.outline = part.body || std::max({part.size.x, part.size.y, part.size.z}) >= 0.3f;
        item.model =
            frame * Engine::Matrix4x4::TRS(
                        part.centre, Engine::Quaternion::Euler(part.pitch, part.yaw, part.roll), part.size);
        if (part.body) {
            item.look.color = {own.r * part.shade, own.g * part.shade, own.b * part.shade, own.a};
        } else {
            const float alpha = item.look.color.a;
            item.look = SurfaceLook::Of(material, part.color);
            item.look.color.a = alpha;
            item.look.transparent = plain.look.transparent;
            item.look.renderQueue = plain.look.renderQueue;
            const Engine::Color lit = item.look.emission;
            item.look.emission = {lit.r + part.color.r * part.glow, lit.g + part.color.g * part.glow,
                                  lit.b + part.color.b * part.glow, 1};
            // The frozen or poisoned tint covers the details as it covers the body.
            if (tint) ApplyStateTint(item.look, *tint);
        }
        (item.look.transparent ? transparent : opaque).push_back(item);
    }
}

} // namespace

// Needs the GL context still current. If the owner has called Shutdown already, the buffer and
// array names are zero by now and are not deleted twice.
WorldRenderer::~WorldRenderer() {
    Shutdown();
}

bool WorldRenderer::Init(std::string& error) {
    if (!meshShader.Build("world mesh", MeshVertex, MeshFragment, error)) return false;
    if (!particleShader.Build("particle", ParticleVertex, ParticleFragment, error)) return false;
    glGenBuffers(1, &instanceVbo);
    meshes.SetInstanceLayout(instanceVbo, InstanceAttributes);
    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleVbo);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    const GLsizei stride = ParticleFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void WorldRenderer::Shutdown() {
    meshes.Release();
    meshShader.Release();
    particleShader.Release();
    if (particleVbo) glDeleteBuffers(1, &particleVbo);
    if (particleVao) glDeleteVertexArrays(1, &particleVao);
    if (instanceVbo) glDeleteBuffers(1, &instanceVbo);
    particleVbo = particleVao = instanceVbo = 0;
}

void WorldRenderer::Draw(Engine::Context& context, int width, int height) {
    drawnRenderers = drawnParticles = 0;
    stats = {};
    glViewport(0, 0, width, height);
    glDisable(GL_CULL_FACE);
    Engine::Camera* main = Engine::Camera::Main(context.world);
    if (!main) {
        // Between scenes: the clear colour of the default camera.
        const Engine::Color bg = Engine::Camera().backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    outlinePixels[0] = std::max(1.0f, OutlinePixels * static_cast<float>(height) / 960.0f) * 2.0f /
                       static_cast<float>(std::max(width, 1));
    outlinePixels[1] = std::max(1.0f, OutlinePixels * static_cast<float>(height) / 960.0f) * 2.0f /
                       static_cast<float>(std::max(height, 1));
    TrackEffects(context);
    Scene scene;
    scene.renderers = context.world.FindObjectsOfType<Engine::Renderer>();
    for (Engine::Light* light : context.world.FindObjectsOfType<Engine::Light>()) {
        if (light->type == Engine::LightType::Directional) {
            scene.lightDirection = light->GetTransform().Forward().Normalized();
            scene.lightColor = light->color * light->intensity;
            break;
        }
    }
    std::vector<Scenery::Area> walkable;
    Engine::Vector3 low, high;
    CollectGround(context, meshes, scene.ground, scene.groundCentre, walkable, low, high);
    scene.hasGround = !scene.ground.empty();
    if (scene.hasGround) CollectScenery(context, meshes, walkable, low, high, scene.scenery);
    CollectCharacters(context, scene.states, scene.dressings, scene.shadows);
    CollectHighlights(context, scene.glows, scene.groundGlows);
    const Engine::RenderSettings& rs = context.renderSettings;
    scene.ambient = rs.ambientLight * rs.ambientIntensity;

    const Engine::Color bg = main->backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawCamera(context, *main, scene);
    for (const auto& handle : main->cameraStack) {
        const Engine::Camera* overlay = handle.Get();
        if (!overlay || overlay == main || !overlay->Enabled() ||
            !overlay->GetGameObject().ActiveInHierarchy())
            continue;
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCamera(context, *overlay, scene);
    }
    stats.meshUploads = meshes.TakeUploads();
    if (++frames % 120 == 0) meshes.Sweep();
}

void WorldRenderer::DrawCamera(Engine::Context& context, const Engine::Camera& camera, const Scene& scene) {
    const Engine::Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    const Engine::Vector3 eye = camera.GetTransform().Position();

    std::vector<DrawItem> opaque, transparent;
    for (const Engine::Renderer* r : scene.renderers) {
        if (!r->Enabled() || !camera.cullingMask.Contains(r->GetGameObject().Layer())) continue;
        auto mesh = MeshOf(*r);
        if (!mesh) continue;
        const auto& materials = r->GetSharedMaterials();
        DrawItem item;
        item.model = r->GetTransform().LocalToWorldMatrix();
        item.buffers = &meshes.Get(mesh);
        item.look = SurfaceLook::Of(materials.empty() ? nullptr : materials.front().get());
        item.distance = Engine::Vector3::Distance(r->GetBounds().center, eye);
        item.outline = true;
        if (item.look.transparent && item.look.color.a <= 0.0f) continue;
        if (auto state = scene.states.find(r); state != scene.states.end())
            ApplyStateTint(item.look, state->second);
        if (auto glow = scene.glows.find(r); glow != scene.glows.end()) {
            const Engine::Color g = glow->second;
            item.look.emission = {item.look.emission.r + g.r, item.look.emission.g + g.g,
                                  item.look.emission.b + g.b, 1};
        }
        ++drawnRenderers;
        std::span<const LookPart> parts;
        bool dead = false;
        if (auto dressing = scene.dressings.find(r); dressing != scene.dressings.end()) {
            const Dressing& d = dressing->second;
            std::copy(std::begin(d.motion), std::end(d.motion), item.motion);
            item.root = d.root;
            dead = d.dead;
            parts = CharacterLook::Of(d.family, r->GetGameObject().Name());
        } else {
            parts = CharacterLook::OfChest(r->GetGameObject().Name());
            if (parts.empty() && IsStandColumn(*r, *mesh)) parts = CharacterLook::OfStandColumn();
        }
        if (!parts.empty()) {
            const auto state = scene.states.find(r);
            AddLooks(meshes, *r, item, parts, state == scene.states.end() ? nullptr : &state->second, dead,
                     opaque, transparent);
            continue;
        }
        (item.look.transparent ? transparent : opaque).push_back(std::move(item));
    }
    // The ground is drawn by the cameras that see the default layer.
    if (camera.cullingMask.Contains(0)) {
        opaque.insert(opaque.begin(), scene.ground.begin(), scene.ground.end());
        opaque.insert(opaque.end(), scene.scenery.begin(), scene.scenery.end());
    }
    // Opaque surfaces by render queue, then by shape, so that each run of one shape is one draw.
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.look.renderQueue != b.look.renderQueue) return a.look.renderQueue < b.look.renderQueue;
        if (a.buffers->vao != b.buffers->vao) return a.buffers->vao < b.buffers->vao;
        return a.outline > b.outline;
    });
    std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.look.renderQueue != b.look.renderQueue) return a.look.renderQueue < b.look.renderQueue;
        return a.distance > b.distance;
    });

    // Every instance of the camera in one upload: the opaque ones, then the transparent ones.
    instanceData.clear();
    for (const DrawItem& item : opaque)
        PutInstance(instanceData, item);
    for (const DrawItem& item : transparent)
        PutInstance(instanceData, item);
    stats.instances += static_cast<int>(opaque.size() + transparent.size());
    if (instanceData.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(float)),
                 instanceData.data(), GL_STREAM_DRAW);
    ++stats.uploads;
    stats.uploadBytes += static_cast<std::int64_t>(instanceData.size() * sizeof(float));

    meshShader.Use();
    glUniformMatrix4fv(meshShader.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection.m[0][0]);
    glUniform3f(meshShader.Uniform("uLightDirection"), scene.lightDirection.x, scene.lightDirection.y,
                scene.lightDirection.z);
    glUniform3f(meshShader.Uniform("uLightColor"), scene.lightColor.r, scene.lightColor.g,
                scene.lightColor.b);
    glUniform3f(meshShader.Uniform("uAmbient"), std::max(scene.ambient.r, MinimumAmbient),
                std::max(scene.ambient.g, MinimumAmbient), std::max(scene.ambient.b, MinimumAmbient));
    glUniform3f(meshShader.Uniform("uEye"), eye.x, eye.y, eye.z);
    glUniform1f(meshShader.Uniform("uTime"), context.time.Now());
    glUniform2f(meshShader.Uniform("uOutlinePixels"), outlinePixels[0], outlinePixels[1]);
    stats.stateChanges += 9;
    const Engine::RenderSettings& rs = context.renderSettings;
    if (rs.fog) {
        const int fogMode = rs.fogMode == Engine::FogMode::Linear        ? 1
                            : rs.fogMode == Engine::FogMode::Exponential ? 2
                                                                         : 3;
        glUniform1i(meshShader.Uniform("uFogMode"), fogMode);
        glUniform3f(meshShader.Uniform("uFogColor"), rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
        glUniform3f(meshShader.Uniform("uFog"), rs.fogStartDistance, rs.fogEndDistance, rs.fogDensity);
    } else if (scene.hasGround) {
        // A scene without fog still gets a light haze far beyond the play area, so the field
        // fades into the distance instead of ending in a hard line; the play area stays clear.
        const float d = Engine::Vector3::Distance(eye, scene.groundCentre);
        glUniform1i(meshShader.Uniform("uFogMode"), 1);
        glUniform3f(meshShader.Uniform("uFogColor"), HazeColor.r, HazeColor.g, HazeColor.b);
        glUniform3f(meshShader.Uniform("uFog"), d * HazeStart, d * HazeEnd, 0.0f);
    } else {
        glUniform1i(meshShader.Uniform("uFogMode"), 0);
    }
    stats.stateChanges += 3;
    const int outlineLocation = meshShader.Uniform("uOutline");

    // Draws the items [first, last) of one list, whose instances start at `base` in the upload,
    // one instanced draw per run of one shape (and, for the outline pass, only outlined items).
    auto drawRuns = [&](const std::vector<DrawItem>& items, std::size_t base, bool outlines) {
        for (std::size_t i = 0; i < items.size();) {
            std::size_t j = i + 1;
            while (j < items.size() && items[j].buffers == items[i].buffers &&
                   items[j].outline == items[i].outline)
                ++j;
            const MeshCache::Buffers& b = *items[i].buffers;
            if (b.indexCount > 0 && (!outlines || items[i].outline)) {
                glBindVertexArray(b.vao);
                PointInstances(instanceVbo, (base + i) * InstanceFloats * sizeof(float), false);
                glDrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr,
                                        static_cast<GLsizei>(j - i));
                stats.stateChanges += 2 + 8; // the vertex array, the instance buffer, its pointers
                ++stats.drawCalls;
            }
            i = j;
        }
    };
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // The outlines first: the surfaces drawn next cover them everywhere but on the silhouettes.
    glUniform1i(outlineLocation, 1);
    drawRuns(opaque, 0, true);
    glUniform1i(outlineLocation, 0);
    stats.stateChanges += 2;
    drawRuns(opaque, 0, false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (camera.cullingMask.Contains(0)) DrawShadows(scene, &viewProjection.m[0][0]);
    meshShader.Use();
    drawRuns(transparent, opaque.size(), false);
    DrawParticles(context, camera, &viewProjection.m[0][0]);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    stats.stateChanges += 8;
}

void WorldRenderer::DrawShadows(const Scene& scene, const float* viewProjection) {
    if (scene.shadows.empty() && scene.groundGlows.empty()) return;
    particleVertices.clear();
    for (const GroundGlow& glow : scene.groundGlows) {
        for (const auto& k : SpriteCorners) {
            const Engine::Vector3 v =
                glow.centre + Engine::Vector3{k[0] * glow.radius, 0, k[1] * glow.radius};
            particleVertices.insert(particleVertices.end(), {v.x, v.y, v.z, k[0], k[1], glow.color.r,
                                                             glow.color.g, glow.color.b, glow.color.a});
        }
    }
    for (const Shadow& shadow : scene.shadows) {
        for (const auto& k : SpriteCorners) {
            const Engine::Vector3 v =
                shadow.centre + Engine::Vector3{k[0] * shadow.radius, 0, k[1] * shadow.radius};
            particleVertices.insert(particleVertices.end(),
                                    {v.x, v.y, v.z, k[0], k[1], 0.05f, 0.07f, 0.04f, ShadowAlpha});
        }
    }
    DrawSprites(viewProjection);
}

void WorldRenderer::DrawParticles(Engine::Context& context, const Engine::Camera& camera,
                                  const float* viewProjection) {
    particleVertices.clear();
    const Engine::Transform& eye = camera.GetTransform();
    const Engine::Vector3 right = eye.Right(), up = eye.Up();
    for (const Engine::ParticleSystem* system : context.world.FindObjectsOfType<Engine::ParticleSystem>()) {
        if (system->ParticleCount() == 0 || !camera.cullingMask.Contains(system->GetGameObject().Layer()))
            continue;
        const Engine::Color tint =
            system->material ? SurfaceLook::Of(system->material.get()).color : Engine::Color::White();
        const float tintAlpha =
            system->material ? std::clamp(system->material->GetColor().a, 0.0f, 1.0f) : 1.0f;
        const bool local = system->simulationSpace == Engine::ParticleSimulationSpace::Local;
        const Engine::Matrix4x4& toWorld = system->GetTransform().LocalToWorldMatrix();
        for (const Engine::Particle& p : system->Particles()) {
            const Engine::Vector3 centre = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
            const float half = 0.5f * p.size;
            const Engine::Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b,
                                  p.color.a * tintAlpha};
            for (const auto& k : SpriteCorners) {
                const Engine::Vector3 v = centre + right * (k[0] * half) + up * (k[1] * half);
                particleVertices.insert(particleVertices.end(),
                                        {v.x, v.y, v.z, k[0], k[1], c.r, c.g, c.b, c.a});
            }
            ++drawnParticles;
        }
    }
    if (camera.cullingMask.Contains(0)) AddEffectSprites(context, right, up);
    if (particleVertices.empty()) return;
    DrawSprites(viewProjection);
}

void WorldRenderer::TrackEffects(Engine::Context& context) {
    // Trails: the projectiles alive now, each adding its position once it has moved on.
    std::vector<Trail> alive;
    for (const Weapons::BulletBehaviour* bullet :
         context.world.FindObjectsOfType<Weapons::BulletBehaviour>()) {
        Engine::GameObject& object = bullet->GetGameObject();
        const Engine::Handle<Engine::GameObject> handle(&object);
        Trail trail;
        for (const Trail& t : trails)
            if (t.object == handle) trail = t;
        trail.object = handle;
        const Engine::Vector3 at = object.GetTransform().Position();
        if (trail.count == 0 || Engine::Vector3::Distance(at, trail.points[0]) >= TrailSpacing) {
            for (int i = std::min(trail.count, static_cast<int>(trail.points.size()) - 1); i > 0; --i)
                trail.points[static_cast<std::size_t>(i)] = trail.points[static_cast<std::size_t>(i - 1)];
            trail.points[0] = at;
            trail.count = std::min(trail.count + 1, static_cast<int>(trail.points.size()));
        }
        alive.push_back(trail);
    }
    trails = std::move(alive);

    // Flashes: the shots posted since the last frame, at the weapon's muzzle when it has one.
    const float now = context.time.UnscaledTime();
    std::erase_if(flashes, [now](const Flash& f) { return now - f.born > FlashSeconds; });
    const auto* sound = context.services.Find<Platform::SoundEngine>();
    if (!sound) return;
    const auto& posts = sound->Posts();
    auto first = posts.end();
    while (first != posts.begin() && std::prev(first)->playingId > lastPost)
        --first;
    for (auto it = first; it != posts.end(); ++it) {
        lastPost = it->playingId;
        Engine::GameObject* object = it->object.Get();
        if (!object || !IsShot(it->eventName)) continue;
        Engine::Transform* muzzle = Base::Helpers::FindRecursive(object->GetTransform(), "Muzzle");
        const Engine::Vector3 at =
            muzzle ? muzzle->Position() : object->GetTransform().Position() + Engine::Vector3{0, 1.0f, 0};
        flashes.push_back({at, now});
    }
}

void WorldRenderer::AddEffectSprites(Engine::Context& context, Engine::Vector3 right, Engine::Vector3 up) {
    auto sprite = [&](Engine::Vector3 centre, float size, Engine::Color c) {
        const float half = 0.5f * size;
        for (const auto& k : SpriteCorners) {
            const Engine::Vector3 v = centre + right * (k[0] * half) + up * (k[1] * half);
            particleVertices.insert(particleVertices.end(), {v.x, v.y, v.z, k[0], k[1], c.r, c.g, c.b, c.a});
        }
    };
    for (const Trail& t : trails)
        for (int i = 1; i < t.count; ++i) {
            const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(t.points.size());
            sprite(t.points[static_cast<std::size_t>(i)], TrailSize * (0.4f + 0.6f * fade),
                   {1.0f, 0.93f, 0.7f, 0.55f * fade});
        }
    const float now = context.time.UnscaledTime();
    for (const Flash& f : flashes) {
        const float t = std::clamp((now - f.born) / FlashSeconds, 0.0f, 1.0f);
        sprite(f.at, FlashSize * (0.6f + 0.6f * t), {1.0f, 0.85f, 0.35f, 0.95f * (1.0f - t)});
        sprite(f.at, FlashSize * 0.45f, {1.0f, 1.0f, 0.85f, 1.0f - t});
    }
}

void WorldRenderer::DrawSprites(const float* viewProjection) {
    particleShader.Use();
    glUniformMatrix4fv(particleShader.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices.size() * sizeof(float)),
                 particleVertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices.size() / ParticleFloats));
    stats.stateChanges += 4;
    ++stats.drawCalls;
    ++stats.uploads;
    stats.uploadBytes += static_cast<std::int64_t>(particleVertices.size() * sizeof(float));
}

} // namespace App::Desktop
