#pragma once
// A row of the private message list: round avatar with the rank medal on its corner, name,
// time of the last message, its summary (or the saved draft, "[草稿]" in red) and the unread
// badge, a number up to 99 and the "more" picture from 100 on.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <string>

class QMMessageCenterUserModel;
class UIImageView;
class UILabel;

inline const std::string kQMMessageCenterTableViewCellIdentifier = "QMMessageCenterTableViewCell";

struct QMMessageCenterCellIds {
    static constexpr UIViewId<UILabel> latestMessage{"conversationRow.latestMessage"};
    static constexpr UIViewId<UILabel> unreadCount{"conversationRow.unreadCount"};
    static constexpr UIViewId<UIImageView> moreMark{"conversationRow.moreMark"};
};

class QMMessageCenterTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<UITableViewCell> make(const std::string& reuseIdentifier);
    explicit QMMessageCenterTableViewCell(std::string reuseIdentifier);

    std::shared_ptr<UIImageView> avatarImageView;
    std::shared_ptr<UILabel> nameLabel;
    std::shared_ptr<UILabel> timeLabel;
    std::shared_ptr<UILabel> latestMessageLabel;
    std::shared_ptr<UILabel> unreadCountLabel;
    std::shared_ptr<UIImageView> moreMessageImageView;
    std::shared_ptr<UIView> bottomLineView;
    std::shared_ptr<UIImageView> peiyinWinner;   // the rank medal

    std::shared_ptr<QMMessageCenterUserModel> userModel() const { return userModel_; }
    void setUserModel(const std::shared_ptr<QMMessageCenterUserModel>& model);
    void setUnreadCount(long long count);
    // The medal picture of a dubbing rank; empty for ranks without one.
    static std::string medalImageNameForRank(long long rank);

    void layoutSubviews() override;

private:
    void build();
    std::shared_ptr<QMMessageCenterUserModel> userModel_;
};
