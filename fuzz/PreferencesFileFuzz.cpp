// Fuzzes the preferences store with the bytes of its database file: opening never crashes, and a
// store that opens keeps what it reports saved (a set and a delete read back after a reopen), whatever
// the file held (garbage, a damaged page, an index that disagrees with its table, foreign tables).
#include "engine/log/Log.h"
#include "engine/store/PreferencesStore.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// In memory (/dev/shm) where there is one: the store's saves sync the file, and on a disk those
// syncs were nearly all of an input's time (25 ms an input on a busy machine, 40 inputs a second).
// The same store code runs on the same file operations; only the device behind them is faster.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0
                ? shm
                : std::filesystem::temp_directory_path();
        return base / ("chestguard-fuzz-prefs-" + std::to_string(::getpid()));
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine::Log log(Engine::LogLevel::Off);
    log.KeepRecords(false);
    const std::filesystem::path& folder = Folder();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "prefs.sqlite3";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::string deleted;
    {
        auto store = Engine::PreferencesStore::Open(file, log);
        if (!store) return 0;
        for (const auto& [key, value] : store->Entries()) {
            (void)value.ToString();
            if (deleted.empty() && key != "fuzz") deleted = key;
        }
        store->SetInt("fuzz", 7);
        if (!deleted.empty()) store->DeleteKey(deleted);
        if (!store->Save()) return 0;
    }
    auto again = Engine::PreferencesStore::Open(file, log);
    if (!again || again->GetInt("fuzz", 0) != 7) std::abort();
    if (!deleted.empty() && again->HasKey(deleted)) std::abort();
    std::filesystem::remove_all(folder, ec);
    return 0;
}
