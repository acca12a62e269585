#include "src/CommonLib/QMUserVideoTalkSDK/HintTextViewController.h"

#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <limits>

std::shared_ptr<UIButton> HintTextViewController::textButton() {
    if (textButton_) return textButton_;
    auto root = view();
    textButton_ = std::make_shared<UIButton>(CGRect{0, 0, root->bounds().size.width, 60});
    textButton_->autoresizingMask = UIViewAutoresizingFlexibleWidth;
    textButton_->setBackgroundColor(UIColor::blackColor());
    textButton_->setTitleColor(UIColor::whiteColor());
    textButton_->titleLabel()->setTextAlignment(NSTextAlignment::Center);
    textButton_->titleLabel()->setNumberOfLines(0);
    textButton_->titleLabel()->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    textButton_->titleLabel()->setFont(UIFont::systemFontOfSize(17));
    textButton_->setTitleEdgeInsets(UIEdgeInsets{5, 20, 5, 20});
    textButton_->layer().cornerRadius = 5;
    textButton_->setClipsToBounds(true);
    textButton_->accessibilityIdentifier = "callHint";
    root->addSubview(textButton_);
    return textButton_;
}

void HintTextViewController::setHintText(const std::string& text) {
    auto button = textButton();
    button->setTitle(text);
    const CGRect f = button->frame();
    const CGSize measured = NSStringDrawing::sizeWithFont(text, button->titleLabel()->font(),
                                                          CGSize{f.size.width, std::numeric_limits<CGFloat>::max()},
                                                          button->titleLabel()->lineBreakMode());
    button->setFrame(CGRect{f.origin.x, f.origin.y, f.size.width, std::max<CGFloat>(60, measured.height)});
}
