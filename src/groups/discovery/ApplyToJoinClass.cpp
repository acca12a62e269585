#include "src/groups/discovery/ApplyToJoinClass.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/ModalContainerView.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMAccountRoutes.h"

#include <algorithm>

QMConditionPopupView::QMConditionPopupView(CGRect frame) : UIView(frame) {
    setBackgroundColor(UIColor::whiteColor());
    userInteractionEnabled = true;
}

CGRect QMConditionPopupView::getRectwithtext(const std::string& text) const {
    return BVUtil::getRectwithString(text, 14, bounds().size.width);
}

std::shared_ptr<UILabel> QMConditionPopupView::getLabel(const std::string& text, CGRect frame, long fontSize) const {
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::systemFontOfSize(CGFloat(fontSize)));
    label->setTextAlignment(NSTextAlignment::Left);
    label->setTextColor(UIColor_Hex::colorWithHexString("292929"));
    label->setText(text);
    return label;
}

void QMConditionPopupView::createUI() {
    const Texts t = texts();
    const CGFloat w = bounds().size.width;
    deleteBtn = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*this, QMConditionPopupIds::popup);
    markView(*deleteBtn, QMConditionPopupIds::closeButton);
    deleteBtn->setFrame(CGRectMake(w - 35, 13, 30, 25));
    auto cross = std::make_shared<UIImageView>(CGRectMake(0, 0, 20, 20));
    cross->setImage(UIImage::imageNamed("弹窗-叉叉-btn"));
    deleteBtn->addSubview(cross);
    deleteBtn->addTarget(self<QMConditionPopupView>(), &QMConditionPopupView::deleteClicked, UIControlEventTouchUpInside);
    addSubview(deleteBtn);
    height = 13 + 25;

    auto icon = std::make_shared<UIImageView>(CGRectMake(w / 2 - 24, 40 - 24, 48, 48));
    icon->setImage(UIImage::imageNamed("弹窗-小组-icon"));
    addSubview(icon);
    height = 40 + 24;

    auto title = getLabel(t.title, CGRectMake(0, 103, 0, 25), 14);
    const CGFloat titleWidth = std::min(w, getRectwithtext(t.title).size.width);
    title->setFrame(CGRectMake((w - titleWidth) / 2, 103, titleWidth, 25));
    addSubview(title);
    height = 103 + 25;

    addSubview(getLabel(t.heading, CGRectMake(40, t.headingY, 120, 22), 13));
    auto check = std::make_shared<UIImageView>(CGRectMake(40, t.checkY, 20, 20));
    check->setImage(UIImage::imageNamed("弹窗-钩-icon"));
    addSubview(check);
    addSubview(getLabel(t.condition, t.conditionFrame, 13));
    biddingBtn = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*biddingBtn, QMConditionPopupIds::bindButton);
    biddingBtn->setFrame(t.bindFrame);
    biddingBtn->setTitle(t.bindTitle);
    biddingBtn->setTitleColor(UIColor_Hex::colorWithHexString("314c83"));
    biddingBtn->titleLabel()->setFont(UIFont::boldSystemFontOfSize(t.bindFontSize));
    if (t.bindLeftAligned) biddingBtn->titleLabel()->setTextAlignment(NSTextAlignment::Left);
    biddingBtn->addTarget(self<QMConditionPopupView>(), &QMConditionPopupView::biddingClicked, UIControlEventTouchUpInside);
    addSubview(biddingBtn);
    height = CGRectGetMaxY(t.conditionFrame);

    auto footer = getLabel(t.footer, CGRectMake(0, 235, w, 46), 14);
    footer->setTextColor(UIColor_Hex::colorWithHexString("a0a0a0"));
    footer->setBackgroundColor(UIColor_Hex::colorWithHexString("f6f6f6"));
    footer->setTextAlignment(NSTextAlignment::Center);
    addSubview(footer);
    height = 235 + 46;
}

void QMConditionPopupView::deleteClicked() { NSNotificationCenter::defaultCenter().post("deleteCondition"); }

void QMConditionPopupView::biddingClicked() { NSNotificationCenter::defaultCenter().post("bingVC"); }

QMConditionPopupView::Texts ApplyToJoinClass::texts() const {
    return {"Tovimo，能学英语的小组",
            "建小组标准:",
            "(手机号、QQ号或新浪微博)",
            "去绑定帐号",
            "尚未符合申请进小组标准",
            155,
            185,
            CGRectMake(65, 207, QMUtils::GetScreeWidth() - 65, 22),
            CGRectMake(30, 185, 140, 22),
            13,
            true};
}

QMConditionPopupView::Texts NotInCondition::texts() const {
    const CGFloat w = bounds().size.width;
    return {"Tovimo小组，能学英语的小组",
            "建小组条件:",
            "绑定手机号。",
            "去绑定手机号",
            "尚未达到建小组条件",
            175,
            205,
            CGRectMake(65, 205, 140, 22),
            CGRectMake(w / 2 - 35, 205, 150, 22),
            14,
            false};
}

// ---- presenter ---------------------------------------------------------------------------

void QMConditionPopupPresenter::show(const std::shared_ptr<QMConditionPopupView>& view) {
    popup = view;
    popup->createUI();
    popup->layer().cornerRadius = 8;
    popup->layer().setMasksToBounds(true);
    // The pop-up closes only through its own buttons, never by a tap beside it.
    alterView = std::make_shared<ModalContainerView>(popup);
    alterView->dismissOnBackgroundTouch = false;
    alterView->show(UIApplication::sharedApplication().keyWindow(), true);
}

void QMConditionPopupPresenter::hide() {
    if (alterView) alterView->dismiss(true);
}

void QMConditionPopupPresenter::startObserving(const std::shared_ptr<UIViewController>& screen) {
    std::weak_ptr<UIViewController> weak = screen;
    deleteObserver_ = NSNotificationCenter::defaultCenter().addObserver("deleteCondition", [this](const NSNotification&) { deleteCondition(); });
    bindObserver_ = NSNotificationCenter::defaultCenter().addObserver("bingVC", [this, weak](const NSNotification&) {
        if (auto owner = weak.lock()) bingViewController(*owner);
    });
}

void QMConditionPopupPresenter::deleteCondition() { hide(); }

void QMConditionPopupPresenter::bingViewController(UIViewController& owner) {
    hide();
    auto binding = QMRouter::to<QMAccountRoutes>()->phoneBinding(false, nullptr);
    if (auto nav = owner.navigationController(); nav && binding) nav->pushViewController(binding, true);
}

void QMConditionPopupPresenter::stopObserving() {
    deleteObserver_.reset();
    bindObserver_.reset();
}
