// The home full-screen advert's pre-load: once per interval per screen class unless forced,
// the picture size by screen width, the picture and show record written, and a reply without
// an advert removing the old picture.
#include "src/ads/QMAdvertService.h"

#include "platform/core/Json.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSFileManager.h"
#include "platform/ui/UIViewController.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/store/QMiOSCache.h"
#include "src/foundation/model/QMResponseData.h"
#include "src/net/QMAPIGenerate.h"
#include "tests/support/app/ApiTest.h"

#include <atomic>

namespace {

class QMHomeLikeScreen : public UIViewController {};

class QMAdvertServiceTest : public ApiScreenTest {
protected:
    void SetUp() override {
        ApiScreenTest::SetUp();
        auto bytes = UIImagePNGRepresentation(UIImage_Color::imageWithColor(UIColor::colorWithRed(1, 0, 0, 1), {75, 133}));
        std::string body(bytes->begin(), bytes->end());
        pictures.route("GET", "/img/full.png", [this, body](const LoopbackRequest&, LoopbackResponse& response) {
            ++pictureRequests;
            response.contentType = "image/png";
            response.body = body;
        });
        ASSERT_TRUE(pictures.start());
        api().onEnvelope("basic_advert", 1, "", Json{{"id", "88"}, {"pic", pictures.baseURL() + "/img/full.png"}, {"url", "https://www.example.com/a"}});
    }
    void TearDown() override {
        pictures.stop();
        ApiScreenTest::TearDown();
    }
    LoopbackHTTPServer pictures;   // pictures come from a plain web server, as from a CDN
    std::atomic<int> pictureRequests{0};
};

TEST_F(QMAdvertServiceTest, TheHomeAdvertIsPreloadedOncePerIntervalUnlessForced) {
    auto service = std::make_shared<QMAdvertService>();
    std::vector<long> results;
    service->resultBlock = [&](long status, const std::shared_ptr<UIImage>&, const Json&) { results.push_back(status); };
    auto screen = std::make_shared<QMHomeLikeScreen>();
    NSFileManager::defaultManager()->removeItemAtPath(QMAdvertService::homeScreenImagePath());

    service->dowloadHomeScreenAdvert(screen, false);
    ASSERT_TRUE(runUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<long>{1});
    auto request = api().last("basic_advert");
    EXPECT_EQ(request.query("type"), "home");
    EXPECT_EQ(request.query("size"), "2");   // a 375-point screen
    EXPECT_TRUE(NSFileManager::defaultManager()->fileExistsAtPath(QMAdvertService::homeScreenImagePath()));
    EXPECT_EQ(QMAdvertService::getAdvertHomeFullScreenUrl(), "https://www.example.com/a");
    EXPECT_FALSE(QMAdvertService::getAdvertLocalModel("88advert").is_null());
    auto cached = QMiOSCache::objectForKey("kQMAdvertHomeFullScreenDicName");
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->jsonValue().value("url", ""), "https://www.example.com/a");

    // Within the interval (600 s, 20 s in test mode) from the same screen class nothing is
    // sent; forced, it always is. A record with its picture on disk is not fetched again.
    const double interval = QMAPIGenerate::sharedInstance()->isTestMode() ? 20 : 600;
    advance(interval - 1);
    service->dowloadHomeScreenAdvert(screen, false);
    runUntilIdle();
    EXPECT_EQ(api().count("basic_advert"), 1u);
    service->dowloadHomeScreenAdvert(screen, true);
    ASSERT_TRUE(runUntil([&] { return api().count("basic_advert") == 2; }));
    advance(interval);   // the forced request started the interval again
    service->dowloadHomeScreenAdvert(screen, false);
    ASSERT_TRUE(runUntil([&] { return api().count("basic_advert") == 3; }));
    runUntilIdle();
    EXPECT_EQ(pictureRequests.load(), 1);

    // A reply without an advert removes the picture.
    api().onEnvelope("basic_advert", 1, "", nullptr);
    service->dowloadHomeScreenAdvert(screen, true);
    ASSERT_TRUE(runUntil([&] { return !NSFileManager::defaultManager()->fileExistsAtPath(QMAdvertService::homeScreenImagePath()); }));

    // The clicked flag reads as false until set.
    EXPECT_FALSE(QMAdvertService::didClickAdvertHomeFullScreen());
    QMAdvertService::setClickAdvertHomeFullScreenStatus(true);
    EXPECT_TRUE(QMAdvertService::didClickAdvertHomeFullScreen());
}

TEST_F(QMAdvertServiceTest, ThePictureSizeFollowsTheScreenWidth) {
    struct Case {
        double width;
        long size;
    };
    for (const auto& c : std::vector<Case>{{320, 1}, {321, 2}, {375, 2}, {413, 2}, {414, 3}, {768, 3}})
        EXPECT_EQ(QMAdvertService::advertSizeForWidth(c.width), c.size) << c.width;
    EXPECT_EQ(QMAdvertService::positionName(10001), "home");
    EXPECT_EQ(QMAdvertService::positionName(10004), "message");
}

}  // namespace
