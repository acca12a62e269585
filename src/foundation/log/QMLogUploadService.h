#pragma once
// Sends one batch of event-log records to the log server in one request: a pretty-printed
// JSON array POSTed to "/applog/api/" on the host of the settings, 5 s time-out. The server
// answers an accepted batch with 2xx and an empty or "text/html" body; anything else fails.
#include "platform/core/JsonFwd.h"
#include "platform/core/Types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMLogModel;

class QMLogUploadService {
public:
    using Success = std::function<void(long status, const std::string& msg, const Json& data)>;
    using Failure = std::function<void(const Json& object, const NSError& error)>;

    static constexpr const char* kLogPath = "/applog/api/";

    // success(1, "", null) or failure(null, error), on the main queue. Either may be empty.
    static void uploadLogs(const std::vector<std::shared_ptr<QMLogModel>>& logs, Success success, Failure failure);
    // The request body of a batch.
    static std::string bodyForLogs(const std::vector<std::shared_ptr<QMLogModel>>& logs);
};
