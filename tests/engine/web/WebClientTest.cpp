/*
 * Checks the web client against the local test server: encoding, accepted and failed answers,
 * cancelling, and the hook that ties a client to a world. Most tests post to a path that Route
 * answers in a fixed way, then poll on the test thread until the callback stores the response. Two
 * tests leave the polling to the world's frames instead, one of them with a client that is
 * destroyed while its request is outstanding.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/World.h"
#include "engine/web/WebClient.h"
#include "tests/engine/web/TestHttpServer.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

using nlohmann::json;

// Polls like the frame loop would until the answer arrives (bounded, so a hang fails).
std::optional<WebResponse> PostAndWait(WebClient& c, const std::string& url,
                                       std::vector<FormField> fields = {}) {
    // The callback fills this from inside Poll on the same thread, so it needs no lock. It stays
    // empty if 8 seconds pass without an answer, and the callers assert on that.
    std::optional<WebResponse> got;
    c.PostForm(url, fields, [&](const WebResponse& r) { got = r; });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (!got && std::chrono::steady_clock::now() < deadline) {
        c.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return got;
}

// Called on the server's worker threads; it keeps no state between requests, so it needs no lock.
HttpReply Route(const HttpRequest& req) {
    if (req.path == "/echo")
        return {200, json{{"method", req.method}, {"type", req.contentType}, {"body", req.body}}.dump()};
    // Three seconds outlast the 400 ms timeout of the test that uses this path, and the server's
    // destructor cuts the rest of the wait short.
    if (req.path == "/slow") return {200, R"({"late":true})", true, 3000};
    // Both big paths send 102400 bytes, over the 65536 limit. This one announces the size; the
    // next does not, so there the excess shows only as the bytes arrive.
    if (req.path == "/big") return {200, std::string(100 * 1024, 'x')};
    if (req.path == "/big-unsized") return {200, std::string(100 * 1024, 'x'), false};
    // Two quotes and 65534 letters make a valid JSON string of exactly 65536 bytes.
    if (req.path == "/edge") return {200, "\"" + std::string(64 * 1024 - 2, 'y') + "\""};
    if (req.path == "/bad") return {200, R"({"code": "100", "result": )"};
    if (req.path == "/oops") return {500, R"({"code":"500"})"};
    return {404, ""};
}

// The server is declared first, so it is listening before the client exists and is destroyed after
// it.
struct Web : ::testing::Test {
    TestHttpServer server{Route};
    WebClient client;
};

TEST_F(Web, PostsFieldsUrlEncodedInOrderAndParsesTheAnswer) {
    auto r = PostAndWait(client, server.Url("/echo"),
                         {{"gameid", "12"}, {"ac", "readgameversion"}, {"name", "小明 & co=1"}});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok) << r->error;
    EXPECT_EQ(r->status, 200);
    EXPECT_TRUE(r->error.empty());
    ASSERT_TRUE(r->hasJson());
    EXPECT_EQ(r->data["method"], "POST");
    EXPECT_EQ(r->data["type"], "application/x-www-form-urlencoded");
    // A space becomes %20, not a plus sign, and the & and = inside the value are escaped so they
    // cannot be read as field separators. The two Chinese characters are six UTF-8 bytes.
    EXPECT_EQ(r->data["body"], "gameid=12&ac=readgameversion&name=%E5%B0%8F%E6%98%8E%20%26%20co%3D1");
}

TEST_F(Web, AnswerOfExactlyTheLimitIsAccepted) {
    auto r = PostAndWait(client, server.Url("/edge"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok) << r->error;
    EXPECT_EQ(r->body.size(), 64u * 1024u);
    EXPECT_TRUE(r->hasJson());
}

struct FailCase {
    const char* name;
    std::string url;  // "{}" stands for the server's address
    // 0 means that no HTTP status was received.
    long status;
    // False demands an empty body; true leaves the body unchecked.
    bool bodyKept;
    const char* errorHas;
    long timeoutMs = 10000;
};

TEST_F(Web, FailuresAreReportedAsFailures) {
    // The port was bound and released a moment ago, so a connection to it is refused.
    const std::string refused = "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/x";
    const FailCase cases[] = {
        {"timeout", server.Url("/slow"), 0, false, "timed out", 400},  // the route answers after 3 s
        {"oversize with length", server.Url("/big"), 200, false, "larger than 65536"},
        {"oversize without length", server.Url("/big-unsized"), 200, false, "larger than 65536"},
        {"server error", server.Url("/oops"), 500, true, "HTTP status 500"},
        {"not found", server.Url("/nothing"), 404, true, "HTTP status 404"},
        {"connection refused", refused, 0, false, "connect"},
        {"not http", "file:///etc/hostname", 0, false, "only http and https"},
        {"no scheme", "127.0.0.1/echo", 0, false, "only http and https"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WebOptions o;
        // The default of 10000 ms is longer than the 8 seconds PostAndWait allows, so a request
        // that hangs fails at the ASSERT_TRUE below.
        o.totalTimeoutMs = c.timeoutMs;
        client.SetOptions(o);
        auto r = PostAndWait(client, c.url);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok);
        EXPECT_FALSE(r->error.empty());
        EXPECT_NE(r->error.find(c.errorHas), std::string::npos) << r->error;
        EXPECT_EQ(r->status, c.status);
        if (!c.bodyKept) {
            EXPECT_TRUE(r->body.empty());
        }
    }
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(Web, MalformedJsonIsDeliveredUnparsedWithoutThrowing) {
    auto r = PostAndWait(client, server.Url("/bad"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok);  // the transfer itself was fine; the caller decides what a bad body means
    EXPECT_FALSE(r->hasJson());
    EXPECT_EQ(r->body, R"({"code": "100", "result": )");
}

TEST_F(Web, CallbacksRunOnlyFromPollAndCancelledOnesNever) {
    int calls = 0;
    client.PostForm("ftp://example.invalid/", {}, [&](const WebResponse&) { ++calls; });
    EXPECT_EQ(calls, 0);  // refused at once, but answered from the next poll
    WebRequestId dropped =
        client.PostForm(server.Url("/echo"), {}, [&](const WebResponse&) { calls += 100; });
    EXPECT_TRUE(client.Cancel(dropped));
    EXPECT_FALSE(client.Cancel(dropped));
    client.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(Web, AttachedClientIsPolledByTheFrameLoopOnTheMainThread) {
    World w;
    client.Attach(w);
    std::optional<WebResponse> got;
    std::thread::id where;
    client.PostForm(server.Url("/echo"), {{"a", "1"}}, [&](const WebResponse& r) {
        got = r;
        where = std::this_thread::get_id();
    });
    // Nothing here calls Poll directly; the frames must do it. The sleeps alone allow at least 4
    // seconds.
    for (int i = 0; i < 2000 && !got; ++i) {
        RunFrames(w, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->ok);
    EXPECT_EQ(where, std::this_thread::get_id());
}

TEST(WebHook, OutlivedClientLeavesAHarmlessHook) {
    World w;
    {
        WebClient c;
        c.Attach(w);
        // The request is still unanswered when the block ends, so the client is destroyed with
        // work pending and its hook still in the world.
        c.PostForm("http://127.0.0.1:1/", {}, [](const WebResponse&) {});
    }
    RunFrames(w, 3);  // must not touch the destroyed client
}

TEST(WebForm, EncodesEveryByteOutsideTheUnreservedSet) {
    EXPECT_EQ(WebClient::EncodeForm({}), "");
    // An empty name or value keeps its equals sign, so the pair is not lost.
    EXPECT_EQ(WebClient::EncodeForm({{"a", ""}, {"", "b"}}), "a=&=b");
    EXPECT_EQ(WebClient::EncodeForm({{"k", "AZaz09-._~"}}), "k=AZaz09-._~");
    EXPECT_EQ(WebClient::EncodeForm({{"a+b", "1/2?x#y"}}), "a%2Bb=1%2F2%3Fx%23y");
    // The explicit length of 3 is needed because the text starts with a zero byte, which would
    // otherwise end it.
    EXPECT_EQ(WebClient::EncodeForm({{"n", std::string("\0\n\xff", 3)}}), "n=%00%0A%FF");
}

}  // namespace
}  // namespace loo::test
