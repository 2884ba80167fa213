#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

// An editor-authored map. While stored, it is two parallel arrays (keys and value-storage elements),
// because the editor format holds only arrays; after the data is read it is an ordinary map, and
// nothing at run time writes the arrays again except a store.
//
// The map keeps its keys in order (std::map), so enumeration and therefore a store are deterministic.
template <typename TKey, typename TValue, typename TValueStorage>
class SerializableDictionaryBase : public std::map<TKey, TValue> {
public:
    virtual ~SerializableDictionaryBase() = default;

    // Before the data is stored: both arrays get the map's entries in enumeration order.
    virtual void OnBeforeSerialize() {
        m_keys.emplace();
        m_values.emplace();
        m_keys->reserve(this->size());
        m_values->resize(this->size());
        int i = 0;
        for (const auto& [key, value] : *this) {
            m_keys->push_back(key);
            SetValue(*m_values, i++, value);
        }
    }

    // After the data is read: when both arrays exist with the same length the map is rebuilt from
    // them (a repeated key keeps its last value) and the arrays are dropped; otherwise the map and
    // the arrays are left as they are.
    virtual void OnAfterDeserialize() {
        if (!m_keys || !m_values || m_keys->size() != m_values->size()) return;
        this->clear();
        for (std::size_t i = 0; i < m_keys->size(); ++i)
            (*this)[(*m_keys)[i]] = GetValue(*m_values, static_cast<int>(i));
        m_keys.reset();
        m_values.reset();
    }

    virtual void SetValue(std::vector<TValueStorage>& storage, int i, const TValue& value) = 0;
    virtual TValue GetValue(const std::vector<TValueStorage>& storage, int i) = 0;

    void CopyFrom(const std::map<TKey, TValue>& other) {
        this->clear();
        for (const auto& [key, value] : other) (*this)[key] = value;
    }

    // The stored arrays; present only while the data is stored or about to be read.
    std::optional<std::vector<TKey>> m_keys;
    std::optional<std::vector<TValueStorage>> m_values;
};
