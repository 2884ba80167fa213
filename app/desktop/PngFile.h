#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace App::Desktop {

// 8-bit RGBA images in PNG files, rows from the top down (libpng).
class PngFile {
public:
    // False with `error` naming the file when it cannot be written.
    static bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                      std::string& error);
    // Any PNG, converted to 8-bit RGBA. False with `error` naming the file and the fault.
    static bool Read(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
                     std::string& error);
};

} // namespace App::Desktop
