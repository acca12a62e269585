#pragma once
// A fresh empty folder under the system's temporary folder, removed with everything in it
// when the object goes. Every test that makes files makes them here (or in AppTest's home).
//
//   TempDir dir;
//   writeFile(dir.file("a.db"), ...);      // "<dir>/a.db"
//   auto sub = dir.path() / "nested";      // a std::filesystem::path
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "larkwell-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder from " + pattern);
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder as text, for APIs that take a string.
    std::string str() const { return path_.string(); }
    // A file (or folder) inside, as text.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::string operator/(const std::string& name) const { return file(name); }

private:
    std::filesystem::path path_;
};
