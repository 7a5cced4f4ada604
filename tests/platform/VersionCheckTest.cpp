// The platform's version check against a local server: signed form, answers, failures.
#include <map>

#include "engine/core/Log.h"
#include "engine/web/WebClient.h"
#include "game/core/EventManager.h"
#include "platform/VantuManager.h"
#include "tests/engine/web/TestHttpServer.h"
#include "tests/platform/FormDecode.h"
#include "tests/platform/PlatformFixture.h"

namespace loo::test {
namespace {

// Signs on both sides: the fixture puts it into the settings and the server recomputes the token
// with it.
constexpr const char* kSecret = "0123456789abcdef";

// The platform's side: checks the signature, then answers with `answer`.
struct Platform {
    // Read when a request arrives, so a test can change the answer between requests. The data
    // members stand before the server because its handler uses them: they are built first and
    // outlive it.
    std::string answer;
    int delayMs = 0;
    std::vector<std::pair<std::string, std::string>> lastForm;
    TestHttpServer server{[this](const HttpRequest& r) {
        lastForm = Form(r.body);
        // The vector keeps the order in which the fields were sent, for the test that compares the
        // whole form; the map is only for lookup, where a missing field reads as an empty string.
        std::map<std::string, std::string> f(lastForm.begin(), lastForm.end());
        // The rejection itself carries a forced update to 9.9.99, so a client that ignored the
        // code 203 would show the dialog and fail the bad-secret test.
        if (f["token"] != VantuManager::Token(f["gameid"], kSecret, f["ts"]))
            return HttpReply{
                200,
                R"({"code":"203","result":{"msg":"token error","force_update":"1","last_client_version":"9.9.99"}})"};
        HttpReply reply{200, answer};
        reply.delayMs = delayMs;
        return reply;
    }};
};

class VersionCheck : public PlatformTest {
protected:
    static nlohmann::json Settings(const std::string& url, const std::string& secret) {
        nlohmann::json s = {{"VantuGameIds", {{"LooLogic", "27351"}}}, {"VantuCheckUpdateUrl", url}};
        // An empty secret leaves the key out altogether, which is how VersionCheckNoSecret gets a
        // configuration without one.
        if (!secret.empty()) s["VantuSignSecret"] = secret;
        return s;
    }
    explicit VersionCheck(const std::string& url = "", const std::string& secret = kSecret)
        : PlatformTest("Vantu", Settings(url, secret)) {
        // No Attach here: the manager must get its answers polled on its own, as in the app.
        VantuManager::SetClock([] { return int64_t(1700000000); });
        PeloEvent::EventHandler h{nullptr, "finish",
                                  [this](const Object*, const PeloEvent::Event&) { ++finished; }};
        // Counts how often the manager reports that its part is over; the tests read `finished` to
        // tell whether the game was entered.
        PeloEvent::EventManager::Instance()->Register("Vantu_LogicFinish", h);
    }
    ~VersionCheck() override { VantuManager::SetClock(nullptr); }

    // The manager with its overlay and update dialog, as the start-up scene has them,
    // after the splash (the game scene itself is not loaded here).
    VantuManager* Make(int curVersion) {
        Main* m = MakeMain();
        // The build number lives on Main, so Main is made first; the tests set it against the last
        // part of the server's version.
        m->curVersion = curVersion;
        store.SetInt("showPrivacy", 1);
        GameObject* go = world.CreateDetached("VantuManager");
        auto* v = go->AddComponent<VantuManager>();
        v->gameType = EGameType::LooLogic;
        // An empty name goes with the note above: no game scene is loaded when the check ends.
        v->mainScene = "";
        GameObject* root = world.CreateDetached("UIRoot", go->transform());
        GameObject* dlg = world.CreateDetached("Update", root->transform());
        GameObject* cancel = world.CreateDetached("Cancel", dlg->transform());
        GameObject* ok = world.CreateDetached("Ok", dlg->transform());
        auto* panel = dlg->AddComponent<VantuUpdatePanel>();
        panel->uiRoot = dlg;
        panel->cancelBtn = cancel->AddComponent<Button>();
        panel->okBtn = ok->AddComponent<Button>();
        dlg->SetActive(false);
        v->uiRoot = root;
        v->vantuUpdatePanel = panel;
        world.Adopt(go);
        // One frame runs before the manager is handed out, so a test calls Init on an object that
        // is already in the running world.
        RunFrames(world, 1);
        return v;
    }
    // Runs frames until the answer is in (the server answers from its own thread).
    void Await(VantuManager* v) {
        // Up to 300 rounds with a 5 ms pause give the server at least 1.5 s of real time. Frames
        // alone would pass too fast, and without frames the answer would not be picked up.
        for (int i = 0; i < 300 && v->checking(); ++i) {
            RunFrames(world, 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(v->checking());
        // One more frame, so what follows from the answer has happened before the test looks.
        RunFrames(world, 1);
    }
    bool DialogUp(VantuManager* v) { return v->vantuUpdatePanel->IsShow(); }
    bool CancelShown(VantuManager* v) { return v->vantuUpdatePanel->cancelBtn->gameObject()->activeSelf(); }

    int finished = 0;
};

// The game's client gives up sooner for the length of a test.
struct QuickTimeout {
    explicit QuickTimeout(long ms) {
        // Starts from the current options and changes only the total timeout. `before` is filled
        // by its member initializer, which runs ahead of this body, so it holds the old values.
        WebOptions o = before;
        o.totalTimeoutMs = ms;
        WebClient::Default().SetOptions(o);
    }
    // Restores the shared client even when a failed assertion leaves the test early.
    ~QuickTimeout() { WebClient::Default().SetOptions(before); }
    WebOptions before = WebClient::Default().options();
};

// The server comes up before the fixture, which needs its address.
struct WithPlatform {
    // A base class rather than a member, since bases are built in the order they are listed: the
    // server exists before VersionCheck asks for its address, and it is destroyed after the
    // fixture.
    Platform platformServer;
};

class VersionCheckServer : protected WithPlatform, public VersionCheck {
protected:
    VersionCheckServer() : VersionCheck(platformServer.server.Url("/gameversion")) {}
    Platform& server() { return platformServer; }
};

TEST_F(VersionCheckServer, TheFormIsSignedAndAnOlderBuildGetsTheForcedUpdate) {
    server().answer =
        R"({"code":"100","result":{"msg":"ok","force_update":"1","tiptxt":"","last_client_version":"1.0.12"}})";
    LogCapture log;
    // Build 11 is older than the 12 in 1.0.12, and force_update "1" makes the update compulsory,
    // so the dialog has no Cancel button.
    VantuManager* v = Make(11);
    v->Init();
    Await(v);
    EXPECT_FALSE(log.Contains(kSecret));
    // The token is spelled out here because the server checks it with VantuManager::Token itself;
    // a changed format would agree on both sides and go unnoticed. The comparison also fixes the
    // order of the fields.
    std::vector<std::pair<std::string, std::string>> want = {
        {"gameid", "27351"},
        {"ac", "readgameversion"},
        {"ts", "1700000000"},
        {"token", VantuManager::MD5Str(std::string("#27351#") + kSecret + "#1700000000#")}};
    EXPECT_EQ(server().lastForm, want);
    EXPECT_TRUE(DialogUp(v));
    EXPECT_FALSE(CancelShown(v));
    EXPECT_TRUE(v->uiRootShown());  // a forced update keeps the game covered
    EXPECT_EQ(finished, 0);
    // OK opens the title in the platform's app and the dialog stays.
    v->vantuUpdatePanel->okBtn->Click();
    EXPECT_TRUE(DialogUp(v));
    // Init a second time runs nothing more.
    v->Init();
    EXPECT_FALSE(v->checking());
    // Counted at the server, so a request sent by the second Init would show up here.
    EXPECT_EQ(server().server.requestCount(), 1);
}

TEST_F(VersionCheckServer, AnOptionalUpdateCanBeCancelledIntoTheGame) {
    // Same versions as in the forced case, but force_update "2" offers Cancel, and pressing it
    // uncovers the game and reports the finish once.
    server().answer =
        R"({"code":"100","result":{"force_update":"2","tiptxt":"New levels!","last_client_version":"1.0.12"}})";
    VantuManager* v = Make(11);
    v->Init();
    Await(v);
    ASSERT_TRUE(DialogUp(v));
    EXPECT_TRUE(CancelShown(v));
    v->vantuUpdatePanel->cancelBtn->Click();
    EXPECT_FALSE(v->uiRootShown());
    EXPECT_EQ(finished, 1);
}

TEST_F(VersionCheckServer, NoDialogWhenCurrentOrNoUpdateOrUnusableAnswer) {
    // In order: a build equal to the latest (12 and 12), force_update "-1" despite a much newer
    // version, a last part that isn't a number and counts as 0, no result, JSON cut short, and no
    // JSON at all.
    const struct {
        const char* answer;
        int curVersion;
    } cases[] = {
        {R"({"code":"100","result":{"force_update":"1","last_client_version":"1.0.12"}})", 12},
        {R"({"code":"100","result":{"force_update":"-1","last_client_version":"1.0.99"}})", 1},
        {R"({"code":"100","result":{"force_update":"1","last_client_version":"1.0.x"}})", 1},
        {R"({"code":"100"})", 1},
        {R"({"code":"100","result":)", 1},
        {R"(<html>busy</html>)", 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.answer);
        finished = 0;
        server().answer = c.answer;
        VantuManager* v = Make(c.curVersion);
        v->Init();
        Await(v);
        EXPECT_FALSE(DialogUp(v));
        EXPECT_FALSE(v->uiRootShown());
        EXPECT_EQ(finished, 1);
        // Both managers are removed so that the next round starts with fresh ones; a manager that
        // has run Init would not check again.
        world.DestroyImmediate(v->gameObject());
        world.DestroyImmediate(Main::Peek()->gameObject());
    }
}

TEST_F(VersionCheckServer, ASlowAnswerKeepsTheGameCoveredUntilTheRequestTimesOut) {
    // The answer would be a forced update, but it comes too late to count.
    server().answer = R"({"code":"100","result":{"force_update":"1","last_client_version":"1.0.99"}})";
    server().delayMs = 3000;
    // The client gives up after 300 ms while the reply takes 3000 ms, and Await's 1.5 s or more
    // leaves room for the timeout to be noticed.
    QuickTimeout timeout(300);
    LogCapture log;
    VantuManager* v = Make(1);
    v->Init();
    RunFrames(world, 2);
    // Waiting: the overlay stays and the game is not entered yet.
    EXPECT_TRUE(v->checking());
    EXPECT_TRUE(v->uiRootShown());
    EXPECT_EQ(finished, 0);
    Await(v);
    // The timeout ends in the "parsing failed" log line, and the game is entered as after an
    // unusable answer.
    EXPECT_TRUE(log.Contains("解析失败"));
    EXPECT_FALSE(DialogUp(v));
    EXPECT_FALSE(v->uiRootShown());
    EXPECT_EQ(finished, 1);
}

class VersionCheckBadSecret : protected WithPlatform, public VersionCheck {
protected:
    // The client signs with a different secret from the server's, so the tokens differ. The answer
    // set below would force an update, but is only sent for a good signature.
    VersionCheckBadSecret() : VersionCheck(platformServer.server.Url("/gameversion"), "fedcba9876543210") {
        platformServer.answer =
            R"({"code":"100","result":{"force_update":"1","last_client_version":"1.0.99"}})";
    }
};

TEST_F(VersionCheckBadSecret, ARejectedSignatureEntersTheGame) {
    VantuManager* v = Make(1);
    v->Init();
    Await(v);
    // One request reached the server, so the game was entered because of the rejection and not
    // because the check was skipped.
    EXPECT_EQ(platformServer.server.requestCount(), 1);
    EXPECT_FALSE(DialogUp(v));
    EXPECT_FALSE(v->uiRootShown());
    EXPECT_EQ(finished, 1);
}

class VersionCheckOffline : public VersionCheck {
protected:
    // A loopback port with nothing listening, so the request is really made and then fails.
    VersionCheckOffline()
        : VersionCheck("http://127.0.0.1:" + std::to_string(UnusedPort()) + "/gameversion") {}
};

TEST_F(VersionCheckOffline, NoServerEntersTheGameAfterTheFailedRequest) {
    VantuManager* v = Make(1);
    v->Init();
    Await(v);
    EXPECT_FALSE(v->uiRootShown());
    EXPECT_EQ(finished, 1);
}

TEST_F(VersionCheckOffline, NoNetworkSkipsTheCheckAndAllowsALaterOne) {
    VantuManager* v = Make(1);
    Device::SetOffline(true);
    v->Init();
    EXPECT_FALSE(v->checking());
    EXPECT_FALSE(v->uiRootShown());
    EXPECT_EQ(finished, 1);
    // Still false after the offline skip, so a later Init can run the check once there is a
    // network.
    EXPECT_FALSE(v->isInit);
}

class VersionCheckNoSecret : public VersionCheck {
protected:
    // The address is only there so that the secret is the one thing missing; Init ends without a
    // check under way.
    VersionCheckNoSecret() : VersionCheck("http://127.0.0.1:1/gameversion", "") {}
};

TEST_F(VersionCheckNoSecret, AMissingSecretSkipsTheCheckWithALogLine) {
    LogCapture log;
    VantuManager* v = Make(1);
    v->Init();
    EXPECT_FALSE(v->checking());
    EXPECT_FALSE(v->uiRootShown());
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(log.Contains("no signing secret configured"));
}

TEST_F(VersionCheckNoSecret, TheMovieLogsItsStartAndItsEnd) {
    VantuManager* v = Make(1);
    v->videoUrl = "Logo";
    LogCapture log;
    v->PlayMovie();
    EXPECT_TRUE(log.Contains("开始播放视频"));
    EXPECT_FALSE(log.Contains("视频播放结束"));
    auto* player = v->transform()->Find("Movie")->gameObject()->GetComponent<VideoPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(player->skipOnTouch);
    // Runs slightly past the movie's length so that its end falls inside the simulated time.
    Seconds(player->length + 0.2f);
    EXPECT_TRUE(log.Contains("视频播放结束"));
    // A second movie reuses the player and ends once.
    log.Take();
    v->PlayMovie();
    Seconds(player->length + 0.2f);
    int ends = 0;
    for (auto& line : log.Lines()) ends += line.find("视频播放结束") != std::string::npos;
    EXPECT_EQ(ends, 1);
}

TEST(VersionNumbers, TheLastDottedPartCounts) {
    // Text without a dot is taken whole, so "7" gives 7. The last part must be a number
    // throughout: "3b" gives 0, not 3, and so does an empty part.
    const std::pair<const char*, int> cases[] = {{"1.0.12", 12}, {"7", 7}, {"1.0.x", 0},
                                                 {"1.0.", 0},    {"", 0},  {"1.0.3b", 0}};
    for (auto& [text, want] : cases) EXPECT_EQ(LastVersionNumber(text), want) << text;
}

}  // namespace
}  // namespace loo::test
