/*
 * Turns a recorded run into text and back. Write saves what Text builds; Read checks the file's
 * kind and size, loads it and leaves the grammar to Parse, which cuts a line into words and picks
 * the record by the first one. Text and Parse must change together: a record that Text writes and
 * Parse does not know makes the file unreadable. A failed parse yields no partial replay, just an
 * error phrase that Read completes with the file's name.
 */
#include "app/headless/ReplayFile.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace App {

namespace {

// A file far past any run's size is refused before it is read whole: an hour of taps and drags is
// a few hundred kilobytes.
constexpr std::uintmax_t MaxFileBytes = 256u * 1024u * 1024u;
// The longest run a replay may last (the command line's own bound on frames is far above any run).
constexpr std::int64_t MaxFrames = std::int64_t{1} << 40;

const char* KindName(ReplayFile::PointerKind kind) {
    switch (kind) {
    case ReplayFile::PointerKind::Down:
        return "down";
    case ReplayFile::PointerKind::Move:
        return "move";
    case ReplayFile::PointerKind::Up:
        return "up";
    }
    return "?";
}

// The last argument makes dump escape non-ASCII characters, and line breaks come out as \n, so a
// string cannot split its record over two lines. The text must be valid UTF-8, or dump throws.
std::string Quote(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', true);
}

// Splits one line into words; a word that starts with a quote is a JSON string up to its closing
// quote. False when a string is not closed or not valid JSON.
bool Words(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            std::size_t j = i + 1;
            // A backslash skips the character after it, so in "a\"b" the inner quote does not end
            // the string. A backslash at the end of the line carries j past the size, which the
            // next check refuses along with a missing quote.
            while (j < line.size() && line[j] != '"')
                j += line[j] == '\\' ? 2 : 1;
            if (j >= line.size()) return false;
            try {
                words.push_back(nlohmann::json::parse(line.substr(i, j - i + 1)).get<std::string>());
            } catch (const std::exception&) {
                return false;
            }
            quoted.push_back(true);
            i = j + 1;
            continue;
        }
        // For the last word find returns npos, which min turns into the line's end.
        const std::size_t j = std::min(line.find(' ', i), line.size());
        words.push_back(line.substr(i, j - i));
        quoted.push_back(false);
        i = j;
    }
    return true;
}

// The number must fill the text: "12x", " 12" and "+12" fail, and so does a value outside T's
// range, such as -1 for the unsigned seed.
template <typename T> bool Whole(const std::string& text, T& out, int base = 10) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

// strtod alone would take "inf", "nan" and a number followed by other text; the end and isfinite
// tests refuse them. A caller must ignore out on false, as it may already be written.
bool Finite(const std::string& text, double& out) {
    if (text.empty() || text.size() > 64) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// The bound lies just under the largest float, about 3.4028e38, so the cast cannot overflow.
// Unlike in Finite, out is left alone on failure.
bool FiniteFloat(const std::string& text, float& out) {
    double value = 0.0;
    if (!Finite(text, value) || std::fabs(value) > 3.4e38) return false;
    out = static_cast<float>(value);
    return true;
}

} // namespace

// Puts the version first and end last, as Parse demands, and pads checksums with zeros to the 16
// digits it checks for: 171 becomes 00000000000000ab.
std::string ReplayFile::Text() const {
    std::ostringstream out;
    out << "chestguard replay " << Version << '\n';
    out << "seed " << seed << '\n';
    out << fmt::format("dt {0:.17g}\n", dt);
    out << "hash-every " << hashEvery << '\n';
    out << "ads " << Quote(ads) << '\n';
    out << "offline " << (offline ? 1 : 0) << '\n';
    for (const std::string& flag : remote)
        out << "remote " << Quote(flag) << '\n';
    for (const std::string& setting : adSettings)
        out << "ad-setting " << Quote(setting) << '\n';
    for (const auto& [key, value] : store) {
        if (const int* i = std::get_if<int>(&value.value))
            out << "store int " << Quote(key) << ' ' << *i << '\n';
        else if (const float* f = std::get_if<float>(&value.value))
            out << "store float " << Quote(key) << ' ' << fmt::format("{0:.9g}", *f) << '\n';
        else
            out << "store string " << Quote(key) << ' ' << Quote(std::get<std::string>(value.value)) << '\n';
    }
    for (const PointerEvent& e : events)
        out << fmt::format("pointer {0} {1} {2:.9g} {3:.9g}\n", e.frame, KindName(e.kind), e.x, e.y);
    for (const Checksum& c : checksums)
        out << fmt::format("hash {0} {1} {2:016x}\n", c.level, c.tick, c.value);
    out << "frames " << frames << '\n';
    out << fmt::format("end {0:016x}\n", endChecksum);
    return out.str();
}

bool ReplayFile::Write(const std::filesystem::path& file, std::string& error) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << Text();
    // Flushing first brings out errors of writes still in the buffer, such as a full disk, before
    // the stream is tested.
    out.flush();
    if (!out) {
        error = "cannot write the replay file '" + file.string() + "'";
        return false;
    }
    return true;
}

std::optional<ReplayFile> ReplayFile::Read(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // ec is tested before size is used, since a failed file_size returns the largest uintmax_t.
    // The second half refuses a folder or device.
    if (ec || !std::filesystem::is_regular_file(file, ec)) {
        error = "the replay file '" + file.string() + "' cannot be read";
        return std::nullopt;
    }
    if (size > MaxFileBytes) {
        error = fmt::format("the replay file '{0}' is {1} bytes, past the {2} a replay may hold",
                            file.string(), size, MaxFileBytes);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // This catches a file that did not open. An empty one fails text rather than in, so it goes on
    // to Parse, which reports it as empty.
    if (!in && !in.eof()) {
        error = "the replay file '" + file.string() + "' cannot be read";
        return std::nullopt;
    }
    std::optional<ReplayFile> replay = Parse(text.str(), error);
    if (!replay) error = "the replay file '" + file.string() + "' " + error;
    return replay;
}

// Fills r line by line and returns it once the checks that need the whole file have passed. seen
// holds the kinds that may come once, keys the store keys, and lastFrame the frame of the latest
// pointer event.
std::optional<ReplayFile> ReplayFile::Parse(const std::string& text, std::string& error) {
    ReplayFile r;
    std::set<std::string> seen;
    std::set<std::string> keys;
    bool ended = false;
    std::int64_t lastFrame = 0;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        error = fmt::format("is broken at line {0}: {1}", number, what);
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        // getline strips the \n but leaves the \r of a file with Windows line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1) {
            const std::string head = "chestguard replay ";
            int version = 0;
            if (line.rfind(head, 0) != 0 || !Whole(line.substr(head.size()), version))
                return fail("it does not begin with \"chestguard replay <version>\" (not a replay file)");
            if (version != Version)
                return fail(
                    fmt::format("version {0} is not known (this build reads version {1})", version, Version));
            continue;
        }
        // Blank lines are skipped but still counted, also after the end line. A line of spaces is
        // not blank and is refused below, as it gives no words.
        if (line.empty()) continue;
        if (ended) return fail("text after the \"end\" line");
        std::vector<std::string> w;
        std::vector<bool> quoted;
        if (!Words(line, w, quoted) || w.empty() || quoted[0])
            return fail("a string is not closed or not valid");
        const std::string& kind = w[0];
        auto count = [&](std::size_t n) { return w.size() == n; };
        const bool once = kind == "seed" || kind == "dt" || kind == "hash-every" || kind == "ads" ||
                          kind == "offline" || kind == "frames" || kind == "end";
        // insert reports false when the kind is already there, so a second seed line is refused
        // instead of replacing the first; store, pointer and hash lines may repeat.
        if (once && !seen.insert(kind).second) return fail("\"" + kind + "\" is given twice");
        if (kind == "seed") {
            if (!count(2) || !Whole(w[1], r.seed))
                return fail("seed must be a whole number from 0 to 2^64-1");
        } else if (kind == "dt") {
            if (!count(2) || !Finite(w[1], r.dt) || !(r.dt >= 1e-4 && r.dt <= 1.0))
                return fail("dt must be a number of seconds from 0.0001 to 1");
        } else if (kind == "hash-every") {
            if (!count(2) || !Whole(w[1], r.hashEvery) || r.hashEvery < 0)
                return fail("hash-every must be a whole number, 0 or above");
        } else if (kind == "ads") {
            if (!count(2) || !quoted[1] || (w[1] != "ready" && w[1] != "unavailable" && w[1] != "skip"))
                return fail("ads must be \"ready\", \"unavailable\" or \"skip\"");
            r.ads = w[1];
        } else if (kind == "offline") {
            if (!count(2) || (w[1] != "0" && w[1] != "1")) return fail("offline must be 0 or 1");
            r.offline = w[1] == "1";
        } else if (kind == "remote" || kind == "ad-setting") {
            if (!count(2) || !quoted[1]) return fail(kind + " must be one quoted NAME=VALUE");
            (kind == "remote" ? r.remote : r.adSettings).push_back(w[1]);
        } else if (kind == "store") {
            if (!count(4) || !quoted[2]) return fail("store must be: store int|float|string \"KEY\" VALUE");
            if (!keys.insert(w[2]).second)
                return fail("the key \"" + w[2].substr(0, 60) + "\" is stored twice");
            Engine::PrefValue value;
            if (w[1] == "int" && !quoted[3]) {
                int i = 0;
                if (!Whole(w[3], i))
                    return fail("an int store value must be a whole number inside the int range");
                value.value = i;
            } else if (w[1] == "float" && !quoted[3]) {
                // The store keeps infinities and NaN too.
                char* end = nullptr;
                const double d = std::strtod(w[3].c_str(), &end);
                // A value that is not finite skips the range test, so the "inf" and "nan" that
                // Text prints read back; 1e39 is finite as a double but past the bound, and is
                // refused.
                if (w[3].empty() || end != w[3].c_str() + w[3].size() ||
                    (std::isfinite(d) && std::fabs(d) > 3.4e38))
                    return fail("a float store value must be a number inside the float range");
                value.value = static_cast<float>(d);
            } else if (w[1] == "string" && quoted[3]) {
                value.value = w[3];
            } else {
                return fail("store must be: store int|float|string \"KEY\" VALUE");
            }
            r.store.emplace_back(w[2], std::move(value));
        } else if (kind == "pointer") {
            PointerEvent e;
            if (!count(5) || !Whole(w[1], e.frame) || e.frame < 0)
                return fail("pointer must be: pointer FRAME down|move|up X Y");
            // Equal frames are allowed. ReplayPlayer walks the events with one index, so an
            // earlier frame placed later would be injected late.
            if (e.frame < lastFrame) return fail("pointer events must come in frame order");
            if (w[2] == "down")
                e.kind = PointerKind::Down;
            else if (w[2] == "move")
                e.kind = PointerKind::Move;
            else if (w[2] == "up")
                e.kind = PointerKind::Up;
            else
                return fail("a pointer event is down, move or up");
            if (!FiniteFloat(w[3], e.x) || !FiniteFloat(w[4], e.y))
                return fail("a pointer position must be two finite numbers");
            lastFrame = e.frame;
            r.events.push_back(e);
        } else if (kind == "hash") {
            Checksum c;
            // The length test refuses a checksum with its leading zeros cut off, which Whole alone
            // would take.
            if (!count(4) || !Whole(w[1], c.level) || c.level < 1 || !Whole(w[2], c.tick) || c.tick < 1 ||
                w[3].size() != 16 || !Whole(w[3], c.value, 16))
                return fail("hash must be: hash LEVEL TICK <16 hex digits>");
            r.checksums.push_back(c);
        } else if (kind == "frames") {
            if (!count(2) || !Whole(w[1], r.frames) || r.frames < 1 || r.frames > MaxFrames)
                return fail("frames must be a whole number from 1 to 2^40");
        } else if (kind == "end") {
            if (!count(2) || w[1].size() != 16 || !Whole(w[1], r.endChecksum, 16))
                return fail("end must be: end <16 hex digits>");
            ended = true;
        } else {
            return fail("unknown record \"" + kind.substr(0, 40) + "\"");
        }
    }
    if (number == 0) {
        error = "is empty (not a replay file)";
        return std::nullopt;
    }
    // A file cut short before its last line is caught by the missing end. Other kinds may be
    // absent and keep their defaults, such as ads "ready" and hash-every 0.
    for (const char* required : {"seed", "dt", "frames", "end"})
        if (!seen.contains(required)) {
            error = fmt::format("is incomplete: it has no \"{0}\" line", required);
            return std::nullopt;
        }
    // Frames count from 0, so with 5400 frames the last is 5399 and an event at 5400 is refused.
    // Looking at the last event is enough because they are in order, and the test waits until here
    // because Text writes the frames line after the events.
    if (!r.events.empty() && r.events.back().frame >= r.frames) {
        error = "is broken: a pointer event comes after the run's last frame";
        return std::nullopt;
    }
    return r;
}

} // namespace App
