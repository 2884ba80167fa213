#include "engine/core/FlatMap.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The flat map answers as std::map does: sorted iteration, one entry per key, erase by key and by
// predicate; entries going leave its memory in place.
TEST(FlatMap, BehavesAsASortedMap) {
    Engine::FlatMap<int, std::string> map;
    for (int key : {5, 1, 3, 1, 4})
        map[key] += "x";
    std::vector<int> keys;
    for (const auto& [k, v] : map)
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<int>{1, 3, 4, 5}));
    EXPECT_EQ(map[1], "xx");
    EXPECT_TRUE(map.contains(4));
    EXPECT_FALSE(map.contains(2));
    EXPECT_EQ(map.find(2), map.end());

    EXPECT_EQ(map.erase(3), 1u);
    EXPECT_EQ(map.erase(3), 0u);
    EXPECT_EQ(erase_if(map, [](const auto& e) { return e.first > 4; }), 1u);
    keys.clear();
    for (const auto& [k, v] : map)
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<int>{1, 4}));
    EXPECT_EQ(map.size(), 2u);
}

} // namespace
