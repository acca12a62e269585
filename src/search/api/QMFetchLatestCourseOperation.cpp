#include "src/search/api/QMFetchLatestCourseOperation.h"

#include "src/search/api/QMSearchMatchAdapter.h"

std::string QMFetchLatestCourseOperation::lastTime() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastTime_;
}

void QMFetchLatestCourseOperation::setLastTime(const std::string& lastTime) {
    std::lock_guard<std::mutex> lock(mutex_);
    lastTime_ = lastTime;
}

QMFetchLatestCourseOperation::FetchCompletionBlock QMFetchLatestCourseOperation::fetchCompletionBlock() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return fetchCompletionBlock_;
}

void QMFetchLatestCourseOperation::setFetchCompletionBlock(FetchCompletionBlock block) {
    std::lock_guard<std::mutex> lock(mutex_);
    fetchCompletionBlock_ = std::move(block);
}

std::shared_ptr<QMSearchMatchAdapter> QMFetchLatestCourseOperation::adapter() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return adapter_;
}

void QMFetchLatestCourseOperation::main() {
    auto operation = self<QMFetchLatestCourseOperation>();
    dispatch_async(dispatch_get_main_queue(), [operation] {
        auto adapter = std::make_shared<QMSearchMatchAdapter>();
        {
            std::lock_guard<std::mutex> lock(operation->mutex_);
            operation->adapter_ = adapter;
        }
        adapter->fetchLastTime(operation->lastTime(), operation->fetchCompletionBlock());
    });
}
