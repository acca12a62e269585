#pragma once
// The chat screen of a private or group conversation.
// Least form: the properties the group main page sets, the group messages it relays (task,
// notice, reminder and work cards) sent through the IM manager and listed as rows, the member
// list of a group chat, and clearing on "kQMGroupChatClearMessageNotification" when the notice
// names this chat's conversation; completed by the messages feature.
#include "src/foundation/screens/QMCommonViewController.h"
#include "platform/ui/UITableView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class NSAttributedString;
class QMGroupMemberModel;
class QMMessageBaseModel;
class QMHotGroupModel;
class QMIMMessageModel;
class QMIMTargetInfo;
class QMGroupMemberService;

// Posted to clear a chat; userInfo names it: {"targetId", "conversationType"}.
inline constexpr const char* kQMGroupChatClearMessageNotification = "kQMGroupChatClearMessageNotification";

class QMChatListViewController : public QMCommonViewController,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate {
public:
    ~QMChatListViewController() override;
    std::shared_ptr<QMIMTargetInfo> targetInfo;
    std::shared_ptr<QMHotGroupModel> groupModel;
    std::function<void()> refreshUnreadCount;
    long privateUnreadCount = 0;
    bool isGroupChat = false;
    std::function<void(const std::string& taskID)> selectedHomeWorkTask;
    std::vector<std::shared_ptr<QMGroupMemberModel>> usersArray;

    // The messages shown, oldest first.
    const std::vector<std::shared_ptr<QMIMMessageModel>>& messages() const { return messages_; }
    std::shared_ptr<UITableView> tableView() const { return tableView_; }

    void viewDidLoad() override;

    // --- row sizing ---
    // A row for the message with its content size, laid-out text and time line; nothing for a
    // message that gets no row (type 6).
    std::shared_ptr<QMMessageBaseModel> computeModelWidthAndHeight(const std::shared_ptr<QMIMMessageModel>& message);
    // The same without the time line (the screen's time rule is left to the caller).
    static std::shared_ptr<QMMessageBaseModel> sizedMessageModel(const std::shared_ptr<QMIMMessageModel>& message);
    // Time lines: the first row sets the anchor; a row more than 120 s older than the anchor
    // shows its time and becomes the anchor.
    void setMessageModelDateString(long long createTime, const std::shared_ptr<QMMessageBaseModel>& model);
    // Lays out text with emoticon pictures into the row's styled text; returns its size.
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

    void sendTaskMessage(const std::string& taskID, const std::string& title, const std::vector<std::string>& picArray,
                         const std::string& groupID, const std::vector<std::string>& albumFlagArray);
    void sendNoticeMessage(const std::string& notice);
    void sendRemidMessage(const std::string& text, const std::string& remindUserName, const std::string& remindUserId);
    void sendDubbingMessageWithDubbingID(const std::string& dubbingID, const std::string& thumbnailImageURL,
                                         const std::string& courseTitle);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    std::shared_ptr<QMIMMessageModel> newMessage(long long type) const;
    void send(const std::shared_ptr<QMIMMessageModel>& message);
    void loadMembers();
    void clearIfNamed(const std::string& targetId, unsigned long conversationType);
    std::shared_ptr<UITableView> tableView_;
    std::shared_ptr<QMGroupMemberService> memberService_;
    std::vector<std::shared_ptr<QMIMMessageModel>> messages_;
};
