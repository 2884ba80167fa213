#include "engine/store/PreferencesStore.h"

#include "engine/log/Log.h"

#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>
#include <sqlite3.h>
#include <system_error>

namespace Engine {

namespace {

// `PRAGMA user_version` of our layout. Any other version is a file we do not understand.
constexpr int SchemaVersion = 1;

// Codes stored in prefs.type. Part of the file format: never renumber.
constexpr int StoredInt = 0;
constexpr int StoredFloat = 1;
constexpr int StoredString = 2;

// A second process holding the write lock (the prefs shell command during a save) makes us wait this
// long before a statement gives up with SQLITE_BUSY.
constexpr int BusyTimeoutMs = 2000;

constexpr const char* CreateSchemaSql = "BEGIN IMMEDIATE;"
                                        "CREATE TABLE IF NOT EXISTS prefs("
                                        "key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
                                        "PRAGMA user_version = 1;"
                                        "COMMIT;";
constexpr const char* SelectAllSql = "SELECT key, type, value FROM prefs";
// Preparing this also proves that `key` is the table's unique key.
constexpr const char* UpsertSql =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* DeleteOneSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DeleteAllSql = "DELETE FROM prefs";

// Companion files SQLite may keep next to a database. They belong to that database only: left next to
// a fresh file, an old hot journal would be played back into it.
constexpr std::array<const char*, 3> CompanionSuffixes{"-journal", "-wal", "-shm"};

using Database = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// What Open found in the file.
enum class Inspection {
    Fresh,       // a new or empty database: create our table
    Ours,        // our schema, rows loaded
    Unusable,    // not a database, damaged, or someone else's schema: move it aside
    Unavailable, // could not be read for another reason (locked, I/O, permissions): leave it alone
};

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    return Statement(statement, sqlite3_finalize);
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Only a file SQLite reads and finds broken may be moved aside; a busy or unreadable file may be fine.
Inspection ClassifyFailure(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Inspection::Unusable
                                                                 : Inspection::Unavailable;
}

std::string PathText(const std::filesystem::path& file) {
    return file.string();
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// True only for a readable, non-empty file that lacks the header every SQLite database starts with.
// Such a file is moved aside before SQLite sees it: SQLite would delete the journal and -wal files
// it finds next to a file it cannot read, and they may matter to whoever looks at the file later.
bool IsPlainlyNotADatabase(const std::filesystem::path& file) {
    static constexpr std::string_view Magic("SQLite format 3\0", 16);
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::array<char, Magic.size()> header{};
    in.read(header.data(), header.size());
    const auto size = static_cast<std::size_t>(in.gcount());
    if (size == 0) return false;
    return std::string_view(header.data(), size) != Magic;
}

Database OpenDatabase(const std::filesystem::path& file, Log& log) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(PathText(file).c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw, sqlite3_close_v2);
    if (rc != SQLITE_OK) {
        log.Error("preferences: cannot open {}: {}", PathText(file),
                  raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        return Database(nullptr, sqlite3_close_v2);
    }
    // SQLite silently falls back to read-only for a write-protected file; every save would then fail.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        log.Error("preferences: cannot open {} for writing", PathText(file));
        return Database(nullptr, sqlite3_close_v2);
    }
    sqlite3_busy_timeout(raw, BusyTimeoutMs);
    return db;
}

// Reads the value of one row into `value`. False when the row does not hold what its type code says
// (only a hand-edited file can have such rows).
bool ReadRowValue(sqlite3_stmt* row, PrefValue& value) {
    const int storage = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int(row, 1)) {
    case StoredInt: {
        if (storage != SQLITE_INTEGER) return false;
        const sqlite3_int64 number = sqlite3_column_int64(row, 2);
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return false;
        value.value.emplace<int>(static_cast<int>(number));
        return true;
    }
    case StoredFloat: {
        // SQLite stores NaN as NULL.
        if (storage == SQLITE_NULL) {
            value.value.emplace<float>(std::numeric_limits<float>::quiet_NaN());
            return true;
        }
        if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return false;
        // A float widened to double and back is exact; a finite double beyond float range is no float.
        const double number = sqlite3_column_double(row, 2);
        if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) return false;
        value.value.emplace<float>(static_cast<float>(number));
        return true;
    }
    case StoredString: {
        if (storage != SQLITE_TEXT) return false;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        const int size = sqlite3_column_bytes(row, 2);
        value.value.emplace<std::string>(text ? std::string_view(text, static_cast<std::size_t>(size)) : "");
        return true;
    }
    default:
        return false;
    }
}

// Decides whether the file is ours and, when it is, loads its rows. Reads only: a file that turns
// out not to be ours is moved aside byte for byte as we found it.
Inspection Inspect(sqlite3* db, std::map<std::string, PrefValue, std::less<>>& rows, int& skippedRows,
                   std::string& reason) {
    Statement version = Prepare(db, "PRAGMA user_version");
    if (!version || sqlite3_step(version.get()) != SQLITE_ROW) {
        reason = sqlite3_errmsg(db);
        return ClassifyFailure(sqlite3_errcode(db));
    }
    const int schemaVersion = sqlite3_column_int(version.get(), 0);

    Statement tables = Prepare(db, "SELECT count(*) FROM sqlite_master");
    if (!tables || sqlite3_step(tables.get()) != SQLITE_ROW) {
        reason = sqlite3_errmsg(db);
        return ClassifyFailure(sqlite3_errcode(db));
    }
    const int tableCount = sqlite3_column_int(tables.get(), 0);

    if (schemaVersion == 0 && tableCount == 0) return Inspection::Fresh;
    if (schemaVersion != SchemaVersion) {
        reason = schemaVersion == 0 ? std::string("tables of another program")
                                    : "unknown schema version " + std::to_string(schemaVersion);
        return Inspection::Unusable;
    }
    Statement select = Prepare(db, SelectAllSql);
    Statement upsert = Prepare(db, UpsertSql);
    if (!select || !upsert) {
        reason = std::string("not our prefs table: ") + sqlite3_errmsg(db);
        return Inspection::Unusable;
    }

    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        PrefValue value;
        if (!ReadRowValue(select.get(), value)) {
            ++skippedRows;
            continue;
        }
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        const int keySize = sqlite3_column_bytes(select.get(), 0);
        rows.insert_or_assign(key ? std::string(key, static_cast<std::size_t>(keySize)) : std::string(),
                              std::move(value));
    }
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db);
        rows.clear();
        return ClassifyFailure(rc);
    }
    return Inspection::Ours;
}

// The first fault `PRAGMA integrity_check` finds ("row 3 missing from index ..."), or "" when the file
// is sound. An index that disagrees with its table makes deletes and updates miss rows that a full
// read still finds, so such a file cannot be used as it is.
std::string IntegrityProblem(sqlite3* db) {
    Statement check = Prepare(db, "PRAGMA integrity_check(1)");
    if (!check) return sqlite3_errmsg(db);
    if (sqlite3_step(check.get()) != SQLITE_ROW) return sqlite3_errmsg(db);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    const std::string result = text ? text : "";
    return result == "ok" ? "" : result;
}

std::string TimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    const std::size_t size = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return std::string(text.data(), size);
}

// Renames the file and its companions to "<file>.corrupt-<stamp>" (plus "-2", "-3"... when an earlier
// file of the same second is there: nothing moved aside is ever overwritten). Returns the new name of
// the main file, or nothing after logging an error.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, Log& log) {
    const std::filesystem::path base = WithSuffix(file, ".corrupt-" + TimeStamp());
    std::filesystem::path aside = base;
    std::error_code error;
    for (int attempt = 2; std::filesystem::exists(aside, error) || error; ++attempt) {
        if (error || attempt > 1000) {
            log.Error("preferences: cannot find a free name to move {} aside", PathText(file));
            return std::nullopt;
        }
        aside = WithSuffix(base, "-" + std::to_string(attempt));
    }
    std::filesystem::rename(file, aside, error);
    if (error) {
        log.Error("preferences: cannot move unusable {} to {}: {}", PathText(file), PathText(aside),
                  error.message());
        return std::nullopt;
    }
    for (const char* suffix : CompanionSuffixes) {
        const std::filesystem::path companion = WithSuffix(file, suffix);
        if (!std::filesystem::exists(companion, error)) continue;
        std::filesystem::rename(companion, WithSuffix(aside, suffix), error);
        if (error) {
            log.Error("preferences: cannot move {} aside: {}", PathText(companion), error.message());
            return std::nullopt;
        }
    }
    return aside;
}

} // namespace

PreferencesStore::PreferencesStore(Log* log) : log(log) {}

PreferencesStore::PreferencesStore(sqlite3* db, std::filesystem::path file, Log& log)
    : db(db), file(std::move(file)), log(&log) {}

PreferencesStore::~PreferencesStore() {
    if (db) sqlite3_close_v2(db);
}

std::unique_ptr<PreferencesStore> PreferencesStore::Open(const std::filesystem::path& file, Log& log) {
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            log.Error("preferences: cannot create folder {}: {}", PathText(file.parent_path()),
                      error.message());
            return nullptr;
        }
    }

    Database db(nullptr, sqlite3_close_v2);
    std::map<std::string, PrefValue, std::less<>> rows;
    int skippedRows = 0;
    std::string reason;
    Inspection inspection = Inspection::Unusable;
    if (IsPlainlyNotADatabase(file)) {
        reason = "not an SQLite database";
    } else {
        db = OpenDatabase(file, log);
        if (!db) return nullptr;
        inspection = Inspect(db.get(), rows, skippedRows, reason);
    }

    if (inspection == Inspection::Unavailable) {
        log.Error("preferences: cannot read {}: {}", PathText(file), reason);
        return nullptr;
    }
    // The rows read back from a file whose index could not be rebuilt: they start the fresh file.
    std::optional<std::map<std::string, PrefValue, std::less<>>> recovered;
    if (inspection == Inspection::Ours) {
        if (const std::string problem = IntegrityProblem(db.get()); !problem.empty()) {
            // The rows were read by a scan of the table itself, so they are what the file holds. A
            // rebuilt index agrees with them, unless the table holds a key twice (a write the index
            // missed): the later row is the one read, and the file is started afresh from the rows.
            if (Exec(db.get(), "REINDEX prefs") && IntegrityProblem(db.get()).empty()) {
                log.Warning("preferences: {} had a damaged index ({}); rebuilt it, every row kept",
                            PathText(file), problem);
            } else {
                recovered = std::move(rows);
                rows.clear();
                reason = "damaged (" + problem + ")";
                inspection = Inspection::Unusable;
            }
        }
    }
    if (inspection == Inspection::Unusable) {
        db.reset(); // closes the file before it is renamed
        const std::optional<std::filesystem::path> aside = MoveAside(file, log);
        if (!aside) return nullptr;
        if (recovered)
            log.Warning("preferences: {} is {}; moved it to {} and starting from the {} rows that read back",
                        PathText(file), reason, PathText(*aside), recovered->size());
        else
            log.Warning(
                "preferences: {} is unusable ({}); moved it to {} and starting with empty preferences",
                PathText(file), reason, PathText(*aside));
        db = OpenDatabase(file, log);
        if (!db) return nullptr;
        inspection = Inspection::Fresh;
    }
    if (inspection == Inspection::Fresh && !Exec(db.get(), CreateSchemaSql)) {
        log.Error("preferences: cannot create a database in {}: {}", PathText(file),
                  sqlite3_errmsg(db.get()));
        return nullptr;
    }
    if (skippedRows > 0)
        log.Warning("preferences: ignored {} unreadable rows in {}", skippedRows, PathText(file));

    // Rollback journal with synchronous=FULL rather than WAL. A commit is then durable once Save
    // returns, and a kill at any earlier moment leaves a hot journal that the next open plays back,
    // restoring the previous save. Between saves the database is one self-contained file: copying,
    // backing up or moving it aside can never separate committed data from a -wal file, and no -shm
    // shared-memory file is needed. The price is a few more fsyncs per save than WAL; we save rarely
    // and a few rows at a time, so it does not matter. Set only now, because switching the mode of
    // a WAL file rewrites it, and a file that is not ours must be moved aside untouched.
    if (!Exec(db.get(), "PRAGMA journal_mode = DELETE") || !Exec(db.get(), "PRAGMA synchronous = FULL")) {
        log.Error("preferences: cannot configure {}: {}", PathText(file), sqlite3_errmsg(db.get()));
        return nullptr;
    }

    std::unique_ptr<PreferencesStore> store(new PreferencesStore(db.release(), file, log));
    store->entries = std::move(rows);
    if (recovered) {
        for (auto& [key, value] : *recovered)
            store->Write(key, std::move(value));
        if (!store->Save()) return nullptr;
    }
    return store;
}

int PreferencesStore::ReadInt(std::string_view key, int defaultValue, int min, int max) {
    const auto found = entries.find(key);
    if (found == entries.end()) return defaultValue;
    const PrefValue stored = found->second;
    const int* value = std::get_if<int>(&stored.value);
    if (!value) {
        MoveAsideWrongType(key, stored, PrefType::Int);
        return defaultValue;
    }
    if (*value >= min && *value <= max) return *value;
    const int clamped = *value < min ? min : max;
    Repair(key, stored, PrefValue{clamped}, "outside " + std::to_string(min) + " to " + std::to_string(max));
    return clamped;
}

float PreferencesStore::ReadFloat(std::string_view key, float defaultValue, float min, float max) {
    const auto found = entries.find(key);
    if (found == entries.end()) return defaultValue;
    const PrefValue stored = found->second;
    const float* value = std::get_if<float>(&stored.value);
    if (!value) {
        MoveAsideWrongType(key, stored, PrefType::Float);
        return defaultValue;
    }
    if (!std::isfinite(*value)) {
        Repair(key, stored, PrefValue{defaultValue}, "not a finite number");
        return defaultValue;
    }
    if (*value >= min && *value <= max) return *value;
    const float clamped = *value < min ? min : max;
    Repair(key, stored, PrefValue{clamped},
           "outside " + PrefValue{min}.ToString() + " to " + PrefValue{max}.ToString());
    return clamped;
}

void PreferencesStore::Repair(std::string_view key, const PrefValue& stored, PrefValue repaired,
                              std::string_view why) {
    if (log)
        log->Warning("preferences: '{}' holds {}, {}: read and saved as {}", key, stored.ToString(), why,
                     repaired.ToString());
    Write(key, std::move(repaired));
}

void PreferencesStore::MoveAsideWrongType(std::string_view key, const PrefValue& value, PrefType expected) {
    // Never over an earlier row kept aside: "<key>.invalid", else "<key>.invalid-2", "-3", ...
    std::string aside = std::string(key) + ".invalid";
    for (int n = 2; HasKey(aside); ++n)
        aside = std::string(key) + ".invalid-" + std::to_string(n);
    if (log)
        log->Warning("preferences: '{}' holds the {} \"{}\", not {}: kept as '{}', read as absent", key,
                     PrefTypeName(value.Type()), value.ToString(),
                     expected == PrefType::Int ? "an int" : "a float", aside);
    Write(aside, value);
    DeleteKey(key);
}

bool PreferencesStore::HasKey(std::string_view key) const {
    return entries.find(key) != entries.end();
}

std::optional<PrefValue> PreferencesStore::Get(std::string_view key) const {
    const auto found = entries.find(key);
    if (found == entries.end()) return std::nullopt;
    return found->second;
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = entries.find(key);
    if (found == entries.end()) return defaultValue;
    const int* value = std::get_if<int>(&found->second.value);
    return value ? *value : defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = entries.find(key);
    if (found == entries.end()) return defaultValue;
    const float* value = std::get_if<float>(&found->second.value);
    return value ? *value : defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string defaultValue) const {
    const auto found = entries.find(key);
    if (found == entries.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&found->second.value);
    return value ? *value : defaultValue;
}

void PreferencesStore::SetInt(std::string_view key, int value) {
    Write(key, PrefValue{value});
}
void PreferencesStore::SetFloat(std::string_view key, float value) {
    Write(key, PrefValue{value});
}
void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    Write(key, PrefValue{std::string(value)});
}

void PreferencesStore::Write(std::string_view key, PrefValue value) {
    entries.insert_or_assign(std::string(key), value);
    pendingWrites.insert_or_assign(std::string(key), std::move(value));
}

void PreferencesStore::DeleteKey(std::string_view key) {
    const auto found = entries.find(key);
    if (found == entries.end()) return;
    entries.erase(found);
    pendingWrites.insert_or_assign(std::string(key), std::nullopt);
}

void PreferencesStore::DeleteAll() {
    entries.clear();
    pendingWrites.clear();
    pendingDeleteAll = true;
}

bool PreferencesStore::HasPendingChanges() const {
    return pendingDeleteAll || !pendingWrites.empty();
}

std::vector<std::pair<std::string, PrefValue>> PreferencesStore::Entries() const {
    return {entries.begin(), entries.end()};
}

bool PreferencesStore::Save() {
    if (!HasPendingChanges()) return true;
    if (db) {
        if (!Exec(db, "BEGIN IMMEDIATE")) {
            log->Error("preferences: cannot start a save to {}: {}", PathText(file), sqlite3_errmsg(db));
            return false;
        }
        if (!WritePending()) {
            Exec(db, "ROLLBACK");
            return false;
        }
        if (!Exec(db, "COMMIT")) {
            log->Error("preferences: save to {} failed: {}", PathText(file), sqlite3_errmsg(db));
            Exec(db, "ROLLBACK");
            return false;
        }
    }
    pendingWrites.clear();
    pendingDeleteAll = false;
    return true;
}

// Runs inside the save's transaction; logs the error and returns false at the first failing row.
bool PreferencesStore::WritePending() {
    int rowsWritten = 0;
    const auto rowDone = [&] {
        ++rowsWritten;
        if (!saveRowHook || saveRowHook(rowsWritten)) return true;
        log->Error("preferences: save to {} failed: stopped after {} rows", PathText(file), rowsWritten);
        return false;
    };
    const auto sqlFailed = [&] {
        log->Error("preferences: save to {} failed: {}", PathText(file), sqlite3_errmsg(db));
        return false;
    };

    if (pendingDeleteAll) {
        if (!Exec(db, DeleteAllSql)) return sqlFailed();
        if (!rowDone()) return false;
    }
    Statement upsert = Prepare(db, UpsertSql);
    Statement remove = Prepare(db, DeleteOneSql);
    if (!upsert || !remove) return sqlFailed();

    for (const auto& [key, change] : pendingWrites) {
        sqlite3_stmt* statement = change ? upsert.get() : remove.get();
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        // Both key and value outlive the step, so SQLite need not copy them.
        sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (change) {
            if (const int* number = std::get_if<int>(&change->value)) {
                sqlite3_bind_int(statement, 2, StoredInt);
                sqlite3_bind_int(statement, 3, *number);
            } else if (const float* real = std::get_if<float>(&change->value)) {
                sqlite3_bind_int(statement, 2, StoredFloat);
                sqlite3_bind_double(statement, 3, static_cast<double>(*real));
            } else {
                const std::string& text = std::get<std::string>(change->value);
                sqlite3_bind_int(statement, 2, StoredString);
                sqlite3_bind_text64(statement, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        if (sqlite3_step(statement) != SQLITE_DONE) return sqlFailed();
        if (!rowDone()) return false;
    }
    return true;
}

} // namespace Engine
