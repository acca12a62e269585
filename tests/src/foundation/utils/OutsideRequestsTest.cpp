#include "src/foundation/utils/BVUtil.h"
#include "src/foundation/utils/QMCommonTool.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/UIImage.h"
#include "platform/device/DeviceInfo.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/foundation/model/QMResponseData.h"
#include "tests/src/foundation/support/FakeAccountServices.h"
#include "tests/support/ui/ScreenTest.h"
#include "tests/support/app/HeardRoutes.h"

#include <mutex>

class QMOutsideAdModel : public QMBaseModel {
public:
    long a = 0;
    QM_MODEL(QMOutsideAdModel)
};

QM_MODEL_TABLE(QMOutsideAdModel, QMBaseModel) { QM_FIELD(t, a); }

namespace {

class OutsideRequestsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        account = FakeAccountServices::install();
        server.route("GET", "/track", [this](const LoopbackRequest& request, LoopbackResponse& response) {
            std::lock_guard lock(mutex);
            seen.push_back(request);
            response.contentType = "text/html";   // read as JSON whatever it says
            response.body = R"({"ok": true})";
        });
        server.route("GET", "/list", [](const LoopbackRequest&, LoopbackResponse& response) {
            response.body = R"([{"a": 1}, {"a": 2}])";
        });
        server.route("GET", "/broken", [](const LoopbackRequest&, LoopbackResponse& response) {
            response.status = 500;
            response.body = "{}";
        });
        server.route("GET", "/text", [](const LoopbackRequest&, LoopbackResponse& response) { response.body = "hello"; });
        ASSERT_TRUE(server.start());
    }
    void TearDown() override {
        server.stop();
        ScreenTest::TearDown();
    }
    LoopbackRequest lastRequest() {
        std::lock_guard lock(mutex);
        return seen.back();
    }
    bool waitFor(const std::function<bool()>& pred) { return RunLoop::main().runUntil(pred, 10); }

    std::shared_ptr<FakeAccountServices> account;
    LoopbackHTTPServer server;
    std::mutex mutex;
    std::vector<LoopbackRequest> seen;
};

TEST_F(OutsideRequestsTest, SendsTheIdentifyingHeadersAndTheQuery) {
    account->setIpAddress(std::string("  203.0.113.7\n"));
    account->setUserAgent(std::string("Mozilla/5.0 (iPhone) /APP-VERSION=5.1"));
    std::optional<Json> got;
    BVUtil::GETFromThirdServerWithUrl(server.baseURL() + "/track", Json{{"ad", "42"}}, nullptr,
                                      [&](const QMResponseData& result) { got = result.jsonValue(); }, {});
    ASSERT_TRUE(waitFor([&] { return got.has_value(); }));
    EXPECT_EQ((*got)["ok"], true);
    auto request = lastRequest();
    EXPECT_EQ(request.header("x-forwarded-for"), "203.0.113.7");   // trimmed
    EXPECT_EQ(request.header("x-device-user-agent"), "Mozilla/5.0 (iPhone) /APP-VERSION=5.1");
    EXPECT_EQ(request.header("User-Agent"), "Mozilla/5.0 (iPhone) /APP-VERSION=5.1");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.queryValue("ad"), "42");
}

TEST_F(OutsideRequestsTest, AnAddressThatIsNotAnIPNeverReachesTheHeader) {
    struct Case {
        std::optional<std::string> stored;
        std::optional<std::string> sent;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {std::string("1.2.3.4\r\nX-Evil: 1"), std::nullopt},
        {std::string("not an address"), std::nullopt},
        {std::string("999.1.1.1"), std::nullopt},
        {std::string(" 2001:db8::1 "), std::string("2001:db8::1")},
    };
    account->setUserAgent(std::string("agent\r\nX-Evil: 1"));
    for (const auto& c : cases) {
        account->setIpAddress(c.stored);
        bool done = false;
        BVUtil::GETFromThirdServerWithUrl(server.baseURL() + "/track", Json(), nullptr,
                                          [&](const QMResponseData&) { done = true; }, {});
        ASSERT_TRUE(waitFor([&] { return done; }));
        auto request = lastRequest();
        EXPECT_EQ(request.header("x-forwarded-for"), c.sent) << c.stored.value_or("(none)");
        EXPECT_FALSE(request.header("X-Evil"));
        EXPECT_FALSE(request.header("x-device-user-agent"));
    }
}

TEST_F(OutsideRequestsTest, FailuresReachTheFailureCallbackOnly) {
    struct Case {
        std::optional<std::string> path;
        bool hasError;
    } cases[] = {{std::nullopt, false}, {std::string("/broken"), true}, {std::string("/text"), true}};
    for (const auto& c : cases) {
        bool failed = false, succeeded = false;
        std::optional<NSError> error;
        std::shared_ptr<const Json> first = std::make_shared<Json>(1);
        BVUtil::GETFromThirdServerWithUrl(
            c.path ? std::optional<std::string>(server.baseURL() + *c.path) : std::nullopt, Json(), nullptr,
            [&](const QMResponseData&) { succeeded = true; },
            [&](std::shared_ptr<const Json> object, const std::optional<NSError>& e) {
                first = object;
                error = e;
                failed = true;
            });
        if (!c.path) {
            EXPECT_TRUE(failed);   // at once, nothing sent
        }
        ASSERT_TRUE(waitFor([&] { return failed; }));
        EXPECT_FALSE(succeeded);
        EXPECT_FALSE(first);
        EXPECT_EQ(error.has_value(), c.hasError);
    }
    EXPECT_TRUE(seen.empty());
}

TEST_F(OutsideRequestsTest, AListReplyMapsToModels) {
    std::optional<QMResponseData> got;
    BVUtil::GETFromThirdServerWithUrl(server.baseURL() + "/list", Json(), &QMOutsideAdModel::table(),
                                      [&](const QMResponseData& r) { got = r; }, {});
    ASSERT_TRUE(waitFor([&] { return got.has_value(); }));
    auto ads = got->modelsAs<QMOutsideAdModel>();
    ASSERT_EQ(ads.size(), 2u);
    EXPECT_EQ(ads[1]->a, 2);

    // Without a class the parsed reply comes back unchanged.
    got.reset();
    BVUtil::GETFromThirdServerWithUrl(server.baseURL() + "/list", Json(), nullptr,
                                      [&](const QMResponseData& r) { got = r; }, {});
    ASSERT_TRUE(waitFor([&] { return got.has_value(); }));
    EXPECT_EQ(got->jsonValue().size(), 2u);
}

TEST_F(OutsideRequestsTest, DeviceIdentifiers) {
    auto info = Json::parse(BVUtil::getDeviceInfoJsonString());
    EXPECT_EQ(info["openudid"], DeviceIdentifiers::openUDID());
    EXPECT_EQ(info["idfa"], ASIdentifierManager::sharedManager().advertisingIdentifier());
    EXPECT_NE(BVUtil::getDeviceInfoJsonString().find('\n'), std::string::npos);   // pretty-printed
    EXPECT_EQ(BVUtil::idfvString(), DeviceIdentifiers::identifierForVendor());
    EXPECT_EQ(QMCommonTool::IDFAString(), ASIdentifierManager::sharedManager().advertisingIdentifier());
}

TEST_F(OutsideRequestsTest, BindNumberAlertPushesTheRegisteredPhoneScreenOnlyOnOK) {
    auto binding = HeardPhoneBinding::install();
    auto root = std::make_shared<UIViewController>();
    auto nav = UINavigationController::create(root);
    show(nav);
    advance(1);
    int bound = 0;
    QMCommonTool::bindCellPhoneWithSuccessBlock([&] { ++bound; }, nav, "请先绑定手机号", "取消", "去绑定");
    auto alerts = UIAlertView::visibleAlertViews();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title, "");
    EXPECT_EQ(alerts[0]->message, "请先绑定手机号");
    alerts[0]->buttonTapped(alerts[0]->cancelButtonIndex);
    advance(1);
    EXPECT_EQ(nav->topViewController(), root);
    EXPECT_FALSE(binding->askedUnderBar);

    QMCommonTool::bindCellPhoneWithSuccessBlock([&] { ++bound; }, nav, "请先绑定手机号", "取消", "去绑定");
    alerts = UIAlertView::visibleAlertViews();
    ASSERT_EQ(alerts.size(), 1u);
    alerts[0]->buttonTapped(alerts[0]->firstOtherButtonIndex());
    advance(1);
    EXPECT_EQ(binding->askedUnderBar, true);
    EXPECT_EQ(nav->topViewController(), binding->screen);
    EXPECT_TRUE(binding->screen->hidesBottomBarWhenPushed);
    EXPECT_EQ(binding->screen->title(), "绑定手机号码");
    ASSERT_TRUE(binding->bound);
    binding->bound();
    EXPECT_EQ(bound, 1);
}

TEST_F(OutsideRequestsTest, BindNumberAlertWithoutARegisteredScreenPushesNothing) {
    auto root = std::make_shared<UIViewController>();
    auto nav = UINavigationController::create(root);
    show(nav);
    advance(1);
    QMCommonTool::bindCellPhoneWithSuccessBlock([] {}, nav, "请先绑定手机号", "取消", "去绑定");
    auto alerts = UIAlertView::visibleAlertViews();
    ASSERT_EQ(alerts.size(), 1u);
    alerts[0]->buttonTapped(alerts[0]->firstOtherButtonIndex());
    advance(1);
    EXPECT_EQ(nav->topViewController(), root);
}

TEST_F(OutsideRequestsTest, AuthorOverlayLayout) {
    auto overlay = QMCommonTool::addWaretMark("配音达人", std::nullopt, CGSizeMake(375, 211));
    ASSERT_EQ(overlay->subviews().size(), 3u);
    EXPECT_EQ(overlay->frame(), CGRectMake(0, 0, 375, 211));
    auto head = overlay->subviews()[0];
    EXPECT_EQ(head->frame(), CGRectMake(375 / 2.0 - 135, 211 / 2.0 - 35, 70, 70));
    EXPECT_EQ(overlay->subviews()[1]->frame(), CGRectMake(375 / 2.0 - 55, 211 / 2.0 - 32, 153, 42));
    auto name = std::dynamic_pointer_cast<UILabel>(overlay->subviews()[2]);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->frame(), CGRectMake(375 / 2.0 - 55, 211 / 2.0 + 10, 240, 30));
    EXPECT_EQ(name->text(), "配音达人");
    EXPECT_EQ(std::dynamic_pointer_cast<UIImageView>(head)->image()->name(), "img_video_head");
}

}  // namespace
