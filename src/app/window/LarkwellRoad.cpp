#include "src/app/window/LarkwellRoad.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewRenderer.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallingViewController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MtcCallGlue.h"
#include "src/app/AppDelegate.h"
#include "src/foundation/controls/QMFunctionGuideView.h"
#include "src/app/QMTabBarController.h"
#include "src/app/window/LarkwellWindow.h"
#include "src/foundation/controls/RecordButton.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMStudioRoutes.h"
#include "src/foundation/store/QMDiskDocumentsManager.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/media/player/QMVideoPlayerView.h"
#include "src/publish/api/QMDubbingPublisher.h"
#include "src/publish/QMReviewAndShareController.h"
#include "src/works/api/QMShowUploadModel.h"
#include "src/studio/LeafProgressView.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/QMDubbingPublicViewController.h"
#include "src/studio/QMMyDubbingViewController.h"
#include "src/studio/api/QMRecodModel.h"
#include "src/studio/drafts/QMMyDubbingMainViewController.h"
#include "src/studio/recording/QMDubbingTableViewCell.h"
#include "src/studio/recording/QMMyDubbingComposer.h"
#include "src/teacherchat/BVInputTextView.h"
#include "src/teacherchat/BVTextChatDetailManager.h"
#include "src/teachers/calls/BVVideoTalkLogicHandler.h"
#include "src/teachers/foreign/BVForeignTeacherInfoViewController.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

LarkwellRoad::LarkwellRoad(std::string name, std::string folder, bool pictures)
    : name_(std::move(name)), folder_(std::move(folder)), pictures_(pictures) {}

bool LarkwellRoad::serveUntil(const std::function<bool()>& done, double seconds) {
    if (!::Clock::isVirtual()) return RunLoop::main().runUntil(done, seconds);
    return RunLoop::main().runUntil(
        [&] {
            if (done()) return true;
            driver_.advance(0.1);
            return false;
        },
        seconds);
}

void LarkwellRoad::waitFor(const std::function<bool()>& done, double seconds, const std::string& what) {
    if (!window_) {
        if (!serveUntil(done, seconds)) fail("gave up after " + std::to_string(int(seconds)) + " s waiting for " + what);
        return;
    }
    // In a window: its events are read and the screen drawn while waiting, as the app's own
    // loop does.
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    auto lastDrawn = Clock::now() - std::chrono::seconds(1);
    while (!done()) {
        if (Clock::now() > end) fail("gave up after " + std::to_string(int(seconds)) + " s waiting for " + what);
        if (!window_->pumpEvents()) fail("the window was closed");
        RunLoop::main().runOnce(1.0 / 60);
        if (Clock::now() - lastDrawn > std::chrono::milliseconds(100)) {
            window_->draw();
            lastDrawn = Clock::now();
        }
    }
}

std::shared_ptr<UIView> LarkwellRoad::waitForText(const std::string& text, double seconds) {
    std::shared_ptr<UIView> found;
    waitFor([&] { return (found = driver_.findText(text)) && driver_.isVisible(found); }, seconds, "\"" + text + "\"");
    return found;
}

void LarkwellRoad::tap(const std::shared_ptr<UIView>& view, const std::string& what) {
    const bool tapped = serveUntil(
        [&] {
            if (driver_.tap(view)) return true;
            closePopUp(view);
            return false;
        },
        8);
    if (!tapped) fail("could not tap " + what);
}

void LarkwellRoad::closePopUp(const std::shared_ptr<UIView>& wanted) {
    auto close = driver_.find([](const UIView& v) { return v.accessibilityLabel == "close"; });
    if (!close || close == wanted || !driver_.isVisible(close)) return;
    auto popUp = close->superview();
    if (!popUp) return;
    picture("activity");
    // A tap on the dimmed area beside the picture closes the pop-up (its close button may
    // lie under the navigation bar).
    const CGRect area = popUp->convertRect(popUp->bounds(), nullptr);
    driver_.tapAt({area.origin.x + 8, CGRectGetMaxY(area) - 8});
    settle();
}

void LarkwellRoad::picture(const std::string& name) {
    if (!pictures_) return;
    UIWindow::layoutAllWindows();
    char file[96];
    std::snprintf(file, sizeof file, "%02d-%s.png", ++pictureCount_, name.c_str());
    const std::string path = (fs::path(folder_) / file).string();
    if (window_) {
        // What the window itself shows.
        window_->draw();
        auto shown = window_->pixels();
        auto png = shown ? UIImagePNGRepresentation(UIImage::imageWithCGImage(shown, 1)) : std::nullopt;
        std::ofstream out(path, std::ios::binary);
        if (!png || !out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size())))
            fail(std::string("could not write ") + file);
        return;
    }
    if (!ViewRenderer::renderScreenPNG(path, 2)) fail(std::string("could not write ") + file);
}

void LarkwellRoad::passGuides() {
    for (int i = 0; i < 5; ++i) {
        auto guide = driver_.findOf<QMFunctionGuideView>();
        if (!guide || !driver_.isVisible(guide)) return;
        picture("guide");
        tap(guide, "the guide");
        settle();
    }
}

// ---- the studio road ----

void LarkwellRoad::openCourse(const std::string& title) {
    auto course = waitForText(title, 30);
    tap(course, "the course \"" + title + "\"");
    waitForScreen<QMDubbingPublicViewController>("the course's material page");
    waitForText("开启配音", 30);
    settle(1);
}

void LarkwellRoad::openCourseMaterial(const std::string& courseId) {
    auto nav = QMRouter::to<QMAppRoutes>()->selectedTabNavigationController();
    if (!nav) fail("no way to the material page");
    auto page = QMRouter::to<QMStudioRoutes>()->courseMaterial(courseId);
    if (!page) fail("no material page for course " + courseId);
    // Every row that opens a course hides the tab bar.
    page->hidesBottomBarWhenPushed = true;
    nav->pushViewController(page, true);
    waitForScreen<QMDubbingPublicViewController>("the material page of course " + courseId);
    waitForText("开启配音", 30);
    settle(1);
}

void LarkwellRoad::openRecording() {
    auto material = top<QMDubbingPublicViewController>();
    if (!material) fail("not on the material page");
    passGuides();
    tap(waitForText("开启配音"), "the start-dubbing button");
    recording_ = waitForScreen<QMMyDubbingViewController>("the recording screen");
    waitFor([&] { return recording_->subtileArray.has_value() && !recording_->dataSource.empty(); }, 60, "the subtitles");
    // The clip plays, and the background is fetched, converted and cut into one slice per line.
    waitFor([&] { return recording_->qmVideoplayerView && recording_->qmVideoplayerView->statusModel->status != 0; }, 90,
            "the clip to load");
    if (recording_->qmVideoplayerView->statusModel->status != 1) fail("the clip did not play");
    const std::string lastSlice = recording_->qmDiskCacheManager->documentsDirectory + "/temp" +
                                  recording_->dataSource.back()->index + ".caf";
    waitFor([&] { return fs::exists(lastSlice); }, 90, "the background track's slices");
    settle(1);
    passGuides();
}

std::size_t LarkwellRoad::lineCount() const { return recording_ ? recording_->dataSource.size() : 0; }

void LarkwellRoad::recordLine(std::size_t row) {
    if (!recording_) fail("not on the recording screen");
    auto& screen = *recording_;
    if (row >= screen.dataSource.size()) fail("no line " + std::to_string(row + 1));
    auto line = screen.dataSource[row];
    auto cellAt = [&] { return screen.sentenceCell(row); };
    if (row > 0) {
        // The next line: the list is pushed up by one row, and the row at the top is chosen.
        driver_.dragScrollView(screen.tableView, {0, -screen.distanceToSentence(row)}, 0.6, true);
        waitFor([&] { return screen.targetCell && screen.targetCell == cellAt(); }, 10,
                "line " + std::to_string(row + 1) + " to be chosen");
        settle(1);
    }
    auto cell = cellAt();
    if (!cell || !cell->recordButton) fail("line " + std::to_string(row + 1) + " has no record button");
    // The take: the learner's voice says the line into the microphone from the tap on.
    const fs::path spoken = fs::path(folder_) / ("line-" + std::to_string(row + 1) + ".wav");
    std::error_code ec;
    fs::remove(spoken, ec);
    passGuides();
    if (!serveUntil([&] { return screen.targetCell == cell && cell->recordButton->isEnabled(); }, 30)) {
        fail("line " + std::to_string(row + 1) + "'s record button is not ready" +
             (screen.targetCell != cell ? " (another line is chosen)" : " (it stays disabled)") +
             (screen.targetCell && screen.targetCell->recordButton->isEnabled() ? " [target enabled]" : "") +
             (screen.targetCell ? "" : " [no target]"));
    }
    tap(cell->recordButton, "the record button");
    waitFor([&] { return cell->recordButton->stadus() != 0; }, 10, "the recording to start");
    if (!fs::exists(spoken)) fail("espeak-ng said nothing for line " + std::to_string(row + 1) + " into " + spoken.string());
    waitFor([&] { return cell->recordButton->stadus() == 0; }, 30, "the recording to end");
    waitFor([&] { return line->score != nullptr; }, 60, "the line's score");
    settle(1);
    passGuides();
}

void LarkwellRoad::compose() {
    if (!recording_) fail("not on the recording screen");
    auto& screen = *recording_;
    screen.tableView->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(long(screen.dataSource.size()), 0),
                                             UITableViewScrollPosition::Top, false);
    settle();
    tap(waitForText("预览配音"), "the compose button");
    const auto tapped = Clock::now();
    waitFor([&] { return screen.composer && screen.composer->isComposeVideoing; }, 10, "composing to start");
    // The progress comes up once the takes are gathered, half a second after the tap.
    waitFor([&] { return screen.composer->progressViewLeaf && driver_.isVisible(screen.composer->progressViewLeaf); }, 10,
            "the composing progress");
    picture("composing");
    waitFor([&] { return !screen.composer->isComposeVideoing; }, 300, "composing to end");
    // The step's time also holds the pauses the road lets the screens settle in; this is the
    // app's own: the composer's half-second pause, the mix, the AAC and the video.
    std::printf("%s:   composing took %.1f s from the tap\n", name_.c_str(), std::chrono::duration<double>(Clock::now() - tapped).count());
    std::fflush(stdout);
    settle();
    const std::string video = screen.session.dubbingModel ? screen.session.dubbingModel->mergeVideoSavePath : std::string();
    if (video.empty() || !fs::exists(video)) fail("no composed video");
    std::error_code ec;
    fs::copy_file(video, fs::path(folder_) / "composed.mp4", fs::copy_options::overwrite_existing, ec);
    if (ec) fail("the composed video could not be copied: " + ec.message());
    // The composed work comes up on the review screen.
    review_ = waitForScreen<QMReviewAndShareController>("the review screen", 30);
    recording_.reset();
    settle(1);
}

void LarkwellRoad::publish() {
    if (!review_) fail("not on the review screen");
    auto& review = *review_;
    auto button = driver_.find([](const UIView& v) { return v.accessibilityIdentifier == QMReviewIds::publishButton.name; });
    if (!button) fail("the review screen has no publish button");
    tap(button, "the publish button");
    if (!serveUntil([&] { return review.upLoaded(); }, 120)) {
        std::string shown;
        for (const auto& alert : UIAlertView::visibleAlertViews()) shown += " " + alert->title + " " + alert->message;
        fail("the work was not published" + (shown.empty() ? std::string() : ":" + shown));
    }
    published_ = review.uploadModel;
    if (!published_ || published_->showId <= 0) fail("the server named no work");
    // Published: the app goes back to the home tab.
    waitFor([&] { return top<QMReviewAndShareController>() == nullptr; }, 20, "the app to leave the review screen");
    review_.reset();
    settle(1.5);
}

void LarkwellRoad::keepOnPhone() {
    if (!review_) fail("not on the review screen");
    tap(waitForText("存本地"), "the keep-on-phone button");
    // The user's works open on the works kept on the phone.
    waitForScreen<QMMyDubbingMainViewController>("the user's works");
    review_.reset();
    settle(1);
}

void LarkwellRoad::leaveAsDraft() {
    if (!recording_) fail("not on the recording screen");
    auto screen = recording_;
    recording_.reset();
    // The back button over the clip asks whether to go on, keep a draft or throw the takes away.
    std::shared_ptr<UIView> back;
    for (const auto& item : screen->navigationItem()->leftBarButtonItems())
        if (item && item->customView) back = item->customView;
    tap(back, "the back button");
    tap(waitForText(QMLocalization::stringForKey("saveToDocment")), "the draft box choice");
    waitFor([&] { return top<QMMyDubbingViewController>() != screen; }, 60, "the recording screen to close");
    settle(1);
}

void LarkwellRoad::backToTabRoot() {
    auto nav = QMRouter::to<QMAppRoutes>()->selectedTabNavigationController();
    if (!nav) fail("no navigation stack");
    nav->popToRootViewControllerAnimated(false);
    settle();
}

// ---- the teacher road ----

// A tap on a tab of the tab bar, as a finger does it.
void LarkwellRoad::tapTab(std::size_t index) {
    auto tabs = AppDelegate::shared() ? AppDelegate::shared()->tabBarController : nullptr;
    if (!tabs || index >= tabs->viewControllers().size()) fail("no tab " + std::to_string(index + 1));
    // Back to the tab bar first, from whatever the current tab shows.
    if (auto nav = std::dynamic_pointer_cast<UINavigationController>(tabs->selectedViewController()); nav && nav->viewControllers().size() > 1) {
        nav->popToRootViewControllerAnimated(true);
        settle(1);
    }
    auto item = tabs->viewControllers()[index]->tabBarItem();
    const std::string title = item ? item->title : std::string();
    std::shared_ptr<UIView> button;
    waitFor([&] { return !title.empty() && (button = driver_.findText(title)) && driver_.isVisible(button); }, 20, "the tab \"" + title + "\"");
    tap(button, "the tab \"" + title + "\"");
    waitFor([&] { return tabs->selectedIndex() == index; }, 10, "the tab \"" + title + "\" to open");
    settle(1);
}

void LarkwellRoad::openTeacher(const std::string& teacher) {
    // The second tab lists the foreign teachers; a tap on the teacher's row opens the page.
    tapTab(1);
    std::shared_ptr<UIView> row;
    waitFor([&] { return (row = driver_.findText(teacher)) != nullptr; }, 30, "the teacher \"" + teacher + "\" in the list");
    settle(1.5);
    closePopUp(nullptr);
    picture("teachers");
    tap(driver_.findText(teacher), "the teacher \"" + teacher + "\"");
    auto page = waitForScreen<BVForeignTeacherInfoViewController>("the teacher's page");
    waitFor([&] { return page->chatButton && page->teacherDetailDataModel && driver_.isVisible(page->chatButton); }, 30,
            "the teacher's call button");
    teacherPage_ = page;
    settle(1.5);
}

void LarkwellRoad::dialTeacher() {
    auto page = top<BVForeignTeacherInfoViewController>();
    if (!page) fail("not on the teacher's page");
    tap(page->chatButton, "the call button");
    // Under five minutes of money the app asks first: the call goes on.
    waitFor([&] {
        if (auto screen = CallingViewControllerCurrent(); screen && screen->sessState >= 4) return true;
        if (auto goOn = driver_.findText(QMLocalization::stringForKey("chatRoom_goonCall")); goOn && driver_.isVisible(goOn)) driver_.tap(goOn);
        return false;
    }, 30, "the call screen's dial");
    settle(0.5);
}

std::shared_ptr<UIView> LarkwellRoad::callButton(const std::string& id) {
    auto find = [&] { return driver_.find([&](const UIView& v) { return v.accessibilityIdentifier == id; }); };
    auto button = find();
    if (!button || !driver_.isVisible(button)) {
        auto key = UIApplication::sharedApplication().keyWindow();
        if (!key) fail("no window");
        driver_.tapAt({key->bounds().size.width / 2, 150});
        settle();
        button = find();
    }
    if (!button || !driver_.isVisible(button)) fail("the call shows no " + id);
    return button;
}

void LarkwellRoad::writeDuringCall(const std::string& line) {
    auto page = teacherPage_;
    if (!page) fail("no teacher's page");
    waitFor([] { auto call = CallingViewControllerCurrent(); return call && call->sessState == 7; }, 60, "the teacher's answer");
    settle(1);
    tap(callButton("callMessageButton"), "the call's message button");
    std::shared_ptr<BVTextChatDetailManager> chat;
    waitFor(
        [&] {
            chat = page->videoTalkLogicHandler
                       ? std::dynamic_pointer_cast<BVTextChatDetailManager>(page->videoTalkLogicHandler->textChatVCInVideoTalkMode)
                       : nullptr;
            return chat && chat->inputTextView && chat->chatListModel();
        },
        30, "the chat over the call");
    settle();
    driver_.type(chat->inputTextView->chatTextView, line);
    tap(chat->inputTextView->sendButton, "the chat's send button");
    waitFor([&] { return chat->messages().size() >= 2 && !chat->messages().back().isMy; }, 30, "the teacher's answer in the chat");
    driver_.dismissKeyboard();
    settle();
    picture("chat-over-call");
    tap(chat->closeButton, "the chat's close button");
    settle();
}

void LarkwellRoad::hangUp() {
    auto page = teacherPage_;
    if (!page) fail("no teacher's page");
    tap(callButton("callDecline"), "the call's red button");
    // A call this short ends without a bill: back on her page.
    waitFor([&] { return !CallingViewControllerCurrent() && !page->presentedViewController() && top<BVForeignTeacherInfoViewController>() == page; },
            60, "the end of the call");
    settle(1);
}
