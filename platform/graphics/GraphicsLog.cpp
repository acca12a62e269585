#include "platform/graphics/GraphicsLog.h"

#include "platform/core/Log.h"

namespace GraphicsLog {
void error(const std::string& message) { Log::write(LogLevel::Error, message); }
void warning(const std::string& message) { Log::write(LogLevel::Warn, message); }
}  // namespace GraphicsLog
