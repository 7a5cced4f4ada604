#pragma once
// Composite formats as the language files write them: "{0}", "{1}"… with an
// optional width ("{0,3}" right-aligned, "{0,-3}" left-aligned) and an optional
// number format ("{0:D2}" zero-padded integer, "{0:F1}" fixed decimals);
// "{{" and "}}" are literal braces.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace loo {

// One argument: its default text, and its value when it is a number.
class FormatArg {
public:
    FormatArg(const char* s) : m_text(s ? s : "") {}
    FormatArg(std::string s) : m_text(std::move(s)) {}
    FormatArg(std::string_view s) : m_text(s) {}
    FormatArg(bool b) : m_text(b ? "True" : "False") {}
    FormatArg(char c) : m_text(1, c) {}
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>) FormatArg(I i)
        : m_text(std::to_string(i)), m_number(double(i)), m_integral(true) {}
    FormatArg(float f);
    FormatArg(double d);

    const std::string& text() const { return m_text; }

private:
    friend std::optional<std::string> CompositeFormat(std::string_view, const std::vector<FormatArg>&,
                                                      std::string*);
    std::string m_text;
    std::optional<double> m_number;
    bool m_integral = false;
};

// The format filled with `args`; nothing when the format is malformed or names an
// argument that is not there (`why` then says what is wrong).
std::optional<std::string> CompositeFormat(std::string_view format, const std::vector<FormatArg>& args,
                                           std::string* why = nullptr);

}  // namespace loo
