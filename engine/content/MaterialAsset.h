#pragma once

#include "engine/content/DataAsset.h"
#include "engine/content/FieldTable.h"
#include "engine/math/Color.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {

// A material as content describes it, until the presentation layer brings real materials: a shader
// name, a main colour, named float, int and colour properties and keywords. Deliberately minimal; it
// is a data asset file of the materials/ folder ({"type": "MaterialAsset", "fields": {...}}).
class MaterialAsset : public DataAsset {
public:
    std::string shader;
    Color color = Color::White();
    std::map<std::string, float> floats;
    std::map<std::string, int> ints;
    std::map<std::string, Color> colors;
    std::vector<std::string> keywords;

    static void Fields(FieldTable<MaterialAsset>& t) {
        t.Field("shader", &MaterialAsset::shader)
            .Field("color", &MaterialAsset::color)
            .Field("floats", &MaterialAsset::floats)
            .Field("ints", &MaterialAsset::ints)
            .Field("colors", &MaterialAsset::colors)
            .Field("keywords", &MaterialAsset::keywords);
    }
};

} // namespace Engine
