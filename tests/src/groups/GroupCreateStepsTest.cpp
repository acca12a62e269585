// The older creation steps: name, category grid, the tag picker with its one-to-three rule and
// its commit mode.
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/groups/discovery/QMCreateGroupViewController.h"
#include "src/groups/discovery/QMTeamCreateCommitViewController.h"
#include "src/groups/discovery/QMTeamSelectTypeViewController.h"
#include "src/groups/discovery/QMTeamTypeCollectionViewCell.h"
#include "src/groups/discovery/QMTeamTypeModel.h"
#include "tests/src/groups/GroupsTestSupport.h"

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
        api().onEnvelope("group_tag", 1, "", createStepsCategories());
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
        picker->model = QMTeamTypeModel::categoriesFromData(createStepsCategories())[0];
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
    ASSERT_TRUE(driver().tap(name->nextButton));
    EXPECT_TRUE(driver().findText("请输入小组名称"));
    driver().advance(3);
    driver().type(name->nameField, "  晨读\n");
    ASSERT_TRUE(driver().tap(name->nextButton));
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
    EXPECT_FALSE(picker->rightButton->isEnabled());
    ASSERT_TRUE(driver().tap(item(picker, "标签2")));
    ASSERT_TRUE(driver().tap(item(picker, "标签4")));
    EXPECT_TRUE(picker->rightButton->isEnabled());
    screenshot("group_create_tag_picker");
    ASSERT_TRUE(driver().tap(picker->rightButton));
    driver().advance(1);
    auto confirm = top<QMTeamCreateCommitViewController>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->title(), "确认信息");
    EXPECT_EQ(confirm->model->groupName, "晨读");
    EXPECT_EQ(confirm->model->categoryName, "备考党");
    EXPECT_EQ(confirm->model->tagID, "t2,t4");
    EXPECT_EQ(confirm->model->tagName, "标签2,标签4");
    EXPECT_FALSE(confirm->model->areaID);

    api().onEnvelope("group_add", 1, "ok");
    ASSERT_TRUE(driver().tap(confirm->commitButton));
    ASSERT_TRUE(waitForRequest("group_add"));
    EXPECT_FALSE(api().last("group_add").hasParam("area_id"));
    EXPECT_EQ(api().last("group_add").param("tag_id"), "t2,t4");
    ASSERT_TRUE(runUntil([&] { return navigation()->viewControllers().size() == 1; }));
}

TEST_F(GroupCreateStepsTest, OneToThreeTagsPassAndAFourthIsRefused) {
    auto picker = openPicker(0);
    for (const char* name : {"标签1", "标签2", "标签3", "标签5"}) ASSERT_TRUE(driver().tap(item(picker, name)));
    ASSERT_TRUE(driver().tap(picker->rightButton));
    EXPECT_TRUE(driver().findText("最多选择3个标签"));
    EXPECT_EQ(top<QMTeamSelectTypeDetailViewController>(), picker);
    EXPECT_TRUE(picker->registerInfo->tagArray.empty());
    EXPECT_EQ(picker->chosenTags().size(), 4u);
    // Deselecting down to none disables the button again.
    driver().advance(3);
    for (const char* name : {"标签1", "标签2", "标签3", "标签5"}) ASSERT_TRUE(driver().tap(item(picker, name)));
    EXPECT_FALSE(picker->rightButton->isEnabled());
}

TEST_F(GroupCreateStepsTest, CommitModeHandsBackTheChosenTags) {
    struct Case { std::vector<std::string> taps; std::string ids; };
    const Case cases[] = {{{"标签1", "标签3", "标签5"}, "t1,t3,t5"}, {{"标签2"}, "t2"}};
    for (const auto& c : cases) {
        auto picker = std::make_shared<QMTeamSelectTypeDetailViewController>();
        picker->model = QMTeamTypeModel::categoriesFromData(createStepsCategories())[0];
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
        EXPECT_FALSE(picker->rightButton->isEnabled());
        EXPECT_EQ(UIDriver::textOf(*picker->rightButton), "确定");
        ASSERT_TRUE(driver().tap(item(picker, "标签4")));   // deselects the preset tag
        for (const auto& name : c.taps) ASSERT_TRUE(driver().tap(item(picker, name)));
        ASSERT_TRUE(driver().tap(picker->rightButton));
        driver().advance(1);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(count, c.taps.size());
        EXPECT_NE(top<QMTeamSelectTypeDetailViewController>(), picker);
        expectGone(picker);
    }
}

TEST_F(GroupCreateStepsTest, CategoryFailuresAreShown) {
    struct Case { std::function<void(GroupCreateStepsTest&)> arrange; const char* text; };
    const Case cases[] = {{[](auto& t) { t.api().onEnvelope("group_tag", 0, "暂时不能创建"); }, "暂时不能创建"},
                          {[](auto& t) { t.api().fail("group_tag", 500); }, "网络异常，请检查网络后重试"}};
    for (const auto& c : cases) {
        c.arrange(*this);
        auto grid = std::make_shared<QMTeamSelectTypeViewController>();
        pushScreen(grid);
        ASSERT_TRUE(runUntil([&] { return driver().findText(c.text) != nullptr; })) << c.text;
        EXPECT_TRUE(grid->teamTypes.empty());
        navigation()->popToRootViewControllerAnimated(false);
        expectGone(grid);
    }
}
