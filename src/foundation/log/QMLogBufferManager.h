#pragma once
// Keeps event-log records in memory and sends them in batches: a 1 s timer on the main run
// loop (first tick at once) sends the buffer on every 10th tick. A batch that fails is sent
// again, on its own, after the settings' retry delay and up to the settings' number of
// attempts; then it is dropped with a log line. The buffer holds at most the settings' number
// of records: beyond it the oldest are dropped, so an unreachable server cannot make the app
// grow without end.
#include "platform/core/Object.h"

#include <memory>
#include <vector>

class NSTimer;
class QMLogModel;

class QMLogBufferManager : public Object {
public:
    static std::shared_ptr<QMLogBufferManager> sharedManager();
    // Stops the shared manager's timer and drops it with its buffer (between tests).
    static void resetForTests();

    void setup();
    void timerAction(NSTimer& timer);
    void bufferLog(const std::shared_ptr<QMLogModel>& log);
    // Sends whatever is buffered now (the application's termination calls this).
    void uploadBufferedLog();
    void uploadBufferedLogs(const std::vector<std::shared_ptr<QMLogModel>>& logs);
    void clearBuffer();

    std::vector<std::shared_ptr<QMLogModel>> bufferArray;
    std::shared_ptr<NSTimer> timer;
    long uploadCountDown = 0;

private:
    // `attempt` counts the sends of this batch so far, the first one included.
    void sendBatch(const std::vector<std::shared_ptr<QMLogModel>>& logs, long attempt);
};
