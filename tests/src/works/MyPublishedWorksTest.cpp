// The user's published works: loading by type, pinning and unpinning, deleting by swipe and in
// edit mode, search, selection mode and one screen per tap.
#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/media/player/QMVideoPlayerView.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/works/QMMyDubbingPublishedViewController.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "src/works/api/QMWorksEndpoints.h"
#include "src/works/views/QMMyPublishedTableViewCell.h"
#include "tests/support/app/ApiTest.h"

namespace {

Json myWorks(long count, long firstId, long sort = 0) {
    Json list = Json::array();
    for (long i = 0; i < count; ++i)
        list.push_back({{"id", std::to_string(firstId + i)}, {"course_title", "作品" + std::to_string(firstId + i)}, {"pic", ""},
                        {"sort", sort}, {"video", "http://127.0.0.1:9/" + std::to_string(firstId + i) + ".mp4"},
                        {"create_time", "2026-12-16 10:00"}, {"supports", 3}, {"comments", 1}});
    return list;
}

class MyPublishedWorksTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        QMVideoPlayerView::resetForTests();
        copyAppImages();
        logIn("1001");
        api().onEnvelope("member_index", 1, "", Json{{"uid", "1001"}, {"shows", 11}});
        api().onEnvelope(QMWorksEndpoints::personTopWorks, 1, "", myWorks(1, 900, 5));
        api().onEnvelope(QMWorksEndpoints::personWorks, 1, "", myWorks(10, 1));
    }
    void TearDown() override {
        QMVideoPlayerView::resetForTests();
        ScreenTest::TearDown();
    }
    std::shared_ptr<QMMyDubbingPublishedViewController> openLoaded(const std::function<void(QMMyDubbingPublishedViewController&)>& setUp = {}) {
        auto screen = std::make_shared<QMMyDubbingPublishedViewController>();
        screen->setPublishedDubbingCountBlock([this](long count) { counts.push_back(count); });
        if (setUp) setUp(*screen);
        pushScreen(screen);
        EXPECT_TRUE(runUntil([&] { return screen->myDubbingTopArray.size() == 1 && screen->myDubbingNormalArray.size() == 10 && !counts.empty(); }));
        driver().runUntilIdle();
        screen->view()->layoutIfNeeded();
        return screen;
    }
    void answerAlert(NSInteger index) {
        auto alerts = UIAlertView::visibleAlertViews();
        ASSERT_FALSE(alerts.empty());
        alerts.back()->buttonTapped(index);
    }
    std::vector<long> counts;
};

TEST_F(MyPublishedWorksTest, LoadTypesSendTheirParametersAndAShortPageEndsTheList) {
    auto screen = openLoaded();
    EXPECT_EQ(counts, std::vector<long>{11});
    EXPECT_EQ(api().last(QMWorksEndpoints::personTopWorks).param("member_id"), "1001");
    auto first = api().last(QMWorksEndpoints::personWorks);
    EXPECT_EQ(first.param("rows"), "10");
    EXPECT_FALSE(first.hasParam("start"));
    EXPECT_FALSE(screen->noMoreDataFlag);
    EXPECT_EQ(driver().find(QMMyPublishedIds::list, screen)->numberOfSections(), 2);
    EXPECT_EQ(screen->tableViewHeightForHeaderInSection(*driver().find(QMMyPublishedIds::list, screen), 0), 30);
    screenshot("my_works_two_sections");
    api().onEnvelope(QMWorksEndpoints::personWorks, 1, "", Json::array());
    screen->getMyDubbingList(2, std::nullopt);
    ASSERT_TRUE(waitForRequest("member_my_show_list", 2));
    auto next = api().last(QMWorksEndpoints::personWorks);
    EXPECT_EQ(next.param("last_id"), "10");
    EXPECT_EQ(next.param("start"), "10");
    ASSERT_TRUE(runUntil([&] { return screen->noMoreDataFlag; }));
    EXPECT_EQ(api().count(QMWorksEndpoints::personTopWorks), 1u);   // a next page leaves the pinned list alone

    // A search without a match: one empty section and the note.
    auto search = driver().find(QMMyPublishedIds::searchBar, screen);
    ASSERT_TRUE(driver().tap(search->searchField()));
    driver().type(search->searchField(), " 无 ");
    driver().pressReturn(search->searchField());   // the keyboard's search key
    ASSERT_TRUE(waitForRequest("member_my_show_list", 3));
    EXPECT_EQ(api().last(QMWorksEndpoints::personWorks).param("keyword"), " 无 ");
    EXPECT_EQ(api().last(QMWorksEndpoints::personWorks).param("rows"), "10000");
    ASSERT_TRUE(runUntil([&] { return screen->isSearchResult; }));
    EXPECT_FALSE(driver().find(QMMyPublishedIds::noResult, screen)->isHidden());
    EXPECT_EQ(driver().find(QMMyPublishedIds::list, screen)->numberOfSections(), 1);
    ASSERT_TRUE(driver().tap(search->searchField()));
    search->setText("");
    driver().pressReturn(search->searchField());   // the keyboard's search key
    driver().runUntilIdle();
    EXPECT_EQ(api().count(QMWorksEndpoints::personWorks), 3u);   // the empty text searches nothing
    expectReleasedAfterPop(screen);
}

TEST_F(MyPublishedWorksTest, PinningMovesTheWorkUpWithoutAReloadAndUnpinningReloads) {
    auto screen = openLoaded();
    api().onEnvelope(QMWorksEndpoints::placeTop, 1, "", nullptr);
    api().onEnvelope(QMWorksEndpoints::cancelTop, 1, "", nullptr);
    screen->topMyDubbingWithId("3");
    ASSERT_TRUE(waitForRequest("show_myshow_top"));
    ASSERT_TRUE(runUntil([&] { return screen->myDubbingTopArray.size() == 2; }));
    EXPECT_EQ(screen->myDubbingTopArray[0]->identifier, "3");
    EXPECT_GT(screen->myDubbingTopArray[0]->sort, 0);
    EXPECT_EQ(screen->myDubbingNormalArray.size(), 9u);
    EXPECT_EQ(api().count(QMWorksEndpoints::personWorks), 1u);
    screen->cancelTopMyDubbingWithId("900");
    ASSERT_TRUE(waitForRequest("show_cancel_top"));
    ASSERT_TRUE(waitForRequest("member_my_show_list", 2));
    ASSERT_TRUE(runUntil([&] { return screen->myDubbingNormalArray.size() == 10; }));
    expectReleasedAfterPop(screen);
}

TEST_F(MyPublishedWorksTest, DeletesByEditModeLowerTheCount) {
    auto screen = openLoaded();
    screen->startOrEndEdit(true);
    auto remove = driver().find(QMMyPublishedIds::deleteButton, screen);
    auto rows = driver().find(QMMyPublishedIds::list, screen);
    EXPECT_FALSE(remove->isHidden());
    EXPECT_FALSE(remove->isEnabled());
    rows->selectRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1), false, UITableViewScrollPosition::None);
    rows->selectRowAtIndexPath(NSIndexPath::indexPathForRow(1, 1), false, UITableViewScrollPosition::None);
    screen->enableDeleteButtonAccordingToSelection();
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_NE(remove->currentTitle().find("(2)"), std::string::npos);
    screenshot("my_works_edit_mode");
    api().onEnvelope(QMWorksEndpoints::showDelete, 1, "", nullptr);
    ASSERT_TRUE(driver().tap(remove));
    answerAlert(1);
    ASSERT_TRUE(waitForRequest("show_delete"));
    EXPECT_EQ(api().last(QMWorksEndpoints::showDelete).param("show_id"), "1,2");
    ASSERT_TRUE(runUntil([&] { return screen->myDubbingNormalArray.size() == 8; }));
    EXPECT_EQ(counts.back(), 9);
    screen->startOrEndEdit(false);
    EXPECT_TRUE(remove->isHidden());
    expectReleasedAfterPop(screen);
}

TEST_F(MyPublishedWorksTest, SelectModeHandsTheMarkedWorkBackAndTwoQuickTapsPushOneScreen) {
    std::vector<std::string> picked;
    auto owner = std::make_shared<QMCommonViewController>();
    pushScreen(owner);
    auto screen = openLoaded([&](QMMyDubbingPublishedViewController& s) {
        s.didSelectDubbingBlock = [&picked](const std::shared_ptr<QMHomeShowRecommendModel>& work) { picked.push_back(work->identifier); };
        s.onlySelectDubbing = true;
        s.noNeedSwipeCell = true;
        s.isShowSelected = true;
    });
    auto send = driver().find(QMMyPublishedIds::sendButton, navigation()->navigationBar());
    EXPECT_FALSE(send->isEnabled());
    auto cell = std::dynamic_pointer_cast<QMMyPublishedTableViewCell>(driver().find(QMMyPublishedIds::list, screen)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 1)));
    ASSERT_TRUE(cell);
    cell->clickToSelected();
    EXPECT_TRUE(send->isEnabled());
    screenshot("my_works_select_mode");
    ASSERT_TRUE(driver().tap(send));
    driver().advance(1);
    EXPECT_EQ(picked, std::vector<std::string>{"3"});
    EXPECT_EQ(top<QMCommonViewController>(), owner);
    screen.reset();

    auto list = openLoaded();
    list->tableViewDidSelectRowAtIndexPath(*driver().find(QMMyPublishedIds::list, list), NSIndexPath::indexPathForRow(0, 1));
    list->tableViewDidSelectRowAtIndexPath(*driver().find(QMMyPublishedIds::list, list), NSIndexPath::indexPathForRow(1, 1));
    driver().advance(1);
    auto detail = top<QMDubbingCommentViewController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->dubbingID(), 1);
    EXPECT_EQ(navigation()->viewControllers().size(), 4u);
}

// The chat screen's way of hearing the pick: a delegate the screen holds, told the screen and
// the work; one that does not answer the operation hears nothing, and the pick still goes back.
class PickListener : public QMMyDubbingPublishedViewControllerDelegate {
public:
    void myDubbingPublishedViewControllerDidSelectDubbing(QMMyDubbingPublishedViewController& screen,
                                                          const std::shared_ptr<QMHomeShowRecommendModel>& dubbing) override {
        screens.push_back(&screen);
        picked.push_back(dubbing ? dubbing->identifier : "");
    }
    std::vector<QMMyDubbingPublishedViewController*> screens;
    std::vector<std::string> picked;
};

TEST_F(MyPublishedWorksTest, SelectModeTellsTheDelegateTheScreenAndTheWorkSentAndASilentDelegateHearsNothing) {
    auto owner = std::make_shared<QMCommonViewController>();
    pushScreen(owner);
    auto listener = std::make_shared<PickListener>();
    std::weak_ptr<PickListener> held = listener;
    auto pick = [&](const std::shared_ptr<QMMyDubbingPublishedViewControllerDelegate>& delegate, long row) {
        auto screen = openLoaded([&](QMMyDubbingPublishedViewController& s) {
            s.setDelegate(delegate);
            s.onlySelectDubbing = true;
            s.noNeedSwipeCell = true;
            s.isShowSelected = true;
        });
        auto cell = std::dynamic_pointer_cast<QMMyPublishedTableViewCell>(
            driver().find(QMMyPublishedIds::list, screen)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 1)));
        EXPECT_TRUE(cell);
        if (cell) cell->clickToSelected();
        EXPECT_TRUE(driver().tap(driver().find(QMMyPublishedIds::sendButton, navigation()->navigationBar())));
        driver().advance(1);
        return screen;
    };
    auto screen = pick(listener, 1);
    listener.reset();
    auto heard = held.lock();
    ASSERT_TRUE(heard);   // the screen held its delegate
    EXPECT_EQ(heard->picked, std::vector<std::string>{"2"});
    ASSERT_EQ(heard->screens.size(), 1u);
    EXPECT_EQ(heard->screens[0], screen.get());
    EXPECT_EQ(top<QMCommonViewController>(), owner);
    screen.reset();
    heard.reset();

    // A delegate that does not answer the operation: the screen still goes back.
    pick(std::make_shared<QMMyDubbingPublishedViewControllerDelegate>(), 0);
    EXPECT_EQ(top<QMCommonViewController>(), owner);
}

}  // namespace
