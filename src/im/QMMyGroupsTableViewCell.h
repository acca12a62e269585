#pragma once
// The row of one of the user's groups on the messages tab: picture, name, a one-line preview
// of the group conversation's last message (with the draft, mention and muted-unread markers)
// and its time, and the unread count as a badge ("99" from 100 on), or a plain red dot when
// the user has muted the group.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <string>

class QMHotGroupModel;
class QMIMConversationModel;
class UIImageView;
class UILabel;

inline const std::string kQMMyGroupsTableViewCellIdentifier = "QMMyGroupsTableViewCell";

struct QMMyGroupsCellIds {
    static constexpr UIViewId<UILabel> message{"myGroupRow.message"};
    static constexpr UIViewId<UILabel> time{"myGroupRow.time"};
    static constexpr UIViewId<UILabel> unreadCount{"myGroupRow.unreadCount"};
    static constexpr UIViewId<UIView> unreadDot{"myGroupRow.unreadDot"};
};

class QMMyGroupsTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<UITableViewCell> make(const std::string& reuseIdentifier);
    explicit QMMyGroupsTableViewCell(std::string reuseIdentifier);

    std::shared_ptr<QMHotGroupModel> model;
    std::string unreadCount;   // decimal text, uncapped
    bool isCloseTip = false;   // the group is muted

    std::shared_ptr<UIImageView> groupImg;
    std::shared_ptr<UILabel> groupNameLabel;
    std::shared_ptr<UILabel> messageLabel;
    std::shared_ptr<UILabel> messageTimeLabel;
    std::shared_ptr<UILabel> unreadLabel;
    std::shared_ptr<UIView> unreadRedDotView;
    std::shared_ptr<UIView> separatorView;

    void setModel(const std::shared_ptr<QMHotGroupModel>& group);
    void setUnreadCount(const std::string& count);
    void setMessageLabelAndMessageTimeLabelWithMessage(const std::shared_ptr<QMIMConversationModel>& conversation);
    // The preview's text without its colours.
    std::string previewText() const;

    void layoutSubviews() override;

private:
    void build();
};

// The last row of the messages tab: the way to group discovery.
inline const std::string kQMGroupSeeMoreTableViewCellIdentifier = "QMGroupSeeMoreTableViewCell";

class QMGroupSeeMoreTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<UITableViewCell> make(const std::string& reuseIdentifier);
    explicit QMGroupSeeMoreTableViewCell(std::string reuseIdentifier);

    std::shared_ptr<UILabel> tipLabel;
    std::shared_ptr<UIView> buttonView;
    std::shared_ptr<UILabel> buttonLabel;

    void layoutSubviews() override;

private:
    void build();
};
