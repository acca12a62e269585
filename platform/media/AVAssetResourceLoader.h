#pragma once
// Resource loading for custom-scheme URLs: the media reader asks the loader's delegate for
// byte ranges, on the delegate's queue (the main queue), and waits for the answers.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class AVAssetResourceLoader;
class AVAssetResourceLoadingRequest;

class AVAssetResourceLoadingContentInformationRequest {
public:
    std::string contentType;          // a uniform type identifier such as "public.mpeg-4"
    long long contentLength = 0;
    bool byteRangeAccessSupported = false;
};

class AVAssetResourceLoadingDataRequest {
public:
    long long requestedOffset() const { return requestedOffset_; }
    long requestedLength() const { return requestedLength_; }
    bool requestsAllDataToEndOfResource() const { return toEnd_; }
    // Where the next byte given by respondWithData lands.
    long long currentOffset() const;
    void respondWithData(const Bytes& data);
    void respondWithData(const std::uint8_t* data, size_t size);

private:
    friend class AVAssetResourceLoadingRequest;
    friend struct ResourceReader;
    AVAssetResourceLoadingRequest* owner_ = nullptr;
    long long requestedOffset_ = 0;
    long requestedLength_ = 0;
    bool toEnd_ = false;
};

namespace media_internal { void cancelAllResourceReads(); }

class AVAssetResourceLoadingRequest : public Object {
public:
    AVAssetResourceLoadingRequest(std::string url, long long offset, long length, bool withContentInformation);

    const std::string& URL() const { return url_; }
    // Present on the first request of a reader; the delegate fills it before finishing.
    AVAssetResourceLoadingContentInformationRequest* contentInformationRequest() {
        return hasInfo_ ? &info_ : nullptr;
    }
    AVAssetResourceLoadingDataRequest* dataRequest() { return &data_; }
    void finishLoading();
    void finishLoadingWithError(const NSError& error);
    bool isFinished() const;
    bool isCancelled() const;

private:
    friend class AVAssetResourceLoadingDataRequest;
    friend struct ResourceReader;
    friend void media_internal::cancelAllResourceReads();
    std::string url_;
    bool hasInfo_ = false;
    AVAssetResourceLoadingContentInformationRequest info_;
    AVAssetResourceLoadingDataRequest data_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Bytes received_;
    bool finished_ = false, failed_ = false, cancelled_ = false;
    NSError error_;
};

class AVAssetResourceLoaderDelegate {
public:
    virtual ~AVAssetResourceLoaderDelegate() = default;
    // Return true to answer the request later (respondWithData, then finishLoading).
    virtual bool resourceLoaderShouldWaitForLoadingOfRequestedResource(
        AVAssetResourceLoader& loader, const std::shared_ptr<AVAssetResourceLoadingRequest>& request) {
        return false;
    }
    virtual void resourceLoaderDidCancelLoadingRequest(AVAssetResourceLoader& loader,
                                                       const std::shared_ptr<AVAssetResourceLoadingRequest>& request) {}
};

class AVAssetResourceLoader : public Object {
public:
    // The delegate is called on the main queue (the only queue the app uses for it).
    void setDelegate(const std::weak_ptr<AVAssetResourceLoaderDelegate>& delegate);
    std::shared_ptr<AVAssetResourceLoaderDelegate> delegate() const;

    // Real seconds a reader waits for an answer before it gives up (default 30).
    double readTimeout = 30.0;

private:
    mutable std::mutex mutex_;
    std::weak_ptr<AVAssetResourceLoaderDelegate> delegate_;
};
