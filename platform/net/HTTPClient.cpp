// The HTTP client: one worker thread running libcurl's multi interface.
#include "platform/net/HTTPClient.h"
#include "platform/net/URLCache.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/net/CurlSupport.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace {

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

NSError urlError(long code, std::string description) {
    return NSError(NSURLErrorDomain, code, std::move(description));
}

// How a transfer's libcurl result reads as the platform's URL error codes.
long errorCodeFor(CURLcode code) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return NSURLErrorTimedOut;
    case CURLE_COULDNT_CONNECT: return NSURLErrorCannotConnectToHost;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return HTTPErrorCode::CannotFindHost;
    case CURLE_URL_MALFORMAT: return NSURLErrorBadURL;
    case CURLE_UNSUPPORTED_PROTOCOL: return HTTPErrorCode::UnsupportedURL;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_ISSUER_ERROR: return NSURLErrorServerCertificateUntrusted;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_USE_SSL_FAILED: return HTTPErrorCode::SecureConnectionFailed;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM: return NSURLErrorNetworkConnectionLost;
    case CURLE_TOO_MANY_REDIRECTS: return -1007;   // NSURLErrorHTTPTooManyRedirects
    case CURLE_WRITE_ERROR: return HTTPErrorCode::CannotWriteToFile;
    case CURLE_READ_ERROR: return -1022;           // a streamed upload file could not be read
    case CURLE_BAD_CONTENT_ENCODING: return NSURLErrorCannotDecodeContentData;
    case CURLE_ABORTED_BY_CALLBACK: return NSURLErrorCancelled;
    default: return NSURLErrorUnknown;
    }
}

// Hosts that never go through a proxy: the loopback servers of the app and its tests,
// plus whatever the environment already exempts.
std::string noProxyList() {
    std::string list = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* v = std::getenv(name); v && *v) {
            list += ",";
            list += v;
            break;
        }
    }
    return list;
}

std::string toPem(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    long len = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(len));
    BIO_free(bio);
    return pem;
}

// Pinned certificates (DER, as the bundle's ".cer" files hold them, or PEM text with one or
// more certificates) to the PEM text libcurl takes as an in-memory trust store. Nothing when
// any of them is not a certificate.
std::optional<std::string> pemBundle(const std::vector<Bytes>& certificates) {
    std::string pem;
    for (const auto& bytes : certificates) {
        const unsigned char* p = bytes.data();
        if (X509* cert = d2i_X509(nullptr, &p, static_cast<long>(bytes.size()))) {
            pem += toPem(cert);
            X509_free(cert);
            continue;
        }
        ERR_clear_error();   // keep the worker's error queue clean for the TLS code
        static const std::string marker = "-----BEGIN CERTIFICATE-----";
        if (std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end()) == bytes.end()) return std::nullopt;
        BIO* bio = BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size()));
        int count = 0;
        while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
            pem += toPem(cert);
            X509_free(cert);
            ++count;
        }
        BIO_free(bio);
        ERR_clear_error();   // the end of the text reads as an error
        if (count == 0) return std::nullopt;
    }
    return pem;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// HTTPHeaders

void HTTPHeaders::set(const std::string& name, const std::string& value) {
    remove(name);
    fields_.emplace_back(name, value);
}

void HTTPHeaders::add(const std::string& name, const std::string& value) {
    fields_.emplace_back(name, value);
}

void HTTPHeaders::remove(const std::string& name) {
    std::erase_if(fields_, [&](const auto& f) { return equalsIgnoringCase(f.first, name); });
}

std::optional<std::string> HTTPHeaders::get(const std::string& name) const {
    for (const auto& f : fields_) {
        if (equalsIgnoringCase(f.first, name)) return f.second;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// Requests

MultipartPart MultipartPart::field(std::string name, std::string value) {
    MultipartPart p;
    p.name = std::move(name);
    p.data.assign(value.begin(), value.end());
    return p;
}

MultipartPart MultipartPart::file(std::string name, std::string fileName, std::string mimeType, Bytes data) {
    MultipartPart p;
    p.name = std::move(name);
    p.fileName = std::move(fileName);
    p.mimeType = mimeType.empty() ? "application/octet-stream" : std::move(mimeType);
    p.data = std::move(data);
    return p;
}

MultipartPart MultipartPart::fileAtPath(std::string name, std::string fileName, std::string mimeType,
                                        std::string path) {
    MultipartPart p;
    p.name = std::move(name);
    p.fileName = std::move(fileName);
    p.mimeType = mimeType.empty() ? "application/octet-stream" : std::move(mimeType);
    p.filePath = std::move(path);
    return p;
}

HTTPRequest HTTPRequest::GET(const std::string& url) {
    HTTPRequest r;
    r.url = url;
    return r;
}

HTTPRequest HTTPRequest::GET(const std::string& url, const Json& parameters) {
    return withParameters("GET", url, parameters);
}

HTTPRequest HTTPRequest::withParameters(const std::string& method, const std::string& url,
                                        const Json& parameters) {
    HTTPRequest r;
    r.method = method;
    r.url = url;
    std::string query = HTTPEncoding::queryString(parameters);
    if (method == "GET" || method == "HEAD" || method == "DELETE") {
        if (!query.empty()) {
            r.url += (url.find('?') == std::string::npos) ? "?" : "&";
            r.url += query;
        }
    } else {
        r.headers.set("Content-Type", "application/x-www-form-urlencoded");
        r.body.assign(query.begin(), query.end());
    }
    return r;
}

HTTPRequest HTTPRequest::POSTJSON(const std::string& url, const Json& body) {
    HTTPRequest r;
    r.method = "POST";
    r.url = url;
    r.headers.set("Content-Type", "application/json");
    try {
        std::string text = body.dump();
        r.body.assign(text.begin(), text.end());
    } catch (const std::exception& e) {
        r.buildError = NSError(NSCocoaErrorDomain, 3840,
                               std::string("The request body could not be written as JSON: ") + e.what());
    }
    return r;
}

HTTPRequest HTTPRequest::POSTMultipart(const std::string& url, const Json& parameters,
                                       std::vector<MultipartPart> files) {
    HTTPRequest r;
    r.method = "POST";
    r.url = url;
    if (parameters.is_object()) {
        // Same order and nesting as the query encoding, unescaped.
        std::vector<std::string> keys;
        for (auto it = parameters.begin(); it != parameters.end(); ++it) keys.push_back(it.key());
        std::sort(keys.begin(), keys.end());
        std::function<void(const std::string&, const Json&)> add = [&](const std::string& field, const Json& v) {
            if (v.is_object()) {
                std::vector<std::string> sub;
                for (auto it = v.begin(); it != v.end(); ++it) sub.push_back(it.key());
                std::sort(sub.begin(), sub.end());
                for (const auto& k : sub) add(field + "[" + k + "]", v.at(k));
            } else if (v.is_array()) {
                for (const auto& item : v) add(field + "[]", item);
            } else {
                r.multipart.push_back(MultipartPart::field(field, HTTPEncoding::valueText(v)));
            }
        };
        for (const auto& k : keys) add(k, parameters.at(k));
    }
    for (auto& f : files) r.multipart.push_back(std::move(f));
    return r;
}

void HTTPRequest::setRange(std::int64_t first, std::int64_t last) {
    std::string value = "bytes=" + std::to_string(first) + "-";
    if (last >= 0) value += std::to_string(last);
    headers.set("Range", value);
}

void HTTPRequest::setBodyText(const std::string& text) { body.assign(text.begin(), text.end()); }

// ---------------------------------------------------------------------------------------
// Tasks

struct HTTPTask::Impl {
    std::uint64_t identifier = 0;
    // Held while the task's completion is still to run on the main queue; let go once it ran
    // (or was dropped), which counts the task out of HTTPClient::pendingCompletions().
    std::shared_ptr<void> pendingToken;
    HTTPClient::Impl* client = nullptr;
    HTTPRequest request;
    HTTPClient::Completion completion;
    HTTPClient::Progress uploadProgress;
    HTTPClient::Progress downloadProgress;
    bool isDownload = false;
    DownloadDestination destination;
    // Streamed replies: the response once, then every chunk of the body, on the main queue.
    bool isStream = false;
    HTTPClient::StreamResponse streamResponse;
    HTTPClient::StreamData streamData;
    bool responsePosted = false;   // worker thread
    // Body bytes handed to the main queue and not yet delivered: past a limit the transfer
    // pauses until the main queue has caught up, so a fast source and a busy main thread never
    // pile a whole body up in the queue.
    std::atomic<std::int64_t> queuedBytes{0};
    std::atomic<bool> paused{false};

    // Synchronous requests wait here instead of getting main-queue callbacks.
    bool synchronous = false;
    std::mutex syncMutex;
    std::condition_variable syncCondition;
    bool syncDone = false;
    HTTPResult syncResult;

    std::atomic<int> state{static_cast<int>(HTTPTask::State::Running)};
    std::atomic<bool> cancelRequested{false};

    // Worker-thread state.
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_mime* mime = nullptr;
    std::string pinnedPem;
    HTTPResponse response;
    std::atomic<double> lastActivity{0};
    std::int64_t received = 0;
    std::int64_t lastUpDone = -1, lastUpTotal = -1;
    std::int64_t lastDownDone = -1;
    std::string tempPath;
    std::FILE* file = nullptr;
    bool fileFailed = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

HTTPTask::State HTTPTask::state() const { return static_cast<State>(impl_->state.load()); }
std::uint64_t HTTPTask::taskIdentifier() const { return impl_->identifier; }

// ---------------------------------------------------------------------------------------
// The client

struct HTTPClient::Impl {
    using TaskPtr = std::shared_ptr<HTTPTask::Impl>;
    static constexpr std::int64_t kStreamQueueLimit = 1 << 20;

    CURLM* multi = nullptr;
    std::mutex mutex;
    std::vector<TaskPtr> incoming;
    bool stopping = false;
    std::thread worker;
    std::atomic<std::uint64_t> nextId{1};
    std::atomic<long> connections{0};
    std::atomic<bool> cancelAllRequested{false};
    std::shared_ptr<std::atomic<long>> pendingCompletions = std::make_shared<std::atomic<long>>(0);
    std::string noProxy = noProxyList();
    std::map<CURL*, TaskPtr> active;   // worker thread only
    std::mutex observerMutex;
    std::shared_ptr<const RequestObserver> observer;

    Impl() {
        CurlSupport::globalInit();
        multi = curl_multi_init();
        // Keep a few idle connections per host so follow-up requests reuse them.
        curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, 32L);
        worker = std::thread([this] { run(); });
    }

    ~Impl() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        if (worker.joinable()) worker.join();
        // The process is ending: no callbacks any more. A thread still waiting in
        // sendSynchronous() is left waiting (it holds its task): let go now, it would run its
        // caller's code among the static destructors and meet objects already gone.
        std::vector<TaskPtr> left;
        for (auto& [easy, task] : active) left.push_back(task);
        left.insert(left.end(), incoming.begin(), incoming.end());
        active.clear();
        incoming.clear();
        for (auto& task : left) release(*task, false);
        curl_multi_cleanup(multi);
    }

    void enqueue(const TaskPtr& task) {
        std::shared_ptr<const RequestObserver> seen;
        {
            std::lock_guard<std::mutex> lock(observerMutex);
            seen = observer;
        }
        if (seen) (*seen)(task->request);
        if (!task->synchronous) {
            ++*pendingCompletions;
            task->pendingToken = std::shared_ptr<void>(nullptr, [counter = pendingCompletions](void*) { --*counter; });
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            incoming.push_back(task);
        }
        curl_multi_wakeup(multi);
    }

    void wake() { curl_multi_wakeup(multi); }

    void run() {
        for (;;) {
            std::vector<TaskPtr> batch;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (stopping) break;
                batch.swap(incoming);
            }
            if (cancelAllRequested.exchange(false)) {
                for (auto& [easy, task] : active) task->cancelRequested = true;
            }
            for (auto& t : batch) start(t);

            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = active.find(msg->easy_handle);
                if (it == active.end()) continue;
                TaskPtr task = it->second;
                finishTransfer(task, msg->data.result);
            }

            // Streams paused for a full main queue go on once it has room again; the wait does
            // not count as the source being idle.
            const double now = Clock::uptime();
            for (auto& [easy, task] : active) {
                if (task->paused && task->queuedBytes.load() < kStreamQueueLimit) {
                    task->paused = false;
                    task->lastActivity = now;
                    curl_easy_pause(easy, CURLPAUSE_CONT);
                }
            }

            // Cancellations and idle time-outs.
            std::vector<std::pair<TaskPtr, NSError>> ended;
            for (auto& [easy, task] : active) {
                if (task->cancelRequested) {
                    ended.emplace_back(task, urlError(NSURLErrorCancelled, "cancelled"));
                } else if (!task->paused && task->request.timeout > 0 && now - task->lastActivity >= task->request.timeout) {
                    ended.emplace_back(task, urlError(NSURLErrorTimedOut, "The request timed out."));
                }
            }
            for (auto& [task, error] : ended) finishWithError(task, error);

            // Idle: sleep until woken (new task, cancel). With transfers running, wake up
            // often enough to notice time-outs and cancellations promptly.
            curl_multi_poll(multi, nullptr, 0, active.empty() ? 1000 : 20, nullptr);
        }
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* userdata) {
        auto* task = static_cast<HTTPTask::Impl*>(userdata);
        const size_t n = size * count;
        task->lastActivity = Clock::uptime();
        std::string line = trim(std::string(data, n));
        if (line.rfind("HTTP/", 0) == 0) {
            // A new response begins (after a redirect or an interim 1xx reply).
            task->response.headers = HTTPHeaders();
            auto sp = line.find(' ');
            task->response.statusCode = sp == std::string::npos ? 0 : std::atol(line.c_str() + sp + 1);
        } else if (auto colon = line.find(':'); colon != std::string::npos) {
            task->response.headers.add(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
        }
        return n;
    }

    static size_t onBody(char* data, size_t size, size_t count, void* userdata) {
        auto* task = static_cast<HTTPTask::Impl*>(userdata);
        const size_t n = size * count;
        if (task->isStream && task->queuedBytes.load() >= kStreamQueueLimit) {
            task->paused = true;   // the same bytes come again once resumed
            return CURL_WRITEFUNC_PAUSE;
        }
        task->lastActivity = Clock::uptime();
        if (task->received == 0) task->client->headersComplete(*task);
        task->received += static_cast<std::int64_t>(n);
        if (task->isStream) {
            postStreamResponse(*task);
            auto chunk = std::make_shared<Bytes>(data, data + n);
            auto callback = task->streamData;
            // A chunk queued before cancel() is dropped: nothing arrives after a cancel.
            auto keep = task->client->active.count(task->easy) ? task->client->active[task->easy] : nullptr;
            task->queuedBytes += static_cast<std::int64_t>(n);
            RunLoop::main().post([keep, callback, chunk] {
                if (keep && !keep->cancelRequested && callback) callback(*chunk);
                if (keep && (keep->queuedBytes -= static_cast<std::int64_t>(chunk->size())) < kStreamQueueLimit && keep->paused)
                    keep->client->wake();
            });
        } else if (task->isDownload) {
            // Only a successful reply's body is stored; an error page is not the file.
            if (task->response.isSuccessStatus()) {
                if (!task->file) {
                    task->file = std::fopen(task->tempPath.c_str(), "wb");
                    if (!task->file) {
                        task->fileFailed = true;
                        return 0;   // stops the transfer with CURLE_WRITE_ERROR
                    }
                }
                if (std::fwrite(data, 1, n, task->file) != n) {
                    task->fileFailed = true;
                    return 0;
                }
            }
        } else {
            task->response.data.insert(task->response.data.end(), data, data + n);
        }
        if (task->downloadProgress && !task->synchronous) {
            postProgress(task, task->downloadProgress, task->received, task->response.expectedContentLength);
        }
        return n;
    }

    static int onProgress(void* userdata, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow) {
        auto* task = static_cast<HTTPTask::Impl*>(userdata);
        if (ulnow != task->lastUpDone || ultotal != task->lastUpTotal) {
            task->lastActivity = Clock::uptime();
            if (ultotal > 0 && task->uploadProgress && !task->synchronous) {
                postProgress(task, task->uploadProgress, ulnow, ultotal);
            }
            task->lastUpDone = ulnow;
            task->lastUpTotal = ultotal;
        }
        (void)dltotal;
        (void)dlnow;
        return task->cancelRequested ? 1 : 0;
    }

    static void postProgress(HTTPTask::Impl* task, const HTTPClient::Progress& progress, std::int64_t done,
                             std::int64_t total) {
        // The worker only holds a raw pointer here; the callback copy keeps itself alive.
        HTTPClient::Progress callback = progress;
        RunLoop::main().post([callback, done, total] { callback(done, total); });
        (void)task;
    }

    // Hands a streamed reply's response to the main queue, once.
    static void postStreamResponse(HTTPTask::Impl& task) {
        if (!task.isStream || task.responsePosted) return;
        task.responsePosted = true;
        auto keep = task.client->active.count(task.easy) ? task.client->active[task.easy] : nullptr;
        auto callback = task.streamResponse;
        RunLoop::main().post([keep, callback, response = task.response] {
            if (keep && !keep->cancelRequested && callback) callback(response);
        });
    }

    // Called once the headers of the final response are in, before any body byte is kept.
    void headersComplete(HTTPTask::Impl& task) {
        auto& r = task.response;
        if (auto len = r.headers.get("Content-Length")) {
            char* end = nullptr;
            long long v = std::strtoll(len->c_str(), &end, 10);
            r.expectedContentLength = (end && *end == '\0' && v >= 0) ? v : -1;
        } else {
            r.expectedContentLength = -1;
        }
        char* effective = nullptr;
        if (curl_easy_getinfo(task.easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective) {
            r.url = effective;
        }
        if (auto type = r.headers.get("Content-Type")) {
            r.mimeType = trim(type->substr(0, type->find(';')));
        }
        r.suggestedFilename = HTTPEncoding::suggestedFilename(r.headers.get("Content-Disposition").value_or(""), r.url);
        if (task.isDownload && task.tempPath.empty()) {
            std::string folder = !task.destination.folder.empty()
                                     ? task.destination.folder
                                     : std::filesystem::path(task.destination.path).parent_path().string();
            if (folder.empty()) folder = ".";
            task.tempPath = (std::filesystem::path(folder) / (".download-" + std::to_string(task.identifier) + ".part")).string();
        }
    }

    void start(const TaskPtr& task) {
        auto& req = task->request;
        if (task->cancelRequested) {
            complete(task, urlError(NSURLErrorCancelled, "cancelled"));
            return;
        }
        if (req.buildError) {
            complete(task, *req.buildError);
            return;
        }
        if (auto error = validateURL(req.url)) {
            complete(task, *error);
            return;
        }
        if (!req.pinnedCertificates.empty()) {
            auto pem = pemBundle(req.pinnedCertificates);
            if (!pem) {
                complete(task, urlError(HTTPErrorCode::SecureConnectionFailed,
                                        "A pinned certificate is neither a DER nor a PEM certificate."));
                return;
            }
            task->pinnedPem = std::move(*pem);
        }
        for (const auto& part : req.multipart) {
            if (!part.filePath.empty() && !std::filesystem::is_regular_file(part.filePath)) {
                complete(task, NSError(NSCocoaErrorDomain, 260, "The file to upload does not exist: " + part.filePath));
                return;
            }
        }
        if (task->isDownload && task->destination.path.empty() && task->destination.folder.empty()) {
            complete(task, urlError(NSURLErrorCannotCreateFile, "The download has no destination."));
            return;
        }
        if (task->isDownload && readsCache(req.cachePolicy)) {
            if (auto cached = URLCache::sharedURLCache()->cachedResponseForRequest(req)) {
                serveFromCache(task, *cached);
                return;
            }
            if (req.cachePolicy == NSURLRequestCachePolicy::ReturnCacheDataDontLoad) {
                complete(task, urlError(HTTPErrorCode::ResourceUnavailable, "No cached reply for " + req.url));
                return;
            }
        }

        // Signals off and TLS verified (peer and host name) come with every handle.
        CURL* easy = CurlSupport::newEasyHandle();
        task->easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, req.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 16L);
        curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxy.c_str());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, task->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, task.get());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, task.get());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::onBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, task.get());
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Impl::onProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, task.get());
        curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);

        if (!task->pinnedPem.empty()) {
            // The pinned certificates are the only trust anchors: the system store is off.
            curl_blob blob{task->pinnedPem.data(), task->pinnedPem.size(), CURL_BLOB_COPY};
            curl_easy_setopt(easy, CURLOPT_CAINFO, static_cast<char*>(nullptr));
            curl_easy_setopt(easy, CURLOPT_CAPATH, static_cast<char*>(nullptr));
            curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
        }

        // Method and body.
        const std::string& m = req.method;
        if (!req.multipart.empty()) {
            task->mime = curl_mime_init(easy);
            for (const auto& part : req.multipart) {
                curl_mimepart* p = curl_mime_addpart(task->mime);
                curl_mime_name(p, part.name.c_str());
                if (!part.filePath.empty()) {
                    curl_mime_filedata(p, part.filePath.c_str());
                } else {
                    curl_mime_data(p, reinterpret_cast<const char*>(part.data.data()), part.data.size());
                }
                if (!part.fileName.empty() || !part.filePath.empty()) {
                    curl_mime_filename(p, part.fileName.c_str());
                }
                if (!part.mimeType.empty()) curl_mime_type(p, part.mimeType.c_str());
            }
            curl_easy_setopt(easy, CURLOPT_MIMEPOST, task->mime);
            if (m != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, m.c_str());
        } else if (m == "GET") {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else if (m == "HEAD") {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, req.body.empty() ? "" : reinterpret_cast<const char*>(req.body.data()));
            if (m != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, m.c_str());
        }

        // Headers: the caller's, then the client's own defaults where the caller set none.
        bool hasUserAgent = false;
        for (const auto& [name, value] : req.headers.fields()) {
            if (equalsIgnoringCase(name, "User-Agent")) hasUserAgent = true;
            // "Name;" is libcurl's way to send a header with an empty value.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            task->headerList = curl_slist_append(task->headerList, line.c_str());
        }
        if (!hasUserAgent) {
            task->headerList = curl_slist_append(task->headerList, ("User-Agent: " + HTTPClient::defaultUserAgent()).c_str());
        }
        // No "Expect: 100-continue" round trip before bodies.
        task->headerList = curl_slist_append(task->headerList, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, task->headerList);

        task->lastActivity = Clock::uptime();
        active[easy] = task;
        curl_multi_add_handle(multi, easy);
    }

    static std::optional<NSError> validateURL(const std::string& url) {
        CURLU* u = curl_url();
        std::optional<NSError> error;
        if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
            error = urlError(NSURLErrorBadURL, "unsupported URL: \"" + url + "\" is not a valid URL");
        } else {
            char* scheme = nullptr;
            char* host = nullptr;
            curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
            curl_url_get(u, CURLUPART_HOST, &host, 0);
            std::string s = scheme ? scheme : "";
            if (s != "http" && s != "https") {
                error = urlError(HTTPErrorCode::UnsupportedURL, "unsupported URL scheme \"" + s + "\"");
            } else if (!host || !*host) {
                error = urlError(NSURLErrorBadURL, "the URL has no host: \"" + url + "\"");
            }
            curl_free(scheme);
            curl_free(host);
        }
        curl_url_cleanup(u);
        return error;
    }

    void finishTransfer(const TaskPtr& task, CURLcode code) {
        if (task->cancelRequested) {
            finishWithError(task, urlError(NSURLErrorCancelled, "cancelled"));
            return;
        }
        long status = 0;
        curl_easy_getinfo(task->easy, CURLINFO_RESPONSE_CODE, &status);
        if (status > 0) task->response.statusCode = status;
        if (task->received == 0 && task->response.statusCode > 0) headersComplete(*task);
        if (code == CURLE_OK && task->response.statusCode > 0) postStreamResponse(*task);
        long opened = 0;
        curl_easy_getinfo(task->easy, CURLINFO_NUM_CONNECTS, &opened);
        task->response.newConnections = opened;
        connections += opened;

        if (code != CURLE_OK) {
            std::string text = task->errorBuffer[0] ? task->errorBuffer : curl_easy_strerror(code);
            if (task->fileFailed) {
                finishWithError(task, urlError(NSURLErrorCannotCreateFile, "The downloaded file could not be written: " + task->tempPath));
            } else {
                finishWithError(task, urlError(errorCodeFor(code), text));
            }
            return;
        }
        if (task->isDownload) {
            if (!task->response.isSuccessStatus()) {
                finishWithError(task, urlError(NSURLErrorBadServerResponse,
                                               "Request failed: status " + std::to_string(task->response.statusCode)));
                return;
            }
            if (auto error = storeDownload(*task)) {
                finishWithError(task, *error);
                return;
            }
            if (readsCache(task->request.cachePolicy))
                URLCache::sharedURLCache()->storeCachedResponse(task->response, task->response.downloadedPath, task->request);
        }
        // The final progress report, so callers always see the transfer reach its end.
        if (task->downloadProgress && !task->synchronous && task->received == 0) {
            postProgress(task.get(), task->downloadProgress, 0, task->response.expectedContentLength);
        }
        active.erase(task->easy);
        release(*task, true);
        complete(task, std::nullopt);
    }

    std::optional<NSError> storeDownload(HTTPTask::Impl& task) {
        if (!task.file) {
            task.file = std::fopen(task.tempPath.c_str(), "wb");   // an empty body is an empty file
            if (!task.file) return urlError(NSURLErrorCannotCreateFile, "The downloaded file could not be created: " + task.tempPath);
        }
        bool flushed = std::fflush(task.file) == 0;
        std::fclose(task.file);
        task.file = nullptr;
        if (!flushed) return urlError(HTTPErrorCode::CannotWriteToFile, "The downloaded file could not be written.");
        return placeDownload(task);
    }

    // Moves the finished temporary file onto the destination.
    static std::optional<NSError> placeDownload(HTTPTask::Impl& task) {
        std::string target = task.destination.path;
        if (target.empty()) target = (std::filesystem::path(task.destination.folder) / task.response.suggestedFilename).string();
        std::error_code ec;
        std::filesystem::rename(task.tempPath, target, ec);
        if (ec) return urlError(NSURLErrorCannotCreateFile, "The downloaded file could not be moved to " + target + ": " + ec.message());
        task.tempPath.clear();
        task.response.downloadedPath = target;
        return std::nullopt;
    }

    static bool readsCache(NSURLRequestCachePolicy policy) {
        return policy == NSURLRequestCachePolicy::ReturnCacheDataElseLoad ||
               policy == NSURLRequestCachePolicy::ReturnCacheDataDontLoad;
    }

    // A download answered by the shared URL cache: the kept body is copied next to the
    // destination and moved onto it, as a transfer's file would be; nothing is sent.
    void serveFromCache(const TaskPtr& task, const CachedURLResponse& cached) {
        task->response = cached.response;
        std::string folder = !task->destination.folder.empty()
                                 ? task->destination.folder
                                 : std::filesystem::path(task->destination.path).parent_path().string();
        if (folder.empty()) folder = ".";
        task->tempPath = (std::filesystem::path(folder) / (".download-" + std::to_string(task->identifier) + ".part")).string();
        std::error_code ec;
        std::filesystem::copy_file(cached.bodyPath, task->tempPath, std::filesystem::copy_options::overwrite_existing, ec);
        std::optional<NSError> error;
        if (ec) error = urlError(NSURLErrorCannotCreateFile, "The downloaded file could not be created: " + task->tempPath);
        if (!error) error = placeDownload(*task);
        if (error) {
            release(*task, false);
            complete(task, *error);
            return;
        }
        if (task->downloadProgress) postProgress(task.get(), task->downloadProgress, cached.size, cached.size);
        complete(task, std::nullopt);
    }

    void finishWithError(const TaskPtr& task, const NSError& error) {
        if (task->easy) {
            long opened = 0;
            curl_easy_getinfo(task->easy, CURLINFO_NUM_CONNECTS, &opened);
            connections += opened;
            active.erase(task->easy);
        }
        release(*task, false);
        complete(task, error);
    }

    // Frees the transfer's handles; a download that did not succeed leaves no file behind.
    void release(HTTPTask::Impl& task, bool succeeded) {
        if (task.easy) {
            curl_multi_remove_handle(multi, task.easy);
            curl_easy_cleanup(task.easy);
            task.easy = nullptr;
        }
        if (task.mime) {
            curl_mime_free(task.mime);
            task.mime = nullptr;
        }
        if (task.headerList) {
            curl_slist_free_all(task.headerList);
            task.headerList = nullptr;
        }
        if (task.file) {
            std::fclose(task.file);
            task.file = nullptr;
        }
        if (!succeeded && !task.tempPath.empty()) {
            std::error_code ec;
            std::filesystem::remove(task.tempPath, ec);
            task.tempPath.clear();
        }
    }

    void complete(const TaskPtr& task, std::optional<NSError> error) {
        task->state = static_cast<int>(HTTPTask::State::Completed);
        if (error) task->response.data.clear();
        if (task->synchronous) {
            std::lock_guard<std::mutex> lock(task->syncMutex);
            task->syncResult.response = std::move(task->response);
            task->syncResult.error = std::move(error);
            task->syncDone = true;
            task->syncCondition.notify_all();
            return;
        }
        auto completion = std::move(task->completion);
        task->completion = nullptr;
        task->uploadProgress = nullptr;
        task->downloadProgress = nullptr;
        task->streamResponse = nullptr;
        task->streamData = nullptr;
        auto token = std::move(task->pendingToken);
        if (!completion) return;
        RunLoop::main().post([completion = std::move(completion), response = std::move(task->response),
                              error = std::move(error), token = std::move(token)]() mutable {
            completion(response, error);
            token.reset();
        });
    }
};

void HTTPTask::cancel() {
    int running = static_cast<int>(State::Running);
    if (impl_->state.compare_exchange_strong(running, static_cast<int>(State::Canceling))) {
        impl_->cancelRequested = true;
        impl_->client->wake();
    }
}

HTTPClient::HTTPClient() : impl_(std::make_unique<Impl>()) {}
HTTPClient::~HTTPClient() = default;

HTTPClient& HTTPClient::shared() {
    static HTTPClient client;
    return client;
}

std::string HTTPClient::defaultUserAgent() { return "Larkwell/1.0 (iPhone; iOS 9.0; Scale/2.00)"; }

std::shared_ptr<HTTPTask> HTTPClient::dataTask(HTTPRequest request, Completion completion, Progress uploadProgress,
                                               Progress downloadProgress) {
    auto t = std::make_shared<HTTPTask::Impl>();
    t->identifier = impl_->nextId++;
    t->client = impl_.get();
    t->request = std::move(request);
    t->completion = std::move(completion);
    t->uploadProgress = std::move(uploadProgress);
    t->downloadProgress = std::move(downloadProgress);
    t->lastActivity = Clock::uptime();
    impl_->enqueue(t);
    return std::make_shared<HTTPTask>(t);
}

std::shared_ptr<HTTPTask> HTTPClient::downloadTask(HTTPRequest request, DownloadDestination destination,
                                                   Progress downloadProgress, Completion completion) {
    auto t = std::make_shared<HTTPTask::Impl>();
    t->identifier = impl_->nextId++;
    t->client = impl_.get();
    t->request = std::move(request);
    t->completion = std::move(completion);
    t->downloadProgress = std::move(downloadProgress);
    t->isDownload = true;
    t->destination = std::move(destination);
    t->lastActivity = Clock::uptime();
    impl_->enqueue(t);
    return std::make_shared<HTTPTask>(t);
}

std::shared_ptr<HTTPTask> HTTPClient::streamTask(HTTPRequest request, StreamResponse response, StreamData data,
                                                 Completion completion) {
    auto task = std::make_shared<HTTPTask::Impl>();
    task->identifier = impl_->nextId++;
    task->client = impl_.get();
    task->request = std::move(request);
    task->isStream = true;
    task->streamResponse = std::move(response);
    task->streamData = std::move(data);
    task->completion = std::move(completion);
    impl_->enqueue(task);
    return std::make_shared<HTTPTask>(task);
}

HTTPResult HTTPClient::sendSynchronous(HTTPRequest request) {
    auto t = std::make_shared<HTTPTask::Impl>();
    t->identifier = impl_->nextId++;
    t->client = impl_.get();
    t->request = std::move(request);
    t->synchronous = true;
    t->lastActivity = Clock::uptime();
    impl_->enqueue(t);
    std::unique_lock<std::mutex> lock(t->syncMutex);
    t->syncCondition.wait(lock, [&] { return t->syncDone; });
    return std::move(t->syncResult);
}

void HTTPClient::cancelAll() {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        for (auto& t : impl_->incoming) t->cancelRequested = true;
        // Running transfers belong to the worker, which flags them on its next turn.
        impl_->cancelAllRequested = true;
    }
    impl_->wake();
}

void HTTPClient::observeRequests(RequestObserver observer) {
    auto kept = observer ? std::make_shared<const RequestObserver>(std::move(observer)) : nullptr;
    std::lock_guard<std::mutex> lock(impl_->observerMutex);
    impl_->observer = std::move(kept);
}

long HTTPClient::connectionsOpened() const { return impl_->connections.load(); }

long HTTPClient::pendingCompletions() const { return impl_->pendingCompletions->load(); }
