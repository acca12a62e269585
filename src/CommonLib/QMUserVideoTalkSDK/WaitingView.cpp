#include "src/CommonLib/QMUserVideoTalkSDK/WaitingView.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/kit/WebImage.h"
#include "src/CommonLib/api/BVJusTalkConfigHandler.h"
#include "src/CommonLib/api/BVUserTalkTransferModel.h"
#include "src/foundation/controls/QMUILabel.h"

namespace {
std::shared_ptr<UIImage> defaultHead() { return UIImage::imageNamed(BVJusTalkConfigHandler::DefaultHeadFileName().value_or("")); }
}  // namespace

void WaitingView::initSubView() {
    userAvatarImageView = std::make_shared<UIImageView>(defaultHead());
    userAvatarImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    userAvatarImageView->setClipsToBounds(true);
    markView(*userAvatarImageView, WaitingViewIds::avatar);
    courseNameLabel = std::make_shared<QMUILabel>(CGRect{}, "", UIColor::whiteColor(), 14, NSTextAlignment::Center);
    courseNameLabel->setHidden(true);
    nameLabel = std::make_shared<QMUILabel>(CGRect{}, "Name", UIColor::whiteColor(), 19, NSTextAlignment::Center);
    markView(*nameLabel, WaitingViewIds::name);
    addSubview(userAvatarImageView);
    addSubview(courseNameLabel);
    addSubview(nameLabel);
    setNeedsLayout();
}

void WaitingView::layoutSubviews() {
    UIView::layoutSubviews();
    if (!nameLabel) return;
    const CGSize size = bounds().size;
    if (large_) {
        userAvatarImageView->setFrame(CGRect{(size.width - 120) / 2, 0, 120, 120});
        userAvatarImageView->layer().cornerRadius = 60;
        nameLabel->setFrame(CGRect{0, 130 - 2, size.width, 24});
        courseNameLabel->setFrame(CGRect{0, 160, size.width, 15});
    } else {
        userAvatarImageView->setFrame(CGRect{(size.width - 70) / 2, size.height - 70, 70, 70});
        userAvatarImageView->layer().cornerRadius = 35;
        courseNameLabel->setFrame(CGRect{0, size.height - 70, size.width, 0});
        // 20 points of line, with room for the 19-point name's descenders.
        nameLabel->setFrame(CGRect{0, size.height - 70 - 10 - 20 - 2, size.width, 24});
    }
}

void WaitingView::resetWaitingViewDisName(const std::string& name) {
    if (userTalkModel && !name.empty()) userTalkModel->targetName = name;
}

void WaitingView::changeWaitingStatusWithType(int state) {
    type = state;
    switch (state) {
    case 1:
    case 3:
    case 5: {
        setHidden(false);
        nameLabel->setHidden(false);
        nameLabel->setText(userTalkModel ? userTalkModel->targetName.value_or("") : std::string());
        const std::string url = userTalkModel ? userTalkModel->targetPicUrl.value_or("") : std::string();
        if (!url.empty()) UIImageView_WebCache::setImageWithURL(userAvatarImageView, url, defaultHead());
        else userAvatarImageView->setImage(defaultHead());
        large_ = false;
        setNeedsLayout();
        break;
    }
    case 6:
        setHidden(true);
        nameLabel->setHidden(true);
        break;
    case 7:
        setHidden(true);
        nameLabel->setHidden(true);
        courseNameLabel->setHidden(true);
        break;
    default:
        break;
    }
}

void WaitingView::resetAvatarFrameWithMustShow(bool mustShow) {
    setHidden(false);
    nameLabel->setHidden(!mustShow && type > 5);
    large_ = true;
    setNeedsLayout();
    layoutIfNeeded();
}
