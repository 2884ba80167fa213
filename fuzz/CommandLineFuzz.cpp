// Fuzzes the command line: the input's NUL-separated words are the arguments. Parsing never crashes;
// a run it lets through has every value in its range, and the prefs words it lets through pass the
// usage check or are refused before any store is opened.
#include "app/headless/CommandLine.h"
#include "engine/store/PrefsCommand.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"chestguard"};
    std::string word;
    for (std::size_t i = 0; i < size && words.size() < 64; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (!word.empty()) words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words)
        argv.push_back(w.c_str());

    App::RunnerOptions options;
    std::ostringstream out, err;
    const int status = App::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, out, err);
    if (status != -1) return 0;
    auto check = [](bool ok) {
        if (!ok) std::abort();
    };
    check(!options.frames || *options.frames > 0);
    check(!options.seconds ||
          (std::isfinite(*options.seconds) && *options.seconds > 0 && *options.seconds <= 1e9));
    check(options.dt >= 1e-4 && options.dt <= 1.0);
    check(!options.levels || (*options.levels >= 1 && *options.levels <= 1'000'000));
    check(options.hashEvery >= 0);
    if (options.prefsCommand) (void)Engine::CheckPrefsUsage(options.prefsArgs, err);
    return 0;
}
