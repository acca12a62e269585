#include "src/lessons/cards/QMMCCacheManager.h"

#include "platform/core/Log.h"
#include "platform/net/URLCache.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "platform/store/ZipReader.h"

#include <cstdlib>
#include <sys/stat.h>

namespace {

constexpr double kBytesPerMiB = 1048576.0;

// What a card archive may unpack to. A lesson's cards are its whiteboard's pages (fewer than
// 256) as pictures, which deflate hardly at all: the largest sets unpack to some tens of MiB,
// about the size of their archive. An archive past these limits is refused before anything
// is written, so a small archive that would expand to gigabytes costs the caller (the main
// thread) only the reading of its directory. The sizes checked are the ones the archive
// declares; the reader refuses an entry whose data runs past its declared size.
constexpr std::uint64_t kMaxCardBytes = 256ull << 20;     // every entry unpacked, together
constexpr std::uint64_t kMaxCardRatio = 20;               // unpacked bytes per archive byte,
constexpr std::uint64_t kRatioFreeBytes = 4ull << 20;     // checked past this many bytes
constexpr std::size_t kMaxCardEntries = 4096;
constexpr std::uint64_t kFreeSpaceKept = 16ull << 20;     // left free on the disk after unpacking

// Whether the archive's entries may be unpacked: within the limits above and the disk's free
// space.
bool withinCardLimits(const std::string& archivePath, const std::vector<ZipEntry>& entries) {
    if (entries.size() > kMaxCardEntries) {
        Log::warn("card archive refused: %d entries", static_cast<long>(entries.size()));
        return false;
    }
    std::uint64_t total = 0;
    for (const auto& entry : entries) {
        if (entry.uncompressedSize > kMaxCardBytes - total) {
            Log::warn("card archive refused: it unpacks to more than %d MiB", static_cast<long>(kMaxCardBytes >> 20));
            return false;
        }
        total += entry.uncompressedSize;
    }
    auto fm = NSFileManager::defaultManager();
    const std::uint64_t archiveBytes = fm->fileSizeAtPath(archivePath);
    if (total > kRatioFreeBytes && total / kMaxCardRatio > archiveBytes) {
        Log::warn("card archive refused: %@ bytes unpack to %@", std::to_string(archiveBytes), std::to_string(total));
        return false;
    }
    auto space = fm->attributesOfFileSystemForPath(Sandbox::documentsPath());
    if (!space || space->systemFreeSize < kFreeSpaceKept || total > space->systemFreeSize - kFreeSpaceKept) {
        Log::warn("card archive refused: %@ bytes do not fit on the disk", std::to_string(total));
        return false;
    }
    return true;
}

// The entry's name with backslashes made slashes, split into components; none when the
// name is empty, absolute or climbs out with "..".
std::optional<std::vector<std::string>> safeComponents(const std::string& stored) {
    std::string name = stored;
    for (char& c : name)
        if (c == '\\') c = '/';
    if (name.empty() || name.front() == '/') return std::nullopt;
    if (name.size() >= 2 && name[1] == ':') return std::nullopt;   // "C:/..." drive names
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") parts.push_back(std::move(part));
        start = end + 1;
    }
    return parts;
}

float bytesBelow(const std::string& folder) {
    auto fm = NSFileManager::defaultManager();
    bool isDir = false;
    if (!fm->fileExistsAtPath(folder, &isDir) || !isDir) return 0;
    double total = 0;
    for (const auto& sub : fm->subpathsAtPath(folder)) {
        struct stat st {};
        if (::lstat((folder + "/" + sub).c_str(), &st) == 0) total += static_cast<double>(st.st_size);
    }
    return static_cast<float>(total);
}

QMMCUnzipResult failed() { return {-2, "unzip failed", {}}; }

}  // namespace

std::string QMMCCacheManager::cardFolderPath() { return Sandbox::documentsPath() + "/cacheCardPath"; }

QMMCUnzipResult QMMCCacheManager::zipArchive(const std::string& archivePath) {
    auto fm = NSFileManager::defaultManager();
    const std::string card = cardFolderPath();
    if (fm->fileExistsAtPath(card)) fm->removeItemAtPath(card);

    auto reader = ZipReader::open(archivePath);
    if (!reader) return {-1, "open zip file failed", {}};
    if (!withinCardLimits(archivePath, reader->entries())) return failed();

    std::string pattern = Sandbox::documentsPath() + "/.cacheCardPath.XXXXXX";
    if (!::mkdtemp(pattern.data())) return failed();
    const std::string fresh = pattern;
    auto fail = [&] {
        fm->removeItemAtPath(fresh);
        return failed();
    };

    std::vector<std::string> relative;
    const auto& entries = reader->entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ZipEntry& entry = entries[i];
        auto parts = safeComponents(entry.name);
        if (!parts || entry.isSymbolicLink()) {
            Log::warn("card archive entry refused: %@", entry.name);
            return fail();
        }
        if (parts->empty()) {
            if (entry.isFolder) continue;
            return fail();
        }
        std::string rel;
        for (std::size_t k = 0; k < parts->size(); ++k) rel += (k ? "/" : "") + (*parts)[k];
        if (entry.isFolder) {
            if (!fm->createDirectoryAtPath(fresh + "/" + rel, true)) return fail();
            continue;
        }
        std::string parent = fresh;
        for (std::size_t k = 0; k + 1 < parts->size(); ++k) parent += "/" + (*parts)[k];
        if (!fm->createDirectoryAtPath(parent, true)) return fail();
        if (!reader->extract(i, fresh + "/" + rel)) {
            Log::warn("card archive entry unreadable: %@", entry.name);
            return fail();
        }
        relative.push_back(rel);
    }
    if (!fm->moveItemAtPath(fresh, card)) return fail();

    QMMCUnzipResult result{1, "unzip succeed", {}};
    for (const auto& rel : relative) result.paths.push_back(card + "/" + rel);
    return result;
}

float QMMCCacheManager::fileCacheSizeAtPath(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return static_cast<float>(static_cast<double>(st.st_size) / kBytesPerMiB);
}

float QMMCCacheManager::folderCacheSizeAtPath(const std::string& path) {
    return static_cast<float>(bytesBelow(path) / kBytesPerMiB);
}

float QMMCCacheManager::documentsCacheSizeAtPath() { return folderCacheSizeAtPath(Sandbox::documentsPath()); }

float QMMCCacheManager::cacheSizeAtPath() { return folderCacheSizeAtPath(Sandbox::cachesPath()); }

float QMMCCacheManager::cardCacheSizePath() { return bytesBelow(cardFolderPath()); }

void QMMCCacheManager::removeFileCache(const std::string& path) {
    auto fm = NSFileManager::defaultManager();
    if (fm->fileExistsAtPath(path)) fm->removeItemAtPath(path);
}

void QMMCCacheManager::removefolderFileCache(const std::string& path) {
    auto fm = NSFileManager::defaultManager();
    // The list is taken before deleting; entries inside an already deleted folder are skipped.
    for (const auto& sub : fm->subpathsAtPath(path)) {
        const std::string full = path + "/" + sub;
        struct stat st {};
        if (::lstat(full.c_str(), &st) == 0) fm->removeItemAtPath(full);
    }
}

void QMMCCacheManager::removeDocumentsFileCache() { removefolderFileCache(Sandbox::documentsPath()); }

void QMMCCacheManager::removeCacheFileCache() { removefolderFileCache(Sandbox::cachesPath()); }

void QMMCCacheManager::removeCardCacheFileCache() {
    auto fm = NSFileManager::defaultManager();
    const std::string card = cardFolderPath();
    if (!fm->fileExistsAtPath(card)) return;
    bool removed = fm->removeItemAtPath(card);
    Log::info("remove success %d", removed ? 1 : 0);
}

void QMMCCacheManager::removeCache() { URLCache::sharedURLCache()->removeAllCachedResponses(); }
