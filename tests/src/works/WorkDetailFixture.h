#pragma once
// The work detail screen's test fixture: a work's detail and comment replies as the server
// sends them, and a screen opened and loaded through the navigation stack.
#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/kit/PlaceholderTextView.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/albums/QMAlbumsScreens.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/groups/QMGroupsScreens.h"
#include "src/media/player/QMVideoPlayerView.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "platform/ui/UIControls.h"
#include "src/people/QMPeopleScreens.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/publish/QMPublishScreens.h"
#include "src/publish/QMShareView.h"
#include "src/wallet/QMRewardView.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/works/api/QMDubbingCommentModel.h"
#include "src/works/api/QMDubbingDetailModel.h"
#include "src/works/views/QMDubbingCommentHeaderView.h"
#include "src/wallet/QMWalletScreens.h"
#include "src/wallet/api/QMWalletEndpoints.h"
#include "src/works/api/QMWorksEndpoints.h"
#include "tests/support/app/ApiTest.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace work_detail_test {

using App = VendorAppTestHandle::App;

inline Json workDetail(const Json& changes = Json::object()) {
    Json detail{{"id", 42},
                {"uid", "900"},
                {"course_id", 301},
                {"album_id", 0},
                {"video", ""},
                {"audio", ""},
                {"course_video", ""},
                {"comments", 12},
                {"supports", "12"},
                {"views", "1234"},
                {"nickname", "Anna"},
                {"avatar", ""},
                {"course_title", "Frozen"},
                {"pic", ""},
                {"create_time", "2026-12-16 10:00"},
                {"share_url", "https://m.example.com/show/42"},
                {"show_report_url", "https://m.example.com/report/show/42"},
                {"report_url", "https://m.example.com/report?show=42"},
                {"is_share", 1},
                {"is_reward", "0"},
                {"score", "0"},
                {"score_show", 0},
                {"show_vip", 0},
                {"rewards", "3"}};
    for (auto& [key, value] : changes.items()) detail[key] = value;
    return detail;
}

inline Json workComment(long id, long uid, const std::string& text, Json replies = Json::array()) {
    return Json{{"id", id}, {"uid", uid}, {"nickname", "用户" + std::to_string(uid)}, {"avatar", ""}, {"comment", text},
                {"show_time", "1765800000"}, {"reply", std::move(replies)}};
}

inline Json workReply(long id, long uid, long toUid, const std::string& text) {
    Json r = workComment(id, uid, text);
    r["to_uid"] = toUid;
    r["to_nickname"] = "用户" + std::to_string(toUid);
    return r;
}

inline Json workComments(long count, long firstId = 1) {
    Json list = Json::array();
    for (long i = 0; i < count; ++i) list.push_back(workComment(firstId + i, 500 + i, "评论[微笑]" + std::to_string(firstId + i)));
    return list;
}

class WorkDetailTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerPeopleRoutes();
        registerPublishRoutes();   // share buttons open the share panel
        if (HasFatalFailure()) return;
        registerGroupsRoutes();
        registerWalletRoutes();
        registerAlbumsRoutes();   // the album prompt opens the album
        QMVideoPlayerView::resetForTests();
        QMCommonShare::resetForTests();
        copyAppPicturesAndEmoticons();
        MobClick::startWithAppkey("work-detail-test", 0, "test");
        Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
        api().onEnvelope(QMWorksEndpoints::checkSupport, 1, "", Json{{"is_support", false}});
        api().onEnvelope(QMWorksEndpoints::commentList, 1, "", workComments(3));
        api().onEnvelope(QMWalletEndpoints::rewardList, 1, "", Json::array());
    }
    void TearDown() override {
        files.stop();
        QMVideoPlayerView::resetForTests();
        QMCommonShare::resetForTests();
        ScreenTest::TearDown();
    }
    // The app's pictures, the emoticon pictures and their table join the test's bundle, so the
    // screen looks as in the app.
    void copyAppPicturesAndEmoticons() {
        namespace fs = std::filesystem;
        copyAppImages();
        const std::string app = NSBundle::builtInResourcesPath();
        std::error_code ec;
        fs::copy_file(app + "/_expression_cn.plist", bundlePath() + "/_expression_cn.plist", ec);
        for (const auto& entry : fs::directory_iterator(app, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.size() == 10 && name.ends_with("@2x.png") && std::isdigit(static_cast<unsigned char>(name[0])))
                fs::copy_file(entry.path(), bundlePath() + "/" + name, ec);
        }
        UIImage::clearNamedCache();
    }
    std::shared_ptr<QMDubbingCommentViewController> open(long id = 42, long fromPage = 0) {
        auto screen = std::make_shared<QMDubbingCommentViewController>(id);
        screen->fromPage = fromPage;
        pushScreen(screen);
        return screen;
    }
    // Opens the work and waits for its detail and first comment page.
    std::shared_ptr<QMDubbingCommentViewController> openLoaded(const Json& detail = workDetail(), std::size_t round = 1) {
        api().onEnvelope(QMWorksEndpoints::showDetail, 1, "", detail);
        auto screen = open();
        EXPECT_TRUE(waitForRequest("show_comment_list_new", round));
        EXPECT_TRUE(runUntil([&] { return screen->detailModel && !screen->commentModels.empty(); }));
        driver().advance(1.1);   // the input bar and the emoticon panel
        driver().runUntilIdle();
        return screen;
    }
    // The shared player, wherever the screen shows it (full screen, it leaves the screen's view).
    std::shared_ptr<QMVideoPlayerView> player(CallSite where = CallSite::here()) {
        auto shown = driver().find(QMVideoPlayerViewIds::player);
        if (!shown) ADD_FAILURE_AT(where.file, where.line) << "no player is shown";
        return shown;
    }
    std::shared_ptr<QMDubbingCommentHeaderView> header(const std::shared_ptr<QMDubbingCommentViewController>& screen,
                                                       CallSite where = CallSite::here()) {
        return driver().find(QMWorkDetailIds::header, screen, where);
    }
    // The comment input's text view.
    std::shared_ptr<PlaceholderTextView> input(const std::shared_ptr<QMDubbingCommentViewController>& screen,
                                               CallSite where = CallSite::here()) {
        return driver().find(QMWorkDetailIds::messageText, screen, where);
    }
    std::shared_ptr<QMDubbingCommentsTableViewCell> cellAt(const std::shared_ptr<QMDubbingCommentViewController>& screen, long row) {
        screen->view()->layoutIfNeeded();
        return std::dynamic_pointer_cast<QMDubbingCommentsTableViewCell>(driver().find(QMWorkDetailIds::commentList, screen)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }
    // Serves a file the test made at "/files/<name>" of an outside file host (plain HTTP, as the
    // works' CDN), ranges included.
    std::string serveFile(const std::string& path, const std::string& name, const std::string& contentType) {
        if (!files.isRunning()) { EXPECT_TRUE(files.start()); }
        std::ifstream in(path, std::ios::binary);
        auto bytes = std::make_shared<std::string>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        files.on("/files/" + name, [bytes, contentType](const RecordedRequest&, LoopbackResponse& response) {
            response.contentType = contentType;
            response.contentLength = bytes->size();
            response.provider = [bytes](std::uint64_t offset, std::size_t max, std::string& out) {
                if (offset < bytes->size()) out.append(*bytes, offset, std::min<std::size_t>(max, bytes->size() - offset));
                return true;
            };
        });
        return files.url("/files/" + name);
    }
    FakeApiServer files;
    std::vector<std::string> menuTitles() {
        std::vector<std::string> titles;
        for (const auto& item : UIMenuController::sharedMenuController()->menuItems) titles.push_back(item->title);
        return titles;
    }
};

}  // namespace work_detail_test
