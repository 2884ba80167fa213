#pragma once

#include "engine/math/Color.h"

namespace Engine {
class Material;
}

namespace App::Desktop {

// How a material reads on screen, from the properties the game animates:
// - colour: "_Color", tinted by "_TintColor" (weapon previews);
// - grey fades: "_Lerp" (ducks, robots, donuts; also the hit blink) and "_Grayscale" (vegetables)
//   blend the colour to its own grey, 0 none to 1 fully grey;
// - "_Brightness" adds white (the armour's hit flash), "_EmissionColor" adds its colour;
// - opacity: the colour's alpha × "_Opacity" (dissolves) × the alpha of "_BaseColor" (rails
//   folding away). The surface blends only when it is transparent: a transparent render queue, a
//   transparent surface keyword or "_Surface" = 1, or an opacity below 1; an opaque surface ignores
//   alpha, as the game's shaders do.
struct SurfaceLook {
    Engine::Color color{0.8f, 0.8f, 0.8f, 1.0f};
    Engine::Color emission{0, 0, 0, 0};
    bool transparent = false;
    int renderQueue = 2000;

    // A missing material draws light grey and opaque.
    static SurfaceLook Of(const Engine::Material* material);
    // The same with `base` in place of the material's colour: a painted detail of a procedural
    // look (a beak, an eye) fades, flashes and dissolves with the surface it sits on.
    static SurfaceLook Of(const Engine::Material* material, Engine::Color base);
};

} // namespace App::Desktop
