/*
 * Opens outside pages by handing addresses taken from the settings to the device, and returns that
 * call's result.
 */
#include "platform/Util.h"

#include "engine/device/Device.h"
#include "game/Main.h"
#include "game/UConst.h"

namespace loo {

// The search resumes behind the inserted text, so a value containing "{0}" is not expanded again:
// "a{0}b{0}" with "x" gives "axbx".
std::string Util::Format(std::string pattern, const std::string& value) {
    const std::string key = "{0}";
    for (size_t at = pattern.find(key); at != std::string::npos; at = pattern.find(key, at + value.size()))
        pattern.replace(at, key.size(), value);
    return pattern;
}

bool Util::OpenOnMarket(const std::string& bundleId) {
    return Device::OpenURL(Format(UConst::Setting("MarketDetailsPattern"), bundleId));
}

bool Util::JionQQ() {
    return Device::OpenURL(UConst::Setting("QQGroupUrl"));
}

// Without a Main instance the current market entry supplies the channel.
bool Util::MoreGame() {
    Main* m = Main::Peek();
    EChannelType channel = m ? m->channelType : MainMarket::Current().channelType;
    return Device::OpenURL(
        UConst::Setting(channel == EChannelType::Vantu ? "MakerPageVantu" : "MakerPageTapTap"));
}

}  // namespace loo
