#pragma once
// How the desktop stand-ins of the phone's native side behave. The app fills
// this from assets/Config and the command line (--channel, --ads fill=F,latency=S,
// --fcm code=N,delay=S, --data-dir). Nothing secret has a value here.
#include <string>

namespace loo {

struct HostSettings {
    std::string channel;                        // what the host reports as the distribution channel
    std::string platformPage;                   // the platform's page of a title: "https://…/{id}"
    std::string shareToast = "已复制到剪贴板";  // shown after Share copied the text
};

struct AdSettings {
    float fill = 1.0f;           // chance that a load finds an ad, 0..1
    float latency = 1.0f;        // seconds from Load to its answer
    float rewardSeconds = 5.0f;  // length of the house reward video
    float interstitialSeconds = 3.0f;
    std::string houseAdTitle = "Loo Logic";
    std::string houseAdUrl;  // opened when the house ad is clicked; empty: none
};

struct AntiAddictionSettings {
    int code = 100;  // what the check answers (100 passed, 1001…, 2005 failed)
    std::string message = "ok";
    float delay = 0.5f;  // seconds from Init to the answer
};

struct NativeSettings {
    HostSettings host;
    AdSettings ads;
    AntiAddictionSettings antiAddiction;
    std::string dataDir;  // where the analytics stand-in writes its file
};

// "fill=0.5,latency=0.2[,reward=5][,inter=3]". On error `out` is unchanged.
bool ParseAdSettings(const std::string& text, AdSettings& out, std::string& error);
// "code=2005[,delay=0.2][,msg=text]".
bool ParseAntiAddictionSettings(const std::string& text, AntiAddictionSettings& out, std::string& error);

}  // namespace loo
