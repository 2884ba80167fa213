#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Engine {

template <typename T> class FieldTable;
template <typename E> class EnumTable;

class World;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
void EnumNames(EnumTable<CameraClearFlags>& t);
// Post-process edge smoothing of the render pipeline's camera data.
enum class CameraAntialiasing { None, FastApproximate, SubpixelMorphological };
void EnumNames(EnumTable<CameraAntialiasing>& t);
enum class CameraAntialiasingQuality { Low, Medium, High };
void EnumNames(EnumTable<CameraAntialiasingQuality>& t);
enum class CameraRenderType { Base, Overlay };
void EnumNames(EnumTable<CameraRenderType>& t);

// A view into the world. Screen coordinates are pixels with the origin at the bottom-left corner and
// y up; the screen size is the application's (Application::ScreenWidth/Height). Cameras draw in
// order of depth (lower first); an overlay camera draws on top of the base camera whose stack
// lists it. The perspective projection follows the usual left-handed convention: the camera looks
// along its forward (+Z) axis and the vertical field of view is in degrees.
class Camera final : public Component {
public:
    static void Fields(FieldTable<Camera>& t);
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    LayerMask cullingMask = LayerMask::Everything();
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    CameraAntialiasing antialiasing = CameraAntialiasing::None;
    CameraAntialiasingQuality antialiasingQuality = CameraAntialiasingQuality::High;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraRenderType renderType = CameraRenderType::Base;
    // Overlay cameras drawn after this one.
    std::vector<Handle<Camera>> cameraStack;

    // The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* Main(const World& world);

    float Aspect() const;
    Matrix4x4 ProjectionMatrix() const;
    // World to camera space (camera space looks down +Z).
    Matrix4x4 WorldToCameraMatrix() const;

    // The ray from the camera through a screen point (pixels, origin bottom-left).
    Ray ScreenPointToRay(Vector2 screenPoint) const;
    // Pixels (origin bottom-left) in x and y, distance in front of the camera in z (negative behind).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Viewport coordinates: 0..1 across the screen in x and y, distance in z.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // A point at viewport (x, y) and distance z in front of the camera.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

private:
    Vector2 ScreenSize() const;
};

} // namespace Engine
