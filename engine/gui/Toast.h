#pragma once
// A short message at the bottom of the screen for about two seconds (the phone's
// toast). A new one replaces the one showing. Runs on unscaled game time, drawn
// over every canvas; the current world's GUI shows it.
#include <optional>
#include <string>

namespace loo {

class Toast {
public:
    static constexpr float kSeconds = 2.0f;
    static void Show(const std::string& text, float seconds = kSeconds);
    // The text showing now, or none.
    static std::optional<std::string> Current();
};

}  // namespace loo
