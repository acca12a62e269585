#include "platform/sdk/filestore/QNFakeStore.h"

#include "platform/core/Json.h"

#include <httplib.h>
#include <openssl/evp.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

// The store names content by a digest of it; any stable digest does here.
std::string contentHash(const Bytes& data) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(data.data(), data.size(), md, &len, EVP_sha1(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out = "Fq";
    for (unsigned i = 0; i < len; ++i) {
        out += hex[md[i] >> 4];
        out += hex[md[i] & 15];
    }
    return out;
}

}  // namespace

struct QNFakeStore::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    Mode mode = Mode::Accept;
    std::string acceptedToken;
    std::vector<Upload> uploads;
    std::atomic<unsigned long> requestCounter{0};
};

QNFakeStore::QNFakeStore() : impl_(std::make_unique<Impl>()) {
    auto* impl = impl_.get();
    impl->server.Post(R"(/.*)", [impl](const httplib::Request& req, httplib::Response& res) {
        res.set_header("X-Reqid", "fake-req-" + std::to_string(++impl->requestCounter));
        res.set_header("X-Log", "fake-store");
        auto reply = [&](int status, const Json& body) {
            res.status = status;
            res.set_content(body.dump(), "application/json");
        };
        if (!req.is_multipart_form_data() || !req.has_file("file") || !req.has_file("token")) {
            reply(400, Json{{"error", "invalid multipart format"}});
            return;
        }
        Upload up;
        up.token = req.get_file_value("token").content;
        if (req.has_file("key")) up.key = req.get_file_value("key").content;
        const auto& file = req.get_file_value("file");
        up.fileName = file.filename;
        up.contentType = file.content_type;
        up.data.assign(file.content.begin(), file.content.end());
        for (const auto& [name, part] : req.files)
            if (name.rfind("x:", 0) == 0) up.params[name] = part.content;

        std::lock_guard lock(impl->mutex);
        impl->uploads.push_back(up);
        if (impl->mode == Mode::Unauthorized ||
            (!impl->acceptedToken.empty() && up.token != impl->acceptedToken)) {
            reply(401, Json{{"error", "expired token"}});
        } else if (impl->mode == Mode::ServerError) {
            reply(500, Json{{"error", "internal error"}});
        } else if (impl->mode == Mode::NotJson) {
            res.status = 200;
            res.set_content("<html>gateway</html>", "text/html");
        } else {
            std::string hash = contentHash(up.data);
            reply(200, Json{{"hash", hash}, {"key", up.key.empty() ? hash : up.key}});
        }
    });
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    // Stopping a server whose accept loop has not begun yet would leave that loop running;
    // return only once it serves.
    while (!impl->server.is_running()) std::this_thread::yield();
}

QNFakeStore::~QNFakeStore() {
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string QNFakeStore::url() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }
int QNFakeStore::port() const { return impl_->port; }

void QNFakeStore::setMode(Mode mode) {
    std::lock_guard lock(impl_->mutex);
    impl_->mode = mode;
}

void QNFakeStore::setAcceptedToken(const std::string& token) {
    std::lock_guard lock(impl_->mutex);
    impl_->acceptedToken = token;
}

std::vector<QNFakeStore::Upload> QNFakeStore::uploads() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->uploads;
}

std::size_t QNFakeStore::uploadCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->uploads.size();
}
