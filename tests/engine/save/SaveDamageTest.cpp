/*
 * Gives SaveStore files it cannot use and checks that they are kept under a numbered name while an
 * empty, working store takes over the path. One parameterised test runs the same checks over
 * several kinds of bad file. Damage limited to single rows is handled differently: the file stays,
 * and the bad rows are skipped and logged until they are replaced or deleted. Raw SQLite
 * connections plant such content and read back what is on disk. The damage is always done while no
 * store has the file open.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <random>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "tests/engine/save/RawDb.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace loo {
namespace {

// A missing file reads as an empty string, so a comparison proves that a file exists only when the
// expected content is not empty.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the caller opens it.
void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out(n, '\0');
    for (char& c : out) c = char(rng() & 0xff);
    return out;
}

// A real save with enough rows to span many pages, closed (so fully checkpointed).
void WriteRealSave(const std::string& path) {
    // A failed ASSERT returns from this helper only; the calling test carries on.
    SaveStore s;
    ASSERT_TRUE(s.Open(path));
    for (int i = 0; i < 2000; ++i) s.SetString(fmt::format("key{}", i), std::string(100, char('a' + i % 26)));
    s.Close();
}

// One way to produce a bad file. make runs before the store opens and must leave a non-empty file
// at path.
struct Damage {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class SaveDamage : public testing::TestWithParam<Damage> {};

TEST_P(SaveDamage, IsMovedAsideAndTheStoreStartsEmpty) {
    test::TempDir dir;
    const std::string path = dir / "save.db";
    GetParam().make(path);
    // Read before Open, because afterwards the path holds the fresh database.
    const std::string damaged = ReadAll(path);

    LogCapture log;
    SaveStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_TRUE(s.All().empty());

    const std::string broken = path + ".broken-1";
    EXPECT_TRUE(ReadAll(broken) == damaged) << "the damaged file was changed before it was moved";
    int warnings = 0;
    for (const auto& line : log.Lines())
        if (line.find("moved to") != std::string::npos) {
            ++warnings;
            // The trailing space matters: the bare path is also a prefix of the ".broken-1" name
            // and would match there.
            EXPECT_NE(line.find(path + " "), std::string::npos) << line;
            EXPECT_NE(line.find(broken), std::string::npos) << line;
        }
    EXPECT_EQ(warnings, 1);

    // The fresh file works.
    s.SetString("玩家名", "小明");
    s.Close();
    // Reopening reads the value from disk, which shows that the replacement is a usable database
    // and is not moved aside in its turn.
    ASSERT_TRUE(s.Open(path));
    EXPECT_EQ(s.GetString("玩家名"), "小明");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SaveDamage,
    testing::Values(Damage{"RandomBytes", [](const std::string& p) { WriteAll(p, RandomBytes(8192, 7)); }},
                    Damage{"TruncatedDatabase",
                           [](const std::string& p) {
                               WriteRealSave(p);
                               // The header and the first half survive, so a look at the start of
                               // the file is not enough to notice this.
                               fs::resize_file(p, fs::file_size(p) / 2);
                           }},
                    Damage{"RightHeaderThenGarbage",
                           [](const std::string& p) {
                               // The explicit length keeps the NUL that ends the 16-byte header
                               // string; 16 + 4080 makes 4096 bytes.
                               WriteAll(p, std::string("SQLite format 3\0", 16) + RandomBytes(4080, 8));
                           }},
                    Damage{"OtherLayout",
                           [](const std::string& p) {
                               // A sound SQLite file whose kv table lacks the type column. The raw
                               // connection closes when the lambda returns, before the store opens
                               // the file.
                               test::RawDb raw(p);
                               raw.Exec("CREATE TABLE kv(k TEXT, v BLOB)");
                               raw.Exec("INSERT INTO kv VALUES('a', 1)");
                           }},
                    Damage{"KeysNotUnique",
                           [](const std::string& p) {
                               // The column names are right, but nothing stops two rows from
                               // sharing a key, so even this empty table is refused.
                               test::RawDb raw(p);
                               raw.Exec("CREATE TABLE kv(k TEXT, t TEXT, v)");
                           }}),
    [](const testing::TestParamInfo<Damage>& i) { return std::string(i.param.name); });

TEST(SaveDamage, CompanionFilesMoveAlongAndNumbersCountUp) {
    test::TempDir dir;
    const std::string path = dir / "save.db";
    // A stale log next to a broken file must not be replayed into the fresh one.
    WriteAll(path, RandomBytes(4096, 1));
    WriteAll(path + "-wal", "old wal");
    WriteAll(path + "-shm", "old shm");
    WriteAll(path + ".broken-1-shm", "someone else's");  // so 1 is taken

    SaveStore s;
    ASSERT_TRUE(s.Open(path));
    // A number is taken if even one file of the set has it: only ".broken-1-shm" exists, yet the
    // whole set goes to 2 and so stays together.
    EXPECT_EQ(ReadAll(path + ".broken-2-wal"), "old wal");
    EXPECT_TRUE(fs::exists(path + ".broken-2-shm"));
    EXPECT_EQ(ReadAll(path + ".broken-1-shm"), "someone else's");
    EXPECT_FALSE(fs::exists(path + ".broken-1"));
    s.Close();

    WriteAll(path, RandomBytes(4096, 2));
    ASSERT_TRUE(s.Open(path));
    EXPECT_TRUE(fs::exists(path + ".broken-3"));
}

TEST(SaveDamage, UndecodableRowsAreSkippedAndCanBeReplaced) {
    test::TempDir dir;
    const std::string path = dir / "save.db";
    {
        SaveStore s;
        ASSERT_TRUE(s.Open(path));
        s.SetInt("min", INT32_MIN);
        s.SetInt("max", INT32_MAX);
        s.SetString("name", "小明");
        s.Close();
        test::RawDb raw(path);
        // Each row fails for its own reason: integers one past either end of the 32-bit range,
        // values whose storage does not match the declared type, an unknown or non-text type, and
        // a blob as key.
        raw.Exec(
            "INSERT INTO kv VALUES"
            "('big', 'int', 2147483648), ('small', 'int', -2147483649), ('text', 'int', '12'),"
            "('real', 'int', 1.5), ('blob', 'string', x'414243'), ('null', 'string', NULL),"
            "('odd', 'bool', 1), ('numtype', 7, 1), (x'6b6579', 'int', 1)");
    }

    LogCapture log;
    SaveStore s;
    ASSERT_TRUE(s.Open(path));
    const std::vector<SaveStore::Entry> good = {
        {"max", INT32_MAX}, {"min", INT32_MIN}, {"name", std::string("小明")}};
    EXPECT_EQ(s.All(), good);
    EXPECT_EQ(s.GetInt("big", -5), -5);
    EXPECT_FALSE(s.HasKey("small"));
    for (const char* k : {"'big'", "'small'", "'text'", "'real'", "'blob'", "'null'", "'odd'", "'numtype'"})
        EXPECT_TRUE(log.Contains(k)) << k;
    EXPECT_TRUE(log.Contains("key is a blob"));
    EXPECT_FALSE(log.Contains("moved to"));  // a bad row is not a bad file

    s.SetInt("big", 7);    // replaces the bad row
    // HasKey is false for this key, but the row is still in the file, so the deletion must reach
    // the disk all the same.
    s.DeleteKey("small");  // removes one we could not read
    s.Commit();
    test::RawDb raw(path);
    EXPECT_EQ(raw.One("SELECT t || ':' || v FROM kv WHERE k = 'big'"), "int:7");
    EXPECT_EQ(raw.One("SELECT count(*) FROM kv WHERE k = 'small'"), "0");

    // Has to empty the table itself, not just delete known keys: the row with the blob key cannot
    // be named through a string key.
    s.DeleteAll();  // the rest of the bad rows go too
    s.Commit();
    EXPECT_EQ(raw.One("SELECT count(*) FROM kv"), "0");
}

}  // namespace
}  // namespace loo
