#pragma once
// Collects the console log's lines while it lives (every level), then gives the console and
// its minimum level back, also when a test stops early.
#include "platform/core/Log.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

class LogLines {
public:
    LogLines() : level_(Log::minimumLevel()) {
        Log::setMinimumLevel(LogLevel::Debug);
        Log::setSink([this](LogLevel, const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(line);
        });
    }
    ~LogLines() {
        Log::setSink(nullptr);
        Log::setMinimumLevel(level_);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    // The lines that hold `text`.
    std::vector<std::string> containing(const std::string& text) const {
        std::vector<std::string> found;
        for (const auto& line : lines())
            if (line.find(text) != std::string::npos) found.push_back(line);
        return found;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.clear();
    }

private:
    LogLevel level_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};
