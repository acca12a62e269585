#pragma once
// A program built beside the tests, found from where the running test program is. The tests
// name it by its path from their own folder, so their compiles carry no absolute path of the
// clone and stay cache hits in another clone.
#include <filesystem>
#include <string>

inline std::string builtProgram(const char* pathFromTestProgram) {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path() / pathFromTestProgram).lexically_normal().string();
}
