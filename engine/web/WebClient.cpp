/*
 * Sends form POSTs through libcurl's multi interface without blocking and hands each answer to a
 * callback. PostForm encodes the fields, sets up a curl handle and files the request under its id;
 * the transfer then moves only when Poll is called, directly or by the frame hook that Attach
 * adds. Poll drives the transfers, takes finished requests out of the map, and builds each
 * response before running its callback. A request that could not start takes the same road, so its
 * failure also arrives by callback. Impl has no lock, so calls on a client belong on one thread.
 */
#include "engine/web/WebClient.h"

#include <curl/curl.h>

#include <cctype>
#include <exception>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace loo {

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Only the scheme, host and path go to the log: a query may carry a signature.
std::string ForLog(const std::string& url) {
    return url.substr(0, url.find_first_of("?#"));
}

bool IsHttpUrl(const std::string& url) {
    auto starts = [&](const char* p) {
        std::string_view s(p);
        if (url.size() <= s.size()) return false;
        for (size_t i = 0; i < s.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != s[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

}  // namespace

struct WebClient::Impl {
    // curl keeps pointers to the request and its errbuf while the transfer runs, so the object
    // must not move; the map holds it by unique_ptr.
    struct Request {
        WebRequestId id = 0;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string url;
        std::string body;
        size_t limit = 0;
        // Without this flag, OnData's abort would look like any other write error in Finish.
        bool tooBig = false;
        Callback cb;
        std::string refusal;  // set for requests that never started
        char errbuf[CURL_ERROR_SIZE] = {};
    };

    WebOptions options;
    CURLM* multi = nullptr;
    std::map<WebRequestId, std::unique_ptr<Request>> requests;
    WebRequestId nextId = 1;

    Impl() {
        GlobalInit();
        multi = curl_multi_init();
        if (!multi) Log::Error("web: curl_multi_init failed; every request will fail");
    }

    ~Impl() {
        // Easy handles have to leave the multi handle before it is cleaned up. Requests still open
        // end here without a callback.
        for (auto& [id, r] : requests) Release(*r);
        if (multi) curl_multi_cleanup(multi);
    }

    void Release(Request& r) {
        if (r.easy) {
            if (multi) curl_multi_remove_handle(multi, r.easy);
            curl_easy_cleanup(r.easy);
            r.easy = nullptr;
        }
        // curl does not copy the header list, so it is freed only after the handle that uses it.
        if (r.headers) {
            curl_slist_free_all(r.headers);
            r.headers = nullptr;
        }
    }

    static size_t OnData(char* data, size_t size, size_t n, void* user) {
        auto* r = static_cast<Request*>(user);
        size_t bytes = size * n;
        // Counts the bytes really received, which also covers answers that announce no length.
        if (r->body.size() + bytes > r->limit) {
            r->tooBig = true;
            return 0;  // aborts the transfer with CURLE_WRITE_ERROR
        }
        r->body.append(data, bytes);
        return bytes;
    }

    std::string Start(Request& r, const std::string& form) {
        if (!multi) return "no transfer engine";
        if (!IsHttpUrl(r.url)) return "only http and https addresses are allowed";
        r.easy = curl_easy_init();
        if (!r.easy) return "curl_easy_init failed";
        CURL* e = r.easy;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
#else
        curl_easy_setopt(e, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
        // A redirect is not followed: a 302 comes back as status 302, and Finish reports it as an
        // error.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.maxAnswerBytes));
        curl_easy_setopt(e, CURLOPT_NOPROXY, options.noProxy.c_str());
        curl_easy_setopt(e, CURLOPT_USERAGENT, options.userAgent.c_str());
        // The size first: setting it after the copy would drop the copied body.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(form.size()));
        // Copied because form is a temporary of PostForm that is gone before the transfer runs.
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, form.c_str());
        // An empty Expect: keeps curl from waiting on "100 Continue" for big bodies.
        r.headers = curl_slist_append(nullptr, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, r.headers);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::OnData);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &r);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r.errbuf);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &r);
        if (curl_multi_add_handle(multi, e) != CURLM_OK) return "could not queue the request";
        return {};
    }

    WebResponse Finish(Request& r, CURLcode code) {
        WebResponse out;
        // A refused request has no easy handle, so this must return before the handle is queried.
        if (!r.refusal.empty()) {
            out.error = r.refusal;
            return out;
        }
        curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &out.status);
        if (r.tooBig || code == CURLE_FILESIZE_EXCEEDED) {
            out.error = "answer larger than " + std::to_string(r.limit) + " bytes";
            return out;  // body dropped: a truncated answer must not be mistaken for a whole one
        }
        // The body is kept on errors too, so a 404 with a JSON body still fills data.
        out.body = std::move(r.body);
        if (code != CURLE_OK) {
            out.error = r.errbuf[0] ? std::string(r.errbuf) : std::string(curl_easy_strerror(code));
        } else if (out.status < 200 || out.status > 299) {
            out.error = "HTTP status " + std::to_string(out.status);
        } else {
            out.ok = true;
        }
        try {
            // Invalid JSON gives a discarded value instead of an exception and leaves ok alone: a
            // 200 with plain text is still ok.
            out.data = nlohmann::json::parse(out.body, nullptr, false);
        } catch (const std::exception&) {
            out.data = nlohmann::json(nlohmann::json::value_t::discarded);
        }
        return out;
    }

    void Poll() {
        std::vector<std::pair<std::unique_ptr<Request>, CURLcode>> done;
        // Refused requests complete on the first poll after they were made.
        for (auto it = requests.begin(); it != requests.end();) {
            if (!it->second->refusal.empty()) {
                done.emplace_back(std::move(it->second), CURLE_OK);
                it = requests.erase(it);
            } else {
                ++it;
            }
        }
        if (multi && !requests.empty()) {
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
                if (m->msg != CURLMSG_DONE) continue;
                Request* raw = nullptr;
                curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &raw);
                // Copied now, since the message is no longer valid once the handle is removed.
                CURLcode code = m->data.result;
                if (!raw) continue;
                auto it = requests.find(raw->id);
                if (it == requests.end()) continue;
                done.emplace_back(std::move(it->second), code);
                requests.erase(it);
            }
        }
        // Callbacks last: they may post or cancel other requests.
        for (auto& [r, code] : done) {
            // The response is built before Release frees the handle it reads from. These requests
            // have already left the map, so a callback that cancels another one in this batch gets
            // false, and that one's callback still runs.
            WebResponse resp = Finish(*r, code);
            Release(*r);
            if (!resp.ok) Log::Warn("web: POST {} failed: {}", ForLog(r->url), resp.error);
            if (!r->cb) continue;
            try {
                r->cb(resp);
            } catch (const std::exception& e) {
                Log::Error("web: callback for {} threw: {}", ForLog(r->url), e.what());
            }
        }
    }
};

WebClient::WebClient(WebOptions options) : m_impl(std::make_shared<Impl>()) {
    m_impl->options = std::move(options);
}

WebClient::~WebClient() = default;

WebClient& WebClient::Default() {
    static WebClient client;
    return client;
}

void WebClient::Attach(World& world) {
    std::weak_ptr<Impl> weak = m_impl;
    world.AddHook(Phase::Input, [weak] {
        // The hook does not keep the client alive; the lock keeps Impl alive during Poll even if a
        // callback destroys the client.
        if (auto impl = weak.lock()) impl->Poll();
    });
}

WebRequestId WebClient::PostForm(const std::string& url, const std::vector<FormField>& fields, Callback cb) {
    auto r = std::make_unique<Impl::Request>();
    r->id = m_impl->nextId++;
    r->url = url;
    r->cb = std::move(cb);
    r->limit = m_impl->options.maxAnswerBytes;
    std::string why = m_impl->Start(*r, EncodeForm(fields));
    if (!why.empty()) {
        m_impl->Release(*r);
        // The refusal is stored instead of reported now, so cb never runs inside PostForm and the
        // caller gets an id in either case.
        r->refusal = why;
    }
    WebRequestId id = r->id;
    m_impl->requests.emplace(id, std::move(r));
    return id;
}

bool WebClient::Cancel(WebRequestId id) {
    auto it = m_impl->requests.find(id);
    if (it == m_impl->requests.end()) return false;
    // The request is dropped without its callback running.
    m_impl->Release(*it->second);
    m_impl->requests.erase(it);
    return true;
}

void WebClient::Poll() {
    m_impl->Poll();
}

size_t WebClient::Pending() const {
    return m_impl->requests.size();
}

const WebOptions& WebClient::options() const {
    return m_impl->options;
}

void WebClient::SetOptions(const WebOptions& options) {
    // Requests already made keep the settings and size limit they were posted with.
    m_impl->options = options;
}

std::string WebClient::EncodeForm(const std::vector<FormField>& fields) {
    static const char* hex = "0123456789ABCDEF";
    // Percent-encodes byte by byte, so "a b" becomes a%20b, not a+b, and é in UTF-8 becomes
    // %C3%A9. An & inside a value becomes %26 and cannot be read as a separator.
    auto escape = [](std::string& out, const std::string& s) {
        for (unsigned char c : s) {
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                c == '.' || c == '_' || c == '~') {
                out += char(c);
            } else {
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
    };
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) out += '&';
        escape(out, fields[i].name);
        out += '=';
        escape(out, fields[i].value);
    }
    return out;
}

}  // namespace loo
