#pragma once
// The language files: one "key = text" per line. The first "=" splits the line,
// so texts may hold more of them; lines without one (blank lines, comments) are
// skipped; key and text are trimmed; "\n" in a text (backslash, n) is a line break.
#include <string>
#include <string_view>
#include <unordered_map>

namespace loo {

struct LanguageTable {
    std::unordered_map<std::string, std::string> entries;
    // The first key met a second time: its line (1-based) and the key. The first text
    // is kept and reading goes on past it. 0 when no key repeats.
    int repeatedAtLine = 0;
    std::string repeatedKey;
};

LanguageTable ParseLanguageFile(std::string_view text);

}  // namespace loo
