/*
 * Checks how the default save path is derived from the environment, with a scoped guard that sets
 * or unsets a variable and restores it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/save/SaveStore.h"

namespace loo {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : m_name(name) {
        // Copied, because the pointer from getenv may not survive the setenv below.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Not copied, so the name must outlive the guard; string literals do.
    const char* m_name;
    // Empty means the variable was unset, which differs from being set to "".
    std::optional<std::string> m_old;
};

TEST(SaveStorePath, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* xdg;
        const char* want;
    } cases[] = {
        {"/data/xdg", "/data/xdg/loologic/save.db"},
        {nullptr, "/home/p/.local/share/loologic/save.db"},
        {"", "/home/p/.local/share/loologic/save.db"},
        {"relative/dir", "/home/p/.local/share/loologic/save.db"},  // the XDG rules ignore it
    };
    EnvVar home("HOME", "/home/p");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        // Restored at the end of each pass, so no case sees the previous one's value.
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(SaveStore::DefaultPath("loologic"), c.want);
    }
}

}  // namespace
}  // namespace loo
