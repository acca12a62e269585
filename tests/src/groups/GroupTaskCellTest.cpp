// Group task records, the day texts of their publishing times, the task row in both of its
// designs (placed on a plain screen and tapped as a user would) and the basket of picked
// materials.
#include "platform/core/Clock.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/api/NSDate+QMTaskDateString.h"
#include "src/groups/api/QMTeamTaskCourseModel.h"
#include "src/groups/tasks/QMTeamTaskListCell.h"
#include "src/groups/api/QMSpecialTaskTools.h"
#include "src/groups/api/QMTeamTaskListModel.h"
#include "src/groups/api/QMTeamTaskVideoModel.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/model/QMSectionCategoryModel.h"
#include "src/model/QMSearchResultCourse.h"
#include "tests/src/groups/GroupTasksTestSupport.h"
#include "tests/src/groups/GroupsTestSupport.h"

using namespace GroupTasksFixtures;

namespace {
std::vector<std::string> taskCellTaps() {
    std::vector<std::string> out;
    for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) {
        if (e.name == "group_Mygroup_duty") out.push_back(e.detail);
    }
    return out;
}

std::shared_ptr<QMTeamTaskListModel> taskOf(const Json& json) {
    auto task = QMModelAdapter::modelOfClass<QMTeamTaskListModel>(json);
    EXPECT_TRUE(task) << json.dump();
    return task;
}

std::shared_ptr<QMTeamTaskCourseModel> courseOf(const Json& json) {
    auto course = QMModelAdapter::modelOfClass<QMTeamTaskCourseModel>(json);
    EXPECT_TRUE(course) << json.dump();
    return course;
}
}  // namespace

class GroupTaskCellTest : public GroupsTest {
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        copyAppImages();
    }
    std::shared_ptr<UIView> host() {
        if (!screen_) {
            screen_ = std::make_shared<UIViewController>();
            pushScreen(screen_);
            driver().advance(1);
        }
        return screen_->view();
    }
    std::shared_ptr<QMTeamTaskListCell> placed(std::shared_ptr<QMTeamTaskListCell> cell, CGFloat y, CGFloat height) {
        cell->setFrame(CGRectMake(0, y, 375, height));
        host()->addSubview(cell);
        return cell;
    }
    std::shared_ptr<UIViewController> screen_;
};

TEST_F(GroupTaskCellTest, PublishingDaysReadAsTodayYesterdayOrTheDate) {
    // Clock moments and publishing moments in China (the device zone of the tests).
    const Date mar2 = kStartDate;                 // 2026-03-02 10:00
    const Date jan1 = 1767232800;                 // 2026-01-01 10:00
    const Date jan2 = jan1 + 86400;
    const struct {
        const char* name;
        Date now;
        double published;
        const char* text;
    } cases[] = {
        {"today at midnight", mar2, mar2 - 36000, "今天 00:00"},
        {"yesterday across New Year", jan1, 1767195000, "昨天 23:30"},
        {"two days back", mar2, 1772240700, "2-28 09:05"},
        {"last year's 31 December on 2 January", jan2, 1767196740, "2025-12-31 23:59"},
        {"no time at all", mar2, 0, "1970-1-1 08:00"},
    };
    for (const auto& c : cases) {
        Clock::useVirtual(c.now);
        const NSAttributedString text = NSDate_QMTaskDateString::taskPublishTimeString(c.published);
        EXPECT_EQ(text.string(), c.text) << c.name;
        // Every piece in the rows' H4 font.
        for (const auto& run : text.runs()) {
            ASSERT_TRUE(run.attributes.font) << c.name;
            EXPECT_EQ(*run.attributes.font, QMStyleSheet::currentStyleSheet()->fontOfH4) << c.name;
        }
    }
    EXPECT_EQ(NSDate_QMTaskDateString::englishMonthWithArabicMonth(12), "12-");
    EXPECT_EQ(NSDate_QMTaskDateString::englishMonthWithArabicMonth(13), "");
    EXPECT_EQ(NSDate_QMTaskDateString::chineseMonthWithArabicMonth(11), "十一月");
    EXPECT_EQ(NSDate_QMTaskDateString::chineseMonthWithArabicMonth(0), "");
}

TEST_F(GroupTaskCellTest, TaskPagesMapIntoTasksAndMaterials) {
    const Json reply = {{"status", 1},
                        {"data",
                         {{"uid", 2001},
                          {"task_list", Json::array({taskJson("11", {{"uid", 2002}, {"level", 2}, {"course_list", Json::array()}}),
                                                     taskJson("12", {{"course_list", Json::array({courseJson("1", {{"show_id", "0"}}),
                                                                                                  courseJson("2", {{"show_id", 57}, {"isalbum", "1"}}),
                                                                                                  courseJson("3")})}})})}}}};
    auto tasks = QMModelAdapter::modelsOfClass<QMTeamTaskListModel>(reply["data"]["task_list"]);
    ASSERT_TRUE(tasks);
    ASSERT_EQ(tasks->size(), 2u);
    const auto& first = *tasks->at(0);
    EXPECT_EQ(first.taskId, "11");
    EXPECT_EQ(first.teacherId, "2002");   // a number becomes its decimal text
    EXPECT_EQ(first.rankLevel, "2");
    EXPECT_EQ(first.level, 2);
    EXPECT_EQ(first.leftTime, 3601);
    EXPECT_EQ(first.createTime, 1772416800 - 3600);
    EXPECT_TRUE(first.courseArray.empty());   // its header row is still a task
    const auto& materials = tasks->at(1)->courseArray;
    ASSERT_EQ(materials.size(), 3u);
    // "show_id" as the number 0, the text "0" or left out: not dubbed; 57: answered.
    auto withoutShow = courseJson("4");
    withoutShow.erase("show_id");
    EXPECT_FALSE(materials[0]->isAnswered());
    EXPECT_TRUE(materials[1]->isAnswered());
    EXPECT_EQ(materials[1]->isalbum, 1);
    EXPECT_FALSE(materials[2]->isAnswered());
    EXPECT_FALSE(courseOf(withoutShow)->isAnswered());
    EXPECT_EQ(materials[1]->courseId, "72");
    EXPECT_EQ(materials[1]->taskId, "88");
}

TEST_F(GroupTaskCellTest, TheHeaderShowsPublisherBadgeIconAndDescription) {
    auto css = QMStyleSheet::currentStyleSheet();
    auto cell = placed(QMTeamTaskListCell::taskHeaderCell(), 64, 100);
    const struct {
        const char* name;
        Json changes;
        long descriptionHeight;
        const char* icon;   // nullptr: hidden
        bool leaderColour;
        bool narrowBadge;
    } cases[] = {
        {"verified talent leader", {{"dav", "认证主播"}, {"is_talent", 2}, {"rank", "长"}}, 20, "my_icon_authenticate_small", true, true},
        {"talent administrator", {{"is_talent", 2}, {"level", "2"}, {"rank", "副组长大人物"}}, 0, "my_icon_master_big", false, false},
        {"plain member, no description", {{"level", 3}, {"remark", ""}}, 0, nullptr, false, true},
    };
    for (const auto& c : cases) {
        auto task = taskOf(taskJson("11", c.changes));
        task->descripationHeight = c.descriptionHeight;
        cell->uploadPersonInfoWithModel(task);
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->nickName->text(), "王老师") << c.name;
        EXPECT_EQ(cell->rankLevel->text(), task->rank) << c.name;
        EXPECT_EQ(cell->rankLevel->backgroundColor(), c.leaderColour ? css->color_1 : css->color_7) << c.name;
        // The title reads on its badge: white on green, dark on light grey.
        EXPECT_EQ(cell->rankLevel->textColor(), c.leaderColour ? UIColor::whiteColor() : css->color_4) << c.name;
        if (!c.leaderColour && c.descriptionHeight == 0 && c.icon) screenshot("group_task_cell_vice_leader_badge");
        if (c.narrowBadge) EXPECT_EQ(cell->rankWidth, 30) << c.name;
        else EXPECT_GT(cell->rankWidth, 30) << c.name;
        EXPECT_EQ(cell->rankLevel->frame().size.width, cell->rankWidth) << c.name;
        EXPECT_EQ(driver().find(QMTeamTaskListCellIds::time, cell)->text(), "今天 09:00") << c.name;
        if (c.icon) {
            EXPECT_FALSE(driver().find(QMTeamTaskListCellIds::talentIcon, cell)->isHidden()) << c.name;
            EXPECT_EQ(driver().find(QMTeamTaskListCellIds::talentIcon, cell)->image()->name(), c.icon) << c.name;
        } else {
            EXPECT_TRUE(driver().find(QMTeamTaskListCellIds::talentIcon, cell)->isHidden()) << c.name;
        }
        // The description is in view only for a task that has one, also after reuse.
        const bool shown = cell->taskDescription->superview() != nullptr;
        EXPECT_EQ(shown, c.descriptionHeight > 0) << c.name;
        if (shown) {
            EXPECT_EQ(cell->taskDescription->text(), "周五前完成") << c.name;
            EXPECT_EQ(cell->taskDescription->frame().origin.y, 55) << c.name;
            EXPECT_EQ(cell->taskDescription->numberOfLines(), 0) << c.name;
        }
    }
}

TEST_F(GroupTaskCellTest, TheMaterialRowShowsAnswerAlbumTagAndCompletionMode) {
    auto css = QMStyleSheet::currentStyleSheet();
    auto cell = placed(QMTeamTaskListCell::materialCell(), 64, 80);
    const struct {
        const char* name;
        Json changes;
        bool completion;
    } cases[] = {
        {"album, not dubbed", {{"isalbum", 1}}, false},
        {"answered course in a row that showed an album", {{"show_id", "57"}}, false},
        {"album in completion mode", {{"isalbum", 1}, {"course_name", "一个很长很长很长很长很长很长很长很长的标题"}}, true},
    };
    for (const auto& c : cases) {
        auto course = courseOf(courseJson("1", c.changes));
        cell->setIsCompletePage(c.completion);
        cell->uploadCourseInfoWithModel(course);
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->taskmodel, course) << c.name;
        EXPECT_EQ(cell->courseDiscription->text(), course->courseName) << c.name;
        const bool album = course->isalbum != 0;
        EXPECT_EQ(cell->albumFlag->isHidden(), !album) << c.name;
        EXPECT_EQ(cell->albumFlag->subviews().size(), album ? 1u : 0u) << c.name;
        if (album) {
            EXPECT_EQ(cell->albumFlag->image()->name(), "albumTag") << c.name;
            EXPECT_EQ(driver().textOf(*cell->albumFlag->subviews().front()), "专辑") << c.name;
        }
        if (course->isAnswered()) {
            EXPECT_EQ(cell->toDubbing->titleForState(UIControlStateNormal), "已完成") << c.name;
            EXPECT_EQ(cell->toDubbing->layer().borderWidth, 1) << c.name;
            EXPECT_EQ(cell->toDubbing->backgroundColor(), css->colorOfLighterText) << c.name;
            EXPECT_FALSE(driver().find(QMTeamTaskListCellIds::doneMark, cell)->isHidden()) << c.name;
        } else {
            EXPECT_EQ(cell->toDubbing->titleForState(UIControlStateNormal), "去配音") << c.name;
            EXPECT_EQ(cell->toDubbing->layer().borderWidth, 0) << c.name;
            EXPECT_EQ(cell->toDubbing->backgroundColor(), css->color_1) << c.name;
            EXPECT_TRUE(driver().find(QMTeamTaskListCellIds::doneMark, cell)->isHidden()) << c.name;
        }
        EXPECT_EQ(cell->dubbedMember->isHidden(), c.completion) << c.name;
        if (!c.completion) { EXPECT_EQ(cell->dubbedMember->text(), "3/12人完成") << c.name; }
        EXPECT_EQ(cell->descriptionHeight, c.completion ? 40 : 20) << c.name;
        EXPECT_EQ(cell->courseDiscription->frame().size.height, cell->descriptionHeight) << c.name;
        EXPECT_EQ(cell->courseDiscription->numberOfLines(), c.completion ? 0 : 1) << c.name;
    }
    screenshot("group_task_cell_material_completion");
}

TEST_F(GroupTaskCellTest, TapsOnAReusedRowActForWhatItShows) {
    auto header = placed(QMTeamTaskListCell::taskHeaderCell(), 64, 45);
    auto material = placed(QMTeamTaskListCell::materialCell(), 120, 80);
    auto answered = placed(QMTeamTaskListCell::materialCell(), 210, 80);
    std::vector<std::string> users;
    std::vector<std::string> courses;
    int completions = 0;
    header->toUserDetailBlock = [&](const std::string& uid) { users.push_back(uid); };
    for (const auto& cell : {material, answered}) {
        cell->CourseDetailBlock = [&](const std::shared_ptr<QMTeamTaskCourseModel>& c) { courses.push_back(c ? c->courseId : "?"); };
        cell->toCourseCompleteBlock = [&] { ++completions; };
    }
    header->uploadPersonInfoWithModel(taskOf(taskJson("11", {{"uid", "2001"}})));
    header->uploadPersonInfoWithModel(taskOf(taskJson("12", {{"uid", "2002"}})));
    material->uploadCourseInfoWithModel(courseOf(courseJson("1")));
    material->uploadCourseInfoWithModel(courseOf(courseJson("2")));
    answered->uploadCourseInfoWithModel(courseOf(courseJson("3", {{"show_id", 57}})));
    driver().runUntilIdle();
    screenshot("group_task_cell_rows");

    ASSERT_TRUE(driver().tap(driver().find(QMTeamTaskListCellIds::avatar, header)));
    EXPECT_EQ(users, std::vector<std::string>{"2002"});
    ASSERT_TRUE(driver().tap(driver().find(QMTeamTaskListCellIds::cover, material)));
    ASSERT_TRUE(driver().tap(material->toDubbing));
    ASSERT_TRUE(driver().tap(driver().find(QMTeamTaskListCellIds::doneMark, answered)));
    EXPECT_EQ(courses, (std::vector<std::string>{"72", "72", "73"}));
    ASSERT_TRUE(driver().tap(material->courseDiscription));
    ASSERT_TRUE(driver().tap(material->dubbedMember));
    EXPECT_EQ(completions, 2);
    // The avatar logs "video", the picture and the done overlay "works"; the button logs nothing.
    EXPECT_EQ(taskCellTaps(), (std::vector<std::string>{R"({"tap":"video"})", R"({"tap":"works"})", R"({"tap":"works"})"}));

    // Without blocks a tap does nothing.
    material->CourseDetailBlock = nullptr;
    EXPECT_TRUE(driver().tap(driver().find(QMTeamTaskListCellIds::cover, material)));
    EXPECT_EQ(courses.size(), 3u);
}

TEST_F(GroupTaskCellTest, DeletingAsksFirstAndCancelSendsNothing) {
    auto header = placed(QMTeamTaskListCell::taskHeaderCell(), 64, 45);
    header->uploadPersonInfoWithModel(taskOf(taskJson("11")));
    std::vector<std::shared_ptr<QMTeamTaskListCell>> deleted;
    header->deleteTheTask = [&](const std::shared_ptr<QMTeamTaskListCell>& cell) { deleted.push_back(cell); };
    driver().runUntilIdle();

    ASSERT_TRUE(driver().tapText("删除"));
    driver().advance(0.5);
    ASSERT_EQ(UIAlertView::visibleAlertViews().size(), 1u);
    EXPECT_EQ(UIAlertView::visibleAlertViews().front()->title, "提示");
    EXPECT_EQ(UIAlertView::visibleAlertViews().front()->message, "确定删除此任务?");
    ASSERT_TRUE(driver().tapText("取消"));
    driver().advance(0.5);
    EXPECT_TRUE(deleted.empty());
    EXPECT_TRUE(UIAlertView::visibleAlertViews().empty());

    ASSERT_TRUE(driver().tapText("删除"));
    driver().advance(0.5);
    ASSERT_TRUE(driver().tapText("确定"));
    driver().advance(0.5);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted.front(), header);
}

// ---- the task basket -------------------------------------------------------------------------

TEST_F(GroupTaskCellTest, TheBasketKnowsARowByItsIdWhateverItCameAs) {
    QMSearchResultCourse searched;
    searched.course_id = 42;
    searched.title = "搜到的课";
    auto text = std::make_shared<QMHomeCourseModel>();
    text->identifier = "42";
    QMCategoryListModel category;
    category.courseID = "42";
    QMTeamTaskVideoModel video;
    video.identifier = "42";
    video.previewUrlString = "http://x/42.png";
    video.title = "任务视频";
    video.isAlbum = true;
    video.videoUrlString = "http://x/42.mp4";
    video.videoSubtitleUrlString = "http://x/42.srt";

    QMSpecialTaskTools::addSpecialTask(searched, "501");
    QMSpecialTaskTools::addSpecialTask(text, "777");   // another group: the same basket
    QMSpecialTaskTools::addSpecialTask(category);
    QMSpecialTaskTools::addSpecialTask(video);
    ASSERT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 1);
    EXPECT_EQ(QMSpecialTaskTools::specialTask()->front()->title, "搜到的课");   // the first one stays
    EXPECT_TRUE(QMSpecialTaskTools::isExistSpecialTask(text));
    EXPECT_TRUE(QMSpecialTaskTools::isExistSpecialTask(category));
    EXPECT_TRUE(QMSpecialTaskTools::isExistSpecialTask(video));

    // A task video keeps its album flag and addresses as a row.
    const auto row = QMSpecialTaskTools::convertToCourseModelFromModel(video);
    EXPECT_EQ(row->identifier, "42");
    EXPECT_EQ(row->pic, "http://x/42.png");
    EXPECT_EQ(row->title, "任务视频");
    EXPECT_EQ(row->isAlbum, 1);
    EXPECT_EQ(row->videoURL, "http://x/42.mp4");
    EXPECT_EQ(row->videoSrtURL, "http://x/42.srt");

    // Removing by another kind removes the basket's own row.
    QMSpecialTaskTools::removeSpecialTask(category);
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 0);
    QMSpecialTaskTools::removeSpecialTask(video);   // nothing there: nothing happens
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 0);
}

TEST_F(GroupTaskCellTest, TheBasketLimitIsAdvisoryAndEmptyingRestoresSix) {
    QMSpecialTaskTools::setMaxAllowMultiSelectCount(10);
    for (int i = 1; i <= 7; ++i) {
        auto row = std::make_shared<QMHomeCourseModel>();
        row->identifier = std::to_string(i);
        QMSpecialTaskTools::addSpecialTask(row);
    }
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 7);
    EXPECT_EQ(QMSpecialTaskTools::maxAllowMultiSelectCount(), 10);
    // The list handed out is the basket itself: a removal there is seen by every reader.
    auto held = QMSpecialTaskTools::specialTask();
    held->erase(held->begin());
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 6);
    EXPECT_EQ(QMSpecialTaskTools::specialTask()->front()->identifier, "2");
    QMSpecialTaskTools::clearSpecialTask();
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 0);
    EXPECT_EQ(QMSpecialTaskTools::maxAllowMultiSelectCount(), 6);
    EXPECT_TRUE(held->empty());
}
