#pragma once

#include <memory>
#include <string>

namespace Engine {

// The outcome of a content load: the asset, or the one message saying why it failed
// ("content/templates/stand.json: /components/1/fields/avoidLevel: expected an int, got \"three\"").
template <typename T> struct ContentResult {
    std::shared_ptr<T> value;
    std::string error;

    explicit operator bool() const { return value != nullptr; }
    T* operator->() const { return value.get(); }
    T& operator*() const { return *value; }
};

} // namespace Engine
