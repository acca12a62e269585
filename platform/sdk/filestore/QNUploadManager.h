#pragma once
// The cloud file store's upload client: puts a file or bytes into the store under a key with
// an upload token, as a multipart form POST to the store's upload host. The transfer runs on
// the client's own threads; progress and completion come back on the main queue.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <atomic>
#include <functional>
#include <map>
#include <map>
#include <memory>
#include <optional>
#include <string>

// Status codes the client reports without an HTTP answer (a reply's own status otherwise).
enum QNResponseCode : int {
    kQNNetworkError = -1,
    kQNRequestCancelled = -2,
    kQNInvalidArgument = -3,
    kQNFileError = -4,
    kQNInvalidToken = -5,
    kQNZeroDataSize = -6,
};

inline constexpr const char* kQNErrorDomain = "qiniu.com";

class QNResponseInfo {
public:
    int statusCode = 0;
    std::string reqId;      // the store's "X-Reqid" header
    std::string xlog;       // the store's "X-Log" header
    std::string host;
    double duration = 0;    // seconds of clock time the request took
    std::optional<NSError> error;

    // Done: HTTP 200 with a request id and no error.
    bool isOK() const { return statusCode == 200 && !error && !reqId.empty(); }
    bool isCancelled() const { return statusCode == kQNRequestCancelled; }
    bool isConnectionBroken() const { return statusCode == kQNNetworkError; }
    std::string description() const;
};

using QNUpProgressHandler = std::function<void(const std::string& key, float percent)>;
using QNUpCompletionHandler =
    std::function<void(std::shared_ptr<QNResponseInfo> info, const std::string& key, const Json& resp)>;
using QNUpCancellationSignal = std::function<bool()>;

class QNUploadOption {
public:
    QNUploadOption() = default;
    explicit QNUploadOption(QNUpProgressHandler progress) : progressHandler(std::move(progress)) {}
    std::string mimeType;                           // empty: application/octet-stream
    std::map<std::string, std::string> params;      // custom "x:" variables sent with the form
    QNUpProgressHandler progressHandler;
    QNUpCancellationSignal cancellationSignal;      // asked while the transfer runs
};

class QNConfiguration {
public:
    // The configuration uploads use when none is given. Its host is the deployment setting
    // passed to setDefaultUpHost() at launch.
    static QNConfiguration defaultConfiguration();
    static void setDefaultUpHost(const std::string& url);   // e.g. "https://upload.example.com"

    std::string upHost;          // base URL the form is posted to
    double timeoutInterval = 60; // seconds without progress before the transfer fails
};

class QNUploadManager : public Object {
public:
    QNUploadManager();
    explicit QNUploadManager(QNConfiguration configuration);
    ~QNUploadManager() override;   // aborts unfinished transfers (their completions never run)

    void putFile(const std::string& filePath, const std::string& key, const std::string& token,
                 QNUpCompletionHandler completionHandler, std::shared_ptr<QNUploadOption> option = nullptr);
    void putData(const Bytes& data, const std::string& key, const std::string& token,
                 QNUpCompletionHandler completionHandler, std::shared_ptr<QNUploadOption> option = nullptr);

    const QNConfiguration& configuration() const { return configuration_; }

    struct Impl;
private:
    QNConfiguration configuration_;
    std::shared_ptr<Impl> impl_;
};
