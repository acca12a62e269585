// A contest's video list: opened by the contest form it shows and edits the basket (straight on
// to picking while the basket is empty, back from there landing on the form); opened by a
// contest page it lists the contest's materials, which open in the contest.
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UICollectionView.h"
#include "src/activities/QMDCVideoListViewController.h"
#include "src/activities/contests/QMCreateUserDCViewController.h"
#include "src/groups/tasks/QMAddTaskTableViewController.h"
#include "src/home/api/QMCourseTile.h"
#include "src/media/QMLocalVideoPreviewViewController.h"
#include "src/studio/QMDubbingPublicViewController.h"
#include "src/studio/QMStudioScreens.h"
#include "tests/src/activities/contests/ContestTestSupport.h"

namespace {

class ContestVideoListTest : public ContestScreenTest {
protected:
    void SetUp() override {
        ContestScreenTest::SetUp();
        registerStudioRoutes();   // courses open their material page
        api().onEnvelope("search_category_list", 1, "", Json::array());
    }
    // The list as the contest form opens it, over the form.
    std::shared_ptr<QMDCVideoListViewController> openFromForm() {
        form = std::make_shared<QMCreateUserDCViewController>();
        pushScreen(form);
        QMSpecialTaskTools::setMaxAllowMultiSelectCount(10);
        auto list = std::make_shared<QMDCVideoListViewController>();
        list->setTitle("添加视频");
        list->addToDubCompetition = true;
        list->fromCreateDC = true;
        pushScreen(list);
        driver().advance(1);
        return list;
    }
    std::shared_ptr<UIButton> checkBox(const std::shared_ptr<QMDCVideoListViewController>& list, NSInteger i) {
        auto card = driver().find(QMDCVideoListIds::grid, list)->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(i, 0));
        return card ? driver().find(QMCourseTileIds::checkButton, card) : nullptr;
    }
    std::vector<std::string> shown(const std::shared_ptr<QMDCVideoListViewController>& list) {
        std::vector<std::string> ids;
        for (const auto& row : list->items) ids.push_back(row->identifier);
        return ids;
    }
    void tick(const std::shared_ptr<QMDCVideoListViewController>& list, NSInteger i) {
        auto box = checkBox(list, i);
        ASSERT_TRUE(box);
        ASSERT_TRUE(driver().tap(box));
    }
    std::shared_ptr<QMCreateUserDCViewController> form;
};

TEST_F(ContestVideoListTest, AnEmptyBasketGoesStraightToPickingAndBackLandsOnTheForm) {
    auto list = openFromForm();
    auto chooser = top<QMAddTaskTableViewController>();
    ASSERT_TRUE(chooser);
    EXPECT_TRUE(chooser->addToDubCompetition);
    EXPECT_TRUE(chooser->fromNull);
    EXPECT_EQ(chooser->title(), "添加视频");
    chooser.reset();
    ASSERT_TRUE(tapBackArrow());
    EXPECT_EQ(topScreen(), form);
    std::weak_ptr<QMDCVideoListViewController> weak = list;
    list.reset();
    driver().advance(1);
    EXPECT_TRUE(weak.expired());
}

TEST_F(ContestVideoListTest, ThePickedVideosShowUntickedAndTicksRemoveThemFromTheBasket) {
    putInBasket(3);
    QMSpecialTaskTools::specialTask()->at(1)->isSelected = true;   // a tick left by a picker
    auto list = openFromForm();
    ASSERT_EQ(topScreen(), list);
    EXPECT_EQ(shown(list), (std::vector<std::string>{"11", "12", "13"}));
    EXPECT_FALSE(list->items[1]->isSelected);
    EXPECT_FALSE(driver().find(QMDCVideoListIds::editButton)->isHidden());
    EXPECT_FALSE(driver().find(QMDCVideoListIds::addButton)->isHidden());
    EXPECT_TRUE(driver().find(QMDCVideoListIds::bottomBar, list)->isHidden());
    EXPECT_TRUE(checkBox(list, 0)->isHidden());
    screenshot("contest_video_list");

    ASSERT_TRUE(driver().tap(driver().find(QMDCVideoListIds::editButton)));
    EXPECT_TRUE(list->isMultiSelectStatus);
    EXPECT_TRUE(driver().find(QMDCVideoListIds::addButton)->isHidden());
    EXPECT_EQ(driver().find(QMDCVideoListIds::editButton)->currentTitle(), "取消");
    EXPECT_EQ(driver().find(QMDCVideoListIds::deleteButton)->currentTitle(), "移除视频（0）");
    EXPECT_FALSE(driver().find(QMDCVideoListIds::deleteButton)->isEnabled());
    EXPECT_EQ(driver().find(QMDCVideoListIds::bottomBar, list)->frame().size.height, QMDCVideoListViewController::kBottomBarHeight);
    tick(list, 2);
    tick(list, 0);
    EXPECT_EQ(driver().find(QMDCVideoListIds::deleteButton)->currentTitle(), "移除视频（2）");
    EXPECT_TRUE(driver().find(QMDCVideoListIds::deleteButton)->isEnabled());
    screenshot("contest_video_list_editing");
    tick(list, 2);
    tick(list, 0);
    EXPECT_EQ(driver().find(QMDCVideoListIds::deleteButton)->currentTitle(), "移除视频（0）");
    EXPECT_FALSE(driver().find(QMDCVideoListIds::deleteButton)->isEnabled());

    // "取消" leaves edit mode with every tick cleared; entering again starts at 0.
    tick(list, 1);
    ASSERT_TRUE(driver().tap(driver().find(QMDCVideoListIds::editButton)));
    EXPECT_FALSE(list->isMultiSelectStatus);
    EXPECT_FALSE(list->items[1]->isSelected);
    EXPECT_TRUE(driver().find(QMDCVideoListIds::bottomBar, list)->isHidden());
    ASSERT_TRUE(driver().tap(driver().find(QMDCVideoListIds::editButton)));
    EXPECT_EQ(driver().find(QMDCVideoListIds::deleteButton)->currentTitle(), "移除视频（0）");

    // Removing asks first; "取消" keeps everything.
    tick(list, 1);
    ASSERT_TRUE(driver().tap(driver().find(QMDCVideoListIds::deleteButton)));
    ASSERT_EQ(UIAlertView::visibleAlertViews().size(), 1u);
    EXPECT_EQ(UIAlertView::visibleAlertViews().front()->message, "是否确认从比赛视频中移除？");
    ASSERT_TRUE(driver().tapText("取消"));
    driver().advance(0.5);
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 3);
    ASSERT_TRUE(driver().tap(driver().find(QMDCVideoListIds::deleteButton)));
    ASSERT_TRUE(driver().tapText("确定"));
    driver().advance(0.5);
    EXPECT_FALSE(list->isMultiSelectStatus);
    EXPECT_EQ(shown(list), (std::vector<std::string>{"11", "13"}));
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 2);

    // Removing every video leaves an empty grid and an empty basket.
    ASSERT_TRUE(driver().tap(driver().find(QMDCVideoListIds::editButton)));
    tick(list, 0);
    tick(list, 1);
    ASSERT_TRUE(driver().tap(driver().find(QMDCVideoListIds::deleteButton)));
    ASSERT_TRUE(driver().tapText("确定"));
    driver().advance(0.5);
    EXPECT_TRUE(list->items.empty());
    EXPECT_EQ(driver().find(QMDCVideoListIds::grid, list)->numberOfItemsInSection(0), 0);
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 0);
}

TEST_F(ContestVideoListTest, TheAddButtonPicksMoreAndTheListShowsThemOnReturn) {
    putInBasket(1);
    auto list = openFromForm();
    ASSERT_TRUE(driver().tap(driver().find(QMDCVideoListIds::addButton)));
    driver().advance(1);
    auto chooser = top<QMAddTaskTableViewController>();
    ASSERT_TRUE(chooser);
    EXPECT_FALSE(chooser->fromNull);
    EXPECT_EQ(chooser->nextButton->currentTitle(), "下一步（1/10）");
    putInBasket(2, 20);
    chooser->updateNextButtonTitle();
    ASSERT_TRUE(driver().tap(chooser->nextButton));
    driver().advance(1);
    EXPECT_EQ(topScreen(), list);
    EXPECT_EQ(shown(list), (std::vector<std::string>{"11", "20", "21"}));
}

TEST_F(ContestVideoListTest, AContestPagesListOpensMaterialsInTheContestAndIgnoresTheBasket) {
    putInBasket(2, 40);   // left over from an unfinished group task
    auto list = std::make_shared<QMDCVideoListViewController>();
    list->setTitle("选择比赛视频");
    list->contestId = "5";
    list->dataItems = {course(7), course(8), course(9)};
    pushScreen(list);
    driver().advance(1);
    EXPECT_EQ(shown(list), (std::vector<std::string>{"7", "8", "9"}));
    EXPECT_TRUE(driver().find(QMDCVideoListIds::editButton)->isHidden());
    EXPECT_TRUE(driver().find(QMDCVideoListIds::addButton)->isHidden());
    ASSERT_TRUE(driver().tapText("视频8"));
    driver().advance(1);
    auto material = top<QMDubbingPublicViewController>();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->courseId(), "8");
    EXPECT_EQ(material->session.contestId, "5");
    material.reset();
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);
    EXPECT_EQ(shown(list), (std::vector<std::string>{"7", "8", "9"}));
}

TEST_F(ContestVideoListTest, InEditModeATapPreviewsTheClip) {
    putInBasket(2);
    auto list = openFromForm();
    api().onEnvelope("course_detail_new", 1, "", Json{{"video", "http://127.0.0.1:1/v.mp4"}, {"title", "视频12"}});
    ASSERT_TRUE(driver().tap(driver().find(QMDCVideoListIds::editButton)));
    ASSERT_TRUE(driver().tapText("视频12"));
    ASSERT_TRUE(runUntil([&] { return bool(top<QMLocalVideoPreviewViewController>()); }));
    EXPECT_EQ(api().last("course_detail_new").param("course_id"), "12");
    EXPECT_EQ(top<QMLocalVideoPreviewViewController>()->remoteVideoPath, "http://127.0.0.1:1/v.mp4");
}

}  // namespace
