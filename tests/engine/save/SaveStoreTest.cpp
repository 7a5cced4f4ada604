/*
 * Pins down the key-value store's contract: values keep their type across a reopen, reads are
 * answered from memory, and changes reach the file at Commit or Close. Each test uses its own
 * temporary folder. What is on disk is checked by reopening the path, with the same store or
 * another, or through a raw SQLite connection. The last test covers paths that cannot be opened,
 * where the store goes on working in memory and stays dirty.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "tests/engine/save/RawDb.h"
#include "tests/support/TestWorld.h"

namespace loo {
namespace {

using Entry = SaveStore::Entry;

TEST(SaveStore, ValuesSurviveReopenWithTheirTypes) {
    test::TempDir dir;
    const std::string path = dir / "deep/er/save.db";  // parent folders do not exist yet
    const std::string longText(100000, 'x');
    // The length is given because the constructor would otherwise stop at the NUL and yield just
    // "a".
    const std::string withNul("a\0b", 3);
    // Survives as key and value only if the text is never taken for part of an SQL statement.
    const std::string hostile = "it's'); DROP TABLE kv; --";
    {
        SaveStore s;
        ASSERT_TRUE(s.Open(path));
        s.SetString("玩家名", "小明");
        s.SetInt("zero", 0);
        s.SetInt("min", INT_MIN);
        s.SetInt("max", INT_MAX);
        s.SetString("empty", "");
        s.SetString("long", longText);
        s.SetString(withNul, withNul);
        s.SetString(hostile, hostile);
        s.SetInt("", -1);
        s.Commit();
    }
    SaveStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_EQ(s.GetString("玩家名"), "小明");
    // The default differs from the stored 0, so a lost row cannot pass as a correct read. The
    // empty string below is checked in the same way.
    EXPECT_EQ(s.GetInt("zero", 9), 0);
    EXPECT_EQ(s.GetInt("min"), INT_MIN);
    EXPECT_EQ(s.GetInt("max"), INT_MAX);
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "def"), "");
    EXPECT_EQ(s.GetString("long"), longText);
    EXPECT_EQ(s.GetString(withNul), withNul);
    EXPECT_FALSE(s.HasKey("a"));  // the key is not cut at its NUL
    EXPECT_EQ(s.GetString(hostile), hostile);
    EXPECT_EQ(s.GetInt(""), -1);
    // Nine values were set, so the empty key and the key with a NUL each have a row of their own.
    EXPECT_EQ(s.All().size(), 9u);
}

TEST(SaveStore, AbsentOrOtherTypeReadsAsDefault) {
    test::TempDir dir;
    SaveStore s;
    ASSERT_TRUE(s.Open(dir / "save.db"));
    EXPECT_EQ(s.GetInt("CurGameLevel", 1), 1);
    EXPECT_EQ(s.GetInt("CurHatID", -1), -1);
    EXPECT_EQ(s.GetString("Have_Hats"), "");
    EXPECT_EQ(s.GetString("lastGetReward", "never"), "never");

    s.SetInt("n", 5);
    s.SetString("t", "5");
    // Types are not converted: the text "5" does not read as the number 5, nor the number as text,
    // although HasKey is true for both.
    EXPECT_EQ(s.GetString("n", "def"), "def");
    EXPECT_EQ(s.GetInt("t", 7), 7);
    EXPECT_TRUE(s.HasKey("n"));
    EXPECT_TRUE(s.HasKey("t"));

    // Writing the other type replaces the type, on disk too.
    s.SetString("n", "now text");
    s.Close();
    ASSERT_TRUE(s.Open(dir / "save.db"));
    // Returns the default 3 and not the earlier 5, so the integer is gone rather than kept beside
    // the text.
    EXPECT_EQ(s.GetInt("n", 3), 3);
    EXPECT_EQ(s.GetString("n"), "now text");
}

TEST(SaveStore, WritesReachMemoryAtOnceAndDiskAtCommit) {
    test::TempDir dir;
    const std::string path = dir / "save.db";
    SaveStore game;
    ASSERT_TRUE(game.Open(path));
    game.SetInt("GAME_KEY_COUNT", 3);
    EXPECT_EQ(game.GetInt("GAME_KEY_COUNT"), 3);
    EXPECT_TRUE(game.Dirty());

    // A second store on the same file stands in for the next start of the game: it sees what was
    // committed, not what the first one holds in memory.
    SaveStore disk;
    ASSERT_TRUE(disk.Open(path));
    EXPECT_FALSE(disk.HasKey("GAME_KEY_COUNT"));

    game.Commit();
    EXPECT_FALSE(game.Dirty());
    // Opening again reloads the contents; without it this store would answer from what it read
    // before the commit.
    ASSERT_TRUE(disk.Open(path));
    EXPECT_EQ(disk.GetInt("GAME_KEY_COUNT"), 3);

    // Deletions wait for the commit as well.
    game.DeleteKey("GAME_KEY_COUNT");
    EXPECT_FALSE(game.HasKey("GAME_KEY_COUNT"));
    ASSERT_TRUE(disk.Open(path));
    EXPECT_TRUE(disk.HasKey("GAME_KEY_COUNT"));
    game.Commit();
    ASSERT_TRUE(disk.Open(path));
    EXPECT_FALSE(disk.HasKey("GAME_KEY_COUNT"));

    // Close commits what is pending.
    game.SetString("lastGetReward", "2024115");
    game.Close();
    ASSERT_TRUE(disk.Open(path));
    EXPECT_EQ(disk.GetString("lastGetReward"), "2024115");
}

TEST(SaveStore, WritesThatChangeNothingLeaveItClean) {
    test::TempDir dir;
    SaveStore s;
    ASSERT_TRUE(s.Open(dir / "save.db"));
    s.DeleteAll();  // an empty fresh file
    EXPECT_FALSE(s.Dirty());
    s.SetInt("a", 1);
    s.SetString("b", "x");
    s.Commit();

    // Setting the value already stored, or deleting a key that does not exist, must not mark the
    // store dirty.
    s.SetInt("a", 1);
    s.SetString("b", "x");
    s.DeleteKey("absent");
    EXPECT_FALSE(s.Dirty());
}

TEST(SaveStore, DeleteAllThenWritesInOneCommit) {
    test::TempDir dir;
    const std::string path = dir / "save.db";
    SaveStore s;
    ASSERT_TRUE(s.Open(path));
    for (const char* k : {"a", "b", "c"}) s.SetInt(k, 1);
    s.Commit();

    s.DeleteAll();
    EXPECT_TRUE(s.All().empty());
    // The clear has to reach the disk before this write. In the other order "b" would be wiped
    // too, and without the clear "a" and "c" would remain.
    s.SetString("b", "again");
    s.Commit();
    s.Close();

    ASSERT_TRUE(s.Open(path));
    EXPECT_EQ(s.All(), (std::vector<Entry>{{"b", std::string("again")}}));
}

TEST(SaveStore, AllListsEveryKeySortedByKey) {
    test::TempDir dir;
    SaveStore s;
    ASSERT_TRUE(s.Open(dir / "save.db"));
    s.SetInt("b", 2);
    s.SetString("a", "x");
    s.SetInt("B", 3);
    s.SetString("玩家名", "小明");
    // The order is by bytes: "B" (0x42) comes before "a" (0x61) and "b" (0x62), and the UTF-8
    // bytes of the Chinese key are all 0x80 or above, so it comes last.
    const std::vector<Entry> want = {
        {"B", 3}, {"a", std::string("x")}, {"b", 2}, {"玩家名", std::string("小明")}};
    EXPECT_EQ(s.All(), want);
    EXPECT_TRUE(s.All()[0].IsInt());
    EXPECT_FALSE(s.All()[1].IsInt());
    s.Commit();
    s.Close();
    ASSERT_TRUE(s.Open(dir / "save.db"));
    EXPECT_EQ(s.All(), want);
}

TEST(SaveStore, FileIsInWalMode) {
    test::TempDir dir;
    SaveStore s;
    ASSERT_TRUE(s.Open(dir / "save.db"));
    test::RawDb raw(dir / "save.db");
    // SQLite records WAL mode in the database file, so a separate connection reports it as well.
    EXPECT_EQ(raw.One("PRAGMA journal_mode"), "wal");
}

TEST(SaveStore, UnusablePathFailsWithoutThrowingAndKeepsMemory) {
    test::TempDir dir;
    std::ofstream(dir / "file") << "not a folder";
    std::filesystem::create_directory(dir / "folder");

    // Three ways to fail: a parent that is a regular file, a path that is itself a folder, and an
    // empty path.
    for (const std::string& bad : {dir / "file/save.db", dir / "folder", std::string()}) {
        SCOPED_TRACE(bad);
        LogCapture log;
        SaveStore s;
        EXPECT_FALSE(s.Open(bad));
        EXPECT_FALSE(s.IsOpen());
        s.SetInt("k", 4);
        EXPECT_EQ(s.GetInt("k"), 4);
        s.Commit();
        EXPECT_TRUE(s.Dirty());  // not pretending it was saved
        // The one pending key is reported as one change, so the failed write is visible in the log
        // as well as through Dirty.
        EXPECT_TRUE(log.Contains("could not write 1 change(s)"));
    }
    // A folder is not a damaged save: it stays where it is.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
    EXPECT_FALSE(std::filesystem::exists(dir / "folder.broken-1"));
}

}  // namespace
}  // namespace loo
