/*
 * Checks two ways of changing a ZorvikGameConfig: a JSON file through ApplyJsonFile and a list of
 * NAME=VALUE strings through ApplyOverrides. Both change the record passed in and return an
 * optional error text, empty on success. Bad inputs sit in two tables, BadOverride and BadJson,
 * each run through one parameterised body that looks for part of the message and then checks that
 * the record is unchanged.
 */
#include "platform/ads/RemoteConfig.h"

#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using Platform::RemoteConfig;
using Platform::ZorvikGameConfig;

TEST(RemoteConfigTest, JsonFileSetsTheNamedFieldsAndKeepsTheOthers) {
    Testing::TempFolder folder;
    const auto file =
        folder.Write("remote.json", R"({"Harder": 1, "greedyMode": 1, "oldLevels": 0, "MoreAds": -3})");
    ZorvikGameConfig config;
    ASSERT_EQ(RemoteConfig::ApplyJsonFile(file, config), std::nullopt);
    // Setting just the four named fields on a default record lets the whole-record comparison also
    // catch a change to a field the file does not name.
    ZorvikGameConfig expected;
    expected.Harder = 1;
    expected.greedyMode = 1;
    expected.oldLevels = 0;
    expected.MoreAds = -3;
    EXPECT_EQ(config, expected);
}

TEST(RemoteConfigTest, OverridesAcceptRecordNamesAndFlagNamesAndTheLastWins) {
    ZorvikGameConfig config;
    // Harder comes twice, 1 and then 0, and must end as 0.
    ASSERT_EQ(RemoteConfig::ApplyOverrides({"GreedyMode=1", "SpinIsEnabled=1", "ExtendedEdition=1",
                                            "Harder=1", "Harder=0", "enableInterstitials=0"},
                                           config),
              std::nullopt);
    EXPECT_EQ(config.greedyMode, 1);
    EXPECT_EQ(config.spinIsEnabled, 1);
    EXPECT_EQ(config.ExtendedEdition, 1);
    EXPECT_EQ(config.Harder, 0);
    EXPECT_EQ(config.enableInterstitials, 0);
    // No entry names enableMainMenu, so this 1 is its value in a default record.
    EXPECT_EQ(config.enableMainMenu, 1);
}

struct BadOverride {
    std::vector<std::string> assignments;
    // A fragment searched for in the message, so a row can leave out the prefix or the list of
    // known names.
    std::string expectedError;
};

class RemoteOverrideErrorTest : public testing::TestWithParam<BadOverride> {};

// A bad entry anywhere in the list leaves the record exactly as it was.
TEST_P(RemoteOverrideErrorTest, ReportsTheEntryAndChangesNothing) {
    ZorvikGameConfig config;
    config.MoreAds = 1;
    const ZorvikGameConfig before = config;
    const auto error = RemoteConfig::ApplyOverrides(GetParam().assignments, config);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(GetParam().expectedError), std::string::npos) << *error;
    EXPECT_EQ(config, before);
}

// The first row puts a valid Harder=1 before the misspelt name, so storing entries one by one as
// they are read could leave a change behind. Names are case-sensitive, and 99999999999 is a
// well-formed integer above 2147483647, the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteOverrideErrorTest,
    testing::Values(
        BadOverride{{"Harder=1", "Hardr=1"}, "remote override 'Hardr=1': unknown name 'Hardr' (known: "},
        BadOverride{{"harder=1"}, "unknown name 'harder'"},
        BadOverride{{"Harder"}, "remote override 'Harder': expected NAME=VALUE"},
        BadOverride{{"=1"}, "remote override '=1': the name is empty"},
        BadOverride{{"Harder="}, "'Harder=': the value must be an integer"},
        BadOverride{{"Harder=yes"}, "'Harder=yes': the value must be an integer"},
        BadOverride{{"Harder=1.5"}, "'Harder=1.5': the value must be an integer"},
        BadOverride{{"Harder= 1"}, "the value must be an integer"},
        BadOverride{{"Harder=99999999999"}, "'Harder=99999999999': the value is out of the int range"},
        BadOverride{{"AdditionalSounds=0"}, "'AdditionalSounds' is fixed by the game"}));

struct BadJson {
    std::string text;
    std::string expectedError;
};

class RemoteJsonErrorTest : public testing::TestWithParam<BadJson> {};

TEST_P(RemoteJsonErrorTest, NamesTheFileAndTheProblemAndChangesNothing) {
    Testing::TempFolder folder;
    const auto file = folder.Write("remote.json", GetParam().text);
    ZorvikGameConfig config;
    const auto error = RemoteConfig::ApplyJsonFile(file, config);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("remote config " + file.string() + ": "), std::string::npos) << *error;
    EXPECT_NE(error->find(GetParam().expectedError), std::string::npos) << *error;
    EXPECT_EQ(config, ZorvikGameConfig{});
}

// 1e400 exceeds the largest double, about 1.8e308, so parsing itself fails. 1.0 is refused
// although it is whole. 4294967296 is 2^32: cut to 32 bits, it and its negative would become 0, so
// the range has to be checked before narrowing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteJsonErrorTest,
    testing::Values(BadJson{R"({"Harder": 1,)", "not valid JSON"}, BadJson{"", "not valid JSON"},
                    BadJson{R"({"Harder": 1e400})", "not valid JSON (number overflow parsing '1e400')"},
                    BadJson{std::string(100000, '[') + std::string(100000, ']'),
                            "not valid JSON (arrays and objects nested deeper than 100 levels"},
                    BadJson{R"([1, 2])", "expected a JSON object of names to integers, got array"},
                    BadJson{R"({"Harder": 1, "Hard": 1})", "unknown name 'Hard'"},
                    BadJson{R"({"Harder": "1"})", "'Harder' must be an integer, got string"},
                    BadJson{R"({"Harder": true})", "'Harder' must be an integer, got boolean"},
                    BadJson{R"({"Harder": 1.0})", "'Harder' must be an integer, got a fraction"},
                    BadJson{R"({"Harder": 4294967296})", "'Harder' is out of the int range"},
                    BadJson{R"({"Harder": -4294967296})", "'Harder' is out of the int range"}));

TEST(RemoteConfigTest, MissingFileIsReportedByName) {
    ZorvikGameConfig config;
    const auto error = RemoteConfig::ApplyJsonFile("/nonexistent/remote.json", config);
    ASSERT_TRUE(error.has_value());
    // The path is fixed here, so the whole message can be compared instead of a fragment.
    EXPECT_EQ(*error, "remote config /nonexistent/remote.json: cannot be opened");
}

} // namespace
