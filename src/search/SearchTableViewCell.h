#pragma once
// A found user of the older user search: round avatar, name, gender mark, works count and a
// follow button that reads "关注", "已关注" or "相互关注" from the row's follow flags.
#include "platform/core/JsonFwd.h"
#include "platform/ui/UITableView.h"

#include <functional>
#include <memory>

class UIButton;
class UIImageView;
class UILabel;

class SearchTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<SearchTableViewCell> create(const std::string& reuseIdentifier = "cell");
    using UITableViewCell::UITableViewCell;

    std::shared_ptr<UIImageView> avatarImagV, genderMark;
    std::shared_ptr<UILabel> nameLabel, fansNumLabel;
    std::shared_ptr<UIButton> avatarTapButton, attentionButton;
    // The row's dictionary, shared with the list: a follow that the server took is written
    // into it, so the row keeps "已关注" when shown again.
    std::shared_ptr<Json> attachData;
    std::function<void()> avatarBlok;

    // The follow button's title for the row's "is_following" and "is_follow".
    static std::string attentionTitle(long isFollowing, long isFollow);
    void avatarTapButtonAction();
    void attentionButtonAction();
    void layoutSubviews() override;

private:
    void awakeFromNib();
    void showFollowing(const std::string& title);
};
