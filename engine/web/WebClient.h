#pragma once
// Non-blocking HTTP form posts on libcurl's multi interface. Nothing runs on
// another thread: Poll() (each frame, from a world hook) advances the transfers
// and calls the callbacks, so game code sees answers on the main thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace loo {

class World;

struct FormField {
    std::string name;
    std::string value;
};

struct WebResponse {
    bool ok = false;    // transfer finished and the status is 2xx
    long status = 0;    // HTTP status; 0 when no answer arrived
    std::string error;  // why it failed; empty when ok
    std::string body;   // as received (empty when refused)
    // The body as JSON; is_discarded() when it is not JSON.
    nlohmann::json data = nlohmann::json(nlohmann::json::value_t::discarded);
    bool hasJson() const { return !data.is_discarded(); }
};

struct WebOptions {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 10000;
    size_t maxAnswerBytes = 64 * 1024;  // bigger answers are refused, not truncated
    // Hosts never reached through a proxy (loopback always).
    std::string noProxy = "localhost,127.0.0.1,::1";
    std::string userAgent = "LooLogic";
};

using WebRequestId = uint64_t;

class WebClient {
public:
    using Callback = std::function<void(const WebResponse&)>;

    explicit WebClient(WebOptions options = {});
    ~WebClient();  // drops pending requests without calling back
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // The game's client; the app attaches it to the world.
    static WebClient& Default();

    // Polls in the world's input phase from now on. The hook does nothing once
    // this client is gone, so either may be destroyed first.
    void Attach(World& world);

    // POSTs `fields` url-encoded, in order. The callback runs from a later Poll,
    // never from inside this call, also when the request is refused at once.
    WebRequestId PostForm(const std::string& url, const std::vector<FormField>& fields, Callback cb);
    // Forgets a pending request; its callback will not run. False when unknown.
    bool Cancel(WebRequestId id);
    // Advances every transfer without blocking and runs the callbacks of those done.
    void Poll();
    size_t Pending() const;

    const WebOptions& options() const;
    void SetOptions(const WebOptions& options);  // for requests made after the call

    // "a=1&b=x%20y" (RFC 3986 escaping of every byte outside the unreserved set).
    static std::string EncodeForm(const std::vector<FormField>& fields);

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};

}  // namespace loo
