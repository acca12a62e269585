#pragma once
// The lesson page's fixture: a logged-in learner, the app's pictures, a picture and file
// server for covers, avatars, slides and card archives, and the three lesson APIs answered
// from a lesson record, comments and buyers that a test sets.
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIAlertView.h"
#include "src/CommonLib/QMCommonLibScreens.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/groups/QMGroupsScreens.h"
#include "src/lessons/QMCoursewareDetailViewController.h"
#include "src/lessons/api/QMLessonEndpoints.h"
#include "src/net/QMLoginUser.h"
#include "src/publish/QMPublishScreens.h"
#include "src/teachers/QMTeachersScreens.h"
#include "src/wallet/QMWalletScreens.h"
#include "tests/support/app/ApiTest.h"

#include <minizip/zip.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace lesson_detail {

inline std::string pngBody(const UIColor& color, CGSize size) {
    auto bytes = UIImagePNGRepresentation(UIImage_Color::imageWithColor(color, size));
    return std::string(bytes->begin(), bytes->end());
}

// A card archive at `path` holding the files named (a name ending in "/" is a folder);
// returns its bytes.
inline std::string writeCardArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    for (const auto& [name, data] : entries) {
        zip_fileinfo info{};
        zipOpenNewFileInZip64(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0);
        if (!data.empty()) zipWriteInFileInZip(zf, data.data(), static_cast<unsigned>(data.size()));
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Analytics events of that name whose attributes contain `detail`.
inline std::size_t events(const std::string& name, const std::string& detail = {}) {
    std::size_t n = 0;
    for (const auto& e : AnalyticsRecorder::entries("MobClick", "event"))
        n += e.name == name && (detail.empty() || e.detail.find(detail) != std::string::npos);
    return n;
}

class LessonDetailTest : public ScreenTest {
protected:
    LoopbackHTTPServer files;
    std::atomic<int> archiveHits{0};

    void SetUp() override {
        ScreenTest::SetUp();
        registerTeachersRoutes();
        registerCommonLibRoutes();   // the lesson call dials through the call library
        registerPublishRoutes();   // share buttons open the share panel
        if (HasFatalFailure()) return;
        registerGroupsRoutes();
        registerWalletRoutes();
        copyAppImages();
        logIn("1001");
        QMLoginUser::setNickname(Json("Lin"));
        QMLoginUser::setAvatar(Json("http://img.example/lin.png"));
        MobClick::startWithAppkey("lesson-test", MobClick::REALTIME, "test");
        servePicture("/cover.png", UIColor::colorWithRed(0.25, 0.45, 0.7, 1), {750, 422});
        servePicture("/anna.png", UIColor::colorWithRed(0.9, 0.6, 0.4, 1), {80, 80});
        servePicture("/buyer.png", UIColor::colorWithRed(0.35, 0.6, 0.9, 1), {60, 60});
        servePicture("/learner.png", UIColor::colorWithRed(0.5, 0.75, 0.45, 1), {60, 60});
        for (int i = 1; i <= 4; ++i)
            servePicture("/slide" + std::to_string(i) + ".png", UIColor::colorWithRed(0.2 * i, 0.8 - 0.15 * i, 0.5, 1), {100, 100});
        files.start();
        lesson = lessonJson();
        serveLessonApis();
    }
    void TearDown() override {
        files.stop();
        ScreenTest::TearDown();
    }
    void servePicture(const std::string& path, const UIColor& color, CGSize size) {
        const std::string body = pngBody(color, size);
        files.route("GET", path, [body](const LoopbackRequest&, LoopbackResponse& response) {
            response.contentType = "image/png";
            response.body = body;
        });
    }
    void serveArchive(const std::string& path, const std::string& body, int status = 200) {
        std::atomic<int>* hits = &archiveHits;
        files.route("GET", path, [body, status, hits](const LoopbackRequest&, LoopbackResponse& response) {
            ++*hits;
            response.status = status;
            response.body = body;
        });
    }
    std::string url(const std::string& path) const { return files.baseURL() + path; }

    // Lesson 12 of teacher 1077, on sale and not bought.
    Json lessonJson() const {
        return Json{{"id", 12}, {"title", "商务英语口语30讲：从会议到谈判"}, {"headline", "跟外教学地道商务英语"},
                    {"description", "课程围绕真实商务场景展开，每节课一个主题：自我介绍、电话会议、项目汇报、谈判与合同。"
                                    "外教一对一纠音，课后附课件复习。第一部分讲会议：如何开场、如何请人发言、如何礼貌地打断与总结；"
                                    "第二部分讲汇报：数据怎么说、图表怎么讲、问题怎么答；第三部分讲谈判：报价、还价、让步与成交，"
                                    "每个环节都有真实对话示范。第四部分讲邮件与电话：约时间、确认细节、跟进进度。"
                                    "适合需要用英语工作的职场人士，也适合准备外企面试的同学。"},
                    {"cover", url("/cover.png")}, {"price", "199"}, {"old_price", "299"}, {"buy_status", 1}, {"is_buy", 0},
                    {"state", 1}, {"total_time", 300}, {"lesson_time", "120"}, {"end_time", "6"},
                    {"file", Json::array({url("/slide1.png"), url("/slide2.png"), url("/slide3.png"), url("/slide4.png"), ""})},
                    {"file_path", url("/cards/lesson12.zip")}, {"cur_num", 45}, {"tch_id", 1077}, {"uc_id", "9077"},
                    {"nickname", "Anna"}, {"avatar", url("/anna.png")}, {"total_online", "5400"},
                    {"share_url", "https://share.example/lesson/12"}};
    }
    // Comment i ("评论i"); `empty` marks the ones without text.
    static Json commentJson(int i, const std::string& avatar, bool empty = false) {
        return Json{{"uid", std::to_string(3000 + i)}, {"nickname", "学员" + std::to_string(i)}, {"avatar", avatar},
                    {"create_time", "2026-12-0" + std::to_string(1 + i % 9) + " 10:2" + std::to_string(i % 10) + ":00"},
                    {"content", empty ? "" : (i % 3 == 0 ? "外教发音很标准，讲解耐心，会议用语学到很多，推荐给要做汇报的同事。第" + std::to_string(i) + "条"
                                                        : "很实用的课程 " + std::to_string(i))}};
    }

    Json lesson;
    int commentTotal = 3;
    int buyerTotal = 45;
    std::vector<int> emptyComments;   // numbers of the comments without text

    // The three APIs answered from `lesson`, `commentTotal` comments and `buyerTotal` buyers,
    // paged by "start" and "rows".
    void serveLessonApis() {
        api().on(QMLessonEndpoints::detail, [this](const RecordedRequest&, LoopbackResponse& response) {
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", lesson));
        });
        const std::string learner = url("/learner.png");
        api().on(QMLessonEndpoints::comments, [this, learner](const RecordedRequest& request, LoopbackResponse& response) {
            const int start = std::stoi(request.query("start"));
            const int rows = std::stoi(request.query("rows"));
            Json list = Json::array();
            for (int i = start + 1; i <= std::min(commentTotal, start + rows); ++i)
                list.push_back(commentJson(i, learner, std::count(emptyComments.begin(), emptyComments.end(), i) > 0));
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", list));
        });
        const std::string buyer = url("/buyer.png");
        api().on(QMLessonEndpoints::buyers, [this, buyer](const RecordedRequest& request, LoopbackResponse& response) {
            const int start = std::stoi(request.query("start"));
            const int rows = std::stoi(request.query("rows"));
            Json list = Json::array();
            for (int i = start; i < std::min(buyerTotal, start + rows); ++i)
                list.push_back({{"id", i + 1}, {"uid", 500 + i}, {"nickname", "买家" + std::to_string(i + 1)}, {"avatar", buyer}});
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", list));
        });
    }

    struct Opening {
        std::string ID{};
        bool showTeacher = true;
        bool myBoughtCourse = false;
        bool isFromPersonHomePage = false;
    };
    // Opens lesson 12 and waits until every request of the opening has been answered and read.
    std::shared_ptr<QMCoursewareDetailViewController> open(const Opening& how) {
        const std::size_t buyerPages = api().count(QMLessonEndpoints::buyers);
        auto screen = std::make_shared<QMCoursewareDetailViewController>();
        screen->lessonID = "12";
        screen->ID = how.ID;
        screen->showTeacher = how.showTeacher;
        screen->myBoughtCourse = how.myBoughtCourse;
        screen->isFromPersonHomePage = how.isFromPersonHomePage;
        pushScreen(screen);
        EXPECT_TRUE(waitForRequest(QMLessonEndpoints::buyers, buyerPages + 1));
        EXPECT_TRUE(waitUntilQuiet());
        // The server counts an answer still being written as waiting, so quiet can come just
        // before the last answer is read: wait until nothing is in flight at all.
        EXPECT_TRUE(runUntil([&] { return HTTPClient::shared().pendingCompletions() == 0 && api().waitingTotal() == 0; }));
        driver().runUntilIdle();
        return screen;
    }
    std::shared_ptr<QMCoursewareDetailViewController> open() { return open(Opening{}); }

    // The alert showing this message, if one is shown.
    std::shared_ptr<UIAlertView> alertSaying(const std::string& message) {
        for (const auto& a : UIAlertView::visibleAlertViews())
            if (a->message == message) return a;
        return nullptr;
    }
    void closeAlerts() {
        for (const auto& a : UIAlertView::visibleAlertViews()) a->dismissWithClickedButtonIndex(-1, false);
        driver().runUntilIdle();
    }
    // Taps a row of the introduction block beside its arrow (its middle may hold pictures).
    void tapRow(const std::shared_ptr<UIView>& row) {
        const CGRect b = row->bounds();
        driver().tapAt(row->convertPoint({b.size.width - 20, b.size.height / 2}, nullptr));
        driver().runUntilIdle();
    }
    // The busy HUD is shown.
    bool busy() { return driver().findText(QMLocalization::stringForKey("common_loading")) != nullptr; }
    // The hint HUD's text is on screen now.
    bool hint(const std::string& text) { return driver().findText(text) != nullptr; }
    // Lets every hint go.
    void letHintsGo() { driver().advance(2.5); }
};

}  // namespace lesson_detail
