#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

#include <vector>

namespace Engine {
class Image;
}

namespace App::Desktop {

struct SpriteTexture;

// A corner of an image triangle in the element's local space, with its sprite coordinate (0..1 across
// the sprite, y up).
struct UiPoint {
    Engine::Vector2 position;
    Engine::Vector2 uv;
};

// The triangles that draw an image over its rectangle: simple, nine-sliced, or filled (a cut-down
// quad for horizontal and vertical fills, a fan from the fill's pivot for radial ones), exactly the
// region Image::IsFilledAt says shows. Pure geometry, no GL; costs O(1) per image.
class ImageGeometry {
public:
    // Appends triangles (three points each). `sprite` may be null (plain colour: no slicing, no
    // aspect to keep).
    static void Build(const Engine::Image& image, const Engine::Rect& rect, Engine::Vector2 pivot,
                      const SpriteTexture* sprite, std::vector<UiPoint>& out);

    // The largest rectangle of the sprite's aspect inside `rect`, placed by the pivot as the rest of
    // the element is.
    static Engine::Rect FitAspect(const Engine::Rect& rect, Engine::Vector2 pivot, float spriteWidth,
                                  float spriteHeight);
    // The radial fill's region of the unit square as a fan around `centre` (uv space): the first
    // point is the centre, then the boundary from the sweep's start to its end.
    static void RadialFan(Engine::Vector2 centre, Engine::Vector2 start, float rangeDegrees, float fill,
                          bool clockwise, std::vector<Engine::Vector2>& fan);
};

} // namespace App::Desktop
