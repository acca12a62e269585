#include "src/callrecordings/api/QMRecordCacheHandler.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIAlertView.h"

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

std::string idText(std::int64_t id) { return std::to_string(id); }

std::size_t entryCount(const std::string& folder) {
    std::error_code ec;
    std::size_t n = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) ++n;
    return n;
}

bool isMerged(const std::string& name) { return name.size() >= 7 && name.compare(0, 5, "merge") == 0; }

// An id of a list: a number, or a text holding only a decimal number.
std::optional<std::int64_t> idOf(const Json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number()) return static_cast<std::int64_t>(value.get<double>());
    if (value.is_string()) {
        const std::string& t = value.get_ref<const std::string&>();
        if (t.empty() || t.find_first_not_of("-0123456789") != std::string::npos) return std::nullopt;
        return longLongValue(value);
    }
    return std::nullopt;
}

}  // namespace

std::string QMRecordCacheHandler::CacheDir() {
    const std::string root = NSHomeDirectory() + "/Documents/CourseRecord";
    std::error_code ec;
    if (!fs::is_directory(root, ec)) fs::create_directory(root, ec);
    return root;
}

std::string QMRecordCacheHandler::cacheDirectoryWithRecordID(std::int64_t recordId) {
    const std::string folder = CacheDir() + "/" + idText(recordId);
    std::error_code ec;
    if (!fs::exists(folder, ec)) fs::create_directories(folder, ec);
    return folder;
}

std::optional<std::string> QMRecordCacheHandler::CacheFilePathWithID(std::int64_t recordId) {
    if (recordId == 0) return std::nullopt;
    const std::string folder = cacheDirectoryWithRecordID(recordId);
    // The next number is the count of entries; a number whose file exists already (a merged
    // file counted, an entry removed meanwhile) moves on, so no piece overwrites another.
    for (std::size_t n = entryCount(folder);; ++n) {
        std::string path = folder + "/" + idText(recordId) + "-" + std::to_string(n) + ".amr";
        std::error_code ec;
        if (!fs::exists(path, ec)) return path;
        if (n > entryCount(folder) + 1000000) break;
    }
    auto alert = std::make_shared<UIAlertView>("保存路径出问题了", "", nullptr, std::string("确定"));
    alert->show();
    return std::nullopt;
}

std::optional<std::vector<std::string>> QMRecordCacheHandler::cacheFilesPathsWithID(std::int64_t recordId) {
    const std::string folder = cacheDirectoryWithRecordID(recordId);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return std::nullopt;
    std::vector<std::string> out;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) out.push_back(it->path().string());
    return out;
}

bool QMRecordCacheHandler::IsHaveCacheWithRecordID(std::int64_t recordId) {
    std::error_code ec;
    return fs::exists(CacheDir() + "/" + idText(recordId) + "/" + idText(recordId) + "-0.amr", ec);
}

std::string QMRecordCacheHandler::mergedFilePathWithID(std::int64_t recordId) {
    return cacheDirectoryWithRecordID(recordId) + "/merged-" + idText(recordId) + ".amr";
}

bool QMRecordCacheHandler::isMergedFileExistsWithID(std::int64_t recordId) {
    std::error_code ec;
    return fs::exists(mergedFilePathWithID(recordId), ec);
}

std::string QMRecordCacheHandler::convertedWavFilePathWithID(std::int64_t recordId) {
    return cacheDirectoryWithRecordID(recordId) + "/merged-" + idText(recordId) + ".wav";
}

bool QMRecordCacheHandler::isConvertedWavFileExistsWithRecordID(std::int64_t recordId) {
    std::error_code ec;
    return fs::exists(convertedWavFilePathWithID(recordId), ec);
}

void QMRecordCacheHandler::DeleteCache() {
    std::error_code ec;
    fs::remove_all(NSHomeDirectory() + "/Documents/CourseRecord", ec);
}

void QMRecordCacheHandler::DeleteCache(std::int64_t recordId) {
    std::error_code ec;
    fs::remove_all(NSHomeDirectory() + "/Documents/CourseRecord/" + idText(recordId), ec);
}

void QMRecordCacheHandler::deleteAllFilesWithOpenIDs(const Json& ids) {
    if (!ids.is_array()) return;
    for (const auto& v : ids)
        if (auto id = idOf(v)) DeleteCache(*id);
}

void QMRecordCacheHandler::deleteCachesWithOpenIDs(const Json& ids) {
    if (!ids.is_array()) return;
    for (const auto& v : ids) {
        auto id = idOf(v);
        if (!id) continue;
        auto paths = cacheFilesPathsWithID(*id);
        if (!paths) continue;
        for (const auto& p : *paths) {
            if (isMerged(fs::path(p).filename().string())) continue;
            std::error_code ec;
            fs::remove_all(p, ec);
        }
    }
}

void QMRecordCacheHandler::deleteUploadedCachesWithUnuploadedOpenIDs(const Json& keep) {
    // Ids to keep may come as numbers or as texts; both name the same folder.
    std::set<std::string> kept;
    if (keep.is_array())
        for (const auto& v : keep)
            if (auto id = idOf(v)) kept.insert(idText(*id));
    const std::string root = CacheDir();
    std::error_code ec;
    std::vector<fs::path> gone;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (!kept.count(it->path().filename().string())) gone.push_back(it->path());
    for (const auto& p : gone) fs::remove_all(p, ec);
}

std::uint64_t QMRecordCacheHandler::recordFileSize() { return folderSize_int(CacheDir()); }

std::uint64_t QMRecordCacheHandler::folderSize_int(const std::string& folder) {
    std::error_code ec;
    std::uint64_t total = 0;
    if (!fs::is_directory(folder, ec)) return 0;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sec;
        if (it->is_regular_file(sec)) total += it->file_size(sec);
        else total += 4096;   // a folder's own entry, as the file system counts it
    }
    return total;
}
