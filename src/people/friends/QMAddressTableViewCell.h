#pragma once
// A row of the address-book friends: round avatar, name, an optional second line and a
// button on the right, which follows a registered user ("关注") or invites a contact ("邀请").
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>

class QMIconImageView;
class UIButton;
class UILabel;

struct QMAddressCellIds {
    static constexpr UIViewId<UILabel> title{"addressRow.title"};
    static constexpr UIViewId<UILabel> subtitle{"addressRow.subtitle"};
    static constexpr UIViewId<UIButton> inviteButton{"addressRow.inviteButton"};
};

class QMAddressTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "QMAddressTableViewCell";
    static std::shared_ptr<QMAddressTableViewCell> create(const std::string& reuseIdentifier = kReuseIdentifier);
    using UITableViewCell::UITableViewCell;

    std::shared_ptr<QMIconImageView> iconImageView;
    std::shared_ptr<UILabel> titleLabel, subtitleLabel;
    std::shared_ptr<UIView> bottomLineView;
    std::shared_ptr<UIButton> inviteButton;
    double titleCenterYOffset = 0;   // the title's vertical centre relative to the row's
    std::function<void()> touchButtonBlock;

    bool bottomLineHidden() const { return bottomLineHidden_; }
    void setBottomLineHidden(bool hidden);
    // 1 and 1: "相互关注"; 1 and anything else: "已关注"; 0: "关注"; other values change nothing.
    void setFollowButtonStatusIsFollowing(long long isFollowing, long long isFollowed);
    void setFollowButtonStatusInvite();
    void onFollowButtonAction();

    void layoutSubviews() override;

private:
    void awakeFromNib();
    bool bottomLineHidden_ = false;
};
