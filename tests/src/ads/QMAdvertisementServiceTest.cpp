// The advert list request and network codes, and the exchange advert's show and click reports.
#include "src/ads/api/QMAdvertisementService.h"

#include "platform/core/Json.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ads/api/QMHarmightAds.h"
#include "src/foundation/model/QMResponseData.h"
#include "tests/support/app/ApiTest.h"

#include <algorithm>
#include <mutex>

namespace {

class QMAdvertisementServiceTest : public ApiTest {};

TEST(QMAdvertisementServiceCodes, NetworkNamesGiveTheirCodesInAnyCase) {
    struct Case {
        std::optional<std::string> name;
        long code;
    };
    for (const auto& c : std::vector<Case>{{"baidu", 1}, {"Tencent", 2}, {"HARMIGHT", 3}, {"iflytek", 4}, {"InMobi", 5},
                                           {"xunfei", 0}, {"", 0}, {std::nullopt, 0}})
        EXPECT_EQ(QMAdvertisementService::getThirdPartyType(c.name), c.code) << c.name.value_or("(none)");
}

TEST_F(QMAdvertisementServiceTest, TheHotListAdvertsComeMappedInServerOrderWithoutTheirDeviceFields) {
    api().onEnvelope("advert_lists", 1, "",
                     Json::array({Json{{"id", 3}, {"type", "third_advert"}, {"son_type", "inmobi"}, {"place", "3"}},
                                  Json{{"id", "4"}, {"type", "video"}, {"title", "暑期"}, {"video_url", "https://v.example.com/a.mp4"}}}));
    QMAdvertisementService service;
    std::vector<std::shared_ptr<QMAdvertisementModel>> adverts;
    long status = -1;
    service.getAdsWithType(10, [&](const QMReply<QMList<QMAdvertisementModel>>& reply) {
        status = reply.status;
        adverts = reply.rows();
    }, nullptr);
    ASSERT_TRUE(runUntil([&] { return status != -1; }));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(api().last("advert_lists").query("type"), "hot_show");
    ASSERT_EQ(adverts.size(), 2u);
    EXPECT_EQ(adverts[0]->subType, "inmobi");
    EXPECT_EQ(adverts[0]->position, 3);   // a decimal text
    EXPECT_FALSE(adverts[0]->thirdPartyAdsObject);
    EXPECT_FALSE(adverts[0]->haveReported);
    EXPECT_EQ(adverts[1]->identifier, 4);
    EXPECT_EQ(adverts[1]->videoUrlString, "https://v.example.com/a.mp4");

    // A refused reply hands its status on.
    api().onEnvelope("advert_lists", 0, "busy");
    status = -1;
    service.getAdsWithType(10, [&](const QMReply<QMList<QMAdvertisementModel>>& reply) { status = reply.status; }, nullptr);
    ASSERT_TRUE(runUntil([&] { return status != -1; }));
    EXPECT_EQ(status, 0);
}

TEST(QMAdvertisementServiceCodes, PositionIndexesGiveTheirNames) {
    const std::vector<std::string> names = {"banner", "pelmo", "course_video", "course", "share", "home",
                                            "top",    "show_end", "message",  "tools",  "hot_show", "follow_list"};
    QMAdvertisementService service;
    for (unsigned long i = 0; i < names.size(); ++i) EXPECT_EQ(service.getTypeStringWithType(i), names[i]) << i;
    EXPECT_EQ(service.getTypeStringWithType(12), "");
    EXPECT_EQ(service.getTypeStringWithType(1000), "");
}

TEST_F(QMAdvertisementServiceTest, AnUnknownPositionIsSentAsAnEmptyType) {
    api().onEnvelope("advert_lists", 1, "", Json::array());
    QMAdvertisementService service;
    bool answered = false;
    service.getAdsWithType(12, [&](const QMReply<QMList<QMAdvertisementModel>>&) { answered = true; }, nullptr);
    ASSERT_TRUE(runUntil([&] { return answered; }));
    const auto request = api().last("advert_lists");
    EXPECT_TRUE(request.hasQuery("type"));
    EXPECT_EQ(request.query("type"), "");
}

TEST_F(QMAdvertisementServiceTest, TheListComesOnlyFromTheNetworkAndGivesUpAfterTwoSeconds) {
    api().onEnvelope("advert_lists", 1, "", Json::array({Json{{"id", 1}, {"type", "advert"}}}));
    QMAdvertisementService service;
    int answers = 0;
    int failures = 0;
    auto success = [&](const QMReply<QMList<QMAdvertisementModel>>&) { ++answers; };
    auto failure = [&](const QMNetReply&) { ++failures; };
    service.getAdsWithType(5, success, failure);
    ASSERT_TRUE(runUntil([&] { return answers == 1; }));
    EXPECT_EQ(api().last("advert_lists").query("type"), "home");

    // No answer from a cache while the server keeps the same request waiting, and a failure
    // once two seconds have passed without a reply.
    api().hold("advert_lists");
    service.getAdsWithType(5, success, failure);
    ASSERT_TRUE(runUntil([&] { return api().waiting("advert_lists") == 1; }));
    runUntilIdle();
    advance(1.9);
    runUntilIdle();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(failures, 0);
    advance(0.2);
    ASSERT_TRUE(runUntil([&] { return failures == 1; }));
    EXPECT_EQ(answers, 1);
    api().release("advert_lists");
    runUntilIdle();
    EXPECT_EQ(answers, 1);
}

TEST_F(QMAdvertisementServiceTest, AnExchangeAdvertReportsItsShowOnceAndEveryClick) {
    LoopbackHTTPServer trackers;
    std::mutex mutex;
    std::vector<std::string> hits;
    trackers.route("GET", "/t", [&](const LoopbackRequest& request, LoopbackResponse& response) {
        std::lock_guard lock(mutex);
        hits.push_back(request.queryValue("e").value_or(""));
        response.body = "{}";
    });
    ASSERT_TRUE(trackers.start());
    const std::string base = trackers.baseURL() + "/t?e=";
    auto ads = std::make_shared<QMHarmightAds>();
    ads->responseModel = QMModelAdapter::modelOfClass<QMHarmightResponseModel>(
        Json{{"id", "x"},
             {"ad", {{"banner_ad", {{"impress", Json::array({base + "show1", base + "show2", "not an address"})},
                                    {"click", Json::array({base + "click"})}}}}}});
    auto count = [&] {
        std::lock_guard lock(mutex);
        return hits.size();
    };
    ads->reportAdsShow();
    ads->reportAdsShow();
    ASSERT_TRUE(runUntil([&] { return count() == 2; }));
    ads->reportAdsClick();
    ads->reportAdsClick();
    ASSERT_TRUE(runUntil([&] { return count() == 4; }));
    runUntilIdle();
    std::lock_guard lock(mutex);
    std::sort(hits.begin(), hits.end());
    EXPECT_EQ(hits, (std::vector<std::string>{"click", "click", "show1", "show2"}));
    trackers.stop();
}

}  // namespace
