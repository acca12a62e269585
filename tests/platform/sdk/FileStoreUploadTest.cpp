#include "platform/core/Json.h"
#include "platform/sdk/filestore/QNFakeStore.h"
#include "platform/sdk/filestore/QNUploadManager.h"
#include "tests/platform/sdk/SdkTestSupport.h"

#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>

namespace {

struct Outcome {
    std::shared_ptr<QNResponseInfo> info;
    std::string key;
    Json resp;
};

class FileStoreUploadTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        QNConfiguration::setDefaultUpHost(store.url());
        manager = std::make_shared<QNUploadManager>();
    }
    void TearDown() override {
        manager.reset();
        SdkTest::TearDown();
    }
    std::string writeFile(const std::string& name, std::size_t size) {
        auto path = (dir / name).string();
        std::ofstream out(path, std::ios::binary);
        for (std::size_t i = 0; i < size; ++i) out.put(static_cast<char>(i * 7));
        return path;
    }
    std::shared_ptr<Outcome> put(const std::string& path, const std::string& key, const std::string& token,
                                 std::vector<float>* progress = nullptr) {
        auto out = std::make_shared<Outcome>();
        auto option = std::make_shared<QNUploadOption>([progress](const std::string&, float p) {
            EXPECT_TRUE(RunLoop::isMainThread());
            if (progress) progress->push_back(p);
        });
        manager->putFile(path, key, token,
                         [out](std::shared_ptr<QNResponseInfo> info, const std::string& k, const Json& resp) {
                             EXPECT_TRUE(RunLoop::isMainThread());
                             out->info = std::move(info);
                             out->key = k;
                             out->resp = resp;
                         },
                         option);
        return out;
    }
    bool wait(const std::shared_ptr<Outcome>& o) {
        return RunLoop::main().runUntil([&] { return o->info != nullptr; }, 20.0);
    }
    QNFakeStore store;
    TempDir tmp{"qn"};
    const std::filesystem::path dir = tmp.path();
    std::shared_ptr<QNUploadManager> manager;
};

TEST_F(FileStoreUploadTest, AFileReachesTheStoreAsMultipartWithKeyAndToken) {
    std::vector<float> progress;
    auto path = writeFile("take.mp4", 3 * 1024 * 1024 + 17);
    auto out = put(path, "video_42_1700000000.mp4", "upload-token-1", &progress);
    ASSERT_TRUE(wait(out));

    ASSERT_TRUE(out->info->isOK()) << out->info->description();
    EXPECT_EQ(out->info->statusCode, 200);
    EXPECT_FALSE(out->info->reqId.empty());
    EXPECT_EQ(out->key, "video_42_1700000000.mp4");
    EXPECT_EQ(out->resp["key"], "video_42_1700000000.mp4");
    EXPECT_TRUE(out->resp["hash"].is_string());

    auto uploads = store.uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].key, "video_42_1700000000.mp4");
    EXPECT_EQ(uploads[0].token, "upload-token-1");
    ASSERT_EQ(uploads[0].data.size(), 3u * 1024 * 1024 + 17);
    EXPECT_EQ(uploads[0].data[5], static_cast<std::uint8_t>(35));

    // Progress only grows and ends at exactly 1, before the completion.
    ASSERT_FALSE(progress.empty());
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_GT(progress.front(), 0.0f);
}

TEST_F(FileStoreUploadTest, TwoUploadsStartedBackToBackBothCompleteWithTheirOwnKeys) {
    auto a = put(writeFile("a.aac", 2000), "audio_a.aac", "tok");
    auto b = put(writeFile("b.aac", 3000), "audio_b.aac", "tok");
    ASSERT_TRUE(wait(a));
    ASSERT_TRUE(wait(b));
    EXPECT_TRUE(a->info->isOK());
    EXPECT_TRUE(b->info->isOK());
    EXPECT_EQ(a->resp["key"], "audio_a.aac");
    EXPECT_EQ(b->resp["key"], "audio_b.aac");
    EXPECT_NE(a->info->reqId, b->info->reqId);
}

TEST_F(FileStoreUploadTest, RefusalsOfTheStoreComeBackAsNotOkWithTheirStatus) {
    struct Case {
        const char* name;
        QNFakeStore::Mode mode;
        std::string acceptedToken;
        int status;
    };
    const std::vector<Case> cases = {
        {"expired token", QNFakeStore::Mode::Unauthorized, "", 401},
        {"token the store does not know", QNFakeStore::Mode::Accept, "the-right-token", 401},
        {"store failure", QNFakeStore::Mode::ServerError, "", 500},
        {"reply that is not JSON", QNFakeStore::Mode::NotJson, "", 200},
    };
    auto path = writeFile("c.mp4", 5000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.setMode(c.mode);
        store.setAcceptedToken(c.acceptedToken);
        auto out = put(path, "k.mp4", "old-token");
        ASSERT_TRUE(wait(out));
        EXPECT_FALSE(out->info->isOK());
        EXPECT_EQ(out->info->statusCode, c.status);
        EXPECT_FALSE(out->info->reqId.empty());
        EXPECT_TRUE(out->info->error.has_value());
        EXPECT_TRUE(out->resp.is_null());
    }
}

TEST_F(FileStoreUploadTest, BadInputCompletesWithTheClientsErrorAndSendsNothing) {
    struct Case {
        const char* name;
        std::string path;
        std::string token;
        int status;
    };
    const std::vector<Case> cases = {
        {"missing file", (dir / "nope.mp4").string(), "tok", kQNFileError},
        {"folder instead of a file", dir.string(), "tok", kQNFileError},
        {"empty file", writeFile("empty.mp4", 0), "tok", kQNZeroDataSize},
        {"missing token", writeFile("ok.mp4", 10), "", kQNInvalidToken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto out = put(c.path, "k", c.token);
        ASSERT_TRUE(wait(out));
        EXPECT_FALSE(out->info->isOK());
        EXPECT_EQ(out->info->statusCode, c.status);
        EXPECT_EQ(out->key, "k");
    }
    EXPECT_EQ(store.uploadCount(), 0u);
}

TEST_F(FileStoreUploadTest, BytesUploadAndAnUnreachableHostFailsAsANetworkError) {
    auto out = std::make_shared<Outcome>();
    auto done = [out](std::shared_ptr<QNResponseInfo> info, const std::string& k, const Json& resp) {
        out->info = std::move(info);
        out->key = k;
        out->resp = resp;
    };
    manager->putData(Bytes{1, 2, 3}, "bytes.bin", "tok", done);
    ASSERT_TRUE(wait(out));
    EXPECT_TRUE(out->info->isOK());
    EXPECT_EQ(store.uploads().at(0).data, (Bytes{1, 2, 3}));

    int freePort;
    {
        QNFakeStore closed;
        freePort = closed.port();
    }
    QNConfiguration config;
    config.upHost = "http://127.0.0.1:" + std::to_string(freePort);
    auto offline = std::make_shared<QNUploadManager>(config);
    out->info.reset();
    offline->putData(Bytes{1}, "x", "tok", done);
    ASSERT_TRUE(wait(out));
    EXPECT_EQ(out->info->statusCode, kQNNetworkError);
    EXPECT_TRUE(out->info->isConnectionBroken());

    QNConfiguration none;
    auto unconfigured = std::make_shared<QNUploadManager>(none);
    out->info.reset();
    unconfigured->putData(Bytes{1}, "x", "tok", done);
    ASSERT_TRUE(wait(out));
    EXPECT_EQ(out->info->statusCode, kQNInvalidArgument);
}

TEST_F(FileStoreUploadTest, ACancelledTransferReportsCancelled) {
    auto out = std::make_shared<Outcome>();
    auto option = std::make_shared<QNUploadOption>();
    option->cancellationSignal = [] { return true; };
    option->params = {{"x:course", "12"}, {"ignored", "no"}};
    manager->putFile(writeFile("big.mp4", 1 << 20), "big.mp4", "tok",
                     [out](std::shared_ptr<QNResponseInfo> info, const std::string&, const Json&) {
                         out->info = std::move(info);
                     },
                     option);
    ASSERT_TRUE(wait(out));
    EXPECT_TRUE(out->info->isCancelled());
    EXPECT_FALSE(out->info->isOK());
}

}  // namespace
