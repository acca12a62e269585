// The single advert of a position: the home full-screen advert's pre-load (once per interval
// per screen class unless forced, the picture size by screen width, the picture and show record
// written, a reply without an advert removing the old picture), the popup fetch with its
// throttle and day rule, the show records, the reports and the not-interesting list.
#include "src/ads/api/QMAdvertService.h"

#include "platform/core/Json.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/NSUserDefaults.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ads/api/QMFeedAdsManager.h"
#include "src/ads/api/QMAdsEndpoints.h"
#include "src/ads/api/QMYouQianService.h"
#include "src/net/QMDeviceIdentity.h"
#include "src/net/QMLoginUser.h"
#include "platform/ui/UIViewController.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/store/QMiOSCache.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/foundation/model/QMResponseData.h"
#include "src/net/QMAPIGenerate.h"
#include "tests/support/app/ApiTest.h"

#include <atomic>

namespace {

class QMHomeLikeScreen : public UIViewController {};

class QMAdvertServiceTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        auto bytes = UIImagePNGRepresentation(UIImage_Color::imageWithColor(UIColor::colorWithRed(1, 0, 0, 1), {75, 133}));
        std::string body(bytes->begin(), bytes->end());
        pictures.route("GET", "/img/full.png", [this, body](const LoopbackRequest&, LoopbackResponse& response) {
            ++pictureRequests;
            response.contentType = "image/png";
            response.body = body;
        });
        pictures.route("GET", "/img/missing.png", [](const LoopbackRequest&, LoopbackResponse& response) {
            response.status = 404;
            response.body = "no such picture";
        });
        ASSERT_TRUE(pictures.start());
        api().onEnvelope("basic_advert", 1, "", Json{{"id", "88"}, {"pic", pictures.baseURL() + "/img/full.png"}, {"url", "https://www.example.com/a"}});
    }
    void TearDown() override {
        pictures.stop();
        ScreenTest::TearDown();
    }
    // A popup fetch whose outcome is recorded; `recorded` tells whether the callback came.
    struct Outcome {
        bool called = false;
        long status = -1;
        bool hasImage = false;
        std::shared_ptr<QMAdvertLocalModel> record;
    };
    void fetchPopup(QMAdvertService& service, long type, Outcome& outcome) {
        outcome = Outcome();
        service.loadTopAdvertWithResultBlock(
            [&outcome](long status, const std::shared_ptr<UIImage>& image, const std::shared_ptr<QMAdvertLocalModel>& record) {
                outcome = {true, status, image != nullptr, record};
            },
            type);
    }
    void popupAdvert(const std::string& id, const std::string& picture = "/img/full.png") {
        api().onEnvelope("basic_advert", 1, "", Json{{"id", id}, {"pic", pictures.baseURL() + picture}, {"tag", "活动"}});
    }
    LoopbackHTTPServer pictures;   // pictures come from a plain web server, as from a CDN
    std::atomic<int> pictureRequests{0};
};

TEST_F(QMAdvertServiceTest, TheHomeAdvertIsPreloadedOncePerIntervalUnlessForced) {
    auto service = std::make_shared<QMAdvertService>();
    std::vector<long> results;
    service->resultBlock = [&](long status, const std::shared_ptr<UIImage>&, const std::shared_ptr<QMAdvertLocalModel>&) { results.push_back(status); };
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
    EXPECT_TRUE(service->getAdvertLocalModel("88advert"));
    auto cached = QMiOSCache::objectForKey("kQMAdvertHomeFullScreenDicName");
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->jsonValue().value("url", ""), "https://www.example.com/a");

    // Within the interval (600 s, 20 s in test mode) from the same screen class nothing is
    // sent; forced, it always is. A record with its picture on disk is not fetched again.
    const double interval = service->isTest ? 20 : 600;
    advance(interval - 1);
    service->dowloadHomeScreenAdvert(screen, false);
    runUntilIdle();
    EXPECT_EQ(api().count("basic_advert"), 1u);
    service->dowloadHomeScreenAdvert(screen, true);
    // Its answer is read before the clock moves past the request's time-out.
    ASSERT_TRUE(waitForRequest("basic_advert", 2));
    ASSERT_TRUE(waitUntilQuiet());
    advance(interval);   // the forced request started the interval again
    service->dowloadHomeScreenAdvert(screen, false);
    ASSERT_TRUE(waitForRequest("basic_advert", 3));
    ASSERT_TRUE(waitUntilQuiet());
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

    // On the wire, from the screen the app runs on.
    auto service = std::make_shared<QMAdvertService>();
    auto screen = std::make_shared<QMHomeLikeScreen>();
    for (const auto& c : std::vector<Case>{{320, 1}, {375, 2}, {414, 3}}) {
        setScreenWidth(c.width);
        const auto before = api().count("basic_advert");
        service->dowloadHomeScreenAdvert(screen, true);
        ASSERT_TRUE(waitForRequest("basic_advert", before + 1));
        EXPECT_EQ(api().last("basic_advert").query("size"), std::to_string(c.size)) << c.width;
    }
    ASSERT_TRUE(waitUntilQuiet());   // the pictures the answers name are fetched and written
}

TEST_F(QMAdvertServiceTest, PositionCodesGiveTheirNames) {
    struct Case {
        long code;
        std::string name;
    };
    for (const auto& c : std::vector<Case>{{10001, "home"}, {1005, "fortch_list"}, {1006, "group_list"}, {1007, "tools"},
                                           {10002, "top"}, {10003, "show_end"}, {10004, "message"}, {7, "home"}})
        EXPECT_EQ(QMAdvertService::positionName(c.code), c.name) << c.code;

    bool answered = false;
    QMAdvertService::queryAdvertWithType(4242, 3, [&](const QMReply<QMAdvertModel>& reply) { answered = true; },
                                         nullptr);
    ASSERT_TRUE(runUntil([&] { return answered; }));
    EXPECT_EQ(api().last("basic_advert").query("type"), "home");
    EXPECT_EQ(api().last("basic_advert").query("size"), "3");
}

TEST_F(QMAdvertServiceTest, TheHomeAdvertIsKeptAsJpegWithItsRecord) {
    api().onEnvelope("basic_advert", 1, "", Json{{"id", "35"}, {"pic", pictures.baseURL() + "/img/full.png"}, {"url", "teacher"}, {"type", "app"}});
    auto service = std::make_shared<QMAdvertService>();
    std::shared_ptr<QMAdvertLocalModel> record;
    service->resultBlock = [&](long, const std::shared_ptr<UIImage>&, const std::shared_ptr<QMAdvertLocalModel>& r) { record = r; };
    const double start = Clock::now();
    service->dowloadHomeScreenAdvert(std::make_shared<QMHomeLikeScreen>(), true);
    ASSERT_TRUE(runUntil([&] { return record != nullptr; }));
    EXPECT_EQ(record->advertId, "35advert");
    EXPECT_TRUE(record->needShow);
    EXPECT_EQ(record->lastShowTime, (long long)start);
    auto bytes = FileIO::readFile(service->fullScreenAdvertImagePath);
    ASSERT_TRUE(bytes && bytes->size() > 2);
    EXPECT_EQ((*bytes)[0], 0xFF);   // a JPEG
    EXPECT_EQ((*bytes)[1], 0xD8);
    EXPECT_EQ(QMAdvertService::getAdvertHomeFullScreenUrl(), "teacher");

    // Kept across services and launches in the stored list.
    auto later = std::make_shared<QMAdvertService>();
    ASSERT_TRUE(later->getAdvertLocalModel("35advert"));
    EXPECT_EQ(later->getAdvertLocalModel("35advert")->lastShowTime, (long long)start);

    // The dictionary copy in user defaults.
    QMAdvertService::saveAdvertHomeFullScreenDic(Json{{"id", "35"}});
    EXPECT_EQ(QMAdvertService::getAdvertHomeFullScreenDic(), (Json{{"id", "35"}}));
}

TEST_F(QMAdvertServiceTest, APopupAdvertIsShownAgainOnlyAfterADay) {
    popupAdvert("501");
    auto service = std::make_shared<QMAdvertService>();
    Outcome outcome;
    fetchPopup(*service, 10004, outcome);
    ASSERT_TRUE(runUntil([&] { return outcome.called; }));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.hasImage);
    ASSERT_TRUE(outcome.record);
    EXPECT_EQ(outcome.record->advertId, "501");
    EXPECT_EQ(api().last("basic_advert").query("type"), "message");
    EXPECT_EQ(api().last("basic_advert").query("size"), "3");
    // Not saved until the popup is closed: the next request shows it again.
    fetchPopup(*service, 10004, outcome);
    ASSERT_TRUE(runUntil([&] { return outcome.called; }));
    EXPECT_EQ(outcome.status, 1);

    // The popup closed by the user.
    outcome.record->needShow = false;
    service->saveAdvertLocalModel(outcome.record);

    advance(23 * 3600);
    auto requests = api().count("basic_advert");
    fetchPopup(*service, 10004, outcome);
    ASSERT_TRUE(runUntil([&] { return api().count("basic_advert") == requests + 1; }));
    // Its answer is read before the hour passes: read later, it would find the record a day old
    // and answer whichever fetch came after it.
    ASSERT_TRUE(waitUntilQuiet());
    EXPECT_FALSE(outcome.called);

    advance(3600);
    fetchPopup(*service, 10004, outcome);
    ASSERT_TRUE(runUntil([&] { return outcome.called; }));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(service->getAdvertLocalModel("501")->needShow);

    // An advert without an id is never shown (its own outcome: the shown advert's picture may
    // still answer the earlier fetch).
    api().onEnvelope("basic_advert", 1, "", Json{{"pic", pictures.baseURL() + "/img/full.png"}});
    requests = api().count("basic_advert");
    Outcome idless;
    fetchPopup(*service, 10004, idless);
    ASSERT_TRUE(waitForRequest("basic_advert", requests + 1));
    ASSERT_TRUE(waitUntilQuiet());
    EXPECT_FALSE(idless.called);
}

TEST_F(QMAdvertServiceTest, APopupThatCannotBeShownReportsNothingReady) {
    struct Case {
        std::string name;
        std::function<void()> serve;
    };
    const std::vector<Case> cases = {
        {"refused", [&] { api().onEnvelope("basic_advert", 0, "busy"); }},
        {"no data", [&] { api().onEnvelope("basic_advert", 1, "", nullptr); }},
        {"server error", [&] { api().fail("basic_advert"); }},
        {"missing picture", [&] { popupAdvert("77", "/img/missing.png"); }},
    };
    for (const auto& c : cases) {
        api().clearFaults("basic_advert");
        c.serve();
        auto service = std::make_shared<QMAdvertService>();
        Outcome outcome;
        fetchPopup(*service, 1006, outcome);
        ASSERT_TRUE(runUntil([&] { return outcome.called; })) << c.name;
        EXPECT_EQ(outcome.status, 0) << c.name;
        EXPECT_FALSE(outcome.hasImage) << c.name;
        EXPECT_FALSE(outcome.record) << c.name;
    }
}

TEST_F(QMAdvertServiceTest, TheTopPositionIsAskedForAtMostOnceInHalfAnHourEvenAfterAFailure) {
    api().fail("basic_advert");
    auto service = std::make_shared<QMAdvertService>();
    Outcome outcome;
    fetchPopup(*service, 10002, outcome);
    ASSERT_TRUE(runUntil([&] { return outcome.called; }));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(api().last("basic_advert").query("type"), "top");
    EXPECT_GT(NSUserDefaults::standardUserDefaults()->integerForKey("topAdvertTypeName10002"), 0);

    api().clearFaults("basic_advert");
    popupAdvert("601");
    advance(1799);
    fetchPopup(*service, 10002, outcome);
    runUntilIdle();
    EXPECT_EQ(api().count("basic_advert"), 1u);
    EXPECT_FALSE(outcome.called);

    advance(1);
    fetchPopup(*service, 10002, outcome);
    ASSERT_TRUE(runUntil([&] { return outcome.called; }));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(api().count("basic_advert"), 2u);

    // Other positions have no throttle.
    fetchPopup(*service, 10003, outcome);
    ASSERT_TRUE(runUntil([&] { return outcome.called; }));
    EXPECT_EQ(api().count("basic_advert"), 3u);
}

TEST_F(QMAdvertServiceTest, TestModeShortensTheThrottlesAndTheDay) {
    setInfo("APITestMode", true);
    popupAdvert("701");
    auto service = std::make_shared<QMAdvertService>();
    ASSERT_TRUE(service->isTest);
    Outcome outcome;
    fetchPopup(*service, 10002, outcome);
    ASSERT_TRUE(runUntil([&] { return outcome.called; }));
    service->saveAdvertLocalModel(outcome.record);

    // Each answer is read before the clock moves on: an answer read after the next step would
    // be judged against a later time (or the request time out on the moved clock).
    advance(20);   // the top throttle is over, the record not yet a minute old
    fetchPopup(*service, 10002, outcome);
    ASSERT_TRUE(waitForRequest("basic_advert", 2));
    ASSERT_TRUE(waitUntilQuiet());
    EXPECT_FALSE(outcome.called);

    advance(40);
    fetchPopup(*service, 10002, outcome);
    ASSERT_TRUE(runUntil([&] { return outcome.called; }));
    EXPECT_EQ(outcome.status, 1);

    // The home download: 20 s per screen class.
    auto screen = std::make_shared<QMHomeLikeScreen>();
    service->dowloadHomeScreenAdvert(screen, false);
    ASSERT_TRUE(waitForRequest("basic_advert", 4));
    ASSERT_TRUE(waitUntilQuiet());   // the answer and the picture it names
    advance(19);
    service->dowloadHomeScreenAdvert(screen, false);
    runUntilIdle();
    EXPECT_EQ(api().count("basic_advert"), 4u);
    advance(1);
    service->dowloadHomeScreenAdvert(screen, false);
    ASSERT_TRUE(waitForRequest("basic_advert", 5));
    ASSERT_TRUE(waitUntilQuiet());
    EXPECT_EQ(api().count("basic_advert"), 5u);
}

TEST_F(QMAdvertServiceTest, RecordsSavedByDifferentServicesAreAllKept) {
    auto first = std::make_shared<QMAdvertService>();
    auto second = std::make_shared<QMAdvertService>();
    EXPECT_TRUE(first->advertLocalModels().empty());   // nothing stored yet
    auto record = [](const std::string& id) {
        auto r = std::make_shared<QMAdvertLocalModel>();
        r->advertId = id;
        r->lastShowTime = 100;
        r->needShow = false;
        return r;
    };
    second->saveAdvertLocalModel(record("a"));
    first->saveAdvertLocalModel(record("b"));   // loaded its records before "a" was saved
    auto third = std::make_shared<QMAdvertService>();
    EXPECT_TRUE(third->getAdvertLocalModel("a"));
    EXPECT_TRUE(third->getAdvertLocalModel("b"));
    EXPECT_FALSE(third->getAdvertLocalModel("b")->needShow);

    // An unreadable stored list gives no records.
    NSUserDefaults::standardUserDefaults()->setObject("garbage", "kQMAdvertLocalModelsName");
    EXPECT_TRUE(std::make_shared<QMAdvertService>()->advertLocalModels().empty());
}

TEST_F(QMAdvertServiceTest, TheReportsSendTheirFields) {
    api().onEnvelope("advert_cancel", 1, "");
    api().onEnvelope("advert_views", 1, "");
    api().onEnvelope("report_ios_idfa", 1, "");
    int answers = 0;
    std::vector<std::string> failures;
    auto replied = [&](const QMReply<QMRawData>&) { ++answers; };
    auto failed = [&](const QMNetReply& reply) {
        failures.push_back(reply.error ? reply.error->localizedDescription : "no error");
    };
    QMAdvertService::notInterestAdsWithDeviceToken("device-1", "42", replied, failed);
    QMAdvertService::reportAdsViewWithAdsID("43", replied, failed);
    QMAdvertService::uploadIdfaWithSuccessBlock(replied, failed);
    api().onEnvelope("youqian_callback", 1, "");
    QMYouQianService::postYouQianInfo({.uid = "1001", .youqianToken = "T"}, replied, failed);
    ASSERT_TRUE(runUntil([&] { return answers + failures.size() == 4; }));
    ASSERT_TRUE(failures.empty()) << failures.front();
    const auto youqian = api().last("youqian_callback");
    EXPECT_EQ(youqian.method, "POST");
    EXPECT_EQ(youqian.param("youqian_token"), "T");
    const auto cancel = api().last("advert_cancel");
    EXPECT_EQ(cancel.method, "POST");
    EXPECT_EQ(cancel.param("devicetoken"), "device-1");
    EXPECT_EQ(cancel.param("id"), "42");
    const auto views = api().last("advert_views");
    EXPECT_EQ(views.method, "GET");
    EXPECT_EQ(views.query("id"), "43");
    const auto idfa = api().last("report_ios_idfa");
    EXPECT_EQ(idfa.method, "POST");
    EXPECT_EQ(idfa.param("idfa"), QMCommonTool::IDFAString());
    EXPECT_FALSE(idfa.param("idfa").empty());
}

TEST_F(QMAdvertServiceTest, NotInterestingAdvertsAreKeptPerUser) {
    api().onEnvelope("advert_cancel", 1, "");
    QMFeedAdsManager::addAdsIDtoNotInterest("7");
    ASSERT_TRUE(runUntil([&] { return api().count("advert_cancel") == 1; }));
    EXPECT_EQ(api().last("advert_cancel").param("devicetoken"), QMDeviceIdentity::identifierForVendor());
    EXPECT_TRUE(QMFeedAdsManager::isAdsInNotInterestList("7"));

    logIn("1001");
    EXPECT_FALSE(QMFeedAdsManager::isAdsInNotInterestList("7"));
    QMFeedAdsManager::addAdsIDtoNotInterest("9");
    QMFeedAdsManager::addAdsIDtoNotInterest("10");
    ASSERT_TRUE(waitForRequest("advert_cancel", 3));
    ASSERT_TRUE(waitUntilQuiet());   // both answers read, not left to the next test
    EXPECT_TRUE(QMFeedAdsManager::isAdsInNotInterestList("9"));
    EXPECT_FALSE(QMFeedAdsManager::isAdsInNotInterestList("1"));   // a prefix is no match
    const Json lists = NSUserDefaults::standardUserDefaults()->dictionaryForKey("notInterestAdsKey");
    EXPECT_EQ(lists, (Json{{"notLoginUserID", Json::array({"7"})}, {"1001", Json::array({"9", "10"})}}));
}

}  // namespace
