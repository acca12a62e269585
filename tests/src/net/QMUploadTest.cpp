#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/filestore/QNFakeStore.h"
#include "platform/sdk/filestore/QNUploadManager.h"
#include "platform/store/FileIO.h"
#include "platform/ui/kit/WebImage.h"
#include "src/foundation/store/QMDiskCacheManager.h"
#include "src/net/QMImageUploadUtils.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMRefreshTokenService.h"
#include "src/net/QMUploadFile.h"
#include "src/net/api/QMNetEndpoints.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

class UploadTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        setSetting("fileStoreUploadHost", store.url());
    }
    std::string makeFile(const std::string& name, std::size_t size) {
        std::string path = home() + "/" + name;
        Bytes data(size);
        for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>(i * 31 + name.size());
        FileIO::writeFileAtomically(path, data);
        return path;
    }
    static std::shared_ptr<UIImage> picture(double w, double h) {
        UIGraphicsBeginImageContextWithOptions(CGSize{w, h}, true, 1);
        auto image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        return image;
    }
    QNFakeStore store;
};

struct Result {
    bool done = false;
    std::shared_ptr<QNResponseInfo> info;
    std::string key;
    std::vector<float> progress;
};

TEST_F(UploadTest, ConcurrentUploadsReportProgressAndFinishEachWithItsOwnKey) {
    store.setAcceptedToken("video-token");
    std::map<std::string, Result> results;
    for (const char* key : {"video_1.mp4", "audio_1.aac", "cover_1.jpg"}) {
        std::string path = makeFile(key, 256 * 1024);
        QMUploadFile::sharedInstance()->uploadFileToQiNiuForPath(
            path, key, "video-token", [&results, key](const std::string& k, float p) {
                EXPECT_EQ(k, key);
                results[key].progress.push_back(p);
            },
            [&results, key](std::shared_ptr<QNResponseInfo> info, const std::string& k, const Json&) {
                results[key].done = true;
                results[key].info = std::move(info);
                results[key].key = k;
            });
    }
    ASSERT_TRUE(runUntil([&] {
        return results.size() == 3 && std::all_of(results.begin(), results.end(), [](auto& r) { return r.second.done; });
    }));
    for (const auto& [key, r] : results) {
        ASSERT_TRUE(r.info) << key;
        EXPECT_TRUE(r.info->isOK()) << key << " " << r.info->description();
        EXPECT_EQ(r.key, key);
        ASSERT_FALSE(r.progress.empty()) << key;
        EXPECT_TRUE(std::is_sorted(r.progress.begin(), r.progress.end())) << key;
        EXPECT_LE(r.progress.back(), 1.0f);
        EXPECT_GT(r.progress.back(), 0.5f);
    }
    auto uploads = store.uploads();
    ASSERT_EQ(uploads.size(), 3u);
    for (const auto& u : uploads) EXPECT_EQ(u.data.size(), 256u * 1024u) << u.key;
}

TEST_F(UploadTest, AnExpiredTokenIsRefusedAndAFreshOneFromTheRefreshSucceeds) {
    logIn("1001", 100);
    QMLoginUser::setUploadToken("expired-token");
    store.setAcceptedToken("fresh-token");
    api().onEnvelope(QMNetEndpoints::tokenRefresh, 1, "ok",
                     {{"auth_token", "t2"}, {"refresh_token", "r2"}, {"endtime", 1900000000}, {"upload_token", "fresh-token"}});
    std::string path = makeFile("show.mp4", 4096);

    Result first;
    QMUploadFile::sharedInstance()->uploadFileToQiNiuForPath(
        path, "show.mp4", QMLoginUser::uploadToken().value_or(""), nullptr,
        [&](std::shared_ptr<QNResponseInfo> info, const std::string&, const Json&) {
            first.info = std::move(info);
            first.done = true;
        });
    ASSERT_TRUE(runUntil([&] { return first.done; }));
    ASSERT_TRUE(first.info);
    EXPECT_FALSE(first.info->isOK());
    EXPECT_EQ(first.info->statusCode, 401);

    // The publishing code answers a 401 with a token refresh and uploads again.
    bool refreshed = false;
    QMRefreshTokenService::shareService()->changeAcessTokenWithRefreshToken(
        QMLoginUser::refreshToken(), [&] { refreshed = true; }, [] { FAIL() << "refresh failed"; });
    ASSERT_TRUE(runUntil([&] { return refreshed; }));
    EXPECT_EQ(QMLoginUser::uploadToken(), "fresh-token");

    Result second;
    QMUploadFile::sharedInstance()->uploadFileToQiNiuForPath(
        path, "show.mp4", QMLoginUser::uploadToken().value_or(""), nullptr,
        [&](std::shared_ptr<QNResponseInfo> info, const std::string&, const Json&) {
            second.info = std::move(info);
            second.done = true;
        });
    ASSERT_TRUE(runUntil([&] { return second.done; }));
    EXPECT_TRUE(second.info->isOK());
    auto uploads = store.uploads();
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[1].token, "fresh-token");
}

TEST_F(UploadTest, PicturesAreScaledToTheLongestSide) {
    struct Case {
        double w, h, max;
        double ew, eh;
    } cases[] = {
        {1000, 500, 0, 750, 375}, {500, 1000, 0, 375, 750}, {1000, 1000, 750, 750, 750},
        {600, 400, 750, 600, 400}, {800, 200, 413, 413, 103.25},
    };
    for (const auto& c : cases) {
        auto original = picture(c.w, c.h);
        auto scaled = QMImageUploadUtils::compressedImage(original, c.max);
        ASSERT_TRUE(scaled);
        EXPECT_NEAR(scaled->size().width, c.ew, 1.0) << c.w << "x" << c.h << " max " << c.max;
        EXPECT_NEAR(scaled->size().height, c.eh, 1.0) << c.w << "x" << c.h << " max " << c.max;
        EXPECT_EQ(scaled->scale(), 1);
        EXPECT_NE(scaled, original);   // redrawn even when the size stays
    }
}

TEST_F(UploadTest, DateStringNamesTheDayTheSecondAndTheUser) {
    QMLoginUser::setUserID(QMLoginUser::kGuestUserID);
    EXPECT_EQ(QMImageUploadUtils::dateString(), "2026-03-02_1772416800_-10");
}

TEST_F(UploadTest, APictureUploadFetchesTheTokenOnceThenUsesTheStoredOne) {
    logIn("1001");
    store.setAcceptedToken("pic-token");
    api().onEnvelope(QMNetEndpoints::memberData, 1, "ok", {{"upload_pictoken", "pic-token"}});
    for (const char* name : {"avatar_1.jpg", "avatar_2.jpg"}) {
        auto uploader = std::make_shared<QMImageUploadUtils>("ignored");
        uploader->setToUploadImage(picture(40, 30));
        uploader->setUploadFileName(name);
        std::string key;
        bool started = false;
        bool done = false;
        uploader->uploadImageToQiNiuWithInstallData(
            [&] { started = true; }, nullptr,
            [&](const std::string& k, const Json&) {
                key = k;
                done = true;
            },
            [&](const std::string&, const Json&) {
                ADD_FAILURE() << "upload failed";
                done = true;
            });
        ASSERT_TRUE(runUntil([&] { return done; }));
        EXPECT_TRUE(started);
        EXPECT_EQ(key, name);
        // The JPEG waited in the cache folder and is gone after the upload; the image cache
        // keeps the picture under its name.
        EXPECT_FALSE(std::filesystem::exists(uploader->diskManager()->cacheDirectory + "/" + name));
        EXPECT_TRUE(ImageCache::sharedImageCache()->imageFromMemoryCacheForKey(name));
    }
    EXPECT_EQ(api().count(QMNetEndpoints::memberData), 1u);
    EXPECT_EQ(QMLoginUser::uploadPicToken(), "pic-token");
    auto uploads = store.uploads();
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].data.at(0), 0xFF);   // a JPEG
    EXPECT_EQ(uploads[0].data.at(1), 0xD8);
}

TEST_F(UploadTest, PictureUploadFailuresKeepTheCachedFileOrNeverStart) {
    logIn("1001");
    // No token can be had: failure ("", null) and nothing is uploaded.
    api().onEnvelope(QMNetEndpoints::memberData, 0, "no");
    auto uploader = std::make_shared<QMImageUploadUtils>();
    uploader->setToUploadImage(picture(20, 20));
    uploader->setUploadFileName("cover_1.jpg");
    std::optional<std::string> failedKey;
    uploader->uploadImageToQiNiuWithInstallData(nullptr, nullptr, nullptr,
                                                [&](const std::string& k, const Json&) { failedKey = k; });
    ASSERT_TRUE(runUntil([&] { return failedKey.has_value(); }));
    EXPECT_EQ(*failedKey, "");
    EXPECT_EQ(store.uploadCount(), 0u);

    // A name that would leave the cache folder is refused before anything is written.
    QMLoginUser::setUploadPicToken("pic-token");
    failedKey.reset();
    uploader->setUploadFileName("../escape.jpg");
    uploader->uploadImageToQiNiuWithInstallData(nullptr, nullptr, nullptr,
                                                [&](const std::string& k, const Json&) { failedKey = k; });
    EXPECT_EQ(failedKey, "");
    EXPECT_FALSE(std::filesystem::exists(uploader->diskManager()->cacheDirectory + "/../escape.jpg"));

    // The store refuses the token: failure (key, reply) and the JPEG stays for a retry.
    store.setAcceptedToken("another-token");
    failedKey.reset();
    uploader->setUploadFileName("cover_2.jpg");
    uploader->uploadImageToQiNiuWithInstallData(nullptr, nullptr, nullptr,
                                                [&](const std::string& k, const Json&) { failedKey = k; });
    ASSERT_TRUE(runUntil([&] { return failedKey.has_value(); }));
    EXPECT_EQ(*failedKey, "cover_2.jpg");
    EXPECT_TRUE(std::filesystem::exists(uploader->diskManager()->cacheDirectory + "/cover_2.jpg"));
}

}  // namespace
