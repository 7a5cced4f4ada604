#pragma once
// Page openers that send the player out of the game. The addresses are settings:
// "MarketDetailsPattern" ("{0}" stands for the app id), "QQGroupUrl",
// "MakerPageVantu" and "MakerPageTapTap".
#include <string>

namespace loo {

class Util {
public:
    // The store details page of the app id (an empty id still opens the pattern).
    static bool OpenOnMarket(const std::string& bundleId);
    static bool JionQQ();
    // The maker's page on the platform owner's site in Vantu builds, else on TapTap.
    static bool MoreGame();
    // `pattern` with every "{0}" replaced by `value`.
    static std::string Format(std::string pattern, const std::string& value);
};

}  // namespace loo
