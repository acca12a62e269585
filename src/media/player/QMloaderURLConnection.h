#pragma once
// Streams a clip to the player while caching it: QMloaderURLConnection answers the player's
// loading requests for a "streaming" URL from the cache file Documents/temp.mp4, and
// QMVideoRequestTask fills that file with a ranged download of the clip's own URL.
#include "platform/core/Object.h"
#include "platform/media/AVAssetResourceLoader.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class HTTPTask;
class QMVideoRequestTask;
struct HTTPResponse;

class QMVideoRequestTaskDelegate {
public:
    virtual ~QMVideoRequestTaskDelegate() = default;
    virtual void taskDidReceiveVideoLength(QMVideoRequestTask& task, std::uint64_t videoLength, const std::string& mimeType) = 0;
    virtual void didReceiveVideoDataWithTask(QMVideoRequestTask& task) = 0;
    virtual void didFinishLoadingWithTask(QMVideoRequestTask& task) = 0;
    virtual void didFailLoadingWithTask(QMVideoRequestTask& task, long long errorCode) = 0;
};

class QMloaderURLConnectionDelegate {
public:
    virtual ~QMloaderURLConnectionDelegate() = default;
    virtual void didFinishLoadingWithTask(QMVideoRequestTask&) {}
    virtual void didFailLoadingWithTask(QMVideoRequestTask&, long long) {}
};

// One ranged download of the clip into Documents/temp.mp4. Invariant: the file holds the
// clip's bytes from `offset` to `offset + downLoadingOffset - 1`.
class QMVideoRequestTask : public Object {
public:
    explicit QMVideoRequestTask(const std::string& key);
    ~QMVideoRequestTask() override;

    bool isFinishLoad = false;
    bool once = false;
    std::string url;
    std::uint64_t offset = 0;
    std::uint64_t videoLength = 0;
    std::uint64_t downLoadingOffset = 0;
    std::string mimeType;
    std::weak_ptr<QMVideoRequestTaskDelegate> delegate;
    std::string tempPath;
    std::string videoKey;
    std::string courseSaveFile;

    void setUrl(const std::string& url, std::uint64_t offset);
    void continueLoading();
    void cancel();
    void clearData();
    // Connections that received a good response (never emptied).
    std::size_t answeredConnections() const { return answered_; }

private:
    void start(std::optional<std::uint64_t> rangeStart);
    void didReceiveResponse(const HTTPResponse& response);
    void didReceiveData(const Bytes& data);
    void didFinish(const std::optional<NSError>& error);
    void deleteSetAsideFiles();
    std::shared_ptr<HTTPTask> connection_;
    std::uint64_t generation_ = 0;
    std::size_t answered_ = 0;
    bool responded_ = false;       // the running connection answered
    bool failedStatus_ = false;    // the running connection answered outside 2xx or out of range
    std::vector<std::string> setAside_;
};

class QMloaderURLConnection : public Object, public AVAssetResourceLoaderDelegate, public QMVideoRequestTaskDelegate {
public:
    QMloaderURLConnection();

    std::shared_ptr<QMVideoRequestTask> task;
    std::string videoKey;
    std::weak_ptr<QMloaderURLConnectionDelegate> delegate;
    std::vector<std::shared_ptr<AVAssetResourceLoadingRequest>> pendingRequests;
    std::string videoPath;

    void setVideoKey(const std::string& key) { videoKey = key; }
    void setDelegate(const std::weak_ptr<QMloaderURLConnectionDelegate>& d) { delegate = d; }

    // The URL with its scheme replaced by "streaming". The loader remembers the clip's own
    // scheme, so an https clip is downloaded over https again.
    std::string getSchemeVideoURL(const std::string& url);
    // The clip's own URL for a "streaming" URL (the remembered scheme, http by default).
    std::string originalURL(const std::string& streamingURL) const;

    bool resourceLoaderShouldWaitForLoadingOfRequestedResource(
        AVAssetResourceLoader& loader, const std::shared_ptr<AVAssetResourceLoadingRequest>& request) override;
    void resourceLoaderDidCancelLoadingRequest(AVAssetResourceLoader& loader,
                                               const std::shared_ptr<AVAssetResourceLoadingRequest>& request) override;
    void dealWithLoadingRequest(const std::shared_ptr<AVAssetResourceLoadingRequest>& request);
    void processPendingRequests();
    void fillInContentInformation(AVAssetResourceLoadingContentInformationRequest* info);
    bool respondWithDataForRequest(AVAssetResourceLoadingDataRequest* data);

    void taskDidReceiveVideoLength(QMVideoRequestTask& task, std::uint64_t videoLength, const std::string& mimeType) override;
    void didReceiveVideoDataWithTask(QMVideoRequestTask& task) override;
    void didFinishLoadingWithTask(QMVideoRequestTask& task) override;
    void didFailLoadingWithTask(QMVideoRequestTask& task, long long errorCode) override;

private:
    std::string clipScheme_ = "http";
};
