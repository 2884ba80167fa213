/*
 * Turns the engine's world into OpenGL draw calls once per frame. Draw gathers what the cameras
 * share (renderers, light, ground boxes, character tints and shadows) into a single Scene, then
 * runs DrawCamera for the main camera and for each active overlay in its stack. DrawCamera culls
 * by layer, sorts opaque and transparent items, and draws opaque surfaces, shadows, transparent
 * surfaces and particles in that order. Shadows and particles take turns in the same
 * particleVertices buffer, so one must be drawn before the other is filled. Init has to succeed
 * before Draw, and Shutdown needs the GL context still current.
 */
#include "app/desktop/WorldRenderer.h"

#include "app/desktop/Gl.h"
#include "app/desktop/SurfaceLook.h"
#include "engine/Context.h"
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

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace App::Desktop {

namespace {

// The normal leaves here unnormalised, since interpolation would spoil its length anyway;
// MeshFragment normalises it per pixel. uNormalMatrix is filled by NormalMatrix().
const char* MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

// Two-sided: the normal is turned toward the eye, so neither winding nor mirrored scales matter.
// Lighting: the directional light's diffuse term, a hemisphere ambient (faces turned to the sky get
// a little more than faces turned to the ground), a soft highlight, then the surface's emission and
// the scene's fog. The ground's patterns are a low-frequency value noise in world x/z, so the field
// and the path read as surfaces rather than flat paint.
const char* MeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFog; // start, end, density
uniform int uPattern; // 0 none, 1 grass field, 2 path
out vec4 fragColor;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1, 0)), u.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), u.x), u.y);
}
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = uEye - vWorld;
    vec3 v = normalize(toEye);
    if (dot(n, toEye) < 0.0) n = -n;
    vec3 base = uColor.rgb;
    if (uPattern != 0) {
        vec2 p = vWorld.xz;
        float broad = Noise(p * 0.18) * 0.6 + Noise(p * 0.55) * 0.4;
        float fine = Noise(p * 0.9);
        float k = uPattern == 1 ? (broad - 0.5) * 0.20 + (fine - 0.5) * 0.05 : (broad - 0.5) * 0.08 + (fine - 0.5) * 0.03;
        base *= 1.0 + k;
    }
    vec3 l = -uLightDirection;
    float diffuse = max(dot(n, l), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 ambient = uAmbient * mix(0.75, 1.1, sky);
    float highlight = uPattern != 0 ? 0.0 : pow(max(dot(reflect(-l, n), v), 0.0), 24.0) * 0.18;
    vec3 c = base * (ambient + uLightColor * diffuse * 0.85) + uLightColor * highlight + uEmission;
    float d = length(toEye);
    float f = 1.0;
    if (uFogMode == 1) f = uFog.y > uFog.x ? (uFog.y - d) / (uFog.y - uFog.x) : (d < uFog.y ? 1.0 : 0.0);
    else if (uFogMode == 2) f = exp(-uFog.z * d);
    else if (uFogMode == 3) f = exp(-(uFog.z * d) * (uFog.z * d));
    c = mix(uFogColor, c, clamp(f, 0.0, 1.0));
    fragColor = vec4(c, uColor.a);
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
// Keeps the field under the lowest path box so the two don't fight in the depth test. The field is
// 0.01 thick, so its upper face ends up 0.045 below the lowest path top.
constexpr float FieldBelowPath = 0.05f;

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

// One mesh draw with all it needs. CollectGround and DrawCamera fill it by position in braces, so
// the order of the fields matters; DrawCamera leaves out the last one and gets pattern 0.
struct DrawItem {
    Engine::Matrix4x4 model;
    std::shared_ptr<const Engine::Mesh> mesh;
    SurfaceLook look;
    // From the eye to the centre of the renderer's bounds. It orders transparent items; the ground
    // is opaque and passes 0.
    float distance;
    int pattern = 0; // the ground's: 1 field, 2 path
};

constexpr Engine::Color FrozenColor{0.78f, 0.94f, 1.0f, 1.0f};
constexpr Engine::Color PoisonedColor{0.48f, 0.92f, 0.28f, 1.0f};

// Poison is applied first and ice second, so ice dominates when both hold: the colour goes 45% of
// the way to green, then up to 60% of what remains towards ice. The glow is added to the
// material's emission instead of replacing it.
void ApplyStateTint(SurfaceLook& look, const WorldRenderer::StateTint& state) {
    auto towards = [&look](Engine::Color to, float amount, Engine::Color glow) {
        // The material's alpha is put back after the blend, so a half-faded character stays just
        // as faded while tinted.
        const float a = look.color.a;
        look.color = Engine::Color::Lerp(look.color, to, amount);
        look.color.a = a;
        // The glow scales with the same amount as the colour: poison adds 0.22 * 0.45, about 0.1,
        // of green.
        look.emission = {look.emission.r + glow.r * amount, look.emission.g + glow.g * amount,
                         look.emission.b + glow.b * amount, 1};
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
// The opacity of the inner part. ParticleFragment holds it out to 0.6 of the radius and then fades
// it to zero.
constexpr float ShadowAlpha = 0.38f;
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

// Using the inverse transpose keeps normals perpendicular to surfaces under uneven scale: with
// scale (2, 1, 1) a normal's x is halved, not doubled. The result is not unit length. It is laid
// out by column, as glUniformMatrix3fv expects without transposing.
void NormalMatrix(const Engine::Matrix4x4& model, float out[9]) {
    const Engine::Matrix4x4 inverse = model.Inverse();
    // The transpose of the inverse: column c, row r of the result is inverse.m[r][c].
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out[c * 3 + r] = inverse.m[r][c];
}

} // namespace

// A snapshot that lives for one call of Draw and is read by each DrawCamera. The renderer
// pointers, here and as keys of the states, are borrowed from the world, so the world must not
// drop renderers while it is in use.
struct WorldRenderer::Scene {
    std::vector<Engine::Renderer*> renderers;
    // The state tints of the characters' renderers, and their shadows.
    WorldRenderer::SceneStates states;
    // The middle of the walkable ground's top, when the scene has any.
    bool hasGround = false;
    // Holds a real position just when hasGround is true; CollectGround leaves it alone otherwise.
    Engine::Vector3 groundCentre;
    std::vector<Shadow> shadows;
    // The walkable boxes of the navigation surfaces and the field under them, in world space.
    std::vector<DrawItem> ground;
    // The fallback for a world without a directional light. MeshFragment does not normalise the
    // direction, so this is chosen close to unit length (about 0.99).
    Engine::Vector3 lightDirection{0.3f, -0.8f, 0.5f};
    Engine::Color lightColor{1, 1, 1, 1};
    // The scene's value as it is; DrawCamera applies the MinimumAmbient floor when it uploads it.
    Engine::Color ambient;
};

namespace {

// Adds one item per solid box and finally one field under them all. Without any box both outputs
// stay as they were, which Draw reads as a scene with no ground.
void CollectGround(Engine::Context& context, std::vector<DrawItem>& ground, Engine::Vector3& groundCentre) {
    const auto box = Engine::Mesh::Primitive(Engine::PrimitiveType::Box);
    SurfaceLook path;
    path.color = PathColor;
    path.renderQueue = 1999; // under everything standing on it
    Engine::Vector3 low, high;
    bool any = false;
    for (const Engine::NavMeshSurface* surface : context.world.FindObjectsOfType<Engine::NavMeshSurface>()) {
        std::vector<Engine::BoxCollider*> boxes;
        surface->GetGameObject().GetComponentsInChildren(boxes, false);
        for (const Engine::BoxCollider* b : boxes) {
            // Triggers and disabled colliders give nothing to stand on, so they are not shown as
            // path.
            if (b->IsTrigger() || !b->Enabled()) continue;
            const Engine::Transform& t = b->GetTransform();
            // Scale is multiplied in per axis and rotation is left to the TRS below: a (2, 1, 3)
            // box under scale (1, 2, 1) becomes (2, 2, 3).
            const Engine::Vector3 size = Engine::Vector3::Scale(b->Size(), t.LossyScale());
            const Engine::Vector3 centre = t.TransformPoint(b->Center());
            ground.push_back({Engine::Matrix4x4::TRS(centre, t.Rotation(), size), box, path, 0, 2});
            const Engine::Vector3 top = centre + Engine::Vector3{0, size.y * 0.5f, 0};
            // The first box seeds both corners. Starting from a zero vector would stretch the
            // range to the world's origin.
            if (!any) low = high = top;
            low = Engine::Vector3::Min(low, top);
            high = Engine::Vector3::Max(high, top);
            any = true;
        }
    }
    if (!any) return;
    SurfaceLook field;
    field.color = FieldColor;
    field.renderQueue = 1999;
    // The range covers the middles of the boxes' tops, not their edges. With tops at (0, 1, 0) and
    // (10, 3, 0) the field is centred at (5, 0.95, 0), below the lowest, while groundCentre
    // becomes (5, 3, 0), level with the highest.
    const Engine::Vector3 centre{(low.x + high.x) * 0.5f, low.y - FieldBelowPath, (low.z + high.z) * 0.5f};
    groundCentre = {centre.x, high.y, centre.z};
    ground.push_back(
        {Engine::Matrix4x4::TRS(centre, Engine::Quaternion::Identity(), {FieldSize, 0.01f, FieldSize}), box,
         field, 0, 1});
}

// Records a tint for each enabled renderer of an affected character, keyed by the renderer so
// DrawCamera can look it up. Characters in their normal state add no entry, which keeps the map
// small.
void CollectCharacters(Engine::Context& context, WorldRenderer::SceneStates& states,
                       std::vector<Shadow>& shadows) {
    std::vector<Engine::Renderer*> renderers;
    for (const CharactersLogic::CharacterController* character :
         context.world.FindObjectsOfType<CharactersLogic::CharacterController>()) {
        WorldRenderer::StateTint tint;
        // Frozen while slowed: the freeze flag itself stays set for life, the agent's speed eases
        // back to its first-frame value once a freeze ends, and the tint fades with it.
        const auto* freezer = character->freezer.Get();
        // Both links may be empty, so the agent is looked up only through a freezer that exists.
        const auto* agent = freezer ? freezer->agent.Get() : nullptr;
        // The speed test also guards the division below.
        if (freezer && agent && freezer->IsFreezed() && freezer->oldAgentSpeed > 0) {
            // Maps the speed range from full to fully slowed onto 0..1. If SlowFactor were 0.5, an
            // agent at speed 3 with an old speed of 4 would be slowed by 0.25 and get frozen =
            // 0.5. The clamp covers speeds outside that range.
            const float slowed = 1.0f - agent->speed / freezer->oldAgentSpeed;
            tint.frozen = std::clamp(slowed / (1.0f - CharactersLogic::Freezer::SlowFactor), 0.0f, 1.0f);
        }
        if (const auto* p = character->poison.Get(); p && p->IsPoisoned()) tint.poisoned = true;
        renderers.clear();
        character->GetGameObject().GetComponentsInChildren(renderers);
        bool any = false;
        Engine::Vector3 low, high;
        for (const Engine::Renderer* r : renderers) {
            // A disabled renderer neither takes a tint nor widens the shadow.
            if (!r->Enabled()) continue;
            if (tint.frozen > 0 || tint.poisoned) states[r] = tint;
            const Engine::Bounds b = r->GetBounds();
            if (!any) low = b.Min(), high = b.Max();
            low = Engine::Vector3::Min(low, b.Min());
            high = Engine::Vector3::Max(high, b.Max());
            any = true;
        }
        // A dead character loses its shadow but keeps its tint, which the loop above has already
        // stored.
        if (!any || character->lives <= 0.0f) continue;
        // 0.6 of the wider horizontal extent lets the disc reach a little past the body: bounds of
        // 1.0 by 0.5 give a radius of 0.6, against a half width of 0.5.
        const float radius = 0.6f * std::max(high.x - low.x, high.z - low.z);
        shadows.push_back({{(low.x + high.x) * 0.5f, low.y + ShadowLift, (low.z + high.z) * 0.5f}, radius});
    }
}

} // namespace

// Needs the GL context still current. If the owner has called Shutdown already, the buffer and
// array names are zero by now and are not deleted twice.
WorldRenderer::~WorldRenderer() {
    Shutdown();
}

// Returns before any buffer exists when a shader fails to build. The vertex layout is recorded
// once in the vertex array, so DrawSprites has just to bind it.
bool WorldRenderer::Init(std::string& error) {
    if (!meshShader.Build("world mesh", MeshVertex, MeshFragment, error)) return false;
    if (!particleShader.Build("particle", ParticleVertex, ParticleFragment, error)) return false;
    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleVbo);
    glBindVertexArray(particleVao);
    // Must be bound before the attribute pointers are set: each pointer remembers the buffer bound
    // at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    const GLsizei stride = ParticleFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    // Byte offsets follow ParticleFloats: position at 0, corner at 12, colour at 20, with a stride
    // of 36.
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
    // Zero marks the names as gone, so a second Shutdown skips the deletes.
    particleVbo = particleVao = 0;
}

// The bound framebuffer is cleared even when there is no main camera, so the previous picture does
// not linger between scenes.
void WorldRenderer::Draw(Engine::Context& context, int width, int height) {
    // The counters add up over the main camera and its overlays, so a renderer seen by two cameras
    // counts twice.
    drawnRenderers = drawnParticles = 0;
    glViewport(0, 0, width, height);
    // Mirrored scales flip the winding, and culling would drop those faces. MeshFragment lights
    // both sides.
    glDisable(GL_CULL_FACE);
    Engine::Camera* main = Engine::Camera::Main(context.world);
    if (!main) {
        // Between scenes: the clear colour of the default camera.
        const Engine::Color bg = Engine::Camera().backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    Scene scene;
    scene.renderers = context.world.FindObjectsOfType<Engine::Renderer>();
    // The first directional light found wins and the search stops there; lights of other types are
    // passed over.
    for (Engine::Light* light : context.world.FindObjectsOfType<Engine::Light>()) {
        if (light->type == Engine::LightType::Directional) {
            // The shader uses the direction as it comes, so it has to be unit length here.
            scene.lightDirection = light->GetTransform().Forward().Normalized();
            scene.lightColor = light->color * light->intensity;
            break;
        }
    }
    CollectGround(context, scene.ground, scene.groundCentre);
    // CollectGround adds the field just when it found a box, so a non-empty list also means
    // groundCentre is set.
    scene.hasGround = !scene.ground.empty();
    CollectCharacters(context, scene.states, scene.shadows);
    const Engine::RenderSettings& rs = context.renderSettings;
    scene.ambient = rs.ambientLight * rs.ambientIntensity;

    const Engine::Color bg = main->backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawCamera(context, *main, scene);
    for (const auto& handle : main->cameraStack) {
        const Engine::Camera* overlay = handle.Get();
        // Skipping the main camera keeps a stack that lists it from drawing the scene a second
        // time.
        if (!overlay || overlay == main || !overlay->Enabled() ||
            !overlay->GetGameObject().ActiveInHierarchy())
            continue;
        // Clearing depth but not colour puts the overlay on top of the picture so far, however
        // near the earlier surfaces were.
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCamera(context, *overlay, scene);
    }
    // Sweeps the mesh cache on every 120th completed frame, about every two seconds at 60 frames
    // per second. Frames without a main camera return earlier and are not counted.
    if (++frames % 120 == 0) meshes.Sweep();
}

// Collects what this camera can see, uploads the values shared by its draws, then issues the
// draws. Uniforms keep their values between cameras, so whatever may differ has to be set again on
// each call.
void WorldRenderer::DrawCamera(Engine::Context& context, const Engine::Camera& camera, const Scene& scene) {
    const Engine::Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    const Engine::Vector3 eye = camera.GetTransform().Position();

    std::vector<DrawItem> opaque, transparent;
    for (const Engine::Renderer* r : scene.renderers) {
        if (!r->Enabled() || !camera.cullingMask.Contains(r->GetGameObject().Layer())) continue;
        auto mesh = MeshOf(*r);
        if (!mesh) continue;
        const auto& materials = r->GetSharedMaterials();
        // The whole mesh takes the look of the renderer's first material; a renderer without
        // materials asks for the look of null.
        DrawItem item{r->GetTransform().LocalToWorldMatrix(), mesh,
                      SurfaceLook::Of(materials.empty() ? nullptr : materials.front().get()),
                      Engine::Vector3::Distance(r->GetBounds().center, eye)};
        // Blending at zero alpha would leave the picture unchanged. Opaque surfaces ignore alpha
        // and are kept.
        if (item.look.transparent && item.look.color.a <= 0.0f) continue;
        if (auto state = scene.states.find(r); state != scene.states.end())
            ApplyStateTint(item.look, state->second);
        (item.look.transparent ? transparent : opaque).push_back(std::move(item));
    }
    // The ground is drawn by the cameras that see the default layer.
    if (camera.cullingMask.Contains(0))
        opaque.insert(opaque.begin(), scene.ground.begin(), scene.ground.end());
    // A stable sort keeps items of equal queue in the order they were gathered, and queue 1999
    // puts the ground ahead of higher queues.
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.look.renderQueue < b.look.renderQueue;
    });
    // Blending needs whatever lies behind to be drawn already, so within a queue the farthest goes
    // first. Stability stops items at equal distance from swapping places between frames.
    std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.look.renderQueue != b.look.renderQueue) return a.look.renderQueue < b.look.renderQueue;
        return a.distance > b.distance;
    });

    // glUniform calls act on the program in use, so this has to come before them.
    meshShader.Use();
    glUniformMatrix4fv(meshShader.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection.m[0][0]);
    glUniform3f(meshShader.Uniform("uLightDirection"), scene.lightDirection.x, scene.lightDirection.y,
                scene.lightDirection.z);
    glUniform3f(meshShader.Uniform("uLightColor"), scene.lightColor.r, scene.lightColor.g,
                scene.lightColor.b);
    // The floor works per channel: an ambient of (0.2, 0.5, 0.1) is sent as (0.38, 0.5, 0.38).
    glUniform3f(meshShader.Uniform("uAmbient"), std::max(scene.ambient.r, MinimumAmbient),
                std::max(scene.ambient.g, MinimumAmbient), std::max(scene.ambient.b, MinimumAmbient));
    glUniform3f(meshShader.Uniform("uEye"), eye.x, eye.y, eye.z);
    const Engine::RenderSettings& rs = context.renderSettings;
    if (rs.fog) {
        // The numbers are the uFogMode cases in MeshFragment. Modes other than linear and
        // exponential use the squared form, 3.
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
        // Without this the mode set for an earlier camera or frame would still apply.
        glUniform1i(meshShader.Uniform("uFogMode"), 0);
    }
    // Looked up once here, not again for each item.
    const int modelLocation = meshShader.Uniform("uModel");
    const int normalLocation = meshShader.Uniform("uNormalMatrix");
    const int colorLocation = meshShader.Uniform("uColor");
    const int emissionLocation = meshShader.Uniform("uEmission");
    const int patternLocation = meshShader.Uniform("uPattern");

    // Serves both lists and relies on meshShader being the current program. Meshes without
    // vertices are left out of the count, while ground boxes are included.
    auto draw = [&](const DrawItem& item) {
        const MeshCache::Buffers& b = meshes.Get(item.mesh);
        if (b.vertexCount == 0) return;
        const Engine::Matrix4x4& model = item.model;
        float normal[9];
        NormalMatrix(model, normal);
        glUniformMatrix4fv(modelLocation, 1, GL_FALSE, &model.m[0][0]);
        glUniformMatrix3fv(normalLocation, 1, GL_FALSE, normal);
        const SurfaceLook& l = item.look;
        glUniform4f(colorLocation, l.color.r, l.color.g, l.color.b, l.color.a);
        glUniform3f(emissionLocation, l.emission.r, l.emission.g, l.emission.b);
        glUniform1i(patternLocation, item.pattern);
        glBindVertexArray(b.vao);
        glDrawArrays(GL_TRIANGLES, 0, b.vertexCount);
        ++drawnRenderers;
    };
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (const DrawItem& item : opaque)
        draw(item);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by opaque ones but write no depth, so one does not cut
    // away another drawn after it.
    glDepthMask(GL_FALSE);
    // Shadows follow the opaque pass so that they darken a finished ground, and appear for the
    // same cameras as the ground.
    if (camera.cullingMask.Contains(0)) DrawShadows(scene, &viewProjection.m[0][0]);
    // DrawShadows may have switched to the particle shader. The mesh uniforms set earlier belong
    // to the program and are still in place.
    meshShader.Use();
    for (const DrawItem& item : transparent)
        draw(item);
    DrawParticles(context, camera, &viewProjection.m[0][0]);
    // glClear respects the depth mask. Left off, it would turn the next overlay's or frame's depth
    // clear into a no-op.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Reuses the particle sprite laid flat: the corners spread along world x and z, and the sprite
// shader rounds and softens the disc.
void WorldRenderer::DrawShadows(const Scene& scene, const float* viewProjection) {
    if (scene.shadows.empty()) return;
    particleVertices.clear();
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

// Gathers the visible particles of all systems into one buffer, so the camera needs a single
// upload and draw.
void WorldRenderer::DrawParticles(Engine::Context& context, const Engine::Camera& camera,
                                  const float* viewProjection) {
    particleVertices.clear();
    const Engine::Transform& eye = camera.GetTransform();
    // Spanning the quads with the camera's own axes makes them parallel to the picture plane.
    const Engine::Vector3 right = eye.Right(), up = eye.Up();
    for (const Engine::ParticleSystem* system : context.world.FindObjectsOfType<Engine::ParticleSystem>()) {
        if (system->ParticleCount() == 0 || !camera.cullingMask.Contains(system->GetGameObject().Layer()))
            continue;
        const Engine::Color tint =
            system->material ? SurfaceLook::Of(system->material.get()).color : Engine::Color::White();
        // The colour comes from SurfaceLook, but the alpha is read from the material directly and
        // clamped.
        const float tintAlpha =
            system->material ? std::clamp(system->material->GetColor().a, 0.0f, 1.0f) : 1.0f;
        // Local particles follow their system's transform, while other positions are already in
        // world space. Either way the size is taken in world units, without the transform's scale.
        const bool local = system->simulationSpace == Engine::ParticleSimulationSpace::Local;
        const Engine::Matrix4x4& toWorld = system->GetTransform().LocalToWorldMatrix();
        for (const Engine::Particle& p : system->Particles()) {
            const Engine::Vector3 centre = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
            // The corners run from -1 to 1, so a particle of size 2 needs a half size of 1.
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
    if (particleVertices.empty()) return;
    DrawSprites(viewProjection);
}

// Expects particleVertices to be non-empty and made of whole vertices. Depth and blend state are
// the caller's, set up in DrawCamera.
void WorldRenderer::DrawSprites(const float* viewProjection) {
    particleShader.Use();
    glUniformMatrix4fv(particleShader.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    // Replaces the whole store on each upload, so the particles can follow the shadows in one
    // frame: GL keeps the old data until the earlier draw is done with it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices.size() * sizeof(float)),
                 particleVertices.data(), GL_STREAM_DRAW);
    // Two sprites are 108 floats, which makes 12 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices.size() / ParticleFloats));
}

} // namespace App::Desktop
