#pragma once

namespace Engine {

class GameObject;

// Told by the world of the changes to scene objects that a service keeping records of their
// components must follow (the physics layer: an object's layer and its attached body), so that it
// can look at the changed objects alone instead of every one it holds. Called from inside the
// change, before it returns; an observer must not change the scene from these calls.
class SceneObserver {
public:
    virtual ~SceneObserver() = default;
    // The object's layer changed.
    virtual void LayerChanged(GameObject& object) = 0;
    // The object was given another parent; its children moved with it.
    virtual void ParentChanged(GameObject& object) = 0;
};

} // namespace Engine
