#pragma once

#include <cstdint>
#include <functional>
#include <string>

// One run of the game through the headless runner's entry point (App::RunHeadless) with the
// autoplay: `levels` levels, seed 7, from the saved progress in `dataDir`. The runner's standard
// output is captured (each line is also handed to `onLine` as it is printed) and its console log
// silenced; the frames come from the run's log file.
struct HeadlessRunResult {
    int status = 0;
    double seconds = 0;
    std::int64_t frames = 0;
    int levels = 0; // "level N (scene): ..." lines
    int wins = 0;
    std::string firstLevel; // the first such line
    std::string output;
};

class HeadlessRun {
public:
    static HeadlessRunResult Autoplay(const std::string& dataDir, int levels,
                                      const std::function<void(const std::string&)>& onLine = {});
};
