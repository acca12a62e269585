#pragma once
// A user-rank row of the older rank layout: place, avatar, name, gender mark, fans and the
// change of fans, with a tappable avatar. No screen shows it and nothing fills it; its owner
// sets the views and `attachData` itself.
#include "platform/core/Json.h"
#include "platform/ui/UITableView.h"

#include <functional>
#include <memory>
#include <string>

class UIButton;
class UIImageView;
class UILabel;

class TuiKeCell : public UITableViewCell {
public:
    static std::shared_ptr<TuiKeCell> create(const std::string& reuseIdentifier = "TuiKeCell");
    using UITableViewCell::UITableViewCell;

    std::shared_ptr<UILabel> topNumLabel;
    std::shared_ptr<UIImageView> avatarImagV;
    std::shared_ptr<UILabel> nameLabel;
    std::shared_ptr<UIImageView> genderMark;
    std::shared_ptr<UILabel> fansNumLabel, fansDeltaNumLabel;
    std::shared_ptr<UIButton> avatarTapButton;
    Json attachData = Json::object();
    // Run by a tap on the avatar when set.
    std::function<void()> avatarBlok;

    // The avatar is round, the place label's ends are round on an orange ground.
    void awakeFromNib();
    void onAvatarTapButton();
    void layoutSubviews() override;
};
