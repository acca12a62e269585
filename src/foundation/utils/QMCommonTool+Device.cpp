// The parts of the common tool that reach the device, the screens and the picture cache.
#include "src/foundation/utils/QMCommonTool.h"

#include "platform/device/DeviceInfo.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/WebImage.h"
#include "src/foundation/routes/QMAccountRoutes.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/style/QMStyleSheet.h"

std::string QMCommonTool::IDFAString() { return ASIdentifierManager::sharedManager().advertisingIdentifier(); }

void QMCommonTool::bindCellPhoneWithSuccessBlock(std::function<void()> success,
                                                 const std::shared_ptr<UINavigationController>& navigationController,
                                                 const std::string& title, const std::string& cancleText,
                                                 const std::string& okText) {
    auto alert = std::make_shared<UIAlertView>("", title, nullptr, cancleText);
    std::weak_ptr<UINavigationController> weakNav = navigationController;
    alert->addButtonWithTitle(okText, [weakNav, success = std::move(success)] {
        auto nav = weakNav.lock();
        if (!nav) return;
        // The binding screen comes laid out under the bar, with the success block set.
        auto screen = QMRouter::to<QMAccountRoutes>()->phoneBinding(true, success);
        if (!screen) return;
        screen->hidesBottomBarWhenPushed = true;
        screen->setTitle("绑定手机号码");
        nav->setNavigationBarHidden(false, false);
        nav->pushViewController(screen, true);
    });
    alert->show();
}

std::shared_ptr<UIView> QMCommonTool::addWaretMark(const std::string& userName, const std::optional<std::string>& avatar,
                                                   CGSize movieSize) {
    const CGFloat w = movieSize.width, h = movieSize.height;
    auto container = std::make_shared<UIView>(CGRectMake(0, 0, w, h));
    container->setBackgroundColor(UIColor::clearColor());

    auto head = std::make_shared<UIImageView>(CGRectMake(0, 0, 70, 70));
    head->setCenter({w / 2 - 100, h / 2});
    head->layer().cornerRadius = 35;
    head->setClipsToBounds(true);
    auto placeholder = UIImage::imageNamed("img_video_head");
    if (avatar && !avatar->empty()) UIImageView_WebCache::setImageWithURL(head, *avatar, placeholder);
    else head->setImage(placeholder);

    auto head_frame = head->frame();
    auto mark = std::make_shared<UIImageView>(UIImage::imageNamed("overwatermark"));
    mark->setFrame(CGRectMake(head_frame.origin.x + head_frame.size.width + 10, head_frame.origin.y + 3, 153, 42));

    auto name = std::make_shared<UILabel>(
        CGRectMake(mark->frame().origin.x, mark->frame().origin.y + mark->frame().size.height, 240, 30));
    name->setText(userName);
    name->setFont(QMStyleSheet::currentStyleSheet()->fontOfH1);
    name->setTextColor(UIColor::whiteColor());

    container->addSubview(head);
    container->addSubview(mark);
    container->addSubview(name);
    return container;
}
