#pragma once
// The driver of a video call with a teacher (BVVideoTalkLogicHandler of the teachers' calls) as
// the screens of other folders that call a teacher hold it: made through
// QMTeachersRoutes::callDriver with the screen as its delegate.
#include <memory>
#include <string>

class UINavigationController;
class UIViewController;
class BVChatListModel;

// What the screen that owns a handler does for it. The first three are required; the others
// do nothing unless the screen overrides them.
class BVVideoTalkLogicHandlerDelegate {
public:
    virtual ~BVVideoTalkLogicHandlerDelegate() = default;
    // Presents the rating screen after a call.
    virtual std::shared_ptr<UINavigationController> currentNavigationViewController() = 0;
    virtual std::shared_ptr<UIViewController> superViewController() = 0;
    virtual void showHintWithText(const std::string& text) = 0;
    virtual void startLoadingView(const std::string& text) {}
    virtual void stopLoadingView() {}
    virtual void startLoadingViewWithText(const std::string& text) {}
    virtual void showAlterViewWithTime(int time) {}
    virtual void resetChatButtonStatus() {}
    virtual void timeTillCourseStart(long seconds) {}
    virtual void shouldBackToCourseViewController(bool back) {}
    virtual void showTermErrorCode(long code) {}
    virtual void callTermsAction() {}
    virtual void writeRecordInfoToDatabase(const std::string& recordId) {}
};

class QMTeacherCallDriver {
public:
    virtual ~QMTeacherCallDriver() = default;
    // The entry every screen uses: permissions, then the dial.
    virtual void startVideoTalkWithChatListModel(const std::shared_ptr<BVChatListModel>& model) = 0;
    // The call's context, once a screen started it.
    virtual std::shared_ptr<BVChatListModel> chatListModel() const = 0;

    // The calling screens' own checks before their pre-check: the microphone as far as it is
    // known (an undecided one is asked for and counts as given, since the driver asks again
    // before dialling) and the camera unless it is restricted or refused.
    static bool canRecord();
    static bool canTakePhoto();
};
