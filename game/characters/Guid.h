#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Random;
}

namespace CharactersLogic {

// A 128-bit identity in the standard text form: 32 lower-case hexadecimal digits in groups
// 8-4-4-4-12 with hyphens ("3f2504e0-4f89-41d3-9a0c-0305e82c3301"). Every character's scene object
// is named with the text of its Guid, so a touched collider leads back to its character.
class Guid {
public:
    Guid() = default;
    explicit Guid(std::array<std::uint8_t, 16> bytes) : bytes(bytes) {}

    // A random (version 4) Guid from the engine random: four draws of 32 bits.
    static Guid NewGuid(Engine::Random& random);
    // The Guid of a text in the standard form (either case); empty for anything else.
    static std::optional<Guid> Parse(std::string_view text);

    std::string ToString() const;
    bool IsEmpty() const { return *this == Guid(); }
    const std::array<std::uint8_t, 16>& Bytes() const { return bytes; }

    auto operator<=>(const Guid&) const = default;
    bool operator==(const Guid&) const = default;

private:
    std::array<std::uint8_t, 16> bytes{};
};

} // namespace CharactersLogic
