/*
 * Turns a picture's id into a painted square icon. The id is split into lower-case words, Classify
 * picks a kind from them, and Paint draws that kind into a bitmap whose size also depends on the
 * kind. Weapons, skills, arrows and padlocks are described as lists of coloured shapes in the unit
 * square with y up, where later entries cover earlier ones. Skill names are tested before weapon
 * names throughout, because words such as "freeze" and "hex" can mean either. An id that matches
 * nothing becomes a tile with its initials, the one kind that uses the font.
 */
#include "app/desktop/ui/IconPainter.h"

#include "engine/math/Mathf.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace App::Desktop {

using Engine::Color;
using Engine::Vector2;
using Part = std::pair<IconShape, Color>;
using Parts = std::vector<Part>;

namespace {

// Besides the border, this colour fills dark details such as the keyhole and the totem's eyes, so
// changing it changes those too.
constexpr Color Outline{0.11f, 0.10f, 0.12f, 1.0f};
// A fraction of the picture's side: about 7 pixels on a 256-pixel weapon icon.
constexpr float OutlineWidth = 0.028f;

// Compares whole words exactly, so "unlocked" does not match "locked". The list has to be in lower
// case, as Words returns its pieces that way.
bool Has(const std::vector<std::string>& words, std::initializer_list<std::string_view> any) {
    for (const std::string& w : words)
        for (std::string_view a : any)
            if (w == a) return true;
    return false;
}

// A unit vector turned anticlockwise from the right, so Dir(90) points up in this y-up square.
Vector2 Dir(float degrees) {
    const float r = degrees * Engine::Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}

// A star's outline around a centre: `points` tips, inner radius as a fraction of the outer one.
std::vector<Vector2> StarPoints(Vector2 centre, float radius, int points = 5, float inner = 0.45f) {
    // Even steps lie on the outer radius and odd ones on the inner, starting with a tip straight
    // up. Five points give ten corners 36 degrees apart, with tips at 90, 162, 234 degrees and so
    // on.
    std::vector<Vector2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? radius : radius * inner;
        v.push_back(centre + Dir(90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * r);
    }
    return v;
}

// A padlock of the given height centred at a point.
Parts Padlock(Vector2 centre, float h, Color body) {
    // The body sits below the centre and reaches from 0.5 h beneath it to 0.14 h above. It comes
    // after the ring in the list so that it hides the ring's lower part and leaves an arch.
    const Vector2 bodyCentre = centre - Vector2{0, h * 0.18f};
    return {
        {IconShape::Ring(centre + Vector2{0, h * 0.12f}, h * 0.26f, h * 0.13f), Color{0.72f, 0.74f, 0.78f}},
        {IconShape::Box(bodyCentre, {h * 0.9f, h * 0.64f}, h * 0.1f), body},
        {IconShape::Circle(bodyCentre + Vector2{0, h * 0.06f}, h * 0.09f), Outline},
        {IconShape::Box(bodyCentre - Vector2{0, h * 0.08f}, {h * 0.07f, h * 0.2f}, h * 0.02f), Outline},
    };
}

Parts Knife() {
    const Vector2 c{0.5f, 0.5f};
    // `d` runs along the blade and `n` across it, so `at` lets the parts be laid out as if the
    // knife were lying flat. The blade's tip, at(0.45, 0.075), lands near (0.77, 0.87). The
    // crossguard comes last to cover the gap between handle and blade.
    const Vector2 d = Dir(45), n = Dir(135);
    auto at = [&](float x, float y) { return c + d * x + n * y; };
    return {
        {IconShape::Capsule(at(-0.14f, 0), at(-0.36f, 0), 0.06f), Color{0.55f, 0.33f, 0.17f}},
        {IconShape::Circle(at(-0.40f, 0), 0.065f), Color{0.93f, 0.74f, 0.25f}},
        {IconShape::Polygon({at(-0.06f, -0.075f), at(0.28f, -0.075f), at(0.45f, 0.075f), at(-0.06f, 0.075f)},
                            0.004f),
         Color{0.82f, 0.86f, 0.9f}},
        {IconShape::Box(at(-0.09f, 0), {0.06f, 0.26f}, 0.02f, 45), Color{0.93f, 0.74f, 0.25f}},
    };
}

Parts Cannon() {
    const Vector2 barrel{0.52f, 0.55f};
    // The barrel's boxes are turned by the same 25 degrees that `d` points along; change them
    // together or the muzzle band and rear knob leave the barrel's axis. The wheel is last so that
    // it stands in front.
    const Vector2 d = Dir(25);
    return {
        {IconShape::Box(barrel, {0.64f, 0.21f}, 0.06f, 25), Color{0.33f, 0.35f, 0.40f}},
        {IconShape::Box(barrel + d * 0.31f, {0.08f, 0.28f}, 0.03f, 25), Color{0.24f, 0.26f, 0.30f}},
        {IconShape::Circle(barrel - d * 0.33f, 0.07f), Color{0.24f, 0.26f, 0.30f}},
        {IconShape::Circle({0.42f, 0.32f}, 0.17f), Color{0.62f, 0.38f, 0.18f}},
        {IconShape::Circle({0.42f, 0.32f}, 0.055f), Color{0.9f, 0.72f, 0.3f}},
    };
}

Parts Balista() {
    Parts parts;
    const Color wood{0.62f, 0.40f, 0.20f}, darkWood{0.46f, 0.27f, 0.12f}, steel{0.78f, 0.81f, 0.86f};
    parts.emplace_back(IconShape::Capsule({0.5f, 0.1f}, {0.5f, 0.62f}, 0.05f), wood);
    // The bow: an arc of short capsules around a point below the bolt.
    const Vector2 arcCentre{0.5f, 0.2f};
    const float arcRadius = 0.42f;
    // Six capsules of about 18 degrees each cover 35 to 145 degrees. Neighbours share an end
    // point, so the arc has no gaps, and its top meets the end of the stock at (0.5, 0.62).
    for (int i = 0; i < 6; ++i) {
        const float a0 = 35.0f + 110.0f * static_cast<float>(i) / 6.0f;
        const float a1 = 35.0f + 110.0f * static_cast<float>(i + 1) / 6.0f;
        parts.emplace_back(
            IconShape::Capsule(arcCentre + Dir(a0) * arcRadius, arcCentre + Dir(a1) * arcRadius, 0.04f),
            darkWood);
    }
    // Both halves of the string meet here and the bolt starts here. Their outer ends repeat the
    // arc's limits of 35 and 145 degrees and must follow if those change.
    const Vector2 nock{0.5f, 0.42f};
    parts.emplace_back(IconShape::Capsule(arcCentre + Dir(35) * arcRadius, nock, 0.014f),
                       Color{0.95f, 0.92f, 0.8f});
    parts.emplace_back(IconShape::Capsule(arcCentre + Dir(145) * arcRadius, nock, 0.014f),
                       Color{0.95f, 0.92f, 0.8f});
    parts.emplace_back(IconShape::Capsule(nock, {0.5f, 0.84f}, 0.022f), steel);
    parts.emplace_back(IconShape::Polygon({{0.42f, 0.82f}, {0.58f, 0.82f}, {0.5f, 0.97f}}, 0.005f), steel);
    return parts;
}

Parts Rocket() {
    // All parts are placed along `d` and mirrored across it by the sign of `n`. The flame and fins
    // precede the body in the list, so the body hides their inner edges.
    const Vector2 d = Dir(45), n = Dir(135);
    const Vector2 tail{0.32f, 0.32f}, front{0.6f, 0.6f};
    const Color fin{0.96f, 0.78f, 0.2f};
    return {
        {IconShape::Polygon({tail - d * 0.08f + n * 0.07f, tail - d * 0.08f - n * 0.07f, tail - d * 0.3f},
                            0.01f),
         Color{1.0f, 0.55f, 0.1f}},
        {IconShape::Polygon(
             {tail + d * 0.1f + n * 0.1f, tail - d * 0.12f + n * 0.23f, tail - d * 0.12f + n * 0.1f}, 0.01f),
         fin},
        {IconShape::Polygon(
             {tail + d * 0.1f - n * 0.1f, tail - d * 0.12f - n * 0.23f, tail - d * 0.12f - n * 0.1f}, 0.01f),
         fin},
        {IconShape::Capsule(tail, front, 0.115f), Color{0.88f, 0.2f, 0.17f}},
        {IconShape::Polygon({front + n * 0.11f, front - n * 0.11f, front + d * 0.22f}, 0.012f),
         Color{0.96f, 0.96f, 0.96f}},
        {IconShape::Circle((tail + front) * 0.5f + d * 0.03f, 0.05f), Color{0.6f, 0.85f, 1.0f}},
    };
}

Parts Minigun() {
    const Color steel{0.64f, 0.67f, 0.71f};
    // The barrels start at x = 0.42 while the body reaches to 0.46; the body is painted later and
    // hides their ends.
    return {
        {IconShape::Capsule({0.27f, 0.33f}, {0.2f, 0.14f}, 0.05f), Color{0.55f, 0.3f, 0.14f}},
        {IconShape::Capsule({0.42f, 0.36f}, {0.9f, 0.36f}, 0.036f), steel},
        {IconShape::Capsule({0.42f, 0.6f}, {0.9f, 0.6f}, 0.036f), steel},
        {IconShape::Capsule({0.42f, 0.48f}, {0.92f, 0.48f}, 0.036f), steel},
        {IconShape::Box({0.73f, 0.48f}, {0.07f, 0.34f}, 0.02f), Color{0.95f, 0.62f, 0.12f}},
        {IconShape::Box({0.3f, 0.48f}, {0.32f, 0.34f}, 0.06f), Color{0.36f, 0.66f, 0.22f}},
        {IconShape::Box({0.27f, 0.6f}, {0.16f, 0.05f}, 0.02f), Color{0.62f, 0.86f, 0.36f}},
    };
}

Parts Bomber() {
    const Vector2 c{0.45f, 0.42f};
    // The point on the ball's edge at 45 degrees, about (0.66, 0.63). The fuse leaves from it and
    // the collar is centred on it, so both follow if the ball is moved or resized.
    const Vector2 rim = c + Dir(45) * 0.3f;
    return {
        {IconShape::Capsule(rim, {0.8f, 0.8f}, 0.02f), Color{0.85f, 0.75f, 0.55f}},
        {IconShape::Circle(c, 0.3f), Color{0.16f, 0.24f, 0.58f}},
        {IconShape::Box(rim, {0.15f, 0.1f}, 0.02f, 45), Color{0.85f, 0.25f, 0.2f}},
        {IconShape::Circle(c + Vector2{-0.1f, 0.1f}, 0.065f), Color{0.5f, 0.64f, 0.95f}},
        {IconShape::Polygon(StarPoints({0.83f, 0.85f}, 0.11f, 6, 0.45f), 0.005f), Color{1.0f, 0.8f, 0.15f}},
    };
}

Parts Hummer() {
    const Vector2 grip{0.28f, 0.14f}, top{0.58f, 0.66f};
    const Vector2 d = (top - grip).Normalized();
    // The head's long side has to lie across the handle, hence the 90 degrees taken off. The
    // handle leans at about 60 degrees, which turns the head by -30.
    const float angle = std::atan2(d.y, d.x) * Engine::Mathf::Rad2Deg - 90.0f;
    // `d` turned clockwise by a quarter, which is the head's long axis; the two end caps sit at
    // equal distances along it.
    const Vector2 side{d.y, -d.x};
    return {
        {IconShape::Capsule(grip, top, 0.05f), Color{0.72f, 0.52f, 0.3f}},
        {IconShape::Box(top, {0.5f, 0.23f}, 0.04f, angle), Color{0.95f, 0.55f, 0.13f}},
        {IconShape::Box(top + side * 0.26f, {0.08f, 0.28f}, 0.03f, angle), Color{0.55f, 0.58f, 0.64f}},
        {IconShape::Box(top - side * 0.26f, {0.08f, 0.28f}, 0.03f, angle), Color{0.55f, 0.58f, 0.64f}},
    };
}

// A tower with battlements, the base of the ice and fire towers.
Parts Tower(Color stone) {
    // The trim is the stone at 85 per cent brightness. The battlements end near y = 0.615, which
    // leaves the space above for the emblem that each kind of tower adds.
    const Color top{stone.r * 0.85f, stone.g * 0.85f, stone.b * 0.85f};
    return {
        {IconShape::Box({0.5f, 0.3f}, {0.38f, 0.44f}, 0.03f), stone},
        {IconShape::Box({0.5f, 0.51f}, {0.46f, 0.07f}, 0.02f), top},
        {IconShape::Box({0.34f, 0.57f}, {0.1f, 0.09f}, 0.015f), top},
        {IconShape::Box({0.5f, 0.57f}, {0.1f, 0.09f}, 0.015f), top},
        {IconShape::Box({0.66f, 0.57f}, {0.1f, 0.09f}, 0.015f), top},
        {IconShape::Box({0.5f, 0.24f}, {0.12f, 0.2f}, 0.06f), Color{0.2f, 0.2f, 0.25f}},
    };
}

Parts Icetower() {
    Parts parts = Tower({0.55f, 0.8f, 0.95f});
    const Vector2 c{0.5f, 0.8f};
    const Color ice{0.92f, 0.98f, 1.0f};
    // Each capsule runs through the centre, so three of them make six arms 60 degrees apart.
    for (float a : {90.0f, 30.0f, -30.0f})
        parts.emplace_back(IconShape::Capsule(c - Dir(a) * 0.16f, c + Dir(a) * 0.16f, 0.026f), ice);
    return parts;
}

Parts Firetower() {
    Parts parts = Tower({0.72f, 0.45f, 0.38f});
    parts.emplace_back(
        IconShape::Polygon(
            {{0.5f, 0.98f}, {0.64f, 0.8f}, {0.62f, 0.68f}, {0.5f, 0.62f}, {0.38f, 0.68f}, {0.36f, 0.8f}},
            0.02f),
        Color{1.0f, 0.45f, 0.08f});
    parts.emplace_back(
        IconShape::Polygon({{0.5f, 0.86f}, {0.57f, 0.74f}, {0.5f, 0.67f}, {0.43f, 0.74f}}, 0.015f),
        Color{1.0f, 0.85f, 0.2f});
    return parts;
}

Parts Tesla() {
    // WeaponParts also falls back to this drawing for a name it has no branch for.
    const Color copper{0.86f, 0.55f, 0.3f};
    return {
        {IconShape::Box({0.45f, 0.14f}, {0.4f, 0.1f}, 0.03f), Color{0.3f, 0.22f, 0.42f}},
        {IconShape::Box({0.45f, 0.4f}, {0.15f, 0.44f}, 0.03f), Color{0.45f, 0.36f, 0.62f}},
        {IconShape::Capsule({0.36f, 0.3f}, {0.54f, 0.3f}, 0.026f), copper},
        {IconShape::Capsule({0.36f, 0.4f}, {0.54f, 0.4f}, 0.026f), copper},
        {IconShape::Capsule({0.36f, 0.5f}, {0.54f, 0.5f}, 0.026f), copper},
        {IconShape::Circle({0.45f, 0.72f}, 0.13f), Color{0.68f, 0.58f, 0.9f}},
        {IconShape::Polygon({{0.76f, 0.98f},
                             {0.62f, 0.74f},
                             {0.73f, 0.74f},
                             {0.64f, 0.5f},
                             {0.9f, 0.8f},
                             {0.79f, 0.8f},
                             {0.88f, 0.98f}},
                            0.006f),
         Color{1.0f, 0.9f, 0.2f}},
    };
}

Parts Scorpion() {
    const Color shell{0.55f, 0.32f, 0.18f};
    Parts parts = {{IconShape::Circle({0.42f, 0.3f}, 0.18f), shell}};
    const Vector2 tail[] = {{0.6f, 0.38f}, {0.7f, 0.52f}, {0.72f, 0.67f}, {0.64f, 0.8f}};
    // The tail's beads stand slightly apart, by about 0.02 at most. Their outline bands are wider
    // than that and are painted before the beads, so the tail still reads as one piece.
    for (const Vector2& p : tail)
        parts.emplace_back(IconShape::Circle(p, 0.075f), shell);
    parts.emplace_back(IconShape::Polygon({{0.5f, 0.84f}, {0.62f, 0.9f}, {0.58f, 0.74f}}, 0.01f),
                       Color{0.45f, 0.9f, 0.2f});
    parts.emplace_back(IconShape::Capsule({0.22f, 0.38f}, {0.12f, 0.5f}, 0.03f), shell);
    parts.emplace_back(IconShape::Capsule({0.3f, 0.44f}, {0.26f, 0.58f}, 0.03f), shell);
    return parts;
}

Parts Stuntower() {
    Parts parts = Tower({0.42f, 0.28f, 0.62f});
    const Vector2 c{0.5f, 0.8f};
    parts.emplace_back(IconShape::Circle(c, 0.12f), Color{0.12f, 0.12f, 0.16f});
    // Five rays 72 degrees apart, beginning just outside the dark ball's radius of 0.12.
    for (float a : {0.0f, 72.0f, 144.0f, 216.0f, 288.0f})
        parts.emplace_back(IconShape::Capsule(c + Dir(a) * 0.13f, c + Dir(a) * 0.2f, 0.02f),
                           Color{1.0f, 0.92f, 0.2f});
    return parts;
}

Parts Timeweapon() {
    const Vector2 c{0.5f, 0.52f};
    return {
        {IconShape::Circle(c, 0.36f), Color{0.82f, 0.64f, 0.28f}},
        {IconShape::Circle(c, 0.29f), Color{0.96f, 0.95f, 0.88f}},
        {IconShape::Capsule(c, c + Vector2{0.0f, 0.22f}, 0.025f), Color{0.15f, 0.15f, 0.2f}},
        {IconShape::Capsule(c, c + Vector2{0.15f, -0.06f}, 0.025f), Color{0.15f, 0.15f, 0.2f}},
        {IconShape::Circle({0.5f, 0.92f}, 0.06f), Color{0.82f, 0.64f, 0.28f}},
    };
}

Parts Hex() {
    return {
        {IconShape::Polygon({{0.5f, 0.95f}, {0.74f, 0.42f}, {0.26f, 0.42f}}, 0.02f),
         Color{0.52f, 0.22f, 0.7f}},
        {IconShape::Box({0.5f, 0.4f}, {0.7f, 0.08f}, 0.03f), Color{0.4f, 0.16f, 0.55f}},
        {IconShape::Capsule({0.3f, 0.1f}, {0.7f, 0.3f}, 0.03f), Color{0.72f, 0.52f, 0.3f}},
        {IconShape::Circle({0.72f, 0.31f}, 0.07f), Color{0.88f, 0.45f, 1.0f}},
    };
}

Parts Stonehead() {
    return {
        {IconShape::Box({0.36f, 0.5f}, {0.42f, 0.46f}, 0.05f), Color{0.55f, 0.57f, 0.62f}},
        {IconShape::Box({0.4f, 0.42f}, {0.2f, 0.07f}, 0.02f), Color{0.15f, 0.15f, 0.2f}},
        {IconShape::Polygon({{0.55f, 0.44f}, {0.95f, 0.62f}, {0.98f, 0.42f}, {0.92f, 0.24f}}, 0.02f),
         Color{0.55f, 0.85f, 1.0f}},
    };
}

Parts Dynamite() {
    // The sticks are 0.14 wide and 0.14 apart, so they touch edge to edge; the strap painted over
    // them spans all three.
    const Color red{0.88f, 0.16f, 0.12f};
    return {
        {IconShape::Box({0.36f, 0.4f}, {0.14f, 0.5f}, 0.04f), red},
        {IconShape::Box({0.5f, 0.4f}, {0.14f, 0.5f}, 0.04f), red},
        {IconShape::Box({0.64f, 0.4f}, {0.14f, 0.5f}, 0.04f), red},
        {IconShape::Box({0.5f, 0.4f}, {0.46f, 0.06f}, 0.01f), Color{0.3f, 0.2f, 0.12f}},
        {IconShape::Capsule({0.5f, 0.65f}, {0.62f, 0.82f}, 0.015f), Color{0.85f, 0.75f, 0.5f}},
        {IconShape::Circle({0.64f, 0.85f}, 0.06f), Color{1.0f, 0.85f, 0.2f}},
    };
}

// Expects a name from WeaponNames. "tesla" has no test of its own and is reached by falling
// through, as is any other unlisted name, so a new weapon needs both an entry there and a branch
// here.
Parts WeaponParts(const std::string& weapon) {
    if (weapon == "knife") return Knife();
    if (weapon == "cannon") return Cannon();
    if (weapon == "balista") return Balista();
    if (weapon == "rocket") return Rocket();
    if (weapon == "minigun") return Minigun();
    if (weapon == "bomber") return Bomber();
    if (weapon == "hummer") return Hummer();
    if (weapon == "icetower") return Icetower();
    if (weapon == "firetower") return Firetower();
    if (weapon == "scorpion") return Scorpion();
    if (weapon == "stuntower") return Stuntower();
    if (weapon == "timeweapon") return Timeweapon();
    if (weapon == "hex") return Hex();
    if (weapon == "stonehead") return Stonehead();
    if (weapon == "bomb") return Dynamite();
    return Tesla();
}

// The skills' badges: a disc in the skill's colour with its sign, and one pip per upgrade level
// under it ("icon_skill_freeze_level_2" shows the snowflake with two pips).
Parts SkillParts(const std::string& skill) {
    // Raised above the middle to make room for the pips: the disc ends at y = 0.14, while the pips
    // that Paint adds reach up to 0.115.
    const Vector2 c{0.5f, 0.54f};
    const Color white{1, 1, 1};
    if (skill == "freeze") {
        Parts parts{{IconShape::Circle(c, 0.4f), Color{0.3f, 0.62f, 0.95f}}};
        for (const float a : {90.0f, 30.0f, 150.0f}) {
            parts.push_back({IconShape::Capsule(c - Dir(a) * 0.27f, c + Dir(a) * 0.27f, 0.035f), white});
            // Each bar gets two barbs near either end. `side` flips both the position and the
            // direction, so barbs always point outward, 35 degrees off the bar. For the upright
            // bar the upper barbs start at (0.5, 0.72) and head to 125 and 55 degrees.
            for (const float side : {-1.0f, 1.0f}) {
                const Vector2 tip = c + Dir(a) * (0.18f * side);
                parts.push_back(
                    {IconShape::Capsule(tip, tip + Dir(a + 35.0f * side) * 0.08f * side, 0.022f), white});
                parts.push_back(
                    {IconShape::Capsule(tip, tip + Dir(a - 35.0f * side) * 0.08f * side, 0.022f), white});
            }
        }
        return parts;
    }
    if (skill == "hex")
        return {
            {IconShape::Circle(c, 0.4f), Color{0.52f, 0.22f, 0.7f}},
            {IconShape::Ring(c, 0.27f, 0.035f), Color{0.88f, 0.6f, 1.0f}},
            {IconShape::Polygon(StarPoints(c, 0.22f, 5, 0.42f), 0.01f), Color{0.96f, 0.85f, 1.0f}},
        };
    if (skill == "meteor")
        return {
            {IconShape::Circle(c, 0.4f), Color{0.36f, 0.2f, 0.32f}},
            {IconShape::Polygon({{0.36f, 0.52f}, {0.8f, 0.86f}, {0.52f, 0.38f}}, 0.02f),
             Color{1.0f, 0.55f, 0.12f}},
            {IconShape::Polygon({{0.4f, 0.48f}, {0.68f, 0.7f}, {0.5f, 0.42f}}, 0.02f),
             Color{1.0f, 0.86f, 0.3f}},
            {IconShape::Circle({0.38f, 0.42f}, 0.14f), Color{0.48f, 0.36f, 0.3f}},
            {IconShape::Circle({0.34f, 0.45f}, 0.035f), Color{0.32f, 0.24f, 0.2f}},
            {IconShape::Circle({0.42f, 0.37f}, 0.03f), Color{0.32f, 0.24f, 0.2f}},
        };
    if (skill == "totem")
        return {
            {IconShape::Circle(c, 0.4f), Color{0.28f, 0.62f, 0.34f}},
            {IconShape::Box({0.5f, 0.34f}, {0.26f, 0.2f}, 0.03f), Color{0.62f, 0.4f, 0.22f}},
            {IconShape::Box({0.5f, 0.55f}, {0.26f, 0.2f}, 0.03f), Color{0.78f, 0.52f, 0.28f}},
            {IconShape::Box({0.5f, 0.74f}, {0.4f, 0.12f}, 0.03f), Color{0.92f, 0.3f, 0.22f}},
            {IconShape::Circle({0.44f, 0.57f}, 0.03f), Outline},
            {IconShape::Circle({0.56f, 0.57f}, 0.03f), Outline},
            {IconShape::Box({0.5f, 0.31f}, {0.14f, 0.03f}, 0.01f), Outline},
        };
    if (skill == "boost") {
        const Color gold{1.0f, 0.84f, 0.2f};
        return {
            {IconShape::Circle(c, 0.4f), Color{0.92f, 0.45f, 0.12f}},
            {IconShape::Polygon({{0.5f, 0.84f}, {0.74f, 0.58f}, {0.26f, 0.58f}}, 0.02f), gold},
            {IconShape::Box({0.5f, 0.46f}, {0.18f, 0.26f}, 0.02f), gold},
            {IconShape::Box({0.5f, 0.27f}, {0.18f, 0.06f}, 0.02f), gold},
        };
    }
    // The zap: a lightning bolt.
    return {
        {IconShape::Circle(c, 0.4f), Color{0.2f, 0.5f, 0.72f}},
        {IconShape::Polygon(
             {{0.56f, 0.86f}, {0.34f, 0.52f}, {0.5f, 0.52f}, {0.42f, 0.22f}, {0.68f, 0.6f}, {0.52f, 0.6f}},
             0.01f),
         Color{1.0f, 0.93f, 0.3f}},
    };
}

// An arrow pointing right, turned to the direction the id names.
Parts Arrow(const std::vector<std::string>& words) {
    // Points right unless a word says otherwise, which covers "next" and "right". Later tests
    // override earlier ones, so an id with both "left" and "down" points down.
    float angle = 0;
    if (Has(words, {"left", "back", "prev", "previous"})) angle = 180;
    if (Has(words, {"up"})) angle = 90;
    if (Has(words, {"down"})) angle = 270;
    const Vector2 c{0.5f, 0.5f};
    const Vector2 d = Dir(angle), n = Dir(angle + 90);
    const Color white{1, 1, 1};
    return {
        {IconShape::Box(c - d * 0.14f, {0.36f, 0.2f}, 0.04f, angle), white},
        {IconShape::Polygon({c + d * 0.36f, c - d * 0.02f + n * 0.3f, c - d * 0.02f - n * 0.3f}, 0.03f),
         white},
    };
}

void DrawInitials(IconBitmap& bitmap, const std::string& initials, TTF_Font* font) {
    // Without a font, or when the text can't be rendered or converted below, a plain dot stands in
    // for the letters so that the tile isn't left empty.
    if (!font) {
        bitmap.Fill(IconShape::Circle({0.5f, 0.5f}, 0.12f), Color{1, 1, 1, 0.9f});
        return;
    }
    const int size = bitmap.Size();
    // Two fifths of the side, so 51 on a 128-pixel tile and never below 8. The font is the
    // caller's and keeps this size afterwards.
    TTF_SetFontSize(font, std::max(8, size * 2 / 5));
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, initials.c_str(), SDL_Color{255, 255, 255, 255});
    // This format stores red, green, blue and alpha in that byte order on any platform, which is
    // why the copy below can take byte 3 of each pixel as the coverage.
    SDL_Surface* rgba = text ? SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rgba && SDL_LockSurface(rgba) == 0) {
        std::vector<std::uint8_t> alpha(static_cast<std::size_t>(rgba->w) * rgba->h);
        const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
        // Rows are stepped by the surface's pitch, which may exceed four bytes per pixel times the
        // width, while the mask is packed tightly. That is why BlendMask is given the plain width
        // as its pitch.
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x)
                alpha[static_cast<std::size_t>(y) * rgba->w + x] = pixels[y * rgba->pitch + x * 4 + 3];
        SDL_UnlockSurface(rgba);
        // Centres the text. The offsets turn negative when it is larger than the icon, and
        // BlendMask drops what falls outside.
        bitmap.BlendMask(alpha.data(), rgba->w, rgba->h, rgba->w, (size - rgba->w) / 2, (size - rgba->h) / 2,
                         Color{1, 1, 1, 1});
    } else {
        bitmap.Fill(IconShape::Circle({0.5f, 0.5f}, 0.12f), Color{1, 1, 1, 0.9f});
    }
    // Both are released on every path through here; SDL accepts a null surface, which is what a
    // failed step leaves.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(text);
}

} // namespace

const std::vector<std::string>& IconPainter::WeaponNames() {
    // WeaponOf returns the first of these that it finds, so order decides when an id contains two
    // names. They must be lower case and match the tests in WeaponParts.
    static const std::vector<std::string> names = {
        "knife", "cannon",    "balista",  "rocket",    "minigun",    "bomber", "hummer",    "icetower",
        "tesla", "firetower", "scorpion", "stuntower", "timeweapon", "hex",    "stonehead", "bomb"};
    return names;
}

std::vector<std::string> IconPainter::Words(std::string_view id) {
    // Splits at characters other than letters and digits, where a lower-case letter meets an
    // upper-case one, and between letters and digits. "IceTower2" gives "ice", "tower", "2", while
    // "HUDIcon" stays whole as "hudicon".
    std::vector<std::string> words;
    std::string current;
    auto flush = [&] {
        // Empty pieces are dropped, so repeated or leading separators add nothing. Initials and
        // Paint rely on this when they read a word's first character.
        if (!current.empty()) words.push_back(current);
        current.clear();
    };
    char previous = 0;
    for (char ch : id) {
        // The character functions need a value in unsigned char's range; passing a negative char
        // would be undefined.
        const auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c)) {
            flush();
            // Forgetting the last character keeps a case or digit break from being seen across a
            // separator.
            previous = 0;
            continue;
        }
        const auto p = static_cast<unsigned char>(previous);
        const bool caseBreak = previous && std::islower(p) && std::isupper(c);
        const bool digitBreak = previous && (std::isdigit(p) != 0) != (std::isdigit(c) != 0);
        if (caseBreak || digitBreak) flush();
        current.push_back(static_cast<char>(std::tolower(c)));
        // Keeps the character in its original case, because the break test needs to see the
        // capitals that `current` has lost.
        previous = ch;
    }
    flush();
    return words;
}

std::string IconPainter::WeaponOf(std::string_view id) {
    if (!SkillOf(id).empty()) return {}; // "icon_skill_freeze" is the freeze skill's, not the ice tower's
    const std::vector<std::string> words = Words(id);
    // Joining the words lets a name be found across a separator: "ice_tower" becomes "icetower".
    std::string joined;
    for (const std::string& w : words)
        joined += w;
    // Short names ("hex", "bomb") name a weapon only as whole words: "skill_hex" is the hex skill's.
    for (const std::string& name : WeaponNames())
        if (name.size() > 4 && joined.find(name) != std::string::npos) return name;
    if (Has(words, {"hex"}) && !Has(words, {"skill"})) return "hex";
    // The first match wins, so the order ranks the synonyms: "ice_bomb" is a bomb and
    // "fire_missile" a rocket, since the elements are tested last.
    if (Has(words, {"bomb", "dynamite"})) return "bomb";
    if (Has(words, {"ballista", "crossbow"})) return "balista";
    if (Has(words, {"hammer"})) return "hummer";
    if (Has(words, {"missile"})) return "rocket";
    if (Has(words, {"gatling"})) return "minigun";
    if (Has(words, {"ice", "freeze", "frost"})) return "icetower";
    if (Has(words, {"fire", "flame"})) return "firetower";
    if (Has(words, {"lightning", "electric"})) return "tesla";
    return {};
}

bool IconPainter::IsLocked(std::string_view id) {
    return Has(Words(id), {"locked", "lock", "closed"});
}

std::string IconPainter::SkillOf(std::string_view id) {
    const std::vector<std::string> words = Words(id);
    // A skill's name counts only beside the word "skill" or "skills". Without it, "icon_freeze"
    // goes on to WeaponOf and comes out as the ice tower.
    if (!Has(words, {"skill", "skills"})) return {};
    for (const std::string& name : SkillNames())
        if (Has(words, {name})) return name;
    return {};
}

const std::vector<std::string>& IconPainter::SkillNames() {
    // These are matched as whole words, so each has to be a single lower-case word. Earlier ones
    // win when an id holds several, and SkillParts draws "zap" as its fallback.
    static const std::vector<std::string> names = {"freeze", "hex", "meteor", "totem", "boost", "zap"};
    return names;
}

IconKind IconPainter::Classify(std::string_view id) {
    // The order of the tests is the order of precedence, from specific to general. "button_play"
    // is a Play icon rather than a Button, "level_up_button" an Arrow, and a locked weapon stays a
    // Weapon instead of turning into a Lock.
    const std::vector<std::string> words = Words(id);
    if (!SkillOf(id).empty()) return IconKind::Skill;
    if (!WeaponOf(id).empty()) return IconKind::Weapon;
    if (Has(words, {"star", "stars"})) return IconKind::Star;
    if (Has(words, {"coin", "coins", "money", "gold", "cash", "price", "currency"})) return IconKind::Coin;
    if (Has(words, {"arrow", "next", "back", "prev", "previous", "left", "right", "up", "down"}))
        return IconKind::Arrow;
    if (Has(words, {"check", "tick", "ok", "done", "yes"})) return IconKind::Check;
    if (Has(words, {"close", "cross", "exit", "no", "x"})) return IconKind::Cross;
    if (Has(words, {"play", "start", "resume"})) return IconKind::Play;
    if (Has(words, {"pause"})) return IconKind::Pause;
    if (Has(words, {"heart", "life", "lives", "health"})) return IconKind::Heart;
    if (Has(words, {"plus", "add", "more"})) return IconKind::Plus;
    if (Has(words, {"lock", "locked", "padlock"})) return IconKind::Lock;
    if (Has(words, {"button", "btn"})) return IconKind::Button;
    if (Has(words, {"panel", "bg", "background", "window", "popup", "frame", "board", "bar", "fill",
                    "progress", "white", "square", "rect", "box", "mask"}))
        return IconKind::Panel;
    if (Has(words, {"circle", "dot", "round", "glow", "aura", "ring"})) return IconKind::Circle;
    // Also the result for an id with no words at all.
    return IconKind::Tile;
}

std::string IconPainter::Initials(std::string_view id) {
    std::string out;
    // Takes the first character of up to two words: "main_menu_icon" gives "MM" and a single word
    // gives one letter. A digit is kept as it is.
    for (const std::string& w : Words(id)) {
        out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(w[0]))));
        if (out.size() == 2) break;
    }
    return out.empty() ? "?" : out;
}

int IconPainter::SizeFor(std::string_view id) {
    // Paint, the borders below and any caller that lays out the picture must agree on this size,
    // so it is worked out from the id alone.
    return Classify(id) == IconKind::Weapon ? 256 : 128;
}

int IconPainter::SliceBorder(std::string_view id) {
    // Borders are in pixels with integer division: 38 for a 128-pixel button and 32 for a panel.
    // The panel's rounded corner ends about 27 pixels in, so a larger radius in Paint may need a
    // wider border here.
    switch (Classify(id)) {
    case IconKind::Button:
        return SizeFor(id) * 3 / 10;
    case IconKind::Panel:
        return SizeFor(id) / 4;
    default:
        return 0;
    }
}

IconBitmap IconPainter::Paint(std::string_view id, TTF_Font* font) {
    const std::vector<std::string> words = Words(id);
    IconBitmap bitmap(SizeFor(id));
    const Vector2 c{0.5f, 0.5f};
    const Color white{1, 1, 1};
    const Color shade{0.0f, 0.0f, 0.0f, 0.35f};
    switch (Classify(id)) {
    case IconKind::Weapon:
        // WeaponOf can't be empty here, since Classify chose this kind by the same test.
        bitmap.FillOutlined(WeaponParts(WeaponOf(id)), Outline, OutlineWidth);
        if (IsLocked(id)) {
            // Greys what has been painted so far, so it has to come before the padlock, which
            // keeps its gold.
            bitmap.Desaturate(0.9f, 0.62f);
            bitmap.FillOutlined(Padlock({0.72f, 0.3f}, 0.36f, Color{0.93f, 0.78f, 0.3f}), Outline,
                                OutlineWidth);
        }
        break;
    case IconKind::Skill: {
        // The wider band makes up part of the smaller size: about 5 pixels on a 128-pixel badge.
        bitmap.FillOutlined(SkillParts(SkillOf(id)), Outline, OutlineWidth * 1.4f);
        // The upgrade level is the id's last number (1 when it has none), shown as pips below.
        int level = 1;
        // Each numeric word overwrites the last one's value. Words has already split digits from
        // letters, so "freeze2" counts too. Levels outside 1 to 3 are clamped: 0 shows one pip and
        // 7 shows three.
        for (const std::string& w : words)
            if (std::isdigit(static_cast<unsigned char>(w[0])))
                level = std::clamp(std::atoi(w.c_str()), 1, 3);
        for (int i = 0; i < level; ++i) {
            // Centres the row on the badge: one pip sits at 0.5, two at 0.43 and 0.57, three at
            // 0.36, 0.5 and 0.64. The 0.14 spacing just exceeds an outlined pip's width of 0.13,
            // so neighbours don't overlap.
            const float x = 0.5f + (static_cast<float>(i) - static_cast<float>(level - 1) * 0.5f) * 0.14f;
            bitmap.FillOutlined({{IconShape::Circle({x, 0.07f}, 0.045f), Color{1.0f, 0.84f, 0.2f}}}, Outline,
                                0.02f);
        }
        // Runs after the pips, so they are greyed as well. Unlike a weapon, a locked skill gets no
        // padlock.
        if (IsLocked(id)) bitmap.Desaturate(0.9f, 0.62f);
        break;
    }
    case IconKind::Star: {
        const bool empty = Has(words, {"empty", "off", "grey", "gray", "inactive", "disabled", "locked"});
        const Color fill = empty ? Color{0.55f, 0.57f, 0.62f} : Color{1.0f, 0.8f, 0.16f};
        // Centred a little low because a star reaches further up than down: the tips lie at about
        // 0.91 above and 0.11 below, which looks balanced in the square.
        bitmap.FillOutlined({{IconShape::Polygon(StarPoints({0.5f, 0.47f}, 0.44f), 0.03f), fill}}, Outline,
                            0.035f);
        if (!empty)
            bitmap.Fill(IconShape::Polygon(StarPoints({0.5f, 0.5f}, 0.2f), 0.02f), Color{1.0f, 0.93f, 0.55f});
        break;
    }
    case IconKind::Coin:
        bitmap.FillOutlined({{IconShape::Circle(c, 0.42f), Color{0.95f, 0.7f, 0.12f}}}, Outline, 0.035f);
        bitmap.Fill(IconShape::Ring(c, 0.31f, 0.05f), Color{0.78f, 0.52f, 0.08f});
        bitmap.Fill(IconShape::Polygon(StarPoints(c, 0.18f), 0.01f), Color{1.0f, 0.9f, 0.45f});
        break;
    case IconKind::Arrow:
        // The outline is translucent here, so what lies behind the icon shows through its border.
        // Play and Pause do the same.
        bitmap.FillOutlined(Arrow(words), shade, 0.03f);
        break;
    case IconKind::Button:
        bitmap.Fill(IconShape::Box({0.5f, 0.5f}, {0.98f, 0.98f}, 0.26f), Color{0.78f, 0.78f, 0.78f});
        // The white face is shorter than the grey box and shares its top edge, which leaves a grey
        // lip of about 10 pixels along the bottom.
        bitmap.Fill(IconShape::Box({0.5f, 0.54f}, {0.98f, 0.9f}, 0.26f), white);
        break;
    case IconKind::Panel:
        bitmap.Fill(IconShape::Box(c, {0.98f, 0.98f}, 0.2f), white);
        break;
    case IconKind::Circle:
        // Classify has already chosen the kind, so "shine", "light" and "halo" take effect only
        // beside one of its own circle words, as in "light_ring".
        if (Has(words, {"glow", "aura", "shine", "light", "halo"})) {
            // A soft radial glow: stacked faint discs, so the alpha runs from about 0.8 in the
            // middle to nothing at the rim.
            constexpr int Layers = 24;
            // Discs shrink from 0.48 in equal steps, so a point nearer the middle lies under more
            // of them. The centre is under all 24, giving 1 - 0.935^24, or about 0.8; halfway out
            // 13 discs give about 0.58.
            for (int i = 0; i < Layers; ++i) {
                const float radius = 0.48f * (1.0f - static_cast<float>(i) / Layers);
                bitmap.Fill(IconShape::Circle(c, radius), Color{1, 1, 1, 0.065f});
            }
        } else {
            bitmap.Fill(IconShape::Circle(c, 0.48f), white);
        }
        break;
    case IconKind::Check:
        // Both strokes share the corner (0.42, 0.26) and go in one call, so the outline surrounds
        // the whole mark and doesn't cut across the joint.
        bitmap.FillOutlined(
            {{IconShape::Capsule({0.2f, 0.5f}, {0.42f, 0.26f}, 0.07f), Color{0.3f, 0.85f, 0.35f}},
             {IconShape::Capsule({0.42f, 0.26f}, {0.82f, 0.76f}, 0.07f), Color{0.3f, 0.85f, 0.35f}}},
            Outline, 0.03f);
        break;
    case IconKind::Cross:
        bitmap.FillOutlined(
            {{IconShape::Capsule({0.24f, 0.24f}, {0.76f, 0.76f}, 0.075f), Color{0.92f, 0.28f, 0.25f}},
             {IconShape::Capsule({0.24f, 0.76f}, {0.76f, 0.24f}, 0.075f), Color{0.92f, 0.28f, 0.25f}}},
            Outline, 0.03f);
        break;
    case IconKind::Play:
        bitmap.FillOutlined(
            {{IconShape::Polygon({{0.3f, 0.18f}, {0.82f, 0.5f}, {0.3f, 0.82f}}, 0.04f), white}}, shade,
            0.03f);
        break;
    case IconKind::Pause:
        bitmap.FillOutlined({{IconShape::Box({0.34f, 0.5f}, {0.17f, 0.62f}, 0.04f), white},
                             {IconShape::Box({0.66f, 0.5f}, {0.17f, 0.62f}, 0.04f), white}},
                            shade, 0.03f);
        break;
    case IconKind::Heart:
        // Two discs form the lobes and a triangle the point. They overlap in one colour, so the
        // seams vanish and only the outer silhouette is outlined.
        bitmap.FillOutlined({{IconShape::Circle({0.35f, 0.6f}, 0.2f), Color{0.93f, 0.2f, 0.3f}},
                             {IconShape::Circle({0.65f, 0.6f}, 0.2f), Color{0.93f, 0.2f, 0.3f}},
                             {IconShape::Polygon({{0.17f, 0.53f}, {0.83f, 0.53f}, {0.5f, 0.14f}}, 0.03f),
                              Color{0.93f, 0.2f, 0.3f}}},
                            Outline, 0.03f);
        break;
    case IconKind::Plus:
        bitmap.FillOutlined({{IconShape::Box(c, {0.2f, 0.72f}, 0.05f), Color{0.3f, 0.85f, 0.35f}},
                             {IconShape::Box(c, {0.72f, 0.2f}, 0.05f), Color{0.3f, 0.85f, 0.35f}}},
                            Outline, 0.03f);
        break;
    case IconKind::Lock:
        bitmap.FillOutlined(Padlock({0.5f, 0.52f}, 0.8f, Color{0.93f, 0.78f, 0.3f}), Outline, 0.03f);
        break;
    case IconKind::Tile:
        // The larger, lighter box stays visible as a rim of 0.05 around the darker one. The
        // initials go on last, and `font` may be null, in which case a dot is drawn.
        bitmap.Fill(IconShape::Box(c, {0.94f, 0.94f}, 0.2f), Color{0.78f, 0.82f, 0.88f});
        bitmap.Fill(IconShape::Box(c, {0.84f, 0.84f}, 0.15f), Color{0.36f, 0.43f, 0.55f});
        DrawInitials(bitmap, Initials(id), font);
        break;
    }
    return bitmap;
}

} // namespace App::Desktop
