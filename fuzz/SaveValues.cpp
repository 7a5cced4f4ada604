// Save files as the disk may hold them: raw bytes (damaged or foreign files), or rows of
// any key, type tag and value written straight into the table. Whatever was stored
// reads back through the typed getters; a value the store keeps survives a commit.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/save/SaveStore.h"
#include "fuzz/support/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

// Takes bytes from the front of the input; zeros when it runs out.
struct Reader {
    std::string_view rest;
    uint8_t Byte() {
        if (rest.empty()) return 0;
        uint8_t b = uint8_t(rest.front());
        rest.remove_prefix(1);
        return b;
    }
    std::string_view Bytes(size_t n) {
        std::string_view s = rest.substr(0, n);
        rest.remove_prefix(s.size());
        return s;
    }
    int64_t Int() {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v = (v << 8) | Byte();
        return int64_t(v);
    }
};

// Binds one column from the input: text, integer, blob, real or null.
void BindAny(sqlite3_stmt* st, int col, Reader& r) {
    uint8_t kind = r.Byte() % 5;
    if (kind == 1) {
        sqlite3_bind_int64(st, col, r.Int());
    } else if (kind == 3) {
        sqlite3_bind_null(st, col);
    } else if (kind == 4) {
        sqlite3_bind_double(st, col, double(r.Int()) / 7.0);
    } else {
        std::string_view s = r.Bytes(r.Byte());
        if (kind == 0)
            sqlite3_bind_text(st, col, s.data(), int(s.size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_blob(st, col, s.data(), int(s.size()), SQLITE_TRANSIENT);
    }
}

void WriteRows(const std::string& path, Reader& r) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) loo::fuzz::Broken("cannot make the file");
    sqlite3_exec(db, "CREATE TABLE kv(k TEXT PRIMARY KEY NOT NULL, t TEXT NOT NULL, v) WITHOUT ROWID", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(k, t, v) VALUES(?1, ?2, ?3)", -1, &st, nullptr);
    for (int rows = 0; rows < 64 && !r.rest.empty(); ++rows) {
        BindAny(st, 1, r);
        // Mostly the two tags the store writes, sometimes anything.
        uint8_t tag = r.Byte() % 4;
        if (tag == 0)
            sqlite3_bind_text(st, 2, "int", -1, SQLITE_STATIC);
        else if (tag == 1)
            sqlite3_bind_text(st, 2, "string", -1, SQLITE_STATIC);
        else
            BindAny(st, 2, r);
        BindAny(st, 3, r);
        sqlite3_step(st);  // NOT NULL and key clashes are refused here, as on any disk
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void CheckReadsBack(const loo::SaveStore& s) {
    for (const auto& e : s.All()) {
        if (!s.HasKey(e.key)) loo::fuzz::Broken("a listed key is missing");
        if (e.IsInt()) {
            int v = std::get<int>(e.value);
            if (s.GetInt(e.key, v ^ 1) != v) loo::fuzz::Broken("an int reads back otherwise");
            if (s.GetString(e.key, "\x01") != "\x01") loo::fuzz::Broken("an int key read as a string");
        } else {
            const std::string& v = std::get<std::string>(e.value);
            if (s.GetString(e.key, v + "x") != v) loo::fuzz::Broken("a string reads back otherwise");
            if (s.GetInt(e.key, 12345) != 12345) loo::fuzz::Broken("a string key read as an int");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace loo;
    static const bool once = (fuzz::QuietLog(), true);
    (void)once;
    const fs::path dir = fs::path(fuzz::ScratchDir()) / "save";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    const std::string path = (dir / "save.db").string();

    Reader r{fuzz::Text(data, size)};
    if (r.Byte() % 4 == 0) {
        if (!fuzz::WriteFile(path, r.rest)) fuzz::Broken("cannot write the input");
    } else {
        WriteRows(path, r);
    }

    SaveStore store;
    store.Open(path);
    CheckReadsBack(store);
    auto kept = store.All();
    if (!store.IsOpen()) return 0;

    // What was read is written back and read again unchanged, stray rows or not.
    for (const auto& e : kept) {
        if (e.IsInt())
            store.SetInt(e.key, std::get<int>(e.value));
        else
            store.SetString(e.key, std::get<std::string>(e.value));
    }
    // One change of its own, so the commit always has work.
    const bool added = !store.HasKey("fuzz.added");
    if (added) store.SetString("fuzz.added", "x");
    store.Commit();
    store.Close();
    SaveStore again;
    if (!again.Open(path)) fuzz::Broken("a file the store wrote does not open");
    if (added) again.DeleteKey("fuzz.added");
    if (again.All() != kept) fuzz::Broken("a commit changed what was stored");
    CheckReadsBack(again);
    return 0;
}
