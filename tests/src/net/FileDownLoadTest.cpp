#include "platform/core/Json.h"
#include "platform/store/FileIO.h"
#include "src/net/FileDownLoad.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

namespace {

class FileDownLoadTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        ASSERT_TRUE(files.start());
        body.resize(300 * 1024);
        for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i % 26);
    }
    void TearDown() override {
        files.stop();
        ApiTest::TearDown();
    }
    FakeApiServer files;   // an outside file host, plain HTTP
    std::string body;
};

using Events = std::vector<std::pair<std::string, float>>;

TEST_F(FileDownLoadTest, ADownloadWithoutALengthReportsNegativeFractionsThenSuccess) {
    files.on("/match/searchMatch.json", [this](const RecordedRequest&, LoopbackResponse& r) {
        r.body = body;
        r.chunkSize = 16 * 1024;   // no Content-Length
    });
    std::filesystem::create_directories(home() + "/Documents");
    std::string dest = home() + "/Documents/searchMatch.json";
    FileIO::writeFileAtomically(dest, std::string("old contents that must go"));
    Events events;
    int completions = 0;
    FileDownLoad::sharedInstance()->downloadFileFrom(
        files.url("/match/searchMatch.json"), dest,
        [&](const std::string& status, float progress) { events.emplace_back(status, progress); },
        [&](std::shared_ptr<const Json> reply) {
            EXPECT_EQ(reply, nullptr);
            ++completions;
        });
    ASSERT_TRUE(runUntil([&] { return completions == 1 || (!events.empty() && events.back().second == 0); }));
    ASSERT_EQ(completions, 1);
    ASSERT_GE(events.size(), 2u);
    for (std::size_t i = 0; i + 1 < events.size(); ++i) {
        EXPECT_EQ(events[i].first, kFileDownLoadRunning);
        EXPECT_LT(events[i].second, 0.0f);
    }
    EXPECT_EQ(events.back(), std::make_pair(std::string(kFileDownLoadSucceeded), 1.0f));
    EXPECT_EQ(FileIO::readText(dest), body);
}

TEST_F(FileDownLoadTest, ADownloadWithALengthCountsUpToOne) {
    files.on("/works/v.mp4", [this](const RecordedRequest&, LoopbackResponse& r) { r.body = body; });
    std::string dest = home() + "/v.mp4";
    Events events;
    bool completed = false;
    FileDownLoad::sharedInstance()->downloadFileFrom(
        files.url("/works/v.mp4"), dest, [&](const std::string& s, float p) { events.emplace_back(s, p); },
        [&](std::shared_ptr<const Json>) { completed = true; });
    ASSERT_TRUE(runUntil([&] { return completed; }));
    ASSERT_GE(events.size(), 2u);
    EXPECT_GT(events[0].second, 0.0f);
    EXPECT_EQ(events[events.size() - 2].second, 1.0f);
    EXPECT_EQ(events.back().first, kFileDownLoadSucceeded);
}

TEST_F(FileDownLoadTest, AMissingFileReportsFailureWithoutCompletionAndKeepsTheOldFile) {
    std::string dest = home() + "/kept.bin";
    FileIO::writeFileAtomically(dest, std::string("previous"));
    Events events;
    bool completed = false;
    FileDownLoad::sharedInstance()->downloadFileFrom(
        files.url("/missing.bin"), dest, [&](const std::string& s, float p) { events.emplace_back(s, p); },
        [&](std::shared_ptr<const Json>) { completed = true; });
    ASSERT_TRUE(runUntil([&] { return !events.empty() && events.back().first == kFileDownLoadFailed; }));
    runUntilIdle();
    EXPECT_FALSE(completed);
    EXPECT_EQ(events.back(), std::make_pair(std::string(kFileDownLoadFailed), 0.0f));
    EXPECT_EQ(FileIO::readText(dest), "previous");
}

TEST_F(FileDownLoadTest, ADownloadWithoutProgressCallbackStillCompletes) {
    files.on("/a.txt", Json{{"a", 1}});
    bool completed = false;
    FileDownLoad::sharedInstance()->downloadFileFrom(files.url("/a.txt"), home() + "/a.txt", nullptr,
                                                     [&](std::shared_ptr<const Json>) { completed = true; });
    ASSERT_TRUE(runUntil([&] { return completed; }));
    EXPECT_TRUE(FileIO::readText(home() + "/a.txt"));
}

}  // namespace
