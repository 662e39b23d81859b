/*
 * Answers HTTP requests on a local port from a table of prepared responses, so client code can be
 * tested over real sockets. The constructor listens before it starts the thread, so once it
 * returns the port is known and clients can connect. Loop takes one connection at a time and gives
 * it to Handle, which reads the request, looks up the path and writes the reply. The test's thread
 * and the server's thread share the responses, the hit counts and the fallback, all under one
 * mutex. The destructor wakes the loop through a pipe and joins the thread before it closes the
 * descriptors.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Norq::Testing {

// A small HTTP/1.0 server on 127.0.0.1 with canned answers per path, on a thread of its own. It can
// answer with any status, redirect, stall (accept and never answer), and send bodies with or without
// announcing their length. Port 0 picks a free port.
class LocalHttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        // Sent as Location (with a 302 unless the status says otherwise).
        std::string location;
        // Accept the request and never answer.
        bool stall = false;
        // Without it the body runs until the connection closes, so only counting it shows its size.
        bool announceLength = true;
    };
    // Answers for paths with no canned response; nullopt: 404.
    using Fallback = std::function<std::optional<Response>(const std::string& path)>;

    // Throws std::runtime_error when the address is not valid IPv4 or cannot be bound. The
    // destructor does not run for a constructor that throws, so the failure paths close the
    // listening socket themselves.
    explicit LocalHttpServer(int port = 0, const std::string& address = "127.0.0.1") {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        if (listen_ < 0) throw std::runtime_error("no socket");
        // Lets a fixed port be bound again while connections of an earlier server still linger in
        // TIME_WAIT.
        int one = 1;
        setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        if (inet_pton(AF_INET, address.c_str(), &a.sin_addr) != 1 ||
            bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 16) != 0) {
            close(listen_);
            throw std::runtime_error("cannot listen on " + address + ":" + std::to_string(port));
        }
        // With port 0 the kernel chooses at bind, so the real number has to be read back from the
        // socket.
        socklen_t len = sizeof a;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        if (pipe(wake_) != 0) {
            close(listen_);
            throw std::runtime_error("no pipe");
        }
        // Started last, because Loop reads listen_ and wake_ at once. By now the members declared
        // after thread_ are constructed too.
        thread_ = std::thread([this] { Loop(); });
    }

    ~LocalHttpServer() {
        stop_ = true;
        // Loop polls without a timeout and would not notice stop_ alone; this byte makes wake_[0]
        // readable and ends the wait.
        const char c = 0;
        [[maybe_unused]] auto n = write(wake_[1], &c, 1);
        thread_.join();
        // stalled_ has no lock of its own: only the server thread fills it, and that thread has
        // been joined by now.
        for (int fd : stalled_) close(fd);
        close(listen_);
        close(wake_[0]);
        close(wake_[1]);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return port_; }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string Url(const std::string& path) const { return Base() + path; }

    void Serve(const std::string& path, Response r) {
        std::lock_guard lock(mutex_);
        responses_[path] = std::move(r);
    }
    void Serve(const std::string& path, int status, std::string body, std::string type = "text/plain") {
        Response r;
        r.status = status;
        r.body = std::move(body);
        r.contentType = std::move(type);
        Serve(path, std::move(r));
    }
    // The fallback is called on the server thread, so whatever it captures must bear use from
    // there.
    void SetFallback(Fallback f) {
        std::lock_guard lock(mutex_);
        fallback_ = std::move(f);
    }
    // Requests seen for a path.
    int Hits(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = hits_.find(path);
        // Handle counts before it picks an answer, so stalled and 404 requests are included. The
        // key is the request target as sent, query string and all.
        return it == hits_.end() ? 0 : it->second;
    }
    int TotalHits() const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (auto& [p, k] : hits_) n += k;
        return n;
    }

private:
    void Loop() {
        while (!stop_) {
            pollfd fds[2] = {{listen_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
            // An interrupted poll only leads back to the check of stop_.
            if (poll(fds, 2, -1) < 0) continue;
            if (fds[1].revents) break;
            if (!(fds[0].revents & POLLIN)) continue;
            const int fd = accept(listen_, nullptr, nullptr);
            if (fd >= 0) Handle(fd);
        }
    }

    // Takes over the descriptor: it is either closed after the reply or parked in stalled_ until
    // the destructor.
    void Handle(int fd) {
        std::string request;
        char buf[4096];
        // Reads up to the blank line that ends the headers, giving up after 2 seconds without data
        // or once 65536 bytes are reached. Whatever has arrived by then is still answered; without
        // a space in it the path stays "/".
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 2000) <= 0) break;
            const ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<std::size_t>(n));
        }
        std::string path = "/";
        const std::size_t sp = request.find(' ');
        if (sp != std::string::npos) {
            // For "GET /a?b HTTP/1.0" the spaces are at 3 and 8, so 8 - 3 - 1 = 4 characters from
            // position 4 give "/a?b".
            const std::size_t sp2 = request.find(' ', sp + 1);
            path = request.substr(sp + 1, sp2 == std::string::npos ? std::string::npos : sp2 - sp - 1);
        }
        std::optional<Response> r;
        Fallback fallback;
        {
            // Both are copied out under the lock and used after it is released. The fallback may
            // therefore call Serve or Hits itself without locking the mutex twice.
            std::lock_guard lock(mutex_);
            ++hits_[path];
            if (auto it = responses_.find(path); it != responses_.end()) r = it->second;
            fallback = fallback_;
        }
        if (!r && fallback) r = fallback(path);
        if (!r) {
            r = Response{};
            r->status = 404;
            r->body = "not found";
        }
        if (r->stall) {
            stalled_.push_back(fd);
            return;
        }
        int status = r->status;
        // The default 200 with a location becomes 302, while an explicit 301 is kept.
        if (!r->location.empty() && (status < 300 || status > 399)) status = 302;
        std::string head = "HTTP/1.0 " + std::to_string(status) + " " + Reason(status) + "\r\n";
        head += "Content-Type: " + r->contentType + "\r\n";
        if (!r->location.empty()) head += "Location: " + r->location + "\r\n";
        if (r->announceLength) head += "Content-Length: " + std::to_string(r->body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        if (SendAll(fd, head)) SendAll(fd, r->body);
        shutdown(fd, SHUT_WR);
        close(fd);
    }

    static bool SendAll(int fd, const std::string& data) {
        std::size_t sent = 0;
        // send may take only part of the data, so each round goes on from what was sent; empty
        // data succeeds at once.
        while (sent < data.size()) {
            // A client that gave up closes its end: no SIGPIPE for the test process.
            const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    static const char* Reason(int status) {
        switch (status) {
            case 200:
                return "OK";
            case 301:
                return "Moved Permanently";
            case 302:
                return "Found";
            case 404:
                return "Not Found";
            case 500:
                return "Internal Server Error";
            default:
                return "Status";
        }
    }

    int listen_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<int> stalled_;
    // Mutable so that the const counters can lock it.
    mutable std::mutex mutex_;
    std::map<std::string, Response> responses_;
    std::map<std::string, int> hits_;
    Fallback fallback_;
};

}  // namespace Norq::Testing
