#include "platform/sdk/filestore/QNFakeStore.h"
#include "platform/core/JsonText.h"

#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/net/LoopbackHTTPServer.h"

#include <atomic>
#include <mutex>

namespace {

// The store names content by a digest of it; any stable digest does here.
std::string contentHash(const Bytes& data) { return "Fq" + Crypto::hex(Crypto::sha1(data)); }

const LoopbackRequest::FilePart* part(const LoopbackRequest& req, const std::string& name) {
    for (const auto& p : req.parts)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace

struct QNFakeStore::Impl {
    LoopbackHTTPServer server;
    mutable std::mutex mutex;
    Mode mode = Mode::Accept;
    std::string acceptedToken;
    Decide decide;
    std::vector<Upload> uploads;
    std::atomic<unsigned long> requestCounter{0};
};

QNFakeStore::QNFakeStore() : impl_(std::make_unique<Impl>()) {
    auto* impl = impl_.get();
    impl->server.routePrefix("POST", "/", [impl](const LoopbackRequest& req, LoopbackResponse& res) {
        res.setHeader("X-Reqid", "fake-req-" + std::to_string(++impl->requestCounter));
        res.setHeader("X-Log", "fake-store");
        auto reply = [&](int status, const Json& body) {
            res.status = status;
            res.contentType = "application/json";
            res.body = jsonText(body);
        };
        const auto* file = part(req, "file");
        const auto* token = part(req, "token");
        if (!file || !token) {
            reply(400, Json{{"error", "invalid multipart format"}});
            return;
        }
        Upload up;
        up.token = token->content;
        if (const auto* key = part(req, "key")) up.key = key->content;
        up.fileName = file->fileName;
        up.contentType = file->contentType;
        up.data.assign(file->content.begin(), file->content.end());
        for (const auto& p : req.parts)
            if (p.name.rfind("x:", 0) == 0) up.params[p.name] = p.content;

        Decide decide;
        {
            std::lock_guard lock(impl->mutex);
            impl->uploads.push_back(up);
            decide = impl->decide;
        }
        std::optional<Mode> chosen = decide ? decide(up) : std::nullopt;
        std::lock_guard lock(impl->mutex);
        const Mode mode = chosen.value_or(impl->mode);
        if (mode == Mode::Unauthorized ||
            (!impl->acceptedToken.empty() && up.token != impl->acceptedToken)) {
            reply(401, Json{{"error", "expired token"}});
        } else if (mode == Mode::ServerError) {
            reply(500, Json{{"error", "internal error"}});
        } else if (mode == Mode::NotJson) {
            res.status = 200;
            res.contentType = "text/html";
            res.body = "<html>gateway</html>";
        } else {
            std::string hash = contentHash(up.data);
            reply(200, Json{{"hash", hash}, {"key", up.key.empty() ? hash : up.key}});
        }
    });
    impl->server.start();
}

QNFakeStore::~QNFakeStore() { impl_->server.stop(); }

std::string QNFakeStore::url() const { return impl_->server.baseURL(); }
int QNFakeStore::port() const { return impl_->server.port(); }

void QNFakeStore::setMode(Mode mode) {
    std::lock_guard lock(impl_->mutex);
    impl_->mode = mode;
}

void QNFakeStore::setAcceptedToken(const std::string& token) {
    std::lock_guard lock(impl_->mutex);
    impl_->acceptedToken = token;
}

void QNFakeStore::setDecide(Decide decide) {
    std::lock_guard lock(impl_->mutex);
    impl_->decide = std::move(decide);
}

std::vector<QNFakeStore::Upload> QNFakeStore::uploads() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->uploads;
}

std::size_t QNFakeStore::uploadCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->uploads.size();
}
