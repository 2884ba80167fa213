// The keyed table as content fills it: the stored arrays become the map (a repeated key keeps its
// last value), mismatched arrays are an error in content and leave the map alone in the class, and
// float-array values pass through their storage record.
#include "ContentFolder.h"
#include "Scenario.h"
#include "engine/content/TypeRegistry.h"
#include "game/common/SerializableDictionary.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using StringIntDictionary = SerializableDictionary<std::string, int>;
using FloatArrayStorage = SerializableDictionaryStorage::Storage<std::vector<float>>;
using WeaponUpgradeDictionary = SerializableDictionary<std::string, std::vector<float>, FloatArrayStorage>;

// Holds one table whose values are stored plainly and one whose values go through a storage
// record, so both paths can be read from the same content type.
class Tables : public Engine::DataAsset {
public:
    StringIntDictionary counts;
    WeaponUpgradeDictionary upgrades;
    static void Fields(Engine::FieldTable<Tables>& t) {
        t.Field("counts", &Tables::counts).Field("upgrades", &Tables::upgrades);
    }
};

class KeyedTable : public ::testing::Test {
protected:
    // Wraps the given fields in a Tables file, then registers, opens and loads in that order. It
    // checks Open with EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    Engine::ContentResult<Tables> Load(const std::string& fields) {
        folder.Write("data/tables.json", R"({"type": "Tables", "fields": )" + fields + "}");
        s.Ctx().types.AddDataAsset<Tables>("Tables");
        EXPECT_EQ(s.Ctx().content.Open(folder.Path()), "");
        return s.Ctx().content.LoadData<Tables>("data/tables");
    }
    // Declared before the scenario, so it is destroyed after it.
    Testing::ContentFolder folder;
    Testing::Scenario s;
};

TEST_F(KeyedTable, RepeatedKeyKeepsTheLastValue) {
    // Pairs are taken in order: "a" is first 1, then replaced by 3, while "b" stays 2.
    auto t = Load(R"({"counts": {"keys": ["a", "b", "a"], "values": [1, 2, 3]}})");
    ASSERT_TRUE(t) << t.error;
    const std::map<std::string, int> expected{{"a", 3}, {"b", 2}};
    const std::map<std::string, int>& read = t->counts;
    EXPECT_EQ(read, expected);
    EXPECT_FALSE(t->counts.m_keys); // the arrays are dropped once read
}

TEST_F(KeyedTable, MismatchedLengthsAreAContentError) {
    // The expected message names the file, the JSON path of the field and both lengths.
    auto t = Load(R"({"counts": {"keys": ["a", "b", "c"], "values": [1, 2]}})");
    EXPECT_EQ(t.error, "content/data/tables.json: /fields/counts: the keyed table has 3 keys but 2 values");
}

TEST_F(KeyedTable, FloatArraysPassThroughTheStorageRecord) {
    // Each stored value is an object with a "data" array, since a float list is kept through its
    // record.
    auto t = Load(R"({"upgrades": {"keys": ["knife"], "values": [{"data": [0.5, 1, 2]}]}})");
    ASSERT_TRUE(t) << t.error;
    EXPECT_EQ(t->upgrades.at("knife"), (std::vector<float>{0.5f, 1, 2}));
}

// Sets the arrays by hand and calls the read step directly, without content. The entry "x" is
// there to show that a refused read neither clears nor partly fills the map.
TEST(KeyedTableClass, MismatchedLengthsLeaveTheMapUnchanged) {
    StringIntDictionary table;
    table["x"] = 9;
    table.m_keys = std::vector<std::string>{"a", "b", "c"};
    table.m_values = std::vector<int>{1, 2};
    table.OnAfterDeserialize();
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table.at("x"), 9);
    EXPECT_TRUE(table.m_keys && table.m_values); // the arrays stay too
}

TEST(KeyedTableClass, FloatArraySurvivesAStoreAndReadCycle) {
    WeaponUpgradeDictionary table;
    table["cannon"] = {1.5f, 2.5f};
    table.OnBeforeSerialize();
    ASSERT_TRUE(table.m_values);
    EXPECT_EQ((*table.m_values)[0].data, (std::vector<float>{1.5f, 2.5f}));
    // Emptying the map means the value found below can only have come from the stored arrays.
    table.clear();
    table.OnAfterDeserialize();
    EXPECT_EQ(table.at("cannon"), (std::vector<float>{1.5f, 2.5f}));
}

} // namespace
