#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Engine {

// The id a tween can be given for killing it later: nothing, an integer, a string or an address (an
// object such as a material, compared by identity only and never dereferenced).
class TweenId {
public:
    enum class Kind : std::uint8_t { None, Number, Text, Address };

    TweenId() = default;
    TweenId(int value) : kind(Kind::Number), number(value) {}          // NOLINT: ids stand in for values
    TweenId(std::int64_t value) : kind(Kind::Number), number(value) {} // NOLINT
    TweenId(std::string value) : kind(Kind::Text), text(std::move(value)) {}                 // NOLINT
    TweenId(const char* value) : kind(Kind::Text), text(value ? value : "") {}               // NOLINT
    TweenId(const void* value) : kind(value ? Kind::Address : Kind::None), address(value) {} // NOLINT

    Kind GetKind() const { return kind; }
    bool IsSet() const { return kind != Kind::None; }

    bool operator==(const TweenId& o) const {
        if (kind != o.kind) return false;
        switch (kind) {
        case Kind::None:
            return true;
        case Kind::Number:
            return number == o.number;
        case Kind::Text:
            return text == o.text;
        case Kind::Address:
            return address == o.address;
        }
        return false;
    }
    bool operator!=(const TweenId& o) const { return !(*this == o); }

private:
    Kind kind = Kind::None;
    std::int64_t number = 0;
    std::string text;
    const void* address = nullptr;
};

} // namespace Engine
