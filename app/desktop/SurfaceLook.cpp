/*
 * Reduces a material to one colour, an emission and a blending flag. The first overload picks the
 * base colour and hands over to the second, which applies tint, grey and brightness to the colour
 * in that order. Opacity is gathered in a separate alpha and written at the end, once it is known
 * whether the surface blends.
 */
#include "app/desktop/SurfaceLook.h"

#include "engine/render/Material.h"

#include <algorithm>

namespace App::Desktop {

SurfaceLook SurfaceLook::Of(const Engine::Material* material) {
    if (!material) return {};
    return Of(material, material->HasColor(Engine::Material::MainColorProperty) ? material->GetColor()
                                                                                : Engine::Color::White());
}

SurfaceLook SurfaceLook::Of(const Engine::Material* material, Engine::Color base) {
    SurfaceLook look;
    // With no material there is nothing to fade or flash, so the base colour is kept and made
    // opaque.
    if (!material) {
        look.color = {base.r, base.g, base.b, 1.0f};
        return look;
    }
    const Engine::Material& m = *material;
    Engine::Color c = base;
    // The surface's own alpha: a dissolving body takes its painted details with it.
    float alpha = m.HasColor(Engine::Material::MainColorProperty) ? m.GetColor().a : 1.0f;
    if (m.HasColor("_TintColor")) {
        const Engine::Color tint = m.GetColor("_TintColor");
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a};
        alpha *= tint.a;
    }
    // The stronger fade wins and the two are not summed: 0.3 and 0.6 give 0.6.
    const float grey = std::clamp(std::max(m.GetFloat("_Lerp"), m.GetFloat("_Grayscale")), 0.0f, 1.0f);
    if (grey > 0) {
        // Rec. 601 luma, lifted a little so that a greyed character stays visible on the ground.
        const float luma = std::min(1.0f, 0.299f * c.r + 0.587f * c.g + 0.114f * c.b + 0.1f);
        // Pure red has luma 0.299 + 0.1 = 0.399, so at grey 0.5 it becomes about (0.7, 0.2, 0.2).
        c = Engine::Color::Lerp(c, {luma, luma, luma, c.a}, grey);
    }
    const float brightness = m.GetFloat("_Brightness");
    // Added after the grey blend, so a flash shows at full strength on a greyed body. The sums are
    // not clamped here.
    look.color = {c.r + brightness, c.g + brightness, c.b + brightness, 1.0f};
    if (m.HasColor("_EmissionColor")) look.emission = m.GetColor("_EmissionColor");

    if (m.HasFloat("_Opacity")) alpha *= std::clamp(m.GetFloat("_Opacity"), 0.0f, 1.0f);
    if (m.HasColor("_BaseColor")) alpha *= std::clamp(m.GetColor("_BaseColor").a, 0.0f, 1.0f);
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    look.renderQueue = m.RenderQueue();
    // An alpha below 1 in the main or tint colour does not by itself turn blending on.
    look.transparent = m.RenderQueue() >= Engine::Material::TransparentQueue ||
                       m.IsKeywordEnabled("_SURFACE_TYPE_TRANSPARENT") ||
                       m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON") || m.IsKeywordEnabled("_ALPHABLEND_ON") ||
                       m.GetFloat("_Surface") >= 0.5f ||
                       (m.HasFloat("_Opacity") && m.GetFloat("_Opacity") < 1.0f) ||
                       (m.HasColor("_BaseColor") && m.GetColor("_BaseColor").a < 1.0f);
    look.color.a = look.transparent ? alpha : 1.0f;
    return look;
}

} // namespace App::Desktop
