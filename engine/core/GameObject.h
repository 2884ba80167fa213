#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Transform;
class World;

// A scene object: a name, a tag, a layer, an active flag, and components, the first of which is
// always its Transform. Created through the World (Context::CreateGameObject), never directly.
class GameObject final : public Object {
public:
    GameObject();
    ~GameObject() override;

    Transform& GetTransform() const { return *transform; }

    // Adds a component of type T constructed from args, and runs its Awake and OnEnable if the object
    // is active (unless the world is building a batch, such as a template instance). Refused with an
    // error, returning nullptr, while the object is being destroyed.
    template <typename T, typename... Args> T* AddComponent(Args&&... args);
    // Adds a component made elsewhere (by the content registry), with the callbacks it overrides.
    Component* AddComponent(std::unique_ptr<Component> component, std::uint8_t callbacks);

    // The first component of type T (in the order they were added), or nullptr.
    template <typename T> T* GetComponent() const;
    template <typename T> bool TryGetComponent(T*& out) const { return (out = GetComponent<T>()) != nullptr; }
    template <typename T> void GetComponents(std::vector<T*>& out) const;
    // Depth first, this object first; inactive objects only when asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // This object, then its parents upward.
    template <typename T> T* GetComponentInParent() const;
    const std::vector<Component*>& Components() const { return components; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }

    int Layer() const { return layer; }
    void SetLayer(int value);

    // The scene this object belongs to (its root's scene).
    int SceneId() const { return sceneId; }

    World& GetWorld() const { return *world; }

private:
    friend class World;
    friend class Transform;
    std::vector<Component*> components;
    Transform* transform = nullptr;
    World* world = nullptr;
    std::string tag = "Untagged";
    int layer = 0;
    int sceneId = 0;
    std::size_t worldIndex = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
};

} // namespace Engine

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

template <typename T, typename... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...), CallbacksOf<T>()));
}

template <typename T> T* GameObject::GetComponent() const {
    for (Component* c : components)
        if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroyed()) return t;
    return nullptr;
}

template <typename T> void GameObject::GetComponents(std::vector<T*>& out) const {
    for (Component* c : components)
        if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroyed()) out.push_back(t);
}

template <typename T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform->Children())
        if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return;
    GetComponents<T>(out);
    for (Transform* child : transform->Children())
        child->GetGameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <typename T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform; t; t = t->Parent())
        if (T* c = t->GetGameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <typename T> T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}

} // namespace Engine
