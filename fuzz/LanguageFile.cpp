// The language-file parser on any bytes: it never fails, and what it keeps obeys its rules.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/FuzzSupport.h"
#include "services/LanguageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace loo;
    std::string_view text = fuzz::Text(data, size);
    LanguageTable t = ParseLanguageFile(text);
    // Every entry came from a line with "=", so there are never more entries than such lines.
    size_t equalsLines = 0;
    bool lineHasEq = false;
    for (char c : text) {
        if (c == '=') lineHasEq = true;
        if (c == '\n') {
            equalsLines += lineHasEq;
            lineHasEq = false;
        }
    }
    equalsLines += lineHasEq;
    if (t.entries.size() > equalsLines) fuzz::Broken("more entries than lines with '='");
    for (auto& [key, value] : t.entries) {
        if (key.find('\n') != std::string::npos) fuzz::Broken("a key spans lines");
        if (key.find('=') != std::string::npos) fuzz::Broken("a key holds the '=' that split its line");
        if (!key.empty() && (key.front() == ' ' || key.back() == ' ')) fuzz::Broken("an untrimmed key");
        (void)value;
    }
    if (t.repeatedAtLine < 0) fuzz::Broken("a negative line number");
    if (t.repeatedAtLine > 0 && !t.entries.count(t.repeatedKey)) fuzz::Broken("a repeated key that was never kept");
    return 0;
}
