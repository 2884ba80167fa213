#pragma once

#include "app/desktop/LookPart.h"
#include "app/desktop/MeshCache.h"
#include "app/desktop/ShaderProgram.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {
class Camera;
class Context;
class Renderer;
} // namespace Engine

namespace App::Desktop {

// Draws the world as the scene's main camera sees it, then its overlay cameras (each after a depth
// clear) over it: every active, enabled mesh renderer and skinned mesh renderer whose layer the
// camera's culling mask holds, opaque surfaces first (by render queue), then a soft shadow under
// each living character, then transparent ones back to front; then the playing particle effects as
// camera-facing round sprites. Frozen characters are tinted icy and poisoned ones green, over what
// their materials show (the grey fade and dissolve of a dying one included). Lighting is the
// scene's first directional light with the scene's ambient light, and the scene's fog. Skinned
// meshes draw in their bind pose. Reads the scene model only.
//
// Characters and the chest are dressed in procedural looks (CharacterLook) built of the engine's
// primitive shapes; everything else draws its own mesh. Light is banded (toon) with a rim, and
// every opaque surface but the ground gets a dark outline; walking characters bob and squash in the
// vertex stage; projectiles leave a fading trail and a firing weapon a muzzle flash (from the sound
// its shot posts). While a weapon is picked for the next tapped stand, the free stands pulse with light
// and a halo on the ground; the chest glows, on its body and on the ground, by the tiers it has left.
//
// Cost per frame: every shape drawn is an instance; the instances of a camera are uploaded in one
// buffer, and each run of one shape (sorted by render queue, then shape) is one instanced draw
// call, twice for the outlined ones (outline, then surface); one upload and one draw call for the
// characters' shadows and one for all particles of a camera. Stats() reports the figures of the
// last frame. Needs the GL context for every call.
class WorldRenderer {
public:
    WorldRenderer() = default;
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Compiles the shaders; false with `error` when the driver refuses them.
    bool Init(std::string& error);
    // Draws into the bound framebuffer of this size in pixels (the engine's screen size).
    void Draw(Engine::Context& context, int width, int height);
    void Shutdown();

    // Renderers and particles drawn in the last frame.
    int DrawnRenderers() const { return drawnRenderers; }
    int DrawnParticles() const { return drawnParticles; }

    // What the last frame cost on the CPU side of the driver.
    struct DrawStats {
        int drawCalls = 0;
        // Program, vertex array, attribute, uniform and fixed-function state set.
        int stateChanges = 0;
        // Buffer uploads (instances, sprites) and their bytes, and meshes uploaded for the first time.
        int uploads = 0;
        std::int64_t uploadBytes = 0;
        int meshUploads = 0;
        // Shapes drawn (each part of a procedural look is one).
        int instances = 0;
    };
    const DrawStats& Stats() const { return stats; }

    // How a character's state shows on its renderers: `frozen` 0..1 blends towards ice (1 while
    // fully slowed, fading as it recovers), `poisoned` towards green.
    struct StateTint {
        float frozen = 0;
        bool poisoned = false;
    };
    using SceneStates = std::unordered_map<const Engine::Renderer*, StateTint>;

private:
    struct Scene;
    void DrawShadows(const Scene& scene, const float* viewProjection);
    void DrawCamera(Engine::Context& context, const Engine::Camera& camera, const Scene& scene);
    void DrawParticles(Engine::Context& context, const Engine::Camera& camera, const float* viewProjection);
    // Draws particleVertices as camera-facing sprite triangles.
    void DrawSprites(const float* viewProjection);
    // Follows the flying projectiles and the weapons that fired this frame (their sound posts).
    void TrackEffects(Engine::Context& context);
    void AddEffectSprites(Engine::Context& context, Engine::Vector3 right, Engine::Vector3 up);

    // The last positions of a projectile in flight, newest first.
    struct Trail {
        Engine::Handle<Engine::GameObject> object;
        std::array<Engine::Vector3, 8> points;
        int count = 0;
    };
    // A muzzle flash: where, and since when (real time).
    struct Flash {
        Engine::Vector3 at;
        float born;
    };
    std::vector<Trail> trails;
    std::vector<Flash> flashes;
    std::uint32_t lastPost = 0;

    ShaderProgram meshShader;
    ShaderProgram particleShader;
    MeshCache meshes;
    unsigned instanceVbo = 0;
    std::vector<float> instanceData;
    float outlinePixels[2] = {0, 0};
    DrawStats stats;
    unsigned particleVao = 0;
    unsigned particleVbo = 0;
    std::vector<float> particleVertices;
    int drawnRenderers = 0;
    int drawnParticles = 0;
    int frames = 0;
};

} // namespace App::Desktop
