// Opening this game's store page: the catalogue look-up and the link of each channel.
#include "engine/app/AppConfig.h"
#include "engine/device/Device.h"
#include "game/PeloGameData.h"
#include "level/EventSmall.h"
#include "tests/level/LevelFixture.h"

namespace loo::test {
namespace {

// Runs the market code under a made-up build configuration and collects the links instead of
// opening them. The configuration is process-wide, so it is saved on construction and put back in
// the destructor.
class MarketTest : public LevelTest {
protected:
    MarketTest() : m_saved(AppConfig::Get()) {
        // Set after the base constructor, which resets the device. Returning true reports the link
        // as opened.
        Device::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~MarketTest() override { AppConfig::Set(m_saved); }
    void Build(const std::string& channel, const char* gameType = nullptr) {
        // Starts from the saved configuration, not the current one, so nothing is left over from
        // an earlier Build.
        AppConfig c = m_saved;
        c.channel = channel;
        if (gameType)
            c.settings["gameType"] = gameType;
        else
            c.settings.erase("gameType");
        AppConfig::Set(c);
    }
    std::vector<std::string> opened;

private:
    AppConfig m_saved;
};

TEST_F(MarketTest, ChannelStringsMapExactly) {
    EXPECT_EQ(ChannelFromString("Vantu"), EChannelType::Vantu);
    EXPECT_EQ(ChannelFromString("TapIO"), EChannelType::TapIO);
    EXPECT_EQ(ChannelFromString("googleplay"), EChannelType::None);
    EXPECT_EQ(ChannelFromString("AppleStore"), EChannelType::None) << "never reported by the host";
}

TEST_F(MarketTest, EachChannelOpensItsStoresLink) {
    struct Case {
        const char* channel;
        bool isVantu;
        // Names the catalogue field that holds the expected link, so the table repeats no
        // addresses.
        std::string PeloGameData::*link;
    };
    // An unknown channel falls back to the TAP link. The isVantu flag changes the link for CoolApk
    // but not for GooglePlay.
    const Case cases[] = {
        {"GooglePlay", false, &PeloGameData::androidUrl},
        {"Vantu", false, &PeloGameData::android_Ossel_URL},
        {"CoolApk", false, &PeloGameData::android_COOL_URL},
        {"TapIO", false, &PeloGameData::android_TAP_URL},
        {"TapTap", false, &PeloGameData::android_TAP_URL},
        {"SomeStore", false, &PeloGameData::android_TAP_URL},
        {"GooglePlay", true, &PeloGameData::androidUrl},
        {"CoolApk", true, &PeloGameData::android_Ossel_URL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + (c.isVantu ? " isVantu" : ""));
        Build(c.channel);
        MainMarket m = MainMarket::Current();
        const PeloGameData* data = m.GetPeloGameData(EGameType::LooLogic);
        ASSERT_NE(data, nullptr);
        opened.clear();
        EXPECT_TRUE(m.OpenCurGameOnMarket(c.isVantu));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], (*data).*c.link);
        // Two empty links would pass the comparison above.
        EXPECT_FALSE(opened[0].empty());
    }
}

TEST_F(MarketTest, EventOpensThisTitlesPageAndATitleWithoutEntryOpensNothing) {
    Build("CoolApk");
    GameObject* go = world().CreateObject("Rate");
    auto* ev = go->AddComponent<EventOpenCurGameOnMarket>();
    ev->OpenCurGameOnMarket();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], MainMarket::Current().GetPeloGameData(EGameType::LooLogic)->android_COOL_URL);

    // A title without a catalogue entry: the count stays at the 1 from the first call, and the
    // fault is logged.
    Build("CoolApk", "None");
    ev->OpenCurGameOnMarket();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(CountLog("data is null"), 1);
}

}  // namespace
}  // namespace loo::test
