#include "platform/store/FileIO.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "StoreTestSupport.h"

#include <fcntl.h>
#include <sys/stat.h>

using namespace storetest;

namespace {

class FileManagerTest : public SandboxTest {
protected:
    std::shared_ptr<NSFileManager> fm = NSFileManager::defaultManager();
};

}  // namespace

TEST_F(FileManagerTest, SandboxFoldersAreMadeOnDemandUnderTheHome) {
    EXPECT_EQ(NSHomeDirectory(), home_);
    EXPECT_FALSE(fs::exists(home_ + "/Documents"));
    EXPECT_EQ(Sandbox::documentsPath(), home_ + "/Documents");
    EXPECT_TRUE(fs::is_directory(home_ + "/Documents"));
    EXPECT_EQ(Sandbox::cachesPath(), home_ + "/Library/Caches");
    EXPECT_EQ(Sandbox::preferencesPath(), home_ + "/Library/Preferences");
    EXPECT_EQ(NSTemporaryDirectory(), home_ + "/tmp/");
    EXPECT_TRUE(fs::is_directory(home_ + "/tmp"));

    EXPECT_EQ(NSSearchPathForDirectoriesInDomains(NSDocumentDirectory, NSUserDomainMask, true),
              std::vector<std::string>{home_ + "/Documents"});
    EXPECT_EQ(NSSearchPathForDirectoriesInDomains(NSCachesDirectory, NSUserDomainMask, true).at(0),
              home_ + "/Library/Caches");
    EXPECT_EQ(NSSearchPathForDirectoriesInDomains(NSLibraryDirectory, NSUserDomainMask, true).at(0),
              home_ + "/Library");
}

TEST_F(FileManagerTest, ThePreferencesPathCanBeAskedForWithoutMakingIt) {
    EXPECT_EQ(Sandbox::preferencesPathUncreated(), home_ + "/Library/Preferences");
    EXPECT_FALSE(fs::exists(home_ + "/Library"));
    EXPECT_EQ(Sandbox::preferencesPath(), Sandbox::preferencesPathUncreated());
    EXPECT_TRUE(fs::is_directory(home_ + "/Library/Preferences"));
}

TEST_F(FileManagerTest, TheHomeComesFromTheEnvironmentUnlessSet) {
    TempDir other;
    Sandbox::setHome({});
    setenv("LARKWELL_HOME", (other.path() / "app").c_str(), 1);
    EXPECT_EQ(NSHomeDirectory(), (other.path() / "app").string());
    unsetenv("LARKWELL_HOME");
    setenv("XDG_DATA_HOME", other.path().c_str(), 1);
    EXPECT_EQ(NSHomeDirectory(), (other.path() / "larkwell").string());
    Sandbox::setHome(home_);
    EXPECT_EQ(NSHomeDirectory(), home_);
}

TEST_F(FileManagerTest, CreatesFoldersWithOrWithoutParents) {
    const std::string deep = home_ + "/Documents/courseSourceDir/a/b";
    NSError error;
    EXPECT_FALSE(fm->createDirectoryAtPath(deep, false, &error));
    EXPECT_EQ(error.domain, NSCocoaErrorDomain);
    EXPECT_TRUE(fm->createDirectoryAtPath(deep, true));
    EXPECT_TRUE(fm->createDirectoryAtPath(deep, true));   // already there: fine with parents
    bool isDir = false;
    EXPECT_TRUE(fm->fileExistsAtPath(deep, &isDir));
    EXPECT_TRUE(isDir);

    // A file in the way is not a folder.
    ASSERT_TRUE(fm->createFileAtPath(home_ + "/Documents/file", Bytes{'x'}));
    EXPECT_FALSE(fm->createDirectoryAtPath(home_ + "/Documents/file", true));
    EXPECT_TRUE(fm->fileExistsAtPath(home_ + "/Documents/file", &isDir));
    EXPECT_FALSE(isDir);
    EXPECT_FALSE(fm->fileExistsAtPath(home_ + "/Documents/none", &isDir));
    EXPECT_FALSE(fm->fileExistsAtPath(""));
}

TEST_F(FileManagerTest, CopyAndMoveRefuseAnExistingTargetAndKeepBothSides) {
    const std::string docs = Sandbox::documentsPath();
    writeFile(docs + "/a.wav", "new recording");
    writeFile(docs + "/b.wav", "old recording");
    writeFile(docs + "/dirA/x.txt", "x");
    writeFile(docs + "/dirB/y.txt", "y");

    struct Case {
        std::string from, to;
    } cases[] = {
        {docs + "/a.wav", docs + "/b.wav"},
        {docs + "/dirA", docs + "/dirB"},
        {docs + "/a.wav", docs + "/dirB"},
        {docs + "/dirA", docs + "/b.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from + " -> " + c.to);
        NSError error;
        EXPECT_FALSE(fm->copyItemAtPath(c.from, c.to, &error));
        EXPECT_EQ(error.code, NSFileWriteFileExistsError);
        error = {};
        EXPECT_FALSE(fm->moveItemAtPath(c.from, c.to, &error));
        EXPECT_EQ(error.code, NSFileWriteFileExistsError);
    }
    EXPECT_EQ(readFile(docs + "/a.wav"), "new recording");
    EXPECT_EQ(readFile(docs + "/b.wav"), "old recording");
    EXPECT_EQ(readFile(docs + "/dirA/x.txt"), "x");
    EXPECT_FALSE(fs::exists(docs + "/dirB/x.txt"));

    NSError error;
    EXPECT_FALSE(fm->copyItemAtPath(docs + "/none", docs + "/c", &error));
    EXPECT_EQ(error.code, NSFileNoSuchFileError);
    EXPECT_FALSE(fm->moveItemAtPath(docs + "/none", docs + "/c"));
}

TEST_F(FileManagerTest, CopiesAndMovesFilesAndWholeFolders) {
    const std::string docs = Sandbox::documentsPath();
    writeFile(docs + "/src/one.txt", "1");
    writeFile(docs + "/src/sub/two.txt", "22");

    ASSERT_TRUE(fm->copyItemAtPath(docs + "/src", docs + "/copy"));
    EXPECT_EQ(readFile(docs + "/copy/sub/two.txt"), "22");
    EXPECT_TRUE(fs::exists(docs + "/src/sub/two.txt"));

    ASSERT_TRUE(fm->moveItemAtPath(docs + "/src", docs + "/moved"));
    EXPECT_FALSE(fs::exists(docs + "/src"));
    EXPECT_EQ(readFile(docs + "/moved/one.txt"), "1");

    ASSERT_TRUE(fm->copyItemAtPath(docs + "/moved/one.txt", docs + "/one-copy.txt"));
    EXPECT_EQ(readFile(docs + "/one-copy.txt"), "1");

    EXPECT_TRUE(fm->removeItemAtPath(docs + "/moved"));
    EXPECT_FALSE(fs::exists(docs + "/moved"));
    NSError error;
    EXPECT_FALSE(fm->removeItemAtPath(docs + "/moved", &error));
    EXPECT_EQ(error.code, NSFileNoSuchFileError);
}

TEST_F(FileManagerTest, SizesAreSixtyFourBitAndFoldersSumTheirFiles) {
    const std::string dir = Sandbox::cachesPath() + "/videos";
    writeFile(dir + "/small.mp4", std::string(1000, 'v'));
    writeFile(dir + "/nested/tiny.aac", std::string(24, 'a'));
    // A sparse 5 GB file: takes no room on disk but reports its full length.
    const std::string big = dir + "/big.mp4";
    const int fd = ::open(big.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    const unsigned long long fiveGB = 5ULL * 1024 * 1024 * 1024;
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(fiveGB)), 0);
    ::close(fd);

    EXPECT_EQ(fm->fileSizeAtPath(big), fiveGB);
    auto attrs = fm->attributesOfItemAtPath(big);
    ASSERT_TRUE(attrs.has_value());
    EXPECT_EQ(attrs->fileSize, fiveGB);
    EXPECT_FALSE(attrs->isDirectory);
    EXPECT_EQ(fm->folderSizeAtPath(dir), fiveGB + 1000 + 24);
    EXPECT_EQ(fm->folderSizeAtPath(dir + "/small.mp4"), 1000u);
    EXPECT_EQ(fm->fileSizeAtPath(dir + "/missing"), 0u);
    EXPECT_EQ(fm->folderSizeAtPath(dir + "/missing"), 0u);

    // The modification date is the file's own.
    struct timespec times[2] = {{1500000000, 0}, {1500000000, 500000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir + "/small.mp4").c_str(), times, 0), 0);
    EXPECT_DOUBLE_EQ(fm->attributesOfItemAtPath(dir + "/small.mp4")->modificationDate, 1500000000.5);
    EXPECT_TRUE(fm->attributesOfItemAtPath(dir)->isDirectory);

    NSError error;
    EXPECT_FALSE(fm->attributesOfItemAtPath(dir + "/missing", &error).has_value());
    EXPECT_EQ(error.code, NSFileReadNoSuchFileError);
}

TEST_F(FileManagerTest, ListsByNameEndingAndWalksWithSizes) {
    const std::string dir = Sandbox::documentsPath() + "/recordedAudio";
    writeFile(dir + "/s2.wav", "22");
    writeFile(dir + "/s1.wav", "1");
    writeFile(dir + "/s1.aac", "aac");
    writeFile(dir + "/take.wav.bak", "b");
    writeFile(dir + "/sub/s3.wav", "333");

    EXPECT_EQ(fm->contentsOfDirectoryAtPath(dir, ".wav"), (std::vector<std::string>{dir + "/s1.wav", dir + "/s2.wav"}));
    EXPECT_EQ(*fm->contentsOfDirectoryAtPath(dir),
              (std::vector<std::string>{"s1.aac", "s1.wav", "s2.wav", "sub", "take.wav.bak"}));
    EXPECT_EQ(fm->subpathsAtPath(dir),
              (std::vector<std::string>{"s1.aac", "s1.wav", "s2.wav", "sub", "sub/s3.wav", "take.wav.bak"}));

    const auto walk = fm->walkDirectoryAtPath(dir);
    ASSERT_EQ(walk.size(), 6u);
    EXPECT_EQ(walk[3].relativePath, "sub");
    EXPECT_TRUE(walk[3].isDirectory);
    EXPECT_EQ(walk[4].relativePath, "sub/s3.wav");
    EXPECT_EQ(walk[4].size, 3u);

    NSError error;
    EXPECT_FALSE(fm->contentsOfDirectoryAtPath(dir + "/none", &error).has_value());
    EXPECT_EQ(error.domain, NSCocoaErrorDomain);
    EXPECT_TRUE(fm->contentsOfDirectoryAtPath(dir + "/none", ".wav").empty());
    EXPECT_TRUE(fm->walkDirectoryAtPath(dir + "/none").empty());
}

TEST_F(FileManagerTest, ReportsFileSystemSpace) {
    auto space = fm->attributesOfFileSystemForPath(NSHomeDirectory());
    ASSERT_TRUE(space.has_value());
    EXPECT_GT(space->systemSize, 0u);
    EXPECT_LE(space->systemFreeSize, space->systemSize);
    NSError error;
    EXPECT_FALSE(fm->attributesOfFileSystemForPath(home_ + "/none", &error).has_value());
    EXPECT_FALSE(error.localizedDescription.empty());
}

TEST_F(FileManagerTest, ReadsAndWritesWholeFilesWithClearErrors) {
    const std::string path = Sandbox::documentsPath() + "/data.bin";
    const Bytes data = {0, 1, 2, 255};
    ASSERT_TRUE(fm->createFileAtPath(path, data));
    EXPECT_EQ(fm->contentsAtPath(path), data);
    EXPECT_EQ(FileIO::readFile(path), data);
    ASSERT_TRUE(FileIO::writeFileAtomically(path, std::string_view("replaced")));
    EXPECT_EQ(readFile(path), "replaced");
    // No temporary files are left beside it.
    EXPECT_EQ(*fm->contentsOfDirectoryAtPath(Sandbox::documentsPath()), std::vector<std::string>{"data.bin"});

    struct Case {
        std::string path;
        long code;
    } reads[] = {{home_ + "/missing.bin", 260}, {home_ + "/missing/dir/file", 260}, {home_, 256}};
    for (const auto& c : reads) {
        SCOPED_TRACE(c.path);
        NSError error;
        EXPECT_FALSE(FileIO::readFile(c.path, &error).has_value());
        EXPECT_EQ(error.code, c.code);
        EXPECT_NE(error.localizedDescription.find(c.path), std::string::npos);
    }

    NSError error;
    EXPECT_FALSE(FileIO::writeFileAtomically(home_ + "/no/such/folder/file", std::string_view("x"), &error));
    EXPECT_EQ(error.domain, NSCocoaErrorDomain);
    EXPECT_FALSE(fm->createFileAtPath(home_ + "/no/such/folder/file", data));
}

TEST_F(FileManagerTest, AFilesStampStaysWhileItIsUntouchedAndChangesWithEveryReplacement) {
    const std::string path = Sandbox::documentsPath() + "/table.json";
    EXPECT_FALSE(FileIO::stampOf(path).has_value());
    ASSERT_TRUE(FileIO::writeFileAtomically(path, std::string_view("{\"a\":1}")));
    const auto first = FileIO::stampOf(path);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->size, 7);
    EXPECT_EQ(FileIO::stampOf(path), first);
    ASSERT_TRUE(FileIO::readText(path));   // reading leaves it
    EXPECT_EQ(FileIO::stampOf(path), first);
    // The same length written again at once is another file.
    ASSERT_TRUE(FileIO::writeFileAtomically(path, std::string_view("{\"a\":2}")));
    const auto second = FileIO::stampOf(path);
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(second, first);
    EXPECT_EQ(second->size, 7);
}

namespace {
void crashBeforeRename(const std::string&) { _exit(0); }
}  // namespace

TEST_F(FileManagerTest, AWriteInterruptedBeforeItsRenameLeavesTheOldFileWhole) {
    const std::string path = Sandbox::libraryPath() + "/state.json";
    if (childRole() == "crash") {
        FileIO::setBeforeRenameHookForTests(&crashBeforeRename);
        FileIO::writeFileAtomically(path, std::string_view("{\"version\":2,\"half\":"));
        _exit(3);   // not reached: the hook ended the process
    }
    ASSERT_TRUE(FileIO::writeFileAtomically(path, std::string_view("{\"version\":1}")));
    ASSERT_EQ(runChild("crash"), 0);
    EXPECT_EQ(readFile(path), "{\"version\":1}");
}
