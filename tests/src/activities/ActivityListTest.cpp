// The activity list (header row placement, the empty footer, what a tap does, the login gate,
// states changed in place, the title cap), its three row kinds, and member activities' pages.
#include "platform/core/Json.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/PagingContainerViewController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/activities/QMActivityDefaultTableViewCell.h"
#include "src/activities/QMActivityListViewController.h"
#include "src/activities/api/QMActivityModel.h"
#include "src/activities/QMActivityRechargeTableViewCell.h"
#include "src/activities/QMActivitySignInTableViewCell.h"
#include "src/activities/api/QMActivitySinInModel.h"
#include "src/activities/QMMemberActivitiesViewController.h"
#include "src/activities/api/QMPayActivityServer.h"
#include "src/activities/contests/QMDubCompetitionListViewController.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/foundation/style/QMLocalization.h"
#include "platform/core/Value.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/net/QMLoginUser.h"
#include "tests/src/activities/ActivitiesFixtures.h"
#include "tests/src/activities/PayFixtures.h"

#include <string>
#include <vector>

namespace {

Json listActivity(long long id, long status, long type = 2, Json extra = Json::object()) {
    Json a = {{"id", id}, {"title", "活动" + std::to_string(id)}, {"type", type}, {"status", status}, {"is_repeat", 0},
              {"condition", "30"}, {"join_desc", status == 3 ? "已结束" : "进行中"}, {"begin_time", "1499961600"},
              {"end_time", "1502553600"}, {"url", "https://larkwell.example.com/a" + std::to_string(id)}, {"is_share", "1"}};
    for (const auto& [key, value] : extra.items()) a[key] = value;
    return a;
}

class ActivityListTest : public WithPayAppsFixture {
protected:
    void SetUp() override {
        WithPayAppsFixture::SetUp();
        if (HasFatalFailure()) return;
        logIn("1001");
        copyAppImages();
        activities_test::startAnalytics();
    }
    std::shared_ptr<QMActivityListViewController> open(const Json& list) {
        api().onEnvelope("funds_activity", 1, "ok", list);
        const auto before = api().count("funds_activity");
        auto screen = push<QMActivityListViewController>();
        EXPECT_TRUE(waitForRequest("funds_activity", before + 1));
        EXPECT_TRUE(runUntil([&] { return !shownLoading(screen); }));
        driver().runUntilIdle();
        driver().find(QMActivityListIds::list, screen)->layoutIfNeeded();
        return screen;
    }
    std::vector<long> statuses(const QMActivityListViewController& screen) {
        std::vector<long> out;
        for (const auto& a : screen.resutls) out.push_back(a->status);
        return out;
    }
    std::shared_ptr<UITableViewCell> row(const std::shared_ptr<QMActivityListViewController>& screen, NSInteger r) {
        auto list = driver().find(QMActivityListIds::list, screen);
        list->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(r, 0), UITableViewScrollPosition::Top, false);
        list->layoutIfNeeded();
        return list->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(r, 0));
    }
    void tapRow(const std::shared_ptr<QMActivityListViewController>& screen, NSInteger r) {
        auto cell = row(screen, r);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(driver().tap(cell->contentView()));
        driver().runUntilIdle();
    }
};

TEST_F(ActivityListTest, OneHeaderRowStandsBeforeTheFirstEndedActivity) {
    struct Case {
        std::vector<long> server;
        std::vector<long> rows;
    };
    const Case cases[] = {
        {{2, 2, 3, 1, 3}, {2, 2, 5, 3, 1, 3}},
        {{2, 1, 0}, {2, 1, 0}},
        {{3, 2}, {5, 3, 2}},
    };
    for (const auto& c : cases) {
        Json list = Json::array();
        long long id = 1;
        for (long status : c.server) list.push_back(listActivity(id++, status));
        auto screen = open(list);
        EXPECT_EQ(statuses(*screen), c.rows);
        EXPECT_EQ(driver().find(QMActivityListIds::list, screen)->numberOfRowsInSection(0), static_cast<NSInteger>(c.rows.size()));
        EXPECT_TRUE(screen->refreshFooter->isHidden());
        expectReleasedAfterPop(screen);
    }
    EXPECT_EQ(api().last("funds_activity").method, "POST");
    EXPECT_EQ(api().last("funds_activity").form("type"), "2");
}

// The list is read row by row: a row that is no activity is passed over and the others are
// listed in the server's order; data that is no list lists nothing.
TEST_F(ActivityListTest, ARowThatIsNoActivityIsPassedOverAndTheOthersListed) {
    struct Case {
        const char* name;
        Json server;
        std::vector<long> rows;
    };
    const Case cases[] = {
        {"a text among the rows", Json::array({listActivity(1, 2), "活动", listActivity(2, 3)}), {2, 5, 3}},
        {"a row whose status is a list",
         Json::array({listActivity(1, 1), listActivity(2, 0, 2, {{"status", Json::array({2})}}), listActivity(3, 2)}), {1, 2}},
        {"only rows that are no activity", Json::array({1, "2"}), {}},
        {"one activity in place of the list", listActivity(1, 2), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = open(c.server);
        EXPECT_EQ(statuses(*screen), c.rows);
        EXPECT_EQ(driver().find(QMActivityListIds::list, screen)->numberOfRowsInSection(0), static_cast<NSInteger>(c.rows.size()));
        EXPECT_EQ(screen->refreshFooter->isHidden(), !c.rows.empty());
        expectReleasedAfterPop(screen);
    }
}

TEST_F(ActivityListTest, NoActivitiesShowTheEmptyFooterAndAFailureTheRetryableFailedState) {
    auto screen = open(Json::array());
    EXPECT_TRUE(screen->resutls.empty());
    EXPECT_FALSE(screen->refreshFooter->isHidden());
    EXPECT_EQ(screen->refreshFooter->titleForState(RefreshFooterState::Idle), "暂时还没有活动");
    EXPECT_EQ(screen->title(), QMLocalization::stringForKey("person_activity"));
    expectReleasedAfterPop(screen);

    api().onEnvelope("funds_activity", 0, "");
    screen = push<QMActivityListViewController>();
    ASSERT_TRUE(waitForRequest("funds_activity", 2));
    ASSERT_TRUE(runUntil([&] { return driver().findText("请求失败,点击重试!") != nullptr; }));
    // A tap on the failed state loads again.
    api().onEnvelope("funds_activity", 1, "ok", Json::array({listActivity(1, 2)}));
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::loading, screen)));
    ASSERT_TRUE(waitForRequest("funds_activity", 3));
    ASSERT_TRUE(runUntil([&] { return screen->resutls.size() == 1; }));
    expectReleasedAfterPop(screen);
}

TEST_F(ActivityListTest, TapsFollowStateAndTypeAndNeedALoggedInUser) {
    api().onEnvelope("funds_joinActivity", 1, "");
    auto screen = open(Json::array({listActivity(1, 1), listActivity(2, 0, 3), listActivity(3, 1, 2, {{"is_repeat", 1}}),
                                    listActivity(4, 2, 3), listActivity(5, 2, 4), listActivity(6, 2, 5, {{"is_share", "0"}})}));
    tapRow(screen, 0);
    EXPECT_TRUE(driver().findText("您已经参加过此活动!"));
    EXPECT_TRUE(activities_test::sentEvent("home_activities_top_activities_click"));
    advance(3);
    tapRow(screen, 1);
    EXPECT_TRUE(driver().findText("活动还没有开始哦!"));
    advance(3);
    // Joined but repeatable: claimed again; the row changes in place.
    tapRow(screen, 2);
    ASSERT_TRUE(waitForRequest("funds_joinActivity"));
    EXPECT_EQ(api().last("funds_joinActivity").form("act_id"), "3");
    ASSERT_TRUE(runUntil([&] { return driver().findText("优惠领取成功!") != nullptr; }));
    EXPECT_EQ(screen->resutls[2]->status, 1);
    EXPECT_EQ(screen->resutls[2]->join_desc, "已经参加");
    EXPECT_EQ(api().count("funds_activity"), 1u);
    advance(3);
    // A web page with its share fields.
    tapRow(screen, 3);
    auto web = top<QMCommonWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->urlString, "https://larkwell.example.com/a4");
    EXPECT_TRUE(web->needShare);
    EXPECT_EQ(web->shareTitle, "活动4");
    EXPECT_EQ(web->shareMessage, "进行中");
    web.reset();
    navigation()->popToViewController(screen, false);
    driver().runUntilIdle();
    // Type 4 does nothing; a recharge-look row's "查看详情" opens its page without sharing.
    tapRow(screen, 4);
    EXPECT_EQ(top(), screen);
    auto recharge = std::dynamic_pointer_cast<QMActivityRechargeTableViewCell>(row(screen, 5));
    ASSERT_TRUE(recharge);
    ASSERT_TRUE(driver().tap(recharge->checkDetail));
    driver().runUntilIdle();
    ASSERT_TRUE(top<QMCommonWebViewController>());
    EXPECT_EQ(top<QMCommonWebViewController>()->urlString, "https://larkwell.example.com/a6");
    EXPECT_FALSE(top<QMCommonWebViewController>()->needShare);
    navigation()->popToViewController(screen, false);
    driver().runUntilIdle();

    // Logged out, every tap and button leads to the login screen.
    QMLoginUser::setAuthToken(Json());
    const auto logins = loginScreensShown();
    tapRow(screen, 3);
    EXPECT_EQ(loginScreensShown(), logins + 1);
    navigation()->popToViewController(screen, false);
    driver().runUntilIdle();
    recharge = std::dynamic_pointer_cast<QMActivityRechargeTableViewCell>(row(screen, 5));
    ASSERT_TRUE(driver().tap(recharge->checkDetail));
    EXPECT_EQ(loginScreensShown(), logins + 2);
    navigation()->popToViewController(screen, false);
    driver().runUntilIdle();
    expectReleasedAfterPop(screen);
}

TEST_F(ActivityListTest, ARechargeOfferPaysItsExactAmountAndAPaidRowTurnsUnderWay) {
    auto screen = open(Json::array({listActivity(7, 2, 1, {{"condition", "1234567.89"}})}));
    api().onEnvelope("funds_deposit", 0, "订单创建失败");
    tapRow(screen, 0);
    ASSERT_TRUE(waitForRequest("funds_deposit"));
    EXPECT_EQ(api().last("funds_deposit").form("amount"), "1234567.89");
    EXPECT_EQ(api().last("funds_deposit").form("act_id"), "7");
    ASSERT_TRUE(runUntil([&] { return driver().findText("订单创建失败") != nullptr; }));
    advance(3);
    api().onEnvelope("funds_deposit", 1, "ok", alipayOrder());
    VendorAppTestHandle::answerNext(VendorAppTestHandle::App::Alipay, Json{{"resultStatus", "9000"}});
    tapRow(screen, 0);
    ASSERT_TRUE(waitFor([&] { return driver().findText("支付成功!") != nullptr; }));
    EXPECT_EQ(screen->resutls[0]->status, 2);
    EXPECT_EQ(api().count("funds_activity"), 1u);
    advance(3);
    expectReleasedAfterPop(screen);
}

TEST_F(ActivityListTest, EveryRowKindAsItLooksWithTheTitleCappedAtTwoLines) {
    activities_test::PictureServer pictures;
    const auto pic = pictures.serve("/pic/act.png", UIColor::colorWithRed(0.3, 0.6, 0.95, 1), 355, 178);
    auto screen = open(Json::array({
        listActivity(1, 2, 2, {{"pic", pic}, {"join_desc", "进行中"}}),
        listActivity(2, 2, 5, {{"pic", pic}, {"title", "充值满一百元立即赠送二十元学习金，多充多送，上不封顶，活动期间每天都可以参加哦"}}),
        listActivity(3, 3, 3, {{"pic", pic}}),
        listActivity(4, 0, 2, {{"pic", pic}, {"join_desc", "未开始"}}),
    }));
    // A handed-in sign-in activity takes the first row.
    screen->activitySinInModel = QMActivitySinInModel::initWithJSONDictionary(
        Json{{"diff_day", 12}, {"price", 50}, {"total_day", 3}, {"is_join", 1}, {"share_url", "https://larkwell.example.com/xmas"}});
    auto list = driver().find(QMActivityListIds::list, screen);
    list->reloadData();
    list->layoutIfNeeded();
    EXPECT_EQ(list->numberOfRowsInSection(0), 6);
    EXPECT_TRUE(std::dynamic_pointer_cast<QMActivitySignInTableViewCell>(row(screen, 0)));
    EXPECT_TRUE(std::dynamic_pointer_cast<QMActivityDefaultTableViewCell>(row(screen, 1)));
    EXPECT_TRUE(std::dynamic_pointer_cast<QMActivityRechargeTableViewCell>(row(screen, 2)));
    EXPECT_EQ(screen->resutls[1]->height, 43);
    EXPECT_LT(screen->resutls[0]->height, 43);
    EXPECT_EQ(screen->resutls[0]->dateString, "07月14日-08月13日");
    list->setContentOffset({0, 0});
    ASSERT_TRUE(runUntil([&] {
        auto cell = std::dynamic_pointer_cast<QMActivityDefaultTableViewCell>(row(screen, 1));
        return cell && cell->activityImage->image() && cell->activityImage->image()->size().width > 100;
    }));
    list->setContentOffset({0, 0});
    driver().runUntilIdle();
    screenshot("activity_list_top");
    list->setContentOffset({0, 700});
    driver().runUntilIdle();
    screenshot("activity_list_scrolled");
    // The sign-in row's details need a login; logged in they open its page with its share text.
    auto signIn = std::dynamic_pointer_cast<QMActivitySignInTableViewCell>(row(screen, 0));
    signIn->infoBlock();
    driver().runUntilIdle();
    auto web = top<QMCommonWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->urlString, "https://larkwell.example.com/xmas");
    EXPECT_EQ(web->shareTitle, "#英语Tovimo#");
    EXPECT_EQ(web->shareMessage, "我在Tovimo和老外聊了3天,口语顺溜了很多,还拿到了0元学习金。上Tovimo,\"打\"老外,\"秀\"配音,轻松赚奖金");
    web.reset();
    navigation()->popToViewController(screen, false);
    driver().runUntilIdle();
    // A tap on the sign-in row itself does nothing.
    ASSERT_TRUE(tapTableRow(list, NSIndexPath::indexPathForRow(0, 0)));
    EXPECT_EQ(top(), screen);
    expectReleasedAfterPop(screen);
}

TEST_F(ActivityListTest, DefaultAndRechargeCardsShowTagsTextsAndPlaceTheButton) {
    struct Case {
        long status;
        const char* tag;   // nullptr: the background stays as it was
    };
    QMActivityDefaultTableViewCell cell;
    cell.setFrame(CGRect{0, 0, 375, 300});
    auto model = std::make_shared<QMActivityModel>();
    model->join_desc = "已结束";
    model->title = "标题";
    model->dateString = "07月14日-08月13日";
    model->height = 20;
    // A new card with a status outside 0-3 shows only the text.
    model->status = 4;
    cell.reloadData(model);
    EXPECT_FALSE(cell.joinedIcon->backgroundImageForState(UIControlStateNormal));
    EXPECT_EQ(cell.joinedIcon->titleForState(UIControlStateNormal), "已结束");
    for (const auto& c : {Case{0, "activity_tag_notstart"}, Case{1, "activity_tag_over"}, Case{3, "activity_tag_over"},
                          Case{2, "activity_tag_ongoing"}, Case{-1, nullptr}}) {
        SCOPED_TRACE(c.status);
        const auto before = cell.joinedIcon->backgroundImageForState(UIControlStateNormal);
        model->status = c.status;
        cell.reloadData(model);
        const auto image = cell.joinedIcon->backgroundImageForState(UIControlStateNormal);
        if (c.tag) {
            EXPECT_EQ(image->name(), c.tag);
            EXPECT_EQ(image->capInsets().right, 27);
            EXPECT_EQ(image->capInsets().left, 0);
        } else {
            EXPECT_EQ(image, before);
        }
    }
    cell.layoutIfNeeded();
    EXPECT_EQ(cell.titleLabel->text(), "标题");
    EXPECT_EQ(cell.dateLabel->text(), "07月14日-08月13日");
    EXPECT_DOUBLE_EQ(300 - CGRectGetMaxY(cell.checkDetail->frame()), 27.5);
    EXPECT_FLOAT_EQ(QMActivityDefaultTableViewCell::buttonBottomInset(0), 17.5f);
    // The check-more callback gets the button; without one the button does nothing.
    std::shared_ptr<UIButton> pressed;
    cell.checkMore = [&](const std::shared_ptr<UIButton>& button) { pressed = button; };
    cell.checkDetail->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(pressed, cell.checkDetail);

    // The recharge row keeps its activity and moves its button with each title height.
    QMActivityRechargeTableViewCell recharge;
    recharge.setFrame(CGRect{0, 0, 375, 300});
    model->height = 43;
    recharge.reloadData(model);
    recharge.layoutIfNeeded();
    EXPECT_EQ(recharge.model, model);
    EXPECT_DOUBLE_EQ(recharge.titleLabel->frame().size.height, 43);
    auto other = std::make_shared<QMActivityModel>(*model);
    other->height = 20;
    recharge.reloadData(other);
    recharge.layoutIfNeeded();
    EXPECT_DOUBLE_EQ(recharge.titleLabel->frame().size.height, 20);
    EXPECT_DOUBLE_EQ(300 - CGRectGetMaxY(recharge.checkDetail->frame()), 27.5);
    std::optional<std::string> infoUrl = std::string("unset");
    recharge.infoBlock = [&](const std::optional<std::string>& url) { infoUrl = url; };
    recharge.didClickInfoButton();
    EXPECT_FALSE(infoUrl);
}

TEST_F(ActivityListTest, TheSignInRowShowsItsSixStatesMedalsAndRedNumbers) {
    const auto css = QMStyleSheet::defaultStyleSheet();
    auto load = [](Json json) {
        auto cell = std::make_shared<QMActivitySignInTableViewCell>();
        cell->reloadData(QMActivitySinInModel::initWithJSONDictionary(json));
        return cell;
    };
    auto medals = [](const QMActivitySignInTableViewCell& cell) {
        std::string lit;
        for (long tag = 1; tag <= 4; ++tag) {
            auto view = std::dynamic_pointer_cast<UIImageView>(cell.sinInProgressRootView->viewWithTag(tag));
            lit += view->isHidden() ? "-" : view->image()->name().find("gray") == std::string::npos ? "o" : ".";
        }
        return lit;
    };
    auto red = [&](const QMActivitySignInTableViewCell& cell) {
        std::string marks;
        const auto& text = *cell.sinIndDaysLabel->attributedText();
        for (unsigned long i = 0; i < text.length(); ++i) {
            const auto color = text.attributesAtIndex(i).foregroundColor;
            marks += color && *color == css->color_10 ? "r" : ".";
        }
        return marks;
    };
    struct MedalCase {
        long days;
        const char* lit;
    };
    for (const auto& c : {MedalCase{0, "...."}, MedalCase{6, "o..."}, MedalCase{7, "oo.."}, MedalCase{14, "oo.."},
                          MedalCase{15, "ooo."}, MedalCase{29, "ooo."}, MedalCase{30, "oooo"}, MedalCase{45, "oooo"}}) {
        SCOPED_TRACE(c.days);
        auto cell = load({{"is_join", 1}, {"total_day", c.days}, {"diff_day", 12}, {"price", 50}, {"total_amount", 20}});
        EXPECT_EQ(medals(*cell), c.lit);
        EXPECT_TRUE(cell->joinButton->isHidden());
    }
    // Joined and running below 30 days: days, days to go and reward in red.
    auto running = load({{"is_join", 1}, {"total_day", 8}, {"diff_day", 12}, {"price", 50}});
    EXPECT_EQ(running->sinIndDaysLabel->attributedText()->string(), "我与外教坚持学习了8天\n还差12天就可以获得50元学习金啦");
    EXPECT_EQ(red(*running), ".........r.." "..rr......rrr....");
    // 30 or more: always 30, with the reward earned.
    auto done = load({{"is_join", 1}, {"total_day", 45}, {"total_amount", 320}});
    EXPECT_EQ(done->sinIndDaysLabel->attributedText()->string(), "我与外教坚持学习了30天\n不仅口语进步还获得了320元学习金");
    // Joined and ended: without days the plain text and grey medals, with days the three lines.
    auto endedNone = load({{"is_join", 1}, {"is_end", 1}, {"total_day", 0}});
    EXPECT_EQ(endedNone->sinIndDaysLabel->text(), "活动已结束~\n下次要抓住机会哦~");
    EXPECT_EQ(medals(*endedNone), "....");
    auto ended = load({{"is_join", 1}, {"is_end", 1}, {"total_day", 16}, {"total_amount", 80}});
    EXPECT_EQ(ended->sinIndDaysLabel->attributedText()->string(),
              "活动已结束~\n我与外教坚持学习了16天\n不仅口语进步还获得了80元学习金");
    ended->layoutIfNeeded();
    EXPECT_EQ(ended->sinIndDaysLabel->frame().origin.y, 14);
    EXPECT_EQ(ended->sinIndDaysLabel->frame().size.height, 51 + 6);
    // Not joined: running asks for the minutes; ended says so without the button.
    auto invite = load({{"is_join", 0}, {"minutes", 10}, {"diff_day", 7}, {"price", 20}});
    EXPECT_EQ(invite->sinIndDaysLabel->attributedText()->string(), "每天与外教学习了10分钟\n7天就可以获得20元学习金");
    EXPECT_EQ(red(*invite), std::string(13, '.') + "r......rrr...");
    EXPECT_FALSE(invite->joinButton->isHidden());
    EXPECT_EQ(medals(*invite), "----");
    auto missed = load({{"is_join", 0}, {"is_end", 1}});
    EXPECT_EQ(missed->sinIndDaysLabel->text(), "活动已经结束\n下次要抓住机会哦~");
    EXPECT_TRUE(missed->joinButton->isHidden());
    missed->layoutIfNeeded();
    EXPECT_EQ(missed->sinIndDaysLabel->frame().origin.y, 50);
    // A JSON object without "is_join" is not joined.
    EXPECT_EQ(QMActivitySinInModel::initWithJSONDictionary(Json{{"price", 5}})->is_join, 0);
    // The two taps reach their callbacks.
    int joins = 0, infos = 0;
    invite->joinBlock = [&] { ++joins; };
    invite->infoBlock = [&] { ++infos; };
    invite->joinButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
    invite->clickInfoActivityButton();
    EXPECT_EQ(joins, 1);
    EXPECT_EQ(infos, 1);
}

TEST_F(ActivityListTest, MemberActivitiesSwipeBetweenTheListAndTheUsersContests) {
    api().onEnvelope("funds_activity", 1, "ok", Json::array({listActivity(1, 2)}));
    auto screen = push<QMMemberActivitiesViewController>();
    driver().runUntilIdle();
    ASSERT_TRUE(screen->tabControlView);
    EXPECT_EQ(screen->navigationItem()->titleView(), screen->tabControlView);
    EXPECT_EQ(screen->tabControlView->frame().size.width, 200);
    EXPECT_EQ(screen->competitionVC->type, 1u);
    EXPECT_EQ(screen->mainVC->numberOfPages(), 2);
    ASSERT_TRUE(waitForRequest("funds_activity"));
    screen->tabControlView->tabControlDidChangeSelectedIndex(1, 0);
    driver().advance(1);
    EXPECT_EQ(screen->mainVC->currentIndex(), 1);
    EXPECT_TRUE(activities_test::sentEvent("home_activities_my_competition"));
    screen->mainVC->setCurrentIndex(0, false);
    driver().runUntilIdle();
    EXPECT_EQ(screen->tabControlView->selectedSegmentIndex(), 0);
    EXPECT_TRUE(activities_test::sentEvent("home_activities_top_activities"));
    expectReleasedAfterPop(screen);
}

TEST_F(ActivityListTest, TheOlderActivityServerAsksWithTheTokenAndPassesParametersUnchanged) {
    api().onEnvelope("funds_activity", 1, "ok", Json::array());
    api().onEnvelope("funds_joinActivity", 1, "ok");
    QMPayActivityServer server;
    bool listed = false, joined = false;
    server.getPayActivity([&](const QMReply<QMRawData>& reply) { listed = integerValue(jsonAt(reply.json(), "status")) == 1; }, nullptr);
    ASSERT_TRUE(runUntil([&] { return listed; }));
    EXPECT_EQ(api().last("funds_activity").method, "GET");
    EXPECT_TRUE(api().last("funds_activity").hasQuery("auth_token"));
    server.getRewardWithParams(Json::object(), [&](const QMReply<QMRawData>&) { joined = true; }, nullptr);
    ASSERT_TRUE(runUntil([&] { return joined; }));
    EXPECT_TRUE(api().last("funds_joinActivity").hasQuery("uid"));
    EXPECT_FALSE(api().last("funds_joinActivity").hasQuery("act_id"));
    auto model = QMModelAdapter::modelOfClass<QMUserPayActivityModel>(Json{{"id", 5}, {"is_repeat", 1}, {"title", "t"}});
    ASSERT_TRUE(model);
    EXPECT_EQ(model->activityID, "5");
    EXPECT_EQ(model->isRepeat, "1");
}

}  // namespace
