/*
 * Splits a form body at each & and at the first = of a part, and only then decodes both halves, so
 * an escaped & or = stays inside its field.
 */
#pragma once
// The platform's side of a url-encoded form post, for the local version endpoint.
#include <string>
#include <utility>
#include <vector>

namespace loo::test {

inline std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A % with fewer than two characters after it is copied as it stands.
        if (s[i] == '%' && i + 2 < s.size()) {
            out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i] == '+' ? ' ' : s[i];
        }
    }
    return out;
}

// The fields in the order sent.
inline std::vector<std::pair<std::string, std::string>> Form(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    // An empty body still gives one pair of empty strings, and so does a trailing &.
    while (start <= body.size()) {
        size_t amp = body.find('&', start);
        std::string part = body.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        size_t eq = part.find('=');
        out.emplace_back(Unescape(part.substr(0, eq)),
                         eq == std::string::npos ? "" : Unescape(part.substr(eq + 1)));
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return out;
}

}  // namespace loo::test
