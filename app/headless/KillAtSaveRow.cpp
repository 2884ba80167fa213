/*
 * Reads a row number from the environment and gives the store a hook that counts its calls and
 * raises SIGKILL on the chosen one.
 */
#include "app/headless/KillAtSaveRow.h"

#include "engine/store/PreferencesStore.h"

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace App {

bool InstallKillAtSaveRow(Engine::PreferencesStore& store) {
    const char* text = std::getenv("CHESTGUARD_KILL_AT_SAVE_ROW");
    if (!text) return true;
    long long row = 0;
    const char* end = text + std::strlen(text);
    const auto [at, error] = std::from_chars(text, end, row);
    // The whole text must be the number: "5x" stops early and is refused.
    if (error != std::errc{} || at != end || row <= 0) return false;
    store.SetSaveRowHookForTests([row, written = 0LL](int) mutable {
        if (++written == row) std::raise(SIGKILL);
        return true;
    });
    return true;
}

} // namespace App
