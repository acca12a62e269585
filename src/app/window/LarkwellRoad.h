#pragma once
// A road through the app as a person walks it, driven through the UI driver (on the real clock,
// or on a test's virtual one) against the server of its resources (the demo server): the waits, taps and screens the
// headless programs share, and the studio road (a course's material page, recording every line
// as the learner's voice says it, composing, then publishing the work, keeping it on the phone
// or leaving it as a draft). The tour walks it and pictures every screen; the gallery walks it
// so that the user's works and drafts have something to show; the launched-app tests publish
// through it. A step that cannot go on throws
// LarkwellRoad::Failure with its reason.
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class BVForeignTeacherInfoViewController;
class LarkwellWindow;
class QMMyDubbingViewController;
class QMReviewAndShareController;
class QMShowUploadModel;

class LarkwellRoad {
public:
    struct Failure {
        std::string reason;
    };

    // `name` starts the lines it prints; the composed video goes into `folder`, and with
    // `pictures` a numbered PNG of the screens it passes.
    LarkwellRoad(std::string name, std::string folder, bool pictures);
    virtual ~LarkwellRoad() = default;

    // ---- the studio road ----
    // The course's material page from the home tab's row titled `title`.
    void openCourse(const std::string& title);
    // The material page of course `courseId` as a course's row anywhere opens it.
    void openCourseMaterial(const std::string& courseId);
    // The dub button, then the recording screen once its clip and background slices are ready.
    void openRecording();
    std::size_t lineCount() const;
    // Line `row` chosen (the list pushed up to it) and recorded, until it is scored.
    void recordLine(std::size_t row);
    // The compose button, until the composed work is on the review screen.
    void compose();
    // From the review screen: the publish button, until the server named the work and the app
    // left the review screen.
    void publish();
    // From the review screen: "存本地", until the user's works show the work kept on the phone.
    void keepOnPhone();
    // From the recording screen: back, and the draft box chosen in the question that follows,
    // until the recording screen is left.
    void leaveAsDraft();
    // The selected tab back on its first screen.
    void backToTabRoot();

    // ---- the teacher road ----
    // A tap on the tab bar's item of tab `index` (from the first), the current tab first back on
    // its first screen.
    void tapTab(std::size_t index);
    // The teachers tab, then the teacher's row, until her page shows its call button.
    void openTeacher(const std::string& teacher);
    // From her page: the call button (going on when the app asks about the minutes it buys),
    // until the call screen dials.
    void dialTeacher();
    // Once she has answered: the call's message button (a tap on her video brings the call's
    // buttons), `line` typed and sent, until her answer shows; then the chat closed.
    void writeDuringCall(const std::string& line);
    // The call's red button, until the app is back on her page.
    void hangUp();

protected:
    using Clock = std::chrono::steady_clock;

    [[noreturn]] void fail(const std::string& reason) { throw Failure{reason}; }
    // Serves the run loop until `done` holds; fails with `what` after `seconds`.
    void waitFor(const std::function<bool()>& done, double seconds, const std::string& what);
    // Serves the run loop until `done` holds or `seconds` of real time have passed; whether it
    // holds. On a virtual clock (a test's) the clock moves on a tenth of a second between looks,
    // as time passes on a phone.
    bool serveUntil(const std::function<bool()>& done, double seconds);
    void settle(double seconds = 0.6) { driver_.advance(seconds); }
    std::shared_ptr<UIView> waitForText(const std::string& text, double seconds = 20);
    // A tap as soon as nothing covers the view (a passing hint may for a moment; a pop-up
    // activity is closed first, as a person would).
    void tap(const std::shared_ptr<UIView>& view, const std::string& what);
    void closePopUp(const std::shared_ptr<UIView>& wanted);
    template <class T> std::shared_ptr<T> top() const {
        auto key = UIApplication::sharedApplication().keyWindow();
        if (!key) return nullptr;
        std::shared_ptr<UIViewController> vc = key->topmostViewController();
        if (auto tabs = std::dynamic_pointer_cast<UITabBarController>(vc)) vc = tabs->selectedViewController();
        if (auto nav = std::dynamic_pointer_cast<UINavigationController>(vc)) vc = nav->topViewController();
        return std::dynamic_pointer_cast<T>(vc);
    }
    template <class T> std::shared_ptr<T> waitForScreen(const std::string& what, double seconds = 20) {
        std::shared_ptr<T> screen;
        waitFor([&] { return (screen = top<T>()) != nullptr; }, seconds, what);
        settle();
        return screen;
    }
    // A numbered picture of the screen (of the window, in one), when pictures are taken.
    void picture(const std::string& name);
    // A screen's first-visit guides: each is looked at, then tapped away.
    void passGuides();

    std::string name_;
    std::string folder_;
    bool pictures_ = false;
    LarkwellWindow* window_ = nullptr;
    UIDriver driver_;
    int pictureCount_ = 0;
    std::shared_ptr<QMMyDubbingViewController> recording_;
    std::shared_ptr<QMReviewAndShareController> review_;
    std::shared_ptr<QMShowUploadModel> published_;
    std::shared_ptr<BVForeignTeacherInfoViewController> teacherPage_;

private:
    // The call's buttons on screen (a tap on the video shows them), and the one named `id`.
    std::shared_ptr<UIView> callButton(const std::string& id);
};
