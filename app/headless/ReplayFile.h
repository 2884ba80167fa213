#pragma once

#include "engine/store/PrefValue.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace App {

// A recorded headless run: what makes it reproducible (the seed, the frame duration, the stand-in
// SDK's behaviour, the stored progress it started from), the pointer events the game saw, frame by
// frame, and the simulation checksums it printed, so a replay can tell where it first went another
// way. Outside input: Read refuses a broken file with one line naming the line and what is wrong.
//
// The format is text, one record a line, strings JSON-quoted, numbers exact (floats in 9 and doubles
// in 17 significant digits read back to the same bits):
//
//     chestguard replay 1
//     seed 7
//     dt 0.016666666666666666
//     hash-every 10
//     ads "ready"
//     offline 0
//     remote "Harder=1"                       (one line per flag; also ad-setting "NAME=VALUE")
//     store int "GameLevel" 3                 (one line per stored key: int, float or string)
//     pointer 120 down 270 480                (frame, down | move | up, x, y in screen pixels)
//     hash 1 10 00ab...                       (level, damage tick, checksum in hex)
//     frames 5400                             (the frames the run lasted)
//     end 00ab...                             (the checksum after the last frame; the last line)
struct ReplayFile {
    static constexpr int Version = 1;

    enum class PointerKind { Down, Move, Up };
    struct PointerEvent {
        std::int64_t frame = 0;
        PointerKind kind = PointerKind::Down;
        float x = 0.0f, y = 0.0f;
        bool operator==(const PointerEvent&) const = default;
    };
    struct Checksum {
        int level = 0;
        std::int64_t tick = 0;
        std::uint64_t value = 0;
        bool operator==(const Checksum&) const = default;
    };

    std::uint64_t seed = 0;
    double dt = 1.0 / 60.0;
    std::int64_t hashEvery = 0;
    std::string ads = "ready";
    bool offline = false;
    std::vector<std::string> remote;
    std::vector<std::string> adSettings;
    std::vector<std::pair<std::string, Engine::PrefValue>> store;
    std::vector<PointerEvent> events;
    std::vector<Checksum> checksums;
    std::int64_t frames = 0;
    std::uint64_t endChecksum = 0;

    // The file's text.
    std::string Text() const;
    // Writes the file; false with the reason in `error`.
    bool Write(const std::filesystem::path& file, std::string& error) const;
    // Reads a file or a text; nullopt with one line in `error` (the line number and what is wrong).
    static std::optional<ReplayFile> Read(const std::filesystem::path& file, std::string& error);
    static std::optional<ReplayFile> Parse(const std::string& text, std::string& error);
};

} // namespace App
