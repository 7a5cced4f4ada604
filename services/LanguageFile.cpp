#include "services/LanguageFile.h"

namespace loo {

namespace {

// ASCII white space plus the no-break and ideographic spaces that editors leave
// around Chinese text.
size_t SpaceAt(std::string_view s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    if (s.substr(i, 2) == "\xC2\xA0") return 2;
    if (s.substr(i, 3) == "\xE3\x80\x80") return 3;
    return 0;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty()) {
        size_t n = SpaceAt(s, 0);
        if (!n) break;
        s.remove_prefix(n);
    }
    while (!s.empty()) {
        size_t n = 0;
        for (size_t k : {1u, 2u, 3u})
            if (s.size() >= k && SpaceAt(s, s.size() - k) == k) {
                n = k;
                break;
            }
        if (!n) break;
        s.remove_suffix(n);
    }
    return s;
}

std::string Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

LanguageTable ParseLanguageFile(std::string_view text) {
    LanguageTable t;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);  // a byte-order mark from a Windows editor
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string key(Trim(line.substr(0, eq)));
        auto [it, added] = t.entries.try_emplace(key, Unescape(Trim(line.substr(eq + 1))));
        // A repeated key keeps its first text; reading goes on so later texts are not lost.
        if (!added && !t.repeatedAtLine) {
            t.repeatedAtLine = lineNo;
            t.repeatedKey = key;
        }
    }
    return t;
}

}  // namespace loo
