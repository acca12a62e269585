#pragma once
// The HTTP client every network road of the app goes through.
//
// One worker thread drives libcurl's multi interface for every request of the process, so
// connections to a host are kept open and reused. TLS is always verified: either against
// the system's trust store (plain mode) or, when the request carries pinned certificates,
// against those certificates alone as trust anchors (the host name is checked in both modes).
//
// Requests are plain values (HTTPRequest); HTTPClient::shared().dataTask(...) and
// downloadTask(...) start them at once and return a handle that can cancel them. Progress
// and completion callbacks run on the main queue (RunLoop::main().post), in order: every
// progress call of a task arrives before its completion, and the completion runs exactly
// once. sendSynchronous() is the blocking form for background queues.
//
// A data task reports an HTTP status outside 200-299 as a reply, not an error: the caller
// reads statusCode (the request manager decides what a status means). Errors are transport
// failures in NSURLErrorDomain: -1000 bad URL, -1001 time-out, -1002 unsupported scheme,
// -1003 unknown host, -1004 cannot connect, -1005 connection lost, -1200 TLS failure, -1202
// untrusted certificate, -999 cancelled, -3000 download file not creatable.
// Callers that pass parameters as brace lists include platform/core/Json.h.
//
// Time-outs are idle time-outs, as the platform's request time-out was: a request fails
// with NSURLErrorTimedOut when nothing was sent or received for `timeout` seconds of
// Clock::uptime(). With the virtual test clock they fire as the run loop advances.
#include "platform/core/JsonFwd.h"
#include "platform/core/Types.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Error codes beyond those of platform/core/Types.h that the client reports.
namespace HTTPErrorCode {
inline constexpr long UnsupportedURL = -1002;
inline constexpr long CannotFindHost = -1003;
inline constexpr long SecureConnectionFailed = -1200;
inline constexpr long CannotWriteToFile = -3003;
inline constexpr long ResourceUnavailable = -1008;
}  // namespace HTTPErrorCode

// How a request uses the shared URL response cache (platform/net/URLCache.h). Download
// tasks follow it; other tasks always go to the network.
enum class NSURLRequestCachePolicy {
    UseProtocolCachePolicy = 0,          // the network; the cache is neither read nor written
    ReloadIgnoringLocalCacheData = 1,    // the same
    ReturnCacheDataElseLoad = 2,         // a kept reply without a request, else the network (and keep its reply)
    ReturnCacheDataDontLoad = 3,         // a kept reply only; none fails with ResourceUnavailable
};

// Header fields in sending order; names compare case-insensitively.
class HTTPHeaders {
public:
    void set(const std::string& name, const std::string& value);   // replaces any earlier value
    void add(const std::string& name, const std::string& value);   // keeps earlier values
    void remove(const std::string& name);
    std::optional<std::string> get(const std::string& name) const;  // first value
    bool has(const std::string& name) const { return get(name).has_value(); }
    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
    bool empty() const { return fields_.empty(); }
private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

// One part of a multipart/form-data body: a form field, or a file given by its bytes or by
// a path (streamed from disk while sending).
struct MultipartPart {
    std::string name;          // form field name
    std::string fileName;      // empty for a plain field
    std::string mimeType;      // empty for a plain field ("application/octet-stream" for a file)
    Bytes data;                // the content, unless filePath is set
    std::string filePath;      // streamed from this file when set

    static MultipartPart field(std::string name, std::string value);
    static MultipartPart file(std::string name, std::string fileName, std::string mimeType, Bytes data);
    static MultipartPart fileAtPath(std::string name, std::string fileName, std::string mimeType,
                                    std::string path);
};

struct HTTPRequest {
    std::string method = "GET";
    std::string url;
    HTTPHeaders headers;
    Bytes body;
    // When not empty the body is multipart/form-data made of these parts (in this order)
    // and `body` is ignored.
    std::vector<MultipartPart> multipart;
    // Idle time-out in seconds (the platform's default is 60); 0 or less: none.
    double timeout = 60;
    NSURLRequestCachePolicy cachePolicy = NSURLRequestCachePolicy::UseProtocolCachePolicy;
    // Certificates, DER or PEM. When not empty the server's chain must lead to one of them
    // (the only trust anchors for this request: a CA or the server's own certificate) and the
    // host name must match; otherwise the system trust store applies.
    std::vector<Bytes> pinnedCertificates;
    // Set by the builders when the request cannot be built (for example a JSON body with
    // invalid UTF-8); the task then fails with this error and nothing is sent.
    std::optional<NSError> buildError;

    // Builders that encode parameters as the app's request serializer did: a query string
    // for GET/HEAD/DELETE, a form body ("application/x-www-form-urlencoded") for the others.
    // `parameters` is a Json object (or null for none).
    static HTTPRequest GET(const std::string& url, const Json& parameters);
    static HTTPRequest GET(const std::string& url);
    static HTTPRequest withParameters(const std::string& method, const std::string& url,
                                      const Json& parameters);
    // POST with a JSON body ("application/json").
    static HTTPRequest POSTJSON(const std::string& url, const Json& body);
    // POST multipart/form-data: the parameters as form fields (in query order), then `files`.
    static HTTPRequest POSTMultipart(const std::string& url, const Json& parameters,
                                     std::vector<MultipartPart> files);

    // "Range: bytes=first-last"; last < 0 asks for everything from `first` on.
    void setRange(std::int64_t first, std::int64_t last = -1);
    void setBodyText(const std::string& text);
};

struct HTTPResponse {
    long statusCode = 0;           // 0 when no response arrived
    HTTPHeaders headers;
    std::string url;               // the URL finally answered (after redirects)
    Bytes data;                    // the body (empty for downloads)
    std::int64_t expectedContentLength = -1;   // Content-Length, -1 when unknown
    std::string mimeType;          // Content-Type without its parameters
    std::string suggestedFilename; // from Content-Disposition, else the URL's last component
    std::string downloadedPath;    // where a download task stored the body
    long newConnections = 0;       // connections opened for this request (0: one was reused)

    bool isSuccessStatus() const { return statusCode >= 200 && statusCode <= 299; }
    std::string text() const { return std::string(data.begin(), data.end()); }
};

struct HTTPResult {
    HTTPResponse response;
    std::optional<NSError> error;
    bool ok() const { return !error.has_value(); }
};

// Handle of a running request.
class HTTPTask {
public:
    enum class State { Running, Canceling, Completed };
    struct Impl;
    explicit HTTPTask(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

    // Stops the request; its completion reports NSURLErrorCancelled unless it had already
    // finished. Safe from any thread, any number of times.
    void cancel();
    State state() const;
    std::uint64_t taskIdentifier() const;

private:
    std::shared_ptr<Impl> impl_;
};

// Where a download task stores the body. With `path` the file is written there; with
// `folder` it is written there under the response's suggested file name (kept inside the
// folder). The body goes to a temporary file first and replaces the destination only when
// the transfer succeeded, so a failed download never leaves a truncated file behind. A
// reply with a status outside 200-299 fails with NSURLErrorBadServerResponse and stores
// nothing. Under a cache-using policy a reply kept in the shared URL cache is written to the
// destination without a request (one progress report of the whole size, then the
// completion), and a successful whole reply from the network is kept there; a failed one
// never is.
struct DownloadDestination {
    std::string path;
    std::string folder;
};

class HTTPClient {
public:
    using Completion = std::function<void(const HTTPResponse&, const std::optional<NSError>&)>;
    // (bytes done, bytes expected in total; -1 when the server gave no length)
    using Progress = std::function<void(std::int64_t done, std::int64_t total)>;

    static HTTPClient& shared();

    // Sends the request; callbacks run on the main queue.
    std::shared_ptr<HTTPTask> dataTask(HTTPRequest request, Completion completion,
                                       Progress uploadProgress = {}, Progress downloadProgress = {});
    std::shared_ptr<HTTPTask> downloadTask(HTTPRequest request, DownloadDestination destination,
                                           Progress downloadProgress, Completion completion);
    // A streamed reply: `response` is told the status, headers and expected length once
    // (before any data, also for a reply without a body), `data` every chunk of the body in
    // order, then `completion` once (its response carries no body). All on the main queue;
    // after cancel() neither response nor data arrives any more, only the cancelled
    // completion. A status outside 200-299 is a reply like any other: the caller decides.
    // While a megabyte of chunks waits on the main queue the transfer pauses, so a body of
    // any size passes through in bounded memory.
    using StreamResponse = std::function<void(const HTTPResponse&)>;
    using StreamData = std::function<void(const Bytes&)>;
    std::shared_ptr<HTTPTask> streamTask(HTTPRequest request, StreamResponse response, StreamData data,
                                         Completion completion);
    // Sends the request and waits for its end on the calling thread (a background queue).
    // Uses no main-queue callbacks, so it also works while the main thread is busy.
    HTTPResult sendSynchronous(HTTPRequest request);

    // Cancels every running request (tests and shutdown).
    void cancelAll();
    // Connections opened by the client since it started (connection reuse diagnostics).
    long connectionsOpened() const;
    // Requests sent whose completion has not yet run on the main queue (tests wait for the
    // answers the app has not read yet).
    long pendingCompletions() const;
    // The client's own User-Agent, sent unless a request sets its own.
    static std::string defaultUserAgent();
    // Sees every request the client is given (data, download, stream and synchronous ones), as
    // it is given and before it is sent, on the thread that gives it: a record of what the
    // program sends. One observer at a time; an empty one stops it.
    using RequestObserver = std::function<void(const HTTPRequest&)>;
    void observeRequests(RequestObserver observer);

    ~HTTPClient();
    struct Impl;

private:
    HTTPClient();
    std::unique_ptr<Impl> impl_;
};

// Parameter encoding of the app's request serializer, exposed for callers that build URLs.
namespace HTTPEncoding {
// Percent-escapes everything but letters, digits and "-._~/?" (space becomes "%20").
std::string percentEscape(const std::string& text);
// "a=1&b=x%20y&list[]=1&dict[k]=v": keys sorted, nested objects as key[sub], arrays as
// key[], null values as the bare key.
std::string queryString(const Json& parameters);
// The text a parameter value is sent as ("%@" of the value): texts as they are, integers in
// decimal, other numbers in their shortest form, booleans as 1 and 0.
std::string valueText(const Json& value);
// The file name a response suggests: Content-Disposition's filename*/filename, else the
// last path component of the URL, else "Unknown"; never contains a path separator.
std::string suggestedFilename(const std::string& contentDisposition, const std::string& url);
}  // namespace HTTPEncoding
