#pragma once
// The conversation with the assistant persona Mipo over the HTTP API: the newest 50 messages
// ("messages_msg_system"), oldest at the top, and sending text, emoticons and voice
// ("messages_send_system"). A category selector covers the input bar until a logged-in user
// has chosen what his messages are about ("cate" of every send). After a load the newest
// message's id becomes the assistant read mark.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMEndpoint.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class AudioRecord;
class MessageComposerBar;
class QMMipoChatMessageModel;

struct QMMipoChatIds {
    static constexpr UIViewId<UITableView> messages{"mipoChat.tableView"};
    static constexpr UIViewId<MessageComposerBar> composer{"mipoChat.messageComposerBar"};
    // The three kinds of message offered before the first one is typed.
    static constexpr UIViewId<UIView> kinds{"mipoChat.segmentSelectView"};
};

class QMMipoChatViewController : public QMCommonViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    QMMipoChatViewController();
    ~QMMipoChatViewController() override;

    std::vector<std::shared_ptr<QMMipoChatMessageModel>> messageArray;
    std::optional<std::string> cate;   // "1" issue, "2" video recommendation, "3" advice
    long long lastMessageTimeInterval = 0;
    long long systemId = 0;
    std::string targetUserID;
    std::string targetUserName;
    std::shared_ptr<MessageComposerBar> messageComposerBar;
    std::shared_ptr<AudioRecord> audioRecord;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<UIView> segmentSelectView;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void sendMessgeServer_msg_type(const std::string& type, const std::string& content, const std::string& timelen);
    void upLoadTheAudioComment_audioFile(const std::string& path);
    // The row height of a message (a 66-pt voice or picture row, a 307-pt card).
    static long rowHeightForMessage(const QMMipoChatMessageModel& message);
    // The file-store key of a voice message of this user at this moment.
    static std::string audioFileKey(Date now, const std::string& userID);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void loadMessages();
    void buildCategorySelector();
    void categoryTapped(long tag);
    void hookComposer();
    void recordTouchDown();
    void recordTouchUpInside();
    void recordTouchUpOutside();
    void scrollToEnd(bool animated);
    bool requireLogin();
    NSNotificationToken jumpToken_;
    std::weak_ptr<UIView> hookedButton_;
};
