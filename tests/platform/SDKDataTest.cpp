// The ad ids: the shipped asset, the settings beneath it, and what a bad file leaves.
#include <fstream>

#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"
#include "platform/GdtSDK.h"
#include "platform/PlaceholderAdapters.h"
#include "platform/SDKData.h"
#include "tests/platform/PlatformFixture.h"

namespace loo::test {
namespace {

// The stream is a temporary, so the file is flushed and closed by the end of the statement and can
// be read on the next line.
void Write(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// One id that the test file also names and one that it doesn't, so both the override and the
// fallback can be seen.
nlohmann::json WithSettingsIds() {
    return {{"SDKData", {{"gadAPPID", "settings-app"}, {"umAndroidKey", "settings-only"}}}};
}

class SDKDataFile : public PlatformTest {
protected:
    SDKDataFile() : PlatformTest("Vantu", WithSettingsIds()) {}
};

TEST_F(SDKDataFile, TheFileWinsWhereBothNameAnIdAndWrongTypesAreIgnored) {
    // The file gives a number for a string id and a string for a flag; both fields must keep their
    // defaults, "" and false.
    std::string file = dir / "SDKData.json";
    Write(file, R"({"gadAPPID": "file-app", "gadRewardVideoPosID": 42, "videoGadInterAds": true,
                    "gadJuHe": "yes", "topOnAppKey": "file-topon"})");
    SDKData d = SDKData::LoadFrom(file);
    EXPECT_EQ(d.gadAPPID, "file-app");
    EXPECT_EQ(d.umAndroidKey, "settings-only");
    EXPECT_EQ(d.gadRewardVideoPosID, "");
    EXPECT_TRUE(d.videoGadInterAds);
    EXPECT_FALSE(d.gadJuHe);
    EXPECT_EQ(d.topOnAppKey, "file-topon");
}

TEST_F(SDKDataFile, AMissingOrBrokenFileIsLoggedAndLeavesOnlyTheSettingsIds) {
    const struct {
        const char* name;
        const char* text;  // none: the file is not there
    } cases[] = {{"missing.json", nullptr}, {"cut.json", R"({"gadAPPID": "file-)"}, {"list.json", "[1, 2]"}};
    // The three ways to fail are no file, text cut inside a string, and valid JSON that is a list
    // instead of an object. The capture is made anew in each round, so a line logged for an
    // earlier case can't satisfy a later one.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = dir / c.name;
        if (c.text) Write(file, c.text);
        LogCapture log;
        SDKData d = SDKData::LoadFrom(file);
        EXPECT_TRUE(log.Contains(c.name));
        EXPECT_EQ(d.gadAPPID, "settings-app");
        EXPECT_EQ(d.gadBannerPosIDV2, "");
        EXPECT_FALSE(d.videoGadInterAds);
    }
}

TEST(SDKDataAsset, EveryIdIsAFilledPlaceholderOfOurOwn) {
    std::ifstream in(AssetPaths::Assets() + "/Config/SDKData.json");
    ASSERT_TRUE(in);
    // With exceptions off, a syntax error yields a discarded value, which fails the object check
    // instead of throwing.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object());
    // A lower bound on the number of keys, since the loop below would pass on an empty object.
    EXPECT_GE(j.size(), 50u);
    for (auto& [key, value] : j.items()) {
        SCOPED_TRACE(key);
        if (value.is_boolean()) continue;
        ASSERT_TRUE(value.is_string());
        std::string v = value.get<std::string>();
        EXPECT_FALSE(v.empty());
        if (key != "appName") {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            EXPECT_EQ(v.rfind("loo-", 0), 0u) << v;
        }
    }
}

// The adapters that read ids get the shipped asset's.
class SDKDataAdapters : public PlatformTest {};

TEST_F(SDKDataAdapters, TheAdaptersCopyTheShippedIds) {
    SDKData shipped = SDKData::Load();
    // Without this, ids that were empty on both sides would compare equal and prove nothing.
    ASSERT_FALSE(shipped.gadAPPID.empty());
    MakeMain();
    SDKManager* s = MakeAds(false);
    // Set after MakeAds has adopted the manager but before the first frame runs; the adapter is
    // looked up once two frames have passed.
    s->CorvoAds = true;
    RunFrames(world, 2);
    GdtSDK* g = GdtSDK::Peek();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->appid, shipped.gadAPPID);
    EXPECT_EQ(g->rewardVideoPosId, shipped.gadRewardVideoPosID);
    EXPECT_EQ(g->intersititialPosId, shipped.gadInterteristalPosIDV2);
    auto* c = world.FindObjectOfType<CorvoAdsSDK>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->androidGameId, shipped.corvoAdsAndroidGameId);
    EXPECT_EQ(c->IOSGameId, shipped.corvoAdsIOSGameId);
}

}  // namespace
}  // namespace loo::test
