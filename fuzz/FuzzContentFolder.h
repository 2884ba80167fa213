#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace Fuzz {

// A private copy of the shipped content folder in /dev/shm (else the temporary folder), made once per fuzzing
// process, into which a target writes each input as one asset file; references of an input to
// shipped assets then resolve. Removed when the process ends normally.
class FuzzContentFolder {
public:
    FuzzContentFolder() {
        // In memory (/dev/shm) where there is one: every input is written as a file and read back.
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path temp =
            std::filesystem::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0
                ? shm
                : std::filesystem::temp_directory_path();
        base = temp / ("chestguard-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(base);
        root = base / "content";
        std::filesystem::create_directories(base);
        std::filesystem::copy(CHESTGUARD_CONTENT_DIR, root, std::filesystem::copy_options::recursive);
    }
    ~FuzzContentFolder() {
        std::error_code ec;
        std::filesystem::remove_all(base, ec);
    }
    FuzzContentFolder(const FuzzContentFolder&) = delete;
    FuzzContentFolder& operator=(const FuzzContentFolder&) = delete;

    const std::filesystem::path& Root() const { return root; }
    // Writes the bytes as the asset file of `assetId` ("templates/fuzz" → templates/fuzz.json).
    void Write(std::string_view assetId, const std::uint8_t* data, std::size_t size) const {
        const std::filesystem::path file = root / (std::string(assetId) + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

private:
    std::filesystem::path base;
    std::filesystem::path root;
};

} // namespace Fuzz
