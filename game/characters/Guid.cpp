/*
 * Makes, reads and writes 128-bit ids in the hyphenated 36-character form. Parse and ToString use
 * the same byte order, so a written Guid parses back to an equal one.
 */
#include "game/characters/Guid.h"

#include "engine/random/Random.h"

namespace CharactersLogic {

namespace {
// Positions of the hyphens in the 36-character text form.
constexpr bool IsHyphenAt(std::size_t i) {
    return i == 8 || i == 13 || i == 18 || i == 23;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

Guid Guid::NewGuid(Engine::Random& random) {
    std::array<std::uint8_t, 16> b{};
    for (std::size_t word = 0; word < 4; ++word) {
        const std::uint32_t v = random.NextUInt();
        // Low byte first, whatever the machine's own byte order: 0x11223344 is stored as 44 33 22
        // 11.
        for (std::size_t k = 0; k < 4; ++k)
            b[word * 4 + k] = static_cast<std::uint8_t>(v >> (8 * k));
    }
    // The low four bits stay random: 0xAB becomes 0x4B.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40); // version 4: random
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80); // the standard variant
    return Guid(b);
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    // With 36 characters and four fixed hyphens, at most 32 digits are stored, so nibble / 2 never
    // passes 15.
    if (text.size() != 36) return std::nullopt;
    std::array<std::uint8_t, 16> b{};
    std::size_t nibble = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHyphenAt(i)) {
            if (text[i] != '-') return std::nullopt;
            continue;
        }
        const int v = HexValue(text[i]);
        if (v < 0) return std::nullopt;
        // The first digit of a pair is the high half: 'a' then '7' gives 0xA0, then 0xA7.
        b[nibble / 2] = static_cast<std::uint8_t>(b[nibble / 2] | (nibble % 2 == 0 ? v << 4 : v));
        ++nibble;
    }
    return Guid(b);
}

std::string Guid::ToString() const {
    static constexpr char digits[] = "0123456789abcdef";
    std::string s;
    s.reserve(36);
    for (std::size_t i = 0; i < 16; ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, the ones
        // IsHyphenAt expects.
        if (i == 4 || i == 6 || i == 8 || i == 10) s.push_back('-');
        s.push_back(digits[bytes[i] >> 4]);
        s.push_back(digits[bytes[i] & 0x0F]);
    }
    return s;
}

} // namespace CharactersLogic
