#pragma once

namespace Engine {
class PreferencesStore;
}

namespace App {

// For scripts/kill-soak: when $CHESTGUARD_KILL_AT_SAVE_ROW holds a whole number N above 0, the run
// kills itself (SIGKILL, as a phone's system would) right after the N-th row statement its saves
// execute, counted across every save of the run: inside a save's transaction, before its commit.
// Without the variable nothing changes. A value that is not such a number is refused (false).
bool InstallKillAtSaveRow(Engine::PreferencesStore& store);

} // namespace App
