#pragma once

#include "engine/content/FieldTable.h"
#include "game/common/SerializableDictionaryBase.h"

namespace SerializableDictionaryStorage {
// A plain record around a value the editor cannot keep directly in an array (an array, say).
template <typename T> struct Storage {
    T data{};

    // Content writes a record as {"data": ...}.
    static void Fields(Engine::FieldTable<Storage>& t) { t.Field("data", &Storage::data); }
};
} // namespace SerializableDictionaryStorage

// A keyed table whose value-storage type is the value itself, or, with a third parameter, a Storage
// record of the value.
template <typename TKey, typename TValue, typename TValueStorage = TValue>
class SerializableDictionary : public SerializableDictionaryBase<TKey, TValue, TValueStorage> {
public:
    void SetValue(std::vector<TValueStorage>& storage, int i, const TValue& value) override {
        if constexpr (std::is_same_v<TValue, TValueStorage>) {
            storage[static_cast<std::size_t>(i)] = value;
        } else {
            TValueStorage record;
            record.data = value;
            storage[static_cast<std::size_t>(i)] = std::move(record);
        }
    }
    TValue GetValue(const std::vector<TValueStorage>& storage, int i) override {
        if constexpr (std::is_same_v<TValue, TValueStorage>) return storage[static_cast<std::size_t>(i)];
        else return storage[static_cast<std::size_t>(i)].data;
    }
};
