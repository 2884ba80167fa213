// Checks recorded runs: an autoplay of whole levels recorded with --record plays back with --replay
// into an empty data folder to the same checksums, end state and stored progress; a changed
// checksum or lost input is reported at the first difference with status 4; a broken file is
// refused with one line naming the line and the fault; a store that is not the one the recording
// started from is never overwritten.
#include "app/headless/HeadlessRunner.h"
#include "app/headless/ReplayFile.h"
#include "engine/log/Log.h"
#include "engine/store/PreferencesStore.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    std::string out, err;
    int status = 0;
};

// Both captures start before the run and are fetched after it, since fetching ends a capture.
// GoogleTest allows one capture per stream at a time, so this must not be called while another is
// open.
RunResult RunGame(const App::RunnerOptions& o) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    RunResult r;
    r.status = App::RunHeadless(o);
    r.out = testing::internal::GetCapturedStdout();
    r.err = testing::internal::GetCapturedStderr();
    return r;
}

// Flattens a store into "key=value" lines so that two stores can be compared as one string. A
// store that cannot be opened gives an empty text, so a caller comparing two folders should also
// look for a key it expects.
std::string Stored(const fs::path& data) {
    Engine::Log log(Engine::LogLevel::Off);
    auto store = Engine::PreferencesStore::Open(data / "prefs.sqlite3", log);
    std::string text;
    if (!store) return text;
    for (const auto& [key, value] : store->Entries())
        text += key + "=" + value.ToString() + "\n";
    return text;
}

class Replay : public ::testing::Test {
protected:
    // One recording of two whole levels from an empty store, shared by the tests.
    static void SetUpTestSuite() {
        // The process id keeps test processes running at the same time out of each other's
        // folders; the removal clears what an earlier process with the same id may have left.
        dir = fs::temp_directory_path() / ("chestguard-replay-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        App::RunnerOptions o;
        o.dataDir = (dir / "recorded").string();
        o.seed = 11;
        o.logLevel = Engine::LogLevel::Off;
        o.autoplay = true;
        o.levels = 2;
        o.hashEvery = 20;
        o.recordFile = (dir / "run.replay").string();
        // The result lives on the heap until TearDownTestSuite deletes it. Its status is not
        // checked here but by the first test, which can print the output of a failed recording.
        recorded = new RunResult(RunGame(o));
    }
    static void TearDownTestSuite() {
        fs::remove_all(dir);
        delete recorded;
        // Clearing the pointer leaves no dangling value behind if the suite is set up again in the
        // same process, as with --gtest_repeat.
        recorded = nullptr;
    }

    // Sets no seed, level count or autoplay, because a replay takes these from its file. The data
    // argument names a folder under dir; a name not used before gives the empty store that the
    // recording started from.
    RunResult Play(const fs::path& file, const std::string& data) {
        App::RunnerOptions o;
        o.dataDir = (dir / data).string();
        o.logLevel = Engine::LogLevel::Off;
        o.replayFile = file.string();
        return RunGame(o);
    }

    // These are static because SetUpTestSuite runs without a fixture object, and GoogleTest makes
    // a new object for each test.
    static inline fs::path dir;
    static inline RunResult* recorded = nullptr;
};

TEST_F(Replay, ARecordedAutoplayPlaysBackToTheSameChecksumsAndProgress) {
    ASSERT_EQ(recorded->status, 0) << recorded->out << recorded->err;
    std::string error;
    const std::optional<App::ReplayFile> file = App::ReplayFile::Read(dir / "run.replay", error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->seed, 11u);
    EXPECT_EQ(file->hashEvery, 20);
    // The recording began in an empty folder, so it lists no stored keys. That is what lets the
    // replay below start from an empty folder too.
    EXPECT_TRUE(file->store.empty());
    EXPECT_GT(file->events.size(), 4u);
    EXPECT_GT(file->checksums.size(), 2u);

    const RunResult replayed = Play(dir / "run.replay", "replayed");
    ASSERT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_NE(replayed.out.find("replay: the same run"), std::string::npos) << replayed.out;
    // The same checksum lines as the recorded run printed, and the same progress saved.
    auto hashes = [](const std::string& out) {
        // Keeps the checksum lines alone, in order. The full outputs cannot be compared, as the
        // replay also prints its verdict.
        std::string lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("hash level ", 0) == 0) lines += line + "\n";
        return lines;
    };
    EXPECT_EQ(hashes(replayed.out), hashes(recorded->out));
    EXPECT_EQ(Stored(dir / "replayed"), Stored(dir / "recorded"));
    // Guards the comparison above: two stores that are both empty would be equal as well.
    EXPECT_NE(Stored(dir / "replayed").find("GameLevel=1"), std::string::npos) << Stored(dir / "replayed");
}

TEST_F(Replay, TheFirstDifferenceIsPrintedAndFailsTheReplay) {
    std::string error;
    const std::optional<App::ReplayFile> file = App::ReplayFile::Read(dir / "run.replay", error);
    ASSERT_TRUE(file) << error;
    // The cases below index checksums[1], so the list must be long enough before they are built.
    ASSERT_GT(file->checksums.size(), 2u);
    // Each change edits a copy of the good recording, which stays well formed, so the run starts
    // and then differs. Flipping the lowest bit of a checksum makes the file's value the wrong
    // one, and the message must quote that altered value as "recorded", padded to 16 hex digits;
    // hence the same ^ 1 in the expected text.
    struct Case {
        const char* name;
        std::function<void(App::ReplayFile&)> change;
        std::string expected;
    } const cases[] = {
        {"a changed checksum", [](App::ReplayFile& f) { f.checksums[1].value ^= 1; },
         fmt::format("replay: differs: first at level {0} tick {1}: recorded {2:016x}",
                     file->checksums[1].level, file->checksums[1].tick, file->checksums[1].value ^ 1)},
        {"the input lost", [](App::ReplayFile& f) { f.events.clear(); }, "replay: differs: "},
        {"a changed end state", [](App::ReplayFile& f) { f.endChecksum ^= 1; },
         "replay: differs: the state after the last frame"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App::ReplayFile changed = *file;
        c.change(changed);
        const fs::path path = dir / ("changed-" + std::to_string(i) + ".replay");
        ASSERT_TRUE(changed.Write(path, error)) << error;
        // The counter moves on only here, after the path was built from it, so file and data
        // folder share a number: changed-0.replay plays into changed-0.
        const RunResult replayed = Play(path, "changed-" + std::to_string(i++));
        EXPECT_EQ(replayed.status, 4) << replayed.out;
        EXPECT_NE(replayed.out.find(c.expected), std::string::npos) << replayed.out;
        EXPECT_EQ(replayed.out.find("replay: the same run"), std::string::npos) << replayed.out;
    }
}

TEST_F(Replay, AStoreThatIsNotTheRecordedOneIsLeftAlone) {
    {
        Engine::Log log(Engine::LogLevel::Off);
        auto store = Engine::PreferencesStore::Open(dir / "player" / "prefs.sqlite3", log);
        ASSERT_TRUE(store);
        store->SetInt("GameLevel", 40);
        store->Save();
    }
    // The block above has closed its store by now, so the replay meets the saved file and no
    // second open handle.
    const RunResult replayed = Play(dir / "run.replay", "player");
    // Status 1 means the replay was refused at the start, unlike 4, which reports a run that
    // differed.
    EXPECT_EQ(replayed.status, 1);
    EXPECT_NE(replayed.err.find("is not the one the recording started from"), std::string::npos)
        << replayed.err;
    // The whole content is compared, so an added key would fail just as a changed level would.
    EXPECT_EQ(Stored(dir / "player"), "GameLevel=40\n");
}

TEST(ReplayFile, TextReadsBackToTheSameRecording) {
    App::ReplayFile f;
    // This is 2^64-1, the largest seed; the next number up is among the refused ones in the test
    // below.
    f.seed = 18446744073709551615ull;
    // 1/60 has no finite binary or decimal form, and it is compared exactly below, so the text
    // must carry enough digits to restore the same double.
    f.dt = 1.0 / 60.0;
    f.hashEvery = 3;
    f.ads = "skip";
    f.offline = true;
    f.remote = {"Harder=1"};
    f.adSettings = {"place.ad_rewarded_addCoins=skip"};
    // The second key holds quotes, a non-ASCII letter and a newline, which must be escaped because
    // a record takes one line.
    f.store = {{"GameLevel", {7}},
               {"odd \"key\" é\n", {std::string("a \"b\"\\")}},
               {"progress", {0.1f}},
               {"broken", {std::nanf("")}}};
    // Two events may share a frame. Frame 9 is the last one possible with frames = 10, as frames
    // count from 0.
    f.events = {{0, App::ReplayFile::PointerKind::Down, 270.125f, -3.5f},
                {0, App::ReplayFile::PointerKind::Up, 1e-7f, 960.0f},
                {9, App::ReplayFile::PointerKind::Move, 0.1f, 0.2f}};
    f.checksums = {{1, 3, 0xfedcba9876543210ull}};
    f.frames = 10;
    f.endChecksum = 1;
    std::string error;
    const std::optional<App::ReplayFile> back = App::ReplayFile::Parse(f.Text(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->seed, f.seed);
    EXPECT_EQ(back->dt, f.dt);
    EXPECT_EQ(back->ads, "skip");
    EXPECT_TRUE(back->offline);
    EXPECT_EQ(back->remote, f.remote);
    EXPECT_EQ(back->adSettings, f.adSettings);
    ASSERT_EQ(back->store.size(), 4u);
    EXPECT_EQ(back->store[1], f.store[1]);
    EXPECT_EQ(back->store[2], f.store[2]);
    // NaN is unequal to itself, so this entry needs its own check and the stores cannot be
    // compared whole.
    EXPECT_TRUE(std::isnan(std::get<float>(back->store[3].second.value)));
    EXPECT_EQ(back->events, f.events);
    EXPECT_EQ(back->checksums, f.checksums);
    EXPECT_EQ(back->frames, 10);
    EXPECT_EQ(back->endChecksum, 1u);
}

TEST(ReplayFile, ABrokenFileIsRefusedWithItsLineAndFault) {
    const std::string head = "chestguard replay 1\nseed 1\ndt 0.01\n";
    const std::string tail = "frames 10\nend 0000000000000000\n";
    // Rows without the tail also lack an "end" line, yet must report the earlier fault at its own
    // line. Limits are passed narrowly: 2147483648 is 2^31, one above the largest 32-bit int, and
    // pointer frame 10 is one past the last frame of a 10-frame run. 1e39 is finite as a double
    // but too large for a float.
    struct Case {
        std::string text;
        std::string error;
    } const cases[] = {
        {"", "is empty"},
        {"{\"seed\": 1}\n", "line 1: it does not begin with"},
        {"chestguard replay 2\n" + tail, "line 1: version 2 is not known (this build reads version 1)"},
        {head + "frames 10\n", "no \"end\" line"},
        {"chestguard replay 1\ndt 0.01\n" + tail, "no \"seed\" line"},
        {head + "seed 2\n" + tail, "line 4: \"seed\" is given twice"},
        {head + "seed -1\n", "line 4"},
        {"chestguard replay 1\nseed 18446744073709551616\n", "line 2: seed must be"},
        {"chestguard replay 1\ndt 0\n", "line 2: dt must be"},
        {"chestguard replay 1\ndt nan\n", "line 2: dt must be"},
        {head + "pointer 3 tap 1 2\n" + tail, "line 4: a pointer event is down, move or up"},
        {head + "pointer 3 down inf 2\n" + tail, "line 4: a pointer position must be two finite numbers"},
        {head + "pointer 3 down 1e39 2\n" + tail, "line 4: a pointer position"},
        {head + "pointer 5 down 1 2\npointer 4 up 1 2\n" + tail,
         "line 5: pointer events must come in frame order"},
        {head + "pointer 10 down 1 2\n" + tail, "a pointer event comes after the run's last frame"},
        {head + "store int \"GameLevel\" 2147483648\n" + tail, "line 4: an int store value"},
        {head + "store int \"a\" 1\nstore float \"a\" 1\n" + tail, "line 5: the key \"a\" is stored twice"},
        {head + "store string \"a\n" + tail, "line 4: a string is not closed"},
        {head + "store blob \"a\" 1\n" + tail, "line 4: store must be"},
        {head + "hash 1 1 12345\n" + tail, "line 4: hash must be"},
        {head + "hash 0 1 0000000000000000\n" + tail, "line 4: hash must be"},
        {head + "frames 0\nend 0000000000000000\n", "line 4: frames must be"},
        {head + tail + "pointer 1 down 1 2\n", "line 6: text after the \"end\" line"},
        {head + "walk 1\n" + tail, "line 4: unknown record \"walk\""},
        {head + "ads \"sometimes\"\n" + tail, "line 4: ads must be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(App::ReplayFile::Parse(c.text, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    // Head and tail alone must parse; otherwise the refusals above could come from them and not
    // from the added line.
    EXPECT_TRUE(App::ReplayFile::Parse(head + tail, error)) << error;
}

TEST(ReplayFile, TheRunRefusesABrokenFileInOneLineBeforeWritingAnything) {
    const fs::path dir =
        fs::temp_directory_path() / ("chestguard-replay-broken-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the run reads it.
    std::ofstream(dir / "broken.replay") << "chestguard replay 1\nseed x\n";
    App::RunnerOptions o;
    o.dataDir = (dir / "data").string();
    o.logLevel = Engine::LogLevel::Off;
    o.replayFile = (dir / "broken.replay").string();
    const RunResult r = RunGame(o);
    EXPECT_EQ(r.status, 1);
    // The error stream is compared whole, so a second line would fail the test.
    EXPECT_EQ(r.err, "chestguard: the replay file '" + (dir / "broken.replay").string() +
                         "' is broken at line 2: seed must be a whole number from 0 to 2^64-1\n");
    // The data folder was never made here, so its absence shows that the file is checked before
    // the folder is created.
    EXPECT_FALSE(fs::exists(dir / "data"));
    fs::remove_all(dir);
}

} // namespace
