#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// The names of an enum's values as content writes them. Declared once, next to the enum, by a free
// function found by argument-dependent lookup:
//
//   enum class BiomType { Abstract, Robots };
//   inline void EnumNames(Engine::EnumTable<BiomType>& t) { t.Value("Abstract",
//   BiomType::Abstract).Value("Robots", BiomType::Robots); }
//
// Content gives a value by name ("Robots") or by number (1); either must be a declared value.
template <typename E> class EnumTable {
public:
    EnumTable& Value(std::string name, E value) {
        entries.emplace_back(std::move(name), value);
        return *this;
    }
    const E* Find(std::string_view name) const {
        for (auto& [n, v] : entries)
            if (n == name) return &v;
        return nullptr;
    }
    const E* Find(long long number) const {
        for (auto& [n, v] : entries)
            if (static_cast<long long>(v) == number) return &v;
        return nullptr;
    }
    // "Abstract, Robots" (for error messages).
    std::string Names() const {
        std::string out;
        for (auto& [n, v] : entries)
            out += (out.empty() ? "" : ", ") + n;
        return out;
    }

private:
    std::vector<std::pair<std::string, E>> entries;
};

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(EnumTable<E>& t) {
    EnumNames(t);
};

// The enum's table, built once.
template <NamedEnum E> const EnumTable<E>& EnumTableOf() {
    static const EnumTable<E> table = [] {
        EnumTable<E> t;
        EnumNames(t);
        return t;
    }();
    return table;
}

} // namespace Engine
