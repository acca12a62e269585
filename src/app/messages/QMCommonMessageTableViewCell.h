#pragma once
// A row of the comment, like and fan lists: avatar with the unread dot, name, text, the
// comment line of comment rows, the time (comments and likes) or the follow button (fans).
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>

class QMCommonMessageModel;
class UIButton;
class UIImageView;
class UILabel;

struct QMMessageRowIds {
    static constexpr UIViewId<UIImageView> avatar{"messageRow.avatarImageView"};
    static constexpr UIViewId<UIView> unreadDot{"messageRow.redDotView"};
    static constexpr UIViewId<UILabel> name{"messageRow.nameLabel"};
    static constexpr UIViewId<UILabel> comment{"messageRow.commentLabel"};
    static constexpr UIViewId<UIButton> followButton{"messageRow.followButton"};
};

inline const std::string kQMCommonMessageTableViewCellIdentifier = "kQMCommonMessageTableViewCellIdentifier";

class QMCommonMessageTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<UITableViewCell> make(const std::string& reuseIdentifier);
    explicit QMCommonMessageTableViewCell(std::string reuseIdentifier);

    std::shared_ptr<UIImageView> avatarImageView;
    std::shared_ptr<UIView> redDotView;
    std::shared_ptr<UILabel> nameLabel;
    std::shared_ptr<UILabel> descLabel;
    std::shared_ptr<UILabel> commentLabel;
    std::shared_ptr<UILabel> timeLabel;
    std::shared_ptr<UIButton> followButton;
    std::function<void(const std::string& userID)> concernBlock;
    std::function<void(const std::string& userID)> touchAvatarBlock;
    void setConcernBlock(std::function<void(const std::string&)> block) { concernBlock = std::move(block); }
    void setTouchAvatarBlock(std::function<void(const std::string&)> block) { touchAvatarBlock = std::move(block); }

    void setModel(const std::shared_ptr<QMCommonMessageModel>& model);
    void setCommentLabelHidden(bool hidden);
    void setFollowStatusIsFollowed(long isFollowed, long isFollowing);
    void layoutSubviews() override;

private:
    void build();
    std::shared_ptr<QMCommonMessageModel> model_;
    CGFloat textRightInset_ = 15;
};
