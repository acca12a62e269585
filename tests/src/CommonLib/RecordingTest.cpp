#include "platform/media/AmrNbWriter.h"
#include "platform/media/AudioDevice.h"
#include "platform/store/Sandbox.h"
#include "src/callrecordings/api/QMRecordCacheHandler.h"
#include "tests/src/CommonLib/CallLibraryFixture.h"

#include <cmath>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The strength of one frequency in a signal (Goertzel), relative to the signal's size.
double toneLevel(const std::vector<float>& samples, double frequency, double rate) {
    const double w = 2 * M_PI * frequency / rate, c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (float x : samples) {
        double s0 = x + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return std::sqrt(s1 * s1 + s2 * s2 - c * s1 * s2) / double(samples.size());
}

using RecordingTest = CallTest;

TEST_F(RecordingTest, ATalkingCallIsRecordedAsAmrOfBothEndsIntoNumberedPieces) {
    AudioDevice::shared().setCaptureTone(440, 0.5);
    MtcTestPeer::setPeerAudioTone(1000, 0.5);
    const std::string folder = NSHomeDirectory() + "/Documents/CourseRecord/42";
    for (int piece = 0; piece < 2; ++piece) {
        const ZUINT sess = dial();
        talk(sess);
        advance(5);
        peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
        advance(4);
        const std::string path = folder + "/42-" + std::to_string(piece) + ".amr";
        ASSERT_TRUE(fs::exists(path)) << path;
        std::ifstream in(path, std::ios::binary);
        char header[6];
        in.read(header, 6);
        EXPECT_EQ(std::string(header, 6), "#!AMR\n");
        auto sound = readAudioFileMono(path, AmrNbWriter::kSampleRate);
        ASSERT_TRUE(sound) << path;
        EXPECT_NEAR(double(sound->size()) / AmrNbWriter::kSampleRate, 5.0, 0.1);
        EXPECT_GT(toneLevel(*sound, 440, 8000), 0.05);    // the microphone
        EXPECT_GT(toneLevel(*sound, 1000, 8000), 0.05);   // the teacher
        EXPECT_LT(toneLevel(*sound, 700, 8000), 0.01);
    }
    EXPECT_EQ(host->count("record 42"), 2u);
}

TEST_F(RecordingTest, ACallWithoutARecordIdRecordsNothing) {
    auto model = plainCall();
    model->openId.reset();
    const ZUINT sess = dial(model);
    talk(sess);
    advance(3);
    peerEnds(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
    EXPECT_FALSE(fs::exists(NSHomeDirectory() + "/Documents/CourseRecord/0"));
    EXPECT_EQ(host->count("record 0"), 0u);
}

TEST_F(RecordingTest, TheCacheNamesPiecesAndCleansUpByItsLists) {
    using Cache = QMRecordCacheHandler;
    auto touch = [](const std::string& path) { std::ofstream(path) << "x"; };
    EXPECT_EQ(Cache::CacheFilePathWithID(0), std::nullopt);
    EXPECT_FALSE(fs::exists(Cache::CacheDir() + "/0"));

    const std::string root = Cache::CacheDir();
    EXPECT_EQ(root, NSHomeDirectory() + "/Documents/CourseRecord");
    EXPECT_EQ(Cache::CacheFilePathWithID(42), root + "/42/42-0.amr");
    touch(root + "/42/42-0.amr");
    EXPECT_TRUE(Cache::IsHaveCacheWithRecordID(42));
    touch(Cache::mergedFilePathWithID(42));
    EXPECT_EQ(Cache::CacheFilePathWithID(42), root + "/42/42-2.amr");   // the merged file counts
    // Mend: a next piece never names a file that is there already.
    touch(root + "/42/42-2.amr");
    fs::remove(root + "/42/42-0.amr");
    EXPECT_EQ(Cache::CacheFilePathWithID(42), root + "/42/42-3.amr");
    touch(root + "/42/42-0.amr");
    touch(Cache::convertedWavFilePathWithID(42));
    touch(root + "/42/merge");
    Cache::deleteCachesWithOpenIDs(Json::array({"42"}));
    std::vector<std::string> left;
    const auto paths = Cache::cacheFilesPathsWithID(42);
    ASSERT_TRUE(paths);
    for (const auto& p : *paths) left.push_back(fs::path(p).filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"merged-42.amr", "merged-42.wav"}));

    EXPECT_FALSE(Cache::isMergedFileExistsWithID(77));
    EXPECT_TRUE(fs::is_directory(root + "/77"));
    EXPECT_EQ(Cache::folderSize_int(root + "/none"), 0u);
    EXPECT_GT(Cache::recordFileSize(), 0u);

    Cache::cacheDirectoryWithRecordID(43);
    struct Keep {
        Json list;
        std::vector<std::string> left;
    } keeps[] = {{Json::array({"42", "77"}), {"42", "77"}},
                 // Mend: ids given as numbers are kept too.
                 {Json::array({42}), {"42"}}};
    for (const auto& k : keeps) {
        Cache::cacheDirectoryWithRecordID(43);
        Cache::deleteUploadedCachesWithUnuploadedOpenIDs(k.list);
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(root)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, k.left) << k.list.dump();
    }
    Cache::deleteAllFilesWithOpenIDs(Json::array({42}));
    EXPECT_FALSE(fs::exists(root + "/42"));
    Cache::DeleteCache();
    EXPECT_FALSE(fs::exists(root));
}

}  // namespace
