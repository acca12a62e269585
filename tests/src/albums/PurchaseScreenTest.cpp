// The strategy and album purchase screens against the fake API server and the pay
// applications' stand-ins: the pay methods by balance, the login gate, the balance alert, the
// server's pay types, Alipay's and WeChat Pay's outcomes, the payment-pending flag, closing 2 s
// after success, and each screen's header and terms.
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/albums/api/QMAlbumStrategyModels.h"
#include "src/albums/QMPayAlbumViewController.h"
#include "src/albums/QMPayStrategyViewController.h"
#include "src/albums/QMPayStrategyViews.h"
#include "src/albums/api/QMSpecialDetailDataModel.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginManager.h"
#include "src/albums/QMPurchaseCells.h"
#include "tests/src/wallet/WalletFixtures.h"
#include "tests/support/TestResets.h"
#include "tests/support/app/ApiTest.h"

namespace {

const bool paymentFlagReset = TestResets::add("payment pending", [] { QMLoginManager::sharedManager().setHoldingPaymentStatus(false); });

using App = VendorAppTestHandle::App;

Json payStrategyJson() {
    return {{"album_id", 31}, {"album_title", "新概念英语第一册"}, {"strate_price", "19.90"}, {"course_num", 24}, {"strate_isbuy", 0}};
}

Json payAlbumJson() {
    return {{"id", "42"}, {"album_title", "疯狂动物城精选"}, {"course_num", 12}, {"album_price", 12.5}, {"is_needbuy", 1}, {"album_isbuy", 0}};
}

Json wechatOrder() {
    return {{"order_id", "W1"}, {"wx_app_id", "wxapp"}, {"wx_mch_account", "1900000109"}, {"prepay_id", "wx2017prepay"},
            {"nonce_str", "n0nce"}, {"timestamp", "1500000000"}, {"sign", "SIGN"}};
}

Json alipayOrder() {
    return {{"order_id", "A1"}, {"title", "名师讲解"}, {"desc", "购买名师讲解"}, {"amount", "19.90"},
            {"return_url", "https://pay.larkwell.example.com/notify"}, {"alipay_pid", "2088000000000001"},
            {"alipay_account", "pay@larkwell.example.com"}, {"alipay_private_key", merchantKey().privateKeyBase64}};
}

class PurchaseScreenTest : public WithPayApps<ScreenTest> {
protected:
    void SetUp() override {
        WithPayApps::SetUp();
        copyAppImages();
    }
    void serve(const std::string& balance) {
        api().onEnvelope("funds_myAccount", 1, "ok", Json{{"available", balance}, {"withdraws", "0"}});
        api().onEnvelope("album_strate", 1, "ok", payStrategyJson());
        api().onEnvelope("album_detail", 1, "ok", payAlbumJson());
    }
    template <class Screen> std::shared_ptr<Screen> open(const std::string& balance = "100.00") {
        serve(balance);
        auto screen = std::make_shared<Screen>();
        if constexpr (std::is_same_v<Screen, QMPayStrategyViewController>) {
            screen->albumID = "31";
            screen->strategyModel = QMModelAdapter::modelOfClass<QMAlbumStrategyDetailModel>(payStrategyJson());
        } else {
            screen->albumID = "42";
            screen->specialDetailData = QMModelAdapter::modelOfClass<QMSpecialDetailDataModel>(payAlbumJson());
        }
        screen->paySuccessBlock = [this, weak = std::weak_ptr<Screen>(screen)] {
            ++successes;
            // The opener hears of it once the screen has left the top of the stack.
            auto s = weak.lock();
            poppedBeforeSuccess = s && navigation()->topViewController() != s;
        };
        screen->payFailedBlock = [this](const std::string& message) { failures.push_back(message); };
        const auto wallets = api().count("funds_myAccount");
        pushScreen(screen);
        EXPECT_TRUE(waitForRequest("funds_myAccount", wallets + 1));
        EXPECT_TRUE(runUntil([&] {
            return driver().find<UIButton>("purchase.buyButton")->titleForState(UIControlStateNormal) != "确认支付" && !shownLoading(screen);
        }));
        driver().runUntilIdle();
        return screen;
    }
    std::shared_ptr<QMPaymentTableViewCell> row(const std::shared_ptr<QMPurchaseViewController>&, NSInteger index) {
        auto table = driver().find<UITableView>("purchase.tableView");
        table->layoutIfNeeded();
        return std::dynamic_pointer_cast<QMPaymentTableViewCell>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0)));
    }
    void showMore() {
        ASSERT_TRUE(driver().tap(driver().findOf<QMOtherPayMethodView>()));
        driver().runUntilIdle();
    }
    void confirm() {
        ASSERT_TRUE(driver().tap(driver().findTextContaining("确认支付")));
        driver().runUntilIdle();
    }
    // Waits for the pay application's answer to come back.
    bool waitOutcome(std::size_t heard) {
        return waitFor([&] {
            return failures.size() > heard || driver().findText("支付中...") != nullptr || driver().findText("支付成功") != nullptr;
        });
    }
    // After closing itself the screen goes away.
    template <class Screen> void expectClosedAndReleased(std::shared_ptr<Screen>& screen) {
        std::weak_ptr<Screen> weak = screen;
        screen.reset();
        driver().advance(1);
        driver().runUntilIdle();
        EXPECT_TRUE(weak.expired());
    }
    bool pending() const { return QMLoginManager::sharedManager().getHoldingPaymentStatus(); }
    int successes = 0;
    bool poppedBeforeSuccess = false;
    std::vector<std::string> failures;
};

}  // namespace

TEST_F(PurchaseScreenTest, ThePayMethodsFollowTheBalanceInWholeFen) {
    logIn();
    struct Case { const char* balance; NSInteger rows; bool enabled; const char* shown; };
    const std::vector<Case> cases = {
        {"0.00", 2, false, ""}, {"0.004", 2, false, ""}, {"0.01", 3, false, "0.01元"},
        {"5.00", 3, false, "5.00元"}, {"19.90", 3, true, "19.90元"}, {"100", 3, true, "100.00元"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        auto screen = open<QMPayStrategyViewController>(c.balance);
        EXPECT_EQ(screen->title(), "购买详情");
        EXPECT_EQ(driver().find<UITableView>("purchase.tableView")->numberOfRowsInSection(0), 1);
        EXPECT_EQ(row(screen, 0)->titleLabel->text(), "微信支付");
        EXPECT_TRUE(row(screen, 0)->selectButton->isSelected());
        showMore();
        ASSERT_EQ(driver().find<UITableView>("purchase.tableView")->numberOfRowsInSection(0), c.rows);
        EXPECT_FALSE(driver().findText("其他支付方式"));
        EXPECT_EQ(row(screen, 1)->titleLabel->text(), "支付宝支付");
        if (c.rows == 3) {
            auto balance = row(screen, 2);
            EXPECT_EQ(balance->titleLabel->text(), "使用余额");
            EXPECT_EQ(balance->balanceLabel->text(), c.shown);
            EXPECT_EQ(balance->selectButton->isEnabled(), c.enabled);
            if (!c.enabled) { EXPECT_EQ(balance->titleLabel->textColor(), QMStyleSheet::currentStyleSheet()->color_7); }
            ASSERT_TRUE(driver().tap(balance->titleLabel));
            driver().runUntilIdle();
            EXPECT_EQ(screen->payType, c.enabled ? QMPurchaseViewController::kPayBalance : QMPurchaseViewController::kPayWechat);
            EXPECT_EQ(row(screen, 2)->selectButton->isSelected(), c.enabled);
            EXPECT_EQ(row(screen, 0)->selectButton->isSelected(), !c.enabled);
        }
        if (std::string(c.balance) == "5.00") screenshot("pay_strategy_full_list");
        // A chosen row stays chosen when tapped again; choosing another clears it.
        ASSERT_TRUE(driver().tap(row(screen, 1)->titleLabel));
        ASSERT_TRUE(driver().tap(row(screen, 1)->titleLabel));
        driver().runUntilIdle();
        EXPECT_EQ(screen->payType, QMPurchaseViewController::kPayAlipay);
        EXPECT_TRUE(row(screen, 1)->selectButton->isSelected());
        EXPECT_FALSE(row(screen, 0)->selectButton->isSelected());
        expectReleasedAfterPop(screen);
    }
}

TEST_F(PurchaseScreenTest, WithoutALoginTheButtonOpensTheLoginAndOrdersNothing) {
    auto screen = open<QMPayStrategyViewController>();
    EXPECT_EQ(driver().find<UIButton>("purchase.buyButton")->titleForState(UIControlStateNormal), "确认支付（19.90元）");
    confirm();
    EXPECT_EQ(loginScreensShown(), 1u);
    EXPECT_EQ(api().count("funds_strate"), 0u);
}

TEST_F(PurchaseScreenTest, BalancePaymentAsksFirstThenClosesTwoSecondsAfterSuccessAndTellsTheOpener) {
    logIn();
    struct Case { bool album; const char* api; const char* message; const char* amount; };
    for (const auto& c : std::vector<Case>{{false, "funds_strate", "即将从您的Tovimo余额中扣除19.90元购买名师讲解，是否确认支付？", "19.90"},
                                           {true, "funds_albumBuy", "即将从您的Tovimo余额中扣除12.5元购买专辑，是否确认支付？", "12.5"}}) {
        SCOPED_TRACE(c.api);
        successes = 0;
        std::shared_ptr<QMPurchaseViewController> screen;
        if (c.album) screen = open<QMPayAlbumViewController>();
        else screen = open<QMPayStrategyViewController>();
        showMore();
        ASSERT_TRUE(driver().tap(row(screen, 2)->titleLabel));
        confirm();
        ASSERT_TRUE(driver().findText("立即支付"));
        ASSERT_TRUE(driver().findText(c.message));
        ASSERT_TRUE(driver().tapText("取消"));
        driver().runUntilIdle();
        EXPECT_EQ(api().count(c.api), 0u);

        api().onEnvelope(c.api, 1, "ok", nullptr);
        confirm();
        ASSERT_TRUE(driver().tapText("确定"));
        ASSERT_TRUE(waitForRequest(c.api));
        const auto request = api().last(c.api);
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.param("type"), "0");
        EXPECT_EQ(request.param("amount"), c.amount);
        EXPECT_EQ(request.param("album_id"), c.album ? "42" : "31");
        ASSERT_TRUE(runUntil([&] { return driver().findText("支付成功") != nullptr; }));
        EXPECT_FALSE(pending());
        driver().advance(1.9);
        EXPECT_EQ(top<QMPurchaseViewController>(), screen);
        EXPECT_EQ(successes, 0);
        driver().advance(0.2);
        driver().runUntilIdle();
        EXPECT_NE(top<QMPurchaseViewController>(), screen);
        EXPECT_EQ(successes, 1);
        EXPECT_TRUE(poppedBeforeSuccess);
        api().clearLog();
        expectClosedAndReleased(screen);
    }
}

TEST_F(PurchaseScreenTest, AlipayResultsDecideSuccessFailureOrWaitingAndTheFlagFollows) {
    logIn();
    struct Case { const char* result; const char* hint; const char* failure; bool success; bool stillPending; };
    const std::vector<Case> cases = {
        {"9000", "支付成功", nullptr, true, false},
        {"8000", "支付中...", nullptr, false, true},
        {"4000", "支付失败", "支付失败", false, false},
        {"6001", "支付取消", "支付取消", false, false},
        {"6002", "网络异常", "网络异常", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        successes = 0;
        failures.clear();
        auto screen = open<QMPayStrategyViewController>();
        api().onEnvelope("funds_strate", 1, "ok", alipayOrder());
        showMore();
        ASSERT_TRUE(driver().tap(row(screen, 1)->titleLabel));
        VendorAppTestHandle::answerNext(App::Alipay, Json{{"resultStatus", c.result}});
        confirm();
        ASSERT_TRUE(waitForRequest("funds_strate"));
        EXPECT_EQ(api().last("funds_strate").param("type"), "1");
        ASSERT_TRUE(waitOutcome(0));
        EXPECT_TRUE(driver().findText(c.hint));
        EXPECT_EQ(pending(), c.stillPending);
        EXPECT_EQ(failures, c.failure ? std::vector<std::string>{c.failure} : std::vector<std::string>{});
        driver().advance(2.5);
        EXPECT_EQ(successes, c.success ? 1 : 0);
        EXPECT_EQ(top<QMPurchaseViewController>() == screen, !c.success);
        api().clearLog();
        QMLoginManager::sharedManager().setHoldingPaymentStatus(false);
        if (c.success) expectClosedAndReleased(screen);
        else expectReleasedAfterPop(screen);
    }
}

TEST_F(PurchaseScreenTest, AnAlipayOrderThatCannotBeSignedIsReportedAsAFailureAndClearsThePendingPayment) {
    logIn();
    auto screen = open<QMPayStrategyViewController>();
    Json order = alipayOrder();
    order["alipay_private_key"] = "bm90IGEga2V5";   // not a key
    api().onEnvelope("funds_strate", 1, "ok", order);
    showMore();
    ASSERT_TRUE(driver().tap(row(screen, 1)->titleLabel));
    confirm();
    ASSERT_TRUE(waitForRequest("funds_strate"));
    ASSERT_TRUE(waitOutcome(0));
    EXPECT_TRUE(driver().findText("支付失败"));
    screenshot("purchase_unsigned_alipay_order");
    EXPECT_FALSE(pending());
    EXPECT_EQ(failures, std::vector<std::string>{"支付失败"});
    EXPECT_TRUE(VendorAppTestHandle::requests(App::Alipay).empty());
    driver().advance(2.5);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(top<QMPurchaseViewController>(), screen);
}

TEST_F(PurchaseScreenTest, WeChatPayCodesDecideAndAMissingWeChatIsReported) {
    logIn();
    struct Case { bool installed; int errCode; const char* hint; bool success; };
    const std::vector<Case> cases = {
        {true, 0, "支付成功", true},
        {true, -2, "支付已取消", false},
        {true, -1, "支付失败,请重新尝试!", false},
        {false, 0, "尚未安装微信,无法支付!", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hint);
        successes = 0;
        failures.clear();
        if (c.installed) VendorAppTestHandle::install(App::WeChat);
        else VendorAppTestHandle::uninstall(App::WeChat);
        auto screen = open<QMPayAlbumViewController>();
        api().onEnvelope("funds_albumBuy", 1, "ok", wechatOrder());
        if (c.installed) VendorAppTestHandle::answerNext(App::WeChat, Json{{"errCode", c.errCode}, {"errStr", ""}});
        confirm();   // WeChat Pay is chosen from the start
        ASSERT_TRUE(waitForRequest("funds_albumBuy"));
        EXPECT_EQ(api().last("funds_albumBuy").param("type"), "3");
        EXPECT_EQ(api().last("funds_albumBuy").param("amount"), "12.5");
        ASSERT_TRUE(waitOutcome(0));
        EXPECT_TRUE(driver().findText(c.hint));
        EXPECT_FALSE(pending());
        if (!c.success) { EXPECT_EQ(failures, std::vector<std::string>{c.hint}); }
        driver().advance(2.5);
        EXPECT_EQ(successes, c.success ? 1 : 0);
        api().clearLog();
        if (c.success) expectClosedAndReleased(screen);
        else expectReleasedAfterPop(screen);
    }
}

TEST_F(PurchaseScreenTest, ARefusedOrFailedOrderIsReportedAndTheScreenStaysUsable) {
    logIn();
    auto screen = open<QMPayStrategyViewController>();
    api().onEnvelope("funds_strate", 0, "讲解已下架", nullptr);
    confirm();
    ASSERT_TRUE(runUntil([&] { return driver().findText("讲解已下架") != nullptr; }));
    EXPECT_EQ(failures, std::vector<std::string>{"讲解已下架"});
    EXPECT_FALSE(pending());

    api().fail("funds_strate", 500);
    driver().advance(3);
    confirm();
    ASSERT_TRUE(waitForRequest("funds_strate", 2));
    ASSERT_TRUE(runUntil([&] { return failures.size() == 2; }));
    EXPECT_EQ(failures.back(), "请求订单信息失败");
    EXPECT_TRUE(driver().findText("支付失败"));
    EXPECT_EQ(top<QMPurchaseViewController>(), screen);
    EXPECT_EQ(screen->payType, QMPurchaseViewController::kPayWechat);
}

TEST_F(PurchaseScreenTest, EachScreenHasItsOwnHeaderAndTerms) {
    auto strategy = open<QMPayStrategyViewController>();
    EXPECT_EQ(driver().find<UILabel>("purchaseHeader.nameLabel")->text(), "新概念英语第一册");
    EXPECT_EQ(driver().find<UILabel>("purchaseHeader.albumCountLabel")->text(), "一共24集");
    EXPECT_EQ(driver().find<UILabel>("purchaseHeader.originPriceLabel")->text(), "￥19.90");
    EXPECT_EQ(driver().find<UILabel>("purchaseFooter.descLabel")->text(), "1、名师讲解一旦购买不予退费 \n2、名师讲解购买后可以在“我”-“我的购买”查看");
    EXPECT_EQ(driver().find("purchase.headerView")->frame().size.height, 190);
    screenshot("pay_strategy_short_list");
    expectReleasedAfterPop(strategy);

    auto album = open<QMPayAlbumViewController>();
    EXPECT_EQ(driver().find<UILabel>("purchaseHeader.preNameLabel")->text(), "购买专辑");
    EXPECT_EQ(driver().find<UILabel>("purchaseHeader.preAlbumCountLabel")->text(), "专辑视频");
    EXPECT_EQ(driver().find<UILabel>("purchaseHeader.nameLabel")->text(), "疯狂动物城精选");
    EXPECT_EQ(driver().find<UILabel>("purchaseHeader.albumCountLabel")->text(), "一共12部");
    EXPECT_EQ(driver().find<UILabel>("purchaseHeader.originPriceLabel")->text(), "￥12.5");
    EXPECT_EQ(driver().find<UILabel>("purchaseFooter.descLabel")->text(), "1、付费专辑一旦购买不予退费 \n2、付费专辑购买后可以在“我”-“我的购买”查看");
    EXPECT_EQ(driver().find<UIButton>("purchase.buyButton")->titleForState(UIControlStateNormal), "确认支付（12.5元）");
    screenshot("pay_album_short_list");
    showMore();
    screenshot("pay_album_full_list");
}

TEST_F(PurchaseScreenTest, ABalanceOrDetailThatCannotBeReadIsReported) {
    api().fail("funds_myAccount", 500);
    api().fail("album_strate", 500);
    auto screen = std::make_shared<QMPayStrategyViewController>();
    screen->albumID = "31";
    pushScreen(screen);
    ASSERT_TRUE(waitForRequest("funds_myAccount"));
    ASSERT_TRUE(runUntil([&] { return driver().findText("获取余额失败") != nullptr; }));
    ASSERT_TRUE(runUntil([&] { return driver().findText(QMLocalization::stringForKey("HUDLoadFailed")) != nullptr; }));
    EXPECT_FALSE(shownLoading(screen));
    EXPECT_EQ(driver().find<UIButton>("purchase.buyButton")->titleForState(UIControlStateNormal), "确认支付");
    driver().advance(2.5);
    showMore();
    EXPECT_EQ(driver().find<UITableView>("purchase.tableView")->numberOfRowsInSection(0), 2);
}
