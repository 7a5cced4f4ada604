/*
 * Holds integer and string settings in memory and mirrors them to a single SQLite table, kv. Open
 * checks the file and loads its rows; after that, reads use only the map, while changes update the
 * map and note what to write in m_dirtyKeys or m_clearAll. Commit writes everything pending in one
 * transaction, and a failure keeps it pending for the next call. Rows that cannot be decoded stay
 * in the file, and those with a text key are tracked in m_strayKeys so they can still be replaced
 * or deleted.
 */
#include "engine/save/SaveStore.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/save/SaveFiles.h"

namespace fs = std::filesystem;

namespace loo {

static_assert(sizeof(int) == 4, "the store keeps 32-bit integers in int");

namespace {

// These tags are stored in column t and compared on load, so changing one makes existing rows of
// that type unreadable.
constexpr std::string_view kTypeInt = "int";
constexpr std::string_view kTypeString = "string";
// Long enough to ride out another connection's checkpoint, short enough not to stall a frame
// for long when something else holds the file.
constexpr int kBusyTimeoutMs = 100;

using Sql = save_detail::SqlResult;

// Call it right after the failing call: sqlite3_errmsg describes the most recent call on the
// connection. Without a connection, only the code's general text is available.
Sql Fail(sqlite3* db, int rc) {
    return {rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

Sql Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    // The message is copied before sqlite3_free releases it.
    Sql r{rc, err ? err : ""};
    sqlite3_free(err);
    if (rc != SQLITE_OK && r.why.empty()) r.why = sqlite3_errmsg(db);
    return r;
}

// Runs one statement and returns the first column of its first row (empty when none).
Sql FirstAnswer(sqlite3* db, const char* sql, std::string& first, int* rows = nullptr) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc);
    int n = 0;
    // Steps to the end although only the first row is kept, so that the row count is complete and
    // an error on a later row is still reported.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (n++ == 0) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            first = t ? reinterpret_cast<const char*>(t) : "";
        }
    }
    Sql r = rc == SQLITE_DONE ? Sql{} : Fail(db, rc);
    sqlite3_finalize(st);
    if (rows) *rows = n;
    return r;
}

bool IsDamage(int rc) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The view points into SQLite's own buffer and dies with the next step or finalize, so callers
// copy what they keep. Taking the length from SQLite preserves embedded zero bytes.
std::string_view ColumnText(sqlite3_stmt* st, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return p ? std::string_view(p, std::size_t(sqlite3_column_bytes(st, col))) : std::string_view();
}

const char* StorageName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a real number";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "null";
    }
}

}  // namespace

bool save_detail::SqlResult::Ok() const {
    return rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE;
}

SaveStore::~SaveStore() {
    Close();
}

// After a failed Open the store still works in memory, but each Commit with changes fails because
// no file is open.
bool SaveStore::Open(const std::string& path) {
    // An open store gets its pending changes committed by Close. Changes made with no file open
    // are dropped instead, so they never mix with the rows about to be loaded.
    if (IsOpen()) {
        Close();
    } else if (Dirty()) {
        Log::Warn("save store: dropping {} change(s) made before any save file was open",
                  m_dirtyKeys.size() + (m_clearAll ? 1 : 0));
    }
    m_values.clear();
    m_dirtyKeys.clear();
    m_strayKeys.clear();
    m_clearAll = false;
    m_diskMayHaveRows = false;
    m_failedCommits = 0;
    m_lastFailure.clear();

    if (path.empty()) {
        m_path.clear();
        Log::Error("save store: no save file given");
        return false;
    }
    // Absolute, so that a name like "file:..." is never read as an SQLite URI with options.
    std::error_code ec;
    fs::path abs = fs::absolute(path, ec);
    // The leading "./" has the same effect when the current folder cannot be resolved: "file:x"
    // becomes "./file:x".
    if (ec) abs = fs::path(".") / path;
    m_path = abs.string();

    if (fs::path parent = fs::path(m_path).parent_path(); !parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) {
            Log::Error("save store: cannot create the folder {}: {}", parent.string(), ec.message());
            return false;
        }
    }

    std::string why;
    OpenResult r = TryOpen(m_path, why);
    // Only damage moves the file. Other failures, such as a lock held elsewhere, leave it in
    // place, since its contents may be fine.
    if (r == OpenResult::Damaged) {
        std::string moveWhy;
        auto broken = save_files::MoveAside(m_path, moveWhy);
        if (!broken) {
            Log::Error("save store: {} is damaged ({}) and could not be moved aside: {}", m_path, why,
                       moveWhy);
            return false;
        }
        Log::Warn("save store: damaged save {} ({}) moved to {}; starting fresh", m_path, why, *broken);
        // Tried once more only: a second failure of either kind ends in the error below, not in
        // another move.
        r = TryOpen(m_path, why);
    }
    if (r != OpenResult::Ok) {
        Log::Error("save store: cannot open {}: {}", m_path, why);
        return false;
    }
    return true;
}

SaveStore::OpenResult SaveStore::TryOpen(const std::string& path, std::string& why) {
    // Shared exit for every failed step. It closes the connection, so the file can be renamed, and
    // discards rows already loaded, so no half-read save is left in memory.
    auto fail = [&](const Sql& s) {
        why = s.why;
        Release();
        m_values.clear();
        m_strayKeys.clear();
        m_diskMayHaveRows = false;
        return IsDamage(s.rc) ? OpenResult::Damaged : OpenResult::Failed;
    };

    int rc = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite can hand back a connection even when opening fails; Release inside fail closes it.
    if (rc != SQLITE_OK) return fail(Fail(m_db, rc));
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // The file is outside input: no schema tricks, no functions run from triggers or views in it.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Until the file has passed its checks, closing must not fold the -wal into it or delete it:
    // a damaged save is moved aside as found.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string answer;
    int rows = 0;
    if (Sql s = FirstAnswer(m_db, "PRAGMA quick_check", answer, &rows); !s.Ok()) return fail(s);
    // A sound file answers with the single row "ok". Otherwise the rows list problems, and the
    // first one goes into the reason.
    if (rows != 1 || answer != "ok") return fail({SQLITE_CORRUPT, "quick check: " + answer});

    // Check the layout of an existing file before changing anything in it: if it is not ours, it
    // is moved aside exactly as it was.
    std::string hasTable;
    if (Sql s = FirstAnswer(m_db, "SELECT 1 FROM sqlite_master WHERE name = 'kv'", hasTable); !s.Ok())
        return fail(s);
    auto prepare = [&] {
        // Preparing doubles as the layout check: a missing column gives SQLITE_ERROR, which
        // IsDamage would not recognise. Recoding it as SQLITE_CORRUPT gets the file moved aside.
        Sql s = PrepareStatements();
        // A kv table of some other shape: not ours to use.
        if ((s.rc & 0xff) == SQLITE_ERROR) s = {SQLITE_CORRUPT, "unusable layout: " + s.why};
        return s;
    };
    if (!hasTable.empty())
        if (Sql s = prepare(); !s.Ok()) return fail(s);

    if (Sql s = FirstAnswer(m_db, "PRAGMA journal_mode=WAL", answer); !s.Ok()) return fail(s);
    // SQLite reports the mode actually in force instead of failing when it cannot switch, so the
    // answer has to be compared. The store works in other modes too.
    if (answer != "wal") Log::Warn("save store: {} runs in journal mode '{}', not wal", path, answer);
    if (Sql s = Exec(m_db, "PRAGMA synchronous=NORMAL"); !s.Ok()) return fail(s);
    if (hasTable.empty()) {
        if (Sql s = Exec(m_db,
                         "CREATE TABLE IF NOT EXISTS kv(k TEXT PRIMARY KEY NOT NULL, t TEXT NOT NULL, v) "
                         "WITHOUT ROWID");
            !s.Ok())
            return fail(s);
        // On a new file the statements can only be prepared after the table exists.
        if (Sql s = prepare(); !s.Ok()) return fail(s);
    }
    if (Sql s = LoadRows(); !s.Ok()) return fail(s);
    // From here the file has passed every check, so closing may fold the -wal in as usual.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (sqlite3_db_readonly(m_db, "main") == 1)
        Log::Warn("save store: {} is read-only; changes will not be saved", path);
    return OpenResult::Ok;
}

// Both statements live as long as the connection and are reused by every commit. If the second
// fails, TryOpen's failure path finalizes the first.
Sql SaveStore::PrepareStatements() {
    const char* upsert =
        "INSERT INTO kv(k, t, v) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(k) DO UPDATE SET t = excluded.t, v = excluded.v";
    int rc = sqlite3_prepare_v3(m_db, upsert, -1, SQLITE_PREPARE_PERSISTENT, &m_upsert, nullptr);
    if (rc != SQLITE_OK) return Fail(m_db, rc);
    rc = sqlite3_prepare_v3(m_db, "DELETE FROM kv WHERE k = ?1", -1, SQLITE_PREPARE_PERSISTENT, &m_deleteOne,
                            nullptr);
    if (rc != SQLITE_OK) return Fail(m_db, rc);
    return {};
}

Sql SaveStore::LoadRows() {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT k, t, v FROM kv", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        Sql s = Fail(m_db, rc);
        if ((rc & 0xff) == SQLITE_ERROR) s = {SQLITE_CORRUPT, "unusable layout: " + s.why};
        return s;
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // Set for skipped rows too, so DeleteAll knows there is something to clear even when no
        // value was loaded.
        m_diskMayHaveRows = true;
        if (sqlite3_column_type(st, 0) != SQLITE_TEXT) {
            // With no text key, such a row cannot be tracked in m_strayKeys; only DeleteAll
            // removes it.
            Log::Warn("save store: skipped a row whose key is {}", StorageName(sqlite3_column_type(st, 0)));
            continue;
        }
        std::string key(ColumnText(st, 0));
        const std::string_view type = sqlite3_column_type(st, 1) == SQLITE_TEXT ? ColumnText(st, 1) : "";
        const int vtype = sqlite3_column_type(st, 2);
        if (type == kTypeInt && vtype == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            // For example, 3000000000 exceeds 2147483647, so it is skipped instead of being cut
            // down to a wrong number.
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                m_values.emplace(std::move(key), int(v));
                continue;
            }
            Log::Warn("save store: skipped key '{}': {} does not fit a 32-bit integer", key, v);
        } else if (type == kTypeString && vtype == SQLITE_TEXT) {
            m_values.emplace(std::move(key), std::string(ColumnText(st, 2)));
            continue;
        } else if (type == kTypeInt || type == kTypeString) {
            Log::Warn("save store: skipped key '{}': a {} holding {}", key, type, StorageName(vtype));
        } else {
            Log::Warn("save store: skipped key '{}': unknown value type", key);
        }
        // Reached by every row with a text key that was not loaded. HasKey says no for it, yet
        // DeleteKey can still remove it from the file.
        m_strayKeys.insert(std::move(key));
    }
    Sql r = rc == SQLITE_DONE ? Sql{} : Fail(m_db, rc);
    sqlite3_finalize(st);
    return r;
}

void SaveStore::Release() {
    // Statements go first: sqlite3_close refuses with SQLITE_BUSY while any is left. Finalizing a
    // null statement does nothing.
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_deleteOne);
    m_upsert = m_deleteOne = nullptr;
    if (m_db) {
        if (int rc = sqlite3_close(m_db); rc != SQLITE_OK)
            Log::Error("save store: closing {} failed: {}", m_path, sqlite3_errstr(rc));
        m_db = nullptr;
    }
}

void SaveStore::Close() {
    // One last attempt; whatever it cannot write is reported below and then lost with the rest of
    // the memory state.
    if (m_db && Dirty()) Commit();
    if (Dirty())
        Log::Error("save store: {} change(s) not saved when closing {}",
                   m_dirtyKeys.size() + (m_clearAll ? 1 : 0), m_path.empty() ? "(no file)" : m_path);
    Release();
    m_values.clear();
    m_dirtyKeys.clear();
    m_strayKeys.clear();
    m_clearAll = false;
    m_diskMayHaveRows = false;
    m_failedCommits = 0;
    m_lastFailure.clear();
    m_path.clear();
}

// No conversion between types: a key holding the string "12" yields def here, although HasKey
// returns true.
int SaveStore::GetInt(const std::string& key, int def) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

std::string SaveStore::GetString(const std::string& key, const std::string& def) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

bool SaveStore::HasKey(const std::string& key) const {
    return m_values.find(key) != m_values.end();
}

void SaveStore::SetInt(const std::string& key, int value) {
    SetValue(key, value);
}

void SaveStore::SetString(const std::string& key, const std::string& value) {
    SetValue(key, value);
}

void SaveStore::SetValue(const std::string& key, Value value) {
    auto it = m_values.find(key);
    if (it != m_values.end()) {
        // Equality covers the type as well, so replacing the integer 5 with the string "5" counts
        // as a change. Setting the same value again causes no disk write.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        m_values.emplace(key, std::move(value));
    }
    // The upsert replaces any undecodable row of that key.
    m_strayKeys.erase(key);
    // Only the key is noted. The value is looked up at commit time, so several sets of one key
    // between commits cost a single write of the last value.
    m_dirtyKeys.insert(key);
}

void SaveStore::DeleteKey(const std::string& key) {
    const bool had = m_values.erase(key) > 0;
    const bool stray = m_strayKeys.erase(key) > 0;
    // A dirty key that is missing from m_values means a deletion. Keys unknown to both sets leave
    // nothing to write.
    if (had || stray) m_dirtyKeys.insert(key);
}

void SaveStore::DeleteAll() {
    if (m_values.empty() && !m_diskMayHaveRows) {
        m_dirtyKeys.clear();  // only deletions of rows the file does not have
        return;
    }
    m_values.clear();
    m_dirtyKeys.clear();
    m_strayKeys.clear();
    // Replaces all earlier pending work. Keys set after this are noted as usual and written after
    // the clear.
    m_clearAll = true;
}

std::vector<SaveStore::Entry> SaveStore::All() const {
    std::vector<Entry> out;
    out.reserve(m_values.size());
    for (const auto& [k, v] : m_values) out.push_back({k, v});
    return out;
}

void SaveStore::Commit() {
    if (!Dirty()) return;
    if (!m_db) {
        ReportCommitFailure("no save file is open");
        return;
    }
    if (Sql s = WritePending(); !s.Ok()) {
        // A transaction may not be open: BEGIN itself can fail, and SQLite rolls back by itself on
        // some errors. ROLLBACK would then be an error of its own.
        if (!sqlite3_get_autocommit(m_db)) Exec(m_db, "ROLLBACK");
        ReportCommitFailure(s.why);
        return;
    }
    if (m_failedCommits > 0)
        Log::Info("save store: saved to {} after {} failed attempt(s)", m_path, m_failedCommits);
    m_failedCommits = 0;
    m_lastFailure.clear();
    // After a full clear the file holds exactly what memory holds.
    m_diskMayHaveRows = (m_clearAll ? false : m_diskMayHaveRows) || !m_values.empty();
    // Pending changes are forgotten only now that COMMIT has succeeded.
    m_dirtyKeys.clear();
    m_clearAll = false;
}

Sql SaveStore::WritePending() {
    // IMMEDIATE takes the write lock up front, so a competing writer makes this line fail, after
    // the busy timeout, before any row is touched.
    if (Sql s = Exec(m_db, "BEGIN IMMEDIATE"); !s.Ok()) return s;
    if (m_clearAll)
        if (Sql s = Exec(m_db, "DELETE FROM kv"); !s.Ok()) return s;

    // After SetInt("a", 1) and the deletion of a stored "b", this upserts a and deletes b. The
    // delete statement has only parameter 1, so type and value are bound for upserts alone.
    for (const std::string& key : m_dirtyKeys) {
        auto it = m_values.find(key);
        sqlite3_stmt* st = it != m_values.end() ? m_upsert : m_deleteOne;
        // Memory outlives each step, so nothing needs copying.
        sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (it != m_values.end()) {
            if (const int* i = std::get_if<int>(&it->second)) {
                sqlite3_bind_text(st, 2, kTypeInt.data(), int(kTypeInt.size()), SQLITE_STATIC);
                sqlite3_bind_int(st, 3, *i);
            } else {
                const std::string& s = std::get<std::string>(it->second);
                sqlite3_bind_text(st, 2, kTypeString.data(), int(kTypeString.size()), SQLITE_STATIC);
                sqlite3_bind_text64(st, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        const int rc = sqlite3_step(st);
        // Done before rc is examined, so that after a failure too the statement is ready for the
        // next use and keeps no pointers to the key or value.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc != SQLITE_DONE) return Fail(m_db, rc);
    }
    return Exec(m_db, "COMMIT");
}

void SaveStore::ReportCommitFailure(const std::string& why) {
    // A full disk fails every frame that writes: say so once, and again only if the cause changes.
    if (m_failedCommits == 0 || why != m_lastFailure)
        Log::Error("save store: could not write {} change(s) to {}: {}; keeping them and retrying",
                   m_dirtyKeys.size() + (m_clearAll ? 1 : 0), m_path.empty() ? "(no file)" : m_path, why);
    // Three failures with the same cause log one error, and the commit that then succeeds reports
    // 3 failed attempts.
    ++m_failedCommits;
    m_lastFailure = why;
}

}  // namespace loo
