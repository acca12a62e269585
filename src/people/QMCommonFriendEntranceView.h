#pragma once
// The entrance row to a friend list: a left icon, a title, up to three avatars at the right
// and an arrow; a tap anywhere on the row runs its callback.
//
// Least form: what the following feed's friend bars need; completed by the people feature
// that owns it.
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIImageView;
class UILabel;

class QMCommonFriendEntranceView : public UIView {
public:
    static std::shared_ptr<QMCommonFriendEntranceView> create(CGRect frame);
    using UIView::UIView;

    std::shared_ptr<UIImageView> leftIconView, arrowView;
    std::shared_ptr<UILabel> titleLabel;
    std::vector<std::shared_ptr<UIImageView>> rightIcons;   // three, right to left
    std::function<void()> touchContentViewBlock;

    void setTitle(const std::string& title);
    // The avatars of the first three addresses, one per icon; icons left over are hidden.
    void updateRightIcons(const std::vector<std::string>& avatarUrls);
    void setTouchContentViewBlock(std::function<void()> block) { touchContentViewBlock = std::move(block); }
    void layoutSubviews() override;

private:
    void setUp();
};
