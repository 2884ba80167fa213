#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

template <typename T> class FieldTable;
template <typename E> class EnumTable;

enum class LightType { Directional, Point, Spot };
void EnumNames(EnumTable<LightType>& t);

// A light source for the front-end. A directional light shines along its object's forward axis;
// point and spot lights reach `range` units from their position (a spot within `spotAngle` degrees).
class Light final : public Component {
public:
    static void Fields(FieldTable<Light>& t);
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    bool castsShadows = false;
};

} // namespace Engine
