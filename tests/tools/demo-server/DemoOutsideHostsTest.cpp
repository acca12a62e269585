// The run bundle names no host beyond the demo server, and the demo server answers what the app
// sends to each of the hosts outside the maker's servers: the vendors' open APIs of a vendor
// log-in, the install tracker, the log server, the public-address service, the ad exchanges and
// the dictionary's word voices.
#include "tests/tools/demo-server/DemoServerFixture.h"

#include "src/ads/api/QMHarmightAds.h"
#include "src/ads/api/QMHarmightAdsService.h"
#include "platform/media/AVAsset.h"
#include "platform/media/CoreMedia.h"
#include "src/ads/api/QMInmobiAds.h"
#include "src/ads/api/QMInmobiResponseModel.h"
#include "src/foundation/log/QMGetDeviceInfoService.h"
#include "src/foundation/log/QMLogModel.h"
#include "src/foundation/log/QMLogUploadService.h"
#include "src/foundation/utils/QMFoundationSettings.h"
#include "src/net/QMAppSettings.h"
#include "src/search/api/QMMyWordService.h"

#include <cstring>
#include <filesystem>
#include <set>

namespace {

class DemoOutsideHostsTest : public DemoServerFixture {
protected:
    // The host of a URL ("https://a.b/c" -> "a.b") or of a bare host with a port or a path.
    static std::string hostOf(const std::string& value) {
        std::string rest = value;
        if (auto scheme = rest.find("://"); scheme != std::string::npos) rest = rest.substr(scheme + 3);
        rest = rest.substr(0, rest.find_first_of("/?#"));
        return rest.substr(0, rest.find(':'));
    }
    static bool namesAHost(const std::string& key) {
        std::string lower = key;
        for (auto& c : lower) c = char(std::tolower((unsigned char)c));
        for (const char* end : {"host", "hosts", "url", "uri", "endpoint", "website", "link", "server"})
            if (lower.size() >= std::strlen(end) && lower.compare(lower.size() - std::strlen(end), std::string::npos, end) == 0) return true;
        return false;
    }
    // Every address a settings value names: each string holding "://", and each string under a
    // key that names a host, a URL, an endpoint, a link or a server.
    static void addresses(const Json& value, const std::string& path, bool hostKey,
                          std::vector<std::pair<std::string, std::string>>& out) {
        if (value.is_object()) {
            for (auto it = value.begin(); it != value.end(); ++it) addresses(it.value(), path + "/" + it.key(), namesAHost(it.key()), out);
        } else if (value.is_array()) {
            for (const auto& item : value) addresses(item, path, hostKey, out);
        } else if (value.is_string()) {
            const std::string text = value.get<std::string>();
            if (text.find("://") != std::string::npos || (hostKey && !text.empty())) out.emplace_back(path, text);
        }
    }
    HTTPResult get(const std::string& url) { return HTTPClient::shared().sendSynchronous(HTTPRequest::GET(url)); }
};

TEST_F(DemoOutsideHostsTest, NoSettingOfTheRunBundleNamesAHostBeyondTheDemoServer) {
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& entry : std::filesystem::directory_iterator(file("bundle"))) {
        if (entry.path().extension() != ".json") continue;
        auto text = FileIO::readText(entry.path().string());
        ASSERT_TRUE(text) << entry.path();
        auto json = parseJSON(*text);
        ASSERT_TRUE(json) << entry.path();
        addresses(*json, entry.path().filename().string(), false, found);
    }
    // The settings that name outside hosts in the app's own resources are among them.
    std::set<std::string> paths;
    for (const auto& [path, value] : found) paths.insert(path);
    for (const char* path : {"QMAppSettings.json/wechatOpenApiHost", "QMAppSettings.json/weiboOpenApiHost",
                             "QMAppSettings.json/qqOpenApiHost", "QMAppSettings.json/trackingEndpoint",
                             "QMAppSettings.json/harmightAdsHost", "QMAppSettings.json/inmobiAdsHost",
                             "FoundationSettings.json/logServerURL", "FoundationSettings.json/publicIPServiceURL",
                             "FoundationSettings.json/pageBridgeHosts", "QMSearchSettings.json/dictionaryVoiceBaseURL",
                             "QMNetworkSettings.json/fileStoreUploadHost", "QMVideoTalkSettings.json/routerHost",
                             "QMSpeechEvaluation.json/server"})
        EXPECT_TRUE(paths.count(path)) << path;
    for (const auto& [path, value] : found) EXPECT_EQ(hostOf(value), "127.0.0.1") << path << ": " << value;
    // The app reads them so.
    EXPECT_EQ(hostOf(QMAppSettings::text("wechatOpenApiHost")), "127.0.0.1");
    EXPECT_EQ(hostOf(QMFoundationSettings::logServerURL()), "127.0.0.1");
    EXPECT_TRUE(QMFoundationSettings::isPageBridgeURL(server_->baseURL() + "/web/advert/2"));
}

TEST_F(DemoOutsideHostsTest, AVendorLogInFindsItsUserAtTheVendorsOpenApi) {
    struct Case {
        const char* vendor;
        std::function<void()> start;
        const char* nickname;
    };
    auto& manager = QMLoginManager::sharedManager();
    const std::vector<Case> cases = {
        {"WeChat", [&] { manager.queryWeChatAccessTokenWithCode("wxcode-1"); }, "微信用户"},
        {"Weibo", [&] { manager.querySinaWeiboUserInfoWithAccessToken("wbtoken-1", "wbuser-1"); }, "微博用户"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vendor);
        QMLoginManager::sharedManager().logout();
        c.start();
        ASSERT_TRUE(runUntil([&] { return QMLoginUser::nickname().value_or("") == c.nickname; })) << QMLoginUser::nickname().value_or("");
        EXPECT_FALSE(QMLoginUser::authToken().value_or("").empty());
    }
    // QQ's user, as its client asks for him.
    auto qq = get(QMAppSettings::text("qqOpenApiHost") + "/user/get_user_info?oauth_consumer_key=1104857392&access_token=qqtoken-1"
                                                         "&openid=qqopenid-1&format=json");
    ASSERT_TRUE(qq.ok());
    EXPECT_EQ(Json::parse(qq.response.text())["nickname"], "QQ用户");
    // A code or token that is missing is refused as the vendors refuse it.
    EXPECT_EQ(Json::parse(get(QMAppSettings::text("wechatOpenApiHost") + "/sns/oauth2/access_token?appid=a&secret=b&grant_type=authorization_code")
                              .response.text())["errcode"],
              40029);
    EXPECT_EQ(get(QMAppSettings::text("weiboOpenApiHost") + "/2/users/show.json?uid=1").response.statusCode, 400);
    EXPECT_NE(Json::parse(get(QMAppSettings::text("qqOpenApiHost") + "/user/get_user_info?openid=1").response.text())["ret"], 0);
}

TEST_F(DemoOutsideHostsTest, TheTrackerTheLogServerTheAddressServiceAndTheWordVoicesAnswer) {
    EXPECT_EQ(get(QMAppSettings::text("trackingEndpoint") + "/ping/key/?devicename=iPhone&mac=&idfa=&idfv=").response.statusCode, 200);
    EXPECT_EQ(QMGetDeviceInfoService::readPublicIP(QMFoundationSettings::publicIPServiceURL()).value_or(""), "127.0.0.1");

    auto record = std::make_shared<QMLogModel>();
    record->module = "demo";
    record->action = "upload";
    bool uploaded = false, failed = false;
    QMLogUploadService::uploadLogs({record}, [&](long, const std::string&, const Json&) { uploaded = true; },
                                   [&](const Json&, const NSError&) { failed = true; });
    ASSERT_TRUE(runUntil([&] { return uploaded || failed; }));
    EXPECT_TRUE(uploaded);

    auto voice = get(QMMyWordService::pronunciationURL("morning"));
    ASSERT_TRUE(voice.ok());
    EXPECT_EQ(voice.response.statusCode, 200);
    EXPECT_EQ(voice.response.text().substr(0, 4), "RIFF");
    EXPECT_GT(voice.response.data.size(), 8000u);
    EXPECT_EQ(get(QMMyWordService::pronunciationURL("notaword")).response.statusCode, 404);
}

TEST_F(DemoOutsideHostsTest, TheAdExchangesAnswerTheirRequests) {
    std::shared_ptr<QMHarmightResponseModel> fill;
    bool failed = false;
    QMHarmightAdsService::queryAdsFromHarmightWithSpaceID(QMAppSettings::text("harmightSplashSpaceId"), 3, 375, 480,
                                                         [&](long, const std::string&, const std::shared_ptr<QMHarmightResponseModel>& m) { fill = m; },
                                                         [&](std::shared_ptr<const Json>, const NSError&) { failed = true; });
    ASSERT_TRUE(runUntil([&] { return fill || failed; }));
    ASSERT_TRUE(fill && fill->adsModel && fill->adsModel->bannerModel);
    const auto& banner = *fill->adsModel->bannerModel;
    EXPECT_EQ(hostOf(banner.imageUrlString), "127.0.0.1");
    EXPECT_EQ(get(banner.imageUrlString).response.statusCode, 200);
    ASSERT_EQ(banner.impressUrlArray.size(), 1u);
    EXPECT_EQ(get(banner.impressUrlArray[0]).response.statusCode, 200);

    bool answered = false;
    std::shared_ptr<QMInmobiResponseModel> video;
    QMInmobiAdsService::queryInmobiAdsWithAdsID(QMAppSettings::text("adsPlacement_hot_show_5"), 375, 210,
                                                [&](long, const std::string&, const std::shared_ptr<QMInmobiResponseModel>& m) {
                                                    video = m;
                                                    answered = true;
                                                },
                                                [&](const std::string&, const std::optional<NSError>&) { answered = true; });
    ASSERT_TRUE(runUntil([&] { return answered; }));
    // The video exchange fills with the sample advert: its movie in two sizes, smallest first
    // once read (the one the hot list plays, as wide as two pixels a point of the widest phone),
    // each a movie of its own size; the end card; trackers that all answer.
    ASSERT_TRUE(video);
    EXPECT_FALSE(video->title.empty());
    ASSERT_EQ(video->videos.size(), 2u);
    EXPECT_EQ(video->videos[0]->height, "540");
    EXPECT_EQ(video->videos[1]->height, "720");
    EXPECT_GE(std::stod(video->videos[0]->width), 414 * 2);
    for (const auto& media : video->videos) {
        SCOPED_TRACE(media->fileUrlString);
        EXPECT_EQ(hostOf(media->fileUrlString), "127.0.0.1");
        EXPECT_EQ(media->type, "video/mp4");
        auto movie = get(media->fileUrlString);
        ASSERT_EQ(movie.response.statusCode, 200);
        const std::string path = file("advert-" + media->height + ".mp4");
        ASSERT_TRUE(FileIO::writeFileAtomically(path, movie.response.data));
        auto asset = AVURLAsset::URLAssetWithURL(path);
        auto tracks = asset->tracksWithMediaType(AVMediaTypeVideo);
        ASSERT_EQ(tracks.size(), 1u);
        EXPECT_EQ(tracks[0]->naturalSize.height, std::stod(media->height));
        EXPECT_EQ(tracks[0]->naturalSize.width, std::stod(media->width));
        EXPECT_NEAR(CMTimeGetSeconds(asset->duration()), 6, 0.2);
        EXPECT_EQ(asset->tracksWithMediaType(AVMediaTypeAudio).size(), 1u);
    }
    EXPECT_EQ(video->duration, "00:00:06");
    EXPECT_EQ(get(video->endImageUrlString).response.statusCode, 200);
    EXPECT_EQ(video->endWidth, "640");
    EXPECT_EQ(get(video->clickUrlString).response.statusCode, 200);
    EXPECT_EQ(get(video->endImageClickUrlString).response.statusCode, 200);
    std::vector<std::string> trackers = video->impressionArray;
    for (const auto& url : {video->createTracking, video->startTracking, video->oneQuarterTracking, video->middleTracking,
                            video->threeQuarterTracking, video->completeTracking, video->pauseTracking, video->resumeTracking,
                            video->endCreateTracking})
        trackers.push_back(url);
    trackers.insert(trackers.end(), video->clickTracking.begin(), video->clickTracking.end());
    trackers.insert(trackers.end(), video->endClickTracking.begin(), video->endClickTracking.end());
    EXPECT_EQ(trackers.size(), 12u);
    std::set<std::string> distinct(trackers.begin(), trackers.end());
    EXPECT_EQ(distinct.size(), trackers.size());   // each event its own tracker
    for (const auto& url : trackers) EXPECT_EQ(get(url).response.statusCode, 200) << url;
}

}  // namespace
