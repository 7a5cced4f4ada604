#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "tests/engine/save/RawDb.h"
#include "tests/support/TestWorld.h"

namespace loo {
namespace {

std::uint32_t BigEndian(const std::vector<unsigned char>& b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 |
           std::uint32_t(b[at + 3]);
}

// Transactions committed into the write-ahead log since it last restarted: each one ends with a
// frame whose "database size" field is set. Frames left over from before a restart carry other salts.
int WalCommits(const std::string& dbPath) {
    std::ifstream in(dbPath + "-wal", std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 32) return 0;
    const std::uint32_t pageSize = BigEndian(b, 8);
    int commits = 0;
    for (std::size_t at = 32; at + 24 + pageSize <= b.size(); at += 24 + pageSize) {
        if (BigEndian(b, at + 8) != BigEndian(b, 16) || BigEndian(b, at + 12) != BigEndian(b, 20)) break;
        if (BigEndian(b, at + 4) != 0) ++commits;
    }
    return commits;
}

TEST(SaveCommit, EachCommitIsOneTransaction) {
    test::TempDir dir;
    const std::string path = dir / "save.db";
    SaveStore s;
    ASSERT_TRUE(s.Open(path));

    // The counter itself: two statements outside a transaction are two commits.
    test::RawDb raw(path);
    int before = WalCommits(path);
    raw.Exec("INSERT INTO kv VALUES('x', 'int', 1)");
    raw.Exec("DELETE FROM kv WHERE k = 'x'");
    ASSERT_EQ(WalCommits(path), before + 2);

    before = WalCommits(path);
    for (int i = 0; i < 500; ++i) s.SetInt(fmt::format("k{}", i), i);
    s.SetString("name", "小明");
    s.Commit();
    EXPECT_EQ(WalCommits(path), before + 1);

    // Nothing changed: nothing written at all.
    const auto walSize = std::filesystem::file_size(path + "-wal");
    s.Commit();
    EXPECT_EQ(std::filesystem::file_size(path + "-wal"), walSize);

    // Clear, deletions and writes together are still one.
    before = WalCommits(path);
    s.DeleteKey("k3");
    s.DeleteAll();
    s.SetInt("k1", 11);
    s.Commit();
    EXPECT_EQ(WalCommits(path), before + 1);
    EXPECT_EQ(raw.One("SELECT count(*) FROM kv"), "1");
}

struct Blocker {
    const char* name;
    const char* why;  // expected in the error line
    std::function<void(test::RawDb&)> block, unblock;
};

void PrintTo(const Blocker& b, std::ostream* os) {
    *os << b.name;
}

class SaveCommitFailure : public testing::TestWithParam<Blocker> {};

TEST_P(SaveCommitFailure, KeepsChangesAndRetriesUntilWritten) {
    test::TempDir dir;
    const std::string path = dir / "save.db";
    SaveStore s;
    ASSERT_TRUE(s.Open(path));
    s.SetInt("a", 1);
    s.Commit();

    test::RawDb raw(path);
    GetParam().block(raw);
    LogCapture log;
    s.SetInt("a", 2);
    s.SetInt("b", 3);
    s.SetInt("poison", 4);
    s.SetString("z", "zz");
    s.Commit();
    EXPECT_TRUE(s.Dirty());
    EXPECT_EQ(s.GetInt("poison"), 4);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("could not write 4 change(s)"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find(GetParam().why), std::string::npos) << log.Lines()[0];

    // All or nothing: what went in before the failure was rolled back.
    EXPECT_EQ(raw.One("SELECT v FROM kv WHERE k = 'a'"), "1");
    EXPECT_EQ(raw.One("SELECT count(*) FROM kv"), "1");

    s.Commit();  // still failing, same cause: no second line each frame
    EXPECT_EQ(log.Lines().size(), 1u);

    GetParam().unblock(raw);
    s.SetInt("later", 5);
    s.Commit();
    EXPECT_FALSE(s.Dirty());
    EXPECT_TRUE(log.Contains("after 2 failed attempt(s)"));

    SaveStore disk;
    ASSERT_TRUE(disk.Open(path));
    const std::vector<SaveStore::Entry> want = {
        {"a", 2}, {"b", 3}, {"later", 5}, {"poison", 4}, {"z", std::string("zz")}};
    EXPECT_EQ(disk.All(), want);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, SaveCommitFailure,
    testing::Values(
        // Fails part-way through the transaction, like a disk filling up.
        Blocker{"WriteRefused", "disk full",
                [](test::RawDb& r) {
                    r.Exec(
                        "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.k = 'poison' "
                        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
                },
                [](test::RawDb& r) { r.Exec("DROP TRIGGER refuse"); }},
        // Another process holds the file.
        Blocker{"FileLocked", "locked", [](test::RawDb& r) { r.Exec("BEGIN IMMEDIATE"); },
                [](test::RawDb& r) { r.Exec("COMMIT"); }}),
    [](const testing::TestParamInfo<Blocker>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace loo
