#pragma once
// The fake API server of the tests: a loopback server on 127.0.0.1 that answers routes
// registered by exact path or by path prefix, records every request for assertions, and
// can hold, drop or fail a route. A slow server is a held route: the test releases it once
// the screen has shown what it shows while waiting (no real-time delays). An HTTPS variant
// serves a certificate made at run time by TestCertificates (pin
// TestCertificates::sharedAuthority() to trust it).
//
// Routes and log queries take a path ("/api/show/detail"). A key that does not start with
// "/" is handed to the key resolver first, so API names can stand for their paths once the
// app's API dictionary sets one (setKeyResolver).
//
// Handlers run on the server's threads; the log and the fault settings are thread-safe, so
// tests read them from the main thread while requests are in flight.
#include "platform/core/Json.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "src/net/QMParams.h"

#include <condition_variable>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

template <class Params, class Reply> struct QMEndpoint;

struct RecordedRequest {
    std::string method;   // empty when no such request was made
    std::string path;
    std::string target;   // path and query as sent
    std::vector<std::pair<std::string, std::string>> queryItems;
    std::vector<std::pair<std::string, std::string>> formItems;   // url-encoded or multipart fields
    std::vector<LoopbackRequest::FilePart> parts;                 // multipart parts, files included
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    int remotePort = 0;

    explicit operator bool() const { return !method.empty(); }
    // Values by name ("" when absent); has*() tell absent from empty.
    std::string query(const std::string& name) const;
    bool hasQuery(const std::string& name) const;
    std::string form(const std::string& name) const;
    bool hasForm(const std::string& name) const;
    // A query value, else a form value: the request's parameters whatever the method.
    std::string param(const std::string& name) const;
    bool hasParam(const std::string& name) const;
    std::optional<std::string> header(const std::string& name) const;
    const LoopbackRequest::FilePart* part(const std::string& name) const;
    // The body as JSON (null when it is not JSON).
    Json json() const;
    // The parameters as the endpoint's parameters struct reads them (query first, then form; a
    // list's entries under "key[]"), valid while this request is.
    QMParams::Received received() const;
    template <class P> P as() const { return QMParams::read<P>(received()); }
};

class FakeApiServer {
public:
    enum class Scheme { HTTP, HTTPS };
    using Handler = std::function<void(const RecordedRequest&, LoopbackResponse&)>;

    explicit FakeApiServer(Scheme scheme = Scheme::HTTP);
    ~FakeApiServer();

    bool start();
    void stop();   // also lets every held request go
    bool isRunning() const;
    std::string baseURL() const;   // "http://127.0.0.1:<port>"
    std::string url(const std::string& pathOrKey) const;
    int port() const;
    Scheme scheme() const { return scheme_; }

    // The reply of the app's API: {"status": status, "msg": msg, "data": data}.
    static Json envelope(long status, const std::string& msg, const Json& data = nullptr);
    // Fills a handler's response with a JSON document.
    static void reply(LoopbackResponse& response, const Json& document, int status = 200);

    // Routes. A later registration for the same path replaces the earlier one. Unrouted
    // requests are answered 404 (and logged).
    void on(const std::string& pathOrKey, Handler handler);
    void on(const std::string& pathOrKey, const Json& reply);   // a fixed JSON reply
    void onPrefix(const std::string& prefix, Handler handler);
    void onEnvelope(const std::string& pathOrKey, long status, const std::string& msg, const Json& data = nullptr);

    // Faults for a route (exact path).
    void hold(const std::string& pathOrKey);                     // until release() or stop()
    void release(const std::string& pathOrKey);
    void fail(const std::string& pathOrKey, int status = 500, const std::string& body = "Internal Server Error");
    void drop(const std::string& pathOrKey);                     // headers, then the connection closes
    void clearFaults(const std::string& pathOrKey);
    // Requests of the route that are waiting right now in a hold.
    std::size_t waiting(const std::string& pathOrKey) const;
    // Requests of every route waiting right now in a hold (released ones no longer count), or in
    // a handler waiting on a Gate.
    std::size_t waitingTotal() const;

    // The log (pathOrKey empty: every request, in arrival order).
    std::vector<RecordedRequest> requests(const std::string& pathOrKey = {}) const;
    RecordedRequest last(const std::string& pathOrKey = {}) const;
    std::size_t count(const std::string& pathOrKey = {}) const;
    void clearLog();

    // The calls above for an endpoint of the app (src/X/api): its API name is the key, so a
    // test follows the declaration when an API is renamed.
    template <class P, class M> std::string url(const QMEndpoint<P, M>& endpoint) const { return url(nameOf(endpoint)); }
    template <class P, class M> void on(const QMEndpoint<P, M>& endpoint, Handler handler) { on(nameOf(endpoint), std::move(handler)); }
    template <class P, class M> void on(const QMEndpoint<P, M>& endpoint, const Json& reply) { on(nameOf(endpoint), reply); }
    template <class P, class M>
    void onEnvelope(const QMEndpoint<P, M>& endpoint, long status, const std::string& msg, const Json& data = nullptr) {
        onEnvelope(nameOf(endpoint), status, msg, data);
    }
    template <class P, class M> void hold(const QMEndpoint<P, M>& endpoint) { hold(nameOf(endpoint)); }
    template <class P, class M> void release(const QMEndpoint<P, M>& endpoint) { release(nameOf(endpoint)); }
    template <class P, class M>
    void fail(const QMEndpoint<P, M>& endpoint, int status = 500, const std::string& body = "Internal Server Error") {
        fail(nameOf(endpoint), status, body);
    }
    template <class P, class M> void drop(const QMEndpoint<P, M>& endpoint) { drop(nameOf(endpoint)); }
    template <class P, class M> void clearFaults(const QMEndpoint<P, M>& endpoint) { clearFaults(nameOf(endpoint)); }
    template <class P, class M> std::size_t waiting(const QMEndpoint<P, M>& endpoint) const { return waiting(nameOf(endpoint)); }
    template <class P, class M> std::vector<RecordedRequest> requests(const QMEndpoint<P, M>& endpoint) const { return requests(nameOf(endpoint)); }
    template <class P, class M> RecordedRequest last(const QMEndpoint<P, M>& endpoint) const { return last(nameOf(endpoint)); }
    template <class P, class M> std::size_t count(const QMEndpoint<P, M>& endpoint) const { return count(nameOf(endpoint)); }

    // Turns a key that is not a path (an API name) into its path.
    void setKeyResolver(std::function<std::string(const std::string&)> resolver);
    std::string pathFor(const std::string& pathOrKey) const;

    LoopbackHTTPServer& server() { return *server_; }

private:
    template <class P, class M> static std::string nameOf(const QMEndpoint<P, M>& endpoint) { return endpoint.route.apiName; }
    struct Fault {
        bool hold = false;
        int failStatus = 0;
        std::string failBody;
        bool drop = false;
    };
    void handle(const LoopbackRequest& request, LoopbackResponse& response);

    Scheme scheme_;
    std::unique_ptr<LoopbackHTTPServer> server_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::map<std::string, Handler> exact_;
    std::vector<std::pair<std::string, Handler>> prefixes_;
    std::map<std::string, Fault> faults_;
    std::map<std::string, std::size_t> waiting_;
    std::vector<RecordedRequest> log_;
    std::function<std::string(const std::string&)> resolver_;
};
