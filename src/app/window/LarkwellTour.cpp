#include "src/app/window/LarkwellTour.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplicationMain.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewRenderer.h"
#include "src/app/AppDelegate.h"
#include "src/foundation/controls/QMFunctionGuideView.h"
#include "src/app/QMTabBarController.h"
#include "src/app/window/LarkwellLearnerVoice.h"
#include "src/app/window/LarkwellRequestRecord.h"
#include "src/app/QMIntroduceViewController.h"
#include "src/app/window/LarkwellRoad.h"
#include "src/app/window/LarkwellWindow.h"
#include "platform/sdk/callkit/Mtc.h"
#include "platform/sdk/callkit/Zmf.h"
#include "platform/ui/UILabel.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallDetailView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallingViewController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MtcCallGlue.h"
#include "src/foundation/controls/QMBaseButton.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/teachers/foreign/BVForeignTeacherInfoViewController.h"
#include "src/teachers/rating/BVStarView.h"
#include "src/teachers/rating/QMCommentTeacherViewController.h"
#include "src/teachers/api/QMChattingRecordModel.h"
#include "src/teachers/records/QMForeignChatRecordViewController.h"
#include "src/teachers/screenshots/QMTeacherShareController.h"
#include "src/foundation/controls/RecordButton.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMWorksRoutes.h"
#include "src/foundation/store/QMDiskDocumentsManager.h"
#include "src/im/LCChatToolView.h"
#include "src/im/QMChatListViewController.h"
#include "src/model/QMIMMessageModel.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/kit/GrowingTextView.h"
#include "src/media/player/QMVideoPlayerView.h"
#include "src/net/QMLoginUser.h"
#include "src/net/account/QMLoginViewController.h"
#include "src/publish/api/QMDubbingPublisher.h"
#include "src/publish/QMReviewAndShareController.h"
#include "src/works/api/QMShowUploadModel.h"
#include "src/studio/LeafProgressView.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/QMDubbingPublicViewController.h"
#include "src/studio/QMMyDubbingViewController.h"
#include "src/studio/api/QMMyUnpublishedBaseModel.h"
#include "src/studio/api/QMRecodModel.h"
#include "src/studio/recording/QMDubbingTableViewCell.h"
#include "src/studio/recording/QMMyDubbingComposer.h"
#include "src/studio/recording/RecordPrograssBar.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>

namespace fs = std::filesystem;

namespace {

// The sample user the tour logs in as (the demo server's first), unless the environment
// names another as "mobile:password".
void tourUser(std::string* mobile, std::string* password) {
    *mobile = "13800000001";
    *password = "larkwell1";
    if (const char* env = std::getenv("LARKWELL_TOUR_USER"); env && *env) {
        std::string text = env;
        auto colon = text.find(':');
        if (colon != std::string::npos) {
            *mobile = text.substr(0, colon);
            *password = text.substr(colon + 1);
        }
    }
}

// A step failed: its reason.
using StepFailure = LarkwellRoad::Failure;

class Tour : public LarkwellRoad {
public:
    explicit Tour(std::string folder) : LarkwellRoad("tour", std::move(folder), true) {}

    int run(int phoneWidth);
    // The chat road, in `window` when one is given.
    int runChat(int phoneWidth, const LarkwellTour::Chat& chat, LarkwellWindow* window);
    int runCall(int phoneWidth, const LarkwellTour::Call& call, LarkwellWindow* window);

private:
    void step(const std::string& name, const std::function<void()>& body);

    // ---- the road ----
    void launch(int phoneWidth);
    void guide();
    // The home tab lists the demo server's courses; the first sample course.
    void openFirstCourse() { openCourse("A Rainy Morning"); }
    void logIn();
    void openWork();
    void openChat(const std::string& peerId);
    void sendAndHear(const std::string& say, const std::string& expect);
    // The road of the other window programs: a fresh phone in the folder, the app's log beside it.
    void beginRoad(LarkwellWindow* window, const char* name);
    int endRoad(const char* name, const std::function<void()>& steps);
    void talkUntilTheEnd();
    void rateTheCall();
    void openCallRecords(const std::string& teacher);

    int stepNumber_ = 0;
};

void Tour::step(const std::string& name, const std::function<void()>& body) {
    const auto start = Clock::now();
    ++stepNumber_;
    LarkwellRequestRecord::section(name);
    try {
        body();
        picture(name);
    } catch (const StepFailure& failure) {
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("tour: step %d %s FAILED (%.1f s)\n", stepNumber_, name.c_str(), seconds);
        std::fflush(stdout);
        picture(name + "-failed");
        throw StepFailure{"step " + std::to_string(stepNumber_) + " \"" + name + "\" failed: " + failure.reason};
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("tour: step %d %s ok (%.1f s)\n", stepNumber_, name.c_str(), seconds);
    std::fflush(stdout);
}

void Tour::launch(int phoneWidth) {
    int w = 0, h = 0;
    LarkwellWindow::phoneScreenSize(phoneWidth, &w, &h);
    UIScreen::setMainScreenSize({CGFloat(w), CGFloat(h)}, 2);
    if (!UIApplicationLaunch("AppDelegate")) fail("the app did not launch");
    // The first launch after installing shows the guide.
    waitFor([&] { return driver_.find([](const UIView& v) { return v.accessibilityLabel == "skip"; }) != nullptr; }, 20,
            "the guide");
    settle();
}

void Tour::guide() {
    // Through the guide's pages as a person turns them; its last page is pictured, and its
    // "立即体验" enters the app (the skip button where the pages do not turn).
    if (auto pages = driver_.find(QMIntroduceIds::pages)) {
        const CGFloat width = pages->bounds().size.width;
        for (int page = 1; page < 3; ++page) {
            driver_.dragScrollView(pages, {-width * 0.6, 0});
            settle(0.8);
        }
    }
    picture("guide");
    auto entrance = driver_.find([&](const UIView& v) { return v.accessibilityLabel == "entrance"; });
    if (entrance && driver_.isVisible(entrance)) tap(entrance, "the guide's entrance button");
    else tap(driver_.find([](const UIView& v) { return v.accessibilityLabel == "skip"; }), "the guide's skip button");
    auto app = AppDelegate::shared();
    waitFor([&] { return app && app->tabBarController && app->window()->rootViewController() == app->tabBarController; }, 20,
            "the tab bar");
    settle(1.5);
    // The activity pop-up that greets the first launch is pictured and closed; the step's own
    // picture is the home page as the guide left it.
    closePopUp(nullptr);
}

void Tour::logIn() {
    // Collecting needs an account: the material page asks for the log-in.
    passGuides();
    tap(waitForText("收藏"), "the collect button");
    auto login = waitForScreen<QMLoginViewController>("the log-in screen");
    std::string mobile, password;
    tourUser(&mobile, &password);
    if (driver_.type(login->phoneTextField, mobile) != mobile.size()) fail("the mobile number was not taken");
    if (driver_.type(login->passwordTextField, password) != password.size()) fail("the password was not taken");
    driver_.dismissKeyboard();
    // The log-in screen as filled in (the password masked), before the step's own picture of
    // where the log-in leads.
    picture("log-in-form");
    tap(login->loginButton, "the log-in button");
    waitFor([] { return QMLoginUser::authToken().has_value(); }, 30, "the log-in's answer");
    waitForScreen<QMDubbingPublicViewController>("the material page again");
    // The log-in sets the tab bar up again behind a new launch splash, which ends on its own.
    auto app = AppDelegate::shared();
    waitFor([&] { return app && app->window()->rootViewController() == app->tabBarController; }, 20,
            "the tab bar after the log-in's splash");
    settle(1);
}

void Tour::openWork() {
    // The work page, as the app opens it from a work's row.
    auto nav = QMRouter::to<QMAppRoutes>()->selectedTabNavigationController();
    if (!nav) fail("no way to the work page");
    auto page = QMRouter::to<QMWorksRoutes>()->workDetail(long(published_->showId), 0, false);
    if (!page) fail("no work page");
    // Every row that opens a work hides the tab bar, which would cover the page's own bar.
    page->hidesBottomBarWhenPushed = true;
    nav->pushViewController(page, true);
    waitFor([&] { return nav->topViewController() == page; }, 10, "the work page");
    waitForText(QMLoginUser::nickname().value_or("小云雀"), 20);
    settle(2);
    auto tabs = nav->tabBarController();
    if (tabs && driver_.isVisible(tabs->tabBar())) fail("the tab bar covers the work page's comment, dub and share bar");
}

void Tour::openChat(const std::string& peerId) {
    // The peer's personal page, as a tap on his avatar opens it, then its message button.
    auto tabs = AppDelegate::shared() ? AppDelegate::shared()->tabBarController : nullptr;
    auto nav = tabs ? std::dynamic_pointer_cast<UINavigationController>(tabs->selectedViewController()) : nullptr;
    if (!nav) fail("no navigation stack to open the personal page on");
    auto page = QMPersonHomePageViewController::create(peerId);
    if (!page) fail("no personal page for user " + peerId);
    nav->pushViewController(page, true);
    waitForScreen<QMPersonHomePageViewController>("the personal page of user " + peerId);
    waitFor([&] { return page->privateMessageButton && driver_.isVisible(page->privateMessageButton); }, 30, "the message button");
    settle(1);
    tap(page->privateMessageButton, "the message button");
    waitForScreen<QMChatListViewController>("the chat screen");
    settle(1);
}

void Tour::sendAndHear(const std::string& say, const std::string& expect) {
    auto chat = top<QMChatListViewController>();
    if (!chat || !chat->toolView() || !chat->toolView()->textView()) fail("no chat input");
    auto input = chat->toolView()->textView()->internalTextView();
    if (driver_.type(input, say) == 0) fail("the message was not typed");
    driver_.pressReturn(input);
    // The chat's rows: the bubble of what was sent, then the answer of the other window's user
    // (or, when nobody is at it, the sample user's own).
    auto shows = [&](const std::string& text, unsigned long direction) {
        for (const auto& row : chat->items)
            if (row->imMessage && row->imMessage->messageDirection == direction && row->imMessage->content == text) return true;
        return false;
    };
    waitFor([&] { return shows(say, 1); }, 20, "the sent \"" + say + "\"");
    waitFor([&] { return shows(expect, 2); }, 180, "the answer \"" + expect + "\"");
    driver_.dismissKeyboard();
    settle(1);
}

void Tour::beginRoad(LarkwellWindow* window, const char* name) {
    window_ = window;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const fs::path home = fs::path(folder_) / "phone";
    fs::remove_all(home, ec);
    fs::create_directories(home, ec);
    Sandbox::setHome(home.string());
    auto log = std::make_shared<std::ofstream>((fs::path(folder_) / "app.log").string());
    auto logMutex = std::make_shared<std::mutex>();
    Log::setSink([log, logMutex](LogLevel, const std::string& line) {
        std::lock_guard<std::mutex> lock(*logMutex);
        *log << line << '\n';
        log->flush();
    });
    std::printf("%s: into %s (the app's log in app.log)\n", name, folder_.c_str());
}

int Tour::endRoad(const char* name, const std::function<void()>& steps) {
    try {
        steps();
    } catch (const StepFailure& failure) {
        std::printf("%s: %s\n", name, failure.reason.c_str());
        std::fflush(stdout);
        return 1;
    }
    std::printf("%s: done; the screens are in %s\n", name, folder_.c_str());
    std::fflush(stdout);
    return 0;
}

int Tour::runChat(int phoneWidth, const LarkwellTour::Chat& chat, LarkwellWindow* window) {
    beginRoad(window, "chat");
    return endRoad("chat", [&] {
        step("launch", [&] { launch(phoneWidth); });
        step("guide", [&] { guide(); });
        step("course", [&] { openFirstCourse(); });
        step("log-in", [&] { logIn(); });
        step("chat-open", [&] { openChat(chat.peerId); });
        step("chat", [&] { sendAndHear(chat.say, chat.expect); });
    });
}

// ---- the teacher call road ----

void Tour::talkUntilTheEnd() {
    auto screen = CallingViewControllerCurrent();
    if (!screen) fail("no call screen");
    const ZUINT sess = screen->getCallId();
    waitFor([&] { return screen->sessState == 7; }, 60, "the teacher's answer");
    waitFor([&] { return Zmf_VideoSourceFrameCount(SessGetRenderId(sess)) >= 2; }, 20, "the teacher's video");
    settle(1);
    picture("talking");
    // The countdown of the bought minutes; the recharge question five minutes before the end is
    // declined, and the call ends by itself when nothing is left.
    auto lastSaid = Clock::now();
    waitFor([&] {
        if (screen->sessState != 7) return true;
        for (const auto& alert : UIAlertView::visibleAlertViews())
            if (alert->message == "通话时间只剩5分钟了，要充值吗？") {
                picture("five-minutes-left");
                alert->dismissWithClickedButtonIndex(0, true);
            }
        if (Clock::now() - lastSaid > std::chrono::seconds(30)) {
            lastSaid = Clock::now();
            std::printf("call: talking, %s\n", screen->callDetailView && screen->callDetailView->countTimeLabel
                                                    ? screen->callDetailView->countTimeLabel->text().c_str()
                                                    : "");
            std::fflush(stdout);
        }
        return false;
    }, 3 * 3600, "the end of the bought minutes");
}

void Tour::rateTheCall() {
    std::shared_ptr<QMCommentTeacherViewController> rating;
    waitFor([&] { return (rating = top<QMCommentTeacherViewController>()) && rating->endInfoModel; }, 60, "the end-of-call report");
    settle(1.5);
    picture("report");
    tap(rating->starView->starButtons.at(4), "the fifth star");
    settle(0.3);
    tap(std::static_pointer_cast<UIView>(rating->submitCommentButton), "the submit button");
    waitForText("评价成功", 30);
    std::shared_ptr<QMTeacherShareController> share;
    waitFor([&] { return (share = top<QMTeacherShareController>()) != nullptr; }, 20, "the share screen");
    settle(1.5);
    picture("share");
    auto close = share->navigationItem()->leftBarButtonItem();
    if (!close || !close->customView) fail("the share screen has no close button");
    tap(std::dynamic_pointer_cast<UIView>(close->customView), "the share screen's close button");
    waitFor([&] { return !top<QMTeacherShareController>(); }, 20, "the share screen to close");
    settle(1);
}

void Tour::openCallRecords(const std::string& teacher) {
    // The personal centre's call records.
    tapTab(3);
    tap(waitForText("通话记录", 30), "the call records");
    auto records = waitForScreen<QMForeignChatRecordViewController>("the call records");
    waitFor([&] { return !records->chatArrays.empty() && records->chatArrays.front()->teacherNickName == teacher; }, 30,
            "the call with " + teacher + " in the records");
    settle(1.5);
}

int Tour::runCall(int phoneWidth, const LarkwellTour::Call& call, LarkwellWindow* window) {
    beginRoad(window, "call");
    return endRoad("call", [&] {
        step("launch", [&] { launch(phoneWidth); });
        step("guide", [&] { guide(); });
        step("course", [&] { openFirstCourse(); });
        step("log-in", [&] { logIn(); });
        step("teacher", [&] { openTeacher(call.teacher); });
        step("dial", [&] { dialTeacher(); });
        step("call-ended", [&] { talkUntilTheEnd(); });
        step("rated", [&] { rateTheCall(); });
        step("records", [&] { openCallRecords(call.teacher); });
    });
}

int Tour::run(int phoneWidth) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        std::fprintf(stderr, "tour: cannot make %s: %s\n", folder_.c_str(), ec.message().c_str());
        return 2;
    }
    // Pictures and the video of an earlier tour into the same folder go first.
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        const bool picture = name.size() > 7 && std::isdigit(static_cast<unsigned char>(name[0])) &&
                             std::isdigit(static_cast<unsigned char>(name[1])) && name[2] == '-' &&
                             entry.path().extension() == ".png";
        if (picture || name == "composed.mp4") fs::remove(entry.path(), ec);
    }
    // A fresh phone with its own data folder, the app's log beside the pictures, and the record
    // of every request it sends.
    beginRoad(nullptr, "tour");
    fs::remove(fs::path(folder_) / "requests.txt", ec);
    LarkwellRequestRecord::start((fs::path(folder_) / "requests.txt").string());
    // Every take is the line read aloud, its WAV file beside the pictures.
    LarkwellLearnerVoice::speakEveryTake(folder_);
    UIImage::clearMissingNames();
    // Every picture the app asked for and the bundle does not have fails the tour at its end.
    auto missingImages = [] {
        const auto names = UIImage::missingNames();
        if (names.empty()) return false;
        std::string list;
        for (const auto& name : names) list += (list.empty() ? "" : ", ") + name;
        std::printf("tour: %zu image%s missing from the bundle: %s\n", names.size(), names.size() == 1 ? "" : "s", list.c_str());
        std::fflush(stdout);
        return true;
    };
    try {
        step("launch", [&] { launch(phoneWidth); });
        step("guide", [&] { guide(); });
        step("course", [&] { openFirstCourse(); });
        step("log-in", [&] { logIn(); });
        step("recording", [&] { openRecording(); });
        for (std::size_t row = 0, lines = lineCount(); row < lines; ++row)
            step("line-" + std::to_string(row + 1), [&] { recordLine(row); });
        step("compose", [&] { compose(); });
        step("publish", [&] { publish(); });
        step("work", [&] { openWork(); });
    } catch (const StepFailure& failure) {
        std::printf("tour: %s\n", failure.reason.c_str());
        std::fflush(stdout);
        LarkwellRequestRecord::flush();
        missingImages();
        return 1;
    }
    LarkwellRequestRecord::flush();
    if (missingImages()) return 1;
    std::printf("tour: done; pictures and composed.mp4 in %s\n", folder_.c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace

namespace LarkwellTour {
int run(const std::string& folder, int phoneWidth) {
    Tour tour(folder);
    return tour.run(phoneWidth);
}
int runChat(const std::string& folder, int phoneWidth, const Chat& chat, LarkwellWindow* window) {
    Tour tour(folder);
    return tour.runChat(phoneWidth, chat, window);
}
int runCall(const std::string& folder, int phoneWidth, const Call& call, LarkwellWindow* window) {
    Tour tour(folder);
    return tour.runCall(phoneWidth, call, window);
}
}  // namespace LarkwellTour
