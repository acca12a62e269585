// Tipping a work: the pop-up over a host screen (the proposed amount and method, the method list,
// each way of paying and its result box, the events) and the screen form with a typed amount.
#include "platform/core/Json.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/wallet/QMPaymentCells.h"
#include "src/wallet/QMRewardCard.h"
#include "src/wallet/QMRewardView.h"
#include "src/wallet/QMRewardViewController.h"
#include "src/wallet/api/QMWalletAccountModels.h"
#include "src/wallet/api/QMWalletEndpoints.h"
#include "tests/src/wallet/WalletFixtures.h"
#include "tests/support/TestResets.h"
#include "tests/support/app/ApiTest.h"

#include <deque>
#include <set>
#include <utility>
#include <vector>

namespace {

const bool randomResetRegistered = TestResets::add("reward-random", [] { QMRewardView::setRandomSource(nullptr); });

using App = VendorAppTestHandle::App;
using Draws = std::vector<std::pair<long, long>>;

class RewardTest : public WithPayApps<ScreenTest> {
protected:
    void SetUp() override {
        WithPayApps::SetUp();
        copyAppImages();
        logIn("1001");
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
        QMRewardView::setRandomSource([this](long from, long to) {
            asked.emplace_back(from, to);
            if (draws.empty()) return from;
            long next = draws.front();
            draws.pop_front();
            return next;
        });
        pushScreen(std::make_shared<UIViewController>());
        driver().advance(0.5);
    }
    // An amount of the small range: r = 50, then a / 100.
    static std::deque<long> small(long a) { return {50, a}; }
    // The pop-up for the author over the key window, once its card is shown.
    std::shared_ptr<QMRewardView> open(const std::string& balance, std::deque<long> first, const std::string& author = "900") {
        api().onEnvelope(QMWalletEndpoints::myAccount, 1, "ok", {{"available", balance}});
        draws = std::move(first);
        auto window = UIApplication::sharedApplication().keyWindow();
        auto view = QMRewardView::create(window->bounds());
        view->setCourseID("8589934599");
        view->setRewardSuccessBlock([this] { ++hostHeard; });
        window->addSubview(view);
        view->showRewardViewWithAuthorID(author);
        EXPECT_TRUE(runUntil([&] { return !driver().findAll(QMRewardCardIds::card, view).empty(); }));
        auto card = driver().find(QMRewardCardIds::card, view);
        if (auto bounce = card ? std::dynamic_pointer_cast<CAKeyframeAnimation>(card->layer().animationForKey("bouce")) : nullptr) {
            EXPECT_EQ(bounce->keyTimes, (std::vector<double>{0, 0.3, 0.5, 1}));
            EXPECT_EQ(bounce->duration, 0.2);
            bounced = true;
        }
        driver().advance(0.3);
        return view;
    }
    std::string type(const std::shared_ptr<QMRewardView>& view) { return view->params["type"]; }
    std::string payInfo(const std::shared_ptr<QMRewardView>& view) { return driver().find(QMRewardCardIds::payInfo, view)->text(); }
    // Taps the "更换" at the end of the pay-info line.
    void tapChange(const std::shared_ptr<TapNameLabel>& label) {
        const CGRect inWindow = label->convertRect(label->bounds(), nullptr);
        driver().tapAt(CGPointMake(CGRectGetMaxX(inWindow) - 7, CGRectGetMidY(inWindow)));
        driver().advance(0.5);
    }
    std::shared_ptr<QMPaymentCell> row(const std::shared_ptr<UITableView>& table, long r) {
        return std::dynamic_pointer_cast<QMPaymentCell>(table->cellForRowAtIndexPath(NSIndexPath{0, r}));
    }
    // The check mark of a payment method's row in the pop-up.
    std::shared_ptr<UIButton> methodMark(const std::shared_ptr<QMRewardView>& view, long r) {
        return driver().find(QMPaymentCellIds::mark, row(driver().find(QMRewardCardIds::methods, view), r));
    }
    bool gone(const std::shared_ptr<QMRewardView>& view) { return view->superview() == nullptr; }
    static Json alipayOrder() {
        return {{"order_id", "T1"}, {"title", "打赏"}, {"amount", "0.50"}, {"alipay_pid", "2088"},
                {"alipay_account", "pay@larkwell.example.com"}, {"alipay_private_key", merchantKey().privateKeyBase64}};
    }
    static Json wechatOrder() {
        return {{"wx_app_id", "wx5c2b3d4e6f708192"}, {"wx_mch_account", "1900000109"}, {"prepay_id", "wx-9"},
                {"nonce_str", "n"}, {"timestamp", "1500000000"}, {"sign", "S"}};
    }
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) {
            Json detail = Json::parse(e.detail);
            out.push_back(e.name + (detail.contains("click") ? ":" + detail["click"].get<std::string>() : ""));
        }
        return out;
    }
    std::deque<long> draws;
    Draws asked;
    int hostHeard = 0;
    bool bounced = false;
};

TEST_F(RewardTest, TheFirstMethodFollowsTheWorkAndTheBalanceInCents) {
    struct Case {
        const char* name;
        const char* author;
        const char* balance;
        std::deque<long> draws;
        const char* amount;
        const char* type;
        const char* line;
        std::size_t rows;
    } cases[] = {
        {"own work, a large balance", "1001", "100", small(50), "0.50元", "1", "使用支付宝付款,更换", 2},
        {"0.50 against 0.50", "900", "0.50", small(50), "0.50元", "0", "使用账户余额付款,更换", 3},
        {"0.51 against 0.50", "900", "0.50", small(51), "0.51元", "1", "使用支付宝付款,更换", 3},
        {"0.50 against 0.51", "900", "0.51", small(50), "0.50元", "0", "使用账户余额付款,更换", 3},
        // 118 / 1000 x 10 in single precision is not 1.18 exactly: the shown 1.18 equals the balance.
        {"a large 1.18 against 1.18", "900", "1.18", {3, 118}, "1.18元", "0", "使用账户余额付款,更换", 3},
        {"a large 10.00", "900", "9.99", {5, 1000}, "10.00元", "1", "使用支付宝付款,更换", 3},
        {"the small range's 1.00", "900", "1", {6, 100}, "1.00元", "0", "使用账户余额付款,更换", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        auto view = open(c.balance, c.draws, c.author);
        EXPECT_EQ(driver().find(QMRewardCardIds::money, view)->text(), c.amount);
        EXPECT_EQ(type(view), c.type);
        EXPECT_EQ(payInfo(view), c.line);
        EXPECT_EQ(driver().find(QMRewardCardIds::methods, view)->numberOfRowsInSection(0), static_cast<NSInteger>(c.rows));
        // The first draw picks the range, the second the amount in it.
        const long r = c.draws.front();
        EXPECT_EQ(asked, (Draws{{1, 100}, r < 6 ? std::pair<long, long>{100, 1000} : std::pair<long, long>{1, 100}}));
        view->dismissView();
        driver().advance(0.5);
        EXPECT_TRUE(gone(view));
    }
    EXPECT_EQ(api().count(QMWalletEndpoints::myAccount), std::size(cases));
}

TEST_F(RewardTest, EveryDrawLiesBetweenItsBoundsAndReachesBoth) {
    QMRewardView::setRandomSource(nullptr);
    std::set<long> seen;
    for (int i = 0; i < 600; ++i) {
        const long v = QMRewardView::getRandomNumber(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 7);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<long>{3, 4, 5, 6, 7}));
}

TEST_F(RewardTest, AShortBalanceRowIgnoresTapsAndTheBackArrowAndSwitchKeepTheMethod) {
    auto view = open("0.30", {50, 20, 50, 80, 50, 90});
    ASSERT_EQ(driver().find(QMRewardCardIds::money, view)->text(), "0.20元");
    ASSERT_EQ(type(view), "0");
    EXPECT_TRUE(bounced);
    screenshot("reward_popup_amount_page");

    // "切换" to 0.80: the balance stays chosen; the server decides.
    ASSERT_TRUE(driver().tapText("切换"));
    EXPECT_EQ(driver().find(QMRewardCardIds::money, view)->text(), "0.80元");
    EXPECT_EQ(type(view), "0");

    tapChange(driver().find(QMRewardCardIds::payInfo, view));
    EXPECT_EQ(driver().find(QMRewardCardIds::pages, view)->contentOffset().x, QMRewardCard::kWidth);
    EXPECT_EQ(view->rewardString, "0.80元");
    auto balance = row(driver().find(QMRewardCardIds::methods, view), 0);
    ASSERT_TRUE(balance);
    EXPECT_EQ(balance->iconTitlelabel->text(), "账户余额不足");
    EXPECT_EQ(balance->iconTitlelabel->textColor(), QMStyleSheet::currentStyleSheet()->color_5);
    EXPECT_EQ(driver().find(QMPaymentCellIds::info, balance)->text(), "余额: 0.30");
    screenshot("reward_popup_payment_short");
    driver().tap(balance);
    driver().tap(driver().find(QMPaymentCellIds::mark, balance));
    driver().advance(0.5);
    EXPECT_EQ(driver().find(QMRewardCardIds::pages, view)->contentOffset().x, QMRewardCard::kWidth);

    // WeChat Pay chosen by its row: the line follows and the card slides back.
    ASSERT_TRUE(driver().tapText("微信支付"));
    driver().advance(0.5);
    EXPECT_EQ(type(view), "3");
    EXPECT_EQ(payInfo(view), "使用微信付款,更换");
    EXPECT_EQ(driver().find(QMRewardCardIds::pages, view)->contentOffset().x, 0);
    EXPECT_TRUE(methodMark(view, 2)->isSelected());

    // The back arrow changes nothing; "切换" neither.
    tapChange(driver().find(QMRewardCardIds::payInfo, view));
    ASSERT_TRUE(driver().tap(driver().find(QMRewardCardIds::backButton, view)));
    driver().advance(0.5);
    EXPECT_EQ(driver().find(QMRewardCardIds::pages, view)->contentOffset().x, 0);
    ASSERT_TRUE(driver().tapText("切换"));
    EXPECT_EQ(driver().find(QMRewardCardIds::money, view)->text(), "0.90元");
    EXPECT_EQ(type(view), "3");
    EXPECT_EQ(payInfo(view), "使用微信付款,更换");

    // The Alipay row's mark chooses Alipay and unchecks WeChat Pay's.
    tapChange(driver().find(QMRewardCardIds::payInfo, view));
    ASSERT_TRUE(driver().tap(methodMark(view, 1)));
    driver().advance(0.5);
    EXPECT_EQ(type(view), "1");
    EXPECT_FALSE(methodMark(view, 2)->isSelected());
    EXPECT_TRUE(methodMark(view, 1)->isSelected());
}

TEST_F(RewardTest, ABalanceTipTellsTheHostOnceAndClosesTwoSecondsLater) {
    api().onEnvelope(QMWalletEndpoints::reward, 1, "ok");
    auto view = open("100", small(37));
    ASSERT_TRUE(driver().tapText("立即打赏"));
    ASSERT_TRUE(runUntil([&] { return !driver().findAll(QMRewardCardIds::result, view).empty(); }));
    auto sent = api().last(QMWalletEndpoints::reward);
    EXPECT_EQ(sent.param("type"), "0");
    EXPECT_EQ(sent.param("amount"), "0.37");
    EXPECT_EQ(sent.param("show_id"), "8589934599");
    EXPECT_EQ(sent.param("uid"), "1001");
    EXPECT_EQ(hostHeard, 1);
    EXPECT_TRUE(driver().find(QMRewardCardIds::card, view)->isHidden());
    EXPECT_TRUE(driver().findText("打赏成功"));
    screenshot("reward_popup_success");
    driver().advance(1.8);
    EXPECT_FALSE(gone(view));
    driver().advance(0.5);
    EXPECT_TRUE(gone(view));
    EXPECT_EQ(hostHeard, 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"reward", "reward_Other_sums",
                                                  "reward_success_Payment:Account_balance_immediately_Pay"}));
}

TEST_F(RewardTest, EachRoadEndsInItsBox) {
    struct Case {
        const char* name;
        std::function<void(FakeApiServer&)> arrange;
        const char* box;   // nothing: no box
        int host;
        const char* lastEvent;
        const char* shown;   // a text HUD, or nothing
    };
    const std::vector<Case> cases = {
        {"Alipay 9000",
         [](FakeApiServer& api) {
             api.onEnvelope("funds_reward", 1, "ok", alipayOrder());
             VendorAppTestHandle::answerNext(App::Alipay, Json{{"resultStatus", "9000"}});
         },
         "打赏成功", 1, "reward_success_Payment:Alipay_payment_success_Payment", nullptr},
        {"Alipay 6001",
         [](FakeApiServer& api) {
             api.onEnvelope("funds_reward", 1, "ok", alipayOrder());
             VendorAppTestHandle::answerNext(App::Alipay, Json{{"resultStatus", "6001"}});
         },
         "打赏失败", 0, "reward_Other_sums", nullptr},
        {"WeChat paid",
         [](FakeApiServer& api) {
             api.onEnvelope("funds_reward", 1, "ok", wechatOrder());
             VendorAppTestHandle::answerNext(App::WeChat, Json{{"errCode", 0}});
         },
         "打赏成功", 1, "reward_success_Payment:WeChat_payment_success_Payment", nullptr},
        {"WeChat not installed",
         [](FakeApiServer& api) {
             api.onEnvelope("funds_reward", 1, "ok", wechatOrder());
             VendorAppTestHandle::uninstall(App::WeChat);
         },
         nullptr, 0, "reward_Other_sums", "尚未安装微信,无法支付!"},
        {"WeChat cancelled",
         [](FakeApiServer& api) {
             api.onEnvelope("funds_reward", 1, "ok", wechatOrder());
             VendorAppTestHandle::answerNext(App::WeChat, Json{{"errCode", -2}});
         },
         "打赏失败", 0, "reward_Other_sums", nullptr},
        {"refused", [](FakeApiServer& api) { api.onEnvelope("funds_reward", 0, "打赏金额有误"); }, nullptr, 0,
         "reward_Other_sums", "打赏金额有误"},
        {"request failed", [](FakeApiServer& api) { api.fail("funds_reward"); }, "打赏失败", 0, "reward_Other_sums", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
        VendorAppTestHandle::install(App::WeChat);
        api().clearFaults(QMWalletEndpoints::reward);
        hostHeard = 0;
        c.arrange(api());
        auto view = open("100", small(50));
        ASSERT_TRUE(driver().tapText("立即打赏"));
        ASSERT_TRUE(waitFor([&] { return !driver().findAll(QMRewardCardIds::result, view).empty() || view->isClosing(); }));
        if (c.shown) { EXPECT_TRUE(driver().findText(c.shown)); }
        if (c.box) {
            EXPECT_TRUE(driver().findText(c.box));
            if (std::string(c.name) == "Alipay 6001") screenshot("reward_popup_failure");
        } else {
            // The message closes the pop-up at once.
            EXPECT_TRUE(view->isClosing());
        }
        if (std::string(c.name) == "refused") { EXPECT_EQ(driver().find(QMRewardCardIds::card, view)->alpha(), 0); }
        EXPECT_EQ(hostHeard, c.host);
        EXPECT_EQ(events().back(), c.lastEvent);
        EXPECT_EQ(view->rewardHUD, nullptr);
        driver().advance(2.5);
        EXPECT_TRUE(gone(view));
    }
}

TEST_F(RewardTest, AFailedOrRefusedWalletClosesThePopUpWithItsMessage) {
    for (bool refused : {true, false}) {
        SCOPED_TRACE(refused);
        if (refused) api().onEnvelope(QMWalletEndpoints::myAccount, 0, "请先登录");
        else api().fail(QMWalletEndpoints::myAccount);
        auto window = UIApplication::sharedApplication().keyWindow();
        auto view = QMRewardView::create(window->bounds());
        window->addSubview(view);
        view->showRewardViewWithAuthorID("900");
        const char* message = refused ? "请先登录" : "网络异常,请检查网络";
        ASSERT_TRUE(runUntil([&] { return driver().findText(message) != nullptr; }));
        EXPECT_TRUE(driver().findAll(QMRewardCardIds::card, view).empty());
        driver().advance(0.5);
        EXPECT_TRUE(gone(view));
        api().clearFaults(QMWalletEndpoints::myAccount);
        driver().advance(2.5);
    }
}

// The busy HUD lets touches through: a second tap while the tip runs must not pay twice, and a
// reply that comes after the pop-up was closed does nothing.
TEST_F(RewardTest, OneTipPerTapAndALateReplyDoesNothing) {
    api().onEnvelope(QMWalletEndpoints::reward, 1, "ok");
    api().hold(path("funds_reward"));
    auto view = open("100", small(50));
    ASSERT_TRUE(driver().tapText("立即打赏"));
    ASSERT_TRUE(runUntil([&] { return api().waiting(path("funds_reward")) == 1; }));
    EXPECT_TRUE(view->isRewarding());
    driver().tapText("立即打赏");
    driver().advance(1);
    EXPECT_EQ(api().waiting(path("funds_reward")), 1u);
    // The rest of the card stays usable: the viewer closes it.
    ASSERT_TRUE(driver().tap(driver().find(QMRewardCardIds::closeButton, view)));
    driver().advance(0.5);
    EXPECT_TRUE(gone(view));
    api().release(path("funds_reward"));
    ASSERT_TRUE(runUntil([&] { return api().count(QMWalletEndpoints::reward) == 1 && api().waiting(path("funds_reward")) == 0; }));
    driver().advance(3);
    EXPECT_EQ(hostHeard, 0);
    EXPECT_TRUE(driver().findAll(QMRewardCardIds::result, view).empty());
    EXPECT_EQ(api().count(QMWalletEndpoints::reward), 1u);
}

// --- the screen form

class RewardScreenTest : public RewardTest {
protected:
    std::shared_ptr<QMRewardViewController> present(const std::string& balance, long cents) {
        api().onEnvelope(QMWalletEndpoints::myAccount, 1, "ok", {{"available", balance}});
        draws = {cents};
        auto screen = std::make_shared<QMRewardViewController>();
        screen->courseID = "77";
        screen->rewardSuccessBlock = [this] { ++hostHeard; };
        presentScreen(screen);
        EXPECT_TRUE(runUntil([&] { return api().count(QMWalletEndpoints::myAccount) > 0 && !screen->walletModel->balance.empty(); }));
        driver().advance(0.5);
        return screen;
    }
};

TEST_F(RewardScreenTest, TheTypedAmountIsFilteredInCentsAgainst188AndTheBalance) {
    auto screen = present("500", 50);
    EXPECT_EQ(driver().find(QMRewardCardIds::money, screen)->text(), "0.50元");
    EXPECT_EQ(screen->params["type"], "0");
    EXPECT_EQ(driver().find(QMRewardCardIds::payInfo, screen)->text(), "使用账户余额付款,更换");
    ASSERT_TRUE(driver().tapText("其他金额"));
    EXPECT_TRUE(driver().find(QMRewardCardIds::money, screen)->isHidden());
    EXPECT_FALSE(driver().find(QMRewardScreenIds::amountField, screen)->isHidden());
    EXPECT_FALSE(driver().find(QMRewardCardIds::rewardButton, screen)->isEnabled());
    auto field = driver().find(QMRewardScreenIds::amountField, screen);
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* text;
        bool enabled;
        const char* tip;   // nothing: the tip line hidden
    };
    const std::vector<Step> steps = {
        {"1", [&] { driver().type(field, "1"); }, "1", true, nullptr},
        {"a point", [&] { driver().type(field, "."); }, "1.", true, nullptr},
        {"a second point", [&] { driver().type(field, "."); }, "1.", true, nullptr},
        {"two decimals", [&] { driver().type(field, "23"); }, "1.23", true, nullptr},
        {"a third decimal", [&] { driver().type(field, "4"); }, "1.23", true, nullptr},
        {"deleting to empty", [&] { driver().deleteBackward(field, 4); }, "", false, nullptr},
        {"200", [&] { driver().type(field, "200"); }, "20", false, "请输入0.01~188之间的金额"},
        {"back to 2", [&] { driver().deleteBackward(field); }, "2", true, nullptr},
        {"188 exactly", [&] { driver().deleteBackward(field); driver().type(field, "188"); }, "188", true, nullptr},
        {"188.01", [&] { driver().type(field, ".01"); }, "188.0", false, "请输入0.01~188之间的金额"},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(field->text(), s.text) << s.name;
        EXPECT_EQ(driver().find(QMRewardCardIds::rewardButton, screen)->isEnabled(), s.enabled) << s.name;
        EXPECT_EQ(!driver().find(QMRewardScreenIds::tips, screen)->isHidden(), s.tip != nullptr) << s.name;
        if (s.tip) { EXPECT_EQ(driver().find(QMRewardScreenIds::tips, screen)->text(), s.tip) << s.name; }
    }
    screenshot("reward_screen_tip_line");

    // Above the balance with the balance chosen: refused by the button, not by the field.
    auto poor = present("9.99", 50);
    ASSERT_TRUE(driver().tapText("其他金额"));
    driver().type(driver().find(QMRewardScreenIds::amountField, poor), "9.99");
    EXPECT_TRUE(driver().find(QMRewardCardIds::rewardButton, poor)->isEnabled());
    driver().deleteBackward(driver().find(QMRewardScreenIds::amountField, poor), 4);
    driver().type(driver().find(QMRewardScreenIds::amountField, poor), "10");
    EXPECT_EQ(driver().find(QMRewardScreenIds::amountField, poor)->text(), "10");
    EXPECT_FALSE(driver().find(QMRewardCardIds::rewardButton, poor)->isEnabled());
    EXPECT_EQ(driver().find(QMRewardScreenIds::tips, poor)->text(), "余额不足");
    screenshot("reward_screen_short");
}

TEST_F(RewardScreenTest, AlipayCodesShowTheirTextsAndAPaidTipClosesASecondLater) {
    struct Case {
        long code;
        const char* shown;
    } cases[] = {{4000, "支付失败"}, {6001, "支付已取消"}, {6002, "网络连接出错，支付失败"},
                 {8000, "支付结果确认中，请稍后查看"}, {1234, nullptr}};
    api().onEnvelope(QMWalletEndpoints::reward, 1, "ok", alipayOrder());
    auto screen = present("0.10", 50);
    EXPECT_EQ(screen->params["type"], "1");   // 0.50 is more than 0.10
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto before = VendorAppTestHandle::requests(App::Alipay).size();
        VendorAppTestHandle::answerNext(App::Alipay, Json{{"resultStatus", std::to_string(c.code)}});
        ASSERT_TRUE(driver().tapText("立即打赏"));
        ASSERT_TRUE(waitFor([&] { return !screen->isRewarding(); }));
        EXPECT_EQ(VendorAppTestHandle::requests(App::Alipay).size(), before + 1);
        if (c.shown) { EXPECT_TRUE(driver().findText(c.shown)); }
        EXPECT_EQ(top(), screen);
        driver().advance(2.5);
    }
    EXPECT_EQ(api().last(QMWalletEndpoints::reward).param("amount"), "0.50");
    EXPECT_EQ(hostHeard, 0);

    VendorAppTestHandle::answerNext(App::Alipay, Json{{"resultStatus", "9000"}});
    ASSERT_TRUE(driver().tapText("立即打赏"));
    ASSERT_TRUE(waitFor([&] { return !driver().findAll(QMRewardCardIds::result, screen->view()).empty(); }));
    EXPECT_EQ(hostHeard, 1);
    EXPECT_TRUE(driver().findText("打赏成功"));
    screenshot("reward_screen_success");
    driver().advance(0.9);
    EXPECT_EQ(top(), screen);
    driver().advance(0.6);
    EXPECT_NE(top(), screen);
}

TEST_F(RewardScreenTest, EveryOtherOutcomeIsAHintAndTheScreenStays) {
    struct Case {
        const char* name;
        std::function<void(FakeApiServer&)> arrange;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"WeChat paid",
         [](FakeApiServer& api) {
             api.onEnvelope("funds_reward", 1, "ok", wechatOrder());
             VendorAppTestHandle::answerNext(App::WeChat, Json{{"errCode", 0}});
         },
         "支付成功!"},
        {"WeChat cancelled",
         [](FakeApiServer& api) {
             api.onEnvelope("funds_reward", 1, "ok", wechatOrder());
             VendorAppTestHandle::answerNext(App::WeChat, Json{{"errCode", -2}});
         },
         "支付已取消"},
        {"refused", [](FakeApiServer& api) { api.onEnvelope("funds_reward", 0, "打赏金额有误"); }, "打赏金额有误"},
        {"request failed", [](FakeApiServer& api) { api.fail("funds_reward"); }, "网络异常，请检查网络后重试"},
    };
    auto screen = present("100", 50);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api().clearFaults(QMWalletEndpoints::reward);
        c.arrange(api());
        ASSERT_TRUE(driver().tapText("立即打赏"));
        ASSERT_TRUE(waitFor([&] { return !screen->isRewarding() && driver().findText(c.shown) != nullptr; }));
        driver().advance(2.5);
        EXPECT_EQ(top(), screen);
        EXPECT_TRUE(driver().findAll(QMRewardCardIds::result, screen->view()).empty());
    }
    EXPECT_EQ(hostHeard, 0);
    EXPECT_EQ(api().last(QMWalletEndpoints::reward).param("type"), "0");
    EXPECT_EQ(api().last(QMWalletEndpoints::reward).param("show_id"), "77");
}

}  // namespace
