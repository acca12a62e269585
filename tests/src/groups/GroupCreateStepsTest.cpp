// The older creation steps: name, category grid, the tag picker with its one-to-three rule and
// its commit mode.
#include "platform/device/CLLocationManager.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/groups/discovery/QMCreateGroupViewController.h"
#include "src/groups/discovery/QMTeamCreateCommitViewController.h"
#include "src/groups/discovery/QMTeamCreateViewController.h"
#include "src/groups/discovery/QMTeamSelectTypeViewController.h"
#include "src/groups/discovery/QMTeamTypeCollectionViewCell.h"
#include "src/groups/api/QMTeamTypeModel.h"
#include "src/net/account/QMAgreementDeclareViewController.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupsTestSupport.h"

#include <filesystem>

namespace {
Json createStepsCategories() {
    Json tags = Json::array();
    for (int i = 1; i <= 5; ++i) tags.push_back({{"id", "t" + std::to_string(i)}, {"parent_id", "1"}, {"name", "标签" + std::to_string(i)}});
    return Json::array({{{"id", "1"}, {"parent_id", "0"}, {"name", "备考党"}, {"path_img", ""}, {"tag", tags}},
                        {{"id", "2"}, {"parent_id", "0"}, {"name", "啥都有"}, {"path_img", ""}, {"tag", Json::array()}}});
}
}  // namespace

class GroupCreateStepsTest : public GroupsTest {
public:
    using GroupsTest::api;
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        logIn("1001", false);
        api().onEnvelope(QMGroupEndpoints::groupTags, 1, "", createStepsCategories());
    }
    // The grid item showing that text on the screen.
    std::shared_ptr<UIView> item(const std::shared_ptr<UIViewController>& screen, const std::string& name) {
        auto label = driver().find([&](const UIView& v) {
            return dynamic_cast<const UILabel*>(&v) && UIDriver::textOf(v) == name && v.isDescendantOfView(screen->view());
        });
        for (auto v = label; v; v = v->superview()) {
            if (std::dynamic_pointer_cast<UICollectionViewCell>(v)) return v;
        }
        return nullptr;
    }
    std::shared_ptr<QMTeamSelectTypeDetailViewController> openPicker(unsigned long nextType) {
        auto picker = std::make_shared<QMTeamSelectTypeDetailViewController>();
        picker->model = groupCategories(createStepsCategories())[0];
        picker->nextType = nextType;
        picker->registerInfo = std::make_shared<QMTeamRegisterInfo>();
        pushScreen(picker);
        driver().advance(1);
        return picker;
    }
};

TEST_F(GroupCreateStepsTest, NameThenCategoryThenTagsReachTheConfirmScreen) {
    auto name = std::make_shared<QMTeamCreateViewController>();
    pushScreen(name);
    driver().advance(1);
    EXPECT_FALSE(driver().findOne(QMTeamCreateIds::nextButton)->isEnabled());
    driver().type(driver().find(QMTeamCreateIds::nameField, name), "  晨读 ");
    ASSERT_TRUE(driver().tap(driver().findOne(QMTeamCreateIds::nextButton)));
    driver().advance(1);
    auto grid = top<QMTeamSelectTypeViewController>();
    ASSERT_TRUE(grid);
    ASSERT_TRUE(runUntil([&] { return grid->teamTypes.size() == 2; }));
    driver().runUntilIdle();
    EXPECT_EQ(grid->title(), "选择小组类型");
    EXPECT_EQ(grid->registerInfo->groupName, "晨读");
    screenshot("group_create_categories");

    // Coming back and tapping another category replaces the category in the shared data.
    ASSERT_TRUE(driver().tap(item(grid, "啥都有")));
    driver().advance(1);
    EXPECT_EQ(grid->registerInfo->categoryID, "2");
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);
    ASSERT_TRUE(driver().tap(item(grid, "备考党")));
    driver().advance(1);
    EXPECT_EQ(grid->registerInfo->groupType, "备考党");
    EXPECT_EQ(grid->registerInfo->categoryID, "1");
    auto picker = top<QMTeamSelectTypeDetailViewController>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->registerInfo, grid->registerInfo);
    EXPECT_FALSE(driver().findOne(QMTeamSelectTypeDetailIds::doneButton)->isEnabled());
    ASSERT_TRUE(driver().tap(item(picker, "标签2")));
    ASSERT_TRUE(driver().tap(item(picker, "标签4")));
    EXPECT_TRUE(driver().findOne(QMTeamSelectTypeDetailIds::doneButton)->isEnabled());
    screenshot("group_create_tag_picker");
    ASSERT_TRUE(driver().tap(driver().findOne(QMTeamSelectTypeDetailIds::doneButton)));
    driver().advance(1);
    auto confirm = top<QMTeamCreateCommitViewController>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->title(), "确认信息");
    EXPECT_EQ(confirm->model->groupName, "晨读");
    EXPECT_EQ(confirm->model->categoryName, "备考党");
    EXPECT_EQ(confirm->model->tagID, "t2,t4");
    EXPECT_EQ(confirm->model->tagName, "标签2,标签4");
    EXPECT_FALSE(confirm->model->areaID);

    api().onEnvelope(QMGroupEndpoints::addGroup, 1, "ok");
    ASSERT_TRUE(driver().tap(driver().findOne(QMTeamCreateCommitIds::commitButton)));
    ASSERT_TRUE(waitForRequest("group_add"));
    EXPECT_FALSE(api().last(QMGroupEndpoints::addGroup).hasParam("area_id"));
    EXPECT_EQ(api().last(QMGroupEndpoints::addGroup).param("tag_id"), "t2,t4");
    ASSERT_TRUE(runUntil([&] { return navigation()->viewControllers().size() == 1; }));
}

TEST_F(GroupCreateStepsTest, OneToThreeTagsPassAndAFourthIsRefused) {
    auto picker = openPicker(0);
    for (const char* name : {"标签1", "标签2", "标签3", "标签5"}) ASSERT_TRUE(driver().tap(item(picker, name)));
    ASSERT_TRUE(driver().tap(driver().findOne(QMTeamSelectTypeDetailIds::doneButton)));
    EXPECT_TRUE(driver().findText("最多选择3个标签"));
    EXPECT_EQ(top<QMTeamSelectTypeDetailViewController>(), picker);
    EXPECT_TRUE(picker->registerInfo->tagArray.empty());
    EXPECT_EQ(picker->chosenTags().size(), 4u);
    // Deselecting down to none disables the button again.
    driver().advance(3);
    for (const char* name : {"标签1", "标签2", "标签3", "标签5"}) ASSERT_TRUE(driver().tap(item(picker, name)));
    EXPECT_FALSE(driver().findOne(QMTeamSelectTypeDetailIds::doneButton)->isEnabled());
}

TEST_F(GroupCreateStepsTest, CommitModeHandsBackTheChosenTags) {
    struct Case { std::vector<std::string> taps; std::string ids; };
    const Case cases[] = {{{"标签1", "标签3", "标签5"}, "t1,t3,t5"}, {{"标签2"}, "t2"}};
    for (const auto& c : cases) {
        auto picker = std::make_shared<QMTeamSelectTypeDetailViewController>();
        picker->model = groupCategories(createStepsCategories())[0];
        picker->nextType = 1;
        std::string ids;
        std::size_t count = 0;
        picker->getNewTagsParamsBlock = [&](const std::string& value) { ids = value; };
        picker->newTagsArrayBlock = [&](const auto& tags) { count = tags.size(); };
        // Tags the group has now are shown selected, yet the button waits for a tap.
        picker->selectedTags = {picker->model->tagArray[3]};
        pushScreen(picker);
        driver().advance(1);
        EXPECT_EQ(picker->chosenTags().size(), 1u);
        EXPECT_FALSE(driver().findOne(QMTeamSelectTypeDetailIds::doneButton)->isEnabled());
        EXPECT_EQ(UIDriver::textOf(*driver().findOne(QMTeamSelectTypeDetailIds::doneButton)), "确定");
        ASSERT_TRUE(driver().tap(item(picker, "标签4")));   // deselects the preset tag
        for (const auto& name : c.taps) ASSERT_TRUE(driver().tap(item(picker, name)));
        ASSERT_TRUE(driver().tap(driver().findOne(QMTeamSelectTypeDetailIds::doneButton)));
        driver().advance(1);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(count, c.taps.size());
        EXPECT_NE(top<QMTeamSelectTypeDetailViewController>(), picker);
        expectReleasedAfterPop(picker);
    }
}

TEST_F(GroupCreateStepsTest, CategoryFailuresAreShown) {
    struct Case { std::function<void(GroupCreateStepsTest&)> arrange; const char* text; };
    const Case cases[] = {{[](auto& t) { t.api().onEnvelope(QMGroupEndpoints::groupTags, 0, "暂时不能创建"); }, "暂时不能创建"},
                          {[](auto& t) { t.api().fail(QMGroupEndpoints::groupTags, 500); }, "网络异常，请检查网络后重试"}};
    for (const auto& c : cases) {
        c.arrange(*this);
        auto grid = std::make_shared<QMTeamSelectTypeViewController>();
        pushScreen(grid);
        ASSERT_TRUE(runUntil([&] { return driver().findText(c.text) != nullptr; })) << c.text;
        EXPECT_TRUE(grid->teamTypes.empty());
        navigation()->popToRootViewControllerAnimated(false);
        expectReleasedAfterPop(grid);
    }
}

TEST_F(GroupCreateStepsTest, NameRules) {
    struct Case { const char* typed; std::optional<std::string> handedOn; };
    const Case cases[] = {
        {"2017", std::nullopt},          {"  2017  ", std::nullopt},   {"   ", std::nullopt},
        {"20 17", std::nullopt},         {"\u0661\u0662\u0663", std::nullopt},   // digits of another script
        {"2017a", "2017a"},              {"a2017", "a2017"},           {"20a17", "20a17"},
        {" 晨读小组 ", "晨读小组"},      {"English 2017", "English 2017"},
    };
    for (const auto& c : cases) {
        auto name = std::make_shared<QMTeamCreateViewController>();
        pushScreen(name);
        driver().advance(1);
        driver().type(driver().find(QMTeamCreateIds::nameField, name), c.typed);
        ASSERT_TRUE(driver().findOne(QMTeamCreateIds::nextButton)->isEnabled()) << c.typed;
        ASSERT_TRUE(driver().tap(driver().findOne(QMTeamCreateIds::nextButton))) << c.typed;
        driver().advance(1);
        if (!c.handedOn) {
            const auto alerts = UIAlertView::visibleAlertViews();
            ASSERT_EQ(alerts.size(), 1u) << c.typed;
            EXPECT_EQ(alerts[0]->title, "提示");
            EXPECT_EQ(alerts[0]->message, "小组名称含有不合法的字符");
            ASSERT_TRUE(driver().tapText("确定")) << c.typed;
            driver().advance(1);
            EXPECT_EQ(top<QMTeamCreateViewController>(), name) << c.typed;
            EXPECT_EQ(api().count(QMGroupEndpoints::groupTags), 0u) << c.typed;
        } else {
            auto grid = top<QMTeamSelectTypeViewController>();
            ASSERT_TRUE(grid) << c.typed;
            EXPECT_EQ(grid->registerInfo->groupName, *c.handedOn);
            EXPECT_EQ(name->navigationItem()->backBarButtonItem()->title, "");
        }
        navigation()->popToRootViewControllerAnimated(false);
        driver().advance(1);
        expectReleasedAfterPop(name);
        api().clearLog();
    }
}

TEST_F(GroupCreateStepsTest, NameFieldKeepsSixteenCharactersAndTheButtonFollowsIt) {
    auto name = std::make_shared<QMTeamCreateViewController>();
    pushScreen(name);
    driver().advance(1);
    EXPECT_TRUE(driver().find(QMTeamCreateIds::nameField, name)->isFirstResponder());   // the keyboard is up at once
    EXPECT_FALSE(driver().findOne(QMTeamCreateIds::nextButton)->isEnabled());
    driver().type(driver().find(QMTeamCreateIds::nameField, name), "a");
    EXPECT_TRUE(driver().findOne(QMTeamCreateIds::nextButton)->isEnabled());
    driver().deleteBackward(driver().find(QMTeamCreateIds::nameField, name));
    EXPECT_FALSE(driver().findOne(QMTeamCreateIds::nextButton)->isEnabled());

    // Typing a 17th character, or pasting a long name, leaves the first 16.
    driver().type(driver().find(QMTeamCreateIds::nameField, name), "abcdefghijklmnopq");
    driver().advance(0.1);
    EXPECT_EQ(driver().find(QMTeamCreateIds::nameField, name)->text(), "abcdefghijklmnop");
    driver().find(QMTeamCreateIds::nameField, name)->setText("");
    driver().find(QMTeamCreateIds::nameField, name)->insertText("一二三四五六七八九十一二三四五六七八九十");
    driver().advance(0.1);
    EXPECT_EQ(driver().find(QMTeamCreateIds::nameField, name)->text(), "一二三四五六七八九十一二三四五六");
    // A character of two units at the edge goes whole.
    driver().find(QMTeamCreateIds::nameField, name)->setText("");
    driver().find(QMTeamCreateIds::nameField, name)->insertText("123456789012345😀");
    driver().advance(0.1);
    EXPECT_EQ(driver().find(QMTeamCreateIds::nameField, name)->text(), "123456789012345");
    EXPECT_TRUE(driver().findOne(QMTeamCreateIds::nextButton)->isEnabled());

    // The clear button empties the field and disables the button.
    driver().find(QMTeamCreateIds::nameField, name)->clearButtonTapped();
    EXPECT_EQ(driver().find(QMTeamCreateIds::nameField, name)->text(), "");
    EXPECT_FALSE(driver().findOne(QMTeamCreateIds::nextButton)->isEnabled());
    driver().type(driver().find(QMTeamCreateIds::nameField, name), "晨读");
    screenshot("group_create_name_step");
    // A tap on the screen hides the keyboard.
    driver().tapAt(CGPointMake(200, 400));
    EXPECT_FALSE(driver().find(QMTeamCreateIds::nameField, name)->isFirstResponder());
}

TEST_F(GroupCreateStepsTest, TheAgreementLineOpensTheGroupAgreement) {
    auto name = std::make_shared<QMTeamCreateViewController>();
    pushScreen(name);
    driver().advance(1);
    EXPECT_EQ(name->title(), "创建小组");
    ASSERT_TRUE(driver().tap(name->groupProtocolBtn));
    driver().advance(1);
    auto page = top<QMAgreementDeclareViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "小组使用协议");
    EXPECT_TRUE(page->hidesBottomBarWhenPushed);
    ASSERT_TRUE(page->msg);
    EXPECT_EQ(page->msg->rfind("【小组使用协议】", 0), 0u);
    EXPECT_NE(page->msg->find("九、"), std::string::npos);
}

TEST_F(GroupCreateStepsTest, TheConfirmScreenSendsThePositionOnlyOnceKnown) {
    struct Case { const char* name; std::function<void()> arrange; double wait; std::optional<std::string> lat, lon; };
    const Case cases[] = {
        {"before the answer",
         [] {
             // The user has not yet answered the location question.
             LocationTestHandle::setAuthorizationStatus(kCLAuthorizationStatusNotDetermined);
             LocationTestHandle::setAuthorizationAnswer(kCLAuthorizationStatusNotDetermined);
         },
         2, std::nullopt, std::nullopt},
        {"after a fix", [] { LocationTestHandle::setLocation(31.2, 121.5); }, 2,
         "31.200000", "121.500000"},
        {"after a failure", [] { LocationTestHandle::clearLocation(); }, 2, "0", "0"},
    };
    for (const auto& c : cases) {
        LocationTestHandle::reset();
        c.arrange();
        auto confirm = std::make_shared<QMTeamCreateCommitViewController>();
        confirm->model = std::make_shared<QMCreateGroupInfoModel>();
        confirm->model->groupName = "晨读";
        confirm->model->categoryID = "1";
        confirm->model->categoryName = "备考党";
        confirm->model->tagID = "t2,t4";
        confirm->model->tagName = "标签2,标签4";
        pushScreen(confirm);
        driver().advance(c.wait);
        api().onEnvelope(QMGroupEndpoints::addGroup, 0, "稍后再试");
        ASSERT_TRUE(driver().tap(driver().findOne(QMTeamCreateCommitIds::commitButton))) << c.name;
        ASSERT_TRUE(waitForRequest("group_add")) << c.name;
        const auto sent = api().last(QMGroupEndpoints::addGroup);
        EXPECT_EQ(sent.hasParam("latitude"), c.lat.has_value()) << c.name;
        EXPECT_EQ(sent.hasParam("longitude"), c.lon.has_value()) << c.name;
        if (c.lat) { EXPECT_EQ(sent.param("latitude"), *c.lat) << c.name; }
        if (c.lon) { EXPECT_EQ(sent.param("longitude"), *c.lon) << c.name; }
        EXPECT_FALSE(sent.hasParam("area_id")) << c.name;
        EXPECT_EQ(sent.param("name"), "晨读");
        EXPECT_EQ(sent.param("tag_id"), "t2,t4");
        ASSERT_TRUE(runUntil([&] { return driver().findText("稍后再试") != nullptr; })) << c.name;
        EXPECT_EQ(top<QMTeamCreateCommitViewController>(), confirm);
        navigation()->popToRootViewControllerAnimated(false);
        driver().advance(3);
        expectReleasedAfterPop(confirm);
        api().clearLog();
    }
}

TEST_F(GroupCreateStepsTest, TheConfirmScreenLooksRight) {
    auto confirm = std::make_shared<QMTeamCreateCommitViewController>();
    confirm->model = std::make_shared<QMCreateGroupInfoModel>();
    confirm->model->groupName = "晨读打卡小组";
    confirm->model->categoryName = "备考党";
    confirm->model->tagName = "四六级,考研";
    confirm->model->areaName = "浙江 杭州";
    pushScreen(confirm);
    driver().advance(1);
    EXPECT_EQ(confirm->title(), "确认信息");
    EXPECT_FALSE(driver().find(QMTeamCreateCommitIds::table, confirm)->userInteractionEnabled);
    EXPECT_EQ(UIDriver::textOf(*driver().findOne(QMTeamCreateCommitIds::commitButton)), "提交");
    for (const char* text : {"创建人", "小明", "名称", "晨读打卡小组", "类别", "备考党", "标签", "四六级,考研", "所在地区", "浙江 杭州"})
        EXPECT_TRUE(driver().findText(text)) << text;
    screenshot("group_create_confirm_rows");
}

TEST_F(GroupCreateStepsTest, ASecondSubmitWhileCreatingSendsNothing) {
    auto confirm = std::make_shared<QMTeamCreateCommitViewController>();
    confirm->model = std::make_shared<QMCreateGroupInfoModel>();
    confirm->model->groupName = "晨读";
    pushScreen(confirm);
    driver().advance(2);
    api().onEnvelope(QMGroupEndpoints::addGroup, 0, "名称已被占用");
    api().hold(QMGroupEndpoints::addGroup);
    ASSERT_TRUE(driver().tap(driver().findOne(QMTeamCreateCommitIds::commitButton)));
    ASSERT_TRUE(waitForRequest("group_add"));
    ASSERT_TRUE(driver().tap(driver().findOne(QMTeamCreateCommitIds::commitButton)));   // the bar's button is above the busy HUD
    api().release(QMGroupEndpoints::addGroup);
    ASSERT_TRUE(runUntil([&] { return driver().findText("名称已被占用") != nullptr; }));
    driver().advance(1);
    EXPECT_EQ(api().count(QMGroupEndpoints::addGroup), 1u);
    // After the answer the user may try again.
    driver().advance(3);
    ASSERT_TRUE(driver().tap(driver().findOne(QMTeamCreateCommitIds::commitButton)));
    ASSERT_TRUE(waitForRequest("group_add", 2));
}
