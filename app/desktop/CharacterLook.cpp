/*
 * Builds the lists of coloured primitive shapes that dress the characters, the chest and the
 * weapon stand. Each character builder writes its parts from the feet and passes them through At,
 * which moves them into the frame of the renderer that will carry them. Looks keeps the finished
 * families in function-local statics and maps a CharacterFamily to one of them; Of then picks the
 * upper or lower list by renderer name. The chest and column lists are written in their renderers'
 * own frames, so they skip At. The returned spans point into these statics and stay valid until
 * the program ends.
 */
#include "app/desktop/CharacterLook.h"

#include <cmath>
#include <vector>

namespace App::Desktop {

namespace {

using CharactersLogic::CharacterFamily;
using Engine::PrimitiveType;
using P = PrimitiveType;

// Positions below are written from the feet (y 0) and moved into the renderer's frame by its
// anchor, the height of the template's "Top" and "Bottom" renderers.
constexpr float TopAnchor = 1.15f;
constexpr float BottomAnchor = 0.45f;

constexpr Engine::Color Black{0.06f, 0.06f, 0.08f, 1};
constexpr Engine::Color White{0.97f, 0.97f, 0.95f, 1};
constexpr Engine::Color Orange{1.0f, 0.55f, 0.1f, 1};
constexpr Engine::Color Leaf{0.25f, 0.65f, 0.2f, 1};
constexpr Engine::Color Steel{0.36f, 0.4f, 0.46f, 1};
constexpr Engine::Color RedEye{1.0f, 0.18f, 0.12f, 1};
constexpr Engine::Color Skin{0.98f, 0.78f, 0.62f, 1};
constexpr Engine::Color Denim{0.2f, 0.27f, 0.45f, 1};
constexpr Engine::Color HatBlack{0.12f, 0.11f, 0.14f, 1};
constexpr Engine::Color Gold{1.0f, 0.8f, 0.2f, 1};
constexpr Engine::Color Iron{0.22f, 0.22f, 0.25f, 1};
constexpr Engine::Color Icing{1.0f, 0.55f, 0.75f, 1};

// Gives no flag and no colour, so both keep the defaults of LookPart, where Paint sets them
// itself. The builders pass a shade below 1, such as 0.85 for the duck's wings, to set a part
// apart from its neighbours in the same colour.
LookPart Body(P shape, Engine::Vector3 centre, Engine::Vector3 size, float shade = 1.0f) {
    LookPart p{shape, centre, size};
    p.shade = shade;
    return p;
}
// The values are passed by position, so their order must follow LookPart's; the false is what
// separates a part with its own colour from a Body part.
LookPart Paint(P shape, Engine::Vector3 centre, Engine::Vector3 size, Engine::Color color, float glow = 0) {
    LookPart p{shape, centre, size, false, color};
    p.glow = glow;
    return p;
}
// Works on a copy and returns it, so it can wrap Body or Paint inside an initializer list. The
// angles are in degrees and replace the earlier ones; they do not add up.
LookPart Turned(LookPart p, float pitch, float yaw, float roll) {
    p.pitch = pitch, p.yaw = yaw, p.roll = roll;
    return p;
}

// Moves parts written from the feet into the frame of a renderer at `anchor`.
std::vector<LookPart> At(float anchor, std::vector<LookPart> parts) {
    // Lowers y alone; x and z are the same in both frames. The duck's head, written at 1.28, ends
    // at 1.28 - 1.15 = 0.13 above the Top renderer's centre. A list must pass through here exactly
    // once, or its parts sink by the anchor again.
    for (LookPart& p : parts)
        p.centre.y -= anchor;
    return parts;
}

// Two eyes looking ahead: white balls with black pupils.
void Eyes(std::vector<LookPart>& parts, float y, float z, float apart, float size) {
    // The pupil sits far enough forward to break through the ball. With size 0.2 at z 0.42 the
    // white reaches 0.42 + 0.07 = 0.49, while the pupil is centred at 0.48 and reaches 0.51.
    for (float side : {-1.0f, 1.0f}) {
        parts.push_back(Paint(P::Sphere, {side * apart, y, z}, {size, size, size * 0.7f}, White));
        parts.push_back(Paint(P::Sphere, {side * apart, y, z + size * 0.3f},
                              {size * 0.5f, size * 0.5f, size * 0.3f}, Black));
    }
}

// One finished look, with each list already in the frame of its own renderer.
struct Family {
    std::vector<LookPart> top, bottom;
};

Family Duck() {
    std::vector<LookPart> top = {
        Body(P::Sphere, {0, 1.28f, 0.12f}, {0.62f, 0.6f, 0.62f}),
        Paint(P::Box, {0, 1.2f, 0.5f}, {0.3f, 0.09f, 0.3f}, Orange),
        Paint(P::Box, {0, 1.14f, 0.46f}, {0.24f, 0.06f, 0.22f}, Orange),
        Body(P::Sphere, {0, 1.58f, 0.05f}, {0.12f, 0.16f, 0.22f}, 0.9f),
    };
    // The eyes are appended before At runs, so their height is written from the feet like the
    // rest.
    Eyes(top, 1.36f, 0.36f, 0.14f, 0.13f);
    // Left and right parts mirror each other by the sign of x, and a rolled pair needs opposite
    // rolls too: the wings use 12 and -12.
    std::vector<LookPart> bottom = {
        Body(P::Sphere, {0, 0.62f, 0}, {0.86f, 0.74f, 1.0f}),
        Turned(Body(P::Sphere, {-0.42f, 0.68f, -0.05f}, {0.16f, 0.42f, 0.6f}, 0.85f), 0, 0, 12),
        Turned(Body(P::Sphere, {0.42f, 0.68f, -0.05f}, {0.16f, 0.42f, 0.6f}, 0.85f), 0, 0, -12),
        Turned(Body(P::Cone, {0, 0.78f, -0.55f}, {0.3f, 0.3f, 0.3f}, 0.9f), -60, 0, 0),
        Paint(P::Box, {-0.16f, 0.05f, 0.12f}, {0.2f, 0.08f, 0.34f}, Orange),
        Paint(P::Box, {0.16f, 0.05f, 0.12f}, {0.2f, 0.08f, 0.34f}, Orange),
        Paint(P::Cylinder, {-0.16f, 0.18f, 0}, {0.07f, 0.12f, 0.07f}, Orange),
        Paint(P::Cylinder, {0.16f, 0.18f, 0}, {0.07f, 0.12f, 0.07f}, Orange),
    };
    return {At(TopAnchor, top), At(BottomAnchor, bottom)};
}

Family Robot() {
    // Details overlap the head's surface so that they show. The head's front is at z 0.24, and the
    // eye strip, 0.04 deep around 0.245, reaches 0.265.
    std::vector<LookPart> top = {
        Body(P::Box, {0, 1.3f, 0}, {0.54f, 0.42f, 0.48f}),
        Paint(P::Box, {0, 1.33f, 0.245f}, {0.36f, 0.1f, 0.04f}, RedEye, 1.0f),
        Paint(P::Box, {0, 1.17f, 0.245f}, {0.26f, 0.04f, 0.03f}, Steel),
        Paint(P::Cylinder, {0, 1.6f, 0}, {0.04f, 0.1f, 0.04f}, Steel),
        Paint(P::Sphere, {0, 1.72f, 0}, {0.11f, 0.11f, 0.11f}, RedEye, 0.8f),
        Paint(P::Cylinder, {-0.3f, 1.3f, 0}, {0.1f, 0.03f, 0.1f}, Steel, 0), // ear bolts
        Paint(P::Cylinder, {0.3f, 1.3f, 0}, {0.1f, 0.03f, 0.1f}, Steel, 0),
    };
    // Lays the two ear bolts on their sides, with the cylinder's axis along x. The indices count
    // from the top of the list, so adding or removing a part before the bolts means changing them.
    // The head's side is at x 0.27, and a bolt centred at 0.3 spans 0.27 to 0.33, just touching
    // it.
    top[5] = Turned(top[5], 0, 0, 90);
    top[6] = Turned(top[6], 0, 0, 90);
    // The feet rest on the ground: 0.08 high around y 0.04, they run from 0 to 0.08, and the legs
    // start inside them at 0.02.
    std::vector<LookPart> bottom = {
        Body(P::Box, {0, 0.82f, 0}, {0.72f, 0.52f, 0.46f}, 0.9f),
        Body(P::Box, {0, 0.5f, 0}, {0.5f, 0.2f, 0.36f}, 0.75f),
        Paint(P::Box, {0, 0.84f, 0.235f}, {0.3f, 0.2f, 0.02f}, Steel),
        Paint(P::Sphere, {0, 0.86f, 0.25f}, {0.08f, 0.08f, 0.04f}, Gold, 0.6f),
        Paint(P::Box, {-0.18f, 0.3f, 0}, {0.2f, 0.56f, 0.26f}, Steel),
        Paint(P::Box, {0.18f, 0.3f, 0}, {0.2f, 0.56f, 0.26f}, Steel),
        Paint(P::Box, {-0.18f, 0.04f, 0.05f}, {0.24f, 0.08f, 0.36f}, Iron),
        Paint(P::Box, {0.18f, 0.04f, 0.05f}, {0.24f, 0.08f, 0.36f}, Iron),
        Turned(Paint(P::Box, {-0.45f, 0.82f, 0}, {0.14f, 0.5f, 0.16f}, Steel), 0, 0, 10),
        Turned(Paint(P::Box, {0.45f, 0.82f, 0}, {0.14f, 0.5f, 0.16f}, Steel), 0, 0, -10),
    };
    return {At(TopAnchor, top), At(BottomAnchor, bottom)};
}

// Also the base of Pumpkin, so a change here shows on both looks.
Family Vegetable() {
    std::vector<LookPart> top = {
        Body(P::Sphere, {0, 1.05f, 0}, {0.8f, 0.5f, 0.8f}),
        Turned(Paint(P::Cone, {0, 1.36f, 0.08f}, {0.16f, 0.36f, 0.12f}, Leaf), 20, 0, 0),
        Turned(Paint(P::Cone, {0.09f, 1.36f, -0.05f}, {0.16f, 0.36f, 0.12f}, Leaf), -15, 0, -20),
        Turned(Paint(P::Cone, {-0.09f, 1.36f, -0.05f}, {0.16f, 0.36f, 0.12f}, Leaf), -15, 0, 20),
        Paint(P::Cylinder, {0, 1.3f, 0}, {0.07f, 0.06f, 0.07f}, Leaf),
    };
    std::vector<LookPart> bottom = {
        Body(P::Sphere, {0, 0.68f, 0}, {0.96f, 0.96f, 0.96f}),
        Paint(P::Sphere, {0, 0.58f, 0.46f}, {0.2f, 0.08f, 0.06f}, Black), // the mouth
        Paint(P::Sphere, {-0.2f, 0.08f, 0.05f}, {0.2f, 0.16f, 0.28f}, Leaf),
        Paint(P::Sphere, {0.2f, 0.08f, 0.05f}, {0.2f, 0.16f, 0.28f}, Leaf),
    };
    // The face belongs to the lower body here, so these eyes go into the bottom list and move with
    // that renderer. The duck and the donut carry theirs on top.
    Eyes(bottom, 0.8f, 0.42f, 0.17f, 0.2f);
    return {At(TopAnchor, top), At(BottomAnchor, bottom)};
}

// One figure serves four looks, which differ in the hat's colour and shape. The shirt parts come
// from Body, so they take no colour here.
Family Person(Engine::Color hat, bool cap) {
    std::vector<LookPart> top = {
        Body(P::Capsule, {0, 1.0f, 0}, {0.56f, 0.3f, 0.42f}),
        Paint(P::Sphere, {0, 1.47f, 0}, {0.42f, 0.44f, 0.42f}, Skin),
        Paint(P::Sphere, {0, 1.45f, 0.2f}, {0.08f, 0.08f, 0.08f}, {0.95f, 0.6f, 0.5f, 1}),
        Paint(P::Sphere, {-0.08f, 1.52f, 0.19f}, {0.06f, 0.06f, 0.04f}, Black),
        Paint(P::Sphere, {0.08f, 1.52f, 0.19f}, {0.06f, 0.06f, 0.04f}, Black),
    };
    // A cap is a dome with a peak. The peak spans z 0.14 to 0.34 and so sticks out past the head,
    // whose front is at 0.21.
    if (cap) {
        top.push_back(Paint(P::Sphere, {0, 1.62f, 0}, {0.44f, 0.26f, 0.44f}, hat));
        top.push_back(Paint(P::Box, {0, 1.62f, 0.24f}, {0.3f, 0.03f, 0.2f}, hat));
    } else {
        // The other hat is a wide brim, a crown and a red band. The band is 0.37 across against
        // the crown's 0.36; at an equal width the two surfaces would coincide.
        top.push_back(Paint(P::Cylinder, {0, 1.64f, 0}, {0.6f, 0.015f, 0.6f}, hat));
        top.push_back(Paint(P::Cylinder, {0, 1.76f, 0}, {0.36f, 0.12f, 0.36f}, hat));
        top.push_back(Paint(P::Cylinder, {0, 1.68f, 0}, {0.37f, 0.025f, 0.37f}, {0.75f, 0.15f, 0.15f, 1}));
    }
    std::vector<LookPart> bottom = {
        Body(P::Capsule, {0, 0.72f, 0}, {0.56f, 0.22f, 0.42f}, 0.95f),
        Body(P::Capsule, {0, 0.5f, 0}, {0.46f, 0.1f, 0.36f}, 0.7f),
        Paint(P::Cylinder, {-0.13f, 0.28f, 0}, {0.18f, 0.27f, 0.18f}, Denim),
        Paint(P::Cylinder, {0.13f, 0.28f, 0}, {0.18f, 0.27f, 0.18f}, Denim),
        Paint(P::Box, {-0.13f, 0.04f, 0.05f}, {0.18f, 0.08f, 0.28f}, Black),
        Paint(P::Box, {0.13f, 0.04f, 0.05f}, {0.18f, 0.08f, 0.28f}, Black),
        Turned(Body(P::Capsule, {-0.34f, 0.85f, 0}, {0.14f, 0.22f, 0.14f}, 0.9f), 0, 0, 8),
        Turned(Body(P::Capsule, {0.34f, 0.85f, 0}, {0.14f, 0.22f, 0.14f}, 0.9f), 0, 0, -8),
    };
    return {At(TopAnchor, top), At(BottomAnchor, bottom)};
}

Family Donut() {
    std::vector<LookPart> top = {
        Body(P::Sphere, {0, 1.15f, 0}, {0.9f, 0.5f, 0.9f}),
        Paint(P::Sphere, {0, 1.25f, 0}, {0.86f, 0.34f, 0.86f}, Icing),
        Paint(P::Cylinder, {0, 1.4f, 0}, {0.3f, 0.02f, 0.3f}, {0.55f, 0.35f, 0.2f, 1}), // the hole
    };
    const Engine::Color sprinkles[] = {{0.3f, 0.7f, 1, 1}, {1, 0.95f, 0.3f, 1}, {0.4f, 0.9f, 0.4f, 1}, White};
    // Eight sprinkles stand 0.785 radians, about 45 degrees, apart on a circle of radius 0.3.
    // Their yaw grows by 37 degrees instead, so they do not line up with the circle: number 2 sits
    // at x 0, z 0.3 with a yaw of 74. The remainder by 4 must match the number of colours, and
    // gives opposite sprinkles the same one.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.785f;
        top.push_back(Turned(Paint(P::Box, {0.3f * std::cos(a), 1.41f, 0.3f * std::sin(a)},
                                   {0.1f, 0.03f, 0.03f}, sprinkles[i % 4]),
                             0, static_cast<float>(i) * 37.0f, 0));
    }
    Eyes(top, 1.18f, 0.43f, 0.16f, 0.14f);
    std::vector<LookPart> bottom = {
        Body(P::Cylinder, {0, 0.5f, 0}, {0.3f, 0.32f, 0.3f}, 0.8f),
        Paint(P::Cylinder, {-0.14f, 0.2f, 0}, {0.1f, 0.2f, 0.1f}, Black),
        Paint(P::Cylinder, {0.14f, 0.2f, 0}, {0.1f, 0.2f, 0.1f}, Black),
        Paint(P::Box, {-0.14f, 0.03f, 0.05f}, {0.16f, 0.06f, 0.24f}, Black),
        Paint(P::Box, {0.14f, 0.03f, 0.05f}, {0.16f, 0.06f, 0.24f}, Black),
    };
    return {At(TopAnchor, top), At(BottomAnchor, bottom)};
}

// Takes a copy of the vegetable and widens it with two side lobes, keeping its leaves, face and
// feet.
Family Pumpkin() {
    Family f = Vegetable();
    // The copied list has already been through At, so the new parts subtract the anchor
    // themselves: 0.68 - 0.45 = 0.23. Calling At on the list again would move the old parts twice.
    f.bottom.push_back(Body(P::Sphere, {-0.3f, 0.68f - BottomAnchor, 0}, {0.5f, 0.9f, 0.8f}, 0.85f));
    f.bottom.push_back(Body(P::Sphere, {0.3f, 0.68f - BottomAnchor, 0}, {0.5f, 0.9f, 0.8f}, 0.85f));
    return f;
}

const Family& Looks(CharacterFamily family) {
    // All nine looks are built together on the first call, and later calls just return references.
    // The callers' spans rely on these objects never being changed or moved.
    static const Family duck = Duck(), robot = Robot(), vegetable = Vegetable(), pumpkin = Pumpkin(),
                        donut = Donut(), citizen = Person(HatBlack, false),
                        sportsman = Person({0.15f, 0.45f, 0.9f, 1}, true),
                        prisoner = Person({0.9f, 0.5f, 0.1f, 1}, true), knight = Person(Steel, true);
    switch (family) {
    case CharacterFamily::Duck:
    case CharacterFamily::Easter:
    case CharacterFamily::Bee:
        return duck;
    case CharacterFamily::Robot:
        return robot;
    case CharacterFamily::Vegetable:
        return vegetable;
    case CharacterFamily::Halloween:
        return pumpkin;
    case CharacterFamily::Donuts:
        return donut;
    case CharacterFamily::Sportsman:
    case CharacterFamily::Beach:
        return sportsman;
    case CharacterFamily::Prisoner:
        return prisoner;
    case CharacterFamily::Middleage:
        return knight;
    // Both leave the switch for the citizen below, which also catches a value that matches no
    // case.
    case CharacterFamily::City:
    case CharacterFamily::Abstract:
        break;
    }
    return citizen;
}

} // namespace

// The name must match exactly, including case. An unknown name gives an empty span, not an error.
std::span<const LookPart> CharacterLook::Of(CharacterFamily family, std::string_view renderer) {
    const Family& f = Looks(family);
    if (renderer == "Top") return f.top;
    if (renderer == "Bottom") return f.bottom;
    return {};
}

std::span<const LookPart> CharacterLook::OfChest(std::string_view renderer) {
    // The chest's box is 1.6 × 0.9 × 1.1 under a 1.6 × 0.5 × 1.1 lid; the parts are in its frame.
    static const std::vector<LookPart> lid = {
        Body(P::Box, {0, -0.05f, 0}, {1.6f, 0.4f, 1.1f}),
        Turned(Body(P::Cylinder, {0, 0.12f, 0}, {1.1f, 0.8f, 0.42f}, 0.95f), 0, 0, 90),
        Paint(P::Box, {-0.5f, 0.05f, 0}, {0.14f, 0.62f, 1.16f}, Gold),
        Paint(P::Box, {0.5f, 0.05f, 0}, {0.14f, 0.62f, 1.16f}, Gold),
        Paint(P::Box, {0, -0.24f, 0.56f}, {1.64f, 0.08f, 0.04f}, Gold),
    };
    // The bands are slightly larger than the box so that their faces do not coincide: 1.14 deep
    // against 1.1, they stand out by 0.02 at front and back. The lock reaches z 0.6, and the
    // keyhole, centred there, reaches 0.61.
    static const std::vector<LookPart> box = {
        Body(P::Box, {0, 0, 0}, {1.6f, 0.9f, 1.1f}),
        Paint(P::Box, {-0.5f, 0, 0}, {0.14f, 0.92f, 1.14f}, Gold),
        Paint(P::Box, {0.5f, 0, 0}, {0.14f, 0.92f, 1.14f}, Gold),
        Paint(P::Box, {0, 0.4f, 0}, {1.64f, 0.08f, 1.14f}, Gold),
        Paint(P::Box, {0, 0.25f, 0.57f}, {0.28f, 0.34f, 0.06f}, Gold, 0.3f),
        Paint(P::Box, {0, 0.22f, 0.6f}, {0.07f, 0.12f, 0.02f}, Black),
        Paint(P::Box, {0, -0.43f, 0}, {1.68f, 0.06f, 1.18f}, Iron),
    };
    // One name has a space and the other an underscore; both must be spelled as the renderers are.
    if (renderer == "Chest Cap") return lid;
    if (renderer == "Chest_Bottom") return box;
    return {};
}

std::span<const LookPart> CharacterLook::OfStandColumn() {
    // The lambda runs once, on the first call, so the list can be filled by a loop and still be
    // const afterwards.
    static const std::vector<LookPart> column = [] {
        // A cylinder is twice as high as its y size: 0.16 gives the column's 0.32, from -0.16 to
        // 0.16. The gold band therefore covers 0.08 to 0.14, above the stones, which end at 0.05.
        std::vector<LookPart> parts = {
            Body(P::Cylinder, {0, 0, 0}, {1.8f, 0.16f, 1.8f}),
            Paint(P::Cylinder, {0, 0.11f, 0}, {1.84f, 0.03f, 1.84f}, Gold),
        };
        // Ten stones at steps of 0.6283 radians, or 36 degrees, close the circle. Stone 1 sits at
        // about x 0.75, z 0.55 with a yaw of -36. The radius of 0.93 sinks each stone's inner side
        // into the column, whose own radius is 0.9.
        for (int i = 0; i < 10; ++i) {
            const float a = static_cast<float>(i) * 0.6283f;
            parts.push_back(Turned(Paint(P::Box, {0.93f * std::cos(a), -0.06f, 0.93f * std::sin(a)},
                                         {0.34f, 0.22f, 0.26f}, {0.58f, 0.57f, 0.6f, 1}),
                                   0, -static_cast<float>(i) * 36.0f, 0));
        }
        return parts;
    }();
    return column;
}

} // namespace App::Desktop
