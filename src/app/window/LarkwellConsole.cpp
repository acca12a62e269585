#include "src/app/window/LarkwellConsole.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>

namespace {
const char* consoleLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "DEBUG";
    case LogLevel::Info: return "INFO";
    case LogLevel::Warn: return "WARN";
    case LogLevel::Error: return "ERROR";
    }
    return "LOG";
}
}  // namespace

namespace LarkwellConsole {

std::string logPath(const std::string& home) { return (std::filesystem::path(home) / "Library" / "Logs" / "larkwell.log").string(); }

bool install(const std::string& home, LogLevel consoleLevel) {
    const std::string path = logPath(home);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::FILE* opened = std::fopen(path.c_str(), "a");
    if (!opened) return false;
    struct File {
        std::FILE* file;
        std::mutex mutex;
        ~File() { std::fclose(file); }
    };
    auto file = std::make_shared<File>();
    file->file = opened;
    std::fprintf(opened, "----- larkwell started\n");
    Log::setMinimumLevel(LogLevel::Debug);
    Log::setSink([file, consoleLevel](LogLevel level, const std::string& message) {
        {
            std::lock_guard lock(file->mutex);
            std::fprintf(file->file, "[%s] %s\n", consoleLevelName(level), message.c_str());
            std::fflush(file->file);
        }
        if (level >= consoleLevel) std::fprintf(stderr, "[%s] %s\n", consoleLevelName(level), message.c_str());
    });
    return true;
}

}  // namespace LarkwellConsole
