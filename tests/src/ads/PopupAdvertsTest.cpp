// The popup adverts against the fake API server: the banner and the list-row popups fetched by
// position, their texts and tag rule, taps on web and in-app adverts, closing that keeps the
// advert away for a day, the message centre's banner, and the foreign-teacher and hot-group
// rows in a small host table, by eye.
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/activities/QMActivitiesScreens.h"
#include "src/activities/QMActivityListViewController.h"
#include "src/foundation/controls/QMAdInsertTableViewCell.h"
#include "src/ads/api/QMAdvertService.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ads/QMForeignTeacherAdvertView.h"
#include "src/ads/QMInsertAdvertView.h"
#include "src/ads/QMTopAdvertView.h"
#include "src/app/messages/QMMessageCenterViewController.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/wallet/QMRechargeViewController.h"
#include "src/wallet/QMWalletScreens.h"
#include "tests/support/app/ApiTest.h"
#include "tests/support/app/HeardRoutes.h"

namespace {

class RecordingPopupHost : public QMTopAdvertViewDelegate {
public:
    void topAdvertViewShowWithView(const std::shared_ptr<UIView>&) override { calls.push_back("show"); }
    void topAdvertViewHideWithView(const std::shared_ptr<UIView>&) override { calls.push_back("hide"); }
    void topAdvertViewIntentUrl(const std::optional<std::string>& url, const std::string& title,
                                const std::shared_ptr<QMAdvertModel>&) override {
        calls.push_back("tap " + url.value_or("(none)") + " " + title);
    }
    std::vector<std::string> calls;
};

class PopupAdvertsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        copyAppImages();
        registerActivitiesRoutes();   // an "activity" target opens the activity list
        ASSERT_TRUE(pictures.start());
        auto bytes = UIImagePNGRepresentation(UIImage_Color::imageWithColor(UIColor::colorWithRed(0.3, 0.6, 0.95, 1), {128, 128}));
        std::string body(bytes->begin(), bytes->end());
        pictures.on("/img/popup.png", [body](const RecordedRequest&, LoopbackResponse& response) {
            response.contentType = "image/png";
            response.body = body;
        });
        host = std::make_shared<RecordingPopupHost>();
    }
    void TearDown() override {
        pictures.stop();
        ScreenTest::TearDown();
    }
    void serve(Json advert) {
        advert["pic"] = pictures.url("/img/popup.png");
        api().onEnvelope("basic_advert", 1, "", advert);
    }
    template <class View> std::shared_ptr<View> loaded(long position, CGRect frame) {
        auto view = View::create();
        view->setFrame(frame);
        view->setDelegate(host);
        top()->view()->addSubview(view);
        view->loadAdvertWithType(position);
        // The advert's answer and its picture read, whether or not the view tells the host.
        EXPECT_TRUE(waitUntilQuiet());
        runUntilIdle();
        view->layoutIfNeeded();
        return view;
    }
    std::shared_ptr<RecordingPopupHost> host;
    FakeApiServer pictures;   // a plain web server, as the CDN
};

TEST_F(PopupAdvertsTest, APopupShowsItsTextsAndTheTagOnlyFromTwoCharacters) {
    serve(Json{{"id", "31"}, {"title", "外教体验课"}, {"content", "首节免费"}, {"tag", "活动"}, {"url", "https://ad.example.com/t"}});
    auto popup = loaded<QMForeignTeacherAdvertView>(1005, {0, 64, 375, 85});
    ASSERT_EQ(host->calls, std::vector<std::string>{"show"});
    EXPECT_EQ(api().last("basic_advert").query("type"), "fortch_list");
    EXPECT_EQ(api().last("basic_advert").query("size"), "3");
    EXPECT_FALSE(popup->isHidden());
    EXPECT_EQ(driver().find(QMTopAdvertViewIds::title, popup)->text(), "外教体验课");
    EXPECT_EQ(driver().find(QMTopAdvertViewIds::info, popup)->text(), "首节免费");
    EXPECT_FALSE(driver().find(QMTopAdvertViewIds::tag, popup)->isHidden());
    EXPECT_EQ(driver().find(QMTopAdvertViewIds::tag, popup)->text(), "活动");
    EXPECT_EQ(driver().find(QMTopAdvertViewIds::picture, popup)->frame(), (CGRect{15, 10, 64, 64}));
    EXPECT_EQ(driver().find(QMTopAdvertViewIds::closeButton, popup)->frame(), (CGRect{375 - 21, 5, 11, 11}));

    struct Case {
        std::optional<std::string> tag;
        bool shown;
    };
    for (const auto& c : std::vector<Case>{{"新", false}, {std::nullopt, false}, {"限时", true}, {"", false}, {"ab", true}}) {
        auto advert = std::make_shared<QMAdvertModel>();
        advert->title = "t";
        if (c.tag) advert->tag = *c.tag;
        popup->showAdvert(advert, UIImage::imageNamed("mainPageDefaultImg"));
        EXPECT_EQ(driver().find(QMTopAdvertViewIds::tag, popup)->isHidden(), !c.shown) << c.tag.value_or("(none)");
    }
}

TEST_F(PopupAdvertsTest, TapsOpenWebAndInAppTargets) {
    auto navigation = this->navigation();
    HeardAppRoutes::install()->selectedTab = navigation;
    registerWalletRoutes();   // a "deposit" target opens the recharge screen
    struct Case {
        Json advert;
        std::string call;   // what the host hears; "" for nothing
        bool activityList;
        bool recharge = false;
    };
    const std::vector<Case> cases = {
        {Json{{"id", "41"}, {"title", "夏令营"}, {"url", "https://ad.example.com/camp"}}, "tap https://ad.example.com/camp 夏令营", false},
        {Json{{"id", "42"}, {"title", "活动"}, {"type", "app"}, {"url", "activity"}}, "tap (none) 活动", true},
        {Json{{"id", "43"}, {"title", "充值"}, {"type", "app"}, {"url", "deposit"}}, "tap (none) 充值", false, true},
        {Json{{"id", "44"}, {"title", "无"}, {"url", "www.example.com"}}, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.advert.dump());
        host->calls.clear();
        serve(c.advert);
        auto banner = loaded<QMTopAdvertView>(10004, {0, 64, 375, 70});
        ASSERT_EQ(host->calls, std::vector<std::string>{"show"});
        ASSERT_TRUE(driver().tap(driver().find(QMTopAdvertViewIds::picture, banner)));
        runUntilIdle();
        EXPECT_EQ(host->calls.size(), c.call.empty() ? 1u : 2u);
        if (!c.call.empty() && host->calls.size() == 2) { EXPECT_EQ(host->calls[1], c.call); }
        EXPECT_EQ(bool(top<QMActivityListViewController>()), c.activityList);
        EXPECT_EQ(bool(top<QMRechargeViewController>()), c.recharge);
        if (c.activityList || c.recharge) navigation->popViewControllerAnimated(false);
        runUntilIdle();
        banner->removeFromSuperview();
    }
}

TEST_F(PopupAdvertsTest, AClosedAdvertStaysAwayForADay) {
    serve(Json{{"id", "51"}, {"title", "打卡"}, {"url", "https://ad.example.com/c"}});
    auto banner = loaded<QMTopAdvertView>(10004, {0, 64, 375, 70});
    ASSERT_EQ(host->calls, std::vector<std::string>{"show"});
    EXPECT_EQ(driver().find(QMTopAdvertViewIds::closeButton, banner)->frame(), (CGRect{375 - 44, 0, 44, 70}));
    screenshot("popup_top_banner");
    ASSERT_TRUE(driver().tap(driver().find(QMTopAdvertViewIds::closeButton, banner)));
    EXPECT_EQ(host->calls, (std::vector<std::string>{"show", "hide"}));
    QMAdvertService records;
    auto record = records.getAdvertLocalModel("51");
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->needShow);

    // The same advert later that day: asked for, but not shown.
    host->calls.clear();
    advance(23 * 3600);
    auto again = loaded<QMTopAdvertView>(10004, {0, 64, 375, 70});
    EXPECT_EQ(api().count("basic_advert"), 2u);
    EXPECT_TRUE(host->calls.empty());
    EXPECT_TRUE(again->isHidden());
    // A full day after it was fetched it comes back.
    advance(3600);
    again->loadAdvertWithType(10004);
    ASSERT_TRUE(runUntil([&] { return !host->calls.empty(); }));
    EXPECT_FALSE(again->isHidden());
    // A popup whose advert has no record still tells its host when closed.
    auto fresh = QMTopAdvertView::create();
    fresh->setDelegate(host);
    fresh->closeTapped();
    EXPECT_EQ(host->calls.back(), "hide");
}

TEST_F(PopupAdvertsTest, TheMessageCentreMakesRoomForItsBannerUntilItIsClosed) {
    serve(Json{{"id", "61"}, {"title", "消息广告"}, {"url", "https://ad.example.com/m"}});
    logIn();
    api().on("messages_index", FakeApiServer::envelope(1, "", Json{{"comments", 2}, {"supports", 1}, {"fans", 0}, {"unvisitors", 0}}));
    // Until the advert arrives the list keeps the whole screen.
    api().hold("basic_advert");
    auto centre = push<QMMessageCenterViewController>();
    advance(0.5);
    const auto banner = driver().find(QMTopAdvertViewIds::banner, centre);
    ASSERT_TRUE(banner);
    EXPECT_DOUBLE_EQ(banner->frame().size.height, 0);
    EXPECT_DOUBLE_EQ(centre->tableView->frame().origin.y, 0);
    api().release("basic_advert");
    advance(1);
    ASSERT_TRUE(runUntil([&] { return !banner->isHidden(); }));
    runUntilIdle();
    EXPECT_EQ(api().last("basic_advert").query("type"), "message");
    EXPECT_DOUBLE_EQ(banner->frame().size.height, 70);
    EXPECT_DOUBLE_EQ(centre->tableView->frame().origin.y, 70);
    screenshot("popup_message_centre_banner");
    ASSERT_TRUE(driver().tap(driver().find(QMTopAdvertViewIds::closeButton, banner)));
    EXPECT_DOUBLE_EQ(banner->frame().size.height, 0);
    EXPECT_TRUE(banner->isHidden());
}

// The foreign-teacher list is not built yet: its advert row lives in a small host table that
// places it as the list would, the fifth row of a first page of twelve teachers.
class ForeignTeacherHost : public UIViewController, public UITableViewDataSource, public QMTopAdvertViewDelegate {
public:
    std::shared_ptr<UITableView> table;
    std::shared_ptr<UITableView> tableView() const { return table; }
    void viewDidLoad() override {
        UIViewController::viewDidLoad();
        table = std::make_shared<UITableView>(view()->bounds());
        table->setDataSource(self<ForeignTeacherHost>());
        view()->addSubview(table);
        for (int i = 1; i <= 12; ++i) rows.push_back("外教 " + std::to_string(i));
        tableView()->rowHeight = 85;
        popup = QMForeignTeacherAdvertView::create();
        popup->setDelegate(std::dynamic_pointer_cast<QMTopAdvertViewDelegate>(shared_from_this()));
        popup->loadAdvertWithType(1005);
    }
    void topAdvertViewShowWithView(const std::shared_ptr<UIView>&) override {
        rows.insert(rows.begin() + (rows.size() < 6 ? long(rows.size()) : 4), "Foreigners_Teacher_Advert");
        tableView()->reloadData();
    }
    void topAdvertViewHideWithView(const std::shared_ptr<UIView>&) override {
        auto it = std::find(rows.begin(), rows.end(), "Foreigners_Teacher_Advert");
        if (it == rows.end()) return;
        const long row = long(it - rows.begin());
        rows.erase(it);
        tableView()->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)}, UITableViewRowAnimation::Automatic);
    }
    NSInteger tableViewNumberOfRowsInSection(UITableView&, NSInteger) override { return NSInteger(rows.size()); }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override {
        if (rows[std::size_t(path.row)] == "Foreigners_Teacher_Advert") {
            if (!advertCell) advertCell = std::make_shared<QMAdInsertTableViewCell>(UITableViewCellStyle::Default, "foreignerAdvert", popup);
            return advertCell;
        }
        auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "teacher");
        cell->textLabel()->setText(rows[std::size_t(path.row)]);
        return cell;
    }
    std::vector<std::string> rows;
    std::shared_ptr<QMForeignTeacherAdvertView> popup;
    std::shared_ptr<QMAdInsertTableViewCell> advertCell;
};

TEST_F(PopupAdvertsTest, TheForeignTeacherAdvertIsTheFifthRowAndTheHotGroupRowByEye) {
    serve(Json{{"id", "71"}, {"title", "外教一对一体验"}, {"content", "北美外教 · 25分钟"}, {"tag", "限时"}, {"url", "https://ad.example.com/f"}});
    auto list = push<ForeignTeacherHost>();
    ASSERT_TRUE(runUntil([&] { return list->rows.size() == 13; }));
    runUntilIdle();
    EXPECT_EQ(list->rows[4], "Foreigners_Teacher_Advert");
    EXPECT_FALSE(list->popup->isHidden());
    EXPECT_EQ(driver().find(QMTopAdvertViewIds::tag, list->popup)->text(), "限时");
    const std::shared_ptr<UIView> bare = QMForeignTeacherAdvertView::create();
    EXPECT_EQ(driver().find(QMTopAdvertViewIds::tag, bare)->text(), "广告");   // until an advert brings its tag
    screenshot("popup_foreign_teacher_row");
    ASSERT_TRUE(driver().tap(driver().find(QMTopAdvertViewIds::closeButton, list->popup)));
    runUntilIdle();
    EXPECT_EQ(list->rows.size(), 12u);

    // The hot-group row: rounded picture, texts, tag, and no close button.
    navigation()->popViewControllerAnimated(false);
    runUntilIdle();
    push<UIViewController>()->view()->setBackgroundColor(UIColor::colorWithWhite(0.94, 1));
    serve(Json{{"id", "72"}, {"title", "英语角小组"}, {"content", "每晚八点语音练习"}, {"tag", "推荐"}, {"url", "https://ad.example.com/g"}});
    auto insert = loaded<QMInsertAdvertView>(1006, {0, 0, 375, 90});
    auto rowView = std::make_shared<UIView>(CGRect{0, 20, 375, 90});
    top()->view()->addSubview(rowView);
    auto cell = std::make_shared<QMAdInsertTableViewCell>(UITableViewCellStyle::Default, "insertCell", insert);
    cell->setFrame({0, 0, 375, 90});
    rowView->addSubview(cell);
    cell->layoutIfNeeded();
    insert->layoutIfNeeded();
    EXPECT_EQ(api().last("basic_advert").query("type"), "group_list");
    EXPECT_TRUE(driver().find(QMTopAdvertViewIds::closeButton, insert)->isHidden());
    EXPECT_EQ(driver().find(QMTopAdvertViewIds::picture, insert)->frame(), (CGRect{40, 20, 55, 55}));
    EXPECT_EQ(driver().find(QMTopAdvertViewIds::tag, insert)->text(), "推荐");
    screenshot("popup_hot_group_row");
}

}  // namespace
