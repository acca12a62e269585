// The teachers tab: the rank screen in review mode, the teacher pages with the "老师" / "课程"
// control once the version check allows them, the search button on the first page only, the
// lessons page's analytics event, and the tab bar shown again on the way back.
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "src/app/QMNavigationController.h"
#include "src/app/QMTabBarController.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/lessons/QMLessonsScreens.h"
#include "src/lessons/QMMainCourseEntranceViewController.h"
#include "src/ranks/QMMainRankViewController.h"
#include "src/ranks/QMRanksScreens.h"
#include "src/teachers/api/QMAppReviewStatus.h"
#include "src/teachers/foreign/QMCommonTeacherViewController.h"
#include "src/teachers/foreign/QMForeignersTeacherViewController.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "tests/src/teachers/TeacherPagesFixture.h"
#include "tests/support/app/ApiTest.h"

namespace teachers_tab_test {

std::size_t eventCount(const std::string& name) {
    std::size_t n = 0;
    for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) n += e.name == name;
    return n;
}

class TeachersTabTest : public TeacherPagesTest {
protected:
    void SetUp() override {
        TeacherPagesTest::SetUp();
        registerLessonsRoutes();   // the lessons tab
        registerRanksRoutes();
        Json rows = Json::array();
        for (int i = 1; i <= 10; ++i)
            rows.push_back({{"tch_id", i}, {"nickname", "Teacher " + std::to_string(i)}, {"is_online", 1}, {"star", "4.9"},
                            {"total_online", 7200 * i}, {"country_cn", "加拿大"}, {"level_name", "资深外教"}});
        api().onEnvelope(QMTeacherEndpoints::foreignTeacherList, 1, "ok", rows);
    }
    // The tab as the shell makes it: the root of its own stack in a tab bar.
    std::shared_ptr<QMCommonTeacherViewController> openTab() {
        tab_ = std::make_shared<QMCommonTeacherViewController>();
        stack_ = QMNavigationController::create(tab_);
        tabs_ = std::make_shared<QMTabBarController>();
        tabs_->setViewControllers({stack_});
        show(tabs_);
        driver().runUntilIdle();
        return tab_;
    }
    bool tapTabTitle(NSInteger index) {
        auto control = driver().find(QMCommonTeacherIds::pages, stack_->view());
        const CGRect b = control->bounds();
        const CGPoint inWindow = control->convertPoint({b.size.width * (index == 0 ? 0.25 : 0.75), b.size.height / 2}, nullptr);
        driver().tapAt(inWindow);
        driver().runUntilIdle();
        return true;
    }
    std::shared_ptr<QMCommonTeacherViewController> tab_;
    std::shared_ptr<QMNavigationController> stack_;
    std::shared_ptr<QMTabBarController> tabs_;
};

}  // namespace teachers_tab_test
using namespace teachers_tab_test;

TEST_F(TeachersTabTest, ReviewModeShowsTheRanksUntilTheVersionCheckAllowsTheTeacherPages) {
    auto tab = openTab();
    EXPECT_EQ(tab->tabBarItem()->title, "排行榜");
    EXPECT_EQ(tab->tabBarItem()->image->name(), "tab_toplist");
    EXPECT_EQ(tab->tabBarItem()->selectedImage->name(), "tab_toplist_sel");
    EXPECT_TRUE(std::dynamic_pointer_cast<QMMainRankViewController>(tab->rankViewController));
    EXPECT_FALSE(tab->rankViewController->view()->isHidden());
    EXPECT_EQ(tab->rankViewController->parentViewController(), tab);
    EXPECT_TRUE(tab->pageViewController->view()->isHidden());
    EXPECT_TRUE(tab->tabControlView->isHidden());
    EXPECT_TRUE(driver().find(QMCommonTeacherIds::searchButton, stack_->view())->isHidden());
    EXPECT_EQ(tab->navigationItem()->titleView(), driver().find(QMCommonTeacherIds::ranksTitle, stack_->view()));
    EXPECT_EQ(driver().find(QMCommonTeacherIds::ranksTitle, stack_->view())->text(), "排行榜");
    screenshot("teachers_tab_review");

    // The version check stores YES and tells the tab.
    NSUserDefaults::standardUserDefaults()->setBool(true, kQMAppNotReviewStatusKey);
    NSNotificationCenter::defaultCenter().post(kAppFeaturesNeedShowDidChangeNotification);
    ASSERT_TRUE(waitForRequest("brivo_teacher_list"));
    driver().runUntilIdle();
    EXPECT_EQ(tab->tabBarItem()->title, "学习");
    EXPECT_EQ(tab->tabBarItem()->image->name(), "bar_icon_study_gray");
    EXPECT_EQ(tab->tabBarItem()->selectedImage->name(), "bar_icon_study");
    EXPECT_TRUE(tab->rankViewController->view()->isHidden());
    EXPECT_FALSE(tab->pageViewController->view()->isHidden());
    EXPECT_FALSE(tab->tabControlView->isHidden());
    EXPECT_FALSE(driver().find(QMCommonTeacherIds::searchButton, stack_->view())->isHidden());
    EXPECT_EQ(tab->navigationItem()->titleView(), driver().find(QMCommonTeacherIds::pages, stack_->view()));
    EXPECT_EQ(tab->foreignerViewController->delegateViewController.lock(), tab);
    ASSERT_TRUE(runUntil([&] { return tab->foreignerViewController->teacherArray.size() == 10; }));
    driver().runUntilIdle();
    EXPECT_TRUE(driver().findText("学习"));   // the tab bar shows the item's new title
    screenshot("teachers_tab_teachers");
}

TEST_F(TeachersTabTest, TheLessonsPageHidesTheSearchAndLogsItsEvent) {
    NSUserDefaults::standardUserDefaults()->setBool(true, kQMAppNotReviewStatusKey);
    auto tab = openTab();
    ASSERT_EQ(tab->viewControllers.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<QMForeignersTeacherViewController>(tab->viewControllers[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<QMMainCourseEntranceViewController>(tab->viewControllers[1]));
    EXPECT_FALSE(driver().find(QMCommonTeacherIds::searchButton, stack_->view())->isHidden());

    tapTabTitle(1);
    EXPECT_EQ(tab->pageViewController->currentIndex(), 1);
    EXPECT_TRUE(driver().find(QMCommonTeacherIds::searchButton, stack_->view())->isHidden());
    EXPECT_EQ(eventCount("study_course"), 1u);
    tapTabTitle(0);
    EXPECT_EQ(tab->pageViewController->currentIndex(), 0);
    EXPECT_FALSE(driver().find(QMCommonTeacherIds::searchButton, stack_->view())->isHidden());
    EXPECT_EQ(eventCount("study_course"), 1u);   // "老师" logs nothing

    // Swiping to the lessons page moves the control with it.
    tab->pageViewController->setCurrentIndex(1);
    driver().runUntilIdle();
    EXPECT_EQ(driver().find(QMCommonTeacherIds::pages, stack_->view())->selectedSegmentIndex(), 1);
    EXPECT_TRUE(driver().find(QMCommonTeacherIds::searchButton, stack_->view())->isHidden());

    // A page index beyond the pages is an empty screen.
    auto blank = tab->pagingContainerViewControllerAtIndex(*tab->pageViewController, 5);
    ASSERT_TRUE(blank);
    EXPECT_TRUE(std::dynamic_pointer_cast<QMCommonViewController>(blank));
    EXPECT_NE(blank, tab->viewControllers[1]);
}

TEST_F(TeachersTabTest, TheSearchButtonLaysTheSearchOverTheTabAndTheTabBarComesBack) {
    NSUserDefaults::standardUserDefaults()->setBool(true, kQMAppNotReviewStatusKey);
    auto tab = openTab();
    ASSERT_TRUE(driver().tap(driver().find(QMCommonTeacherIds::searchButton, stack_->view())));
    driver().runUntilIdle();
    auto list = tab->foreignerViewController;
    ASSERT_TRUE(list->searchController);
    EXPECT_EQ(list->searchController->parentViewController(), tab);
    EXPECT_TRUE(tabs_->tabBar()->isHidden());
    // The search covers the room the tab bar left: no empty strip where it was.
    const CGFloat screenHeight = UIScreen::mainScreen()->bounds().size.height;
    auto search = list->searchController->view();
    EXPECT_EQ(CGRectGetMaxY(search->convertRect(search->bounds(), nullptr)), screenHeight);
    list->dubbingSearchCancleSearch();
    driver().runUntilIdle();
    EXPECT_FALSE(tabs_->tabBar()->isHidden());
    EXPECT_EQ(CGRectGetMaxY(tab->view()->convertRect(tab->view()->bounds(), nullptr)), screenHeight - UITabBarHeight);

    // A screen that hid the tab bar: coming back shows it again.
    auto other = std::make_shared<QMCommonViewController>();
    tab->pushViewController(other, false);
    driver().runUntilIdle();
    EXPECT_TRUE(other->hidesBottomBarWhenPushed);
    other->hideTabBar();
    stack_->popViewControllerAnimated(false);
    driver().runUntilIdle();
    EXPECT_FALSE(tabs_->tabBar()->isHidden());
}
