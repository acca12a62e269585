#pragma once
// A small HTTP(S) server bound to 127.0.0.1 only, on a free port chosen by the system.
// It serves the app's local media loopback, the demo server and the test fakes. Requests
// are handled on the server's own threads (several at once), so a handler that waits does
// not hold up the others; handlers must therefore be thread-safe.
#include "platform/core/Types.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What a route takes as a request body. A body past `maxBytes` is refused with 413 before the
// route's handler runs (its bytes are read and dropped, never kept). With a spool folder, the
// parts of a multipart form that carry a file name, and a plain body, are written to files
// there as they arrive instead of being held in memory; the handler finds them through
// `contentPath` and `bodyPath`, and the files are removed once it returns (a handler that keeps
// one moves it away). Form fields are then held in memory up to 64 KiB each.
struct LoopbackBodyLimit {
    std::uint64_t maxBytes = 16ull << 20;
    std::string spoolFolder;
};

struct LoopbackRequest {
    struct FilePart {
        std::string name;
        std::string fileName;     // empty for a plain form field
        std::string contentType;
        std::string content;      // empty when the part was written to `contentPath`
        std::string contentPath{};  // the spooled part's file, on a route with a spool folder
        std::uint64_t size() const;
    };

    std::string method;
    std::string path;                                           // without the query
    std::string target;                                         // path and query as sent
    std::vector<std::pair<std::string, std::string>> query;     // decoded, in order
    std::vector<std::pair<std::string, std::string>> headers;   // as received
    std::string body;                                           // raw body (empty for multipart)
    std::string bodyPath;                                       // the spooled raw body's file
    std::vector<FilePart> parts;                                // multipart/form-data parts
    int remotePort = 0;     // the client's port: equal ports mean one reused connection

    std::optional<std::string> header(const std::string& name) const;   // case-insensitive
    std::optional<std::string> queryValue(const std::string& name) const;
};

struct LoopbackResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string contentType = "text/plain";
    std::string body;
    // Send the body in chunks of this size without a Content-Length (0: one piece with a
    // length).
    std::size_t chunkSize = 0;
    // Close the connection after sending the headers, without any body: the client sees
    // the connection lost.
    bool dropConnection = false;
    // Streams the body instead of `body`: called on the server's thread with the offset of
    // the next byte and the most it may add; it appends to `out` and returns true, or returns
    // false to abort the reply. With `contentLength` the reply has that length and Range
    // requests are served from the provider (offsets start at the range); without it the
    // reply is chunked and ends when the provider appends nothing. A range that starts past
    // the end is answered 416; one that runs past it is cut at the end.
    std::function<bool(std::uint64_t offset, std::size_t maxLength, std::string& out)> provider;
    std::optional<std::uint64_t> contentLength;

    void setHeader(const std::string& name, const std::string& value);
};

// The other end of a connection the server accepted.
struct LoopbackPeer {
    std::string address;   // "127.0.0.1"
    int port = 0;
};

class LoopbackHTTPServer {
public:
    using Handler = std::function<void(const LoopbackRequest&, LoopbackResponse&)>;

    // Plain HTTP.
    LoopbackHTTPServer();
    // HTTPS with the given certificate chain and private key (PEM texts).
    LoopbackHTTPServer(const std::string& certificatePem, const std::string& privateKeyPem);
    ~LoopbackHTTPServer();
    LoopbackHTTPServer(const LoopbackHTTPServer&) = delete;
    LoopbackHTTPServer& operator=(const LoopbackHTTPServer&) = delete;

    // Routes (safe to add while serving). A request goes to the handler of its exact path,
    // else to the longest matching prefix route, else to the fallback handler, else it is
    // answered 404. `method` "" matches every method; "GET" routes answer HEAD too. Each takes
    // bodies within its limit.
    void route(const std::string& method, const std::string& path, Handler handler, LoopbackBodyLimit limit = {});
    void routePrefix(const std::string& method, const std::string& prefix, Handler handler, LoopbackBodyLimit limit = {});
    void setHandler(Handler handler, LoopbackBodyLimit limit = {});   // the fallback

    // How long a connection may send nothing (before a request, between two, or part-way
    // through one) before the server closes it, in whole seconds (at least 1). Set before
    // start().
    static constexpr int kIdleTimeout = 5;
    void setIdleTimeout(int seconds);
    // Told of every connection the server accepts, before any of its requests, and of its end
    // once the server has closed it; on the server's threads. Set before start().
    using ConnectionObserver = std::function<void(const LoopbackPeer&)>;
    void setConnectionObservers(ConnectionObserver accepted, ConnectionObserver disconnected);

    // Binds 127.0.0.1 on `port` (0: a free port the system picks) and serves on a thread of
    // its own. Returns false (with the reason in lastError()) when the server cannot start:
    // a bad certificate or key, or a port already in use.
    bool start(int port = 0);
    // Stops serving and waits for the server's threads (never call it from a handler).
    // Safe to call twice.
    void stop();

    bool isRunning() const;
    int port() const;
    bool isSecure() const;
    std::string baseURL() const;   // "http://127.0.0.1:<port>" or "https://..."
    const std::string& lastError() const;

    struct Impl;
private:
    std::unique_ptr<Impl> impl_;
};

// A plain client connection to a port of 127.0.0.1 that sends nothing by itself: the other
// side sees a connection open and close.
class LoopbackClientSocket {
public:
    LoopbackClientSocket() = default;
    ~LoopbackClientSocket();
    LoopbackClientSocket(const LoopbackClientSocket&) = delete;
    LoopbackClientSocket& operator=(const LoopbackClientSocket&) = delete;

    // Connects (closing a connection made before); false with the reason in `error`.
    bool connect(int port, std::string* error = nullptr);
    void disconnect();
    bool isConnected() const;
    int localPort() const;   // 0 when not connected

private:
    int fd_ = -1;
};
