#pragma once
// The entry to an album's teacher explanation that a material page shows under its
// introduction: the strategy's cover with a rounded "see" button; a tap anywhere on it runs
// the material page's block (the button itself takes no touches).
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class UIButton;
class UIImageView;

class QMDubbingPublicBuyRaiderView : public UIView {
public:
    static std::shared_ptr<QMDubbingPublicBuyRaiderView> create();

    std::shared_ptr<UIImageView> leftImageView;
    std::shared_ptr<UIButton> showDetailButton;
    std::function<void()> dubbingRaiderBlock;
    void setDubbingRaiderBlock(std::function<void()> block) { dubbingRaiderBlock = std::move(block); }
    void viewTapAction();
    // The button shows "guide_button_see" and the cover is loaded over the placeholder
    // "guide_img_leftbg"; only the cover address changes what the view shows.
    void updateViewWithBuyStatus(bool bought, const std::string& coverUrl, const std::optional<std::string>& vipPrice);
    void layoutSubviews() override;

private:
    void awakeFromNib();
};
