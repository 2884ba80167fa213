#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace Engine {

template <typename T> class FieldTable;

// A text label. The front-end shapes and draws it; with bestFit it picks the largest size between
// minSize and maxSize that fits the rectangle, else it uses fontSize.
class Text final : public Graphic {
public:
    static void Fields(FieldTable<Text>& t);
    std::string text;
    // Font asset id; empty: the front-end's default font.
    std::string font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
};

} // namespace Engine
