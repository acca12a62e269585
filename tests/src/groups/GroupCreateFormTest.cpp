// The tag records, the tag grid (one tag per category, its click events, the marked current
// tag) and the create-group form: its checks, city texts, the one tag over the whole form, the
// agreement and the confirm screen that creates the group.
#include "platform/core/Text.h"
#include "platform/device/CLLocationManager.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/groups/discovery/QMCreateGroupViewController.h"
#include "src/groups/discovery/QMGroupEditTagViewController.h"
#include "src/groups/discovery/QMGroupTagsTableViewCell.h"
#include "src/groups/discovery/QMTeamCreateCommitViewController.h"
#include "src/groups/discovery/QMTeamTypeCollectionViewCell.h"
#include "src/groups/api/QMTeamTypeModel.h"
#include "src/profile/api/QMSwitchLocationService.h"
#include "src/profile/places/QMSwitchLocationViewController.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupsTestSupport.h"

#include <cmath>
#include <filesystem>

namespace {
Json createFormTags(const std::string& prefix, int count) {
    Json tags = Json::array();
    for (int i = 1; i <= count; ++i) {
        tags.push_back({{"id", prefix + std::to_string(i)}, {"parent_id", prefix}, {"name", prefix + "标签" + std::to_string(i)}});
    }
    return tags;
}

Json createFormCategories() {
    return Json::array({{{"id", "1"}, {"parent_id", "0"}, {"name", "备考党"}, {"path_img", ""},
                         {"tag", Json::array({{{"id", "11"}, {"parent_id", "1"}, {"name", "四六级"}},
                                              {{"id", "12"}, {"parent_id", "1"}, {"name", "考研"}},
                                              {{"id", "13"}, {"parent_id", "1"}, {"name", "托福雅思"}},
                                              {{"id", "14"}, {"parent_id", "1"}, {"name", "其他"}}})}},
                        {{"id", "2"}, {"parent_id", "0"}, {"name", "啥都有"}, {"path_img", ""},
                         {"tag", Json::array({{{"id", "21"}, {"parent_id", "2"}, {"name", "美剧"}},
                                              {{"id", "22"}, {"parent_id", "2"}, {"name", "诗歌"}},
                                              {{"id", "23"}, {"parent_id", "2"}, {"name", "爱唱歌"}},
                                              {{"id", "24"}, {"parent_id", "2"}, {"name", "晨晚报"}},
                                              {{"id", "25"}, {"parent_id", "2"}, {"name", "漫画"}}})}},
                        {{"id", "3"}, {"parent_id", "0"}, {"name", "空类别"}, {"path_img", ""}, {"tag", Json::array()}}});
}

std::vector<std::string> createFormEvents() {
    std::vector<std::string> out;
    for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) {
        if (e.name.rfind("group_find", 0) == 0) out.push_back(e.name + " " + e.detail);
    }
    return out;
}
}  // namespace

class GroupCreateFormTest : public GroupsTest {
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        logIn("1001", false);
        // The city texts come from the bundle's province list (the fixture's bundle has it).
        api().onEnvelope(QMGroupEndpoints::groupTags, 1, "", createFormCategories());
        api().onEnvelope("basic_area_list", 1, "",
                         Json::array({{{"id", "330100"}, {"area_name", "杭州"}}, {{"id", "1100"}, {"area_name", "北京"}},
                                      {{"id", "9999"}, {"area_name", "远方"}}}));
    }
    std::shared_ptr<QMCreateGroupViewController> openForm() {
        auto form = std::make_shared<QMCreateGroupViewController>();
        pushScreen(form);
        EXPECT_TRUE(runUntil([&] { return driver().find(QMCreateGroupIds::table, form)->numberOfSections() == 3; }));
        driver().runUntilIdle();
        return form;
    }
    // The tag pill showing that name inside the screen.
    std::shared_ptr<UIView> pill(const std::shared_ptr<UIViewController>& screen, const std::string& name) {
        return driver().find([&](const UIView& v) {
            return dynamic_cast<const QMTeamTypeDetailCollectionViewCell*>(&v) &&
                   UIDriver::textOf(*static_cast<const QMTeamTypeDetailCollectionViewCell&>(v).label) == name &&
                   v.isDescendantOfView(screen->view());
        });
    }
    bool looksSelected(const std::shared_ptr<UIView>& view) {
        auto cell = std::dynamic_pointer_cast<QMTeamTypeDetailCollectionViewCell>(view);
        return cell && cell->contentView()->backgroundColor() == QMStyleSheet::currentStyleSheet()->color_1 &&
               driver().find(QMTeamTypeDetailCellIds::name, cell)->textColor() == UIColor::whiteColor();
    }
    void pickCity(const std::shared_ptr<QMCreateGroupViewController>& form, const std::string& name) {
        ASSERT_TRUE(driver().tap(driver().find(QMCreateGroupIds::area, form)));
        driver().runUntilIdle();
        auto picker = top<QMSwitchLocationViewController>();
        ASSERT_TRUE(picker);
        ASSERT_TRUE(runUntil([&] { return driver().findText(name) != nullptr; }));
        driver().runUntilIdle();
        ASSERT_TRUE(driver().tapText(name));
        ASSERT_TRUE(runUntil([&] { return top<QMCreateGroupViewController>() == form; }));
        driver().advance(1);
    }
};

TEST_F(GroupCreateFormTest, TagRecordsMeasureTheirNamesAndMapTheReply) {
    auto categories = groupCategories(createFormCategories());
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(categories[0]->identifier, "1");
    EXPECT_EQ(categories[0]->parentId, "0");
    EXPECT_EQ(categories[1]->name, "啥都有");
    ASSERT_EQ(categories[1]->tagArray.size(), 5u);
    const auto& tag = categories[1]->tagArray[0];
    EXPECT_EQ(tag->identifier, "21");
    EXPECT_EQ(tag->parentId, "2");
    EXPECT_FALSE(tag->isSelected);
    EXPECT_GT(tag->textSize.width, 20);
    EXPECT_GT(tag->textSize.height, 10);
    EXPECT_TRUE(categories[2]->tagArray.empty());
    EXPECT_TRUE(groupCategories(Json("no list")).empty());

    // Made in code: the size follows each name; a size set afterwards replaces it.
    QMTeamTagModel made;
    made.setName("全部");
    const CGSize two = made.textSize;
    made.setName("全部的小组");
    EXPECT_GT(made.textSize.width, two.width);
    made.textSize = CGSize{40, 20};
    EXPECT_EQ(made.textSize.width, 40);
}

TEST_F(GroupCreateFormTest, EachTagSendsTheEventsOfItsLines) {
    struct Case { const char* tag; const char* category; std::vector<std::pair<std::string, std::string>> events; };
    const Case cases[] = {
        {"美剧", "啥都有", {{"group_findgroup_all", "A=America"}, {"group_findgroup_film", "click=America"}}},
        {"其他", "备考党", {{"group_findchgroup_exam", "click=other"}}},
        {"其他", "没有这一类", {}},
        {"其他", "其他", {{"group_findgroup_other", "click=other"}}},
        {"诗歌", "其他", {{"group_findgroup_all", "A=poem"}, {"group_findgroup_other", "click=poetry"}}},
        {"大学", "学校机构", {{"group_findgroup_school", "click=university"}}},
        {"培训机构", "学校机构", {{"group_findgroup_school", "click=training"}}},
        {"不存在的标签", "啥都有", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<std::string, std::string>> got;
        for (const auto& [event, attributes] : QMGroupTagsTableViewCell::analyticsEventsForTag(c.tag, c.category)) {
            ASSERT_EQ(attributes.size(), 1u);
            got.push_back({event, attributes.begin()->first + "=" + attributes.begin()->second});
        }
        EXPECT_EQ(got, c.events) << c.tag << " in " << c.category;
    }
}

TEST_F(GroupCreateFormTest, OneTagOverTheWholeFormWithRowsSizedByTagCount) {
    auto form = openForm();
    EXPECT_EQ(form->title(), "创建小组");
    EXPECT_FALSE(api().last(QMGroupEndpoints::groupTags).hasQuery("category_id"));
    // Rows: 4 tags one line, 5 tags two lines, none just the margin.
    EXPECT_EQ(*form->tableViewHeightForRowAtIndexPath(*driver().find(QMCreateGroupIds::table, form), {0, 0}), 60);
    EXPECT_EQ(*form->tableViewHeightForRowAtIndexPath(*driver().find(QMCreateGroupIds::table, form), {1, 0}), 95);
    EXPECT_EQ(*form->tableViewHeightForRowAtIndexPath(*driver().find(QMCreateGroupIds::table, form), {2, 0}), 25);
    EXPECT_TRUE(driver().findText("备考党"));
    EXPECT_TRUE(driver().findText("啥都有"));

    const std::size_t eventsBefore = createFormEvents().size();
    ASSERT_TRUE(driver().tap(pill(form, "考研")));
    driver().runUntilIdle();
    EXPECT_TRUE(looksSelected(pill(form, "考研")));

    ASSERT_TRUE(driver().tap(pill(form, "美剧")));
    driver().runUntilIdle();
    EXPECT_TRUE(looksSelected(pill(form, "美剧")));
    EXPECT_FALSE(looksSelected(pill(form, "考研")));
    // The third tag of a category whose first was selected: only the third stays.
    ASSERT_TRUE(driver().tap(pill(form, "爱唱歌")));
    driver().runUntilIdle();
    for (const char* tag : {"四六级", "考研", "托福雅思", "其他", "美剧", "诗歌", "晨晚报", "漫画"})
        EXPECT_FALSE(looksSelected(pill(form, tag))) << tag;
    EXPECT_TRUE(looksSelected(pill(form, "爱唱歌")));
    auto events = createFormEvents();
    events.erase(events.begin(), events.begin() + long(eventsBefore));
    ASSERT_EQ(events.size(), 4u);
    EXPECT_NE(events[0].find("group_findchgroup_exam"), std::string::npos);
    EXPECT_NE(events[1].find("group_findgroup_all"), std::string::npos);
    EXPECT_NE(events[2].find("group_findgroup_film"), std::string::npos);
    // Rows never look selected.
    auto row = driver().find(QMCreateGroupIds::table, form)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1));
    ASSERT_TRUE(row);
    row->setSelected(true);
    EXPECT_FALSE(row->isSelected());
}

TEST_F(GroupCreateFormTest, NextChecksNameCityAndTagInThatOrder) {
    auto form = openForm();
    auto next = [&](const char* expected) {
        driver().advance(3);
        ASSERT_TRUE(driver().tap(driver().findOne(QMCreateGroupIds::nextButton)));
        EXPECT_TRUE(driver().findText(expected)) << expected;
        EXPECT_EQ(top<QMCreateGroupViewController>(), form);
        driver().advance(3);
    };
    next("请输入小组名");
    ASSERT_TRUE(driver().tap(driver().find(QMCreateGroupIds::nameField, form)));
    driver().type(driver().find(QMCreateGroupIds::nameField, form), "  \n ");
    next("请输入小组名");
    driver().type(driver().find(QMCreateGroupIds::nameField, form), " 晨读 ");
    next("请选择城市");
    pickCity(form, "远方");   // an id with no city text still counts as chosen
    EXPECT_EQ(driver().find(QMCreateGroupIds::areaField, form)->text(), "");
    next("请选择标签");
    ASSERT_TRUE(driver().tap(pill(form, "考研")));
    ASSERT_TRUE(driver().tap(pill(form, "四六级")));
    pickCity(form, "杭州");
    EXPECT_EQ(driver().find(QMCreateGroupIds::areaField, form)->text(), "浙江 杭州");
    screenshot("group_create_form");
    driver().advance(3);
    ASSERT_TRUE(driver().tap(driver().findOne(QMCreateGroupIds::nextButton)));
    driver().advance(1);
    auto confirm = top<QMTeamCreateCommitViewController>();
    ASSERT_TRUE(confirm);
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"创建人", "小明"}, {"名称", "晨读"}, {"类别", "备考党"}, {"标签", "四六级"}, {"所在地区", "浙江 杭州"}};
    EXPECT_EQ(confirm->rows(), rows);
    EXPECT_TRUE(driver().findText("浙江 杭州"));
    // Back on the form (the bar's back arrow), every choice is kept.
    ASSERT_TRUE(driver().tap(driver().find([&](const UIView& v) {
        return dynamic_cast<const UIButton*>(&v) && v.frame().origin.x < 20 &&
               v.isDescendantOfView(navigation()->navigationBar());
    })));
    driver().advance(1);
    EXPECT_EQ(top<QMCreateGroupViewController>(), form);
    EXPECT_TRUE(looksSelected(pill(form, "四六级")));
    EXPECT_EQ(driver().find(QMCreateGroupIds::areaField, form)->text(), "浙江 杭州");
    // and the confirm screen shows them again.
    driver().advance(3);
    ASSERT_TRUE(driver().tap(driver().findOne(QMCreateGroupIds::nextButton)));
    driver().advance(1);
    ASSERT_TRUE(top<QMTeamCreateCommitViewController>());
    EXPECT_EQ(top<QMTeamCreateCommitViewController>()->rows(), rows);
}

TEST_F(GroupCreateFormTest, CityTextsOfIds) {
    struct Case { const char* id; std::optional<std::string> text; };
    const Case cases[] = {{"1100", "北京"}, {"1200", "天津"}, {"3100", "上海"}, {"5000", "重庆"},
                          {"330100", "浙江 杭州"}, {"440300", "广东 深圳"}, {"110100", "北京 北京城区"}, {"0", std::nullopt}, {"9999", std::nullopt},
                          {"", std::nullopt}, {"abc", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(QMCreateGroupViewController::getLocationProvinces(c.id), c.text) << c.id;
}

TEST_F(GroupCreateFormTest, RefusedAndFailedRepliesLeaveTheFormUsable) {
    api().onEnvelope(QMGroupEndpoints::groupTags, 0, "类别暂不可用");
    auto form = std::make_shared<QMCreateGroupViewController>();
    pushScreen(form);
    ASSERT_TRUE(runUntil([&] { return driver().findText("类别暂不可用") != nullptr; }));
    EXPECT_EQ(driver().find(QMCreateGroupIds::table, form)->numberOfSections(), 0);
    driver().advance(3);

    // The agreement: a refusal and a failure both say so; an answer opens the page.
    api().onEnvelope("basic_html5", 0, "no");
    ASSERT_TRUE(driver().tap(driver().find(QMCreateGroupIds::agreementButton, form)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("获取协议失败") != nullptr; }));
    EXPECT_EQ(top<QMCreateGroupViewController>(), form);
    driver().advance(3);
    api().fail("basic_html5", 500);
    ASSERT_TRUE(driver().tap(driver().find(QMCreateGroupIds::agreementButton, form)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("获取协议失败") != nullptr; }));
    driver().advance(3);
    api().clearFaults("basic_html5");
    api().onEnvelope("basic_html5", 1, "", {{"group_use_url", "http://127.0.0.1:9/agreement.html"}});
    ASSERT_TRUE(driver().tap(driver().find(QMCreateGroupIds::agreementButton, form)));
    ASSERT_TRUE(runUntil([&] { return top<QMCommonWebViewController>() != nullptr; }));
    auto web = top<QMCommonWebViewController>();
    EXPECT_EQ(web->titleStr, "小组使用协议");
    EXPECT_EQ(web->urlString, "http://127.0.0.1:9/agreement.html");
    EXPECT_TRUE(web->hidesBottomBarWhenPushed);
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);

    api().fail(QMGroupEndpoints::groupTags, 500);
    auto again = std::make_shared<QMCreateGroupViewController>();
    pushScreen(again);
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络异常，请检查网络后重试") != nullptr; }));
    EXPECT_EQ(driver().find(QMCreateGroupIds::table, again)->numberOfSections(), 0);
}

TEST_F(GroupCreateFormTest, TheConfirmScreenCreatesTheGroupOrSaysWhy) {
    auto form = openForm();
    driver().type(driver().find(QMCreateGroupIds::nameField, form), "晨读");
    ASSERT_TRUE(driver().tap(pill(form, "考研")));
    pickCity(form, "北京");
    ASSERT_TRUE(driver().tap(driver().findOne(QMCreateGroupIds::nextButton)));
    driver().advance(1);
    auto confirm = top<QMTeamCreateCommitViewController>();
    ASSERT_TRUE(confirm);
    screenshot("group_create_confirm");

    api().onEnvelope(QMGroupEndpoints::addGroup, 0, "你已经创建过小组了");
    ASSERT_TRUE(driver().tap(driver().findOne(QMTeamCreateCommitIds::commitButton)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("你已经创建过小组了") != nullptr; }));
    EXPECT_EQ(top<QMTeamCreateCommitViewController>(), confirm);
    const auto sent = api().last(QMGroupEndpoints::addGroup);
    EXPECT_EQ(sent.param("name"), "晨读");
    EXPECT_EQ(sent.param("category_id"), "1");
    EXPECT_EQ(sent.param("tag_id"), "12");
    EXPECT_EQ(sent.param("area_id"), "1100");
    EXPECT_FALSE(sent.param("latitude").empty());

    driver().advance(3);
    api().fail(QMGroupEndpoints::addGroup, 500);
    ASSERT_TRUE(driver().tap(driver().findOne(QMTeamCreateCommitIds::commitButton)));
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络异常，请检查网络后重试") != nullptr; }));

    driver().advance(3);
    api().clearFaults(QMGroupEndpoints::addGroup);
    api().onEnvelope(QMGroupEndpoints::addGroup, 1, "ok");
    ASSERT_TRUE(driver().tap(driver().findOne(QMTeamCreateCommitIds::commitButton)));
    ASSERT_TRUE(runUntil([&] { return navigation()->viewControllers().size() == 1; }));
    expectReleasedAfterPop(confirm);
    expectReleasedAfterPop(form);
}

TEST_F(GroupCreateFormTest, TheTagChangeScreenMarksTheCurrentTag) {
    // Only the first category of the reply is shown.
    const Json all = createFormCategories();
    api().onEnvelope(QMGroupEndpoints::groupTags, 1, "", Json::array({all[1], all[0]}));
    auto screen = std::make_shared<QMGroupEditTagViewController>();
    screen->categoryID = "2";
    screen->originTagID = "23";
    screen->setTitle("啥都有");
    pushScreen(screen);
    ASSERT_TRUE(runUntil([&] { return pill(screen, "爱唱歌") != nullptr; }));
    driver().runUntilIdle();
    EXPECT_EQ(api().last(QMGroupEndpoints::groupTags).param("category_id"), "2");
    EXPECT_TRUE(driver().findText("漫画"));
    EXPECT_FALSE(driver().findText("四六级"));
    EXPECT_EQ(*screen->tableViewHeightForRowAtIndexPath(*driver().find(QMGroupEditTagIds::table, screen), {0, 0}), 95);
    EXPECT_TRUE(looksSelected(pill(screen, "爱唱歌")));
    EXPECT_FALSE(looksSelected(pill(screen, "美剧")));
    screenshot("group_tag_change");
}

TEST_F(GroupCreateFormTest, TagChangeRowHeightsFollowTheTagCount) {
    struct Case { int tags; CGFloat height; };
    const Case cases[] = {{0, 25}, {1, 60}, {4, 60}, {5, 95}, {8, 95}, {9, 130}};
    for (const auto& c : cases) {
        api().onEnvelope(QMGroupEndpoints::groupTags, 1, "",
                         Json::array({{{"id", "7"}, {"parent_id", "0"}, {"name", "七"}, {"tag", createFormTags("7", c.tags)}}}));
        auto screen = std::make_shared<QMGroupEditTagViewController>();
        screen->categoryID = "7";
        const auto asked = api().count(QMGroupEndpoints::groupTags);
        pushScreen(screen);
        ASSERT_TRUE(runUntil([&] { return api().count(QMGroupEndpoints::groupTags) > asked && !shownLoading(screen); })) << c.tags;
        driver().runUntilIdle();
        EXPECT_EQ(driver().find(QMGroupEditTagIds::table, screen)->numberOfRowsInSection(0), 1);
        EXPECT_EQ(driver().find(QMGroupEditTagIds::table, screen)->rectForRowAtIndexPath({0, 0}).size.height, c.height) << c.tags;
        navigation()->popToRootViewControllerAnimated(false);
        expectReleasedAfterPop(screen);
    }
}

TEST_F(GroupCreateFormTest, TagChangeHandsBackOnlyANewTag) {
    api().onEnvelope(QMGroupEndpoints::groupTags, 1, "", Json::array({createFormCategories()[1]}));
    std::vector<std::pair<std::string, std::string>> handed;
    auto screen = std::make_shared<QMGroupEditTagViewController>();
    screen->categoryID = "2";
    screen->originTagID = "23";
    screen->groupID = "501";
    screen->editTagSuccessBlock = [&](const std::string& id, const std::string& name) { handed.emplace_back(id, name); };
    pushScreen(screen);
    ASSERT_TRUE(runUntil([&] { return pill(screen, "爱唱歌") != nullptr; }));
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tap(pill(screen, "爱唱歌")));   // the group's tag: the screen stays
    driver().advance(1);
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(top<QMGroupEditTagViewController>(), screen);
    ASSERT_TRUE(driver().tap(pill(screen, "漫画")));
    driver().advance(1);
    const std::vector<std::pair<std::string, std::string>> once = {{"25", "漫画"}};
    EXPECT_EQ(handed, once);
    EXPECT_NE(top<QMGroupEditTagViewController>(), screen);
    // The screen itself sent no change; its own sending operation asks for the group's new tag.
    EXPECT_EQ(api().count(QMGroupEndpoints::editInfo), 0u);
    long status = -1;
    api().onEnvelope(QMGroupEndpoints::editInfo, 1, "ok", GroupsTest::groupJson());
    screen->modifyTagWithNewTag("25", [&](const QMReply<QMHotGroupModel>& reply) { status = reply.status; }, nullptr);
    ASSERT_TRUE(runUntil([&] { return status == 1; }));
    const auto sent = api().last(QMGroupEndpoints::editInfo);
    EXPECT_EQ(sent.param("id"), "501");
    EXPECT_EQ(sent.param("category_id"), "2");
    EXPECT_EQ(sent.param("tag_id"), "25");
    expectReleasedAfterPop(screen);
}

TEST_F(GroupCreateFormTest, TagChangeRefusalsAndFailuresLeaveAClearState) {
    api().onEnvelope(QMGroupEndpoints::groupTags, 0, "类别暂不可用");
    auto refused = std::make_shared<QMGroupEditTagViewController>();
    refused->categoryID = "2";
    pushScreen(refused);
    ASSERT_TRUE(runUntil([&] { return driver().findText("类别暂不可用") != nullptr; }));
    EXPECT_EQ(driver().find(QMGroupEditTagIds::table, refused)->rectForRowAtIndexPath({0, 0}).size.height, 25);
    EXPECT_FALSE(shownLoading(refused));
    navigation()->popToRootViewControllerAnimated(false);
    driver().advance(3);
    expectReleasedAfterPop(refused);

    // A failed request: the network hint, then the failed state whose button asks again.
    api().fail(QMGroupEndpoints::groupTags, 500);
    auto failed = std::make_shared<QMGroupEditTagViewController>();
    failed->categoryID = "2";
    failed->originTagID = "23";
    pushScreen(failed);
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络异常，请检查网络后重试") != nullptr; }));
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(failed) == QMLoadingView::kStatusFailed; }));
    driver().advance(3);
    screenshot("group_tag_change_failed");
    api().clearFaults(QMGroupEndpoints::groupTags);
    api().onEnvelope(QMGroupEndpoints::groupTags, 1, "", Json::array({createFormCategories()[1]}));
    const auto asked = api().count(QMGroupEndpoints::groupTags);
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, failed)));
    ASSERT_TRUE(runUntil([&] { return pill(failed, "爱唱歌") != nullptr; }));
    driver().runUntilIdle();
    EXPECT_EQ(api().count(QMGroupEndpoints::groupTags), asked + 1);
    EXPECT_TRUE(looksSelected(pill(failed, "爱唱歌")));
}
