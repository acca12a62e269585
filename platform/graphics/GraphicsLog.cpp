#include "platform/graphics/GraphicsLog.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex logMutex;
void line(const char* level, const std::string& message) {
    std::lock_guard<std::mutex> lock(logMutex);
    std::fprintf(stderr, "[graphics] %s: %s\n", level, message.c_str());
}
}  // namespace

namespace GraphicsLog {
void error(const std::string& message) { line("error", message); }
void warning(const std::string& message) { line("warning", message); }
}  // namespace GraphicsLog
