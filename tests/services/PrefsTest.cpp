/*
 * Checks that Prefs returns the store set by SetPrefs, and one lasting in-memory store after a
 * null.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/save/Prefs.h"

namespace loo::test {
namespace {

TEST(Prefs, TheGameUsesTheStoreItWasGivenElseOneInMemory) {
    SaveStore app;
    SetPrefs(&app);
    Prefs().SetInt("SoundPelo", 2);
    EXPECT_EQ(app.GetInt("SoundPelo"), 2);

    SetPrefs(nullptr);
    LogCapture log;
    SaveStore& fallback = Prefs();
    EXPECT_NE(&fallback, &app);
    fallback.SetString("systemLanguage", "English");
    EXPECT_EQ(Prefs().GetString("systemLanguage"), "English");
    EXPECT_EQ(&Prefs(), &fallback);
    // Zero is allowed too, since an earlier test in the same process may already have triggered
    // the message.
    EXPECT_LE(log.Lines().size(), 1u);  // said once per run, not on every use
}

}  // namespace
}  // namespace loo::test
