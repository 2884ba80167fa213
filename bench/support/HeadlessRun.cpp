/*
 * Runs the headless runner inside this process while std::cout writes into a LineTap and file
 * descriptor 2 points at /dev/null. Lines are tallied as they complete, both streams are put back,
 * and the frame count is then read from the log file the run leaves in the data directory.
 */
#include "support/HeadlessRun.h"

#include "app/headless/HeadlessRunner.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <streambuf>
#include <unistd.h>

namespace {

// Keeps what is written and hands over every complete line.
class LineTap : public std::streambuf {
public:
    // Keeps a reference, not a copy, so the function passed in must outlive the tap.
    explicit LineTap(const std::function<void(const std::string&)>& onLine) : onLine(onLine) {}
    std::string all;

protected:
    // No put area is ever set, so each character arrives here. Text after the last newline stays
    // in all but is never handed on as a line.
    int overflow(int c) override {
        if (c == traits_type::eof()) return 0;
        all.push_back(static_cast<char>(c));
        if (c == '\n') {
            if (onLine) onLine(line);
            line.clear();
        } else {
            line.push_back(static_cast<char>(c));
        }
        return c;
    }

private:
    const std::function<void(const std::string&)>& onLine;
    std::string line;
};

// The last matching line wins, so in a log holding several runs the latest counts. A file that
// cannot be opened, or has no such line, gives 0.
std::int64_t FramesFromLog(const std::string& file) {
    std::ifstream in(file);
    std::int64_t frames = 0;
    const std::string marker = "headless run ended after ";
    for (std::string line; std::getline(in, line);)
        if (auto at = line.find(marker); at != std::string::npos)
            frames = std::atoll(line.c_str() + at + marker.size());
    return frames;
}

} // namespace

HeadlessRunResult HeadlessRun::Autoplay(const std::string& dataDir, int levels,
                                        const std::function<void(const std::string&)>& onLine) {
    HeadlessRunResult result;
    std::function<void(const std::string&)> count = [&](const std::string& line) {
        // rfind with position 0 tests the start of the line only. A line such as "level 3 (x):
        // win" raises both levels and wins.
        if (line.rfind("level ", 0) == 0 && line.find("): ") != std::string::npos) {
            if (result.levels++ == 0) result.firstLevel = line;
            if (line.find("): win") != std::string::npos) ++result.wins;
        }
        if (onLine) onLine(line);
    };
    App::RunnerOptions o;
    o.dataDir = dataDir;
    o.seed = 7;
    // Info, for the "headless run ended after N frames" line of the log file; the console is silenced.
    o.logLevel = Engine::LogLevel::Info;
    o.autoplay = true;
    o.levels = levels;

    LineTap tap(count);
    std::streambuf* out = std::cout.rdbuf(&tap);
    std::fflush(stderr);
    // Keeps a duplicate of the real stderr so it can be put back after the run. The flush before
    // it sends text already buffered to the old target, and the flush after the run sends the rest
    // to /dev/null.
    const int savedErr = ::dup(2);
    const int devNull = ::open("/dev/null", O_WRONLY);
    if (devNull >= 0) ::dup2(devNull, 2);
    const auto t0 = std::chrono::steady_clock::now();
    result.status = App::RunHeadless(o);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::cout.flush();
    std::fflush(stderr);
    if (savedErr >= 0) ::dup2(savedErr, 2), ::close(savedErr);
    if (devNull >= 0) ::close(devNull);
    // Must happen before tap goes out of scope, or std::cout would keep pointing at a destroyed
    // buffer.
    std::cout.rdbuf(out);
    result.output = std::move(tap.all);
    result.frames = FramesFromLog(dataDir + "/chestguard.log");
    return result;
}
