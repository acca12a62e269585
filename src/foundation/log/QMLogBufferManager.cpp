#include "src/foundation/log/QMLogBufferManager.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSTimer.h"
#include "platform/core/RunLoop.h"
#include "src/foundation/log/QMLogModel.h"
#include "src/foundation/log/QMLogUploadService.h"
#include "src/foundation/utils/QMFoundationSettings.h"

#include <mutex>

namespace {
std::recursive_mutex bufferManagerMutex;
std::shared_ptr<QMLogBufferManager>& bufferManagerSlot() {
    static std::shared_ptr<QMLogBufferManager> shared;
    return shared;
}
}  // namespace

std::shared_ptr<QMLogBufferManager> QMLogBufferManager::sharedManager() {
    std::lock_guard<std::recursive_mutex> lock(bufferManagerMutex);
    auto& shared = bufferManagerSlot();
    if (!shared) {
        shared = std::make_shared<QMLogBufferManager>();
        shared->setup();
    }
    return shared;
}

void QMLogBufferManager::resetForTests() {
    std::lock_guard<std::recursive_mutex> lock(bufferManagerMutex);
    if (auto& shared = bufferManagerSlot(); shared && shared->timer) shared->timer->invalidate();
    bufferManagerSlot().reset();
}

void QMLogBufferManager::setup() {
    bufferArray.clear();
    uploadCountDown = 0;
    std::weak_ptr<QMLogBufferManager> weak = sharedAs<QMLogBufferManager>();
    timer = NSTimer::scheduledTimer(1.0, true, [weak](NSTimer& t) {
        if (auto self = weak.lock()) self->timerAction(t);
    });
    // The first tick comes at once.
    timer->setFireDate(NSTimer::distantPast());
}

void QMLogBufferManager::timerAction(NSTimer&) {
    uploadCountDown += 1;
    if (uploadCountDown > 9) {
        uploadCountDown = 0;
        uploadBufferedLog();
    }
}

void QMLogBufferManager::bufferLog(const std::shared_ptr<QMLogModel>& log) {
    if (!log) return;
    bufferArray.push_back(log);
    const auto limit = static_cast<std::size_t>(QMFoundationSettings::logBufferMaxRecords());
    if (bufferArray.size() > limit) {
        const auto dropped = bufferArray.size() - limit;
        bufferArray.erase(bufferArray.begin(), bufferArray.begin() + static_cast<long>(dropped));
        Log::warn("event log buffer full, dropped %lu oldest records", static_cast<unsigned long>(dropped));
    }
}

void QMLogBufferManager::uploadBufferedLog() {
    auto batch = bufferArray;
    bufferArray.clear();
    if (!batch.empty()) uploadBufferedLogs(batch);
}

void QMLogBufferManager::uploadBufferedLogs(const std::vector<std::shared_ptr<QMLogModel>>& logs) { sendBatch(logs, 1); }

void QMLogBufferManager::clearBuffer() { bufferArray.clear(); }

void QMLogBufferManager::sendBatch(const std::vector<std::shared_ptr<QMLogModel>>& logs, long attempt) {
    std::weak_ptr<QMLogBufferManager> weak = sharedAs<QMLogBufferManager>();
    QMLogUploadService::uploadLogs(
        logs, [](long, const std::string&, const Json&) { Log::debug("upload log success"); },
        [weak, logs, attempt](const Json&, const NSError& error) {
            if (attempt >= QMFoundationSettings::logUploadMaxAttempts()) {
                Log::warn("upload log failed %ld times, %lu records dropped: %@", attempt,
                          static_cast<unsigned long>(logs.size()), error.localizedDescription);
                return;
            }
            // Wait before the next try, so a server that is down is not hammered.
            Log::info("upload log failed (%@), try %ld follows in %.1f s", error.localizedDescription, attempt + 1,
                      QMFoundationSettings::logUploadRetryDelay());
            RunLoop::main().postAfter(QMFoundationSettings::logUploadRetryDelay(), [weak, logs, attempt] {
                if (auto self = weak.lock()) self->sendBatch(logs, attempt + 1);
            });
        });
}
