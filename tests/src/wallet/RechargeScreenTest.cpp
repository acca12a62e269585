// The recharge screen against the fake API server and the pay applications' stand-ins: the
// price grid and activities, choosing and typing the amount, paying through Alipay and WeChat
// Pay with each result's notice, what a success tells the opener, the instruction page and the
// failures of each request.
#include "platform/core/Json.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "src/foundation/screens/QMDisableMenuTextField.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/net/QMAppSettings.h"
#include "src/wallet/QMRechargeCollectionViewCell.h"
#include "src/model/QMRechargeOrderModel.h"
#include "src/wallet/QMRechargeViewController.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/wallet/api/QMWalletEndpoints.h"
#include "tests/src/wallet/WalletFixtures.h"
#include "tests/support/app/ApiTest.h"

#include <vector>

namespace {

using App = VendorAppTestHandle::App;

Json prices(std::initializer_list<const char*> list, const char* defaultPrice = nullptr) {
    Json out = Json::array();
    for (const char* p : list) out.push_back({{"price", p}, {"isdefault", defaultPrice && std::string(p) == defaultPrice ? 1 : 0}});
    return out;
}

class Opener : public QMMyAccountRefreshDelegate, public Object {
public:
    void shouldReloadAccountPage() override { ++reloads; }
    int reloads = 0;
};

class RechargeScreenTest : public WithPayApps<ScreenTest> {
protected:
    void SetUp() override {
        WithPayApps::SetUp();
        logIn();
        copyAppImages();
        api().onEnvelope(QMWalletEndpoints::rechargePrices, 1, "ok", prices({"10", "30", "50", "100", "200", "500", "1000"}, "50"));
        api().onEnvelope("funds_activity", 1, "ok", Json::array());
    }
    static Json wxOrder() {
        return {{"order_id", "W1"}, {"wx_app_id", "wx"}, {"wx_mch_account", "1900000109"}, {"prepay_id", "p"},
                {"nonce_str", "n"}, {"timestamp", "1500000000"}, {"sign", "S"}};
    }
    static Json activities() {
        return Json::array({{{"id", 11}, {"title", "充100送10"}, {"condition", "100"}, {"status", 0}},
                            {{"id", 12}, {"title", "已结束的活动"}, {"condition", "300"}, {"status", 1}},
                            {{"id", 13}, {"title", "充200送30"}, {"condition", "200"}, {"status", 2}}});
    }
    std::shared_ptr<QMRechargeViewController> open(bool presented = false) {
        auto screen = std::make_shared<QMRechargeViewController>();
        screen->isPresentToShowSelfViewController = presented;
        screen->rechargeSuccessBlock = [this](double amount) { recharged.push_back(amount); };
        screen->delegate = opener;
        pushScreen(screen);
        EXPECT_TRUE(runUntil([&] { return api().count("funds_activity") > 0 && !shownLoading(screen); }));
        driver().advance(0.5);
        return screen;
    }
    std::vector<std::shared_ptr<QMRechargeCollectionViewCell>> cells(const std::shared_ptr<QMRechargeViewController>& screen) {
        std::vector<std::shared_ptr<QMRechargeCollectionViewCell>> out;
        for (const auto& c : driver().find(QMRechargeIds::amounts, screen)->visibleCells())
            out.push_back(std::static_pointer_cast<QMRechargeCollectionViewCell>(c));
        return out;
    }
    std::vector<std::string> selectedPrices(const std::shared_ptr<QMRechargeViewController>& screen) {
        std::vector<std::string> out;
        for (const auto& c : cells(screen))
            if (c->buttonSelected) out.push_back(c->model->price);
        return out;
    }
    bool busy() {
        for (const auto& hud : driver().findAllOf<ProgressHUD>())
            if (hud->mode() == ProgressHUDMode::Indeterminate) return true;
        return false;
    }
    std::shared_ptr<Opener> opener = std::make_shared<Opener>();
    std::vector<double> recharged;
};

TEST_F(RechargeScreenTest, GridHeightsAndTheDefaultPriceInTheField) {
    struct Case {
        std::size_t count;
        CGFloat height;
    } cases[] = {{0, 30}, {1, 70}, {3, 70}, {4, 110}, {7, 150}};
    for (const auto& c : cases) EXPECT_EQ(QMRechargeViewController::gridHeightForItemCount(c.count), c.height) << c.count;

    auto screen = open();
    EXPECT_EQ(screen->collectionHeightConstraint, 150);
    EXPECT_EQ(cells(screen).size(), 7u);
    EXPECT_EQ(driver().find(QMRechargeIds::amountField, screen)->text(), "50");
    EXPECT_TRUE(driver().find(QMRechargeIds::amountField, screen)->isEnabled());
    EXPECT_EQ(selectedPrices(screen), std::vector<std::string>{"50"});
    EXPECT_TRUE(driver().findText("50元"));
    EXPECT_TRUE(driver().find(QMRechargeIds::activity, screen)->isHidden());

    api().onEnvelope(QMWalletEndpoints::rechargePrices, 1, "ok", Json::array());
    auto empty = open();
    EXPECT_EQ(empty->collectionHeightConstraint, 30);
    EXPECT_EQ(driver().find(QMRechargeIds::amountField, empty)->text(), "");
}

TEST_F(RechargeScreenTest, ActivitiesTakeOverTheFieldAndAPriceTapGivesItBack) {
    api().onEnvelope("funds_activity", 1, "ok", activities());
    auto screen = open();
    ASSERT_EQ(screen->activityArray.size(), 2u);   // the one of status 1 is left out
    EXPECT_FALSE(driver().findText("已结束的活动"));
    EXPECT_EQ(screen->selectedActivityIndex, 1);
    EXPECT_EQ(driver().find(QMRechargeIds::amountField, screen)->text(), "200");
    EXPECT_FALSE(driver().find(QMRechargeIds::amountField, screen)->isEnabled());
    EXPECT_TRUE(selectedPrices(screen).empty());
    EXPECT_EQ(screen->activityHeightConstraint, 95);
    auto chosen = std::static_pointer_cast<UIButton>(driver().findText("充200送30"));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->layer().borderColor, screen->css->color_1);
    screenshot("wallet_recharge_activities");

    ASSERT_TRUE(driver().tapText("充100送10"));
    EXPECT_EQ(driver().find(QMRechargeIds::amountField, screen)->text(), "100");
    EXPECT_EQ(screen->selectedActivityIndex, 0);

    ASSERT_TRUE(driver().tapText("30元"));
    EXPECT_EQ(driver().find(QMRechargeIds::amountField, screen)->text(), "30");
    EXPECT_TRUE(driver().find(QMRechargeIds::amountField, screen)->isEnabled());
    EXPECT_EQ(screen->selectedActivityIndex, -1);
    EXPECT_EQ(selectedPrices(screen), std::vector<std::string>{"30"});
    EXPECT_EQ(std::static_pointer_cast<UIButton>(driver().findText("充200送30"))->layer().borderColor, screen->css->color_7);

    api().onEnvelope(QMWalletEndpoints::deposit, 0, "余额充足");
    ASSERT_TRUE(driver().tap(driver().find(QMRechargeIds::alipayButton, screen)));
    ASSERT_TRUE(waitFor([&] { return api().count(QMWalletEndpoints::deposit) == 1 && !busy(); }));
    EXPECT_FALSE(api().last(QMWalletEndpoints::deposit).hasParam("act_id"));
    EXPECT_EQ(api().last(QMWalletEndpoints::deposit).param("amount"), "30");
    EXPECT_TRUE(driver().findText("余额充足"));

    // Typing into the field deselects the price.
    driver().type(driver().find(QMRechargeIds::amountField, screen), "5");
    EXPECT_TRUE(selectedPrices(screen).empty());
    EXPECT_EQ(driver().find(QMRechargeIds::amountField, screen)->text(), "305");
    screenshot("wallet_recharge_typing");
}

TEST_F(RechargeScreenTest, TypingRulesJudgeTheTextTheEditMakes) {
    struct Case {
        const char* before;
        std::size_t cursor;
        const char* typed;
        const char* after;
    } cases[] = {
        {"9.99", 4, "5", "9.99"},   {".12", 3, "3", ".12"},   {"5.5", 3, ".", "5.5"},     {"12", 2, ".", "12."},
        {"12.3", 4, "4", "12.34"},  {"", 0, "a", ""},         {"12.34", 0, "5", "512.34"},   // before the point: allowed
        {"12345", 1, ".", "12345"},   // would leave four decimals
        {"1234", 2, ".", "12.34"},
    };
    api().onEnvelope(QMWalletEndpoints::rechargePrices, 1, "ok", Json::array());
    auto screen = open();
    auto field = driver().find(QMRechargeIds::amountField, screen);
    ASSERT_TRUE(field);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " + " + c.typed);
        field->setText(c.before);
        field->becomeFirstResponder();
        field->setSelectedRange(NSRange{c.cursor, 0});
        field->insertText(c.typed);
        EXPECT_EQ(field->text(), c.after);
    }
    field->setText("12.34");
    field->setSelectedRange(NSRange{5, 0});
    EXPECT_EQ(driver().deleteBackward(field, 2), 2u);
    EXPECT_EQ(field->text(), "12.");
    EXPECT_FALSE(field->canPerformAction("paste:", nullptr));
    driver().dismissKeyboard();
}

// The amount goes out as typed: 9.99 and not the single-precision 9.989999771118164.
TEST_F(RechargeScreenTest, TheTypedAmountGoesOutExactly) {
    api().onEnvelope(QMWalletEndpoints::rechargePrices, 1, "ok", Json::array());
    api().onEnvelope(QMWalletEndpoints::deposit, 0, "no");
    auto screen = open();
    driver().type(driver().find(QMRechargeIds::amountField, screen), "9.99");
    ASSERT_TRUE(driver().tap(driver().find(QMRechargeIds::wechatButton, screen)));
    ASSERT_TRUE(waitFor([&] { return api().count(QMWalletEndpoints::deposit) == 1; }));
    EXPECT_EQ(api().last(QMWalletEndpoints::deposit).param("amount"), "9.99");
    EXPECT_EQ(api().last(QMWalletEndpoints::deposit).param("type"), "3");
}

TEST_F(RechargeScreenTest, EachResultShowsItsNotice) {
    struct Case {
        const char* name;
        bool wechat;
        Json answer;
        const char* notice;
        bool success;
    };
    const Json alipayOrder = {{"order_id", "R1"}, {"alipay_pid", "2088"}, {"alipay_private_key", merchantKey().privateKeyBase64}};
    const std::vector<Case> cases = {
        {"alipay paid", false, {{"resultStatus", "9000"}}, "充值成功", true},
        {"alipay processing", false, {{"resultStatus", "8000"}}, "支付结果确认中，请稍后查看", false},
        {"alipay cancelled", false, {{"resultStatus", "6001"}}, "支付已取消", false},
        {"alipay network", false, {{"resultStatus", "6002"}}, "网络连接出错，支付失败", false},
        {"alipay failed", false, {{"resultStatus", "4000"}}, "支付失败", false},
        {"wechat paid", true, {{"errCode", 0}}, "充值成功", true},
        {"wechat cancelled", true, {{"errCode", -2}}, "支付已取消", false},
        {"wechat cancelled with text", true, {{"errCode", -2}, {"errStr", "用户中途取消"}}, "用户中途取消", false},
        {"wechat failed", true, {{"errCode", -1}}, "支付失败,请重新尝试!", false},
    };
    api().onEnvelope(QMWalletEndpoints::rechargePrices, 1, "ok", Json::array());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recharged.clear();
        auto screen = open();
        api().onEnvelope(QMWalletEndpoints::deposit, 1, "ok", c.wechat ? wxOrder() : alipayOrder);
        VendorAppTestHandle::answerNext(c.wechat ? App::WeChat : App::Alipay, c.answer);
        driver().type(driver().find(QMRechargeIds::amountField, screen), "20");
        ASSERT_TRUE(driver().tap(c.wechat ? driver().find(QMRechargeIds::wechatButton, screen) : driver().find(QMRechargeIds::alipayButton, screen)));
        ASSERT_TRUE(waitFor([&] { return driver().findText(c.notice) != nullptr; }));
        EXPECT_FALSE(busy());
        EXPECT_EQ(recharged, c.success ? std::vector<double>{20} : std::vector<double>{});
        driver().advance(2.5);
    }
}

TEST_F(RechargeScreenTest, RefusalsAndMissingWeChatShowTheirTexts) {
    api().onEnvelope(QMWalletEndpoints::rechargePrices, 1, "ok", Json::array());
    auto screen = open();
    driver().type(driver().find(QMRechargeIds::amountField, screen), "20");

    api().fail(QMWalletEndpoints::deposit);
    ASSERT_TRUE(driver().tap(driver().find(QMRechargeIds::alipayButton, screen)));
    ASSERT_TRUE(waitFor([&] { return driver().findText("网络异常，请检查网络后重试") != nullptr; }));
    driver().advance(2.5);
    ASSERT_TRUE(driver().tap(driver().find(QMRechargeIds::wechatButton, screen)));
    ASSERT_TRUE(waitFor([&] { return driver().findText("网络异常，请检查网络!") != nullptr; }));
    EXPECT_FALSE(busy());
    driver().advance(2.5);

    api().clearFaults(path("funds_deposit"));
    api().onEnvelope(QMWalletEndpoints::deposit, 2, "不该显示");   // neither 0 nor 1: only the indicator stops
    ASSERT_TRUE(driver().tap(driver().find(QMRechargeIds::alipayButton, screen)));
    ASSERT_TRUE(waitFor([&] { return api().count(QMWalletEndpoints::deposit) == 3 && !busy(); }));
    EXPECT_FALSE(driver().findText("不该显示"));

    driver().advance(2.5);
    VendorAppTestHandle::uninstall(App::WeChat);
    ASSERT_TRUE(driver().tap(driver().find(QMRechargeIds::wechatButton, screen)));
    EXPECT_TRUE(driver().findText("尚未安装微信,无法支付!"));
    EXPECT_FALSE(busy());
}

TEST_F(RechargeScreenTest, ASuccessTellsTheOpenerRemovesTheActivityAndLeaves) {
    api().onEnvelope("funds_activity", 1, "ok", activities());
    api().onEnvelope(QMWalletEndpoints::deposit, 1, "ok", wxOrder());
    auto below = std::make_shared<UIViewController>();
    pushScreen(below);
    auto screen = open();
    ASSERT_TRUE(driver().tap(driver().find(QMRechargeIds::wechatButton, screen)));
    ASSERT_TRUE(waitFor([&] { return !recharged.empty(); }));
    auto sent = api().last(QMWalletEndpoints::deposit);
    EXPECT_EQ(sent.param("act_id"), "13");
    EXPECT_EQ(sent.param("amount"), "200");
    EXPECT_EQ(recharged, std::vector<double>{200});
    EXPECT_EQ(opener->reloads, 1);
    EXPECT_EQ(screen->activityArray.size(), 1u);
    EXPECT_FALSE(driver().findText("充200送30"));
    EXPECT_TRUE(driver().findText("充100送10"));
    EXPECT_EQ(screen->selectedActivityIndex, -1);
    EXPECT_TRUE(driver().find(QMRechargeIds::amountField, screen)->isEnabled());
    driver().advance(1.9);
    EXPECT_EQ(top(), screen);
    driver().advance(0.5);
    EXPECT_EQ(top(), below);
    expectReleasedAfterPop(screen);
}

TEST_F(RechargeScreenTest, PresentedItStaysAfterASuccessUntilItsCloseButton) {
    api().onEnvelope(QMWalletEndpoints::rechargePrices, 1, "ok", Json::array());
    api().onEnvelope(QMWalletEndpoints::deposit, 1, "ok", wxOrder());
    auto screen = std::make_shared<QMRechargeViewController>();
    screen->isPresentToShowSelfViewController = true;
    screen->delegate = opener;
    presentScreen(makePlainNavigation(screen));
    ASSERT_TRUE(runUntil([&] { return api().count("funds_activity") > 0 && !shownLoading(screen); }));
    driver().advance(0.5);
    driver().type(driver().find(QMRechargeIds::amountField, screen), "50");
    ASSERT_TRUE(driver().tap(driver().find(QMRechargeIds::wechatButton, screen)));
    ASSERT_TRUE(waitFor([&] { return opener->reloads == 1; }));
    driver().advance(3);
    EXPECT_TRUE(screen->navigationController()->presentingViewController());
    auto close = driver().find([](const UIView& v) -> bool {
        auto b = dynamic_cast<const UIButton*>(&v);
        return b && b->imageForState(UIControlStateNormal) && b->imageForState(UIControlStateNormal)->name() == "common_close";
    });
    ASSERT_TRUE(close);
    ASSERT_TRUE(driver().tap(close));
    driver().advance(1);
    EXPECT_FALSE(screen->navigationController() && screen->navigationController()->presentingViewController());
}

TEST_F(RechargeScreenTest, TheInstructionPageOpensFromTheServersAddress) {
    api().onEnvelope("voiceTeacher_report", 1, "ok", {{"deposit_url", "https://m.larkwell.example.com/deposit"}});
    auto screen = open();
    ASSERT_TRUE(driver().tap(driver().find(QMRechargeIds::instructionButton)));
    ASSERT_TRUE(waitFor([&] { return top<QMCommonWebViewController>() != nullptr; }));
    EXPECT_EQ(top<QMCommonWebViewController>()->urlString, "https://m.larkwell.example.com/deposit");
    EXPECT_EQ(top<QMCommonWebViewController>()->titleStr, "充值说明");
    navigation()->popViewControllerAnimated(false);
    driver().advance(0.5);

    api().onEnvelope("voiceTeacher_report", 0, "暂无说明");
    ASSERT_TRUE(driver().tap(driver().find(QMRechargeIds::instructionButton)));
    ASSERT_TRUE(waitFor([&] { return driver().findText("暂无说明") != nullptr; }));
    driver().advance(2.5);
    api().fail("voiceTeacher_report");
    ASSERT_TRUE(driver().tap(driver().find(QMRechargeIds::instructionButton)));
    ASSERT_TRUE(waitFor([&] { return driver().findText("网络异常，请检查网络后重试") != nullptr; }));
}

TEST_F(RechargeScreenTest, LoadFailuresAndTheirRetry) {
    struct Case {
        const char* name;
        std::function<void(FakeApiServer&)> serve;
        const char* shown;   // nullptr: the grid without activities
    };
    const std::vector<Case> cases = {
        {"prices fail", [](FakeApiServer& a) { a.fail(a.pathFor("funds_price")); }, "重新加载"},
        {"prices refused", [](FakeApiServer& a) { a.onEnvelope("funds_price", 0, "价格表维护中"); }, "价格表维护中"},
        {"activities refused", [](FakeApiServer& a) { a.onEnvelope("funds_activity", 0, "活动维护中"); }, "活动维护中"},
        {"activities without data", [](FakeApiServer& a) { a.onEnvelope("funds_activity", 1, ""); }, "请求失败,点击重试!"},
        {"activities fail", [](FakeApiServer& a) { a.fail(a.pathFor("funds_activity")); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api().clearFaults(path("funds_price"));
        api().clearFaults(path("funds_activity"));
        api().onEnvelope(QMWalletEndpoints::rechargePrices, 1, "ok", prices({"10", "30"}));
        api().onEnvelope("funds_activity", 1, "ok", Json::array());
        c.serve(api());
        auto screen = std::make_shared<QMRechargeViewController>();
        pushScreen(screen);
        ASSERT_TRUE(runUntil([&] { return (shownLoading(screen) && shownLoading(screen)->status == QMLoadingView::kStatusFailed) || !shownLoading(screen); }));
        driver().advance(0.5);
        if (c.shown) {
            ASSERT_TRUE(shownLoading(screen));
            EXPECT_EQ(shownLoading(screen)->status, QMLoadingView::kStatusFailed);
            EXPECT_TRUE(driver().findText(c.shown));
            // The retry starts again at the price list.
            const auto before = api().count(QMWalletEndpoints::rechargePrices);
            api().clearFaults(path("funds_price"));
            api().clearFaults(path("funds_activity"));
            api().onEnvelope(QMWalletEndpoints::rechargePrices, 1, "ok", prices({"10", "30"}));
            api().onEnvelope("funds_activity", 1, "ok", Json::array());
            ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, shownLoading(screen))));
            ASSERT_TRUE(runUntil([&] { return api().count(QMWalletEndpoints::rechargePrices) == before + 1 && !shownLoading(screen); }));
        } else {
            EXPECT_TRUE(!shownLoading(screen));
        }
        driver().advance(0.5);
        EXPECT_EQ(cells(screen).size(), 2u);
        navigation()->popViewControllerAnimated(false);
        driver().advance(0.5);
    }
}

TEST_F(RechargeScreenTest, AScreenGoneBeforeWeChatAnswersHearsNothing) {
    api().onEnvelope(QMWalletEndpoints::rechargePrices, 1, "ok", Json::array());
    api().onEnvelope(QMWalletEndpoints::deposit, 1, "ok", wxOrder());
    VendorAppTestHandle::answerNext(App::WeChat, {{"errCode", 0}}, 5);
    {
        auto screen = open();
        driver().type(driver().find(QMRechargeIds::amountField, screen), "20");
        ASSERT_TRUE(driver().tap(driver().find(QMRechargeIds::wechatButton, screen)));
        ASSERT_TRUE(waitFor([&] { return VendorAppTestHandle::requests(App::WeChat).size() == 1; }));
        expectReleasedAfterPop(screen);
    }
    driver().advance(6);
    EXPECT_TRUE(recharged.empty());
    EXPECT_EQ(opener->reloads, 0);
}

}  // namespace
