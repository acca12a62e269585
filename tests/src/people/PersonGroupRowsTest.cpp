// A person's groups: the joined-groups reply, the group row on the personal page's info tab and
// in the whole list of joined groups, and a group record stored as a row of the local team list.
#include "platform/core/Json.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/model/QMGroupDatabaseModel.h"
#include "src/groups/QMGroupsScreens.h"
#include "src/groups/api/QMMyTeamDatabaseManager.h"
#include "src/groups/discovery/QMGroupJoinApplyViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/people/personpage/QMPersonHotGroupTableViewCell.h"
#include "src/model/QMRecommondedGroupModel.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/people/personpage/QMMyCommonWholeViewController.h"
#include "src/people/personpage/QMPersonHomePageHeaderView.h"
#include "src/people/QMPersonHomePageViewModel.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "tests/support/app/ApiTest.h"

namespace {

// Two groups as "group_memberGroupList" and the personal page's modules give them: one full,
// one with an empty introduction and no counts.
Json personGroups() {
    return Json::parse(R"([
        {"id": "31", "uid": "7", "name": "英语角", "image": "", "info": "每天一起练口语", "limit_num": 100, "cur_num": 12,
         "weekliveness": "860"},
        {"id": "32", "uid": "8", "name": "配音社", "image": "", "info": "", "weekliveness": "0"}])");
}

std::shared_ptr<QMPersonHotGroupTableViewCell> groupRow(UITableView& table, NSInteger section, NSInteger row) {
    table.layoutIfNeeded();
    return std::dynamic_pointer_cast<QMPersonHotGroupTableViewCell>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, section)));
}

void expectRowsOfPersonGroups(ScreenDriver& driver, UITableView& table, NSInteger section) {
    auto full = groupRow(table, section, 0);
    ASSERT_TRUE(full);
    EXPECT_EQ(driver.find(QMPersonHotGroupCellIds::title, full)->text(), "英语角");
    EXPECT_EQ(driver.find(QMPersonHotGroupCellIds::description, full)->text(), "每天一起练口语");
    EXPECT_EQ(driver.find(QMPersonHotGroupCellIds::weekLiveness, full)->text(), "860");
    EXPECT_EQ(driver.find(QMPersonHotGroupCellIds::groupNumber, full)->text(), "小组号:31");
    EXPECT_EQ(driver.find(QMPersonHotGroupCellIds::memberCount, full)->text(), "12/100");
    ASSERT_TRUE(full->model);
    EXPECT_EQ(full->model->identifier, "31");
    auto bare = groupRow(table, section, 1);
    ASSERT_TRUE(bare);
    EXPECT_EQ(driver.find(QMPersonHotGroupCellIds::description, bare)->text(), "暂无小组介绍");
    EXPECT_EQ(driver.find(QMPersonHotGroupCellIds::memberCount, bare)->text(), "0/0");
    EXPECT_EQ(driver.find(QMPersonHotGroupCellIds::groupNumber, bare)->text(), "小组号:32");
}

class PersonGroupRowsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        registerGroupsRoutes();
        copyAppImages();
        logIn("1001");
    }
};

TEST_F(PersonGroupRowsTest, JoinedGroupsReplyKeepsItsCountAndTakesOnlyGroupObjects) {
    struct Case {
        const char* name;
        Json data;
        std::optional<long long> groupNum;
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases = {
        {"count and groups", Json{{"group_num", 45}, {"lists", personGroups()}}, 45, {"31", "32"}},
        {"no lists keeps the count", Json{{"group_num", 3}}, 3, {}},
        {"a null list", Json{{"group_num", 3}, {"lists", nullptr}}, 3, {}},
        {"count as text", Json{{"group_num", "7"}, {"lists", Json::array()}}, 7, {}},
        {"count beyond 32 bits", Json{{"group_num", 4294967297LL}}, 4294967297LL, {}},
        {"no count", Json{{"lists", Json::array({{{"id", "5"}}})}}, std::nullopt, {"5"}},
        {"a null count keeps the groups", Json{{"group_num", nullptr}, {"lists", Json::array({{{"id", "6"}}})}}, std::nullopt, {"6"}},
    };
    for (const auto& c : cases) {
        auto model = QMModelAdapter::modelOfClass<QMPersonGroupDataModel>(c.data);
        ASSERT_TRUE(model) << c.name;
        EXPECT_EQ(model->groupNum, c.groupNum) << c.name;
        std::vector<std::string> ids;
        for (const auto& group : model->lists) ids.push_back(group->identifier);
        EXPECT_EQ(ids, c.ids) << c.name;
    }
}

TEST_F(PersonGroupRowsTest, WholeListRowsShowEveryFieldWithTheirLineAndHidingItChangesNothingElse) {
    api().onEnvelope(QMPeopleEndpoints::joinedGroups, 1, "ok", Json{{"group_num", 2}, {"lists", personGroups()}});
    auto list = std::make_shared<QMMyCommonWholeViewController>();
    list->userID = "2002";
    list->myType = 0;
    pushScreen(list);
    ASSERT_TRUE(runUntil([&] { return list->WholeArray.size() == 2; }));
    driver().runUntilIdle();
    expectRowsOfPersonGroups(driver(), *driver().find(QMMyCommonWholeIds::table, list), 0);
    auto row = groupRow(*driver().find(QMMyCommonWholeIds::table, list), 0, 0);
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->hideCustomSeperator());
    EXPECT_TRUE(driver().isVisible(driver().find(QMPersonHotGroupCellIds::separator, row)));
    screenshot("person_groups_whole_list");

    const auto frames = [&] {
        std::vector<CGRect> out;
        for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{driver().find(QMPersonHotGroupCellIds::cover, row), driver().find(QMPersonHotGroupCellIds::title, row), driver().find(QMPersonHotGroupCellIds::description, row),
                                                                            driver().find(QMPersonHotGroupCellIds::memberCount, row), driver().find(QMPersonHotGroupCellIds::groupNumber, row), driver().find(QMPersonHotGroupCellIds::weekLiveness, row)})
            out.push_back(v->frame());
        return out;
    };
    const auto before = frames();
    row->setHideCustomSeperator(true);
    row->layoutIfNeeded();
    EXPECT_TRUE(row->hideCustomSeperator());
    EXPECT_TRUE(driver().find(QMPersonHotGroupCellIds::separator, row)->isHidden());
    EXPECT_EQ(frames(), before);
    EXPECT_EQ(driver().find(QMPersonHotGroupCellIds::title, row)->text(), "英语角");
    EXPECT_EQ(driver().find(QMPersonHotGroupCellIds::memberCount, row)->text(), "12/100");
}

TEST_F(PersonGroupRowsTest, PersonalPageInfoTabShowsTheGroupRowsWithoutTheirLine) {
    api().onEnvelope(QMPeopleEndpoints::memberIndex, 1, "ok", Json{{"nickname", "小明"}, {"uid", "2002"}, {"sex", 1}});
    api().onEnvelope("member_show_list_top", 1, "ok", Json::array());
    api().onEnvelope("member_my_show_list", 1, "ok", Json::array());
    NSUserDefaults::standardUserDefaults()->setObject(Json(true), "kQMAppNotReviewStatusKey");
    api().onEnvelope(QMPeopleEndpoints::modules, 1, "ok", Json::array({{{"moudel", "group"}, {"num", 2}, {"group", personGroups()}}}));
    auto page = QMPersonHomePageViewController::create("2002");
    ASSERT_TRUE(page);
    pushScreen(page);
    ASSERT_TRUE(waitForRequest("member_my_show_list"));
    driver().runUntilIdle();
    auto control = driver().find(QMPersonHomeHeaderIds::tabControlView, page)->tabControl;
    const CGRect r = control->frameForSegment(1);
    driver().tapAt(control->convertPoint({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr));
    ASSERT_TRUE(runUntil([&] { return page->viewModel->groupsArray.size() == 2; }));
    driver().runUntilIdle();
    auto table = driver().find(QMPersonHomeIds::tableView, page);
    table->scrollToRowAtIndexPath({5, 1}, UITableViewScrollPosition::Bottom, false);
    driver().runUntilIdle();
    expectRowsOfPersonGroups(driver(), *table, 5);
    auto row = groupRow(*table, 5, 0);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->hideCustomSeperator());
    EXPECT_FALSE(driver().isVisible(driver().find(QMPersonHotGroupCellIds::separator, row)));
    EXPECT_TRUE(driver().findText("加入的小组（2）"));
    screenshot("person_page_group_rows");

    // The group opened from here says so when its join is asked for.
    api().onEnvelope(QMGroupEndpoints::groupDetail, 1, "", Json{{"id", "31"}, {"name", "英语角"}, {"level", "0"}});
    api().onEnvelope(QMGroupEndpoints::memberList, 1, "", Json::array());
    MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
    ASSERT_TRUE(driver().tap(row));
    driver().runUntilIdle();
    auto profile = top<QMGroupJoinApplyViewController>();
    ASSERT_TRUE(profile);
    EXPECT_TRUE(profile->isFromPersonHomePage);
    ASSERT_TRUE(runUntil([&] { return profile->model && profile->model->level.has_value(); }));
    driver().runUntilIdle();
    bool tapped = false;
    for (int attempt = 0; attempt < 5 && !tapped; ++attempt) tapped = driver().tapText("申请加入小组");
    ASSERT_TRUE(tapped);
    std::vector<std::string> events;
    for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) events.push_back(e.name);
    EXPECT_NE(std::find(events.begin(), events.end(), "potrait_info_group_apply_join"), events.end());
    EXPECT_EQ(std::find(events.begin(), events.end(), "click_apply_join_group"), events.end());
}

TEST_F(PersonGroupRowsTest, GroupRecordBecomesATeamListRowAndSurvivesTheDatabase) {
    auto group = QMModelAdapter::modelOfClass<QMHotGroupModel>(Json{{"id", "31"}, {"uid", "7"}, {"name", "英语角 'A'"},
                                                                     {"image", "http://img/31.png"}, {"info", "x"}, {"level", "1"}});
    ASSERT_TRUE(group);
    auto row = group->toDatabaseModel();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->identifier, "31");
    EXPECT_EQ(row->adminId, "7");
    EXPECT_EQ(row->groupName, "英语角 'A'");
    EXPECT_EQ(row->imageUrlString, "http://img/31.png");
    EXPECT_FALSE(row->gotyeId);
    // The row's keys are the table's columns.
    const Json json = QMModelAdapter::JSONDictionaryFromModel(*row);
    EXPECT_EQ(json.value("identifier", ""), "31");
    EXPECT_EQ(json.value("admin_id", ""), "7");
    EXPECT_EQ(json.value("team_name", ""), "英语角 'A'");
    EXPECT_EQ(json.value("image_url", ""), "http://img/31.png");

    ASSERT_TRUE(QMMyTeamDatabaseManager::saveTeamToDB(*row));
    ASSERT_TRUE(QMMyTeamDatabaseManager::saveTeamToDB(*QMHotGroupModel().toDatabaseModel()));
    auto stored = QMMyTeamDatabaseManager::getTeamModelFromDB("31");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->adminId, "7");
    EXPECT_EQ(stored->groupName, "英语角 'A'");
    EXPECT_EQ(stored->imageUrlString, "http://img/31.png");
    EXPECT_FALSE(stored->gotyeId);
    EXPECT_EQ(QMMyTeamDatabaseManager::getAllTeamsFromDB().size(), 2u);
}

}  // namespace
