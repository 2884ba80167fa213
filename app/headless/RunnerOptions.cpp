/*
 * Picks the data folder from the first source that is not empty; a variable set to an empty string
 * counts as unset, and a folder under the working directory is the last resort.
 */
#include "app/headless/RunnerOptions.h"

#include <cstdlib>

namespace App {

std::string ResolveDataDir(const std::string& flagValue) {
    if (!flagValue.empty()) return flagValue;
    if (const char* env = std::getenv("CHESTGUARD_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/chestguard";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/chestguard";
    return "./chestguard-data";
}

} // namespace App
