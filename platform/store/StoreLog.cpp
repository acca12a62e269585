#include "platform/store/StoreLog.h"

#include "platform/core/Log.h"

namespace StoreLog {

void error(const std::string& message) { Log::write(LogLevel::Error, "[store] " + message); }

}  // namespace StoreLog
