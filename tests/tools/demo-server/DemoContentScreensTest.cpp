// The groups', teachers' and albums' screens over the demo server's sample content, as a logged-in
// sample user opens them: each fills with the content the server made (and is drawn to a PNG
// to look at).
#include "tests/tools/demo-server/DemoServerFixture.h"

#include "src/albums/QMDubbingStrategyViewController.h"
#include "src/albums/QMMyTeachingMaterialsViewController.h"
#include "src/albums/QMSpecialDetailDataModel.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/groups/discovery/QMDiscoverGroupViewController.h"
#include "src/home/QMHomeMainViewController.h"
#include "src/groups/members/QMGroupUnprocessedViewController.h"
#include "src/groups/tasks/QMTeamContributionViewController.h"
#include "src/groups/tasks/QMTeamTaskViewController.h"
#include "src/teachers/records/QMForeignChatRecordViewController.h"
#include "src/teachers/foreign/BVForeignTeacherInfoViewController.h"
#include "src/teachers/foreign/QMForeignersTeacherViewController.h"
#include "src/teachers/foreign/QMTeacherDetailModel.h"
#include "src/teachers/voice/QMDubTeacherInfoViewController.h"
#include "src/foundation/style/QMLocalization.h"
#include "tests/support/ui/ScreenHarness.h"

namespace {

class DemoContentScreensTest : public BasicScreenTest<DemoServerFixture> {
protected:
    void SetUp() override {
        BasicScreenTest<DemoServerFixture>::SetUp();
        if (HasFatalFailure()) return;
        QMLocalization::loadLanguageFiles();
        ASSERT_NO_FATAL_FAILURE(logInAs(0));
    }
    // The pictures of the screen arrive from the server's file store.
    void settleImages() {
        waitUntilQuiet(30);
        driver().runUntilIdle();
    }
};

}  // namespace

TEST_F(DemoContentScreensTest, GroupDiscoveryShowsTheCategoriesAndRecommendedSections) {
    auto page = std::make_shared<QMDiscoverGroupViewController>();
    pushScreen(page);
    ASSERT_TRUE(runUntil([&] { return page->typesArray.size() == 4 && page->recommondedGroupsArray.size() >= 3; }, 30));
    settleImages();
    EXPECT_TRUE(driver().findTextContaining("配音社团"));
    EXPECT_TRUE(driver().findTextContaining("官方推荐"));
    screenshot("demo_group_discovery");
}

TEST_F(DemoContentScreensTest, TheTeachersListAndATeachersPageShowTheSampleTeachers) {
    auto list = std::make_shared<QMForeignersTeacherViewController>();
    pushScreen(list);
    ASSERT_TRUE(runUntil([&] { return list->teacherArray.size() == 4; }, 30));
    settleImages();
    EXPECT_TRUE(driver().findTextContaining("Emma Wilson"));
    screenshot("demo_foreign_teachers");

    auto teacher = std::make_shared<BVForeignTeacherInfoViewController>();
    teacher->teacherId = 2001;
    pushScreen(teacher);
    ASSERT_TRUE(runUntil([&] { return teacher->teacherDetailDataModel && teacher->teacherCourseModel; }, 30));
    settleImages();
    EXPECT_EQ(teacher->teacherDetailDataModel->nickname, "Emma Wilson");
    screenshot("demo_foreign_teacher_page");
}

TEST_F(DemoContentScreensTest, ThePaidAlbumAndItsStrategyShowTheirContent) {
    auto album = std::make_shared<QMSpecialViewController>();
    album->setAlbum_id("101");
    pushScreen(album);
    ASSERT_TRUE(runUntil([&] { return album->items.size() == 2 && album->specialDetailData && !album->specialDetailData->album_title.empty(); }, 30));
    settleImages();
    EXPECT_TRUE(driver().findTextContaining("美剧台词精选"));
    screenshot("demo_paid_album");

    auto strategy = std::make_shared<QMDubbingStrategyViewController>();
    strategy->albumID = "1";
    pushScreen(strategy);
    ASSERT_TRUE(runUntil([&] { return strategy->strategyModel && !strategy->descItems.empty(); }, 30));
    settleImages();
    screenshot("demo_strategy");
}

TEST_F(DemoContentScreensTest, TheToDoListShowsTheRequestInvitationsAndNotices) {
    auto todo = std::make_shared<QMGroupUnprocessedViewController>();
    pushScreen(todo);
    ASSERT_TRUE(runUntil([&] { return todo->unprocessedMatterArray.size() == 4; }, 30));
    settleImages();
    EXPECT_TRUE(driver().findTextContaining("我很喜欢配音"));
    screenshot("demo_group_todo");
}

TEST_F(DemoContentScreensTest, TheCallRecordsShowTheEarlierCalls) {
    auto records = std::make_shared<QMForeignChatRecordViewController>();
    pushScreen(records);
    ASSERT_TRUE(runUntil([&] { return records->chatArrays.size() == 2; }, 30));
    settleImages();
    EXPECT_TRUE(driver().findTextContaining("Emma Wilson"));
    screenshot("demo_call_records");
}

TEST_F(DemoContentScreensTest, AGroupsTasksAndContributionsShowTheSampleWork) {
    auto tasks = std::make_shared<QMTeamTaskViewController>();
    tasks->groupId = "50001";
    tasks->gotyeGroupId = "50001";
    pushScreen(tasks);
    ASSERT_TRUE(runUntil([&] { return tasks->taskMutableArray.size() == 1; }, 30));
    settleImages();
    EXPECT_EQ(tasks->groupManagerId, "1001");
    EXPECT_TRUE(driver().findTextContaining("A Rainy Morning"));
    screenshot("demo_group_tasks");

    auto ranks = std::make_shared<QMTeamContributionViewController>();
    ranks->teamId = "50001";
    pushScreen(ranks);
    ASSERT_TRUE(runUntil([&] { return ranks->contributionArray.size() == 3; }, 30));
    settleImages();
    EXPECT_TRUE(driver().findTextContaining("Lucy"));
    screenshot("demo_group_contributions");
}

TEST_F(DemoContentScreensTest, TheVoiceTeachersAndMyTextbooksShowTheSampleContent) {
    auto voice = std::make_shared<QMDubTeacherInfoViewController>();
    pushScreen(voice);
    ASSERT_TRUE(runUntil([&] { return voice->currentItems.size() == 2; }, 30));
    settleImages();
    EXPECT_TRUE(driver().findTextContaining("配音达人"));
    // The pop-up activity of the teachers' screen closes with a tap on the dimmed area.
    driver().tapAt(CGPoint{30, 620});
    settleImages();
    screenshot("demo_voice_teachers");

    auto textbooks = std::make_shared<QMMyTeachingMaterialsViewController>();
    pushScreen(textbooks);
    ASSERT_TRUE(runUntil([&] { return textbooks->items.size() == 1; }, 30));
    settleImages();
    EXPECT_TRUE(driver().findTextContaining("新概念英语"));
    screenshot("demo_my_textbooks");
}

// The home page opens at the top of its list with the banner under the see-through bar, and its
// first section below the bar where it can be read (not behind the bar's white controls).
TEST_F(DemoContentScreensTest, TheHomePageOpensOnItsBannerWithTheFirstSectionBelowTheBar) {
    auto home = std::make_shared<QMHomeMainViewController>();
    pushScreen(home);
    ASSERT_TRUE(runUntil([&] { return driver().findText("热门课程") != nullptr; }, 30));
    settleImages();
    auto header = driver().findText("热门课程");
    ASSERT_TRUE(header);
    auto bar = navigation()->navigationBar();
    const CGRect barFrame = bar->convertRect(bar->bounds(), nullptr);
    const CGRect headerFrame = header->convertRect(header->bounds(), nullptr);
    EXPECT_GE(headerFrame.origin.y, barFrame.origin.y + barFrame.size.height) << "the first section lies behind the bar";
    screenshot("demo_home_page_top");
}
