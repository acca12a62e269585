// A foreign teacher's page against the fake API server: what it asks and shows at the top and
// scrolled, its header and introduction rows, the reviews' paging, the call button's state,
// the photos, the person-page link, the free-call title and the introduction video.
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/media/AVPlayer.h"
#include "platform/media/CoreMedia.h"
#include "platform/ui/kit/MoviePlayerViewController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/controls/QMUIButton.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/web/QMPhotosViewerViewController.h"
#include "src/lessons/QMCoursewareDetailViewController.h"
#include "src/lessons/QMLessonsScreens.h"
#include "src/lessons/QMTeacherCourseTableViewCell.h"
#include "src/lessons/QMTeacherCourseViewController.h"
#include "src/people/QMPeopleScreens.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/teachers/foreign/BVForeignTeacherInfoViewController.h"
#include "src/teachers/foreign/BVTeacherInfoHeaderCell.h"
#include "src/teachers/api/QMTeacherDetailModel.h"
#include "src/teachers/foreign/QMTeacherIntroDuctionTableViewCell.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "tests/support/app/ApiTest.h"
#include "tests/support/media/MediaFixtures.h"

#include <fstream>
#include <sstream>

namespace teacher_page_test {

Json teacherRecord(const Json& extra = Json::object()) {
    Json record = {{"tch_id", 77},
                   {"uc_id", 9077},
                   {"nickname", "Anna Smith"},
                   {"avatar", "http://img.example/anna.jpg"},
                   {"sex", 2},
                   {"star", "4.86"},
                   {"total_online", "5400"},
                   {"is_online", 1},
                   {"price", "2"},
                   {"country_cn", "英国"},
                   {"level_name", "金牌外教"},
                   {"comments", 12},
                   {"pics", {"http://img.example/p1.jpg", "http://img.example/p2.jpg", "http://img.example/p3.jpg"}},
                   {"language", {{{"lang_str", "英语"}, {"level_str", "母语"}}, {{"lang_str", "西班牙语"}, {"level_str", "流利"}}}},
                   {"interest", "Reading, hiking and cooking."},
                   {"profile", "I have taught English for eight years and love helping learners speak with confidence."},
                   {"education", "BA in Linguistics, University of Leeds"},
                   {"teach_experience", "Eight years with adult learners online and in class."},
                   {"tvm_id", "3021"}};
    for (const auto& [k, v] : extra.items()) record[k] = v;
    return record;
}

Json reviews(int from, int count) {
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i)
        rows.push_back({{"id", i}, {"nickname", "学员" + std::to_string(i)}, {"avatar", ""},
                        {"content", i % 2 ? "老师很耐心，发音纠正得很仔细。" : "Great lesson, very friendly teacher!"},
                        {"teach_star", i % 3 ? "5" : "4.5"}, {"create_time", 1700000000 + i}});
    return rows;
}

class ForeignTeacherPageTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerLessonsRoutes();   // the featured lesson row and the lesson pages
        registerPeopleRoutes();
        copyAppImages();
        logIn();
        NSUserDefaults::standardUserDefaults()->setBool(true, "kQMAppNotReviewStatusKey");
        api().onEnvelope(QMTeacherEndpoints::freeChat, 1, "ok", Json{{"is_attend", 1}});
        api().onEnvelope(QMTeacherEndpoints::muchLesson, 1, "ok", Json::object());
        api().onEnvelope(QMTeacherEndpoints::teacherComments, 1, "ok", reviews(1, 10));
    }
    std::shared_ptr<BVForeignTeacherInfoViewController> open(const Json& record = teacherRecord(), bool waitForTable = true) {
        api().onEnvelope(QMTeacherEndpoints::teacherDetail, 1, "ok", record);
        auto page = std::make_shared<BVForeignTeacherInfoViewController>();
        page->initControllerWithParameters(Json{{"tch_id", "77"}});
        const auto details = api().count(QMTeacherEndpoints::teacherDetail);
        pushScreen(page);
        EXPECT_TRUE(waitForRequest("brivo_teacher_detail", details + 1));
        if (waitForTable) {
            EXPECT_TRUE(runUntil([&] {
                return !driver().findAll(BVForeignTeacherInfoIds::table, page->view()).empty() && page->teacherDisuccssView &&
                       !page->teacherDisuccssView->infoDicussArray.empty();
            }));
            driver().runUntilIdle();
        }
        return page;
    }
    // Back on the page: it asks everything again; waits for the answers (the busy HUD takes
    // the touches until then).
    void popBackToPage() {
        const auto details = api().count(QMTeacherEndpoints::teacherDetail), lessons = api().count(QMTeacherEndpoints::muchLesson);
        navigation()->popViewControllerAnimated(false);
        EXPECT_TRUE(waitForRequest("brivo_teacher_detail", details + 1));
        EXPECT_TRUE(waitForRequest("brivo_lesson_muchlesson", lessons + 1));
        EXPECT_TRUE(waitForRequest("brivo_comments", api().count(QMTeacherEndpoints::teacherComments)));
        driver().runUntilIdle();
    }
    std::shared_ptr<UITableView> table(const std::shared_ptr<BVForeignTeacherInfoViewController>& page) {
        return driver().find(BVForeignTeacherInfoIds::table, page);
    }
    std::shared_ptr<BVTeacherInfoHeaderCell> header(const std::shared_ptr<BVForeignTeacherInfoViewController>& page) {
        return driver().find(BVForeignTeacherInfoIds::header, page);
    }
    std::shared_ptr<UIButton> callButton(const std::shared_ptr<BVForeignTeacherInfoViewController>& page) {
        return driver().find(BVForeignTeacherInfoIds::callButton, page);
    }
    // The introduction row's cell as the table shows it.
    std::shared_ptr<QMTeacherIntroDuctionTableViewCell> introRow(const std::shared_ptr<BVForeignTeacherInfoViewController>& page, NSInteger row) {
        return std::dynamic_pointer_cast<QMTeacherIntroDuctionTableViewCell>(
            page->tableViewCellForRowAtIndexPath(*table(page), NSIndexPath::indexPathForRow(row, 1)));
    }
};

}  // namespace teacher_page_test
using namespace teacher_page_test;

TEST_F(ForeignTeacherPageTest, OpensWithTheTeachersRecordLessonAndReviewsAndLooksRightAtTheTopAndScrolled) {
    api().onEnvelope(QMTeacherEndpoints::muchLesson, 1, "ok",
                     {{"id", "5"}, {"lesson_id", "88"}, {"title", "30天口语突破"}, {"total_time", "30"}, {"price", "19.9"}, {"cover", ""}});
    auto page = open();
    EXPECT_EQ(api().last(QMTeacherEndpoints::teacherDetail).query("tch_id"), "77");
    EXPECT_EQ(api().last(QMTeacherEndpoints::muchLesson).query("tch_id"), "77");
    const auto comments = api().last(QMTeacherEndpoints::teacherComments);
    EXPECT_EQ(comments.query("tch_id"), "77");
    EXPECT_EQ(comments.query("start"), "0");
    EXPECT_EQ(comments.query("rows"), "10");
    ASSERT_TRUE(runUntil([&] { return page->showCourse; }));
    driver().runUntilIdle();
    EXPECT_EQ(page->pageName(), "外教详情页");
    EXPECT_EQ(page->title(), "");   // the bar is clear at the top
    EXPECT_TRUE(callButton(page)->isEnabled());
    EXPECT_EQ(callButton(page)->titleForState(UIControlStateNormal).value_or(""), QMLocalization::stringForKey("start_chat"));
    auto message = driver().find(BVForeignTeacherInfoIds::messageButton, page->navigationController()->view());
    ASSERT_TRUE(message);
    EXPECT_FALSE(message->isEnabled());
    EXPECT_EQ(message->imageForState(UIControlStateDisabled)->name(), "message_disabled_icon");
    EXPECT_EQ(page->tableViewNumberOfRowsInSection(*table(page), 0), 1);
    EXPECT_EQ(page->tableViewNumberOfRowsInSection(*table(page), 2), 10);
    EXPECT_TRUE(driver().findText("Anna Smith"));
    EXPECT_TRUE(driver().findText("30天口语突破"));
    EXPECT_FALSE(page->refreshFooter->isHidden());
    EXPECT_EQ(page->refreshFooter->state(), RefreshFooterState::Idle);
    screenshot("teacher_page_top");

    driver().dragScrollView(table(page), {0, -500}, 0.3, true);
    driver().runUntilIdle();
    ASSERT_GT(table(page)->contentOffset().y, 150);
    EXPECT_EQ(page->title(), "Anna Smith");
    EXPECT_FALSE(page->navigationController()->navigationBar()->clipsToBounds());
    screenshot("teacher_page_scrolled");
    table(page)->setContentOffset({0, 1050});
    driver().runUntilIdle();
    EXPECT_TRUE(driver().findText(QMLocalization::stringForKey("chat_evaluate") + " (12)"));
    screenshot("teacher_page_reviews");

    // Back to 150 or less: the bar is clear again and the title empty.
    table(page)->setContentOffset({0, 150});
    driver().runUntilIdle();
    EXPECT_EQ(page->title(), "");
    EXPECT_TRUE(page->navigationController()->navigationBar()->clipsToBounds());
    expectReleasedAfterPop(page);
}

TEST_F(ForeignTeacherPageTest, TheHeaderShowsTheTeachersFactsByItsRules) {
    struct Case {
        const char* name;
        Json extra;
        bool reviewShown;
        std::string status;
        int colour;
        CGFloat alpha;
        bool priceHidden;
        std::string price;
        std::string photos;   // "" hidden
        CGFloat height;
    };
    const std::string free = QMLocalization::stringForKey("common_freeSela");
    const std::vector<Case> cases = {
        {"online", Json::object(), true, "在线", 0x56d881, 1.0, false, "2", "4张", 260},
        {"offline, no person page", {{"is_online", 0}, {"tvm_id", "0"}}, true, "离线", 0xb2b2b2, 0.4, false, "2", "4张", 220},
        {"busy and free", {{"is_online", 2}, {"price", "0"}}, true, "忙碌", 0xf66a7b, 1.0, false, free, "4张", 260},
        {"free in review", {{"is_online", 3}, {"price", "0"}}, false, "忙碌", 0xf66a7b, 1.0, true, free, "4张", 260},
        {"priced in review", {{"avatar", "anna.jpg"}}, false, "在线", 0x56d881, 1.0, false, "2", "3张", 260},
        {"no photos", {{"pics", Json::array()}, {"tvm_id", ""}}, true, "在线", 0x56d881, 1.0, false, "2", "", 220},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NSUserDefaults::standardUserDefaults()->setBool(c.reviewShown, "kQMAppNotReviewStatusKey");
        auto page = open(teacherRecord(c.extra));
        auto header = this->header(page);
        ASSERT_TRUE(header);
        auto status = driver().find(BVTeacherInfoHeaderIds::status, header);
        EXPECT_EQ(status->text(), c.status);
        EXPECT_EQ(status->textColor(), UIColor_Hex::colorWithHex(c.colour));
        EXPECT_EQ(driver().find(BVTeacherInfoHeaderIds::statusDot, header)->backgroundColor(), UIColor_Hex::colorWithHex(c.colour));
        EXPECT_DOUBLE_EQ(driver().find(BVTeacherInfoHeaderIds::avatar, header)->alpha(), c.alpha);
        auto price = driver().find(BVTeacherInfoHeaderIds::price, header);
        EXPECT_EQ(price->isHidden(), c.priceHidden);
        EXPECT_EQ(price->text(), c.price);
        if (c.price == free) { EXPECT_EQ(price->textColor(), UIColor_Hex::colorWithHex(0x2ecc71)); }
        EXPECT_EQ(driver().find(BVTeacherInfoHeaderIds::priceUnit, header)->isHidden(), !c.reviewShown);
        auto photos = driver().find(BVTeacherInfoHeaderIds::photoCount, header);
        EXPECT_EQ(photos->isHidden(), c.photos.empty());
        if (!c.photos.empty()) { EXPECT_EQ(photos->text(), c.photos); }
        EXPECT_EQ(header->frame().size.height, c.height);
        EXPECT_EQ(driver().find(BVTeacherInfoHeaderIds::personPageButton, header)->isHidden(), c.height == 220);
        EXPECT_EQ(driver().find(BVTeacherInfoHeaderIds::hours, header)->text(), "1.5");
        EXPECT_EQ(driver().find(BVTeacherInfoHeaderIds::stars, header)->text(), "4.9");
        EXPECT_EQ(driver().find(BVTeacherInfoHeaderIds::location, header)->text(), "英国");
        EXPECT_EQ(driver().find(BVTeacherInfoHeaderIds::sex, header)->image()->name(), "female");
        // Offline and busy teachers take no call.
        EXPECT_EQ(callButton(page)->isEnabled(), c.status == "在线" || (c.status == "忙碌" && c.extra.value("is_online", 1) == 3));
        if (std::string(c.name) == "busy and free") screenshot("teacher_page_busy_free");
        expectReleasedAfterPop(page);
    }
    // A long name is cut to 220 points.
    auto page = open(teacherRecord({{"nickname", "Alexandra Catherine Montgomery-Wellington the Third"}, {"sex", 1}}));
    EXPECT_EQ(header(page)->teacherNameWidth, BVTeacherInfoHeaderCell::kNameMaxWidth);
    EXPECT_EQ(driver().find(BVTeacherInfoHeaderIds::sex, header(page))->image()->name(), "male");
}

TEST_F(ForeignTeacherPageTest, IntroductionRowsShowTheVideoLanguagesAndTextsAndPlayTheVideoToItsEnd) {
    media_fixtures::VideoParams params;
    params.seconds = 1.0;
    params.withAudio = false;
    media_fixtures::writeVideo(file("intro.mp4"), params);
    std::ifstream in(file("intro.mp4"), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string movie = bytes.str();
    // The movie comes from a plain HTTP server of its own (the API server's certificate is the
    // API's alone).
    FakeApiServer media(FakeApiServer::Scheme::HTTP);
    ASSERT_TRUE(media.start());
    media.on("/media/intro.mp4", [movie](const RecordedRequest&, LoopbackResponse& r) {
        r.contentType = "video/mp4";
        r.body = movie;
    });
    const std::string movieURL = media.url("/media/intro.mp4");
    auto page = open(teacherRecord({{"video", movieURL}}));
    auto video = introRow(page, 0);
    EXPECT_EQ(driver().find(QMTeacherIntroductionCellIds::name, video)->text(), "视频简介");
    EXPECT_FALSE(driver().find(QMTeacherIntroductionCellIds::video, video)->isHidden());
    EXPECT_FALSE(driver().find(QMTeacherIntroductionCellIds::play, video)->isHidden());
    EXPECT_TRUE(driver().find(QMTeacherIntroductionCellIds::text, video)->isHidden());
    EXPECT_EQ(page->introductionRowHeight(0), 240);
    auto languages = introRow(page, 1);
    EXPECT_EQ(driver().find(QMTeacherIntroductionCellIds::name, languages)->text(), "语言能力");
    EXPECT_EQ(driver().find(QMTeacherIntroductionCellIds::text, languages)->text(), "英语：母语\n西班牙语：流利\n");
    EXPECT_TRUE(driver().find(QMTeacherIntroductionCellIds::video, languages)->isHidden());
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"兴趣爱好", "Reading, hiking and cooking."}, {"自我介绍", teacherRecord()["profile"]},
        {"教育背景", "BA in Linguistics, University of Leeds"}, {"教学经验", teacherRecord()["teach_experience"]}};
    for (NSInteger row = 2; row <= 5; ++row) {
        auto cell = introRow(page, row);
        EXPECT_EQ(driver().find(QMTeacherIntroductionCellIds::name, cell)->text(), texts[std::size_t(row - 2)].first);
        EXPECT_EQ(driver().find(QMTeacherIntroductionCellIds::text, cell)->text(), texts[std::size_t(row - 2)].second);
        EXPECT_GT(page->introductionRowHeight(row), 50);
    }

    // A tap on the picture plays the video full screen; at its end the player goes.
    table(page)->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1), UITableViewScrollPosition::Middle, false);
    driver().runUntilIdle();
    auto shown = std::dynamic_pointer_cast<QMTeacherIntroDuctionTableViewCell>(
        table(page)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)));
    ASSERT_TRUE(shown);
    ASSERT_TRUE(driver().tap(driver().find(QMTeacherIntroductionCellIds::video, shown)));
    driver().runUntilIdle();
    auto player = top<MoviePlayerViewController>();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->contentURL(), movieURL);
    EXPECT_TRUE(player->isPlaying());
    ASSERT_TRUE(runUntil([&] {
        driver().advance(0.2);
        return !top<MoviePlayerViewController>();
    }));
    EXPECT_FALSE(page->moviePlayer);
    EXPECT_GT(CMTimeGetSeconds(player->player()->currentTime()), 0.9);   // played to its end, not failed

    // A video text that is no URL gives no video row.
    auto plain = open(teacherRecord({{"video", "intro.mp4"}}));
    auto none = introRow(plain, 0);
    EXPECT_EQ(driver().find(QMTeacherIntroductionCellIds::name, none)->text(), "");
    EXPECT_TRUE(driver().find(QMTeacherIntroductionCellIds::video, none)->isHidden());
    EXPECT_TRUE(driver().find(QMTeacherIntroductionCellIds::play, none)->isHidden());
    EXPECT_EQ(plain->introductionRowHeight(0), 0);
}

TEST_F(ForeignTeacherPageTest, ReviewsPageByTenAndTheFooterFollowsThePageSize) {
    auto page = open();
    EXPECT_EQ(page->refreshFooter->state(), RefreshFooterState::Idle);
    EXPECT_FALSE(page->refreshFooter->isHidden());
    struct Case { const char* name; Json reply; const char* start; bool hidden; std::size_t held; };
    for (const auto& c : {Case{"a full page", FakeApiServer::envelope(1, "ok", reviews(11, 10)), "10", false, 20},
                          Case{"nine", FakeApiServer::envelope(1, "ok", reviews(21, 9)), "20", true, 29},
                          Case{"no list", FakeApiServer::envelope(0, "no"), "29", true, 29}}) {
        SCOPED_TRACE(c.name);
        page->refreshFooter->setHidden(false);
        api().on(QMTeacherEndpoints::teacherComments, c.reply);
        const auto before = api().count(QMTeacherEndpoints::teacherComments);
        page->footerRereshing();
        ASSERT_TRUE(waitForRequest("brivo_comments", before + 1));
        driver().runUntilIdle();
        EXPECT_EQ(api().last(QMTeacherEndpoints::teacherComments).query("start"), c.start);
        EXPECT_EQ(page->refreshFooter->isHidden(), c.hidden);
        EXPECT_EQ(page->teacherDisuccssView->infoDicussArray.size(), c.held);
        EXPECT_EQ(page->tableViewNumberOfRowsInSection(*table(page), 2), NSInteger(c.held));
    }
}

TEST_F(ForeignTeacherPageTest, TheCallButtonOnceDisabledStaysDisabledAndALaterLoadRefreshesTheRecord) {
    auto page = open(teacherRecord({{"is_online", 0}}));
    EXPECT_FALSE(callButton(page)->isEnabled());
    EXPECT_FALSE(callButton(page)->adjustsImageWhenHighlighted);
    screenshot("teacher_page_call_disabled");
    auto header = this->header(page);
    // Back from another screen: everything is asked again; the teacher is online now.
    api().onEnvelope(QMTeacherEndpoints::teacherDetail, 1, "ok", teacherRecord({{"is_online", 1}, {"nickname", "Anna S."}}));
    auto lessons = std::make_shared<QMCommonViewController>();
    navigation()->pushViewController(lessons, false);
    driver().runUntilIdle();
    const auto before = api().count(QMTeacherEndpoints::teacherDetail);
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(waitForRequest("brivo_teacher_detail", before + 1));
    ASSERT_TRUE(runUntil([&] { return page->teacherDetailDataModel && page->teacherDetailDataModel->nickname == "Anna S."; }));
    EXPECT_FALSE(callButton(page)->isEnabled());
    EXPECT_EQ(this->header(page), header);   // the header of the first reply stays
}

TEST_F(ForeignTeacherPageTest, AReplyWithoutDataBuildsAnEmptyPageWithTheCallButtonOff) {
    api().onEnvelope(QMTeacherEndpoints::teacherComments, 1, "ok", Json::array());
    api().on(QMTeacherEndpoints::teacherDetail, FakeApiServer::envelope(0, "no such teacher"));
    auto page = std::make_shared<BVForeignTeacherInfoViewController>();
    page->teacherId = 77;
    pushScreen(page);
    ASSERT_TRUE(runUntil([&] { return !driver().findAll(BVForeignTeacherInfoIds::table, page->view()).empty(); }));
    driver().runUntilIdle();
    EXPECT_FALSE(page->teacherDetailDataModel);
    EXPECT_FALSE(callButton(page)->isEnabled());
    EXPECT_TRUE(driver().findText(QMLocalization::stringForKey("no_evaluate")));
    EXPECT_EQ(page->introductionRowHeight(0), 0);
    EXPECT_EQ(page->tableViewNumberOfRowsInSection(*table(page), 2), 0);

    // A failed detail request leaves a page without a table until the next appearance.
    auto failed = std::make_shared<BVForeignTeacherInfoViewController>();
    failed->teacherId = 78;
    api().fail(QMTeacherEndpoints::teacherDetail, 500);
    // The lesson's answer would take every HUD away; it waits until the hint has been seen.
    api().hold(QMTeacherEndpoints::muchLesson);
    pushScreen(failed);
    ASSERT_TRUE(runUntil([&] { return driver().findText(QMLocalization::stringForKey("mysetting_NoNetWork")) != nullptr; }));
    EXPECT_TRUE(driver().findAll(BVForeignTeacherInfoIds::table, failed->view()).empty());
    EXPECT_TRUE(driver().findAll(BVForeignTeacherInfoIds::callButton, failed->view()).empty());
    api().release(QMTeacherEndpoints::muchLesson);
    ASSERT_TRUE(waitForRequest("brivo_lesson_muchlesson", api().count(QMTeacherEndpoints::muchLesson)));
    EXPECT_TRUE(driver().findAll(BVForeignTeacherInfoIds::table, failed->view()).empty());
}

TEST_F(ForeignTeacherPageTest, TheAvatarOpensThePhotosAndTheLessonRowsOpenTheirScreens) {
    api().onEnvelope(QMTeacherEndpoints::muchLesson, 1, "ok", {{"id", "5"}, {"title", "30天口语突破"}, {"total_time", "30"}});
    auto page = open();
    ASSERT_TRUE(runUntil([&] { return page->showCourse; }));
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tap(driver().find(BVTeacherInfoHeaderIds::avatar, header(page))));
    driver().runUntilIdle();
    auto viewer = top<QMPhotosViewerViewController>();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->photosArray.size(), 4u);
    popBackToPage();

    ASSERT_TRUE(driver().tapText("30天口语突破"));
    driver().runUntilIdle();
    auto lesson = top<QMCoursewareDetailViewController>();
    ASSERT_TRUE(lesson);
    EXPECT_EQ(lesson->lessonID, "5");
    EXPECT_FALSE(lesson->showTeacher);
    popBackToPage();

    auto lessonCell = std::dynamic_pointer_cast<QMTeacherCourseTableViewCell>(
        table(page)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(lessonCell);
    ASSERT_TRUE(driver().tap(lessonCell->courseList));
    driver().runUntilIdle();
    auto all = top<QMTeacherCourseViewController>();
    ASSERT_TRUE(all);
    EXPECT_EQ(all->teacherId, "77");
    EXPECT_EQ(all->title(), "Anna Smith 的课程");
    popBackToPage();

    // A later load without a lesson id keeps the lesson shown.
    api().onEnvelope(QMTeacherEndpoints::muchLesson, 1, "ok", Json::object());
    page->loadTeacherPage();
    ASSERT_TRUE(waitForRequest("brivo_lesson_muchlesson", api().count(QMTeacherEndpoints::muchLesson)));
    driver().runUntilIdle();
    EXPECT_TRUE(page->showCourse);

    // An avatar that is no URL and no photos: the tap does nothing.
    auto bare = open(teacherRecord({{"avatar", "anna.jpg"}, {"pics", Json::array()}}));
    const auto depth = navigation()->viewControllers().size();
    ASSERT_TRUE(driver().tap(driver().find(BVTeacherInfoHeaderIds::avatar, header(bare))));
    driver().runUntilIdle();
    EXPECT_EQ(navigation()->viewControllers().size(), depth);
}

TEST_F(ForeignTeacherPageTest, ThePersonPageButtonGoesBackToItsPersonPageOrOpensOneMarkedAsOpenedFromHere) {
    auto page = open();
    ASSERT_TRUE(driver().tap(driver().find(BVTeacherInfoHeaderIds::personPageButton, header(page))));
    driver().runUntilIdle();
    auto person = top<QMPersonHomePageViewController>();
    ASSERT_TRUE(person);
    EXPECT_TRUE(person->isForeignCenterEntrance);
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();

    auto fromPerson = open();
    fromPerson->isDubbingCenterEntrance = true;
    const auto depth = navigation()->viewControllers().size();
    ASSERT_TRUE(driver().tap(driver().find(BVTeacherInfoHeaderIds::personPageButton, header(fromPerson))));
    driver().runUntilIdle();
    EXPECT_EQ(navigation()->viewControllers().size(), depth - 1);
}

TEST_F(ForeignTeacherPageTest, TheFreeCallTitleFollowsTheStoredFlagOrTheServersAnswer) {
    const std::string freeChat = QMLocalization::stringForKey("freeChat"), start = QMLocalization::stringForKey("start_chat");
    struct Case { const char* name; std::string flagUser; Json reply; bool fails; std::string title; bool asked; };
    for (const auto& c : {Case{"stored for this user", "1001", Json(), false, start, false},
                          Case{"stored for another user", "2002", FakeApiServer::envelope(1, "ok", {{"is_attend", 0}}), false, freeChat, true},
                          Case{"used", "", FakeApiServer::envelope(1, "ok", {{"is_attend", 1}}), false, start, true},
                          Case{"refused", "", FakeApiServer::envelope(0, "no"), false, start, true},
                          Case{"failed", "", Json(), true, start, true}}) {
        SCOPED_TRACE(c.name);
        auto defaults = NSUserDefaults::standardUserDefaults();
        defaults->removeObjectForKey("isAttendFreeChatCallButton1001");
        defaults->removeObjectForKey("isAttendFreeChatCallButton2002");
        if (!c.flagUser.empty()) defaults->setBool(true, "isAttendFreeChatCallButton" + c.flagUser);
        api().clearFaults(QMTeacherEndpoints::freeChat);
        if (c.fails) api().fail(QMTeacherEndpoints::freeChat, 500);
        else if (!c.reply.is_null()) api().on(QMTeacherEndpoints::freeChat, c.reply);
        const auto asked = api().count(QMTeacherEndpoints::freeChat);
        auto page = open();
        EXPECT_EQ(api().count(QMTeacherEndpoints::freeChat) > asked, c.asked);
        EXPECT_EQ(callButton(page)->titleForState(UIControlStateNormal).value_or(""), c.title);
        expectReleasedAfterPop(page);
    }
}

TEST_F(ForeignTeacherPageTest, AReplyAfterThePageHasGoneChangesNothing) {
    api().hold(QMTeacherEndpoints::teacherDetail);
    auto page = open(teacherRecord(), false);
    std::weak_ptr<BVForeignTeacherInfoViewController> weak = page;
    expectReleasedAfterPop(page);
    api().release(QMTeacherEndpoints::teacherDetail);
    driver().runUntilIdle();
    EXPECT_TRUE(weak.expired());
}
