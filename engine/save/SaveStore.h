#pragma once
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace loo {

namespace save_detail {
// Result of one SQLite call: its code and, on failure, what went wrong.
struct SqlResult {
    int rc = 0;
    std::string why;
    bool Ok() const;
};
}  // namespace save_detail

// The player's persistent key-value store: 32-bit integers and strings in one SQLite file (WAL).
//
// Every value lives in memory; reads never touch the disk. Writes change memory at once and are
// remembered as pending until Commit() writes them all in one transaction. A failed commit keeps
// them pending and logs an error; the next Commit() tries again.
//
// Each key holds one value of one type. Reading it as the other type answers the default (an int
// key read with GetString gives `def`), and HasKey is true for either type; writing it with the
// other type replaces value and type.
//
// A file that is not a database, fails its quick check, or whose layout we cannot use is renamed
// to `<path>.broken-<N>` (with its -wal/-shm/-journal files) and the store starts empty. Rows we
// cannot decode are skipped with a log line and left on disk until overwritten or DeleteAll().
//
// Main thread only.
class SaveStore {
public:
    using Value = std::variant<int, std::string>;
    struct Entry {
        std::string key;
        Value value;
        bool IsInt() const { return std::holds_alternative<int>(value); }
        bool operator==(const Entry&) const = default;
    };

    SaveStore() = default;
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // Opens (or creates, with its parent folders) the file and loads every value. Returns false
    // when no file could be used; the store then still works in memory but cannot save, and each
    // Commit() reports that. Never throws.
    bool Open(const std::string& path);
    // Commits pending writes, then closes; memory is emptied.
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    const std::string& Path() const { return m_path; }

    int GetInt(const std::string& key, int def = 0) const;
    void SetInt(const std::string& key, int value);
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Every key with its value, sorted by key (byte order).
    std::vector<Entry> All() const;

    // Writes every change since the last successful commit in one transaction; nothing to do when
    // nothing changed.
    void Commit();
    // True while some change has not reached the disk.
    bool Dirty() const { return m_clearAll || !m_dirtyKeys.empty(); }

    // `$XDG_DATA_HOME/<app>/save.db`, else `$HOME/.local/share/<app>/save.db`. `appName` is the
    // game's own fixed name, not user input.
    static std::string DefaultPath(const std::string& appName);

private:
    enum class OpenResult { Ok, Damaged, Failed };
    OpenResult TryOpen(const std::string& path, std::string& why);
    save_detail::SqlResult LoadRows();
    save_detail::SqlResult PrepareStatements();
    save_detail::SqlResult WritePending();
    void Release();
    void SetValue(const std::string& key, Value value);
    void ReportCommitFailure(const std::string& why);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_deleteOne = nullptr;
    std::string m_path;

    std::map<std::string, Value, std::less<>> m_values;
    // Keys changed since the last commit; memory says what they became (absent = deleted).
    std::set<std::string, std::less<>> m_dirtyKeys;
    // Keys whose rows could not be decoded: invisible, but DeleteKey still removes them.
    std::set<std::string, std::less<>> m_strayKeys;
    bool m_clearAll = false;
    // False only while the file is known to hold no rows at all, so DeleteAll() there is no change.
    bool m_diskMayHaveRows = false;

    int m_failedCommits = 0;
    std::string m_lastFailure;
};

}  // namespace loo
