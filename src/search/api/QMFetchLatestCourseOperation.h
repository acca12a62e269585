#pragma once
// One refresh of the search-match index on an operation queue. main() hands the request to
// the main queue (the request manager is called there only) and returns at once, so the
// operation counts as finished while the request is under way; the adapter it made stays
// alive through its own pending callbacks.
#include "platform/core/Dispatch.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

class QMSearchMatchAdapter;

class QMFetchLatestCourseOperation : public NSOperation {
public:
    using FetchCompletionBlock = std::function<void(bool hasData)>;

    std::string lastTime() const;
    void setLastTime(const std::string& lastTime);
    // Read and written under a lock: set on one thread, read on the queue's.
    FetchCompletionBlock fetchCompletionBlock() const;
    void setFetchCompletionBlock(FetchCompletionBlock block);
    // The adapter made by main(), once the main queue has run the refresh.
    std::shared_ptr<QMSearchMatchAdapter> adapter() const;

    void main() override;

private:
    mutable std::mutex mutex_;
    std::string lastTime_;
    FetchCompletionBlock fetchCompletionBlock_;
    std::shared_ptr<QMSearchMatchAdapter> adapter_;
};
