#pragma once
// Where the view tests keep the pictures they render: LARKWELL_SCREENSHOTS when set (to look
// at them after the run), else the test's own temporary folder.
#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string screenshotPath(const std::filesystem::path& testDir, const std::string& name) {
    if (const char* keep = std::getenv("LARKWELL_SCREENSHOTS"); keep && *keep) {
        std::filesystem::create_directories(keep);
        return (std::filesystem::path(keep) / name).string();
    }
    return (testDir / name).string();
}
