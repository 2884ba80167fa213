/*
 * Exercises a key-value store kept in an SQLite file, both through its own interface and through
 * files prepared behind its back. The fixture gives each test a private folder, a database path
 * inside it and one log. Typical tests write through one store, save, and open a second store on
 * the same path to see what really reached the disk. Others plant garbage, foreign schemas, bad
 * rows or a broken index first, then check what opening keeps, repairs or moves aside, and what it
 * logs. One test forks a child and kills it in mid-save.
 */
#include "engine/store/PreferencesStore.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine {
// Readable failure messages for the Entries() comparisons below.
void PrintTo(const PrefValue& value, std::ostream* os) {
    *os << PrefTypeName(value.Type()) << ' ' << testing::PrintToString(value.ToString());
}
} // namespace Engine

namespace {

using Engine::PreferencesStore;
using Engine::PrefType;
using Engine::PrefValue;
namespace fs = std::filesystem;

// Reads in binary so that contents can be compared byte for byte. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content. The temporary stream is flushed and closed at the end of the
// statement, so a store opened next sees all the bytes. The folder must already exist.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Bytes that no SQLite header starts with.
std::string Garbage(char seed) {
    std::string bytes(8192, '\0');
    // The step 31 is odd, so the byte values repeat only after 256 positions, and different seeds
    // give different content at every position. That lets the tests tell the files apart after
    // they have been moved.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(seed + i * 31);
    return bytes;
}

// Builds a database by hand, as another program (or an older or newer game) would have left it.
void MakeDatabase(const fs::path& path, const char* sql) {
    // The ASSERTs in this helper end only the helper itself; the calling test runs on after such a
    // failure.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases it, and stays empty when the SQL
    // succeeded. The result is asserted only after the close, so failing SQL does not leave the
    // connection open.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Looks only at the folder itself, which must exist. Directory order is unspecified, hence the
// sort; it also puts a moved database before its companions, because "x" sorts before "x-journal"
// and "x-wal".
std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

// Floats compared by bit pattern (so -0.0 differs from 0.0); every NaN counts as the same.
bool SameBits(const PrefValue& a, const PrefValue& b) {
    // Plain equality would call -0.0 and 0.0 the same and a NaN different from itself, both wrong
    // for a round-trip check. Unless both values are floats, the comparison falls back to
    // PrefValue's own equality.
    const float* x = std::get_if<float>(&a.value);
    const float* y = std::get_if<float>(&b.value);
    if (!x || !y) return a == b;
    if (std::isnan(*x) || std::isnan(*y)) return std::isnan(*x) && std::isnan(*y);
    return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(*y);
}

// All stores opened through the fixture report to the same log, so records add up over a test. A
// test that counts records after a second open has to clear them first.
class PreferencesStoreTest : public testing::Test {
protected:
    void SetUp() override {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        // Names of parameterized tests contain a slash, which would otherwise add a level to the
        // folder path.
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id and a random number keep parallel or repeated runs of the same test out
        // of each other's folder.
        dir = fs::temp_directory_path() / ("chestguard-prefs-" + name + "-" + std::to_string(getpid()) + "-" +
                                           std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        // The "save" folder is deliberately not created here, so opening a store has to create it.
        // Tests that plant a file beforehand create the folder themselves.
        file = dir / "save" / "prefs.db";
    }
    void TearDown() override {
        // With an error code remove_all reports a failure instead of throwing, so a cleanup
        // problem does not fail the test.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A null store
    // is therefore still returned, and tests that plant unusual files assert on it again before
    // using it.
    std::unique_ptr<PreferencesStore> OpenStore() {
        auto store = PreferencesStore::Open(file, log);
        EXPECT_NE(store, nullptr);
        return store;
    }

    fs::path dir;
    fs::path file;
    Engine::Log log;
};

TEST_F(PreferencesStoreTest, EveryValueTypeRoundTripsThroughSaveAndReopen) {
    // The values sit at the edges of each type: limits, subnormals, infinities, text that looks
    // like SQL, and an empty key. The string with a NUL passes its length 3 explicitly, since
    // construction from the literal alone would stop after "a".
    const std::vector<std::pair<std::string, PrefValue>> cases = {
        {"int max", PrefValue{std::numeric_limits<int>::max()}},
        {"int min", PrefValue{std::numeric_limits<int>::min()}},
        {"int minus one", PrefValue{-1}},
        {"int zero", PrefValue{0}},
        {"float tenth", PrefValue{0.1f}},
        {"float third", PrefValue{1.0f / 3.0f}},
        {"float negative zero", PrefValue{-0.0f}},
        {"float integral", PrefValue{1.0f}},
        {"float smallest normal", PrefValue{std::numeric_limits<float>::min()}},
        {"float smallest subnormal", PrefValue{std::numeric_limits<float>::denorm_min()}},
        {"float max", PrefValue{std::numeric_limits<float>::max()}},
        {"float lowest", PrefValue{std::numeric_limits<float>::lowest()}},
        {"float infinity", PrefValue{std::numeric_limits<float>::infinity()}},
        {"float nan", PrefValue{std::numeric_limits<float>::quiet_NaN()}},
        {"string empty", PrefValue{std::string()}},
        {"string utf-8", PrefValue{std::string("Drachen \xc3\xa4\xc3\xb6 \xe2\x9c\x93 \xf0\x9f\x90\x89")}},
        {"string quotes and semicolons", PrefValue{std::string("it's \"done\"; DROP TABLE prefs; --")}},
        {"string with NUL", PrefValue{std::string("a\0b", 3)}},
        {"string control characters", PrefValue{std::string("tab\tnew\nline\r")}},
        {"string long", PrefValue{std::string(100000, 'z')}},
        {"", PrefValue{std::string("empty key")}},
        {"\xe9\x8d\xb5 key", PrefValue{7}},
    };
    {
        auto store = OpenStore();
        for (const auto& [key, value] : cases) {
            // The setter is chosen by the type the value holds, so each case goes through the
            // public call for that type.
            if (const int* i = std::get_if<int>(&value.value))
                store->SetInt(key, *i);
            else if (const float* f = std::get_if<float>(&value.value))
                store->SetFloat(key, *f);
            else
                store->SetString(key, std::get<std::string>(value.value));
        }
        ASSERT_TRUE(store->Save());
        EXPECT_FALSE(store->HasPendingChanges());
    }
    auto reopened = OpenStore();
    auto expected = cases;
    // Entries are expected in key order. Strings compare by unsigned bytes, so the empty key comes
    // first and the key starting with byte e9 comes last.
    std::sort(expected.begin(), expected.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto entries = reopened->Entries();
    // Must stop the test on a mismatch, because the loop below indexes both lists with the same
    // counter.
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(testing::PrintToString(expected[i].first));
        EXPECT_EQ(entries[i].first, expected[i].first);
        EXPECT_TRUE(SameBits(entries[i].second, expected[i].second))
            << "read back " << testing::PrintToString(entries[i].second);
    }
    // Covers both opens and the save: an ordinary round trip must not log anything, not even a
    // warning.
    EXPECT_TRUE(log.Records().empty());
}

TEST_F(PreferencesStoreTest, ReadsOfAnotherTypeGiveTheDefault) {
    // A store built without a path works in memory alone, which is enough here as nothing is
    // saved.
    PreferencesStore store;
    store.SetInt("int", 5);
    store.SetFloat("float", 2.5f);
    store.SetString("string", "7");
    // A write replaces the type, not just the value.
    store.SetInt("retyped", 1);
    store.SetString("retyped", "one");

    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // Each row gives the expected result of the three getters, where -1, -1.0 and "default" are
    // the fallbacks passed in. The string "7" read as an int gives -1: values are not converted
    // between types.
    const Case cases[] = {
        {"int", 5, -1.0f, "default"},  {"float", -1, 2.5f, "default"},   {"string", -1, -1.0f, "7"},
        {"retyped", -1, -1.0f, "one"}, {"absent", -1, -1.0f, "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store.GetString(c.key, "default"), c.asString);
    }
    EXPECT_EQ(store.Get("retyped"), PrefValue{std::string("one")});
    EXPECT_EQ(store.Get("absent"), std::nullopt);
}

TEST_F(PreferencesStoreTest, DeletesAndDeleteAllPersist) {
    {
        auto store = OpenStore();
        store->SetInt("GameLevel", 4);
        store->SetInt("money", 120);
        store->SetString("Tutorial", "completed");
        ASSERT_TRUE(store->Save());
        store->DeleteKey("money");
        // Deleting a key that does not exist must neither fail nor disturb the save that follows.
        store->DeleteKey("never set");
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = OpenStore();
        EXPECT_EQ(store->Entries(),
                  (std::vector<std::pair<std::string, PrefValue>>{
                      {"GameLevel", PrefValue{4}}, {"Tutorial", PrefValue{std::string("completed")}}}));
        // Keys written after a DeleteAll survive it; keys written before do not.
        store->SetInt("GameLevel", 9);
        // The order matters: GameLevel was 4 on disk and 9 in memory, and both must go, while the
        // money set afterwards stays. The reopened store then holds money = 30 and nothing else.
        store->DeleteAll();
        store->SetInt("money", 30);
        ASSERT_TRUE(store->Save());
    }
    EXPECT_EQ(OpenStore()->Entries(),
              (std::vector<std::pair<std::string, PrefValue>>{{"money", PrefValue{30}}}));
}

TEST_F(PreferencesStoreTest, ChangesNotSavedAreLostOnReopen) {
    // This is the state at the only successful save. Both later blocks leave changes unsaved, and
    // the file must still read like this after each.
    const std::vector<std::pair<std::string, PrefValue>> saved = {{"GameLevel", PrefValue{2}},
                                                                  {"money", PrefValue{30}}};
    {
        auto store = OpenStore();
        store->SetInt("GameLevel", 2);
        store->SetInt("money", 30);
        ASSERT_TRUE(store->Save());
        store->SetInt("GameLevel", 3);
        store->DeleteKey("money");
        store->SetString("Tutorial", "completed");
        // The store goes out of scope with these changes pending. Its destruction must not write
        // them, or the next block would find level 3, no money and a Tutorial key.
        EXPECT_TRUE(store->HasPendingChanges());
    }
    {
        auto store = OpenStore();
        EXPECT_EQ(store->Entries(), saved);
        store->DeleteAll();
    }
    EXPECT_EQ(OpenStore()->Entries(), saved);
}

TEST_F(PreferencesStoreTest, FailedSaveKeepsThePreviousSaveAndRetriesLater) {
    auto store = OpenStore();
    store->SetInt("GameLevel", 1);
    store->SetInt("money", 30);
    ASSERT_TRUE(store->Save());

    store->DeleteAll();
    store->SetInt("GameLevel", 2);
    store->SetString("Tutorial", "completed");
    // The hook gets the number of rows written and makes the save fail by returning false. A count
    // of 1 passes and 2 is refused, so the failure comes after part of the work has been done.
    store->SetSaveRowHookForTests([](int rowsWritten) { return rowsWritten < 2; });
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(log.Contains("save to"));
    EXPECT_TRUE(store->HasPendingChanges());
    // A second store reads the file while the first is still open, and finds both old rows:
    // neither the DeleteAll nor the new rows of the failed save were committed.
    EXPECT_EQ(OpenStore()->Entries(), (std::vector<std::pair<std::string, PrefValue>>{
                                          {"GameLevel", PrefValue{1}}, {"money", PrefValue{30}}}));

    // The changes are not set again. The retry succeeds only because the failed save kept them
    // pending, including the DeleteAll that removes money.
    store->SetSaveRowHookForTests(nullptr);
    ASSERT_TRUE(store->Save());
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(OpenStore()->Entries(),
              (std::vector<std::pair<std::string, PrefValue>>{
                  {"GameLevel", PrefValue{2}}, {"Tutorial", PrefValue{std::string("completed")}}}));
}

// A child process starts a large save and is killed with SIGKILL in the middle of it, after part of the
// transaction has already reached the database file. The next open must give the previous save.
TEST_F(PreferencesStoreTest, SaveKilledHalfwayLeavesThePreviousSave) {
    {
        auto store = OpenStore();
        store->SetInt("money", 30);
        store->SetFloat("weapon_knife", 1.0f);
        store->SetString("Tutorial", "completed");
        ASSERT_TRUE(store->Save());
    }
    // The temporary store is closed again at the end of the statement, so no SQLite connection is
    // open in the parent when it forks. Connections must not be carried across a fork.
    const auto previous = OpenStore()->Entries();
    const std::string bytesBefore = ReadFile(file);

    // Enough data to overflow SQLite's page cache, so that pages are written before the commit.
    constexpr int FillerRows = 2000;
    // 1500 rows of 2048 bytes are about 3 MB, more than SQLite's default cache of roughly 2 MB.
    // The number must also stay below FillerRows, or the hook would not reach it and the child
    // would finish its save.
    constexpr int KilledAfterRows = 1500;
    // The child sends one byte through this pipe when it is in the middle of its save, so the
    // parent needs no timing guesses.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child leaves only through _exit or the kill. A normal return would run the rest of the
    // test and TearDown in the child too, deleting the folder under the parent. The codes 10, 11
    // and 12 show in the status where it ended.
    if (child == 0) {
        close(ready[0]);
        Engine::Log childLog;
        auto store = PreferencesStore::Open(file, childLog);
        if (!store) _exit(10);
        store->DeleteAll();
        store->SetInt("money", 999999);
        for (int i = 0; i < FillerRows; ++i)
            store->SetString("filler" + std::to_string(i), std::string(2048, 'x'));
        store->SetSaveRowHookForTests([&](int rowsWritten) {
            if (rowsWritten == KilledAfterRows) {
                const char byte = 'k';
                if (write(ready[1], &byte, 1) != 1) _exit(11);
                // pause returns after a handled signal, so the loop keeps the transaction open
                // until the kill arrives.
                for (;;)
                    pause(); // wait here, mid-transaction, for the kill
            }
            return true;
        });
        store->Save();
        _exit(12); // the save must never finish
    }
    // The parent must give up its own write end before reading. Otherwise, if the child died
    // without sending its byte, the read would wait forever instead of reporting the end of the
    // pipe.
    close(ready[1]);
    char byte = 0;
    const ssize_t got = read(ready[0], &byte, 1);
    // The evidence is collected while the child is held in its transaction, but checked only after
    // it has been killed and reaped, so a failed assertion cannot leave a paused process behind.
    const bool journalDuringSave = fs::exists(fs::path(file.string() + "-journal"));
    const std::string bytesDuringSave = ReadFile(file);
    kill(child, SIGKILL);
    int status = 0;
    // Waiting also makes sure the child is gone, and its file locks with it, before the database
    // is opened again.
    waitpid(child, &status, 0);
    close(ready[0]);

    ASSERT_EQ(got, 1) << "the child ended before the middle of its save, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_TRUE(journalDuringSave);
    // Without this the test could pass for the wrong reason: if all changed pages were still in
    // the child's memory, there would be nothing to undo.
    EXPECT_NE(bytesDuringSave, bytesBefore) << "nothing of the half save reached the file";

    // SQLite finds the journal left behind and rolls the half-written pages back when the database
    // is next read. The save below then shows that the recovered file can be written as well.
    auto store = OpenStore();
    EXPECT_EQ(store->Entries(), previous);
    store->SetInt("money", 31);
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(OpenStore()->GetInt("money"), 31);
}

TEST_F(PreferencesStoreTest, GarbageFileIsMovedAsideWithItsCompanionsAndTheStoreStartsEmpty) {
    fs::create_directories(file.parent_path());
    const std::string garbage = Garbage('g');
    WriteFile(file, garbage);
    WriteFile(file.string() + "-journal", Garbage('j'));
    WriteFile(file.string() + "-wal", Garbage('w'));

    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Entries().empty());

    const auto aside = AsideFiles(file.parent_path());
    ASSERT_EQ(aside.size(), 3u);
    // The sort in AsideFiles puts the database first, and its companions must carry the same new
    // name plus their suffix, so that the three still belong together.
    const fs::path& moved = aside[0];
    EXPECT_TRUE(moved.filename().string().starts_with("prefs.db.corrupt-")) << moved;
    EXPECT_EQ(ReadFile(moved), garbage);
    EXPECT_EQ(ReadFile(moved.string() + "-journal"), Garbage('j'));
    EXPECT_EQ(ReadFile(moved.string() + "-wal"), Garbage('w'));
    // A stale journal left next to the fresh database would be played back into it.
    EXPECT_FALSE(fs::exists(file.string() + "-journal"));
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));

    // Moving three files gives a single warning, which names both the old and the new path so that
    // the data can be found again.
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records()[0].level, Engine::LogLevel::Warning);
    EXPECT_TRUE(log.Contains(file.string()));
    EXPECT_TRUE(log.Contains(moved.string()));

    // The fresh database works.
    store->SetInt("money", 30);
    ASSERT_TRUE(store->Save());
    // The first store is closed and the earlier warning cleared, so the empty log below speaks for
    // the second open alone.
    store.reset();
    log.ClearRecords();
    EXPECT_EQ(OpenStore()->GetInt("money"), 30);
    EXPECT_TRUE(log.Records().empty());
}

// A database whose header is intact but whose pages are not: only SQLite can tell.
TEST_F(PreferencesStoreTest, DamagedDatabaseIsMovedAside) {
    {
        auto store = OpenStore();
        // 200 rows of 100 bytes need some 20 KB, so the database spans several pages.
        for (int i = 0; i < 200; ++i)
            store->SetString("key" + std::to_string(i), std::string(100, 'v'));
        ASSERT_TRUE(store->Save());
    }
    std::string bytes = ReadFile(file);
    const std::string garbage = Garbage('d');
    // The SQLite header takes the first 100 bytes. Keeping them leaves a file that still looks
    // like a database, while everything behind them is overwritten; the modulo repeats the 8192
    // garbage bytes as often as needed.
    for (std::size_t i = 100; i < bytes.size(); ++i)
        bytes[i] = garbage[i % garbage.size()];
    WriteFile(file, bytes);

    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Entries().empty());
    const auto aside = AsideFiles(file.parent_path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), bytes);
    EXPECT_TRUE(log.Contains(aside[0].string()));
}

TEST_F(PreferencesStoreTest, NothingMovedAsideIsOverwritten) {
    fs::create_directories(file.parent_path());
    // Two unusable files within the same second must not share an aside name.
    WriteFile(file, Garbage('a'));
    ASSERT_NE(OpenStore(), nullptr);
    // The first open left a fresh database at this path; overwriting it with other garbage forces
    // a second move right after the first.
    WriteFile(file, Garbage('b'));
    ASSERT_NE(OpenStore(), nullptr);

    std::vector<std::string> contents;
    for (const fs::path& path : AsideFiles(file.parent_path()))
        contents.push_back(ReadFile(path));
    // Contents are compared, not names, and both lists are sorted because the order of the aside
    // names is not part of the check. A reused name would leave only one entry.
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected = {Garbage('a'), Garbage('b')};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents, expected);
}

TEST_F(PreferencesStoreTest, EmptyFileIsTakenAsANewDatabase) {
    fs::create_directories(file.parent_path());
    // SQLite treats a file of zero length as a database without tables, so there is nothing to
    // preserve and no reason to warn.
    WriteFile(file, "");
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(AsideFiles(file.parent_path()).empty());
    EXPECT_TRUE(log.Records().empty());
    store->SetString("version", "0.1.0");
    EXPECT_TRUE(store->Save());
}

TEST_F(PreferencesStoreTest, RowsThatDoNotMatchTheirTypeAreSkippedWithAWarning) {
    fs::create_directories(file.parent_path());
    // Table and version are what the store accepts, so only the rows are at fault. Types 0, 1 and
    // 2 stand for int, float and string. 4294967296 is 2^32 and does not fit an int; 1e300 is a
    // valid double but beyond the range of a float.
    MakeDatabase(
        file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
              "PRAGMA user_version = 1;"
              "INSERT INTO prefs VALUES('good int', 0, 5), ('good float', 1, 0.5), ('good string', 2, 'x'),"
              "('int holding text', 0, 'five'), ('int too large', 0, 4294967296),"
              "('float too large', 1, 1e300), ('string holding a blob', 2, x'00'), ('unknown type', 9, 1);");
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Entries(), (std::vector<std::pair<std::string, PrefValue>>{
                                    {"good float", PrefValue{0.5f}},
                                    {"good int", PrefValue{5}},
                                    {"good string", PrefValue{std::string("x")}},
                                }));
    // Five of the eight rows are bad: text as int, two numbers out of range, a blob as string, and
    // type 9. They cost only themselves, and the file stays in place.
    EXPECT_TRUE(log.Contains("ignored 5 unreadable rows"));
    EXPECT_TRUE(AsideFiles(file.parent_path()).empty());
}

TEST_F(PreferencesStoreTest, OpenFailsWhenTheFolderCannotBeCreated) {
    // A regular file takes the folder's name, so the folder cannot be created. Open is called
    // directly because OpenStore would count the null result as a failure.
    WriteFile(dir / "save", "a file where the folder should be");
    EXPECT_EQ(PreferencesStore::Open(file, log), nullptr);
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records()[0].level, Engine::LogLevel::Error);
}

TEST_F(PreferencesStoreTest, SqlInKeysAndValuesIsStoredLiterally) {
    // Spliced into a statement this key would read WHERE key = 'x' OR '1'='1', which is true for
    // every row. The delete below must remove this one key and leave the other two.
    const std::string trickyKey = "x' OR '1'='1";
    const std::string dropKey = "k'); DROP TABLE prefs; --";
    {
        auto store = OpenStore();
        store->SetString(dropKey, "'); DELETE FROM prefs; --");
        store->SetString(trickyKey, "?1 ?2 ?3 :name");
        store->SetInt("money", 30);
        ASSERT_TRUE(store->Save());
        // A delete that matched by pattern or by a spliced condition would take every row with it.
        store->DeleteKey(trickyKey);
        ASSERT_TRUE(store->Save());
    }
    EXPECT_EQ(OpenStore()->Entries(), (std::vector<std::pair<std::string, PrefValue>>{
                                          {dropKey, PrefValue{std::string("'); DELETE FROM prefs; --")}},
                                          {"money", PrefValue{30}},
                                      }));
}

// The name becomes the suffix of the test's name, so it may hold only letters, digits and
// underscores.
struct ForeignSchema {
    const char* name;
    const char* sql;
};

class ForeignSchemaTest : public PreferencesStoreTest, public testing::WithParamInterface<ForeignSchema> {};

TEST_P(ForeignSchemaTest, IsMovedAsideUntouchedAndTheStoreStartsEmpty) {
    fs::create_directories(file.parent_path());
    MakeDatabase(file, GetParam().sql);
    // MakeDatabase has closed its connection by now. In the WAL case that close folds the log into
    // the main file and removes it, so these bytes are complete and a single aside file is
    // expected.
    const std::string original = ReadFile(file);

    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Entries().empty());
    const auto aside = AsideFiles(file.parent_path());
    ASSERT_EQ(aside.size(), 1u);
    // Inspecting the file must not change it. Even switching the journal mode of the WAL database
    // would rewrite bytes in its header.
    EXPECT_EQ(ReadFile(aside[0]), original);
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records()[0].level, Engine::LogLevel::Warning);
    EXPECT_TRUE(log.Contains(file.string()));
    EXPECT_TRUE(log.Contains(aside[0].string()));

    store->SetInt("money", 30);
    EXPECT_TRUE(store->Save());
}

// Each case fails for its own reason: no prefs table, the wrong columns, a key without a
// uniqueness rule, version 2 instead of 1, or the right table with the version left at its default
// 0. The last is a foreign database in WAL mode.
INSTANTIATE_TEST_SUITE_P(
    PreferencesStore, ForeignSchemaTest,
    testing::Values(
        ForeignSchema{"AnotherProgram", "CREATE TABLE scores(name TEXT, points INTEGER);"
                                        "INSERT INTO scores VALUES('ann', 3);"},
        ForeignSchema{"OtherColumns", "CREATE TABLE prefs(id INTEGER, data BLOB); PRAGMA user_version = 1;"},
        ForeignSchema{"KeyNotUnique", "CREATE TABLE prefs(key TEXT, type INTEGER NOT NULL, value);"
                                      "PRAGMA user_version = 1;"},
        ForeignSchema{"NewerVersion",
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
                      "INSERT INTO prefs VALUES('money', 0, 5); PRAGMA user_version = 2;"},
        ForeignSchema{"NoVersion", "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
                                   "INSERT INTO prefs VALUES('money', 0, 5);"},
        ForeignSchema{"WalMode", "PRAGMA journal_mode = WAL; CREATE TABLE scores(name TEXT);"}),
    [](const testing::TestParamInfo<ForeignSchema>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A store whose primary-key index lost the entry of "c": the table holds a, b and c, the index only a
// and b (its root swapped with that of a twin table holding a and b in the same rows). Deletes and
// updates of "c" then miss the row while a full read still finds it.
void MakeDatabaseWithoutIndexEntry(const fs::path& path, const char* thenSql = "") {
    // SQLite creates the sqlite_autoindex tables' entries itself for the two text primary keys.
    // Their root pages are copied to a temporary table first, because the second UPDATE would
    // otherwise read the value the first one had just changed. They are swapped, not copied, so
    // that no page ends up with two owners.
    MakeDatabase(path, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
                       "PRAGMA user_version = 1;"
                       "INSERT INTO prefs VALUES('a', 0, 1), ('b', 0, 2), ('c', 0, 3);"
                       "CREATE TABLE twin(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
                       "INSERT INTO twin VALUES('a', 0, 1), ('b', 0, 2);"
                       "CREATE TEMP TABLE roots AS SELECT name, rootpage FROM sqlite_master;"
                       "PRAGMA writable_schema = ON;"
                       "UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM roots WHERE name = "
                       "'sqlite_autoindex_twin_1') WHERE name = 'sqlite_autoindex_prefs_1';"
                       "UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM roots WHERE name = "
                       "'sqlite_autoindex_prefs_1') WHERE name = 'sqlite_autoindex_twin_1';");
    // A new connection is needed to load the altered schema. Dropping the twin then frees the
    // index that now belongs to it, the complete one, and leaves prefs with the index of a and b.
    // Any extra SQL runs against that broken state.
    MakeDatabase(path, (std::string("DROP TABLE twin;") + thenSql).c_str());
}

// Gives "ok" for a sound database; otherwise the problems found, joined without separators.
std::string IntegrityOf(const fs::path& path) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
    std::string result;
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "";
            // Zero tells SQLite to go on with the next row; any other value would abort the query.
            return 0;
        },
        &result, nullptr);
    sqlite3_close(db);
    return result;
}

TEST_F(PreferencesStoreTest, AnIndexThatMissesARowIsRebuiltAtOpen) {
    fs::create_directories(file.parent_path());
    MakeDatabaseWithoutIndexEntry(file);
    // Proves that the preparation really broke the index, so that the checks below mean something.
    ASSERT_NE(IntegrityOf(file), "ok");
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(log.Contains("had a damaged index"));
        EXPECT_EQ(store->GetInt("c"), 3);
        // The delete finds its row through the index, so without the rebuild c would survive and
        // turn up again in the reopened store.
        store->DeleteKey("c");
        store->SetInt("b", 20);
        ASSERT_TRUE(store->Save());
    }
    EXPECT_EQ(IntegrityOf(file), "ok");
    auto store = OpenStore();
    EXPECT_FALSE(store->HasKey("c")); // the reported delete is done
    EXPECT_EQ(store->GetInt("b"), 20);
    EXPECT_TRUE(AsideFiles(file.parent_path()).empty());
}

// A write the broken index missed left "c" twice in the table: the index cannot be rebuilt, so the
// file moves aside and the store starts from the rows read back, the later "c" among them.
TEST_F(PreferencesStoreTest, ATableWithAKeyTwiceStartsAfreshFromItsRows) {
    fs::create_directories(file.parent_path());
    // The uniqueness check consults the index, which knows only a and b, so a second c is accepted
    // beside the one holding 3.
    MakeDatabaseWithoutIndexEntry(file, "INSERT INTO prefs VALUES('c', 0, 30);");
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        // The table has four rows but three keys. For c the later value 30 replaces 3, and the log
        // message below counts three as well.
        EXPECT_EQ(store->Entries(), (std::vector<std::pair<std::string, PrefValue>>{
                                        {"a", PrefValue{1}}, {"b", PrefValue{2}}, {"c", PrefValue{30}}}));
        EXPECT_TRUE(log.Contains("starting from the 3 rows that read back"));
        EXPECT_EQ(AsideFiles(file.parent_path()).size(), 1u);
    }
    EXPECT_EQ(IntegrityOf(file), "ok");
    // The test never calls Save, so opening itself must have written the recovered rows to the
    // fresh file.
    EXPECT_EQ(OpenStore()->GetInt("c"), 30);
}

// The checked reads keep the game's arithmetic defined whatever a store holds, repair what they read
// (saved with the next save) and keep a wrongly typed row aside instead of losing it.
TEST_F(PreferencesStoreTest, CheckedReadsClampRepairAndKeepWrongTypesAside) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct IntCase {
        PrefValue stored;
        int read;
        std::optional<PrefValue> after; // the key's value afterwards (nothing: deleted)
    };
    // All cases are read with default 0 and the range -1 to 10. A number outside goes to the
    // nearest bound, so 1000000000 becomes 10. A value of another type gives the default: 1.5
    // reads as 0, not as a truncated 1.
    for (const IntCase& c : {
             IntCase{PrefValue{5}, 5, PrefValue{5}},
             IntCase{PrefValue{1'000'000'000}, 10, PrefValue{10}},
             IntCase{PrefValue{std::numeric_limits<int>::min()}, -1, PrefValue{-1}},
             IntCase{PrefValue{std::string("abc")}, 0, std::nullopt},
             IntCase{PrefValue{1.5f}, 0, std::nullopt},
         }) {
        SCOPED_TRACE(c.stored.ToString());
        auto store = OpenStore();
        // Also removes the "k.invalid" of the case before. If it remained, the next wrongly typed
        // value would be kept under another name and the check on "k.invalid" would fail.
        store->DeleteAll();
        std::visit(
            [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int>)
                    store->SetInt("k", v);
                else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
                    store->SetFloat("k", v);
                else
                    store->SetString("k", v);
            },
            c.stored.value);
        ASSERT_TRUE(store->Save());
        EXPECT_EQ(store->ReadInt("k", 0, -1, 10), c.read);
        EXPECT_EQ(store->Get("k"), c.after);
        if (!c.after) EXPECT_EQ(store->Get("k.invalid"), c.stored);
        ASSERT_TRUE(store->Save());
        // The repair, or the deletion of the key, must have reached the file and not just the open
        // store.
        EXPECT_EQ(OpenStore()->Get("k"), c.after);
    }
    EXPECT_TRUE(log.Contains("preferences: 'k' holds 1000000000, outside -1 to 10: read and saved as 10"));
    EXPECT_TRUE(log.Contains("preferences: 'k' holds the string \"abc\", not an int: kept as 'k.invalid'"));

    struct FloatCase {
        float stored;
        float read;
    };
    // The range is 0 to 1 with default 0. Finite values are clamped, so 2 becomes 1, but infinity
    // gives the default 0 and not the upper bound.
    for (const FloatCase& c : {FloatCase{0.5f, 0.5f}, FloatCase{2.0f, 1.0f}, FloatCase{-3.0f, 0.0f},
                               FloatCase{nan, 0.0f}, FloatCase{inf, 0.0f}, FloatCase{-inf, 0.0f}}) {
        SCOPED_TRACE(c.stored);
        auto store = OpenStore();
        store->SetFloat("f", c.stored);
        EXPECT_EQ(store->ReadFloat("f", 0.0f, 0.0f, 1.0f), c.read);
        // The fallback -7 lies outside the range, so getting c.read here shows that the repaired
        // value was stored and not merely returned.
        EXPECT_EQ(store->GetFloat("f", -7.0f), c.read);
    }
    EXPECT_TRUE(log.Contains("preferences: 'f' holds nan, not a finite number: read and saved as 0"));
    auto store = OpenStore();
    EXPECT_EQ(store->ReadInt("absent", 4, 0, 9), 4);
    // A read that falls back to its default must not create the key.
    EXPECT_FALSE(store->HasKey("absent"));
    // A second wrong type does not overwrite the row kept aside before.
    store->DeleteAll();
    store->SetString("k", "first");
    EXPECT_EQ(store->ReadInt("k", 0, 0, 9), 0);
    // The first checked read removed k, so this is a new value under the old name. Its own checked
    // read has to find "k.invalid" taken and go on to "k.invalid-2".
    store->SetFloat("k", 2.5f);
    EXPECT_EQ(store->ReadInt("k", 0, 0, 9), 0);
    EXPECT_EQ(store->GetString("k.invalid"), "first");
    EXPECT_EQ(store->GetFloat("k.invalid-2"), 2.5f);
}

} // namespace
