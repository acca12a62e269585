#include "platform/sdk/filestore/QNUploadManager.h"

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/net/CurlSupport.h"

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace {

std::mutex& hostMutex() {
    static std::mutex m;
    return m;
}
std::string& defaultHost() {
    static std::string host;
    return host;
}

std::shared_ptr<QNResponseInfo> failure(int code, const std::string& text, const std::string& host = {}) {
    auto info = std::make_shared<QNResponseInfo>();
    info->statusCode = code;
    info->host = host;
    info->error = NSError(kQNErrorDomain, code, text);
    return info;
}

std::string trim(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
}

bool headerIs(const std::string& line, const std::string& name) {
    if (line.size() <= name.size() || line[name.size()] != ':') return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != std::tolower(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// One form upload, run on its own thread.
struct Transfer {
    std::string url;
    std::string key;
    std::string token;
    std::optional<std::string> filePath;
    Bytes data;
    std::shared_ptr<QNUploadOption> option;
    QNUpCompletionHandler completion;
    double timeout = 60;

    std::string body;
    std::string reqId, xlog;
    float lastProgress = 0;
};

}  // namespace

struct QNUploadManager::Impl {
    std::atomic<bool> closing{false};
    std::mutex mutex;
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<Worker> workers;

    void start(std::shared_ptr<Transfer> t) {
        std::lock_guard lock(mutex);
        // Reap finished transfers so a long-lived manager does not collect threads.
        for (auto it = workers.begin(); it != workers.end();) {
            if (it->done->load()) {
                it->thread.join();
                it = workers.erase(it);
            } else {
                ++it;
            }
        }
        auto done = std::make_shared<std::atomic<bool>>(false);
        workers.push_back({std::thread([this, t, done] {
                               run(*t);
                               done->store(true);
                           }),
                           done});
    }

    static std::size_t onBody(char* ptr, std::size_t size, std::size_t n, void* user) {
        static_cast<Transfer*>(user)->body.append(ptr, size * n);
        return size * n;
    }
    static std::size_t onHeader(char* ptr, std::size_t size, std::size_t n, void* user) {
        auto* t = static_cast<Transfer*>(user);
        std::string line(ptr, size * n);
        if (headerIs(line, "X-Reqid")) t->reqId = trim(line.substr(8));
        else if (headerIs(line, "X-Log")) t->xlog = trim(line.substr(6));
        return size * n;
    }
    struct ProgressContext {
        Impl* impl;
        Transfer* transfer;
    };
    static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow) {
        auto* ctx = static_cast<ProgressContext*>(user);
        if (ctx->impl->closing.load()) return 1;
        auto& t = *ctx->transfer;
        if (t.option && t.option->cancellationSignal && t.option->cancellationSignal()) return 1;
        if (ultotal <= 0 || !t.option || !t.option->progressHandler) return 0;
        // The last bytes are only "done" once the store has answered; hold just below 1.
        float fraction = std::min(0.99f, static_cast<float>(double(ulnow) / double(ultotal)));
        if (fraction > t.lastProgress + 0.001f) {
            t.lastProgress = fraction;
            auto handler = t.option->progressHandler;
            auto key = t.key;
            RunLoop::main().post([handler, key, fraction] { handler(key, fraction); });
        }
        return 0;
    }

    void run(Transfer& t) {
        const auto started = std::chrono::steady_clock::now();
        CURL* curl = CurlSupport::newEasyHandle();
        if (!curl) {
            finish(t, failure(kQNNetworkError, "cannot create a transfer", t.url), nullptr);
            return;
        }
        curl_mime* mime = curl_mime_init(curl);
        auto field = [&](const char* name, const std::string& value) {
            curl_mimepart* part = curl_mime_addpart(mime);
            curl_mime_name(part, name);
            curl_mime_data(part, value.data(), value.size());
        };
        field("token", t.token);
        if (!t.key.empty()) field("key", t.key);
        if (t.option)
            for (const auto& [name, value] : t.option->params)
                if (name.rfind("x:", 0) == 0) field(name.c_str(), value);
        curl_mimepart* file = curl_mime_addpart(mime);
        curl_mime_name(file, "file");
        if (t.filePath) curl_mime_filedata(file, t.filePath->c_str());
        else curl_mime_data(file, reinterpret_cast<const char*>(t.data.data()), t.data.size());
        curl_mime_filename(file, t.key.empty() ? "file" : t.key.c_str());
        const std::string type = t.option && !t.option->mimeType.empty() ? t.option->mimeType : "application/octet-stream";
        curl_mime_type(file, type.c_str());

        ProgressContext ctx{this, &t};
        curl_easy_setopt(curl, CURLOPT_URL, t.url.c_str());
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max(1.0, t.timeout)));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Impl::onBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Impl::onProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &ctx);
        CURLcode rc = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_mime_free(mime);
        curl_easy_cleanup(curl);

        if (closing.load()) return;   // the manager is gone: nobody waits for this answer
        auto info = std::make_shared<QNResponseInfo>();
        info->host = t.url;
        info->reqId = t.reqId;
        info->xlog = t.xlog;
        info->duration = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        Json resp = nullptr;
        if (rc == CURLE_ABORTED_BY_CALLBACK) {
            info->statusCode = kQNRequestCancelled;
            info->error = NSError(kQNErrorDomain, kQNRequestCancelled, "cancelled by user");
        } else if (rc == CURLE_READ_ERROR) {
            info->statusCode = kQNFileError;
            info->error = NSError(kQNErrorDomain, kQNFileError, "cannot read file: " + t.filePath.value_or(""));
        } else if (rc != CURLE_OK) {
            long code = NSURLErrorUnknown;
            if (rc == CURLE_COULDNT_CONNECT || rc == CURLE_COULDNT_RESOLVE_HOST) code = NSURLErrorCannotConnectToHost;
            else if (rc == CURLE_OPERATION_TIMEDOUT) code = NSURLErrorTimedOut;
            else if (rc == CURLE_PEER_FAILED_VERIFICATION || rc == CURLE_SSL_CONNECT_ERROR)
                code = NSURLErrorServerCertificateUntrusted;
            else if (rc == CURLE_SEND_ERROR || rc == CURLE_RECV_ERROR || rc == CURLE_GOT_NOTHING)
                code = NSURLErrorNetworkConnectionLost;
            info->statusCode = kQNNetworkError;
            info->error = NSError(NSURLErrorDomain, code, curl_easy_strerror(rc));
        } else {
            info->statusCode = static_cast<int>(status);
            Json body = Json::parse(t.body, nullptr, false);
            if (status == 200) {
                if (body.is_object()) resp = std::move(body);
                else info->error = NSError(kQNErrorDomain, NSURLErrorCannotDecodeContentData, "reply is not JSON");
            } else {
                std::string text = body.is_object() && body.contains("error") && body["error"].is_string()
                                       ? body["error"].get<std::string>()
                                       : "HTTP status " + std::to_string(status);
                info->error = NSError(kQNErrorDomain, status, text);
            }
        }
        if (info->isOK() && t.option && t.option->progressHandler && t.lastProgress < 1.0f) {
            auto handler = t.option->progressHandler;
            auto key = t.key;
            RunLoop::main().post([handler, key] { handler(key, 1.0f); });
        }
        finish(t, info, std::move(resp));
    }

    void finish(Transfer& t, std::shared_ptr<QNResponseInfo> info, Json resp) {
        if (!t.completion) return;
        auto completion = t.completion;
        auto key = t.key;
        RunLoop::main().post([completion, info, key, resp = std::move(resp)] { completion(info, key, resp); });
    }
};

std::string QNResponseInfo::description() const {
    std::string s = "<QNResponseInfo status: " + std::to_string(statusCode) + ", requestId: " + reqId +
                    ", host: " + host;
    if (error) s += ", error: " + error->localizedDescription;
    return s + ">";
}

QNConfiguration QNConfiguration::defaultConfiguration() {
    QNConfiguration c;
    std::lock_guard lock(hostMutex());
    c.upHost = defaultHost();
    return c;
}

void QNConfiguration::setDefaultUpHost(const std::string& url) {
    std::lock_guard lock(hostMutex());
    defaultHost() = url;
}

QNUploadManager::QNUploadManager() : QNUploadManager(QNConfiguration::defaultConfiguration()) {}

QNUploadManager::QNUploadManager(QNConfiguration configuration)
    : configuration_(std::move(configuration)), impl_(std::make_shared<Impl>()) {
    CurlSupport::globalInit();
    RunLoop::main();   // made before a long-lived manager, so it outlives the transfers' posts
}

QNUploadManager::~QNUploadManager() {
    impl_->closing.store(true);
    std::lock_guard lock(impl_->mutex);
    for (auto& w : impl_->workers) w.thread.join();
}

namespace {

// Checks what can be checked before anything is sent; a refusal completes on the main queue
// like any other answer.
bool refuseEarly(const QNConfiguration& config, const std::string& token, const QNUpCompletionHandler& completion,
                 const std::string& key, std::shared_ptr<QNResponseInfo> fileProblem) {
    std::shared_ptr<QNResponseInfo> info = fileProblem;
    if (!info && token.empty()) info = failure(kQNInvalidToken, "no upload token");
    if (!info && config.upHost.empty()) info = failure(kQNInvalidArgument, "no upload host configured");
    if (!info) return false;
    if (completion) RunLoop::main().post([completion, info, key] { completion(info, key, nullptr); });
    return true;
}

}  // namespace

void QNUploadManager::putFile(const std::string& filePath, const std::string& key, const std::string& token,
                              QNUpCompletionHandler completionHandler, std::shared_ptr<QNUploadOption> option) {
    std::error_code ec;
    std::shared_ptr<QNResponseInfo> problem;
    if (filePath.empty() || !std::filesystem::is_regular_file(filePath, ec))
        problem = failure(kQNFileError, "no such file: " + filePath);
    else if (std::filesystem::file_size(filePath, ec) == 0 || ec)
        problem = failure(kQNZeroDataSize, "file is empty: " + filePath);
    if (refuseEarly(configuration_, token, completionHandler, key, problem)) return;
    auto t = std::make_shared<Transfer>();
    t->url = configuration_.upHost;
    t->key = key;
    t->token = token;
    t->filePath = filePath;
    t->option = std::move(option);
    t->completion = std::move(completionHandler);
    t->timeout = configuration_.timeoutInterval;
    impl_->start(std::move(t));
}

void QNUploadManager::putData(const Bytes& data, const std::string& key, const std::string& token,
                              QNUpCompletionHandler completionHandler, std::shared_ptr<QNUploadOption> option) {
    std::shared_ptr<QNResponseInfo> problem;
    if (data.empty()) problem = failure(kQNZeroDataSize, "no data");
    if (refuseEarly(configuration_, token, completionHandler, key, problem)) return;
    auto t = std::make_shared<Transfer>();
    t->url = configuration_.upHost;
    t->key = key;
    t->token = token;
    t->data = data;
    t->option = std::move(option);
    t->completion = std::move(completionHandler);
    t->timeout = configuration_.timeoutInterval;
    impl_->start(std::move(t));
}
