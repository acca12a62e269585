// The group discovery page against the fake server: its types row and recommended sections,
// the taps that leave it, group creation with and without a login, and its failed state; and
// the groups-by-type container it opens.
#include "platform/device/CLLocationManager.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/groups/discovery/QMAllRecommondedGroupsViewController.h"
#include "src/groups/discovery/QMCreateGroupViewController.h"
#include "src/groups/discovery/QMDiscoverGroupSeeAllFooterView.h"
#include "src/groups/discovery/QMDiscoverGroupViewController.h"
#include "src/groups/discovery/QMGroupByTagMainViewController.h"
#include "src/groups/discovery/QMGroupJoinApplyViewController.h"
#include "src/groups/discovery/QMGroupsByTagViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/QMHotGroupTableViewCell.h"
#include "src/model/QMRecommondedGroupModel.h"
#include "src/groups/api/QMTeamTypeModel.h"
#include "src/groups/discovery/SearchGroupViewController.h"
#include "src/im/QMMyGroupsViewController.h"
#include "src/search/QMGroupSearchViewController.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupsTestSupport.h"

namespace {
Json discoveryTypes(int count) {
    Json list = Json::array();
    for (int i = 1; i <= count; ++i) {
        list.push_back({{"id", std::to_string(i)}, {"name", "类型" + std::to_string(i)}, {"path_img", ""},
                        {"tag", Json::array({{{"id", std::to_string(40 + i)}, {"name", "标签" + std::to_string(i)}},
                                             {{"id", std::to_string(80 + i)}, {"name", "其他" + std::to_string(i)}}})}});
    }
    return list;
}

Json discoveryGroups(int first, int count) {
    Json list = Json::array();
    for (int i = first; i < first + count; ++i) {
        list.push_back({{"id", std::to_string(700 + i)}, {"uid", "1001"}, {"name", "推荐小组" + std::to_string(i)}, {"image", ""},
                        {"info", "一起读"}, {"limit_num", 100}, {"cur_num", 9}, {"category_id", "3"}, {"tag_id", "41"},
                        {"weekliveness", 35}});
    }
    return list;
}

// An empty section (dropped), one of one group, one of three, and one of an unknown kind.
Json discoverySections() {
    return Json::array({{{"module", "backstageGroup"}, {"name", "空的"}, {"lists", Json::array()}},
                        {{"module", "userTagGroup"}, {"name", "猜你喜欢"}, {"lists", discoveryGroups(1, 1)}},
                        {{"module", "categoryGroup"}, {"category_id", "3"}, {"name", "学校小组"}, {"lists", discoveryGroups(2, 3)}},
                        {{"module", "somethingNew"}, {"name", "新花样"}, {"lists", discoveryGroups(5, 3)}}});
}

std::vector<AnalyticsRecorder::Entry> discoveryEvents(const std::string& name) {
    std::vector<AnalyticsRecorder::Entry> out;
    for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) {
        if (e.name == name) out.push_back(e);
    }
    return out;
}
}  // namespace

class DiscoveryPageTest : public GroupsTest {
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        copyAppImages();
    }
    std::shared_ptr<QMDiscoverGroupViewController> openPage(int types = 5, const Json& sections = discoverySections()) {
        api().onEnvelope(QMGroupEndpoints::groupTags, 1, "", discoveryTypes(types));
        api().onEnvelope(QMGroupEndpoints::recommendedSections, 1, "", sections);
        auto page = std::make_shared<QMDiscoverGroupViewController>();
        pushScreen(page);
        EXPECT_TRUE(runUntil([&] { return page->typesArray.size() == std::size_t(types) && !page->recommondedGroupsArray.empty(); }));
        driver().runUntilIdle();
        return page;
    }
    CGFloat headerHeight(const std::shared_ptr<QMDiscoverGroupViewController>& page, NSInteger section) {
        return page->tableViewHeightForHeaderInSection(*driver().find(QMDiscoverGroupIds::table, page), section).value_or(-1);
    }
    CGFloat footerHeight(const std::shared_ptr<QMDiscoverGroupViewController>& page, NSInteger section) {
        return page->tableViewHeightForFooterInSection(*driver().find(QMDiscoverGroupIds::table, page), section).value_or(-1);
    }
};

TEST_F(DiscoveryPageTest, SectionsDropTheEmptyOnesAndSizeTheirPieces) {
    auto page = openPage(5);
    EXPECT_EQ(page->title(), "发现群组");
    EXPECT_TRUE(driver().findAll(QMLoadingViewIds::loading, page->view()).empty());
    ASSERT_EQ(driver().find(QMDiscoverGroupIds::table, page)->numberOfSections(), 4);
    EXPECT_EQ(driver().find(QMDiscoverGroupIds::table, page)->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).size.height, 225);   // five types: two lines
    EXPECT_EQ(headerHeight(page, 0), CGFloat(0.1));
    EXPECT_EQ(footerHeight(page, 0), CGFloat(0.1));
    struct Expect { NSInteger section; NSInteger rows; CGFloat header; CGFloat footer; };
    for (const Expect& e : {Expect{1, 1, 50, 0.1}, Expect{2, 3, 50, 45}, Expect{3, 3, 50, 45}}) {
        EXPECT_EQ(driver().find(QMDiscoverGroupIds::table, page)->numberOfRowsInSection(e.section), e.rows) << e.section;
        EXPECT_EQ(headerHeight(page, e.section), e.header) << e.section;
        EXPECT_EQ(footerHeight(page, e.section), e.footer) << e.section;
        EXPECT_EQ(driver().find(QMDiscoverGroupIds::table, page)->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, e.section)).size.height, 70);
    }
    EXPECT_FALSE(driver().findText("空的"));
    for (const char* text : {"搜索小组号或小组名称", "类型5", "猜你喜欢", "学校小组", "推荐小组1"}) EXPECT_TRUE(driver().findText(text)) << text;
    // The last row of a section has the full-width separator.
    auto last = std::dynamic_pointer_cast<QMHotGroupTableViewCell>(driver().find(QMDiscoverGroupIds::table, page)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)));
    ASSERT_TRUE(last);
    EXPECT_EQ(driver().find(QMHotGroupCellIds::separator, last)->frame().origin.x, 0);
    EXPECT_TRUE(driver().find(QMHotGroupCellIds::weekRank, last)->isHidden());
    screenshot("group_discovery");
}

TEST_F(DiscoveryPageTest, TheTypeRowHeightFollowsTheTypeCount) {
    for (const auto& c : std::vector<std::pair<int, CGFloat>>{{0, 65}, {4, 145}, {5, 225}, {9, 305}}) {
        const int types = c.first;
        const CGFloat height = c.second;
        api().onEnvelope(QMGroupEndpoints::groupTags, 1, "", discoveryTypes(types));
        api().onEnvelope(QMGroupEndpoints::recommendedSections, 1, "", discoverySections());
        auto page = std::make_shared<QMDiscoverGroupViewController>();
        pushScreen(page);
        ASSERT_TRUE(runUntil([&] { return api().count(QMGroupEndpoints::groupTags) > 0 && !page->recommondedGroupsArray.empty() && page->typesArray.size() == std::size_t(types); }));
        driver().runUntilIdle();
        EXPECT_EQ(driver().find(QMDiscoverGroupIds::table, page)->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).size.height, height) << types;
        navigation()->popToRootViewControllerAnimated(false);
        api().clearLog();
        expectReleasedAfterPop(page);
    }
}

TEST_F(DiscoveryPageTest, TapsOpenTypesSearchProfilesAndFullLists) {
    auto page = openPage(5);
    // A type: its tags lose their marks and the groups of the type open.
    page->typesArray[1]->tagArray[1]->isSelected = true;
    ASSERT_TRUE(driver().tapText("类型2"));
    driver().advance(1);
    auto byType = top<QMGroupByTagMainViewController>();
    ASSERT_TRUE(byType);
    EXPECT_EQ(byType->model, page->typesArray[1]);
    EXPECT_FALSE(page->typesArray[1]->tagArray[1]->isSelected);
    auto typeEvents = discoveryEvents("group_group_types");
    ASSERT_EQ(typeEvents.size(), 1u);
    EXPECT_NE(typeEvents[0].detail.find("group_group_type_1"), std::string::npos);
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);

    ASSERT_TRUE(driver().tapText("搜索小组号或小组名称"));
    driver().advance(1);
    EXPECT_TRUE(top<QMGroupSearchViewController>());
    EXPECT_EQ(discoveryEvents("group_search_groups").size(), 1u);
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);

    // A group row opens the profile with the row's group until the detail comes.
    api().onEnvelope(QMGroupEndpoints::groupDetail, 0, "no");
    ASSERT_TRUE(driver().tapText("推荐小组1"));
    driver().advance(1);
    auto profile = top<QMGroupJoinApplyViewController>();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->model->identifier, "701");
    EXPECT_EQ(profile->model->groupName, "推荐小组1");
    EXPECT_EQ(profile->model->weekliveness, "35");
    EXPECT_EQ(profile->model->currentCount, 9);
    navigation()->popToViewController(page, false);
    driver().advance(1);

    // The see-all footers: the kind comes from the section's module.
    struct Case { NSInteger section; unsigned long type; std::string category; std::string title; };
    for (const Case& c : {Case{2, 1, "3", "学校小组"}, Case{3, 0, "", "新花样"}}) {
        driver().find(QMDiscoverGroupIds::table, page)->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(2, c.section), UITableViewScrollPosition::Top, false);
        driver().runUntilIdle();
        auto footer = std::dynamic_pointer_cast<QMDiscoverGroupSeeAllFooterView>(driver().find(QMDiscoverGroupIds::table, page)->footerViewForSection(c.section));
        ASSERT_TRUE(footer) << c.section;
        ASSERT_TRUE(driver().tap(footer)) << c.section;
        driver().advance(1);
        auto list = top<QMAllRecommondedGroupsViewController>();
        ASSERT_TRUE(list) << c.section;
        EXPECT_EQ(list->type, c.type);
        EXPECT_EQ(list->categoryID, c.category);
        EXPECT_EQ(list->title(), c.title);
        navigation()->popToViewController(page, false);
        driver().advance(1);
    }
    EXPECT_EQ(discoveryEvents("group_check_more_groups").size(), 2u);
}

TEST_F(DiscoveryPageTest, CreatingAGroupAsksForALoginThenThePermission) {
    auto page = openPage(4);
    ASSERT_TRUE(driver().tap(driver().findOne(QMDiscoverGroupIds::createButton)));
    driver().advance(1);
    EXPECT_EQ(loginScreensShown(), 1u);
    EXPECT_EQ(api().count(QMGroupEndpoints::checkCreate), 0u);
    navigation()->popToViewController(page, false);
    driver().advance(1);

    logIn("1001", false);
    struct Case { const char* name; std::function<void()> serve; bool opens; std::string hint; };
    const std::vector<Case> cases = {
        {"refused", [&] { api().onEnvelope(QMGroupEndpoints::checkCreate, 0, "绑定手机后才能建组"); }, false, "绑定手机后才能建组"},
        {"failed", [&] { api().fail(QMGroupEndpoints::checkCreate, 500); }, false, "网络异常，请检查网络后重试"},
        {"allowed", [&] { api().onEnvelope(QMGroupEndpoints::checkCreate, 1, "ok"); }, true, ""},
    };
    for (const auto& c : cases) {
        api().clearFaults(QMGroupEndpoints::checkCreate);
        c.serve();
        const auto before = api().count(QMGroupEndpoints::checkCreate);
        ASSERT_TRUE(driver().tap(driver().findOne(QMDiscoverGroupIds::createButton))) << c.name;
        ASSERT_TRUE(runUntil([&] { return api().count(QMGroupEndpoints::checkCreate) > before; })) << c.name;
        if (!c.hint.empty()) {
            ASSERT_TRUE(runUntil([&] { return driver().findText(c.hint) != nullptr; })) << c.name;
        } else {
            // The server has the request; the screen opens once its answer is read.
            ASSERT_TRUE(runUntil([&] { return top<QMCreateGroupViewController>() != nullptr; })) << c.name;
        }
        driver().advance(1);
        EXPECT_EQ(top<QMCreateGroupViewController>() != nullptr, c.opens) << c.name;
        navigation()->popToViewController(page, false);
        driver().advance(3);
    }
    EXPECT_EQ(discoveryEvents("group_establish_goups").size(), 4u);
}

TEST_F(DiscoveryPageTest, NeitherListGivesTheFailedStateWithARetryAndOneIsEnough) {
    api().fail(QMGroupEndpoints::groupTags, 500);
    api().onEnvelope(QMGroupEndpoints::recommendedSections, 0, "busy");
    auto page = std::make_shared<QMDiscoverGroupViewController>();
    pushScreen(page);
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(page) == QMLoadingView::kStatusFailed; }));
    driver().runUntilIdle();
    EXPECT_FALSE(driver().findAll(QMLoadingViewIds::loading, page->view()).empty());
    screenshot("group_discovery_failed");

    // The retry asks for both again; the sections alone are enough to show the page.
    api().onEnvelope(QMGroupEndpoints::recommendedSections, 1, "", discoverySections());
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, page)));
    ASSERT_TRUE(runUntil([&] { return !page->recommondedGroupsArray.empty(); }));
    driver().runUntilIdle();
    EXPECT_TRUE(driver().findAll(QMLoadingViewIds::loading, page->view()).empty());
    EXPECT_EQ(api().count(QMGroupEndpoints::groupTags), 2u);
    EXPECT_TRUE(driver().findText("学校小组"));
    EXPECT_EQ(driver().find(QMDiscoverGroupIds::table, page)->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).size.height, 65);
}

class GroupsByTypeContainerTest : public GroupsTest {
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        copyAppImages();
        LocationTestHandle::reset();
        LocationTestHandle::setServicesEnabled(true);
        LocationTestHandle::setAuthorizationStatus(kCLAuthorizationStatusAuthorizedWhenInUse);
        LocationTestHandle::setLocation(30.27, 120.15);
        CLPlacemark hangzhou;
        hangzhou.ISOcountryCode = "CN";
        hangzhou.locality = "杭州市";
        LocationTestHandle::addPlace(30.27, 120.15, hangzhou);
        api().onEnvelope(QMGroupEndpoints::groupList, 1, "", discoveryGroups(1, 4));
        api().onEnvelope("basic_area_list", 1, "", Json::array({{{"id", "3301"}, {"area_name", "杭州"}}}));
    }
};

TEST_F(GroupsByTypeContainerTest, TabsAndSwipesKeepPageAndSegmentInStep) {
    auto type = groupCategories(discoveryTypes(1))[0];
    auto screen = std::make_shared<QMGroupByTagMainViewController>();
    screen->model = type;
    pushScreen(screen);
    ASSERT_TRUE(runUntil([&] { return api().count(QMGroupEndpoints::groupList) > 0; }));
    driver().runUntilIdle();
    EXPECT_EQ(screen->recommendedViewController->type, 0u);
    EXPECT_EQ(screen->nearbyViewController->type, 1u);
    EXPECT_EQ(screen->recommendedViewController->model, type);
    EXPECT_EQ(screen->nearbyViewController->model, type);
    EXPECT_EQ(screen->mainViewController->currentIndex(), 0);
    EXPECT_EQ(driver().findOne(QMGroupByTagMainIds::tabStrip)->selectedSegmentIndex(), 0);
    screenshot("groups_by_type_recommended");

    tapSegment(driver().findOne(QMGroupByTagMainIds::tabStrip)->tabControl, 1);
    driver().runUntilIdle();
    EXPECT_EQ(screen->mainViewController->currentIndex(), 1);
    EXPECT_EQ(discoveryEvents("group_group_types_neighbour").size(), 1u);
    ASSERT_TRUE(runUntil([&] { return api().count(QMGroupEndpoints::groupList) > 1; }));
    driver().runUntilIdle();
    screenshot("groups_by_type_nearby");

    // A swipe back selects "推荐" and records nothing.
    driver().dragScrollView(screen->mainViewController->scrollView(), {300, 0});
    driver().runUntilIdle();
    EXPECT_EQ(screen->mainViewController->currentIndex(), 0);
    EXPECT_EQ(driver().findOne(QMGroupByTagMainIds::tabStrip)->selectedSegmentIndex(), 0);
    EXPECT_TRUE(discoveryEvents("group_group_types_recommend").empty());
    navigation()->popToRootViewControllerAnimated(false);
    expectReleasedAfterPop(screen);
}

TEST_F(DiscoveryPageTest, TheMessagesTabOpensTheDiscoveryPage) {
    api().onEnvelope(QMGroupEndpoints::groupTags, 1, "", discoveryTypes(4));
    api().onEnvelope(QMGroupEndpoints::recommendedSections, 1, "", discoverySections());
    auto messages = std::make_shared<QMMyGroupsViewController>();
    pushScreen(messages);
    driver().advance(1);
    EXPECT_EQ(messages->title(), "消息");
    ASSERT_TRUE(driver().tapText("发现群组"));
    driver().advance(1);
    auto page = top<QMDiscoverGroupViewController>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->hidesBottomBarWhenPushed);
    ASSERT_TRUE(runUntil([&] { return page->typesArray.size() == 4u; }));
    EXPECT_EQ(AnalyticsRecorder::entries("MobClick", "event").back().name, "group_find_groups");
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);

    // The older search entry, which no control reaches yet.
    api().onEnvelope(QMGroupEndpoints::hotWords, 1, "", Json::array({"晨读"}));
    messages->didClickSearchButton();
    driver().advance(1);
    auto search = top<SearchGroupViewController>();
    ASSERT_TRUE(search);
    EXPECT_EQ(search->title(), "搜索小组");
}
