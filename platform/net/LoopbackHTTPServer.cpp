// The loopback server over cpp-httplib.
#include "platform/net/LoopbackHTTPServer.h"

#include "platform/core/URL.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <list>
#include <map>
#include <functional>
#include <mutex>
#include <chrono>
#include <thread>
#include <type_traits>
#include <vector>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <arpa/inet.h>
#include <dirent.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <poll.h>
#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool sameHeaderName(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::vector<std::pair<std::string, std::string>> parsePairs(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t i = 0;
    while (i <= text.size() && !text.empty()) {
        auto amp = text.find('&', i);
        std::string piece = text.substr(i, amp == std::string::npos ? std::string::npos : amp - i);
        if (!piece.empty()) {
            auto eq = piece.find('=');
            if (eq == std::string::npos) {
                out.emplace_back(URLEncoding::decodeFormComponent(piece), "");
            } else {
                out.emplace_back(URLEncoding::decodeFormComponent(piece.substr(0, eq)), URLEncoding::decodeFormComponent(piece.substr(eq + 1)));
            }
        }
        if (amp == std::string::npos) break;
        i = amp + 1;
    }
    return out;
}

// The server's threads: one more is started whenever a job arrives and every thread is busy
// (a held or slow reply), so none starves the others. A thread left idle for `retireAfter`
// seconds ends, so a burst of work leaves no crowd of threads behind; a server that handles a
// few requests starts a few threads, not a fixed pool of them.
class GrowingThreadPool : public httplib::TaskQueue {
public:
    // `maxThreads` 0: as many as there are jobs at once.
    explicit GrowingThreadPool(double retireAfter, std::size_t maxThreads = 0)
        : retireAfter_(retireAfter), maxThreads_(maxThreads) {}
    ~GrowingThreadPool() override { shutdown(); }

    void enqueue(std::function<void()> fn) override {
        std::unique_lock<std::mutex> lock(mutex_);
        joinRetiredLocked();
        jobs_.push_back(std::move(fn));
        if (idle_ < jobs_.size() && (maxThreads_ == 0 || threads_.size() < maxThreads_)) {
            threads_.emplace_back();
            auto self = std::prev(threads_.end());
            *self = std::thread([this, self] { work(self); });
        }
        lock.unlock();
        wake_.notify_one();
    }

    void shutdown() override {
        std::list<std::thread> threads;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            threads.swap(threads_);
        }
        wake_.notify_all();
        for (auto& t : threads) t.join();
        std::lock_guard<std::mutex> lock(mutex_);
        joinRetiredLocked();
    }

private:
    void work(std::list<std::thread>::iterator self) {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            ++idle_;
            const bool woken = wake_.wait_for(lock, std::chrono::duration<double>(retireAfter_),
                                              [&] { return !jobs_.empty() || stopping_; });
            --idle_;
            if (jobs_.empty()) {
                // Stopping (shutdown joins this thread), or idle long enough to end: the thread
                // hands its own handle over to be joined by the next one to enqueue or stop.
                if (!woken && !stopping_) {
                    retired_.push_back(std::move(*self));
                    threads_.erase(self);
                }
                return;
            }
            auto fn = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            fn();
            lock.lock();
        }
    }

    void joinRetiredLocked() {
        for (auto& t : retired_) t.join();   // each has returned from work(), or is about to
        retired_.clear();
    }

    const double retireAfter_;
    const std::size_t maxThreads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::list<std::thread> threads_;
    std::vector<std::thread> retired_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

// The library listens with a backlog of 5: a burst of connections past it waits for the
// client's connect to try again (a second, then three, ...). The listening socket is reached
// here to give it the system's full backlog once bound.
template <class Base>
class BacklogServer : public Base {
public:
    using Base::Base;
    void widenBacklog() {
        if (this->svr_sock_ != INVALID_SOCKET) ::listen(this->svr_sock_, SOMAXCONN);
    }
};

// One accepted connection between its requests: the socket, a secure connection's TLS state,
// the bytes read past the last request (a client may send the next one early), and how many
// requests it has had.
struct ParkedConnection {
    int fd = -1;
    SSL* ssl = nullptr;        // none on the plain server
    bool handshaken = false;   // the TLS handshake is done
    std::string buffered;
    std::size_t requests = 0;
    LoopbackPeer peer;
    double idleUntil = 0;   // steady seconds

    // Whether bytes of a next request are already read (here or inside the TLS state), so
    // that the socket may have nothing left to wake the watcher with.
    bool hasPending() const { return !buffered.empty() || (ssl && SSL_has_pending(ssl) == 1); }
};

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Waits up to `timeoutMs` for `events` on `fd`; true when they (or the connection's end) came.
bool waitForSocket(int fd, short events, int timeoutMs) {
    pollfd p{fd, events, 0};
    int r;
    do {
        r = ::poll(&p, 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    return r > 0 && (p.revents & (events | POLLHUP | POLLERR));
}

// The library's stream over a parked connection's socket for one request: reads come from the
// bytes kept from before first, each read and write waits `timeout` seconds at most. A secure
// connection's socket does not block: its TLS reads and writes wait here for the socket.
class ParkedStream : public httplib::Stream {
public:
    ParkedStream(ParkedConnection& c, int timeout) : c_(c), timeoutMs_(timeout * 1000) {}
    bool is_readable() const override {
        return !c_.buffered.empty() || (c_.ssl && SSL_pending(c_.ssl) > 0) || wait(POLLIN);
    }
    bool is_writable() const override { return wait(POLLOUT); }
    ssize_t read(char* ptr, size_t size) override {
        if (c_.ssl) return secureRead(ptr, size);
        if (c_.buffered.empty()) {
            if (!wait(POLLIN)) return -1;
            char chunk[4096];
            ssize_t n;
            do {
                n = ::recv(c_.fd, chunk, sizeof chunk, 0);
            } while (n < 0 && errno == EINTR);
            if (n <= 0) return n;
            c_.buffered.assign(chunk, static_cast<std::size_t>(n));
        }
        const std::size_t n = std::min(size, c_.buffered.size());
        std::memcpy(ptr, c_.buffered.data(), n);
        c_.buffered.erase(0, n);
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (c_.ssl) return secureWrite(ptr, size);
        if (!wait(POLLOUT)) return -1;
        ssize_t n;
        do {
            n = ::send(c_.fd, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = c_.peer.address;
        port = c_.peer.port;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_in local{};
        socklen_t length = sizeof local;
        ip = "127.0.0.1";
        port = getsockname(c_.fd, reinterpret_cast<sockaddr*>(&local), &length) == 0 ? ntohs(local.sin_port) : 0;
    }
    socket_t socket() const override { return c_.fd; }

private:
    bool wait(short events) const { return waitForSocket(c_.fd, events, timeoutMs_); }

    // Waits for what the TLS state asks for after a call that could not go on; false when
    // it failed or the socket stayed silent past the time-out.
    bool waitForTLS(int result) const {
        const int error = SSL_get_error(c_.ssl, result);
        if (error == SSL_ERROR_WANT_READ) return wait(POLLIN);
        if (error == SSL_ERROR_WANT_WRITE) return wait(POLLOUT);
        return false;
    }
    ssize_t secureRead(char* ptr, size_t size) {
        const int most = static_cast<int>(std::min<size_t>(size, 1 << 30));
        for (;;) {
            ERR_clear_error();
            const int n = SSL_read(c_.ssl, ptr, most);
            if (n > 0) return n;
            if (SSL_get_error(c_.ssl, n) == SSL_ERROR_ZERO_RETURN) return 0;   // the peer closed
            if (!waitForTLS(n)) return -1;
        }
    }
    ssize_t secureWrite(const char* ptr, size_t size) {
        const int most = static_cast<int>(std::min<size_t>(size, 1 << 30));
        for (;;) {
            ERR_clear_error();
            const int n = SSL_write(c_.ssl, ptr, most);
            if (n > 0) return n;
            if (!waitForTLS(n)) return -1;
        }
    }

    ParkedConnection& c_;
    int timeoutMs_;
};

// What the server's start and stop reach on either kind of server.
class ConnectionParking {
public:
    virtual ~ConnectionParking() = default;
    virtual void widenListening() = 0;
    virtual void startParking(int idleSeconds, std::size_t maxRequests, LoopbackHTTPServer::ConnectionObserver accepted,
                              LoopbackHTTPServer::ConnectionObserver disconnected) = 0;
    virtual void stopParking() = 0;
};

// The server, plain or secure: a connection holds a thread only while its TLS handshake runs
// or one of its requests is read, handled and answered. Between requests (and before its first
// one) it waits in one epoll set watched by one thread, so thousands of idle keep-alive
// connections cost a few threads, not one each. A connection that stays idle past the idle
// time-out is closed.
template <class Base>
class ParkingServer : public BacklogServer<Base>, public ConnectionParking {
public:
    static constexpr bool kSecure = std::is_base_of_v<httplib::SSLServer, Base>;
    using BacklogServer<Base>::BacklogServer;
    ~ParkingServer() override { stopParking(); }

    void widenListening() override { this->widenBacklog(); }

    // Before the server listens: the idle time-out, the most requests per connection, and
    // who hears of connections opening and closing.
    void startParking(int idleSeconds, std::size_t maxRequests, LoopbackHTTPServer::ConnectionObserver accepted,
                      LoopbackHTTPServer::ConnectionObserver disconnected) override {
        stopParking();
        idleSeconds_ = idleSeconds;
        maxRequests_ = maxRequests;
        accepted_ = std::move(accepted);
        disconnected_ = std::move(disconnected);
        epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
        wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        epoll_event e{};
        e.events = EPOLLIN;
        e.data.fd = wake_;
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &e);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = false;
        }
        rounds_ = std::make_unique<GrowingThreadPool>(idleSeconds);
        watcher_ = std::thread([this] { watch(); });
    }

    // After the server stopped listening: ends the watching thread, waits for the requests
    // being served, and closes every connection left.
    void stopParking() override {
        if (!watcher_.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        std::uint64_t one = 1;
        (void)!::write(wake_, &one, sizeof one);
        watcher_.join();
        for (auto& [fd, c] : snapshot()) ::shutdown(fd, SHUT_RDWR);   // ends reads under way
        rounds_->shutdown();
        rounds_.reset();
        std::map<int, std::shared_ptr<ParkedConnection>> left;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            left.swap(parked_);
        }
        for (auto& [fd, c] : left) closeConnection(c);
        ::close(epoll_);
        ::close(wake_);
        epoll_ = wake_ = -1;
    }

private:
    // Runs on one of the library's threads right after the accept: the connection is parked
    // until it has something to read, and the thread is free again at once. A secure one
    // shakes hands once its client has begun to.
    bool process_and_close_socket(socket_t sock) override {
        auto c = std::make_shared<ParkedConnection>();
        c->fd = sock;
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        if (getpeername(sock, reinterpret_cast<sockaddr*>(&peer), &length) == 0) {
            char text[INET_ADDRSTRLEN] = {};
            inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
            c->peer = {text, ntohs(peer.sin_port)};
        }
        if constexpr (kSecure) {
            c->ssl = SSL_new(this->ssl_context());
            const int flags = ::fcntl(sock, F_GETFL, 0);
            if (!c->ssl || flags < 0 || ::fcntl(sock, F_SETFL, flags | O_NONBLOCK) != 0 || SSL_set_fd(c->ssl, sock) != 1) {
                closeConnection(c);
                return true;
            }
        }
        if (accepted_) accepted_(c->peer);
        park(c);
        return true;
    }

    void park(const std::shared_ptr<ParkedConnection>& c) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (stopping_ || epoll_ < 0) {
            lock.unlock();
            closeConnection(c);
            return;
        }
        c->idleUntil = steadySeconds() + idleSeconds_;
        parked_[c->fd] = c;
        epoll_event e{};
        e.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
        e.data.fd = c->fd;
        if (::epoll_ctl(epoll_, EPOLL_CTL_MOD, c->fd, &e) != 0 && ::epoll_ctl(epoll_, EPOLL_CTL_ADD, c->fd, &e) != 0) {
            parked_.erase(c->fd);
            lock.unlock();
            closeConnection(c);
        }
    }

    void watch() {
        std::vector<epoll_event> events(256);
        double nextSweep = 0;
        for (;;) {
            const int n = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), static_cast<int>(kSweepSeconds * 1000));
            std::vector<std::shared_ptr<ParkedConnection>> ready, expired;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (stopping_) return;
                for (int i = 0; i < n; ++i) {
                    if (events[static_cast<std::size_t>(i)].data.fd == wake_) continue;
                    auto found = parked_.find(events[static_cast<std::size_t>(i)].data.fd);
                    if (found == parked_.end()) continue;
                    ready.push_back(found->second);
                    parked_.erase(found);
                }
                // The idle ones are looked for a few times a second, not at every wake: with
                // thousands parked, a look at each would hold up every request.
                const double now = steadySeconds();
                if (now >= nextSweep) {
                    nextSweep = now + kSweepSeconds;
                    for (auto it = parked_.begin(); it != parked_.end();) {
                        if (it->second->idleUntil <= now) {
                            expired.push_back(it->second);
                            it = parked_.erase(it);
                        } else {
                            ++it;
                        }
                    }
                }
            }
            for (auto& c : expired) closeConnection(c);
            for (auto& c : ready) rounds_->enqueue([this, c] { serveOne(c); });
        }
    }

    // The TLS handshake of a secure connection whose client has begun it, within the idle
    // time-out.
    bool handshake(ParkedConnection& c) {
        const double until = steadySeconds() + idleSeconds_;
        for (;;) {
            ERR_clear_error();
            const int r = SSL_accept(c.ssl);
            if (r == 1) return true;
            const int error = SSL_get_error(c.ssl, r);
            const short events = error == SSL_ERROR_WANT_READ ? POLLIN : error == SSL_ERROR_WANT_WRITE ? POLLOUT : 0;
            const int left = static_cast<int>((until - steadySeconds()) * 1000);
            if (events == 0 || left <= 0 || !waitForSocket(c.fd, events, left)) return false;
        }
    }

    // One request of a connection (or a secure one's handshake), on a thread of the pool; then
    // it is parked again, served again at once when its next request has arrived already, or
    // closed.
    void serveOne(const std::shared_ptr<ParkedConnection>& c) {
        bool closed = stopping_;
        bool ok = true;
        if (!closed && c->ssl && !c->handshaken) {
            if (!handshake(*c)) return closeConnection(c);
            c->handshaken = true;
            if (!c->hasPending()) return park(c);
        }
        if (!closed) {
            ParkedStream stream(*c, idleSeconds_);
            const bool last = ++c->requests >= maxRequests_ || !this->is_running();
            ok = this->process_request(stream, last, closed, nullptr);
            if (!ok || last) closed = true;
        }
        if (closed) return closeConnection(c);
        if (c->hasPending()) {
            rounds_->enqueue([this, c] { serveOne(c); });
            return;
        }
        park(c);
    }

    void closeConnection(const std::shared_ptr<ParkedConnection>& c) {
        if (c->fd < 0) return;
        if (epoll_ >= 0) ::epoll_ctl(epoll_, EPOLL_CTL_DEL, c->fd, nullptr);
        if (c->ssl) {
            // A close notice if the socket takes it at once; the socket never waits for it.
            if (c->handshaken) {
                ERR_clear_error();
                SSL_shutdown(c->ssl);
            }
            SSL_free(c->ssl);
            c->ssl = nullptr;
        }
        ::shutdown(c->fd, SHUT_RDWR);
        ::close(c->fd);
        c->fd = -1;
        if (disconnected_) disconnected_(c->peer);
    }

    std::map<int, std::shared_ptr<ParkedConnection>> snapshot() {
        std::lock_guard<std::mutex> lock(mutex_);
        return parked_;
    }

    static constexpr double kSweepSeconds = 0.25;
    int idleSeconds_ = LoopbackHTTPServer::kIdleTimeout;
    std::size_t maxRequests_ = 1000;
    LoopbackHTTPServer::ConnectionObserver accepted_, disconnected_;
    int epoll_ = -1, wake_ = -1;
    std::mutex mutex_;
    std::atomic<bool> stopping_{false};   // changed under mutex_, read anywhere
    std::map<int, std::shared_ptr<ParkedConnection>> parked_;
    std::unique_ptr<GrowingThreadPool> rounds_;
    std::thread watcher_;
};
using PlainServer = ParkingServer<httplib::Server>;
using SecureServer = ParkingServer<httplib::SSLServer>;

// Fits the ranges of a request to a reply of `total` bytes, as the library then serves them:
// a suffix range becomes the last bytes, a range that runs past the end ends at the last
// byte, and a range that starts past the end is dropped. False when none is left.
bool fitRanges(httplib::Ranges& ranges, std::uint64_t total) {
    httplib::Ranges fitted;
    const auto last = static_cast<ssize_t>(total) - 1;
    for (auto [first, end] : ranges) {
        if (total == 0) break;
        if (first < 0) {
            if (end <= 0) continue;   // "bytes=-0" asks for nothing
            first = std::max<ssize_t>(0, last + 1 - end);
            end = last;
        } else {
            if (first > last) continue;
            if (end < 0 || end > last) end = last;
            if (end < first) continue;
        }
        fitted.emplace_back(first, end);
    }
    // Overlapping and adjacent ranges become one, in the order of the bytes: a request that
    // repeats "0-" a thousand times asks for the body once, not a thousand copies of it.
    std::sort(fitted.begin(), fitted.end());
    ranges.clear();
    for (const auto& range : fitted) {
        if (!ranges.empty() && range.first <= ranges.back().second + 1) {
            ranges.back().second = std::max(ranges.back().second, range.second);
        } else {
            ranges.push_back(range);
        }
    }
    return !ranges.empty();
}

// A request whose ranges stay more than this many apart once merged gets the whole body
// (200), as common servers answer it, rather than a multipart reply of many small pieces.
constexpr std::size_t kMostRanges = 16;

// A form field held in memory on a route whose files go to its spool folder.
constexpr std::uint64_t kSpooledFieldBytes = 64 * 1024;

// Files written for one request's body, removed when the request is done.
class SpoolFiles {
public:
    explicit SpoolFiles(std::string folder) : folder_(std::move(folder)) {}
    ~SpoolFiles() {
        close();
        for (const auto& path : paths_) ::unlink(path.c_str());
    }
    SpoolFiles(const SpoolFiles&) = delete;
    SpoolFiles& operator=(const SpoolFiles&) = delete;

    // Starts a new file (ending the last one); its path, or none when it cannot be made.
    std::optional<std::string> open() {
        close();
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        std::string pattern = folder_ + "/upload-XXXXXX";
        fd_ = ::mkstemp(pattern.data());
        if (fd_ < 0) return std::nullopt;
        paths_.push_back(pattern);
        return pattern;
    }
    bool write(const char* data, std::size_t length) {
        while (length > 0) {
            if (fd_ < 0) return false;
            const ssize_t n = ::write(fd_, data, length);
            if (n <= 0) return false;
            data += n;
            length -= static_cast<std::size_t>(n);
        }
        return true;
    }
    bool close() {
        if (fd_ < 0) return true;
        const bool ok = ::close(fd_) == 0;
        fd_ = -1;
        return ok;
    }

private:
    std::string folder_;
    std::vector<std::string> paths_;
    int fd_ = -1;
};

void answerStatus(httplib::Response& out, int status, const std::string& text) {
    out.status = status;
    out.set_content(text, "text/plain");
}

// Calls `each` with every connected socket of the process whose local end is 127.0.0.1:`port`
// (the accepted side of a connection to a server on that port), found through /proc/self/fd.
void forEachConnection(int port, const std::function<void(int fd, const sockaddr_in& peer)>& each) {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        char* end = nullptr;
        long fd = std::strtol(entry->d_name, &end, 10);
        if (!end || *end != '\0' || fd == dirfd(dir)) continue;
        struct stat st {};
        if (fstat(static_cast<int>(fd), &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
        sockaddr_storage local{};
        socklen_t len = sizeof local;
        if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &len) != 0) continue;
        if (local.ss_family != AF_INET) continue;
        const auto* in = reinterpret_cast<const sockaddr_in*>(&local);
        if (ntohs(in->sin_port) != port || ntohl(in->sin_addr.s_addr) != INADDR_LOOPBACK) continue;
        sockaddr_storage peer{};
        socklen_t peerLen = sizeof peer;
        // Only connected sockets: the listening one has no peer.
        if (getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0) continue;
        if (peer.ss_family != AF_INET) continue;
        each(static_cast<int>(fd), *reinterpret_cast<const sockaddr_in*>(&peer));
    }
    closedir(dir);
}

// The server keeps idle keep-alive connections open until they time out, and stopping
// waits for them. Shutting down the accepted sockets of our port ends those waits at once.
void shutdownAcceptedConnections(int port) {
    forEachConnection(port, [](int fd, const sockaddr_in&) { shutdown(fd, SHUT_RDWR); });
}

}  // namespace

LoopbackClientSocket::~LoopbackClientSocket() { disconnect(); }

bool LoopbackClientSocket::connect(int port, std::string* error) {
    disconnect();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || port <= 0 || port > 65535 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (error) *error = port <= 0 || port > 65535 ? "no such port" : std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void LoopbackClientSocket::disconnect() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

bool LoopbackClientSocket::isConnected() const { return fd_ >= 0; }

int LoopbackClientSocket::localPort() const {
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (fd_ < 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &length) != 0) return 0;
    return ntohs(local.sin_port);
}

std::optional<std::string> LoopbackRequest::header(const std::string& name) const {
    for (const auto& [k, v] : headers) {
        if (sameHeaderName(k, name)) return v;
    }
    return std::nullopt;
}

std::optional<std::string> LoopbackRequest::queryValue(const std::string& name) const {
    for (const auto& [k, v] : query) {
        if (k == name) return v;
    }
    return std::nullopt;
}

std::uint64_t LoopbackRequest::FilePart::size() const {
    if (contentPath.empty()) return content.size();
    struct stat st {};
    return ::stat(contentPath.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

void LoopbackResponse::setHeader(const std::string& name, const std::string& value) {
    std::erase_if(headers, [&](const auto& h) { return sameHeaderName(h.first, name); });
    headers.emplace_back(name, value);
}

struct LoopbackHTTPServer::Impl {
    std::unique_ptr<httplib::Server> server;
    bool secure = false;
    std::string error;
    struct Route {
        std::string method;
        std::string path;
        bool prefix = false;
        LoopbackHTTPServer::Handler handler;
        LoopbackBodyLimit limit;
    };
    std::mutex routesMutex;
    std::vector<Route> routes;
    LoopbackHTTPServer::Handler handler;
    LoopbackBodyLimit handlerLimit;

    // The handler a request goes to (none: 404) and the body it takes.
    struct Chosen {
        LoopbackHTTPServer::Handler handler;
        LoopbackBodyLimit limit;
    };
    Chosen choose(const std::string& method, const std::string& path) {
        std::lock_guard<std::mutex> lock(routesMutex);
        auto methodMatches = [&](const Route& r) {
            return r.method.empty() || r.method == method || (r.method == "GET" && method == "HEAD");
        };
        const Route* best = nullptr;
        for (const auto& r : routes) {
            if (!methodMatches(r)) continue;
            if (!r.prefix && r.path == path) return {r.handler, r.limit};
            if (r.prefix && path.rfind(r.path, 0) == 0 && (!best || r.path.size() > best->path.size())) best = &r;
        }
        return best ? Chosen{best->handler, best->limit} : Chosen{handler, handlerLimit};
    }

    // The largest body any route takes: the library reads no longer one (GET bodies included).
    std::uint64_t largestBody() {
        std::lock_guard<std::mutex> lock(routesMutex);
        std::uint64_t largest = handlerLimit.maxBytes;
        for (const auto& r : routes) largest = std::max(largest, r.limit.maxBytes);
        return largest;
    }

    void addRoute(Route route) {
        std::lock_guard<std::mutex> lock(routesMutex);
        std::erase_if(routes, [&](const Route& r) {
            return r.method == route.method && r.path == route.path && r.prefix == route.prefix;
        });
        routes.push_back(std::move(route));
    }
    std::thread thread;
    std::atomic<int> port{0};
    int idleTimeout = LoopbackHTTPServer::kIdleTimeout;
    LoopbackHTTPServer::ConnectionObserver accepted, disconnected;
    std::atomic<bool> running{false};
    std::atomic<bool> listenEnded{false};   // the serving thread's listen returned
    std::mutex lifecycle;

    // `body` and `parts` are the request's content when a content reader read it (POST, PUT
    // and PATCH); otherwise they come from the library's request.
    void serve(const httplib::Request& in, httplib::Response& out) { serve(in, out, choose(in.method, in.path)); }

    void serve(const httplib::Request& in, httplib::Response& out, const Chosen& chosen, std::string* body = nullptr,
               std::vector<LoopbackRequest::FilePart>* parts = nullptr, const std::string& bodyPath = {}) {
        LoopbackRequest req;
        req.method = in.method;
        req.path = in.path;
        req.target = in.target;
        req.remotePort = in.remote_port;
        for (const auto& [k, v] : in.headers) req.headers.emplace_back(k, v);
        if (auto q = in.target.find('?'); q != std::string::npos) req.query = parsePairs(in.target.substr(q + 1));
        if (parts && in.is_multipart_form_data()) {
            req.parts = std::move(*parts);
        } else if (in.is_multipart_form_data()) {
            for (const auto& [name, part] : in.files) {
                req.parts.push_back({part.name, part.filename, part.content_type, part.content});
            }
        } else {
            req.body = body ? std::move(*body) : in.body;
            req.bodyPath = bodyPath;
        }

        LoopbackResponse res;
        res.status = 404;
        res.body = "Not Found";
        if (chosen.handler) {
            res.status = 200;
            res.body.clear();
            chosen.handler(req, res);
        }

        // A plain reply to a Range request goes out as the asked-for part (206); the
        // server cuts the body and writes Content-Range. The ranges are fitted to the reply
        // first (the request is the server's own until the reply is written): none left is
        // 416 with the reply's length.
        // Too many pieces are answered whole; any other reply (an error, a chunked one) goes
        // out whole too, never cut by the request's ranges.
        auto& ranges = const_cast<httplib::Request&>(in).ranges;
        bool partial = res.status == 200 && !ranges.empty() && res.chunkSize == 0 && !res.dropConnection &&
                       (!res.provider || res.contentLength);
        if (partial) {
            const std::uint64_t total = res.provider ? *res.contentLength : res.body.size();
            if (!fitRanges(ranges, total)) {
                ranges.clear();
                for (const auto& [k, v] : res.headers) out.set_header(k, v);
                out.status = 416;
                out.set_header("Content-Range", "bytes */" + std::to_string(total));
                return;
            }
            if (ranges.size() > kMostRanges) partial = false;
        }
        if (!partial) ranges.clear();
        out.status = partial ? 206 : res.status;
        for (const auto& [k, v] : res.headers) out.set_header(k, v);
        if (res.dropConnection) {
            // Headers go out, then the provider refuses to write: the connection closes
            // with the reply unfinished.
            out.set_chunked_content_provider(res.contentType, [](size_t, httplib::DataSink&) { return false; });
        } else if (res.provider && res.contentLength) {
            auto provider = res.provider;
            out.set_content_provider(static_cast<size_t>(*res.contentLength), res.contentType,
                                     [provider](size_t offset, size_t length, httplib::DataSink& sink) {
                                         std::string piece;
                                         if (!provider(offset, std::min<size_t>(length, 64 * 1024), piece)) return false;
                                         if (piece.empty()) return false;   // short of the promised length
                                         return sink.write(piece.data(), std::min(piece.size(), length));
                                     });
        } else if (res.provider) {
            auto provider = res.provider;
            out.set_chunked_content_provider(res.contentType, [provider](size_t offset, httplib::DataSink& sink) {
                std::string piece;
                if (!provider(offset, 64 * 1024, piece)) return false;
                if (piece.empty()) {
                    sink.done();
                    return true;
                }
                return sink.write(piece.data(), piece.size());
            });
        } else if (res.chunkSize > 0) {
            auto body = std::make_shared<std::string>(std::move(res.body));
            std::size_t chunk = res.chunkSize;
            out.set_chunked_content_provider(res.contentType, [body, chunk](size_t offset, httplib::DataSink& sink) {
                if (offset >= body->size()) {
                    sink.done();
                    return true;
                }
                std::size_t n = std::min(chunk, body->size() - offset);
                return sink.write(body->data() + offset, n);
            });
        } else {
            // As set_content, without a copy of the body.
            out.body = std::move(res.body);
            out.headers.erase("Content-Type");
            out.set_header("Content-Type", res.contentType);
        }
    }
};

LoopbackHTTPServer::LoopbackHTTPServer() : impl_(std::make_unique<Impl>()) {
    impl_->server = std::make_unique<PlainServer>();
}

LoopbackHTTPServer::LoopbackHTTPServer(const std::string& certificatePem, const std::string& privateKeyPem)
    : impl_(std::make_unique<Impl>()) {
    impl_->secure = true;
    BIO* certBio = BIO_new_mem_buf(certificatePem.data(), static_cast<int>(certificatePem.size()));
    BIO* keyBio = BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size()));
    X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    // Certificates after the first are the intermediate chain sent along with it.
    std::vector<X509*> chain;
    while (X509* extra = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr)) chain.push_back(extra);
    BIO_free(certBio);
    BIO_free(keyBio);
    if (!cert || !key) {
        impl_->error = !cert ? "the server certificate is not valid PEM" : "the private key is not valid PEM";
        if (cert) X509_free(cert);
        if (key) EVP_PKEY_free(key);
        for (X509* c : chain) X509_free(c);
        return;
    }
    auto server = std::make_unique<SecureServer>(cert, key);
    if (server->is_valid()) {
        for (X509* c : chain) {
            if (SSL_CTX_add1_chain_cert(server->ssl_context(), c) != 1) impl_->error = "the certificate chain could not be used";
        }
    } else {
        impl_->error = "the certificate and key do not belong together";
    }
    for (X509* c : chain) X509_free(c);
    X509_free(cert);
    EVP_PKEY_free(key);
    if (impl_->error.empty()) impl_->server = std::move(server);
}

LoopbackHTTPServer::~LoopbackHTTPServer() { stop(); }

void LoopbackHTTPServer::setHandler(Handler handler, LoopbackBodyLimit limit) {
    std::lock_guard<std::mutex> lock(impl_->routesMutex);
    impl_->handler = std::move(handler);
    impl_->handlerLimit = std::move(limit);
}

void LoopbackHTTPServer::route(const std::string& method, const std::string& path, Handler handler, LoopbackBodyLimit limit) {
    impl_->addRoute({method, path, false, std::move(handler), std::move(limit)});
}

void LoopbackHTTPServer::routePrefix(const std::string& method, const std::string& prefix, Handler handler,
                                     LoopbackBodyLimit limit) {
    impl_->addRoute({method, prefix, true, std::move(handler), std::move(limit)});
}

bool LoopbackHTTPServer::start(int requestedPort) {
    std::lock_guard<std::mutex> lock(impl_->lifecycle);
    if (impl_->running) return true;
    if (!impl_->server) {
        if (impl_->error.empty()) impl_->error = "the server could not be created";
        return false;
    }
    auto& server = *impl_->server;
    // Held or slow replies never starve the others: a thread is added whenever every one is
    // busy, and ends once it has had nothing to do for as long as a connection may idle. A
    // connection is parked between its requests, so an idle keep-alive connection holds no
    // thread; the library's own threads only park each new connection, which never waits: two
    // take every accept.
    const int idle = impl_->idleTimeout;
    auto* parking = dynamic_cast<ConnectionParking*>(&server);
    parking->startParking(idle, 1000, impl_->accepted, impl_->disconnected);
    server.new_task_queue = [idle] { return new GrowingThreadPool(idle, 2); };
    // Headers and body go out in separate writes: without TCP_NODELAY the body would wait
    // for the client's delayed ACK (some 40 ms per reply).
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(1000);
    // A connection that sends nothing, before its first request or between two, is closed
    // after the idle time-out, and so is one whose request stops coming in part-way: each
    // read of a request waits that long at most. A reply the handler holds (a long poll) is
    // not a read and waits as long as the handler does.
    server.set_keep_alive_timeout(idle);
    server.set_read_timeout(idle, 0);
    // Bodies the library reads itself (of GET and the like) are held to the largest route's.
    server.set_payload_max_length(static_cast<size_t>(impl_->largestBody()));
    auto serve = [this](const httplib::Request& in, httplib::Response& out) { impl_->serve(in, out); };
    // Bodies are read through a content reader: the library's own reading refuses a URL-encoded
    // form over 8 KB (413), a limit fixed when the library was built, which posts with long
    // texts exceed. Read here, a body is held to its route's limit, and goes to its spool
    // folder where the route has one.
    auto serveRead = [this](const httplib::Request& in, httplib::Response& out, const httplib::ContentReader& reader) {
        const Impl::Chosen chosen = impl_->choose(in.method, in.path);
        const LoopbackBodyLimit& limit = chosen.limit;
        const bool spool = !limit.spoolFolder.empty();
        SpoolFiles files(limit.spoolFolder);
        std::string body, bodyPath;
        std::vector<LoopbackRequest::FilePart> parts;
        std::uint64_t received = 0;
        bool tooLarge = false, unstored = false;
        // A body declared longer than the route takes is read and dropped whole.
        if (in.has_header("Content-Length")) {
            const std::string declared = in.get_header_value("Content-Length");
            char* end = nullptr;
            errno = 0;
            const unsigned long long length = std::strtoull(declared.c_str(), &end, 10);
            if (errno != 0 || !end || *end != '\0' || length > limit.maxBytes) tooLarge = true;
        }
        // Counts what arrives; false once the body is known to be refused (its bytes are then
        // only read).
        auto take = [&](std::size_t length) {
            received += length;
            if (received > limit.maxBytes) tooLarge = true;
            return !tooLarge && !unstored;
        };
        bool read = false;
        if (in.is_multipart_form_data()) {
            read = reader(
                [&](const httplib::MultipartFormData& file) {
                    if (tooLarge || unstored) return true;
                    parts.push_back({file.name, file.filename, file.content_type, {}, {}});
                    if (spool && !file.filename.empty()) {
                        if (auto path = files.open()) parts.back().contentPath = *path;
                        else unstored = true;
                    }
                    return true;
                },
                [&](const char* data, size_t length) {
                    if (!take(length) || parts.empty()) return true;
                    auto& part = parts.back();
                    if (!part.contentPath.empty()) {
                        if (!files.write(data, length)) unstored = true;
                    } else {
                        part.content.append(data, length);
                        if (spool && part.content.size() > kSpooledFieldBytes) tooLarge = true;
                    }
                    return true;
                });
        } else {
            if (spool && !tooLarge) {
                if (auto path = files.open()) bodyPath = *path;
                else unstored = true;
            }
            read = reader([&](const char* data, size_t length) {
                if (!take(length)) return true;
                if (!bodyPath.empty()) {
                    if (!files.write(data, length)) unstored = true;
                } else {
                    body.append(data, length);
                }
                return true;
            });
        }
        if (!files.close()) unstored = true;
        // The handler runs only for a body read whole, within the route's limit and stored.
        if (tooLarge || (!read && out.status == 413)) return answerStatus(out, 413, "Payload Too Large");
        if (!read) return answerStatus(out, 400, "Bad Request");
        if (unstored) return answerStatus(out, 507, "Insufficient Storage");
        impl_->serve(in, out, chosen, &body, &parts, bodyPath);
    };
    for (const char* pattern : {".*"}) {
        server.Get(pattern, serve);
        server.Post(pattern, serveRead);
        server.Put(pattern, serveRead);
        server.Patch(pattern, serveRead);
        server.Delete(pattern, serveRead);
        server.Options(pattern, serve);
    }
    server.set_exception_handler([](const httplib::Request&, httplib::Response& out, std::exception_ptr ep) {
        std::string what = "handler failed";
        try {
            if (ep) std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        out.status = 500;
        out.set_content(what, "text/plain");
    });

    // The library's default socket options include SO_REUSEPORT, which would let a second
    // server share a port that is already serving and take half of its connections. Only
    // SO_REUSEADDR is kept, so a restarted server can reuse its port right away.
    server.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    int port = requestedPort;
    if (requestedPort == 0) {
        port = server.bind_to_any_port("127.0.0.1");
    } else if (requestedPort < 0 || requestedPort > 65535 || !server.bind_to_port("127.0.0.1", requestedPort)) {
        port = -1;
    }
    if (port <= 0) {
        impl_->error = "could not bind 127.0.0.1:" + std::to_string(requestedPort);
        parking->stopParking();
        return false;
    }
    parking->widenListening();
    impl_->port = port;
    impl_->running = true;
    impl_->listenEnded = false;
    // The socket already listens: connections made before the thread runs wait in its queue.
    impl_->thread = std::thread([&server, impl = impl_.get()] {
        server.listen_after_bind();
        impl->listenEnded = true;
    });
    return true;
}

void LoopbackHTTPServer::stop() {
    std::lock_guard<std::mutex> lock(impl_->lifecycle);
    if (!impl_->running) return;
    // The library's stop only reaches a server whose thread has begun listening; a server
    // stopped at once after its start waits for that moment (which comes as the thread runs).
    while (!impl_->server->is_running() && !impl_->listenEnded)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    impl_->server->stop();
    shutdownAcceptedConnections(impl_->port);
    if (impl_->thread.joinable()) impl_->thread.join();
    if (auto* parking = dynamic_cast<ConnectionParking*>(impl_->server.get())) parking->stopParking();
    impl_->running = false;
}

void LoopbackHTTPServer::setIdleTimeout(int seconds) { impl_->idleTimeout = std::max(1, seconds); }

void LoopbackHTTPServer::setConnectionObservers(ConnectionObserver accepted, ConnectionObserver disconnected) {
    impl_->accepted = std::move(accepted);
    impl_->disconnected = std::move(disconnected);
}

bool LoopbackHTTPServer::isRunning() const { return impl_->running; }
int LoopbackHTTPServer::port() const { return impl_->port; }
bool LoopbackHTTPServer::isSecure() const { return impl_->secure; }
std::string LoopbackHTTPServer::baseURL() const {
    return std::string(impl_->secure ? "https" : "http") + "://127.0.0.1:" + std::to_string(impl_->port.load());
}
const std::string& LoopbackHTTPServer::lastError() const { return impl_->error; }
