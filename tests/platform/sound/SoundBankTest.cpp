/*
 * Checks that a sound bank is read from JSON into events, state and switch groups and parameters,
 * and that bad input is refused with a precise message. Parse takes the text and a label, Load
 * takes a file path, and both fill the caller's error string when the result is empty. One test
 * queries a small bank written inline, a table of broken banks goes through Load from a temporary
 * folder, and the last test loads the real content file.
 */
#include "platform/sound/SoundBank.h"

#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using Platform::SoundBank;
using Platform::SoundEventAction;

TEST(SoundBankTest, ReadsEventsActionsGroupsAndParameters) {
    std::string error;
    // The raw string uses the delimiter j, so a parenthesis followed by a quote inside the JSON
    // could not end it early. The three events cover the accepted forms: a bare name, an object
    // with an action and an object without one.
    const auto bank = SoundBank::Parse(R"j({
        "name": "Main",
        "events": ["Win", {"name": "Mute", "action": "mute"}, {"name": "Death"}],
        "states": {"Music": ["Default", "Boss"]},
        "switches": {"Weapon": ["Knife"], "Empty": []},
        "parameters": [{"name": "Speed", "min": -1, "max": 2}, {"name": "Volume", "min": 0, "max": 1, "default": 0.5}]
    })j",
                                       "test", error);
    // The checks below dereference the bank, so the test has to stop here if parsing failed.
    ASSERT_TRUE(bank) << error;
    EXPECT_EQ(bank->Name(), "Main");
    EXPECT_EQ(bank->EventNames(), (std::vector<std::string>{"Win", "Mute", "Death"}));
    EXPECT_EQ(bank->FindEvent("Mute"), SoundEventAction::Mute);
    // A known event without an action gives None, while an unknown name gives nullopt. The next
    // check shows that lookup is case-sensitive, since "win" does not find "Win".
    EXPECT_EQ(bank->FindEvent("Death"), SoundEventAction::None);
    EXPECT_EQ(bank->FindEvent("win"), std::nullopt);
    EXPECT_TRUE(bank->HasState("Music", "Boss"));
    // Knife exists, but as a switch of Weapon, so this fails if states and switches are looked up
    // in one shared set.
    EXPECT_FALSE(bank->HasState("Music", "Knife"));
    EXPECT_TRUE(bank->HasSwitch("Weapon", "Knife"));
    // A group with no entries is still recorded as a group.
    EXPECT_TRUE(bank->HasSwitchGroup("Empty"));
    ASSERT_NE(bank->FindParameter("Speed"), nullptr);
    // Speed gives no default, so its minimum, -1, is used.
    EXPECT_FLOAT_EQ(bank->FindParameter("Speed")->defaultValue, -1.0f);
    EXPECT_FLOAT_EQ(bank->FindParameter("Volume")->defaultValue, 0.5f);
}

struct BrokenBank {
    // Becomes the test's name suffix, so it must be unique in the table and made of characters
    // GoogleTest accepts there, such as letters and digits.
    std::string name;
    std::string text;
    std::string expected; // follows "sound bank <file>: "
};

class BrokenBankTest : public testing::TestWithParam<BrokenBank> {};

TEST_P(BrokenBankTest, ErrorNamesTheFileAndWhatWasWrong) {
    Testing::TempFolder folder;
    const auto file = folder.Write("bank.json", GetParam().text);
    std::string error;
    EXPECT_FALSE(SoundBank::Load(file, error));
    const std::string prefix = "sound bank " + file.string() + ": ";
    ASSERT_EQ(error.substr(0, prefix.size()), prefix) << error;
    // The search starts after the prefix, so text in the temporary path can't satisfy it by
    // chance.
    EXPECT_NE(error.find(GetParam().expected, prefix.size()), std::string::npos) << error;
}

// Positions in messages count from zero: in ["Win", 7] the number is event 1. DuplicateEvent mixes
// the bare and object forms, so both must feed the same duplicate check. NestingTooDeep never
// closes its 100000 brackets, yet the depth limit must be reported, which means it has to act
// before the parser reaches the end of the text. In the parameter rows, min 2 is above max 1, and
// default 3 lies outside 0..1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenBankTest,
    testing::Values(
        BrokenBank{"NotJson", R"j({"name": "Main", "events": [)j", "not valid JSON"},
        BrokenBank{"Empty", "", "not valid JSON"},
        BrokenBank{"NumberBeyondDouble", R"j({"name": "M", "events": [], "x": 1e400})j",
                   "not valid JSON (number overflow parsing '1e400')"},
        BrokenBank{"NestingTooDeep", R"j({"name": "M", "events": )j" + std::string(100000, '['),
                   "not valid JSON (arrays and objects nested deeper than 100 levels"},
        BrokenBank{"NotObject", R"j(["Win"])j", "the bank must be a JSON object, got array"},
        BrokenBank{"UnknownKey", R"j({"name": "M", "events": [], "evnts": []})j",
                   "the bank has an unknown key 'evnts'"},
        BrokenBank{"NoName", R"j({"events": []})j", "the bank has no \"name\""},
        BrokenBank{"EmptyName", R"j({"name": "", "events": []})j", "\"name\" is an empty name"},
        BrokenBank{"NoEvents", R"j({"name": "M"})j", "the bank has no \"events\""},
        BrokenBank{"EventsNotArray", R"j({"name": "M", "events": {"Win": 1}})j",
                   "\"events\" must be an array, got object"},
        BrokenBank{"EventNumber", R"j({"name": "M", "events": ["Win", 7]})j",
                   "event 1 must be a name (a string), got number"},
        BrokenBank{"EventEmpty", R"j({"name": "M", "events": [""]})j", "event 0 is an empty name"},
        BrokenBank{"DuplicateEvent", R"j({"name": "M", "events": ["Win", {"name": "Win"}]})j",
                   "event 'Win' is listed twice"},
        BrokenBank{"EventObjectNoName", R"j({"name": "M", "events": [{"action": "mute"}]})j",
                   "event 0 has no \"name\""},
        BrokenBank{"EventUnknownKey", R"j({"name": "M", "events": [{"name": "Win", "file": "a.ogg"}]})j",
                   "event 0 has an unknown key 'file'"},
        BrokenBank{"UnknownAction", R"j({"name": "M", "events": [{"name": "Mute", "action": "silence"}]})j",
                   "event 'Mute' has an unknown action 'silence'"},
        BrokenBank{"StatesNotObject", R"j({"name": "M", "events": [], "states": ["Music"]})j",
                   "\"states\" must be an object of groups, got array"},
        BrokenBank{"StateGroupNotArray", R"j({"name": "M", "events": [], "states": {"Music": "Boss"}})j",
                   "states group 'Music' must be an array of names, got string"},
        BrokenBank{"DuplicateState",
                   R"j({"name": "M", "events": [], "states": {"Music": ["Boss", "Boss"]}})j",
                   "states group 'Music' lists 'Boss' twice"},
        BrokenBank{"SwitchNotString", R"j({"name": "M", "events": [], "switches": {"Weapon": [null]}})j",
                   "switches group 'Weapon' entry 0 must be a name (a string), got null"},
        BrokenBank{"ParameterNoMax",
                   R"j({"name": "M", "events": [], "parameters": [{"name": "Speed", "min": 0}]})j",
                   "parameter 'Speed' has no \"max\""},
        BrokenBank{"ParameterMinAboveMax",
                   R"j({"name": "M", "events": [], "parameters": [{"name": "Speed", "min": 2, "max": 1}]})j",
                   "parameter 'Speed' has min 2 above max 1"},
        BrokenBank{
            "ParameterDefaultOutside",
            R"j({"name": "M", "events": [], "parameters": [{"name": "S", "min": 0, "max": 1, "default": 3}]})j",
            "parameter 'S' has its default 3 outside 0..1"},
        BrokenBank{"ParameterMaxText",
                   R"j({"name": "M", "events": [], "parameters": [{"name": "S", "min": 0, "max": "1"}]})j",
                   "parameter 'S' \"max\" must be a number, got string"}),
    [](const auto& info) { return info.param.name; });

TEST(SoundBankTest, MissingFileIsReportedByName) {
    std::string error;
    EXPECT_FALSE(SoundBank::Load("/nonexistent/bank.json", error));
    EXPECT_EQ(error, "sound bank /nonexistent/bank.json: the file cannot be opened");
}

// The shipped bank must load and define what the sound facade posts on its own object, with the
// engine actions those events stand for.
TEST(SoundBankTest, ShippedBankLoadsAndDefinesTheFacadeEvents) {
    std::string error;
    const auto bank = SoundBank::Load(std::string(CHESTGUARD_SOURCE_DIR) + "/content/sound/bank.json", error);
    // Prints the loader's message on failure, which tells what is wrong in the content file.
    ASSERT_TRUE(bank) << error;
    EXPECT_EQ(bank->FindEvent("Mute"), SoundEventAction::Mute);
    EXPECT_EQ(bank->FindEvent("Unmute"), SoundEventAction::Unmute);
    EXPECT_EQ(bank->FindEvent("Pause"), SoundEventAction::Pause);
    EXPECT_EQ(bank->FindEvent("Resume"), SoundEventAction::Resume);
    // These names are matched exactly, so renaming a group or entry in the bank means changing the
    // test and the code that uses the name.
    EXPECT_TRUE(bank->HasState("Health", "Dai"));
    EXPECT_TRUE(bank->HasSwitch("Death", "Meteor"));
}

} // namespace
