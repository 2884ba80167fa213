#pragma once

#include <typeindex>
#include <unordered_map>

namespace Engine {

// Services that the executable provides to a context without the engine knowing their types (the
// platform stand-ins, for example). Not owned: whoever provides a service keeps it alive while the
// context uses it and withdraws it before it goes.
class Services {
public:
    template <typename T> void Provide(T* service) { entries[typeid(T)] = service; }
    template <typename T> void Withdraw() { entries.erase(typeid(T)); }
    // The service of that type, or nullptr.
    template <typename T> T* Find() const {
        auto it = entries.find(typeid(T));
        return it == entries.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<std::type_index, void*> entries;
};

} // namespace Engine
