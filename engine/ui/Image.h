#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UnitFloat.h"

#include <string>

namespace Engine {

template <typename T> class FieldTable;
template <typename E> class EnumTable;

enum class ImageType { Simple, Sliced, Filled };
void EnumNames(EnumTable<ImageType>& t);
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
void EnumNames(EnumTable<FillMethod>& t);

// An image: a sprite (by asset id; empty draws the plain colour) over the rectangle, whole or
// partly filled.
//
// fillOrigin by method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 the corner
// 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right; Radial180 the edge 0 bottom, 1 left, 2 top,
// 3 right; Radial360 the start direction 0 bottom, 1 right, 2 top, 3 left. Other values count as 0.
class Image final : public Graphic {
public:
    static void Fields(FieldTable<Image>& t);
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    // Clamped to 0..1 on every write.
    UnitFloat fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Whether the point at uv (0..1 across the rectangle, y up) shows under the fill: always for a
    // non-filled image; nothing shows at fill 0, everything at fill 1.
    bool IsFilledAt(Vector2 uv) const;
};

} // namespace Engine
