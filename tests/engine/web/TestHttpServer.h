#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 (port chosen by the system) for the web tests.
// One thread accepts; each connection gets its own thread; every reply closes.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace loo::test {

struct HttpRequest {
    std::string method;
    std::string path;
    std::string contentType;
    std::string body;
};

struct HttpReply {
    int status = 200;
    std::string body;
    bool sendLength = true;  // false: the body ends when the connection closes
    int delayMs = 0;         // wait before answering (cut short when the server stops)
};

class TestHttpServer {
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;
    explicit TestHttpServer(Handler handler);
    ~TestHttpServer();
    int port() const { return m_port; }
    std::string Url(const std::string& path) const;
    int requestCount() const { return m_requests.load(); }

private:
    void AcceptLoop();
    void Serve(int fd);

    Handler m_handler;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::thread m_acceptor;
    std::vector<std::thread> m_workers;
};

// A port on 127.0.0.1 that nothing listens on (bound, then closed).
int UnusedPort();

}  // namespace loo::test
