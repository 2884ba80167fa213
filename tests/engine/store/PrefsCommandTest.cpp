/*
 * Runs the list, get, set and delete commands against a store and checks the exit code, the two
 * output streams and what the store holds afterwards. The codes expected are 0 for success, 1 for
 * a missing key or a failed save, and 2 for wrong usage or a refused value. Most tests use a store
 * without a file, which is enough for argument handling and output. The last fixture opens a store
 * on a real path to show that changes survive a reopen.
 */
#include "engine/store/PrefsCommand.h"

#include "engine/log/Log.h"
#include "engine/store/PreferencesStore.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <unistd.h>

namespace {

using Engine::PreferencesStore;
using Engine::PrefType;
using Engine::RunPrefsCommand;
namespace fs = std::filesystem;

// Describes a stored value as the tests expect it, e.g. "int 42"; "absent" when there is none.
std::string Describe(const PreferencesStore& store, std::string_view key) {
    const auto value = store.Get(key);
    if (!value) return "absent";
    // The space is added even when the value is empty, so an empty string gives "string " and the
    // value " 5" gives two spaces in a row.
    return std::string(Engine::PrefTypeName(value->Type())) + " " + value->ToString();
}

// Counts newlines, so text after the last one is not counted as a line.
int LineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

class PrefsCommandTest : public testing::Test {
protected:
    // Empties both streams first, so expectations see the output of the latest command only. The
    // store is kept, so commands in one test build on each other.
    int Run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return RunPrefsCommand(store, args, out, err);
    }

    // Has no file behind it. Save still succeeds and clears the pending flag, which the tests use
    // to see whether a command saved.
    PreferencesStore store;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(PrefsCommandTest, ListPrintsOneEscapedLinePerKeySortedByKey) {
    store.SetInt("b", 2);
    store.SetFloat("a", 0.1f);
    store.SetString("c\tkey", "two\nlines \\ end");
    store.SetString("d", "");
    EXPECT_EQ(Run({"list"}), 0);
    // Tabs separate the three fields and a newline ends each entry, so both are escaped inside
    // keys and values, as is the backslash itself. An empty string leaves nothing after the second
    // tab.
    EXPECT_EQ(out.str(), "a\tfloat\t0.1\n"
                         "b\tint\t2\n"
                         "c\\tkey\tstring\ttwo\\nlines \\\\ end\n"
                         "d\tstring\t\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(PrefsCommandTest, GetPrintsTheValueOrReportsAMissingKey) {
    store.SetFloat("weapon_knife", 0.25f);
    EXPECT_EQ(Run({"get", "weapon_knife"}), 0);
    EXPECT_EQ(out.str(), "0.25\n");

    EXPECT_EQ(Run({"get", "weapon_cannon"}), 1);
    // Standard output stays empty on failure, so a caller reading it cannot mistake the message
    // for a value.
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "no such key: weapon_cannon\n");
}

struct SetCase {
    std::vector<std::string> args; // after "set"; the key is always "k"
    std::string stored;            // as Describe() reports it
};

TEST_F(PrefsCommandTest, SetChoosesTheTypeAndSaves) {
    // Without --type, a whole number becomes an int, a number with a point or exponent becomes a
    // float, and the rest stays a string, including "0x10", " 5" and "nan". A leading minus does
    // not make "-7" an option. The option itself may stand before the key or be written as
    // --type=int.
    const SetCase cases[] = {
        {{"k", "42"}, "int 42"},
        {{"k", "-7"}, "int -7"},
        {{"k", "2.5"}, "float 2.5"},
        {{"k", "1e3"}, "float 1000"},
        {{"k", "-0.125"}, "float -0.125"},
        {{"k", "12abc"}, "string 12abc"},
        {{"k", "0x10"}, "string 0x10"},
        {{"k", " 5"}, "string  5"},
        {{"k", "nan"}, "string nan"},
        {{"k", "inf"}, "string inf"},
        {{"k", ""}, "string "},
        {{"k", "a'; DROP TABLE prefs; --"}, "string a'; DROP TABLE prefs; --"},
        {{"k", "5", "--type", "string"}, "string 5"},
        {{"k", "5", "--type", "float"}, "float 5"},
        {{"--type", "string", "k", "7"}, "string 7"},
        {{"k", "3", "--type=int"}, "int 3"},
        {{"k", "-5"}, "int -5"},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // Resets the key so that a command which did nothing cannot pass on the previous case's
        // result. It also leaves a change pending, so the check below shows that set did the
        // saving.
        store.SetString("k", "previous");
        std::vector<std::string> args = {"set"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(Run(args), 0) << err.str();
        EXPECT_EQ(Describe(store, "k"), c.stored);
        EXPECT_FALSE(store.HasPendingChanges());
        EXPECT_EQ(out.str() + err.str(), "");
    }
}

TEST_F(PrefsCommandTest, SetRefusesAValueThatIsNotOfTheRequestedType) {
    // Refused for different reasons: 2.5 is not whole, 99999999999 does not fit an int, 1e99 does
    // not fit a float, nan is not accepted as a number, and bool is not a known type.
    const std::vector<std::string> cases[] = {
        {"k", "2.5", "--type", "int"},    {"k", "99999999999", "--type", "int"},
        {"k", "abc", "--type", "float"},  {"k", "nan", "--type", "float"},
        {"k", "1e99", "--type", "float"}, {"k", "5", "--type", "bool"},
    };
    store.SetInt("k", 1);
    // Saving first clears the pending flag, so a refused command that still wrote something would
    // show up in the loop.
    ASSERT_TRUE(store.Save());
    for (const auto& setArgs : cases) {
        SCOPED_TRACE(testing::PrintToString(setArgs));
        std::vector<std::string> args = {"set"};
        args.insert(args.end(), setArgs.begin(), setArgs.end());
        EXPECT_EQ(Run(args), 2);
        EXPECT_EQ(LineCount(err.str()), 1) << err.str();
        EXPECT_EQ(err.str().find("usage"), std::string::npos) << "should name the bad value, not the usage";
        EXPECT_EQ(Describe(store, "k"), "int 1");
        EXPECT_FALSE(store.HasPendingChanges());
    }
}

TEST_F(PrefsCommandTest, DeleteRemovesOneKeyOrAllAndSaves) {
    store.SetInt("money", 30);
    store.SetInt("stars", 4);
    store.SetString("Tutorial", "completed");
    ASSERT_TRUE(store.Save());

    EXPECT_EQ(Run({"delete", "stars"}), 0);
    EXPECT_EQ(Describe(store, "stars"), "absent");
    EXPECT_EQ(Describe(store, "money"), "int 30");
    EXPECT_FALSE(store.HasPendingChanges());

    // The key went with the first delete, so the same command now reports it missing and returns
    // 1.
    EXPECT_EQ(Run({"delete", "stars"}), 1);
    EXPECT_EQ(err.str(), "no such key: stars\n");

    EXPECT_EQ(Run({"delete", "--all"}), 0);
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_FALSE(store.HasPendingChanges());
}

TEST_F(PrefsCommandTest, WrongUsagePrintsOneUsageLineAndChangesNothing) {
    // Several cases would succeed if surplus words were ignored. For example, "delete money stars"
    // would remove money, which the loop checks is still there.
    const std::vector<std::string> cases[] = {
        {},
        {"frobnicate"},
        {"list", "extra"},
        {"get"},
        {"get", "a", "b"},
        {"set", "k"},
        {"set", "k", "v", "extra"},
        {"set", "k", "v", "--type"},
        {"set", "k", "v", "--type", "int", "--type", "int"},
        {"delete"},
        {"delete", "money", "stars"},
        {"delete", "--all", "money"},
    };
    store.SetInt("money", 30);
    ASSERT_TRUE(store.Save());
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        EXPECT_EQ(Run(args), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(LineCount(err.str()), 1);
        EXPECT_TRUE(err.str().starts_with("usage: ")) << err.str();
        EXPECT_EQ(Describe(store, "money"), "int 30");
        EXPECT_FALSE(store.HasPendingChanges());
    }
}

// The command on a real file: what it sets and deletes is on disk when it returns, and a failed save
// is reported rather than taken for success.
class PrefsCommandFileTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("chestguard-prefs-command-" + std::to_string(getpid()) + "-" +
                                           std::to_string(std::random_device{}()));
        // SetUp only picks the path; creating the folder is left to Open.
        file = dir / "prefs.db";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    fs::path dir;
    fs::path file;
    Engine::Log log;
    // Unlike in the fixture above, the streams are not emptied between commands, so output adds up
    // over the whole test.
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(PrefsCommandFileTest, ChangesReachTheFileAndFailedSavesAreReported) {
    {
        auto store = PreferencesStore::Open(file, log);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(RunPrefsCommand(*store, {"set", "GameLevel", "3"}, out, err), 0);
        EXPECT_EQ(RunPrefsCommand(*store, {"set", "money", "30"}, out, err), 0);
        EXPECT_EQ(RunPrefsCommand(*store, {"delete", "money"}, out, err), 0);
    }
    auto store = PreferencesStore::Open(file, log);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(Describe(*store, "GameLevel"), "int 3");
    EXPECT_EQ(Describe(*store, "money"), "absent");

    // Refuses at every call, so each later save through this store fails.
    store->SetSaveRowHookForTests([](int) { return false; });
    EXPECT_EQ(RunPrefsCommand(*store, {"set", "GameLevel", "4"}, out, err), 1);
    // The one line comes from the failed set. The three successful commands before it wrote
    // nothing here.
    EXPECT_EQ(LineCount(err.str()), 1) << err.str();
    // After deleting everything there is no row left to write, yet a failure is expected, so the
    // test relies on the hook being asked even then.
    EXPECT_EQ(RunPrefsCommand(*store, {"delete", "--all"}, out, err), 1);
    // Closes the store with its changes still unsaved. The file must keep the 3 from the last good
    // save.
    store.reset();
    EXPECT_EQ(Describe(*PreferencesStore::Open(file, log), "GameLevel"), "int 3");
}

} // namespace
