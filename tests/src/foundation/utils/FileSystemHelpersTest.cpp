#include "src/foundation/utils/NSFileManager+plus.h"

#include "platform/store/FileIO.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "tests/support/AppTest.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace NSFileManager_plus;

namespace {

class FileSystemHelpersTest : public AppTest {
protected:
    NSFileManager& fm() { return *NSFileManager::defaultManager(); }
    static void write(const std::string& path, std::size_t bytes) {
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(FileIO::writeFileAtomically(path, std::string(bytes, 'x')));
    }
};

}  // namespace

TEST_F(FileSystemHelpersTest, SuffixListingMatchesTheExactEndingOnly) {
    const std::string dir = Sandbox::documentsPath() + "/rec";
    write(dir + "/a.caf", 1);
    write(dir + "/b.CAF", 1);
    write(dir + "/c.caf.tmp", 1);
    write(dir + "/sub.caf/inner.caf", 1);   // a folder named with the suffix is an entry too, its content is not
    EXPECT_EQ(listFilesByType(fm(), ".caf", dir), (std::vector<std::string>{dir + "/a.caf", dir + "/sub.caf"}));
    EXPECT_EQ(listFilesByType(fm(), ".CAF", dir), (std::vector<std::string>{dir + "/b.CAF"}));
    EXPECT_TRUE(listFilesByType(fm(), ".caf", dir + "/missing").empty());
}

TEST_F(FileSystemHelpersTest, SizesOfFilesAndFolders) {
    const std::string dir = Sandbox::documentsPath() + "/sizes";
    write(dir + "/one", 1500);
    write(dir + "/deep/two", 500);
    EXPECT_EQ(getFileSizeAtPath(fm(), dir + "/one"), "1500");
    EXPECT_EQ(getFileSizeAtPath(fm(), dir + "/nothing"), "0");
    const auto folderEntry = fm().attributesOfItemAtPath(dir + "/deep")->fileSize;
    EXPECT_EQ(folderSize_int(fm(), dir), 2000 + folderEntry);
    EXPECT_EQ(folderSize_int(fm(), dir + "/missing"), 0u);
    EXPECT_EQ(folderSize(fm(), dir), byteCountText(static_cast<std::int64_t>(2000 + folderEntry)));
    EXPECT_EQ(sizeOfFolder(fm(), dir), folderSize(fm(), dir));
}

TEST_F(FileSystemHelpersTest, CacheFolderSizeShowsZeroBelowOneKilobyte) {
    const std::string caches = Sandbox::cachesPath();
    write(caches + "/small", 1000);
    EXPECT_EQ(cacheFolderSize(fm()), "Zero KB");
    fs::remove(caches + "/small");
    write(caches + "/big", 2048);
    EXPECT_EQ(cacheFolderSize(fm()), byteCountText(2048));
    EXPECT_EQ(byteCountText(2048), "2 KB");
}

TEST_F(FileSystemHelpersTest, ByteCountTexts) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "Zero KB"}, {1, "1 byte"}, {999, "999 bytes"}, {1000, "1 KB"}, {2048, "2 KB"},
        {1'500'000, "1.5 MB"}, {524'288'000, "524.3 MB"}, {3'250'000'000LL, "3.25 GB"}};
    for (const auto& [bytes, text] : cases) EXPECT_EQ(byteCountText(bytes), text) << bytes;
}

TEST_F(FileSystemHelpersTest, EmptyingAFolderKeepsTheFolder) {
    const std::string dir = Sandbox::documentsPath() + "/drafts";
    write(dir + "/a", 3);
    write(dir + "/nested/b", 3);
    deletAllFilesOfTheDir(fm(), dir);
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(fs::is_empty(dir));
    deletAllFilesOfTheDir(fm(), dir + "/missing");   // nothing to do, nothing raised
}

TEST_F(FileSystemHelpersTest, DeletingDocumentsAndTmpAndSingleFiles) {
    write(Sandbox::documentsPath() + "/x", 1);
    write(Sandbox::documentsPath() + "/y/z", 1);
    write(NSTemporaryDirectory() + "t", 1);
    deletAllFilesOfDocumentDir(fm());
    EXPECT_TRUE(fs::is_empty(Sandbox::documentsPath()));
    deletAllFilesOfTmpDir(fm());
    EXPECT_TRUE(fs::is_empty(Sandbox::tmpPath()));
    deletFile(fm(), Sandbox::documentsPath() + "/never");   // a missing file is left alone
}

TEST_F(FileSystemHelpersTest, RenameStaysInTheSameFolder) {
    const std::string dir = Sandbox::documentsPath() + "/r";
    write(dir + "/old.caf", 4);
    renameFile(fm(), dir + "/old.caf", "new.caf");
    EXPECT_TRUE(fs::exists(dir + "/new.caf"));
    EXPECT_FALSE(fs::exists(dir + "/old.caf"));
    // A name that would lead out of the folder is refused and loses nothing.
    for (const char* bad : {"../escaped.caf", "/tmp/abs.caf", "..", "a/b.caf", ""}) {
        renameFile(fm(), dir + "/new.caf", bad);
        EXPECT_TRUE(fs::exists(dir + "/new.caf")) << bad;
    }
    EXPECT_FALSE(fs::exists(Sandbox::documentsPath() + "/escaped.caf"));
}

TEST_F(FileSystemHelpersTest, BundleListingFindsResourcesByEnding) {
    auto jsons = getFilsByType(fm(), ".json");
    bool foundInfo = false;
    for (const auto& path : jsons) foundInfo = foundInfo || fs::path(path).filename() == "Info.json";
    EXPECT_TRUE(foundInfo);
    EXPECT_EQ(getDocumentsDirPath(fm()), Sandbox::documentsPath());
}
