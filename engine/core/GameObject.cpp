/*
 * Stores a scene object's layer and active flag and hands what follows from a change to its World.
 */
#include "engine/core/GameObject.h"

#include "engine/core/SceneObserver.h"
#include "engine/core/World.h"

namespace Engine {

void GameObject::SetLayer(int value) {
    if (layer == value) return;
    layer = value;
    // The new layer is stored first, so the observer already reads it from the object.
    if (world->observer) world->observer->LayerChanged(*this);
}

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

Component* GameObject::AddComponent(std::unique_ptr<Component> component, std::uint8_t callbacks) {
    return world->Attach(*this, std::move(component), callbacks);
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value || IsDestroyed()) return;
    activeSelf = value;
    world->OnActiveChanged(*this);
}

} // namespace Engine
