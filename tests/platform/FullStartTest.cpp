// The whole start of the real binary in the Vantu channel from a fresh save: consent,
// splash, the overlay, the version check against a local endpoint, the home screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/VantuManager.h"
#include "tests/engine/web/TestHttpServer.h"
#include "tests/platform/FormDecode.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

namespace fs = std::filesystem;

// Both values go into this run's settings. The server recomputes the signature with the secret,
// and the test finally searches the log for each of them, so they must be distinctive enough not
// to turn up there by chance.
constexpr const char* kSecret = "5fed9c04ec89e1f6";
constexpr const char* kDefaultPassword = "4826";

// Wraps a string for the shell. A quote inside closes the quoting, adds an escaped quote and opens
// it again: a'b becomes 'a'\''b'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class FullStart : public ::testing::Test {
protected:
    void SetUp() override {
        const char* build = std::getenv("LOO_BUILD_DIR");
        // An unset or empty variable falls back to the folder of the running test, which expects
        // the game binary beside it.
        fs::path bin = build && *build ? fs::path(build) : fs::read_symlink("/proc/self/exe").parent_path();
        binary = (bin / "loologic").string();
        ASSERT_TRUE(fs::exists(binary)) << binary << " is not built";
        MakeAssets();
    }

    // The game's assets with settings of this run: every folder links to the real
    // one, Config holds a settings file pointing the version check at the server.
    void MakeAssets() {
        fs::path source = fs::path(LOO_SOURCE_DIR) / "assets";
        assets = fs::path(dir.path()) / "assets";
        fs::create_directories(assets / "Config");
        for (auto& e : fs::directory_iterator(source))
            if (e.path().filename() != "Config")
                fs::create_directory_symlink(e.path(), assets / e.path().filename());
        // Settings.json must not be linked: writing this run's copy through a link would overwrite
        // the real settings.
        for (auto& e : fs::directory_iterator(source / "Config"))
            if (e.path().filename() != "Settings.json")
                fs::create_symlink(e.path(), assets / "Config" / e.path().filename());
        nlohmann::json s = nlohmann::json::parse(ReadAll((source / "Config" / "Settings.json").string()));
        s["VantuCheckUpdateUrl"] = server.Url("/gameversion");
        s["VantuSignSecret"] = kSecret;
        s["VantuFcmDefaultPassword"] = kDefaultPassword;
        std::ofstream(assets / "Config" / "Settings.json") << s.dump(2);
    }

    // Runs the game through the shell and returns its exit status, or -1 if the shell did not exit
    // normally. A run past 120 seconds is stopped by timeout, which reports 124. Standard output
    // is read as one JSON answer per line, while the log goes to its own file.
    int Run(const std::string& script) {
        std::string cmd = "LOO_ASSETS=" + Quote(assets.string()) + " timeout 120 " + Quote(binary) +
                          " --headless --channel Vantu --save " + Quote(dir / "save.db") + " --data-dir " +
                          Quote(dir / "data") + " --script " +
                          Quote(std::string(LOO_SOURCE_DIR) + "/tests/platform/scripts/" + script) + " > " +
                          Quote(dir / "out") + " 2> " + Quote(dir / "err");
        int raw = std::system(cmd.c_str());
        std::ifstream in(dir / "out");
        // Parsing does not throw: a line that is not JSON is kept as a discarded value, so it
        // still counts towards the number of answers.
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) answers.push_back(nlohmann::json::parse(line, nullptr, false));
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    // The platform's side: a signed request for this title gets "no newer version".
    HttpReply Answer(const HttpRequest& r) {
        auto fields = Form(r.body);
        std::map<std::string, std::string> f(fields.begin(), fields.end());
        {
            // The handler and the test body share form, so both take the lock. Only the latest
            // request is kept, which is why the test also checks that there was just one.
            std::lock_guard lock(mutex);
            form = fields;
        }
        // The token is recomputed from the id and time the game sent plus the shared secret. A
        // wrong signature or another action gets code 203, so the start cannot pass the version
        // check by accident.
        bool signedOk = f["token"] == VantuManager::Token(f["gameid"], kSecret, f["ts"]);
        if (!signedOk || f["ac"] != "readgameversion") return {200, R"({"code":"203","result":null})"};
        return {200, R"({"code":"100","result":{"msg":"ok","download_url":"","force_update":"1",)"
                     R"("tiptxt":"","last_client_version":"1.0.3"}})"};
    }

    TempDir dir;
    fs::path assets;
    std::string binary;
    std::vector<nlohmann::json> answers;
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> form;
    // Declared last so that it is destroyed first: its handler uses the mutex and form, which must
    // outlive it.
    TestHttpServer server{[this](const HttpRequest& r) { return Answer(r); }};
};

TEST_F(FullStart, AFreshVantuStartPassesConsentSplashAndVersionCheckToTheHomeScreen) {
    int status = Run("full_start_vantu.jsonl");
    std::string err = ReadAll(dir / "err");
    // Comes before the status check, whose failure message reads the last answer. That message
    // also carries at most the final 4000 characters of the log.
    ASSERT_FALSE(answers.empty()) << err;
    ASSERT_EQ(status, 0) << "last answer: " << answers.back().dump() << "\n"
                         << err.substr(err.size() > 4000 ? err.size() - 4000 : 0);
    // The script yields 18 answers, and the checks below pick theirs by position. A step added to
    // or removed from the script shifts these indices.
    ASSERT_EQ(answers.size(), 18u);
    EXPECT_EQ(answers[16]["value"], 100);  // the anti-addiction check passed
    EXPECT_EQ(answers[17]["value"]["showPrivacy"], 1);

    // One signed request, answered "up to date": no dialog, the overlay went.
    EXPECT_EQ(server.requestCount(), 1);
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(form.size(), 4u);
        EXPECT_EQ(form[0], (std::pair<std::string, std::string>{"gameid", "27351"}));
        EXPECT_EQ(form[1], (std::pair<std::string, std::string>{"ac", "readgameversion"}));
        // The third field is the time and the fourth the token, so the signature is checked
        // against the time actually sent.
        EXPECT_EQ(form[3].second, VantuManager::Token("27351", kSecret, form[2].second));
    }
    EXPECT_NE(err.find("解析成功 : 100"), std::string::npos);
    EXPECT_NE(err.find("当前版本比较高,不需要弹窗"), std::string::npos);
    EXPECT_NE(err.find("hide ui root"), std::string::npos);
    // Neither the signing secret nor the default password reaches the log.
    EXPECT_EQ(err.find(kSecret), std::string::npos);
    EXPECT_EQ(err.find(kDefaultPassword), std::string::npos);
}

}  // namespace
}  // namespace loo::test
