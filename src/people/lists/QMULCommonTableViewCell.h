#pragma once
// The user row of the people lists: round avatar with a talent or verified mark on its
// corner, the nickname (red with a VIP mark behind it for VIP members), the user's dubbing
// and fan counts, and on the right a follow button telling the follow relation. In a list
// that picks several users the button gives way to a check mark on the left. The row only
// shows: a follow tap goes to its clickDelegate, which follows, changes the model and
// reloads the row. Owners may add right swipe buttons (pinning in the viewer's own lists).
#include "platform/ui/UIViewId.h"
#include "platform/ui/kit/SwipeableTableViewCell.h"

#include <memory>
#include <optional>
#include <string>

class QMDirectionButton;
class QMULCommonTableViewCell;
class QMULUserModel;
class UIButton;
class UIImageView;
class UILabel;

struct QMULCommonCellIds {
    static constexpr UIViewId<UIImageView> checkMark{"userRow.checkMark"};
    static constexpr UIViewId<UIImageView> avatar{"userRow.avatar"};
    static constexpr UIViewId<UIImageView> talentIcon{"userRow.talentIcon"};
    static constexpr UIViewId<UILabel> nickname{"userRow.nickname"};
    static constexpr UIViewId<UIImageView> vipMark{"userRow.vipMark"};
    static constexpr UIViewId<UILabel> dubbingCount{"userRow.dubbingCount"};
    static constexpr UIViewId<UILabel> followerCount{"userRow.followerCount"};
    static constexpr UIViewId<QMDirectionButton> followButton{"userRow.followButton"};
};

class QMULCommonTableViewCellDelegate {
public:
    virtual ~QMULCommonTableViewCellDelegate() = default;
    virtual void ULCommonTableViewCellOnClickFollowIndexPath(QMULCommonTableViewCell& cell, const NSIndexPath& indexPath) {
        (void)cell, (void)indexPath;
    }
};

class QMULCommonTableViewCell : public SwipeableTableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "QMULCommonTableViewCell";

    static std::shared_ptr<QMULCommonTableViewCell> create(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                                           std::string reuseIdentifier = kReuseIdentifier);
    using SwipeableTableViewCell::SwipeableTableViewCell;

    std::weak_ptr<QMULUserModel> userModel;
    std::optional<NSIndexPath> indexPath;
    std::weak_ptr<QMULCommonTableViewCellDelegate> clickDelegate;

    std::shared_ptr<UIImageView> checkImageView, avatarImageView, talentIconImageView, vipImageView;
    std::shared_ptr<UILabel> nickNameLabel, dubbingNumLabel, followerNumLabel;
    std::shared_ptr<QMDirectionButton> followButton;
    std::shared_ptr<UIView> lineView;

    bool lineViewHidden() const { return lineViewHidden_; }
    void setLineViewHidden(bool hidden);
    bool allowMultiSelected() const { return allowMultiSelected_; }
    void setAllowMultiSelected(bool allow);
    bool isMultiSelected() const { return isMultiSelected_; }
    void setIsMultiSelected(bool selected);

    // Shows the user and keeps the model (weakly) and the index path for a follow tap.
    void reloadData(const std::shared_ptr<QMULUserModel>& model, const NSIndexPath& indexPath);
    void setFollowStatusIsFollowed(long long isFollowed, long long isFollowing);
    void followTap();

    // Above 9999 "%.2f万" of the count in ten thousands, otherwise the plain integer.
    static std::string stringFromNumber(long long number);
    // The follow look of a user row: "相互关注" when both flags are 1, "已关注" when only the
    // viewer follows, "加关注" otherwise; only the value 1 counts.
    static void applyFollowLook(UIButton& button, long long isFollowed, long long isFollowing);

    void layoutSubviews() override;
    // Places the row's views in the cell's current size.
    void layoutCustomSubViews();

private:
    void setUp();
    bool lineViewHidden_ = false;
    bool allowMultiSelected_ = false;
    bool isMultiSelected_ = false;
};
