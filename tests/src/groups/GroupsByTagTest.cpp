// Groups of a category by tag: the all-tags entry, paging, the bar and the dropped grid, and
// the nearby page that waits for the city and the city list.
#include "platform/device/CLLocationManager.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "platform/ui/kit/ModalContainerView.h"
#include "src/groups/discovery/ApplyToJoinClass.h"
#include "src/groups/discovery/QMCreateGroupViewController.h"
#include "src/groups/discovery/QMGroupJoinApplyViewController.h"
#include "src/groups/discovery/QMGroupTagsTableViewCell.h"
#include "src/groups/discovery/QMGroupsByTagViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/QMHotGroupTableViewCell.h"
#include "src/groups/discovery/QMTeamTypeCollectionViewCell.h"
#include "src/groups/api/QMTeamTypeModel.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupsTestSupport.h"

namespace {
Json byTagGroups(int first, int count) {
    Json list = Json::array();
    for (int i = first; i < first + count; ++i) {
        list.push_back({{"id", std::to_string(600 + i)}, {"uid", "1001"}, {"name", "小组" + std::to_string(i)}, {"image", ""},
                        {"info", "一起练口语"}, {"limit_num", 100}, {"cur_num", i}, {"weekliveness", "88"}, {"level", "0"}});
    }
    return list;
}

std::shared_ptr<QMTeamTypeModel> byTagCategory(int tags) {
    Json list = Json::array();
    for (int i = 1; i <= tags; ++i) list.push_back({{"id", std::to_string(40 + i)}, {"name", "标签" + std::to_string(i)}});
    return groupCategories(Json::array({{{"id", "4"}, {"name", "配电影"}, {"tag", list}}}))[0];
}
}  // namespace

class GroupsByTagTest : public GroupsTest {
public:
    using GroupsTest::api;
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        LocationTestHandle::reset();
        LocationTestHandle::setServicesEnabled(true);
        LocationTestHandle::setAuthorizationStatus(kCLAuthorizationStatusAuthorizedWhenInUse);
        LocationTestHandle::setLocation(30.27, 120.15);
        CLPlacemark hangzhou;
        hangzhou.ISOcountryCode = "CN";
        hangzhou.locality = "杭州市";
        LocationTestHandle::addPlace(30.27, 120.15, hangzhou);
        // Pages of 20 until 25 groups are served, by "start".
        api().on(QMGroupEndpoints::groupList, [](const RecordedRequest& request, LoopbackResponse& response) {
            const int start = std::stoi(request.query("start"));
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", byTagGroups(start + 1, std::max(0, std::min(20, 25 - start)))));
        });
        api().onEnvelope("basic_area_list", 1, "",
                         Json::array({{{"id", "3301"}, {"area_name", "杭州"}}, {{"id", "3302"}, {"area_name", "宁波市"}}}));
    }
    std::shared_ptr<QMGroupsByTagViewController> openPage(const std::shared_ptr<QMTeamTypeModel>& category, unsigned long type) {
        auto page = std::make_shared<QMGroupsByTagViewController>();
        page->type = type;
        page->setModel(category);
        pushScreen(page);
        driver().advance(1);
        return page;
    }
    // The rows the list shows.
    NSInteger rows(const std::shared_ptr<QMGroupsByTagViewController>& page) {
        return driver().find(QMGroupsByTagIds::table, page)->numberOfRowsInSection(0);
    }
    // The height of the tag grid heading the list.
    CGFloat gridHeight(const std::shared_ptr<QMGroupsByTagViewController>& page) {
        return driver().find(QMGroupsByTagIds::tags, page)->frame().size.height;
    }
    std::string noticeIcon(const std::shared_ptr<QMGroupsByTagViewController>& page) {
        auto image = driver().find(QMGroupsByTagIds::noticeIcon, page)->image();
        return image ? image->name() : std::string();
    }
    std::shared_ptr<UIView> tagIn(const std::shared_ptr<UIView>& grid, const std::string& name) {
        auto label = driver().find([&](const UIView& v) {
            return dynamic_cast<const UILabel*>(&v) && UIDriver::textOf(v) == name && v.isDescendantOfView(grid);
        });
        for (auto v = label; v; v = v->superview()) {
            if (std::dynamic_pointer_cast<UICollectionViewCell>(v)) return v;
        }
        return nullptr;
    }
};

TEST_F(GroupsByTagTest, AllTagsEntryRowsAndPaging) {
    // No tags: the grid holds "全部" alone and the list asks for every group of the category.
    auto bare = byTagCategory(0);
    auto page = openPage(bare, 0);
    EXPECT_EQ(gridHeight(page), 60);
    ASSERT_EQ(bare->tagArray.size(), 1u);
    EXPECT_EQ(bare->tagArray[0]->name, "全部");
    EXPECT_TRUE(bare->tagArray[0]->isSelected);
    EXPECT_EQ(bare->tagArray[0]->textSize.width, 42.0);
    ASSERT_TRUE(runUntil([&] { return rows(page) == 20; }));
    const auto first = api().last(QMGroupEndpoints::groupList);
    EXPECT_EQ(first.query("category_id"), "4");
    EXPECT_EQ(first.query("tag_id"), "0");
    EXPECT_EQ(first.query("start"), "0");
    EXPECT_EQ(first.query("rows"), "20");
    EXPECT_FALSE(first.hasQuery("area_id"));
    EXPECT_EQ(page->title(), "配电影");
    EXPECT_NE(driver().find(QMGroupsByTagIds::loadMoreFooter, page)->state(), RefreshFooterState::NoMoreData);
    auto row = std::dynamic_pointer_cast<QMHotGroupTableViewCell>(driver().find(QMGroupsByTagIds::table, page)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0)));
    ASSERT_TRUE(row);
    EXPECT_FALSE(driver().find(QMHotGroupCellIds::weekRank, row)->isHidden());
    EXPECT_EQ(driver().find(QMHotGroupCellIds::weekRank, row)->text(), "3");
    EXPECT_EQ(driver().find(QMHotGroupCellIds::title, row)->text(), "小组3");
    EXPECT_EQ(driver().find(QMHotGroupCellIds::groupNumber, row)->text(), "小组号:603");

    driver().find(QMGroupsByTagIds::loadMoreFooter, page)->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return rows(page) == 25; }));
    EXPECT_EQ(api().last(QMGroupEndpoints::groupList).query("start"), "20");
    EXPECT_EQ(driver().find(QMGroupsByTagIds::loadMoreFooter, page)->state(), RefreshFooterState::NoMoreData);

    // A row opens the group's profile with its record.
    driver().find(QMGroupsByTagIds::table, page)->setContentOffset(CGPointMake(0, 0));
    ASSERT_TRUE(driver().tap(driver().find(QMGroupsByTagIds::table, page)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0))));
    driver().advance(1);
    auto profile = top<QMGroupJoinApplyViewController>();
    ASSERT_TRUE(profile);
    ASSERT_TRUE(profile->model);
    EXPECT_EQ(profile->model->identifier, "603");
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);

    // The same category on a second page gets no second all-tags entry.
    auto again = std::make_shared<QMGroupsByTagViewController>();
    again->setModel(bare);
    EXPECT_EQ(bare->tagArray.size(), 1u);
}

TEST_F(GroupsByTagTest, TheBarDropsTheGridAndAChosenTagRefillsTheList) {
    auto category = byTagCategory(5);
    auto page = openPage(category, 0);
    EXPECT_EQ(gridHeight(page), 95);
    ASSERT_TRUE(runUntil([&] { return rows(page) == 20; }));
    driver().find(QMGroupsByTagIds::loadMoreFooter, page)->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return rows(page) == 25; }));
    EXPECT_EQ(driver().find(QMGroupsByTagIds::notice, page)->alpha(), 0);

    driver().dragScrollView(driver().find(QMGroupsByTagIds::table, page), CGPointMake(0, -400));
    driver().advance(1);
    EXPECT_GE(driver().find(QMGroupsByTagIds::table, page)->contentOffset().y, gridHeight(page));
    EXPECT_EQ(driver().find(QMGroupsByTagIds::notice, page)->alpha(), 1);
    EXPECT_EQ(driver().find(QMGroupsByTagIds::noticeLabel, page)->text(), "全部");
    EXPECT_EQ(noticeIcon(page), "public_icon_open");

    ASSERT_TRUE(driver().tap(driver().find(QMGroupsByTagIds::noticeLabel, page)));
    driver().advance(1);
    ASSERT_TRUE(driver().find(QMGroupsByTagIds::unfoldedTags, page));
    EXPECT_EQ(driver().find(QMGroupsByTagIds::unfoldedTags, page)->frame().origin.y, 0);
    EXPECT_EQ(noticeIcon(page), "dropup_menu_icon");
    screenshot("groups_by_tag_dropped");

    const auto before = api().count(QMGroupEndpoints::groupList);
    ASSERT_TRUE(driver().tap(tagIn(driver().find(QMGroupsByTagIds::unfoldedTags, page), "标签3")));
    driver().runUntilIdle();
    EXPECT_EQ(driver().find(QMGroupsByTagIds::noticeLabel, page)->text(), "标签3");
    EXPECT_EQ(driver().find(QMGroupsByTagIds::table, page)->contentOffset().y, 0);
    EXPECT_EQ(noticeIcon(page), "public_icon_open");   // folded again
    EXPECT_TRUE(category->tagArray[3]->isSelected);
    EXPECT_FALSE(category->tagArray[0]->isSelected);
    ASSERT_TRUE(runUntil([&] { return api().count(QMGroupEndpoints::groupList) > before && rows(page) == 20; }));
    const auto sent = api().last(QMGroupEndpoints::groupList);
    EXPECT_EQ(sent.query("tag_id"), "43");
    EXPECT_EQ(sent.query("start"), "0");
    EXPECT_NE(driver().find(QMGroupsByTagIds::loadMoreFooter, page)->state(), RefreshFooterState::NoMoreData);   // reset by the new list
    EXPECT_EQ(driver().find(QMGroupsByTagIds::notice, page)->alpha(), 0);
    EXPECT_TRUE(driver().findAll(QMGroupsByTagIds::unfoldedTags, page->view()).empty());
    // The header grid shows the new mark.
    auto marked = std::dynamic_pointer_cast<QMTeamTypeDetailCollectionViewCell>(tagIn(driver().find(QMGroupsByTagIds::tags, page), "标签3"));
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->label->textColor(), UIColor::whiteColor());
    screenshot("groups_by_tag");
}

TEST_F(GroupsByTagTest, NearbyWaitsForCityAndListThenLoadsTheChosenTag) {
    auto category = byTagCategory(3);
    auto recommended = std::make_shared<QMGroupsByTagViewController>();
    recommended->setModel(category);
    api().hold("basic_area_list");
    auto page = openPage(category, 1);
    EXPECT_EQ(category->tagArray.size(), 4u);   // one all-tags entry for both pages
    // A tag chosen before the city list has arrived sends nothing yet.
    ASSERT_TRUE(driver().tap(tagIn(driver().find(QMGroupsByTagIds::tags, page), "标签2")));
    EXPECT_EQ(api().count(QMGroupEndpoints::groupList), 0u);
    api().release("basic_area_list");
    ASSERT_TRUE(runUntil([&] { return rows(page) == 20; }));
    // The city 杭州市 is looked up without its 市.
    const auto sent = api().last(QMGroupEndpoints::groupList);
    EXPECT_EQ(sent.query("area_id"), "3301");
    EXPECT_EQ(sent.query("tag_id"), "42");
    EXPECT_EQ(driver().find(QMGroupsByTagIds::noticeLabel, page)->text(), "标签2");
}

TEST_F(GroupsByTagTest, NearbyWithoutAPlaceStaysEmptyAndQuiet) {
    struct Case { const char* name; std::function<void(GroupsByTagTest&)> arrange; };
    const Case cases[] = {
        {"location off", [](auto&) { LocationTestHandle::setServicesEnabled(false); }},
        {"city not listed", [](auto& t) { t.api().onEnvelope("basic_area_list", 1, "", Json::array({{{"id", "1"}, {"area_name", "上海"}}})); }},
        {"list failed", [](auto& t) { t.api().fail("basic_area_list", 500); }},
        // The character 市 is dropped from the city before the lookup: a list entry keeping it matches nothing.
        {"listed with 市", [](auto& t) {
             CLPlacemark ningbo;
             ningbo.ISOcountryCode = "CN";
             ningbo.locality = "宁波市";
             LocationTestHandle::setServicesEnabled(true);
             LocationTestHandle::setLocation(29.87, 121.55);
             LocationTestHandle::addPlace(29.87, 121.55, ningbo);
             t.api().clearFaults("basic_area_list");
             t.api().onEnvelope("basic_area_list", 1, "", Json::array({{{"id", "3302"}, {"area_name", "宁波市"}}}));
         }},
    };
    for (const auto& c : cases) {
        c.arrange(*this);
        auto page = openPage(byTagCategory(2), 1);
        driver().advance(3);
        runUntilIdle();
        EXPECT_EQ(api().count(QMGroupEndpoints::groupList), 0u) << c.name;
        EXPECT_EQ(rows(page), 0) << c.name;
        navigation()->popToRootViewControllerAnimated(false);
        expectReleasedAfterPop(page);
    }
}

TEST_F(GroupsByTagTest, RefusedAndFailedPagesKeepTheList) {
    auto page = openPage(byTagCategory(2), 0);
    ASSERT_TRUE(runUntil([&] { return rows(page) == 20; }));
    api().onEnvelope(QMGroupEndpoints::groupList, 0, "分类已关闭");
    driver().find(QMGroupsByTagIds::loadMoreFooter, page)->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return driver().findText("分类已关闭") != nullptr; }));
    EXPECT_EQ(rows(page), 20);
    EXPECT_FALSE(driver().find(QMGroupsByTagIds::loadMoreFooter, page)->isRefreshing());
    driver().advance(3);
    api().fail(QMGroupEndpoints::groupList, 500);
    driver().find(QMGroupsByTagIds::loadMoreFooter, page)->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络异常，请检查网络后重试") != nullptr; }));
    EXPECT_EQ(rows(page), 20);
}

TEST_F(GroupsByTagTest, TheCreateCheckShowsTheCreateConditionToUsersWithoutAPhone) {
    logIn("1001", false);
    auto page = openPage(byTagCategory(2), 0);
    // Reached by no screen: the check is started directly.
    struct Case { const char* name; std::function<void()> serve; const char* outcome; };
    const std::vector<Case> cases = {
        {"no phone", [&] { api().onEnvelope(QMGroupEndpoints::checkCreate, 0, "请先绑定手机号", Json{{"errcode", 101}}); }, "popup"},
        {"other refusal", [&] { api().onEnvelope(QMGroupEndpoints::checkCreate, 0, "今天不能再建小组了", Json{{"errcode", 102}}); }, "今天不能再建小组了"},
        {"failed", [&] { api().fail(QMGroupEndpoints::checkCreate, 500); }, "网络异常，请检查网络后重试"},
        {"allowed", [&] { api().onEnvelope(QMGroupEndpoints::checkCreate, 1, ""); }, "form"},
    };
    for (const auto& c : cases) {
        api().clearFaults(QMGroupEndpoints::checkCreate);
        c.serve();
        page->createMakeGroup();
        const std::string outcome = c.outcome;
        if (outcome == "popup") {
            ASSERT_TRUE(runUntil([&] { return conditionPopupShowing(); })) << c.name;
            EXPECT_TRUE(std::dynamic_pointer_cast<NotInCondition>(driver().findOne(QMConditionPopupIds::popup)));
            EXPECT_TRUE(driver().findText("尚未达到建小组条件"));
            screenshot("groups_by_tag_create_condition");
            ASSERT_TRUE(driver().tap(driver().findOne(QMConditionPopupIds::closeButton)));
            EXPECT_FALSE(conditionPopupShowing());
            // Shown again, its bind button opens the phone binding.
            page->createMakeGroup();
            ASSERT_TRUE(runUntil([&] { return conditionPopupShowing(); }));
            ASSERT_TRUE(driver().tap(driver().findOne(QMConditionPopupIds::bindButton)));
            EXPECT_FALSE(conditionPopupShowing());
            EXPECT_EQ(navigation()->topViewController()->title(), "绑定手机号");
            navigation()->popToViewController(page, false);
            driver().advance(1);
        } else if (outcome == "form") {
            ASSERT_TRUE(runUntil([&] { return top<QMCreateGroupViewController>() != nullptr; })) << c.name;
        } else {
            ASSERT_TRUE(runUntil([&] { return driver().findText(outcome) != nullptr; })) << c.name;
            EXPECT_EQ(top<QMGroupsByTagViewController>(), page) << c.name;
            EXPECT_FALSE(conditionPopupShowing()) << c.name;
            driver().advance(3);
        }
    }
}
