/*
 * Feeds JSON command lines to a Driver that works on a SaveStore in a temporary folder, then
 * checks the answer and what the store holds. The store is opened first and passed to the driver
 * by pointer, so both sides see the same data. The cases cover values that reach the file at once,
 * arguments that are refused, and a file that cannot be written.
 */
#include <fstream>

#include "engine/app/Driver.h"
#include "engine/save/SaveStore.h"
#include "tests/engine/app/DriverFixture.h"

namespace loo::test {
namespace {

using nlohmann::json;

// Comparing parsed values makes key order and spacing irrelevant; an answer that is not JSON
// throws and fails the test.
json Parse(const std::string& line) {
    return json::parse(line);
}

TEST(DriverStore, StoreSetCommitsAtOnceAndStoreListsEveryKey) {
    TempDir dir;
    World w;
    SaveStore store;
    ASSERT_TRUE(store.Open(dir / "save.db"));
    store.SetInt("level", 3);
    store.Commit();
    Driver d(w, &store);

    EXPECT_EQ(Parse(d.HandleLine(R"({"do":"store_set","key":"keys","int":-7})")),
              json({{"ok", true}, {"value", nullptr}}));
    EXPECT_TRUE(Parse(d.HandleLine(R"({"do":"store_set","key":"hat","string":"crown"})"))["ok"]);
    // The key already holds the integer 3. Setting a string replaces it, so the listing below has
    // one "level" entry, not one per type.
    EXPECT_TRUE(Parse(d.HandleLine(R"({"do":"store_set","key":"level","string":"now a string"})"))["ok"]);
    EXPECT_EQ(Parse(d.HandleLine(R"({"do":"store"})"))["value"],
              json({{"hat", "crown"}, {"keys", -7}, {"level", "now a string"}}));

    // Another reader of the file sees every value without a commit of ours.
    SaveStore again;
    // The second store opens the same file while the first is still open, and nothing in between
    // calls Commit, so the driver must have done it.
    ASSERT_TRUE(again.Open(dir / "save.db"));
    EXPECT_EQ(again.GetInt("keys"), -7);
    EXPECT_EQ(again.GetString("hat"), "crown");
    EXPECT_EQ(again.GetString("level"), "now a string");
}

TEST(DriverStore, BadValuesAreRefusedAndWriteNothing) {
    TempDir dir;
    World w;
    SaveStore store;
    ASSERT_TRUE(store.Open(dir / "save.db"));
    Driver d(w, &store);
    // Each line breaks one rule. 2147483648 is one above the largest 32-bit signed integer, so it
    // must be refused rather than wrap to a negative number.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"do":"store_set","key":"a"})", R"(store_set: needs one of "int" and "string")"},
        {R"({"do":"store_set","key":"a","int":1,"string":"x"})",
         R"(store_set: needs one of "int" and "string")"},
        {R"({"do":"store_set","key":"a","int":2147483648})",
         R"(store_set: "int" must be from -2147483648 to 2147483647)"},
        {R"({"do":"store_set","key":"a","int":"1"})", R"(store_set: "int" must be a whole number)"},
        {R"({"do":"store_set","key":"a","string":5})", R"(store_set: "string" must be a string)"},
        {R"({"do":"store_set","key":"","int":1})", R"(store_set: "key" must not be empty)"},
        {R"({"do":"store_set","key":1,"int":1})", R"(store_set: "key" must be a string)"},
        {R"({"do":"store_set","int":1})", R"(store_set: missing "key")"},
        {R"({"do":"store_set","key":"a","value":1})", R"(store_set: unknown argument "value")"},
        {R"({"do":"store","key":"a"})", R"(store: unknown argument "key")"},
    };
    for (auto& [line, message] : cases) {
        json ans = Parse(d.HandleLine(line));
        // The whole answer is compared, so a stray extra key next to the error fails too.
        EXPECT_EQ(ans, json({{"ok", false}, {"error", message}})) << line;
    }
    // Checked after all the refusals, to catch a command that stores first and complains later.
    EXPECT_TRUE(store.All().empty());
}

TEST(DriverStore, AFileThatCannotBeWrittenIsAFailureNotASuccess) {
    TempDir dir;
    // The temporary stream closes at the end of the statement. With a plain file named "blocker",
    // no folder of that name can exist, so opening a save below it must fail.
    std::ofstream(dir / "blocker") << "a file where a folder should be";
    World w;
    SaveStore store;
    ASSERT_FALSE(store.Open(dir / "blocker/save.db"));
    Driver d(w, &store);
    json ans = Parse(d.HandleLine(R"({"do":"store_set","key":"a","int":1})"));
    EXPECT_EQ(ans["error"], R"(store_set: "a" is set in memory, but the save file could not be written)");
}

}  // namespace
}  // namespace loo::test
