/*
 * Answers HTTP requests on a loopback socket for the web tests. The constructor binds the socket,
 * listens and starts the accept thread, which hands each connection to a worker; the worker reads
 * one request, passes it to the handler and writes the reply. Handlers run on worker threads, so
 * two of them may run at the same time. The destructor raises the stop flag, which ends the accept
 * loop and cuts reply delays short, then joins the threads before it closes the listening socket.
 */
#include "tests/engine/web/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace loo::test {

namespace {

// Binding to port 0 makes the system pick a port, which getsockname reads back into port. The
// caller owns the returned descriptor, which is bound but not yet listening.
int BindLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

void SendAll(int fd, const std::string& s) {
    size_t off = 0;
    while (off < s.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
        // SIGPIPE could end the whole test process.
        ssize_t n = ::send(fd, s.data() + off, s.size() - off, MSG_NOSIGNAL);
        if (n <= 0) return;  // the client gave up (timeouts, refusals)
        off += size_t(n);
    }
}

// The leading line break in the key keeps the request line from matching. Positions found in the
// lowered copy also fit head, so the value keeps its own case. A missing header gives an empty
// string.
std::string Header(const std::string& head, const std::string& name) {
    // Case-insensitive search for "\r\nName:".
    std::string lower = head, key = "\r\n" + name + ":";
    for (auto& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (auto& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
    size_t p = lower.find(key);
    if (p == std::string::npos) return {};
    p += key.size();
    size_t e = head.find("\r\n", p);
    std::string v = head.substr(p, e - p);
    while (!v.empty() && v.front() == ' ') v.erase(v.begin());
    return v;
}

}  // namespace

TestHttpServer::TestHttpServer(Handler handler) : m_handler(std::move(handler)) {
    m_listen = BindLoopback(m_port);
    ::listen(m_listen, 16);
    m_acceptor = std::thread([this] { AcceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
    {
        // Setting the flag under the mutex keeps a worker that has just checked it from missing
        // the wake-up and sleeping out its full delay.
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_cv.notify_all();
    // Only the accept thread adds workers, so once it is joined the vector can be walked without a
    // lock.
    m_acceptor.join();
    for (auto& t : m_workers) t.join();
    ::close(m_listen);
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void TestHttpServer::AcceptLoop() {
    while (!m_stop) {
        pollfd p{m_listen, POLLIN, 0};
        // The 20 ms timeout bounds how long the loop takes to notice m_stop when nobody connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        m_workers.emplace_back([this, fd] { Serve(fd); });
    }
}

void TestHttpServer::Serve(int fd) {
    std::string data;
    char buf[4096];
    size_t headEnd = std::string::npos;
    size_t want = 0;
    while (true) {
        if (headEnd == std::string::npos) {
            headEnd = data.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                std::string len = Header(data.substr(0, headEnd + 2), "Content-Length");
                // The total size to wait for: a head ending at 60 with a length of 5 gives 60 + 4
                // + 5 = 69 bytes.
                want = headEnd + 4 + (len.empty() ? 0 : std::stoul(len));
            }
        }
        if (headEnd != std::string::npos && data.size() >= want) break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) break;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        data.append(buf, size_t(n));
    }
    if (headEnd == std::string::npos) {
        ::close(fd);
        return;
    }
    ++m_requests;
    HttpRequest req;
    std::string head = data.substr(0, headEnd + 2);
    // For "POST /echo HTTP/1.1" the spaces are at 4 and 10, so the path is the 5 characters from
    // 5.
    size_t sp1 = head.find(' '), sp2 = head.find(' ', sp1 + 1);
    req.method = head.substr(0, sp1);
    req.path = head.substr(sp1 + 1, sp2 - sp1 - 1);
    req.contentType = Header(head, "Content-Type");
    req.body = data.substr(headEnd + 4);
    HttpReply reply = m_handler(req);
    if (reply.delayMs > 0) {
        std::unique_lock lock(m_mutex);
        m_cv.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return m_stop.load(); });
    }
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Type: application/json\r\n";
    if (reply.sendLength) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n" + reply.body;
    SendAll(fd, out);
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

int UnusedPort() {
    int port = 0;
    int fd = BindLoopback(port);
    ::close(fd);
    return port;
}

}  // namespace loo::test
