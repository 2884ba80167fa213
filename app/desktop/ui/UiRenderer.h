#pragma once

#include "app/desktop/ui/ImageGeometry.h"
#include "app/desktop/ui/SpriteAtlas.h"
#include "app/desktop/ui/TextCache.h"
#include "app/desktop/ui/UiBatch.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class Context;
class GameObject;
class Graphic;
class RectTransform;
} // namespace Engine

namespace App::Desktop {

// Draws the interface canvases of a world over whatever is in the framebuffer: every active and
// enabled root canvas, in the order the engine's raycaster ranks hits (screen-space canvases without a
// camera above the others, then by sorting order, then later-created roots, then hierarchy order), so
// that what is drawn on top is what a tap reaches. Elements are placed by the same walk and rectangle
// sync the raycaster runs; colours come from Graphic::DrawColor (colour × button tint × canvas-group
// alpha). ScrollRect viewports clip their content. Images draw their sprite (SpriteAtlas) simple,
// sliced or filled; labels are set by TextCache.
//
// Screen coordinates are the engine's (pixels, origin bottom-left, y up, Application's screen size);
// the drawable may be larger (a high-density display): everything scales to it. Canvases placed
// through a camera draw after the world without depth testing. While the loading screen is up, only
// its own canvas draws, so nothing of the level's interface shows before the level. Needs the OpenGL 3.3 core
// context that was current at Init.
class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Compiles the shader and opens the fonts. False with a message when the GL context or the fonts
    // are not usable.
    bool Init(std::string& error);
    // Runs the canvases' layout pass and draws them into a drawable of the given size. Cost: one walk
    // over the active interface objects, a sort of the graphics, and one draw call per change of
    // texture or clip; labels and sprites are made only the first time they are seen.
    void Draw(Engine::Context& ctx, int width, int height);
    // Frees every GL object and font; the context must still be current.
    void Shutdown();

    struct Stats {
        std::size_t graphics = 0;  // graphics drawn in the last frame
        std::size_t drawCalls = 0; // draw calls of the last frame
    };
    const Stats& LastFrame() const { return stats; }
    SpriteAtlas& Sprites() { return atlas; }
    TextCache& Texts() { return texts; }

private:
    struct Item {
        Engine::Graphic* graphic;
        const Engine::Camera* camera; // null: the canvas's world space is the screen
        Engine::Rect rect;
        UiClip clip;
        bool overlay;
        int sortingOrder;
        std::uint64_t rootSequence;
        int depth;
    };
    struct Walk;
    void Visit(Engine::GameObject& object, const Engine::Rect& parentRect, int sortingOrder, UiClip clip,
               Walk& walk);
    UiClip ClipOf(Engine::RectTransform& rt, const Engine::Rect& rect, const Engine::Camera* camera) const;
    bool ToScreen(const Engine::Matrix4x4& m, const Engine::Camera* camera, Engine::Vector2 local,
                  Engine::Vector2& screen) const;
    void DrawImage(const Item& item);
    void DrawText(const Item& item);
    void DrawPlain(const Item& item);
    void Emit(const Item& item, const std::vector<UiPoint>& points, unsigned texture, float r, float g,
              float b, float a, Engine::Vector2 snap = {});

    UiBatch batch;
    SpriteAtlas atlas;
    TextCache texts;
    bool ready = false;
    // Drawable pixels per engine screen pixel.
    float drawScale = 1.0f;
    std::vector<Item> items;
    std::vector<Engine::RectTransform*> viewports;
    std::vector<UiPoint> points;
    Stats stats;
};

} // namespace App::Desktop
