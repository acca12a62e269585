#include "tests/support/FakeApiServer.h"

#include "tests/support/Gate.h"

#include "platform/core/RunLoop.h"
#include "platform/core/URL.h"

#include "tests/support/TestCertificates.h"

#include <algorithm>
#include <chrono>

namespace {

std::vector<std::pair<std::string, std::string>> parseForm(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t i = 0;
    while (i < text.size()) {
        auto amp = text.find('&', i);
        std::string piece = text.substr(i, amp == std::string::npos ? std::string::npos : amp - i);
        if (!piece.empty()) {
            auto eq = piece.find('=');
            out.emplace_back(URLEncoding::decodeFormComponent(piece.substr(0, eq)), eq == std::string::npos ? "" : URLEncoding::decodeFormComponent(piece.substr(eq + 1)));
        }
        if (amp == std::string::npos) break;
        i = amp + 1;
    }
    return out;
}

const std::string* find(const std::vector<std::pair<std::string, std::string>>& items, const std::string& name) {
    for (const auto& [k, v] : items) {
        if (k == name) return &v;
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// RecordedRequest

std::string RecordedRequest::query(const std::string& name) const {
    const auto* v = find(queryItems, name);
    return v ? *v : std::string();
}
bool RecordedRequest::hasQuery(const std::string& name) const { return find(queryItems, name) != nullptr; }
std::string RecordedRequest::form(const std::string& name) const {
    const auto* v = find(formItems, name);
    return v ? *v : std::string();
}
bool RecordedRequest::hasForm(const std::string& name) const { return find(formItems, name) != nullptr; }
std::string RecordedRequest::param(const std::string& name) const { return hasQuery(name) ? query(name) : form(name); }
bool RecordedRequest::hasParam(const std::string& name) const { return hasQuery(name) || hasForm(name); }

QMParams::Received RecordedRequest::received() const {
    QMParams::Received in;
    in.value = [this](const std::string& key) -> std::optional<std::string> {
        if (!hasParam(key)) return std::nullopt;
        return param(key);
    };
    in.list = [this](const std::string& key) {
        std::vector<std::string> entries;
        for (const auto* items : {&queryItems, &formItems}) {
            for (const auto& [k, v] : *items) {
                if (k == key + "[]") entries.push_back(v);
            }
        }
        return entries;
    };
    return in;
}

std::optional<std::string> RecordedRequest::header(const std::string& name) const {
    for (const auto& [k, v] : headers) {
        if (k.size() == name.size() &&
            std::equal(k.begin(), k.end(), name.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); })) {
            return v;
        }
    }
    return std::nullopt;
}

const LoopbackRequest::FilePart* RecordedRequest::part(const std::string& name) const {
    for (const auto& p : parts) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

Json RecordedRequest::json() const {
    Json parsed = Json::parse(body, nullptr, false);
    return parsed.is_discarded() ? Json() : parsed;
}

// ---------------------------------------------------------------------------------------
// FakeApiServer

FakeApiServer::FakeApiServer(Scheme scheme) : scheme_(scheme) {
    if (scheme == Scheme::HTTPS) {
        const auto& cert = TestCertificates::sharedServer();
        server_ = std::make_unique<LoopbackHTTPServer>(cert.certificatePem, cert.privateKeyPem);
    } else {
        server_ = std::make_unique<LoopbackHTTPServer>();
    }
    server_->setHandler([this](const LoopbackRequest& request, LoopbackResponse& response) { handle(request, response); });
}

FakeApiServer::~FakeApiServer() { stop(); }

bool FakeApiServer::start() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = false;
    }
    return server_->start();
}

void FakeApiServer::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    server_->stop();
}

bool FakeApiServer::isRunning() const { return server_->isRunning(); }
std::string FakeApiServer::baseURL() const { return server_->baseURL(); }
std::string FakeApiServer::url(const std::string& pathOrKey) const { return baseURL() + pathFor(pathOrKey); }
int FakeApiServer::port() const { return server_->port(); }

Json FakeApiServer::envelope(long status, const std::string& msg, const Json& data) {
    Json reply = Json::object();
    reply["status"] = status;
    reply["msg"] = msg;
    reply["data"] = data;
    return reply;
}

void FakeApiServer::reply(LoopbackResponse& response, const Json& document, int status) {
    response.status = status;
    response.contentType = "application/json";
    response.body = document.dump();
}

void FakeApiServer::setKeyResolver(std::function<std::string(const std::string&)> resolver) {
    std::lock_guard<std::mutex> lock(mutex_);
    resolver_ = std::move(resolver);
}

std::string FakeApiServer::pathFor(const std::string& pathOrKey) const {
    if (pathOrKey.empty() || pathOrKey.front() == '/') return pathOrKey;
    std::function<std::string(const std::string&)> resolver;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        resolver = resolver_;
    }
    return resolver ? resolver(pathOrKey) : "/" + pathOrKey;
}

void FakeApiServer::on(const std::string& pathOrKey, Handler handler) {
    std::string path = pathFor(pathOrKey);
    std::lock_guard<std::mutex> lock(mutex_);
    exact_[path] = std::move(handler);
}

void FakeApiServer::on(const std::string& pathOrKey, const Json& reply) {
    std::string text = reply.dump();
    on(pathOrKey, [text](const RecordedRequest&, LoopbackResponse& response) {
        response.contentType = "application/json";
        response.body = text;
    });
}

void FakeApiServer::onEnvelope(const std::string& pathOrKey, long status, const std::string& msg, const Json& data) {
    on(pathOrKey, envelope(status, msg, data));
}

void FakeApiServer::onPrefix(const std::string& prefix, Handler handler) {
    std::string path = pathFor(prefix);
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(prefixes_, [&](const auto& p) { return p.first == path; });
    prefixes_.emplace_back(path, std::move(handler));
}

void FakeApiServer::hold(const std::string& pathOrKey) {
    std::string path = pathFor(pathOrKey);
    std::lock_guard<std::mutex> lock(mutex_);
    faults_[path].hold = true;
}

void FakeApiServer::release(const std::string& pathOrKey) {
    std::string path = pathFor(pathOrKey);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        faults_[path].hold = false;
    }
    released_.notify_all();
}

void FakeApiServer::fail(const std::string& pathOrKey, int status, const std::string& body) {
    std::string path = pathFor(pathOrKey);
    std::lock_guard<std::mutex> lock(mutex_);
    faults_[path].failStatus = status;
    faults_[path].failBody = body;
}

void FakeApiServer::drop(const std::string& pathOrKey) {
    std::string path = pathFor(pathOrKey);
    std::lock_guard<std::mutex> lock(mutex_);
    faults_[path].drop = true;
}

void FakeApiServer::clearFaults(const std::string& pathOrKey) {
    std::string path = pathFor(pathOrKey);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        faults_.erase(path);
    }
    released_.notify_all();
}

std::size_t FakeApiServer::waiting(const std::string& pathOrKey) const {
    std::string path = pathFor(pathOrKey);
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = waiting_.find(path);
    return it == waiting_.end() ? 0 : it->second;
}

std::size_t FakeApiServer::waitingTotal() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t total = Gate::requestsHeld();
    // A released request may not have woken yet: it no longer counts as held.
    for (const auto& [path, n] : waiting_) {
        auto f = faults_.find(path);
        if (f != faults_.end() && f->second.hold) total += n;
    }
    return total;
}

std::vector<RecordedRequest> FakeApiServer::requests(const std::string& pathOrKey) const {
    std::string path = pathFor(pathOrKey);
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<RecordedRequest> out;
    for (const auto& r : log_) {
        if (path.empty() || r.path == path) out.push_back(r);
    }
    return out;
}

RecordedRequest FakeApiServer::last(const std::string& pathOrKey) const {
    std::string path = pathFor(pathOrKey);
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = log_.rbegin(); it != log_.rend(); ++it) {
        if (path.empty() || it->path == path) return *it;
    }
    return RecordedRequest();
}

std::size_t FakeApiServer::count(const std::string& pathOrKey) const {
    // Counted in place: tests poll this while requests arrive, and a copy of the log each
    // time costs more than the request itself.
    std::string path = pathFor(pathOrKey);
    std::lock_guard<std::mutex> lock(mutex_);
    if (path.empty()) return log_.size();
    return std::size_t(std::count_if(log_.begin(), log_.end(), [&](const RecordedRequest& r) { return r.path == path; }));
}

void FakeApiServer::clearLog() {
    std::lock_guard<std::mutex> lock(mutex_);
    log_.clear();
}

void FakeApiServer::handle(const LoopbackRequest& request, LoopbackResponse& response) {
    RecordedRequest r;
    r.method = request.method;
    r.path = request.path;
    r.target = request.target;
    r.queryItems = request.query;
    r.headers = request.headers;
    r.body = request.body;
    r.remotePort = request.remotePort;
    r.parts = request.parts;
    auto type = request.header("Content-Type").value_or("");
    if (type.rfind("application/x-www-form-urlencoded", 0) == 0) r.formItems = parseForm(request.body);
    for (const auto& p : request.parts) {
        if (p.fileName.empty()) r.formItems.emplace_back(p.name, p.content);
    }

    Handler handler;
    Fault fault;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        log_.push_back(r);
        // A test waiting for this request (waitForRequest, count() in a runUntil) looks again
        // now rather than at its next periodic look.
        RunLoop::main().wakeUp();
        if (auto it = exact_.find(r.path); it != exact_.end()) {
            handler = it->second;
        } else {
            std::size_t best = 0;
            for (const auto& [prefix, h] : prefixes_) {
                if (r.path.rfind(prefix, 0) == 0 && prefix.size() >= best) {
                    best = prefix.size();
                    handler = h;
                }
            }
        }
        if (auto it = faults_.find(r.path); it != faults_.end()) fault = it->second;

        if (fault.hold) {
            ++waiting_[r.path];
            RunLoop::main().wakeUp();
            const std::string path = r.path;
            auto done = [&] {
                if (stopping_) return true;
                auto f = faults_.find(path);
                bool held = f != faults_.end() && f->second.hold;
                return !held;
            };
            released_.wait(lock, done);
            --waiting_[r.path];
            // The route may have changed while the request waited.
            if (auto it = faults_.find(r.path); it != faults_.end()) fault = it->second; else fault = Fault();
        }
    }

    if (fault.drop) {
        response.dropConnection = true;
        return;
    }
    if (fault.failStatus != 0) {
        response.status = fault.failStatus;
        response.body = fault.failBody;
        return;
    }
    if (!handler) {
        response.status = 404;
        response.body = "no route for " + r.path;
        return;
    }
    // A handler may wait on a gate of the test: its request counts as waiting meanwhile (but not
    // while the handler writes its answer).
    Gate::servingRequest() = true;
    handler(r, response);
    Gate::servingRequest() = false;
}
