// Slide-card archives: unpacking into the card folder (all or nothing, never outside it) and
// the download into Documents with its stored-archive shortcut.
#include "src/lessons/cards/QMMCCacheManager.h"
#include "src/lessons/cards/QMMCDownloadFileManager.h"

#include "platform/core/NSNotificationCenter.h"
#include "platform/net/Reachability.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "platform/store/ZipWriter.h"
#include "tests/support/AppTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

struct Entry {
    std::string name;
    std::string data;
    unsigned unixMode = 0;   // 0: plain file or folder made on Unix with 0644/0755
    bool compress = true;
};

void writeArchive(const std::string& path, const std::vector<Entry>& entries) {
    auto zip = ZipWriter::create(path);
    ASSERT_TRUE(zip);
    for (const auto& e : entries) {
        unsigned mode = e.unixMode ? e.unixMode : (!e.name.empty() && e.name.back() == '/' ? 040755u : 0100644u);
        ASSERT_TRUE(zip->addFile(e.name, e.data, e.compress, mode));
    }
    ASSERT_TRUE(zip->close());
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

// Every little-endian 32-bit field at `offset` after each header with the given signature.
void patchField(std::string& bytes, std::uint32_t signature, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i + offset + 4 <= bytes.size(); ++i) {
        std::uint32_t sig = static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                            static_cast<unsigned char>(bytes[i + 2]) << 16 |
                            static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 3])) << 24;
        if (sig != signature) continue;
        for (int k = 0; k < 4; ++k) bytes[i + offset + k] = static_cast<char>((value >> (8 * k)) & 0xff);
    }
}

class SlideCardsTest : public AppTest {
protected:
    std::string documents() const { return Sandbox::documentsPath(); }
    std::string card() const { return QMMCCacheManager::cardFolderPath(); }
    bool exists(const std::string& path) const {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0;
    }
    // Nothing but the archives the test made is left in Documents.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> out;
        for (const auto& name : NSFileManager::defaultManager()->contentsOfDirectoryAtPath(documents()).value_or(
                 std::vector<std::string>{}))
            if (name.find(".zip") == std::string::npos) out.push_back(name);
        return out;
    }
};

TEST_F(SlideCardsTest, UnpacksNestedFoldersAndBackslashesInEntryOrder) {
    const std::string zip = documents() + "/cards.zip";
    writeArchive(zip, {{"a/", ""}, {"a/b/2.png", "two"}, {"1.jpg", "one"}, {"x\\y\\3.png", "three"}, {"c/", ""}});
    QMMCUnzipResult r = QMMCCacheManager::zipArchive(zip);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.msg, "unzip succeed");
    EXPECT_EQ(r.paths, (std::vector<std::string>{card() + "/a/b/2.png", card() + "/1.jpg", card() + "/x/y/3.png"}));
    EXPECT_EQ(readFile(card() + "/a/b/2.png"), "two");
    EXPECT_EQ(readFile(card() + "/x/y/3.png"), "three");
    EXPECT_TRUE(exists(card() + "/c"));
    EXPECT_TRUE(exists(zip)) << "the archive stays for later starts";
    EXPECT_EQ(leftovers(), (std::vector<std::string>{"cacheCardPath"}));
}

TEST_F(SlideCardsTest, FoldersOnlyGiveNoPathsAndANewArchiveReplacesTheOldCards) {
    const std::string first = documents() + "/first.zip";
    writeArchive(first, {{"old.png", "old"}});
    ASSERT_EQ(QMMCCacheManager::zipArchive(first).status, 1);
    const std::string second = documents() + "/second.zip";
    writeArchive(second, {{"only/", ""}, {"only/deeper/", ""}});
    QMMCUnzipResult r = QMMCCacheManager::zipArchive(second);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.paths.empty());
    EXPECT_FALSE(exists(card() + "/old.png"));
    EXPECT_TRUE(exists(card() + "/only/deeper"));
}

// Every refused archive: the old cards are gone, no card folder, nothing half-written,
// nothing outside the folder.
TEST_F(SlideCardsTest, RefusedArchivesLeaveNothing) {
    struct Case {
        const char* label;
        std::vector<Entry> entries;
        std::function<void(std::string&)> damage;
        int status;
    };
    auto flipData = [](std::string& bytes) {
        auto at = bytes.find("CARD-DATA");
        ASSERT_NE(at, std::string::npos);
        bytes[at] = 'X';
    };
    // A stored entry whose headers promise more bytes than its data holds.
    auto overstate = [](std::string& bytes) {
        patchField(bytes, 0x04034b50, 22, 100);   // local header: uncompressed size
        patchField(bytes, 0x02014b50, 24, 100);   // central directory: uncompressed size
    };
    const std::vector<Case> cases = {
        {"not a zip", {}, [](std::string& b) { b = "this is no archive at all"; }, -1},
        {"cut in half", {{"a.png", std::string(4000, 'a')}}, [](std::string& b) { b.resize(b.size() / 2); }, -1},
        {"parent component", {{"ok.png", "fine"}, {"../escape.png", "bad"}}, nullptr, -2},
        {"parent with backslashes", {{"a\\..\\..\\escape.png", "bad"}}, nullptr, -2},
        {"absolute", {{"/tmp/escape.png", "bad"}}, nullptr, -2},
        {"absolute with backslash", {{"\\escape.png", "bad"}}, nullptr, -2},
        {"symbolic link", {{"link", "/etc/passwd", 0120777u}, {"link/escape.png", "bad"}}, nullptr, -2},
        {"crc mismatch", {{"ok.png", "fine"}, {"bad.png", "CARD-DATA-0123456789", 0, false}}, flipData, -2},
        {"data shorter than declared", {{"short.png", "CARD-DATA", 0, false}}, overstate, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string previous = documents() + "/previous.zip";
        writeArchive(previous, {{"old.png", "old"}});
        ASSERT_EQ(QMMCCacheManager::zipArchive(previous).status, 1);

        const std::string zip = documents() + "/case.zip";
        if (c.entries.empty()) writeFile(zip, "");
        else writeArchive(zip, c.entries);
        if (c.damage) {
            std::string bytes = readFile(zip);
            c.damage(bytes);
            writeFile(zip, bytes);
        }
        QMMCUnzipResult r = QMMCCacheManager::zipArchive(zip);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.msg, c.status == -1 ? "open zip file failed" : "unzip failed");
        EXPECT_TRUE(r.paths.empty());
        EXPECT_FALSE(exists(card()));
        EXPECT_TRUE(leftovers().empty()) << leftovers().front();
        EXPECT_FALSE(exists(documents() + "/escape.png"));
        EXPECT_FALSE(exists(home() + "/escape.png"));
        EXPECT_FALSE(exists("/tmp/escape.png"));
    }
}

// Mend: an archive that would unpack far past a card set's size (in all, against its own size,
// in entries, or against the disk's free space) is refused before anything is written.
TEST_F(SlideCardsTest, ArchivesThatExpandPastTheCardLimitsAreRefusedBeforeAnythingIsWritten) {
    const std::string zeros(8u << 20, '\0');
    std::string noise(8u << 20, '\0');
    std::uint32_t seed = 7;
    for (char& c : noise) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    // Declared as 300 MiB in both of its headers.
    auto overstate = [](std::string& bytes) {
        patchField(bytes, 0x04034b50, 22, 300u << 20);
        patchField(bytes, 0x02014b50, 24, 300u << 20);
    };
    std::vector<Entry> manyEntries;
    for (int i = 0; i <= 4096; ++i) manyEntries.push_back({std::to_string(i) + ".png", ""});
    struct Case {
        const char* label;
        std::vector<Entry> entries;
        std::function<void(std::string&)> damage;
        std::optional<unsigned long long> freeBytes;
    };
    const std::vector<Case> cases = {
        {"32 MiB of zeros in an archive of some 33 KB",
         {{"1.png", zeros}, {"2.png", zeros}, {"3.png", zeros}, {"4.png", zeros}}, nullptr, std::nullopt},
        {"more than 256 MiB in all", {{"1.png", "CARD-DATA", 0, false}}, overstate, std::nullopt},
        {"more entries than any card set", manyEntries, nullptr, std::nullopt},
        {"a set that leaves the disk all but full", {{"1.png", noise, 0, false}}, nullptr, 20ull << 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        NSFileManager::setFreeSizeForTests(std::nullopt);
        const std::string previous = documents() + "/previous.zip";
        writeArchive(previous, {{"old.png", "old"}});
        ASSERT_EQ(QMMCCacheManager::zipArchive(previous).status, 1);

        const std::string zip = documents() + "/case.zip";
        writeArchive(zip, c.entries);
        if (c.damage) {
            std::string bytes = readFile(zip);
            c.damage(bytes);
            writeFile(zip, bytes);
        }
        NSFileManager::setFreeSizeForTests(c.freeBytes);
        QMMCUnzipResult r = QMMCCacheManager::zipArchive(zip);
        EXPECT_EQ(r.status, -2);
        EXPECT_EQ(r.msg, "unzip failed");
        EXPECT_TRUE(r.paths.empty());
        EXPECT_FALSE(exists(card()));
        EXPECT_TRUE(leftovers().empty()) << leftovers().front();
    }
    // The same pictures fit once the disk has room for them and a little more.
    NSFileManager::setFreeSizeForTests(25ull << 20);
    const std::string zip = documents() + "/fits.zip";
    writeArchive(zip, {{"1.png", noise, 0, false}, {"2.png", std::string(1u << 20, 'x')}});
    QMMCUnzipResult r = QMMCCacheManager::zipArchive(zip);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.paths, (std::vector<std::string>{card() + "/1.png", card() + "/2.png"}));
    EXPECT_EQ(readFile(card() + "/1.png"), noise);
}

TEST_F(SlideCardsTest, SizesAndRemovals) {
    auto fm = NSFileManager::defaultManager();
    fm->createDirectoryAtPath(card() + "/inner", true);
    writeFile(card() + "/inner/big.png", std::string(2097152, 'x'));
    EXPECT_FLOAT_EQ(QMMCCacheManager::cardCacheSizePath(), 2097152.0f + 0.0f + static_cast<float>([&] {
        struct stat st {};
        ::lstat((card() + "/inner").c_str(), &st);
        return st.st_size;
    }()));
    EXPECT_NEAR(QMMCCacheManager::fileCacheSizeAtPath(card() + "/inner/big.png"), 2.0f, 1e-6);
    EXPECT_EQ(QMMCCacheManager::fileCacheSizeAtPath(card() + "/missing"), 0.0f);
    EXPECT_EQ(QMMCCacheManager::folderCacheSizeAtPath(card() + "/missing"), 0.0f);

    writeFile(documents() + "/keep-me-not.zip", "zip");
    QMMCCacheManager::removeDocumentsFileCache();
    EXPECT_TRUE(exists(documents()));
    EXPECT_TRUE(fm->contentsOfDirectoryAtPath(documents()).value_or(std::vector<std::string>{"x"}).empty());
    QMMCCacheManager::removeCardCacheFileCache();   // nothing there: harmless
    EXPECT_EQ(QMMCCacheManager::cardCacheSizePath(), 0.0f);
}

class SlideCardDownloadTest : public SlideCardsTest {
protected:
    struct Outcome {
        std::vector<std::string> successes;
        int failures = 0;
        std::vector<double> fractions;
    };
    std::shared_ptr<QMMCDownloadFileManager> start(const std::string& address, Outcome& out) {
        auto manager = QMMCDownloadFileManager::initWithDownloadPath();
        manager->success = [&out](const std::string& path) { out.successes.push_back(path); };
        manager->failureError = [&out] { ++out.failures; };
        manager->fractionCompleted = [&out](double f) { out.fractions.push_back(f); };
        manager->downloadRecordFile(address);
        return manager;
    }
};

TEST_F(SlideCardDownloadTest, AStoredArchiveIsUsedWithoutARequest) {
    writeFile(documents() + "/lesson7.zip", "zip");
    Outcome out;
    start("http://elsewhere.invalid/some/other/lesson7.zip?v=2", out);
    EXPECT_TRUE(out.successes.empty()) << "delivered later on the main queue";
    runUntil([&] { return !out.successes.empty(); });
    EXPECT_EQ(out.successes, (std::vector<std::string>{documents() + "/lesson7.zip"}));
    EXPECT_EQ(out.fractions, (std::vector<double>{1.0}));
    EXPECT_EQ(api().count(), 0u);
}

TEST_F(SlideCardDownloadTest, DownloadsUnderTheSuggestedNameWithProgress) {
    api().on("/files/abc", [](const RecordedRequest&, LoopbackResponse& response) {
        response.headers.push_back({"Content-Disposition", "attachment; filename=\"lesson9.zip\""});
        response.body = std::string(50000, 'z');
    });
    Outcome out;
    auto manager = start(api().url("/files/abc"), out);
    ASSERT_TRUE(runUntil([&] { return !out.successes.empty() || out.failures; }));
    EXPECT_EQ(out.successes, (std::vector<std::string>{documents() + "/lesson9.zip"}));
    ASSERT_FALSE(out.fractions.empty());
    EXPECT_DOUBLE_EQ(out.fractions.back(), 1.0);
    EXPECT_EQ(readFile(documents() + "/lesson9.zip").size(), 50000u);
    EXPECT_FALSE(manager->isExistedWithFileUrl(api().url("/files/abc"))) << "stored under another name";
}

TEST_F(SlideCardDownloadTest, AFailedDownloadLeavesNoFileAndSaysSo) {
    for (bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "connection dropped" : "server error");
        if (drop) api().drop("/files/broken.zip");
        else api().fail("/files/broken.zip", 500);
        int reachability = 0;
        auto token = NSNotificationCenter::defaultCenter().addObserver(kReachabilityChangedNotification,
                                                                       [&](const NSNotification&) { ++reachability; });
        Outcome out;
        start(api().url("/files/broken.zip"), out);
        ASSERT_TRUE(runUntil([&] { return out.failures > 0 || !out.successes.empty(); }));
        EXPECT_EQ(out.failures, 1);
        EXPECT_TRUE(out.successes.empty());
        EXPECT_EQ(reachability, 1);
        EXPECT_FALSE(exists(documents() + "/broken.zip"));
        EXPECT_TRUE(leftovers().empty());
        api().clearFaults("/files/broken.zip");
    }
}

// An address whose last component is not a plain file name never names a stored file: it
// is neither handed back nor deleted.
TEST_F(SlideCardDownloadTest, OnlyPlainFileNamesNameAStoredArchive) {
    auto manager = QMMCDownloadFileManager::initWithDownloadPath();
    writeFile(home() + "/precious.txt", "keep");
    for (const char* address : {"http://127.0.0.1/cards/%2E%2E", "http://127.0.0.1/cards/..", "http://127.0.0.1/",
                                "http://127.0.0.1/a/..%2Fprecious.txt"}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(manager->isExistedWithFileUrl(address));
        EXPECT_TRUE(manager->removeDownloadedFile(address));
        EXPECT_TRUE(exists(documents()));
        EXPECT_TRUE(exists(home() + "/precious.txt"));
    }
    writeFile(documents() + "/plain.zip", "z");
    EXPECT_TRUE(manager->isExistedWithFileUrl("http://127.0.0.1/x/plain.zip"));
    EXPECT_TRUE(manager->removeDownloadedFile("http://127.0.0.1/x/plain.zip"));
    EXPECT_FALSE(exists(documents() + "/plain.zip"));
}

// An archive stored under the server's name is not found by its address again, but its reply
// was kept in the shared URL cache: the next start is served from there without a request,
// until the cache is emptied.
TEST_F(SlideCardDownloadTest, ADownloadedArchiveIsServedAgainFromTheURLCache) {
    api().on("/files/abc", [](const RecordedRequest&, LoopbackResponse& response) {
        response.headers.push_back({"Content-Disposition", "attachment; filename=\"lesson9.zip\""});
        response.body = std::string(5000, 'z');
    });
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        if (round == 2) QMMCCacheManager::removeCache();
        Outcome out;
        start(api().url("/files/abc"), out);
        ASSERT_TRUE(runUntil([&] { return !out.successes.empty() || out.failures; }));
        EXPECT_EQ(out.successes, (std::vector<std::string>{documents() + "/lesson9.zip"}));
        EXPECT_EQ(readFile(documents() + "/lesson9.zip").size(), 5000u);
        EXPECT_EQ(api().count("/files/abc"), round == 0 ? 1u : round == 1 ? 1u : 2u);
        ASSERT_FALSE(out.fractions.empty());
        EXPECT_DOUBLE_EQ(out.fractions.back(), 1.0);
    }
}

}  // namespace
