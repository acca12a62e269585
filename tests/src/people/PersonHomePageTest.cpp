// The personal page driven as a user drives it against the fake API server: opening by id,
// the profile, pinned and normal works with paging by 30, the album and info tabs, the bar's
// look while scrolling, the bottom bars, and every action (follow, unfollow, message, teacher
// page, blacklist, report, lists, full-screen pictures).
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/Reachability.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewRenderer.h"
#include "src/activities/QMActivitiesScreens.h"
#include "src/albums/QMAlbumsScreens.h"
#include "src/foundation/screens/QMBarOverlay.h"
#include "platform/ui/kit/PopTipView.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/activities/QMDubMatchInfoViewController.h"
#include "src/activities/talent/QMTalentSharedInstance.h"
#include "src/albums/QMDubbingStrategyViewController.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/foundation/web/QMPhotosViewerModel.h"
#include "src/foundation/web/QMPhotosViewerViewController.h"
#include "src/groups/QMGroupsScreens.h"
#include "src/groups/discovery/QMGroupJoinApplyViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/im/QMChatListViewController.h"
#include "src/im/QMImScreens.h"
#include "src/im/api/QMIMTargetInfo.h"
#include "src/lessons/QMCoursewareDetailViewController.h"
#include "src/lessons/QMLessonsScreens.h"
#include "src/lessons/QMTeacherCourseListsCell.h"
#include "src/net/QMLoginUser.h"
#include "src/model/QMOtherPersonHomePagePersonModel.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/people/QMUserListViewController.h"
#include "src/people/personpage/QMMyCommonWholeViewController.h"
#include "src/people/personpage/QMPersonHomePageHeaderView.h"
#include "src/foundation/controls/QMPersonHomePageSectionHeaderView.h"
#include "src/people/QMPersonHomePageViewModel.h"
#include "src/teachers/QMTeachersScreens.h"
#include "src/teachers/foreign/BVForeignTeacherInfoViewController.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/works/QMWorkScreens.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "tests/support/app/ApiTest.h"

#include <filesystem>
#include <string_view>

namespace {

Json personWorks(int from, int count) {
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i)
        rows.push_back({{"id", std::to_string(500 + i)}, {"course_title", "作品 " + std::to_string(i)}, {"supports", i},
                        {"comments", 2}, {"create_time", "1700000000"}});
    return rows;
}

Json personProfile(Json extra = Json::object()) {
    Json profile = {{"nickname", "小明"}, {"avatar", "http://127.0.0.1:1/avatar/123-w100.jpg"}, {"sex", 1}, {"fans", 12345},
                    {"follows", 8},        {"shows", 32}, {"user_number", 1234}, {"uid", "2002"}, {"signature", "每天配一段"},
                    {"school_str", "一中"}, {"birthday", "2001-02-03"}, {"area", 110100}, {"is_following", 0},
                    {"claims_url", "http://127.0.0.1:1/report/2002"}, {"talent_status", 2}, {"is_vip", 1}};
    for (auto it = extra.begin(); it != extra.end(); ++it) profile[it.key()] = it.value();
    return profile;
}

class PersonHomePageTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerAlbumsRoutes();
        registerLessonsRoutes();   // lesson rows open their lesson
        registerTeachersRoutes();
        registerWorksRoutes();
        if (HasFatalFailure()) return;
        registerGroupsRoutes();
        registerActivitiesRoutes();
        registerImRoutes();   // the message button opens the chat with the person
        logIn("1001");
    }
    void serve(Json profile = personProfile(), int pinned = 2, int firstPage = 30) {
        api().onEnvelope(QMPeopleEndpoints::memberIndex, 1, "ok", profile);
        api().onEnvelope("member_show_list_top", 1, "ok", personWorks(0, pinned));
        api().onEnvelope("member_my_show_list", 1, "ok", personWorks(100, firstPage));
    }
    std::shared_ptr<QMPersonHomePageViewController> open(const std::string& uid = "2002") {
        auto page = QMPersonHomePageViewController::create(uid);
        if (!page) return nullptr;
        pushScreen(page);
        return page;
    }
    void waitForWorks(const std::shared_ptr<QMPersonHomePageViewController>& page, std::size_t normal) {
        ASSERT_TRUE(runUntil([&] { return page->viewModel->normalworksArray.size() == normal; }))
            << page->viewModel->normalworksArray.size();
        driver().advance(RefreshComponent::kWatchInterval);
    }
    // A view of the page by its mark: the title and the "more" button in the navigation bar and
    // the menu's buttons while it shows stand outside the page's view.
    template <class V>
    std::shared_ptr<V> part(const std::shared_ptr<QMPersonHomePageViewController>& page, const UIViewId<V>& id,
                            CallSite where = CallSite::here()) {
        const std::string_view name = id.name;
        const bool outside = name == QMPersonHomeIds::titleLabel.name || name == QMPersonHomeIds::rightButton.name ||
                             name == QMPersonHomeIds::addBlackListButton.name || name == QMPersonHomeIds::reportButton.name;
        return outside ? driver().findOne(id, where) : driver().find(id, page, where);
    }
    std::shared_ptr<UITableView> table(const std::shared_ptr<QMPersonHomePageViewController>& page, CallSite where = CallSite::here()) {
        return part(page, QMPersonHomeIds::tableView, where);
    }
    // A tap on a tab of the header's strip, as a finger does it.
    void tapTab(const std::shared_ptr<QMPersonHomePageViewController>& page, NSInteger index) {
        auto control = driver().find(QMPersonHomeHeaderIds::tabControlView, page)->tabControl;
        const CGRect r = control->frameForSegment(index);
        driver().tapAt(control->convertPoint({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr));
        driver().runUntilIdle();
    }
};

TEST_F(PersonHomePageTest, OwnIdOpensNothingWholeIdsAreCompared) {
    EXPECT_FALSE(QMPersonHomePageViewController::create("1001"));
    EXPECT_FALSE(QMPersonHomePageViewController::create(1001LL));
    // Ids that share their low 32 bits with the viewer's are other users.
    QMLoginUser::setUserID("4294968297");   // 2^32 + 1001
    EXPECT_TRUE(QMPersonHomePageViewController::create(1001LL));
    EXPECT_FALSE(QMPersonHomePageViewController::create(4294968297LL));
    EXPECT_TRUE(QMPersonHomePageViewController::create("10010"));
}

TEST_F(PersonHomePageTest, ProfileThenPinnedAndNormalWorksPagedByThirty) {
    serve();
    auto page = open();
    ASSERT_TRUE(page);
    waitForWorks(page, 30);
    EXPECT_EQ(api().last(QMPeopleEndpoints::memberIndex).query("member_id"), "2002");
    const auto pinnedRequest = api().last("member_show_list_top");
    EXPECT_EQ(pinnedRequest.method, "POST");
    EXPECT_EQ(pinnedRequest.form("member_id"), "2002");
    const auto works = api().last("member_my_show_list");
    EXPECT_EQ(works.method, "POST");
    EXPECT_EQ(works.form("start"), "0");
    EXPECT_EQ(works.form("rows"), "30");
    {
        // Profile, then pinned works, then the first page.
        std::vector<std::string> order;
        for (const auto& r : api().requests())
            for (const char* name : {"member_index", "member_show_list_top", "member_my_show_list"})
                if (r.path == api().pathFor(name)) order.push_back(name);
        EXPECT_EQ(order, (std::vector<std::string>{"member_index", "member_show_list_top", "member_my_show_list"}));
    }
    EXPECT_EQ(table(page)->numberOfRowsInSection(0), 2);
    EXPECT_EQ(table(page)->numberOfRowsInSection(1), 30);
    EXPECT_NE(part(page, QMPersonHomeIds::loadMoreFooter)->state(), RefreshFooterState::NoMoreData);
    EXPECT_EQ(part(page, QMPersonHomeIds::headerView)->fansNumLabel->text(), "1.23万");
    EXPECT_EQ(part(page, QMPersonHomeIds::headerView)->dubbingIDLabel->text(), "ID：1234");
    EXPECT_FALSE(part(page, QMPersonHomeIds::activeView)->isAnimating());
    EXPECT_FALSE(shownLoading(page));   // hidden state
    // Without a teacher id the bar is split in halves.
    EXPECT_TRUE(part(page, QMPersonHomeIds::teacherHomeButton)->isHidden());
    EXPECT_DOUBLE_EQ(part(page, QMPersonHomeIds::attentionButton)->frame().size.width, 375.0 / 2 - 2);
    EXPECT_EQ(part(page, QMPersonHomeIds::attentionButton)->currentTitle(), "关　注");
    screenshot("person_page_works_top");

    // The next page starts after the 30 works held; an empty page ends the list.
    api().onEnvelope("member_my_show_list", 1, "ok", Json::array());
    part(page, QMPersonHomeIds::loadMoreFooter)->beginRefreshing();
    ASSERT_TRUE(waitForRequest("member_my_show_list", 2));
    ASSERT_TRUE(runUntil([&] { return part(page, QMPersonHomeIds::loadMoreFooter)->state() == RefreshFooterState::NoMoreData; }));
    EXPECT_EQ(api().last("member_my_show_list").form("start"), "30");

    // Scrolling fades the bar in and shows the title and the floating strip past the header.
    auto bar = page->navigationController()->navigationBar();
    EXPECT_DOUBLE_EQ(QMPersonHomePageViewController::titleThreshold(375), 136);
    struct Case {
        CGFloat y;
        CGFloat alpha;
        bool title;
    } cases[] = {{0, 0, false}, {40, 0, false}, {72, 0.5, false}, {135, 95.0 / 64, false}, {136, 1, true}, {300, 1, true}};
    for (const auto& c : cases) {
        table(page)->setContentOffset({0, c.y});
        ASSERT_TRUE(bar->backgroundOverlayColor.has_value());
        EXPECT_DOUBLE_EQ(bar->backgroundOverlayColor->alpha(), std::min<CGFloat>(c.alpha, 1)) << c.y;
        EXPECT_EQ(part(page, QMPersonHomeIds::titleLabel)->text(), c.title ? "小明" : "") << c.y;
        EXPECT_EQ(part(page, QMPersonHomeIds::tabControlView)->isHidden(), !c.title) << c.y;
    }
    table(page)->setContentOffset({0, 400});
    driver().runUntilIdle();
    screenshot("person_page_works_scrolled");

    // A work opens its detail page.
    table(page)->setContentOffset({0, 0});
    table(page)->layoutIfNeeded();
    table(page)->userSelectRow({0, 1});
    driver().runUntilIdle();
    auto detail = top<QMDubbingCommentViewController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->dubbingID(), 501);
    expectReleasedAfterPop(detail);
    expectReleasedAfterPop(page);
}

// The app tints every bar white; the page's header still shows through the bar, also when it
// covers a screen that fades the bar itself and puts it back as it goes (as the home tab
// does), and the bar is that screen's again once the page has gone.
namespace {
class FadingBarScreen : public UIViewController {
public:
    void viewWillAppear(bool animated) override {
        UIViewController::viewWillAppear(animated);
        overlay.setAlpha(navigationController().get(), 1);
    }
    void viewWillDisappear(bool animated) override {
        UIViewController::viewWillDisappear(animated);
        overlay.reset(navigationController().get());
    }
    QMBarOverlay overlay;
};
}  // namespace

TEST_F(PersonHomePageTest, TheHeaderShowsThroughTheAppsWhiteBar) {
    auto& appearance = UINavigationBar::appearance();
    const auto tint = appearance.barTintColor();
    const auto backImage = appearance.backIndicatorImage;
    appearance.setBarTintColor(UIColor::whiteColor());
    appearance.backIndicatorImage = UIImage::imageNamed("all_icon_back_gray")->imageWithRenderingMode(UIImageRenderingMode::AlwaysOriginal);
    auto bar = navigation()->navigationBar();
    auto pixel = [&] { return ViewRenderer::renderImage(bar, 1)->CGImage()->pixelAt(100, 20); };   // inside the bar
    for (const bool overFadingScreen : {false, true}) {
        SCOPED_TRACE(overFadingScreen);
        std::shared_ptr<FadingBarScreen> below;
        if (overFadingScreen) {
            below = std::make_shared<FadingBarScreen>();
            pushScreen(below);
        }
        serve();
        auto page = open();
        ASSERT_TRUE(page);
        waitForWorks(page, 30);
        EXPECT_EQ(pixel().a, 0);
        // Over the header the back arrow is the white one.
        std::string back;
        bar->layoutIfNeeded();
        for (const auto& view : bar->subviews())
            if (auto button = std::dynamic_pointer_cast<UIButton>(view); button && button->currentImage())
                if (button->currentImage()->name().rfind("all_icon_back", 0) == 0) back = button->currentImage()->name();
        EXPECT_EQ(back, "all_icon_back_white");
        expectReleasedAfterPop(page);
        EXPECT_EQ(pixel(), (CGImage::RGBA{255, 255, 255, 255}));
        if (below) {
            // The screen below gets back the bar it had, and its own white again when it goes.
            EXPECT_TRUE(below->overlay.isOverlaid());
            navigation()->popToRootViewControllerAnimated(false);
            driver().advance(1);
            EXPECT_EQ(pixel(), (CGImage::RGBA{255, 255, 255, 255}));
        }
    }
    appearance.setBarTintColor(tint);
    appearance.backIndicatorImage = backImage;
}

TEST_F(PersonHomePageTest, AFirstPageOf29EndsTheListAndAFailedProfileShowsTheFailedState) {
    serve(personProfile(), 0, 29);
    auto page = open();
    waitForWorks(page, 29);
    EXPECT_EQ(part(page, QMPersonHomeIds::loadMoreFooter)->state(), RefreshFooterState::NoMoreData);
    EXPECT_EQ(table(page)->numberOfRowsInSection(0), 0);
    expectReleasedAfterPop(page);

    api().onEnvelope(QMPeopleEndpoints::memberIndex, 0, "用户不存在", Json::object());
    auto refused = open();
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(refused) == QMLoadingView::kStatusFailed; }));
    EXPECT_TRUE(driver().findText("用户不存在"));
    EXPECT_EQ(api().count("member_show_list_top"), 1u);
    expectReleasedAfterPop(refused);
}

TEST_F(PersonHomePageTest, TeacherBarHasThreeButtonsAndTheTeacherButtonOpensOrGoesBack) {
    serve(personProfile({{"tch_id", 12}}));
    auto page = open();
    waitForWorks(page, 30);
    EXPECT_FALSE(part(page, QMPersonHomeIds::teacherHomeButton)->isHidden());
    EXPECT_DOUBLE_EQ(part(page, QMPersonHomeIds::attentionButton)->frame().size.width, 90);
    EXPECT_DOUBLE_EQ(part(page, QMPersonHomeIds::privateMessageButton)->frame().origin.x, 375 - 100);
    EXPECT_DOUBLE_EQ(part(page, QMPersonHomeIds::teacherHomeButton)->center().x, 375.0 / 2);
    screenshot("person_page_teacher_bar");
    ASSERT_TRUE(driver().tap(part(page, QMPersonHomeIds::teacherHomeButton)));
    driver().runUntilIdle();
    auto teacher = top<BVForeignTeacherInfoViewController>();
    ASSERT_TRUE(teacher);
    EXPECT_EQ(teacher->teacherId, 12);
    EXPECT_TRUE(teacher->isDubbingCenterEntrance);
    expectReleasedAfterPop(teacher);

    page->isForeignCenterEntrance = true;
    ASSERT_TRUE(driver().tap(part(page, QMPersonHomeIds::teacherHomeButton)));
    driver().runUntilIdle();
    EXPECT_NE(top<UIViewController>(), page);
    page.reset();
}

TEST_F(PersonHomePageTest, AlbumTabRequestsAfterOneSecondAndOpensPhotosFullScreen) {
    serve();
    auto page = open();
    waitForWorks(page, 30);
    Json photos = Json::array();
    for (int i = 0; i < 7; ++i)
        photos.push_back({{"photo_id", std::to_string(i)}, {"photo", "http://127.0.0.1:1/p/" + std::to_string(i) + ".jpg"},
                          {"big_photo", i == 1 ? "" : "http://127.0.0.1:1/b/" + std::to_string(i) + ".jpg"}});
    api().onEnvelope(QMPeopleEndpoints::memberPhoto, 1, "ok", Json{{"num", 7}, {"lists", photos}});
    tapTab(page, 2);
    EXPECT_EQ(page->tabType, 2);
    EXPECT_TRUE(part(page, QMPersonHomeIds::activeView)->isAnimating());
    driver().advance(0.9);
    EXPECT_EQ(api().count(QMPeopleEndpoints::memberPhoto), 0u);
    driver().advance(0.1);
    ASSERT_TRUE(waitForRequest("member_photo"));
    ASSERT_TRUE(runUntil([&] { return page->viewModel->albumsArray.size() == 7; }));
    EXPECT_EQ(api().last(QMPeopleEndpoints::memberPhoto).query("start"), "0");
    EXPECT_EQ(api().last(QMPeopleEndpoints::memberPhoto).query("rows"), "30");
    EXPECT_EQ(table(page)->numberOfRowsInSection(0), 3);
    EXPECT_EQ(part(page, QMPersonHomeIds::loadMoreFooter)->state(), RefreshFooterState::NoMoreData);
    driver().advance(RefreshComponent::kWatchInterval);   // the footer follows the new content
    EXPECT_GE(part(page, QMPersonHomeIds::loadMoreFooter)->frame().origin.y, table(page)->rectForSection(0).origin.y + 3 * 119);
    screenshot("person_page_album");

    // Back to works and to the album again: no new request.
    tapTab(page, 0);
    tapTab(page, 2);
    driver().advance(1.5);
    EXPECT_EQ(api().count(QMPeopleEndpoints::memberPhoto), 1u);

    page->showAlbumVCWithStartIndex(1);
    driver().runUntilIdle();
    auto viewer = top<QMPhotosViewerViewController>();
    ASSERT_TRUE(viewer);
    ASSERT_EQ(viewer->photosArray.size(), 7u);
    EXPECT_EQ(viewer->currentIndex, 1u);
    EXPECT_EQ(viewer->photosArray[0]->icon, "http://127.0.0.1:1/b/0.jpg");
    EXPECT_EQ(viewer->photosArray[1]->icon, "http://127.0.0.1:1/p/1.jpg");   // no big photo
    expectReleasedAfterPop(viewer);
    expectReleasedAfterPop(page);
}

TEST_F(PersonHomePageTest, InfoTabLoadsModulesOnlyWithTheReviewSwitchOn) {
    serve();
    auto page = open();
    waitForWorks(page, 30);
    tapTab(page, 1);
    driver().runUntilIdle();
    EXPECT_EQ(api().count(QMPeopleEndpoints::modules), 0u);
    EXPECT_EQ(table(page)->numberOfSections(), 6);
    EXPECT_EQ(table(page)->numberOfRowsInSection(0), 1);
    for (NSInteger s = 1; s < 6; ++s) EXPECT_EQ(table(page)->numberOfRowsInSection(s), 0);

    NSUserDefaults::standardUserDefaults()->setObject(Json(true), "kQMAppNotReviewStatusKey");
    api().onEnvelope(QMPeopleEndpoints::modules, 1, "ok", Json::parse(R"([
        {"moudel": "group", "num": 5, "group": [{"id": "31", "name": "英语角", "cur_num": 12}, {"id": "32", "name": "配音社"}]},
        {"moudel": "funLesson", "num": 1, "funLesson": [{"id": "9", "lesson_id": "301", "title": "发音课", "total_time": "30"}]},
        {"moudel": "myContest", "num": 1, "myContest": [{"id": 77, "title": "夏日大赛", "begin_time": 1, "end_time": 2, "join_nums": 8}]},
        {"moudel": "authorState", "num": 1, "authorState": [{"album_id": 55, "strate_title": "连读攻略"}]}])"));
    tapTab(page, 0);
    tapTab(page, 1);
    ASSERT_TRUE(waitForRequest("member_moudeList"));
    ASSERT_TRUE(runUntil([&] { return page->viewModel->groupsArray.size() == 2; }));
    EXPECT_EQ(api().last(QMPeopleEndpoints::modules).query("rows"), "10");
    EXPECT_EQ(api().last(QMPeopleEndpoints::modules).query("start"), "0");
    EXPECT_EQ(table(page)->numberOfRowsInSection(5), 2);
    EXPECT_TRUE(driver().findText("个人信息"));
    screenshot("person_page_info");
    table(page)->scrollToRowAtIndexPath({5, 1}, UITableViewScrollPosition::Bottom, false);
    driver().runUntilIdle();
    EXPECT_TRUE(driver().findText("加入的小组（5）"));
    EXPECT_TRUE(driver().findText("查看全部"));
    screenshot("person_page_info_modules");
    table(page)->setContentOffset({0, 0});

    // Held modules are not asked again.
    tapTab(page, 0);
    tapTab(page, 1);
    driver().runUntilIdle();
    EXPECT_EQ(api().count(QMPeopleEndpoints::modules), 1u);

    // The lesson row as a person's page shows it: the lesson, without a separator of its own or
    // the bought mark.
    auto lessonRow = std::dynamic_pointer_cast<QMTeacherCourseListsCell>(table(page)->cellForRowAtIndexPath({3, 0}));
    ASSERT_TRUE(lessonRow);
    EXPECT_EQ(lessonRow->coursename->text(), "发音课");
    EXPECT_TRUE(lessonRow->buyStatus->isHidden());
    ASSERT_TRUE(lessonRow->constomSeperator);
    EXPECT_TRUE(lessonRow->constomSeperator->isHidden());

    // Rows open their pages; the group module's see-all opens the whole list.
    table(page)->userSelectRow({5, 0});
    driver().runUntilIdle();
    auto group = top<QMGroupJoinApplyViewController>();
    ASSERT_TRUE(group && group->model);
    EXPECT_EQ(group->model->identifier, "31");
    expectReleasedAfterPop(group);
    table(page)->userSelectRow({3, 0});
    driver().runUntilIdle();
    auto lesson = top<QMCoursewareDetailViewController>();
    ASSERT_TRUE(lesson);
    EXPECT_EQ(lesson->lessonID, "301");
    EXPECT_EQ(lesson->ID, "9");
    EXPECT_TRUE(lesson->showTeacher);
    EXPECT_TRUE(lesson->isFromPersonHomePage);
    expectReleasedAfterPop(lesson);
    table(page)->userSelectRow({1, 0});
    driver().runUntilIdle();
    auto strategy = top<QMDubbingStrategyViewController>();
    ASSERT_TRUE(strategy);
    EXPECT_EQ(strategy->albumID, "55");
    expectReleasedAfterPop(strategy);
    table(page)->userSelectRow({4, 0});
    driver().runUntilIdle();
    auto contest = top<QMDubMatchInfoViewController>();
    ASSERT_TRUE(contest);
    EXPECT_EQ(contest->matchId, "77");
    expectReleasedAfterPop(contest);

    page->viewModel->showGroupListBlock();
    driver().runUntilIdle();
    auto whole = top<QMMyCommonWholeViewController>();
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->myType, 0);
    EXPECT_EQ(whole->userID, "2002");
    expectReleasedAfterPop(whole);
    expectReleasedAfterPop(page);
}

TEST_F(PersonHomePageTest, FollowNeedsALoginAndFollowsOrUnfollowsByTheButtonsTitle) {
    serve();
    QMLoginUser::logout();
    auto page = open();
    waitForWorks(page, 30);
    part(page, QMPersonHomeIds::attentionButton)->sendActionsForControlEvents(UIControlEventTouchDown);
    driver().runUntilIdle();
    EXPECT_EQ(loginScreensShown(), 1u);
    EXPECT_EQ(api().count(QMPeopleEndpoints::fansAdd), 0u);
    EXPECT_EQ(part(page, QMPersonHomeIds::attentionButton)->currentTitle(), "关　注");
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();

    logIn("1001");
    api().onEnvelope(QMPeopleEndpoints::fansAdd, 0, "对方拒绝被关注", Json::object());
    part(page, QMPersonHomeIds::attentionButton)->sendActionsForControlEvents(UIControlEventTouchDown);
    ASSERT_TRUE(waitForRequest("fans_add"));
    ASSERT_TRUE(runUntil([&] { return driver().findText("对方拒绝被关注") != nullptr; }));
    EXPECT_EQ(api().last(QMPeopleEndpoints::fansAdd).param("fans_uid"), "2002");
    EXPECT_EQ(part(page, QMPersonHomeIds::attentionButton)->currentTitle(), "关　注");
    EXPECT_EQ(page->viewModel->personModel()->fans, 12345);

    // The viewer becomes one fan more, and one fewer again on unfollowing.
    api().onEnvelope(QMPeopleEndpoints::fansAdd, 1, "ok", Json::object());
    part(page, QMPersonHomeIds::attentionButton)->sendActionsForControlEvents(UIControlEventTouchDown);
    ASSERT_TRUE(runUntil([&] { return part(page, QMPersonHomeIds::attentionButton)->currentTitle() == "已关注"; }));
    EXPECT_EQ(page->viewModel->personModel()->is_following, 1);
    EXPECT_EQ(page->viewModel->personModel()->fans, 12346);

    // "已关注" opens the unfollow sheet; its cancel sends nothing.
    part(page, QMPersonHomeIds::attentionButton)->sendActionsForControlEvents(UIControlEventTouchDown);
    driver().runUntilIdle();
    ASSERT_TRUE(driver().findText("用户操作"));
    ASSERT_TRUE(driver().tapText("取消"));
    driver().runUntilIdle();
    EXPECT_EQ(api().count(QMPeopleEndpoints::fansDelete), 0u);
    api().onEnvelope(QMPeopleEndpoints::fansDelete, 1, "ok", Json::object());
    part(page, QMPersonHomeIds::attentionButton)->sendActionsForControlEvents(UIControlEventTouchDown);
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tapText("取消关注"));
    ASSERT_TRUE(runUntil([&] { return part(page, QMPersonHomeIds::attentionButton)->currentTitle() == "关　注"; }));
    EXPECT_EQ(api().last(QMPeopleEndpoints::fansDelete).param("fans_uid"), "2002");
    EXPECT_EQ(page->viewModel->personModel()->fans, 12345);

    // A follow that fails shows the load-failure hint and keeps the button.
    api().fail(QMPeopleEndpoints::fansAdd, 500);
    part(page, QMPersonHomeIds::attentionButton)->sendActionsForControlEvents(UIControlEventTouchDown);
    ASSERT_TRUE(waitForRequest("fans_add", 3));
    driver().runUntilIdle();
    EXPECT_EQ(part(page, QMPersonHomeIds::attentionButton)->currentTitle(), "关　注");
    expectReleasedAfterPop(page);
}

TEST_F(PersonHomePageTest, BlacklistRestoresTheFlagWhenOfflineFailedOrRefused) {
    serve();
    auto page = open();
    waitForWorks(page, 30);
    auto person = page->viewModel->personModel();

    // The "more" bubble shows both entries.
    ASSERT_TRUE(driver().tap(part(page, QMPersonHomeIds::rightButton)));
    driver().runUntilIdle();
    EXPECT_TRUE(page->popTipView->isShowing());
    EXPECT_EQ(part(page, QMPersonHomeIds::addBlackListButton)->currentTitle(), "加入黑名单");
    screenshot("person_page_more_bubble");

    Reachability::setStatusForTests(NetworkReachabilityStatus::NotReachable);
    ASSERT_TRUE(driver().tap(part(page, QMPersonHomeIds::addBlackListButton)));
    driver().runUntilIdle();
    EXPECT_FALSE(page->popTipView->isShowing());
    EXPECT_TRUE(driver().findText("请检查你的网络"));
    EXPECT_TRUE(UIAlertView::visibleAlertViews().empty());
    Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);

    struct Case {
        const char* name;
        int reply;   // 0 failed request, else the status
        long flagAfter;
        const char* hint;
    } cases[] = {
        {"failed request", 0, 0, nullptr},
        {"refused", 2, 0, "操作太频繁"},
        {"accepted", 1, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply == 0) api().fail(QMPeopleEndpoints::blackAdd, 500);
        else {
            api().clearFaults(QMPeopleEndpoints::blackAdd);
            api().onEnvelope(QMPeopleEndpoints::blackAdd, c.reply, c.reply == 1 ? "" : c.hint, Json::object());
        }
        const auto before = api().count(QMPeopleEndpoints::blackAdd);
        page->showBlackView();
        ASSERT_TRUE(driver().tap(part(page, QMPersonHomeIds::addBlackListButton)));
        driver().runUntilIdle();
        ASSERT_TRUE(driver().findText("是否将此人加入黑名单?"));
        api().hold(QMPeopleEndpoints::blackAdd);
        ASSERT_TRUE(driver().tapText("确认"));
        ASSERT_TRUE(waitForRequest("black_add", before + 1));
        EXPECT_EQ(person->is_black, 1);   // at once, before the reply
        api().release(QMPeopleEndpoints::blackAdd);
        ASSERT_TRUE(runUntil([&] { return person->is_black == c.flagAfter; }));
        driver().runUntilIdle();
        if (c.hint) { EXPECT_TRUE(driver().findText(c.hint)); }
        const auto request = api().last(QMPeopleEndpoints::blackAdd);
        EXPECT_EQ(request.param("black_uid"), "2002");
        EXPECT_EQ(request.param("uid"), "1001");
        driver().advance(2.5);
    }
    page->showBlackView();
    EXPECT_EQ(part(page, QMPersonHomeIds::addBlackListButton)->currentTitle(), "移除黑名单");
    page->hideBlackView();

    api().onEnvelope(QMPeopleEndpoints::blackCancel, 1, "", Json::object());
    page->showBlackView();
    ASSERT_TRUE(driver().tap(part(page, QMPersonHomeIds::addBlackListButton)));
    driver().runUntilIdle();
    ASSERT_TRUE(driver().findText("是否将此人移除黑名单?"));
    ASSERT_TRUE(driver().tapText("取消"));
    EXPECT_EQ(api().count(QMPeopleEndpoints::blackCancel), 0u);
    EXPECT_EQ(person->is_black, 1);
    expectReleasedAfterPop(page);
}

TEST_F(PersonHomePageTest, ReportMessageListsAndAvatarOpenTheirScreens) {
    serve();
    auto page = open();
    waitForWorks(page, 30);

    page->showBlackView();
    ASSERT_TRUE(driver().tap(part(page, QMPersonHomeIds::reportButton)));
    driver().runUntilIdle();
    auto web = top<QMCommonWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->titleStr, "举报");
    EXPECT_EQ(web->urlString, "http://127.0.0.1:1/report/2002");
    expectReleasedAfterPop(web);

    ASSERT_TRUE(driver().tap(part(page, QMPersonHomeIds::privateMessageButton)));
    driver().runUntilIdle();
    auto chat = top<QMChatListViewController>();
    ASSERT_TRUE(chat && chat->targetInfo);
    EXPECT_EQ(chat->targetInfo->targetId, "2002");
    EXPECT_EQ(chat->targetInfo->targetTitle, "小明");
    EXPECT_EQ(chat->targetInfo->conversationType, 1u);
    EXPECT_EQ(chat->targetInfo->targetPic, "http://127.0.0.1:1/avatar/123-w100.jpg");
    chat.reset();
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();

    struct ListCase {
        std::shared_ptr<UIButton> button;
        long type;
        const char* title;
    } lists[] = {{part(page, QMPersonHomeIds::headerView)->fansListButton, 10002, "粉丝"}, {part(page, QMPersonHomeIds::headerView)->followListButton, 10001, "关注"}};
    for (const auto& c : lists) {
        ASSERT_TRUE(driver().tap(c.button));
        driver().runUntilIdle();
        auto list = top<QMUserListViewController>();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->userListType, c.type);
        EXPECT_EQ(list->targetUID, "2002");
        EXPECT_EQ(list->title(), c.title);
        navigation()->popViewControllerAnimated(false);
        driver().runUntilIdle();
    }

    page->showHeaderBigImage(nullptr);
    driver().runUntilIdle();
    auto viewer = top<QMPhotosViewerViewController>();
    ASSERT_TRUE(viewer);
    ASSERT_EQ(viewer->photosArray.size(), 1u);
    EXPECT_EQ(viewer->photosArray[0]->icon, "http://127.0.0.1:1/avatar/123");
    expectReleasedAfterPop(viewer);
    expectReleasedAfterPop(page);
}

TEST_F(PersonHomePageTest, MessageAndTalentCheckNeedALogin) {
    serve();
    QMLoginUser::logout();
    auto page = open();
    waitForWorks(page, 30);
    ASSERT_TRUE(driver().tap(part(page, QMPersonHomeIds::privateMessageButton)));
    driver().runUntilIdle();
    EXPECT_EQ(loginScreensShown(), 1u);
    EXPECT_FALSE(top<QMChatListViewController>());
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();
    part(page, QMPersonHomeIds::headerView)->touchStarDescBlock();
    driver().runUntilIdle();
    EXPECT_EQ(loginScreensShown(), 2u);
    EXPECT_EQ(api().count("talent_check"), 0u);
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();

    logIn("1001");
    api().onEnvelope("talent_check", 1, "ok", Json{{"talent_status", "1"}});
    ASSERT_TRUE(driver().tap(part(page, QMPersonHomeIds::headerView)->dubbingStarLabel));
    ASSERT_TRUE(waitForRequest("talent_check"));
    ASSERT_TRUE(runUntil([&] { return QMTalentSharedInstance::sharedInstance()->popupView() != nullptr; }));
    EXPECT_TRUE(driver().findText("Mipo正在审核中！"));
    screenshot("person_page_talent_popup");
    driver().tapAt({10, 600});   // outside the card
    driver().runUntilIdle();
    EXPECT_FALSE(QMTalentSharedInstance::sharedInstance()->popupView());
    expectReleasedAfterPop(page);
}

TEST(PersonBigImageTest, LargePictureAddressDropsTheWidthPiece) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"http://h/a/123-w100.jpg", "http://h/a/123"},
        {"http://h/a/1-2-w100.jpg", "http://h/a/1-2"},
        {"http://h/a/123.jpg", "http://h/a/123.jpg"},
        {"http://h/a/123-h100.jpg", "http://h/a/123-h100.jpg"},
        {"http://h/a-w/123.jpg", "http://h/a-w/123.jpg"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(QMPersonHomePageViewController::bigImageUrlFromIconUrl(c.in), c.out) << c.in;
}

}  // namespace
