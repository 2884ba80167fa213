#pragma once

#include "engine/store/PrefValue.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace Engine {

class Log;

// The player's persisted state: a flat map from string keys to int, float or string values.
//
// Every read is served from memory; the whole map is loaded once by Open. Writes change memory at
// once and are queued as pending changes until Save writes them to disk in one transaction, so disk
// sees either all of a save or none of it, whatever moment the process is killed at.
//
// The destructor does NOT save: unsaved changes are dropped, exactly as when the game is killed.
// A clean exit must call Save itself.
//
// Main thread only. Another process (the prefs shell command) may use the same file at the same
// time: saves write only the keys that changed, so its edits to other keys survive ours.
class PreferencesStore {
public:
    // Called by a save after each row statement it executes, with the count executed so far.
    // Returning false fails the save there, as a disk error would. Tests only.
    using SaveRowHook = std::function<bool(int rowsWritten)>;

    // A store that lives in memory only: Save writes nothing and just clears the pending changes.
    // `log`, when given, gets the warnings of the checked reads below.
    explicit PreferencesStore(Log* log = nullptr);

    // Opens the database file, creating it and its parent folders when missing, and loads every key.
    // A file that is not an SQLite database, is damaged, or holds tables that are not ours (including
    // a schema version we do not know) is renamed to "<file>.corrupt-<YYYYmmdd-HHMMSS>" with its
    // journal companions, one warning naming both paths is logged, and the store starts empty.
    // Every open also runs SQLite's integrity check (one read of the file: a few hundred rows): an
    // index that disagrees with its table is rebuilt, with a warning; when it cannot be (a key held
    // twice), the file is moved aside as above and the store starts from the rows that read back.
    // Returns nullptr after logging an error when the folder or a fresh database cannot be created,
    // or the file cannot be opened for writing. Never throws for any of these. `log` must outlive
    // the store.
    static std::unique_ptr<PreferencesStore> Open(const std::filesystem::path& file, Log& log);

    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    bool HasKey(std::string_view key) const;

    // A key that is absent, or holds another type, reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string defaultValue = "") const;
    std::optional<PrefValue> Get(std::string_view key) const;

    // Checked reads of values whose range the game's arithmetic relies on. A stored value outside
    // min..max reads as the nearest bound, a float that is not finite reads as the default; either is
    // written back so (saved with the next save), with a warning naming the key and both values, so
    // it warns once. A row of another type is not overwritten by the next write of the right type:
    // it moves to "<key>.invalid" (or "<key>.invalid-2", "-3", ... when that is taken; with a
    // warning) and the key reads as the default. An absent key reads as
    // the default, with no write. Needs min <= defaultValue <= max.
    int ReadInt(std::string_view key, int defaultValue, int min, int max);
    float ReadFloat(std::string_view key, float defaultValue, float min, float max);

    // Each write replaces the key's value and type. Every finite float and infinity reads back with
    // the same bits; NaN reads back as a NaN.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every pending change in one transaction. On failure the transaction is rolled back, an
    // error is logged, the pending changes stay queued for the next Save, and false is returned.
    // Costs a few fsyncs on the file (see the journal mode in Open); a save with nothing pending
    // touches nothing.
    bool Save();
    bool HasPendingChanges() const;

    // Every key with its value, sorted by key (byte order).
    std::vector<std::pair<std::string, PrefValue>> Entries() const;

    void SetSaveRowHookForTests(SaveRowHook hook) { saveRowHook = std::move(hook); }

private:
    PreferencesStore(sqlite3* db, std::filesystem::path file, Log& log);

    void Write(std::string_view key, PrefValue value);
    // The checked reads' repairs: a wrongly typed row moved to "<key>.invalid", a value replaced.
    void MoveAsideWrongType(std::string_view key, const PrefValue& value, PrefType expected);
    void Repair(std::string_view key, const PrefValue& stored, PrefValue repaired, std::string_view why);
    bool WritePending();

    std::map<std::string, PrefValue, std::less<>> entries;
    // Keys written (a value) or deleted (nothing) since the last successful save. Applied after
    // pendingDeleteAll, which stands for a DeleteAll since then.
    std::map<std::string, std::optional<PrefValue>, std::less<>> pendingWrites;
    bool pendingDeleteAll = false;

    sqlite3* db = nullptr; // nullptr for the in-memory store
    std::filesystem::path file;
    Log* log = nullptr;
    SaveRowHook saveRowHook;
};

} // namespace Engine
