#include "src/foundation/store/QMDiskCacheManager.h"
#include "src/foundation/store/QMDiskDocumentsManager.h"

#include "platform/core/Crypto.h"
#include "platform/store/FileIO.h"
#include "platform/store/Sandbox.h"
#include "tests/support/AppTest.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t MiB = 1024 * 1024;

// Sparse files: the sizes the trim reads without writing hundreds of megabytes.
void sparse(const std::string& path, std::uintmax_t size) {
    fs::create_directories(fs::path(path).parent_path());
    { FileIO::writeFileAtomically(path, std::string()); }
    fs::resize_file(path, size);
}

void write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_TRUE(FileIO::writeFileAtomically(path, text));
}

class DiskCachesTest : public AppTest {};

}  // namespace

TEST_F(DiskCachesTest, ManagersMakeTheirFoldersUnderCachesAndDocuments) {
    QMDiskCacheManager cache("media/sub");
    EXPECT_EQ(cache.cacheDirectory, Sandbox::cachesPath() + "/media/sub");
    EXPECT_TRUE(fs::is_directory(cache.cacheDirectory));
    QMDiskDocumentsManager docs("recordedAudio");
    EXPECT_EQ(docs.documentsDirectory, Sandbox::documentsPath() + "/recordedAudio");
    EXPECT_TRUE(fs::is_directory(docs.documentsDirectory));
    EXPECT_EQ(cache.getDirectoryCache(), Sandbox::cachesPath());
    EXPECT_EQ(cache.getDirectoryRoot(), Sandbox::home());
    EXPECT_EQ(docs.getDirectoryDocuments(), Sandbox::documentsPath());
}

TEST_F(DiskCachesTest, AFolderOfExactlyFiveHundredMiBIsKeptOneByteMoreIsTrimmed) {
    QMDiskDocumentsManager docs("playVideoCache");
    sparse(docs.documentsDirectory + "/a", 300 * MiB);
    sparse(docs.documentsDirectory + "/b", 200 * MiB);
    docs.checkAndReleaseFolderSize(docs.documentsDirectory);
    EXPECT_TRUE(fs::exists(docs.documentsDirectory + "/a"));
    EXPECT_TRUE(fs::exists(docs.documentsDirectory + "/b"));
    sparse(docs.documentsDirectory + "/c", 1);
    docs.checkAndReleaseFolderSize(docs.documentsDirectory);
    EXPECT_FALSE(fs::exists(docs.documentsDirectory + "/a"));   // 300 MiB reaches the 100 MiB at once
    EXPECT_TRUE(fs::exists(docs.documentsDirectory + "/b"));
    EXPECT_TRUE(fs::exists(docs.documentsDirectory + "/c"));
}

TEST_F(DiskCachesTest, TrimRemovesItemsInListingOrderUntilOneHundredMiBAreGone) {
    QMDiskCacheManager cache("downVideoDir");
    for (int i = 0; i < 10; ++i) sparse(cache.cacheDirectory + "/a" + std::to_string(i), 20 * MiB);
    sparse(cache.cacheDirectory + "/z", 400 * MiB);
    // A keyed lookup that finds nothing trims first.
    EXPECT_FALSE(cache.isNeedDownloadForhash("missing"));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(fs::exists(cache.cacheDirectory + "/a" + std::to_string(i)), i >= 5) << i;
    EXPECT_TRUE(fs::exists(cache.cacheDirectory + "/z"));
}

TEST_F(DiskCachesTest, AFolderTrimmedCountsEverythingBelowIt) {
    // Cache entries are folders of files: a removed folder's files count as gone, so one
    // 130 MiB folder is enough and the others stay.
    QMDiskDocumentsManager docs("playVideoCache");
    for (const char* name : {"f1", "f2", "f3", "f4"}) {
        fs::create_directories(docs.documentsDirectory + "/" + name);
        sparse(docs.documentsDirectory + "/" + name + "/seg0.ts", 65 * MiB);
        sparse(docs.documentsDirectory + "/" + name + "/seg1.ts", 65 * MiB);
    }
    docs.checkAndReleaseFolderSize(docs.documentsDirectory);
    int left = 0;
    for (const char* name : {"f1", "f2", "f3", "f4"}) left += fs::exists(docs.documentsDirectory + "/" + name);
    EXPECT_EQ(left, 3);
}

TEST_F(DiskCachesTest, KeysOfUrls) {
    QMDiskCacheManager cache("keys");
    struct Case {
        const char* url;
        const char* key;
    };
    const Case cases[] = {
        {"http://cdn.example.com/v.mp4?id=7&hash=ab12&t=3", "ab12"},
        {"http://cdn.example.com/v.mp4?id=7&hash=ab12", "ab12"},
        {"http://cdn.example.com/v.mp4?id=7&t=3", nullptr},   // no hash: the URL up to its first "&" (made safe)
        {"&hash=&x", "&x"},   // "&" first is kept
    };
    for (const auto& c : cases) {
        const std::string source = cache.cacheDirectory + "/../src";
        write(source, "video");
        const std::string destination = cache.copyItemToCache(source, c.url);
        std::string expected = c.key ? c.key : Crypto::md5Hex("http://cdn.example.com/v.mp4?id=7");
        EXPECT_EQ(destination, cache.cacheDirectory + "/" + expected) << c.url;
        EXPECT_EQ(cache.isNeedDownload(c.url), destination);
        fs::remove(source);
    }
}

TEST_F(DiskCachesTest, KeysAndNamesFromOutsideNeverLeaveTheFolder) {
    QMDiskCacheManager cache("chatCacheDir");
    const std::string source = Sandbox::tmpPath() + "/voice.amr";
    write(source, "voice");
    // A server hash that is a path is stored under its digest inside the folder.
    const std::string moved = cache.moveItemToCache(source, "../../../Documents/evil");
    EXPECT_EQ(fs::path(moved).parent_path(), fs::path(cache.cacheDirectory));
    EXPECT_TRUE(fs::exists(moved));
    EXPECT_FALSE(fs::exists(Sandbox::documentsPath() + "/evil"));
    EXPECT_EQ(cache.isNeedDownloadForhash("../../../Documents/evil"), moved);
    // A URL whose hash part is a path.
    write(source, "voice");
    const std::string copied = cache.copyItemToCache(source, ".amr", "http://x/a?i=1&hash=../../escape");
    EXPECT_EQ(fs::path(copied).parent_path(), fs::path(cache.cacheDirectory));
    // File names that are paths are refused, and nothing is written or read outside.
    for (const char* bad : {"../out.txt", "/etc/passwd", "..", "a/b"}) {
        EXPECT_FALSE(cache.writeFileToCacheDirWithdata(Bytes{'x'}, bad)) << bad;
        EXPECT_FALSE(cache.readFileFromCacheDirWithFileName(bad)) << bad;
        EXPECT_FALSE(cache.filePathAtCacheForFileName(bad)) << bad;
    }
    EXPECT_FALSE(fs::exists(Sandbox::cachesPath() + "/out.txt"));
    EXPECT_FALSE(cache.getCacheDirectory("../../escape"));
}

TEST_F(DiskCachesTest, CopyAndMoveOntoAnExistingDestinationLeaveEverythingInPlace) {
    QMDiskDocumentsManager docs("SearchMatchAdapter");
    const std::string source = Sandbox::tmpPath() + "/new.caf";
    write(source, "new");
    write(docs.documentsDirectory + "/h1.caf", "old");
    EXPECT_EQ(docs.moveItemToDocuments(source, "h1", ".caf"), docs.documentsDirectory + "/h1.caf");
    EXPECT_TRUE(fs::exists(source));
    EXPECT_EQ(FileIO::readText(docs.documentsDirectory + "/h1.caf"), "old");
    EXPECT_EQ(docs.copyItemToDocuments(source, ".caf", "u?x=1&hash=h1"), docs.documentsDirectory + "/h1.caf");
    EXPECT_EQ(FileIO::readText(docs.documentsDirectory + "/h1.caf"), "old");
    // Onto a free name the move happens.
    EXPECT_EQ(docs.moveItemToDocuments(source, "h2"), docs.documentsDirectory + "/h2");
    EXPECT_FALSE(fs::exists(source));
    EXPECT_FALSE(docs.moveFileAtPath(docs.documentsDirectory + "/h2", docs.documentsDirectory + "/h1.caf"));
    EXPECT_TRUE(docs.copyFileAtPath(docs.documentsDirectory + "/h2", docs.documentsDirectory + "/h3"));
}

TEST_F(DiskCachesTest, FileOperationsAndTheirEdgeCases) {
    QMDiskCacheManager cache("personAuth");
    EXPECT_FALSE(cache.filePathAtCacheForFileName(""));
    EXPECT_FALSE(cache.filePathAtCacheForFileName("none.jpg"));
    EXPECT_FALSE(cache.writeFileToCacheDirWithdata(std::nullopt, "a.jpg"));
    auto path = cache.writeFileToCacheDirWithdata(Bytes{'j', 'p', 'g'}, "a.jpg");
    ASSERT_TRUE(path);
    EXPECT_EQ(cache.filePathAtCacheForFileName("a.jpg"), path);
    EXPECT_EQ(cache.readFileFromCacheDirWithFileName("a.jpg"), (Bytes{'j', 'p', 'g'}));
    EXPECT_FALSE(cache.readFileFromCacheDirWithFileName("b.jpg"));
    EXPECT_EQ(cache.fileSizeForCompletePath(*path), 3);
    EXPECT_EQ(cache.fileSizeForCompletePath(cache.cacheDirectory + "/missing"), 0);
    bool isDir = false;
    EXPECT_TRUE(cache.dirExistsAtPath(cache.cacheDirectory, &isDir));
    EXPECT_TRUE(isDir);
    EXPECT_TRUE(cache.dirExistsAtPath(*path, &isDir));
    EXPECT_FALSE(isDir);
    EXPECT_TRUE(cache.createFile(cache.cacheDirectory + "/empty"));
    EXPECT_TRUE(cache.deleteFile(*path));
    EXPECT_FALSE(cache.deleteFile(*path));
    EXPECT_FALSE(cache.fileExistsAtPath(*path));
    cache.deletAllFilesOfTheDir(cache.cacheDirectory);
    EXPECT_TRUE(fs::is_directory(cache.cacheDirectory));
    EXPECT_TRUE(fs::is_empty(cache.cacheDirectory));
    // The folder is made again when something removed it.
    fs::remove_all(cache.cacheDirectory);
    EXPECT_TRUE(cache.writeFileToCacheDirWithdata(Bytes{'1'}, "again"));
    auto tmp = cache.getCacheDirectory("scratch");
    ASSERT_TRUE(tmp);
    EXPECT_TRUE(fs::is_directory(*tmp));
    // A manager made with no folder serves full paths only.
    QMDiskCacheManager plain;
    EXPECT_FALSE(plain.writeFileToCacheDirWithdata(Bytes{'1'}, "x"));
    EXPECT_EQ(plain.fileSizeForCompletePath(cache.cacheDirectory + "/again"), 1);
}

TEST_F(DiskCachesTest, MovingFromAnOldFolderReplacesItemsAndDropsRecordings) {
    QMDiskDocumentsManager docs("recordedAudio");
    write(docs.documentsDirectory + "/take.caf", "old take");
    write(docs.documentsDirectory + "/keep.mp3", "mine");
    write(docs.documentsDirectory + "/same.txt", "here");
    const std::string old = Sandbox::documentsPath() + "/oldAudio";
    write(old + "/same.txt", "from old");
    write(old + "/moved.m4a", "m4a");
    EXPECT_FALSE(docs.moveFilesFromOldPath(old));
    EXPECT_FALSE(fs::exists(docs.documentsDirectory + "/take.caf"));
    EXPECT_TRUE(fs::exists(docs.documentsDirectory + "/keep.mp3"));
    EXPECT_EQ(FileIO::readText(docs.documentsDirectory + "/same.txt"), "from old");
    EXPECT_TRUE(fs::exists(docs.documentsDirectory + "/moved.m4a"));
    EXPECT_TRUE(fs::is_empty(old));
}
