#pragma once
// The text conversation between the logged-in student and one teacher: embedded in the
// student's chat screen, read-only from the call records, or over a running call (presented by
// the call driver). Texts and pictures go to the call library's text-chat transport, which
// stores every message and announces it; rows follow those announcements and pages of the
// teacher-chat store. Send and receive events of other conversations are ignored.
//
// The view side: one section per message with its time header when a minute or more has
// passed, bubbles made fresh for every row, a long-press menu (resend, copy, delete), the input
// bar that grows with its text from 44 up to 104 points, the keyboard followed, and over a call
// a dimmed, see-through look with a close button.
#include "platform/core/Dispatch.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/picker/QMImagePickerController.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMEndpoint.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "src/teacherchat/BVInputTextView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ALAsset;
class BVChatListModel;
class BVTextChatTableViewCell;
class BVTextChatView;
class BVUserTextExtraModel;
class NSLayoutConstraint;
class QMPhotosViewerModel;
class UIButton;
class UIImage;
class UILongPressGestureRecognizer;

struct BVTextChatIds {
    static constexpr UIViewId<BVInputTextView> inputBar{"textChat.inputTextView"};
    static constexpr UIViewId<UIButton> closeButton{"textChat.closeButton"};
    static constexpr UIViewId<UIImageView> avatar{"textChat.avatar"};   // in each row
};

class BVTextChatDetailDelegate {
public:
    virtual ~BVTextChatDetailDelegate() = default;
    virtual void teacherRefreshModel(const std::string& content, long long time) { (void)content, (void)time; }
    virtual void chatManagerTapTeacherPhoto(const std::string& teacherUid) { (void)teacherUid; }
};

class BVTextChatDetailManager : public QMCommonViewController,
                                public UITableViewDataSource,
                                public UITableViewDelegate,
                                public UITextViewDelegate,
                                public InputViewDelegate,
                                public QMImagePickerControllerDelegate {
public:
    BVTextChatDetailManager();
    ~BVTextChatDetailManager() override;
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool shouldAutorotate() const override { return false; }
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskPortrait; }
    UIInterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
        return UIInterfaceOrientation::Portrait;
    }

    bool isVideoPush() const { return isVideoPush_; }
    // Over a call the chat also closes when the call ends or its small window is tapped.
    void setIsVideoPush(bool videoPush);
    bool needAdjustOriginY = false;  // the call's warning strip shows as the chat opens
    bool shouldOpenKeyboard = false;
    bool isChaneseTeacher = false;   // read-only: no input
    bool isShowEnglish = false;
    bool isBlocked = false;          // the teacher blocked the student
    long refreshPage = 0;            // older pages loaded beyond the newest
    std::weak_ptr<BVTextChatDetailDelegate> delegate;

    // Layout state.
    double keyHeight = 0;            // the shown keyboard's height, 0 while hidden
    bool isKey = false;              // the keyboard is shown
    bool inControl = false;          // the text input is below its height limit
    bool isTableviewBottom = false;  // the table was at its bottom before the last received message
    double tableView_OriginalalY = 0;
    std::shared_ptr<UIButton> closeButton;   // over a call

    std::shared_ptr<BVInputTextView> inputTextView;
    std::optional<BVChatMessageModel> messageModel;          // of the last long-press menu
    std::shared_ptr<BVTextChatTableViewCell> chatCell;       // of the last long-press menu
    std::vector<std::shared_ptr<QMPhotosViewerModel>> photoArray;
    std::shared_ptr<DispatchQueue> sendPictureQueue;

    std::shared_ptr<BVChatListModel> chatListModel() const { return textChatRoomModel_; }
    void setChatListModel(const std::shared_ptr<BVChatListModel>& model);
    std::shared_ptr<BVTextChatView> chatView();
    std::shared_ptr<UITableView> tableView();
    // The rows shown, oldest first.
    const std::vector<BVChatMessageModel>& messages() const { return resultArray_; }
    bool inputHidden() const { return inputHidden_; }
    // Whether older messages can be pulled in.
    bool hasOlderPage() const { return headerShown_; }
    // 64 inside a navigation stack, 45 otherwise.
    double currentNavigationBarHeight() const;

    void refresh();
    void headerRereshing();
    void refreshSetChatListModel(const std::shared_ptr<BVChatListModel>& model, long page);
    // The send button or a typed line break: nothing for an empty text.
    void onPressedSendButton();
    void sendText(const std::string& text);
    void sendPic(const std::shared_ptr<UIImage>& picture);
    void uploadPictureWithData(const std::shared_ptr<UIImage>& picture);
    // Asks whether the teacher blocked the student: a reply with status 0 says so.
    void queryBlockStatus();
    void blockStatusDelivered(const QMReply<QMRawData>& reply);
    // The extra data of an outgoing message from the conversation.
    std::shared_ptr<BVUserTextExtraModel> extraModel() const;
    // Starts the picture counter again at 1 (the first picture of a run carries 1).
    static void resetForTests();

    void refreshMessageStatus(long status, const BVChatMessageModel& message);
    void addMessageModel(const BVChatMessageModel& message);

    // Resend, copy, delete, the photo viewer and the teacher's avatar.
    void tapSendImage(const NSIndexPath& indexPath);
    void handleResendCell();
    void handleCopyCell();
    void handleDeleteCell();
    void tapChatMessage(long section);
    void tapChatImage(long index);
    void tapUserHead();

    // Over a call.
    void resetAlphaMode();
    void dismissViewController();
    void errorWindowStatusChanged(const NSNotification& notification);
    void didTermVideoTalkNotification();
    void didPressedSmallVideoWindowNotification();
    void willDismissAllSubViewController();
    // The screen shown over the chat (the picker, the photo viewer): presented by the chat or,
    // when it is embedded, by the screen that holds it.
    std::shared_ptr<UIViewController> presentedScreen() const;

    // The input bar.
    void changeSendButtonStateWithAlpha(double alpha);
    void theRecoveryOfTheKeyboardAction();
    void registerForKeyboardNotifications();
    void keyboardDidShown(const NSNotification& notification);
    void keyboardWillBeHidden(const NSNotification& notification);

    // The long-press menu.
    void cellLongPress(const std::shared_ptr<UILongPressGestureRecognizer>& recognizer);
    bool canPerformAction(const std::string& action, const std::shared_ptr<Object>& sender) const override;

    // UITableViewDataSource / UITableViewDelegate
    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    // From the table and from the text input.
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    // UITextViewDelegate
    void textViewDidBeginEditing(UITextView& textView) override;
    void textViewDidChange(UITextView& textView) override;
    bool textViewShouldChangeTextInRange(UITextView& textView, NSRange range, const std::string& text) override;
    // InputViewDelegate
    void showpicture() override;
    // QMImagePickerControllerDelegate
    bool dnImagePickerController(QMImagePickerController& picker, const std::vector<std::shared_ptr<QMAsset>>& sendImages,
                                 bool isFullImage) override;
    bool dnImagePickerControllerDidCancel(QMImagePickerController& picker) override;
    void handlerALAsset(const std::shared_ptr<ALAsset>& asset);

    // Row geometry, as the table asks for it.
    static double rowHeightForMessage(const BVChatMessageModel& message);
    static double headerHeightForMessages(const std::vector<BVChatMessageModel>& messages, long section);

private:
    void sendTextMessageEventNotification(const NSNotification& n);
    void recvTextMessageEventNotification(const NSNotification& n);
    void tellDelegate(const std::string& content, long long time);
    // Deletes a message's row and stored copy and sends it again (a picture from its stored file).
    void resend(const BVChatMessageModel& message);
    void removeRow(const BVChatMessageModel& message);
    // Scrolls the row into view when it is a real, shown row.
    void scrollToRowIfShown(long row, bool animated);
    // The input bar under the table at the height given.
    void remakeInputBarConstraints(double barHeight);
    void growTextInput(double textHeight, bool fromScroll);
    void resetInputBar();
    void applyEmptyInputLook(bool empty);

    bool isVideoPush_ = false;
    std::shared_ptr<BVChatListModel> textChatRoomModel_;
    std::vector<BVChatMessageModel> resultArray_;
    bool inputHidden_ = false;
    bool headerShown_ = false;
    std::vector<NSNotificationToken> observers_;
    std::vector<NSNotificationToken> keyboardObservers_;
    std::vector<std::shared_ptr<NSLayoutConstraint>> inputBarConstraints_;
    std::shared_ptr<NSLayoutConstraint> textHeightConstraint_;
};
