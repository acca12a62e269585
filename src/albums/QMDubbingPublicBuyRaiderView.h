#pragma once
// The study-strategy entry of a material: the strategy's cover with a "see" button; a tap
// anywhere on it runs the callback.
//
// Least form: the cover, the button and the tap; the album and strategy screens complete it.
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

    std::shared_ptr<UIImageView> coverImageView;
    std::shared_ptr<UIButton> buyButton;
    void setDubbingRaiderBlock(std::function<void()> block) { dubbingRaiderBlock = std::move(block); }
    std::function<void()> dubbingRaiderBlock;
    // Shows the cover (placeholder "guide_img_leftbg") and, without a price, the button image
    // "guide_button_see". The purchase flag is not used.
    void updateViewWithBuyStatus(bool bought, const std::string& coverUrl, const std::optional<std::string>& vipPrice);
    void layoutSubviews() override;
};
