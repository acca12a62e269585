#pragma once
// The chat screen of a private or group conversation: the conversation's rows from the IM
// client's store, oldest at the top, with the input bar docked below. It opens on the newest
// page, loads older pages when pulled down, receives the conversation's new messages while it
// exists, marks rows more than two minutes older than the last marked one with their time,
// keeps the typed text as the draft, and clears the conversation on "清空" (private chats) or
// on "kQMGroupChatClearMessageNotification" naming it. Two floating buttons jump up to the
// messages unread at opening (more than 12) and down to those that arrived while scrolled up.
// Taps open what a message shares (pictures, voice chains, works, tasks, lessons, strategies,
// albums, contests, clock-in pages); avatars open personal pages or mention their owner.
//
// Everything sent goes one road: a row around a new message with the receiver fields, sized,
// handed to the IM manager, shown at the bottom as sending and marked sent or failed when the
// IM client answers; failed rows are resent from their mark. Typed texts carry the group
// members mentioned in them; the group main page relays its task, notice, reminder and work
// cards here; pictures come from the library or the camera (at most 750 points on the longer
// side), voice from the hold-to-talk button (sent as WAV). Every tool-bar action asks a user
// without a bound phone number to bind one first.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/im/LCChatToolView.h"
#include "src/im/api/QMIMManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class NSAttributedString;
class AudioRecord;
class QMAsset;
class QMDirectionButton;
class QMHomeShowRecommendModel;
class QMImagePickerController;
class UIImage;
class UIImagePickerController;
struct UIImagePickerMediaInfo;
class QMDiskCacheManager;
class QMGroupMemberModel;
class QMGroupMemberService;
class QMHotGroupModel;
class QMIMMessageModel;
class QMIMTargetInfo;
class QMMessageBaseCell;
class QMMessageBaseModel;
class RefreshHeader;


struct QMChatIds {
    static constexpr UIViewId<UITableView> table{"chat.table"};
    static constexpr UIViewId<QMDirectionButton> upNewMessageButton{"chat.upNewMessageButton"};
    static constexpr UIViewId<QMDirectionButton> downNewMessageButton{"chat.downNewMessageButton"};
    static constexpr UIViewId<LCChatToolView> toolView{"chat.toolView"};
};

class QMChatListViewController : public QMCommonViewController,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate,
                                 public QMIMReceiveMessageDelegate,
                                 public LCChatToolViewDelegate {
public:
    ~QMChatListViewController() override;
    std::shared_ptr<QMIMTargetInfo> targetInfo;
    std::shared_ptr<QMHotGroupModel> groupModel;
    std::function<void()> refreshUnreadCount;   // once, when the screen goes away
    long long privateUnreadCount = 0;            // unread at opening; 0 once the up button is gone
    bool isGroupChat = false;
    std::function<void(const std::string& taskID)> selectedHomeWorkTask;
    std::vector<std::shared_ptr<QMGroupMemberModel>> usersArray;    // the group's members but the viewer
    std::vector<std::shared_ptr<QMGroupMemberModel>> remindArray;   // members mentioned in the typed text

    // The rows, oldest first.
    std::vector<std::shared_ptr<QMMessageBaseModel>> items;
    // Their messages.
    std::vector<std::shared_ptr<QMIMMessageModel>> messages() const;
    std::shared_ptr<UITableView> tableView() const { return tableView_; }
    std::shared_ptr<LCChatToolView> toolView() const { return toolView_; }
    std::shared_ptr<QMDirectionButton> upNewMessageButton, downNewMessageButton;
    long long newMessageCount = 0, clickUnreadMessageButtonCount = 0, lastUpUnreadMessageId = 0, loadedMessageCount = 0;
    std::vector<NSInteger> unreadVoiceMessagesIndexs;
    bool voiceMessageListNextHasRead = false;
    bool isFristScroll = false;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // --- the group main page's relays ---
    void sendTaskMessage(const std::string& taskID, const std::string& title, const std::vector<std::string>& picArray,
                         const std::string& groupID, const std::vector<std::string>& albumFlagArray);
    void sendNoticeMessage(const std::string& notice);
    void sendRemidMessage(const std::string& text, const std::string& remindUserName, const std::string& remindUserId);
    void sendDubbingMessageWithDubbingID(const std::string& dubbingID, const std::string& thumbnailImageURL,
                                         const std::string& courseTitle);

    // --- rows ---
    void addMessageModelToTableView(const std::shared_ptr<QMMessageBaseModel>& model, bool needScroll);
    void scrollToBottomAnimated(bool animated);
    void setTableViewInsetsTopValue(CGFloat top, CGFloat bottom);
    // Clears the conversation in the store (and, for private chats, the conversation itself).
    void clearChatMessages();

    // --- sending (texts, mentions, cards, results, resending) ---
    // Fills the receiver fields of a new outgoing message from the target and the group.
    void addreceiverInfo(QMIMMessageModel& message) const;
    // A text with the members of remindArray it mentions; remindArray empties.
    void sendTextMessage(const std::string& text);
    // The text road; with a row, that row's message goes again unchanged.
    void sendTextMessage(const std::optional<std::string>& text, const std::shared_ptr<QMMessageBaseModel>& reSendModel,
                         const std::optional<std::string>& remindUsers);
    void onSendUserWorkButton();
    void myDubbingPublishedViewControllerDidSelectDubbing(const std::shared_ptr<QMHomeShowRecommendModel>& dubbing);
    void messageResponse(long code, long messageId, const std::string& text);
    void updateMessagesSentStatus(long messageId, long status);
    void retryToSendWithMeesage(const std::shared_ptr<QMMessageBaseModel>& model);
    std::optional<bool> toolViewShouldChangeTextInRange(GrowingTextView& textView, NSRange range, const std::string& text) override;

    // --- pictures and voice ---
    std::shared_ptr<AudioRecord> audioRecord;
    void onChoosePictureButton();
    void onCameraButton();
    bool dnImagePickerController(QMImagePickerController& picker, const std::vector<std::shared_ptr<QMAsset>>& sendImages,
                                 bool isFullImage);
    bool dnImagePickerControllerDidCancel(QMImagePickerController& picker);
    void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info);
    bool imagePickerControllerDidCancel(UIImagePickerController& picker);
    // A new picture, or the resend of a row whose picture file must still be there.
    void sendImageMessage(const std::shared_ptr<UIImage>& image, const std::string& imageFileName,
                          const std::shared_ptr<QMMessageBaseModel>& reSendModel);
    void toolViewRecorderButtonTouchEventsHandler(LCChatToolView& view, LCChatRecorderButton& button, UIControlEvents event) override;
    // A new recording's file, or the resend of a row.
    void sendVoiceMessage(const std::optional<std::string>& path, const std::shared_ptr<QMMessageBaseModel>& reSendModel);

    // --- row sizing ---
    // A row for the message with its content size, laid-out text and time line; nothing for a
    // message that gets no row (type 6).
    std::shared_ptr<QMMessageBaseModel> computeModelWidthAndHeight(const std::shared_ptr<QMIMMessageModel>& message);
    // The same without the time line (the screen's time rule is left to the caller).
    static std::shared_ptr<QMMessageBaseModel> sizedMessageModel(const std::shared_ptr<QMIMMessageModel>& message);
    // Time lines: the first row sets the anchor; a row more than 120 s older than the anchor
    // shows its time and becomes the anchor.
    void setMessageModelDateString(long long createTime, const std::shared_ptr<QMMessageBaseModel>& model);
    // Lays out text with emoticon pictures into the row's styled text; returns its size. A
    // text longer than kRowTextCharacters characters is laid out as its start and "…".
    static constexpr std::size_t kRowTextCharacters = 2000;
    static CGSize setMessageModelAttridutedString(const std::shared_ptr<QMMessageBaseModel>& model,
                                                  const std::string& content, CGFloat textSize);
    static std::shared_ptr<NSAttributedString> getAttridutedString(const std::string& text, CGFloat textSize);
    static CGSize getMessageContentSizeWithAttributtedStringText(const std::shared_ptr<NSAttributedString>& text);
    static CGFloat getDubbingMessageTitleHeight(const std::shared_ptr<NSAttributedString>& text);
    static CGFloat getTaskMessageTitleHeight(const std::shared_ptr<NSAttributedString>& text);
    static CGFloat taskMessageHeightForPicString(const std::string& pictures);
    static CGFloat audioViewWidthForTimeInterval(long long seconds);
    // A picture message's thumbnail size, kept within 138 wide or 150 high.
    static CGSize pictureMessageSize(CGSize thumbnail);
    double lastMessageTimeInterval = 0;

    // --- history and unread jumps ---
    static constexpr int kChatPageSize = 20;
    static constexpr long long kUnreadJumpBatch = 500;
    void queryMessageWithPageIndex(long page);
    long getMessageListWithPage(long page);
    void setupUnreadScrollView();
    void hideUnreadMessageButton();
    void onTouchUnreadCountButton();
    void getUnreadMessageListWithUnreadCount(long long count);
    void queryLastUnreadMessageWithUnreadCount(long long count);
    void onTouchDownNewMessageButton();
    void hideDownUnreadNewMessageButton();
    // The up button's title for a count ("9999+条新消息" from 10000 on).
    static std::string unreadButtonTitle(long long count);

    // --- taps ---
    void didSelectMessage(const std::shared_ptr<QMMessageBaseModel>& model);
    void getHistoryImageMessagesWithBaseMessage(const std::shared_ptr<QMMessageBaseModel>& model, NSInteger row);
    void getHistoryVoiceMessagesWithBaseMessage(NSInteger row);
    void voiceMessageDidPlayFinishedNotification(const NSNotification& note);
    void playNextVoiceMessage();
    void jumpToOtherInfoViewController(const std::string& userId);
    void remindSender(const std::shared_ptr<QMIMMessageModel>& message);
    void deleteMessageRow(const std::shared_ptr<QMMessageBaseModel>& model);
    // Adds "@name " for the member to the typed text and remembers him as mentioned.
    void addRemindMessage(const std::shared_ptr<QMGroupMemberModel>& member, bool needRemindSymbol);
    void hideKeyboard();

    // --- table ---
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;

    // --- receiving ---
    void onReceived(const std::shared_ptr<QMIMMessageModel>& message, int left, const std::shared_ptr<Object>& object) override;

    // --- input bar ---
    void toolViewVisibleHeightWillChangeTo(LCChatToolView& view, double height) override;
    void toolViewStateChanged(LCChatToolView& view, unsigned long state, unsigned long from) override;
    void toolViewAction(LCChatToolView& view, unsigned long action, const std::shared_ptr<Object>& object) override;

private:
    // The sending road's steps.
    std::shared_ptr<QMMessageBaseModel> newOutgoingRow(long long type) const;
    QMIMManager::SendResponse sendResponse();
    void sendRow(const std::shared_ptr<QMMessageBaseModel>& row);
    void showSentRow(const std::shared_ptr<QMMessageBaseModel>& row, const std::shared_ptr<QMIMMessageModel>& stored);
    void removeRowAndStoredMessage(const std::shared_ptr<QMMessageBaseModel>& row);
    void setUpAudioRecord();
    // Hears the pickers for the screen (the library, the camera, my works).
    std::shared_ptr<Object> pickerDelegate();
    std::shared_ptr<Object> pickerDelegate_;
    void requestmemberList();
    void clearIfNamed(const std::string& targetId, unsigned long conversationType);
    void confirmClearing();
    void bindCell(const std::shared_ptr<QMMessageBaseCell>& cell, const std::shared_ptr<QMMessageBaseModel>& model);
    // Rows of older messages (newest first as the store gives them) put on top of the list.
    void insertOlderMessages(const std::vector<std::shared_ptr<QMIMMessageModel>>& messages);
    NSInteger rowOf(const std::shared_ptr<QMMessageBaseModel>& model) const;
    void showUnreadButton(const std::shared_ptr<QMDirectionButton>& button, const std::string& title);
    void groupChatEvent(const std::string& event, const std::string& key, const std::string& value) const;
    unsigned long conversationType() const;
    std::string targetId() const;
    std::shared_ptr<UITableView> tableView_;
    std::shared_ptr<LCChatToolView> toolView_;
    std::shared_ptr<RefreshHeader> refreshHeader_;
    std::shared_ptr<QMDiskCacheManager> diskManager_;
    std::shared_ptr<QMGroupMemberService> memberService_;
    bool receiving_ = false;
    bool settlingFirstPage_ = false;
};
