#include "src/foundation/utils/NSFileManager+plus.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace NSFileManager_plus {
namespace {

std::string joinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string firstPath(NSSearchPathDirectory directory) {
    auto paths = NSSearchPathForDirectoriesInDomains(directory, NSUserDomainMask, true);
    return paths.empty() ? std::string() : paths.front();
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// An item may be deleted when it exists and its folder lets us change its entries.
bool isDeletableFileAtPath(const NSFileManager& fm, const std::string& path) {
    if (!fm.fileExistsAtPath(path)) return false;
    auto parent = std::filesystem::path(path).parent_path().string();
    return fm.isWritableFileAtPath(parent.empty() ? "." : parent);
}

void listDir(const NSFileManager& fm, const std::string& dir) {
    auto names = fm.contentsOfDirectoryAtPath(dir).value_or(std::vector<std::string>{});
    std::vector<std::string> folders;
    for (const auto& name : names) {
        bool isDir = false;
        if (fm.fileExistsAtPath(joinPath(dir, name), &isDir) && isDir) folders.push_back(name);
    }
    Log::debug("Every Thing in the dir:%@", Json(names));
    Log::debug("All folders:%@", Json(folders));
}

template <class SizeOf> std::uint64_t sumBelow(const NSFileManager& fm, const std::string& folder, SizeOf sizeOf) {
    std::uint64_t total = 0;
    for (const auto& sub : fm.subpathsAtPath(folder)) {
        auto attributes = fm.attributesOfItemAtPath(joinPath(folder, sub));
        if (attributes) total += sizeOf(attributes->fileSize);
    }
    return total;
}

std::string trimmedDecimal(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

}  // namespace

std::vector<std::string> listFilesByType(const NSFileManager& fm, const std::string& suffix,
                                         const std::string& documentDir) {
    std::vector<std::string> out;
    auto names = fm.contentsOfDirectoryAtPath(documentDir);
    if (!names) return out;
    for (const auto& name : *names)
        if (endsWith(name, suffix)) out.push_back(joinPath(documentDir, name));
    return out;
}

std::vector<std::string> getFilsByType(const NSFileManager& fm, const std::string& suffix) {
    return listFilesByType(fm, suffix, NSBundle::mainBundle()->bundlePath());
}

std::vector<std::string> getMP3s(const NSFileManager& fm) { return getFilsByType(fm, ".mp3"); }

std::string getDocumentsDirPath(const NSFileManager&) { return firstPath(NSDocumentDirectory); }

void listDocumentDir(const NSFileManager& fm) { listDir(fm, firstPath(NSDocumentDirectory)); }

void listCachesDir(const NSFileManager& fm) { listDir(fm, firstPath(NSCachesDirectory)); }

void deletFile(const NSFileManager& fm, const std::string& path) {
    if (!isDeletableFileAtPath(fm, path)) return;
    NSError error;
    if (!fm.removeItemAtPath(path, &error)) Log::warn("Error removing file at path: %@", error.localizedDescription);
}

void deletAllFilesOfTheDir(const NSFileManager& fm, const std::string& dir) {
    auto names = fm.contentsOfDirectoryAtPath(dir);
    if (!names) return;
    for (const auto& name : *names) fm.removeItemAtPath(joinPath(dir, name));
}

void deletAllFilesOfDocumentDir(const NSFileManager& fm) {
    listDocumentDir(fm);
    const std::string dir = firstPath(NSDocumentDirectory);
    for (const auto& name : fm.contentsOfDirectoryAtPath(dir).value_or(std::vector<std::string>{})) {
        const std::string path = joinPath(dir, name);
        Log::debug("delete:  %@", path);
        deletFile(fm, path);
    }
}

void deletAllFilesOfTmpDir(const NSFileManager& fm) { deletAllFilesOfTheDir(fm, NSTemporaryDirectory()); }

void renameFile(const NSFileManager& fm, const std::string& path, const std::string& newname) {
    if (newname.empty() || newname == "." || newname == ".." || newname.find('/') != std::string::npos) {
        Log::warn("rename refused, not a file name: %@", newname);
        return;
    }
    auto folder = std::filesystem::path(path).parent_path().string();
    fm.moveItemAtPath(path, joinPath(folder, newname));
}

std::string getFileSizeAtPath(const NSFileManager& fm, const std::string& path) {
    auto attributes = fm.attributesOfItemAtPath(path);
    if (!attributes) return "0";
    return format("%lld", static_cast<long long>(attributes->fileSize));
}

std::uint64_t folderSize_int(const NSFileManager& fm, const std::string& folder) {
    return sumBelow(fm, folder, [](unsigned long long size) { return static_cast<std::uint64_t>(size); });
}

std::string folderSize(const NSFileManager& fm, const std::string& folder) {
    return byteCountText(static_cast<std::int64_t>(folderSize_int(fm, folder)));
}

std::string sizeOfFolder(const NSFileManager& fm, const std::string& folder) {
    std::int64_t total = 0;
    for (const auto& sub : fm.subpathsAtPath(folder)) {
        auto attributes = fm.attributesOfItemAtPath(joinPath(folder, sub));
        if (attributes) total += static_cast<std::int32_t>(static_cast<std::uint32_t>(attributes->fileSize));
    }
    return byteCountText(total);
}

std::string cacheFolderSize(const NSFileManager& fm) {
    std::uint64_t total = folderSize_int(fm, firstPath(NSCachesDirectory));
    if (total < 1024) total = 0;
    return byteCountText(static_cast<std::int64_t>(total));
}

std::string byteCountText(std::int64_t bytes) {
    if (bytes == 0) return "Zero KB";
    const bool negative = bytes < 0;
    const double magnitude = std::fabs(static_cast<double>(bytes));
    std::string text;
    if (magnitude < 1000) {
        text = format("%lld %@", static_cast<long long>(magnitude), magnitude == 1 ? "byte" : "bytes");
    } else {
        static const char* const units[] = {"KB", "MB", "GB", "TB", "PB"};
        double value = magnitude / 1000;
        int unit = 0;
        while (value >= 999.5 && unit < 4) {
            value /= 1000;
            ++unit;
        }
        // Kilobytes whole, megabytes to one place, larger units to two, as the file-size style shows them.
        const int decimals = unit == 0 ? 0 : (unit == 1 ? 1 : 2);
        text = trimmedDecimal(value, decimals) + " " + units[unit];
    }
    return negative ? "-" + text : text;
}

}  // namespace NSFileManager_plus
