#include "src/activities/clockin/QMDubbingChestView.h"

#include "platform/core/Format.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/WebImage.h"
#include "src/activities/api/QMClockInModels.h"
#include "src/foundation/style/QMStyleSheet.h"

namespace {

constexpr double kChestCardWidth = 270, kChestCardHeight = 300;

std::shared_ptr<UILabel> chestLabel(CGRect frame, const UIFontPtr& font, const UIColor& color) {
    auto label = std::make_shared<UILabel>(frame);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setFont(font);
    label->setTextColor(color);
    label->setNumberOfLines(2);
    return label;
}

}  // namespace

std::shared_ptr<QMDubbingChestView> QMDubbingChestView::loadDubbingChestView() {
    auto view = std::make_shared<QMDubbingChestView>();
    view->setFrame(UIScreen::mainScreen()->bounds());
    view->buildCard();
    view->initMember();
    return view;
}

QMDubbingChestView::QMDubbingChestView() { setBackgroundColor(UIColor::colorWithWhite(0, 0.5)); }

// The card as the pop-up's layout file has it: a heading, the single page's icon and title in
// the middle, the two pages' icons and titles side by side, and the button at the bottom.
void QMDubbingChestView::buildCard() {
    const auto css = QMStyleSheet::currentStyleSheet();
    const auto size = bounds().size;
    auto card = std::make_shared<UIView>(CGRect{(size.width - kChestCardWidth) / 2, (size.height - kChestCardHeight) / 2,
                                                kChestCardWidth, kChestCardHeight});
    card->setBackgroundColor(UIColor::whiteColor());
    addSubview(card);
    containerView = card;
    auto heading = chestLabel(CGRect{0, 22, kChestCardWidth, 24}, css->fontOfBoldH1, css->color_3);
    heading->setText("恭喜你获得");
    card->addSubview(heading);

    auto icon = [&](CGRect frame) {
        auto view = std::make_shared<UIImageView>(frame);
        view->contentMode = UIViewContentMode::ScaleAspectFit;
        card->addSubview(view);
        return view;
    };
    auto single = icon(CGRect{(kChestCardWidth - 100) / 2, 66, 100, 100});
    singleAwardIconImageView = single;
    auto singleLabel = chestLabel(CGRect{20, 176, kChestCardWidth - 40, 40}, css->fontOfH2, css->color_3);
    card->addSubview(singleLabel);
    singleAwardLabel = singleLabel;

    auto medal = icon(CGRect{30, 76, 80, 80});
    medalIconImageView = medal;
    auto medalText = chestLabel(CGRect{10, 166, 120, 40}, css->fontOfH3, css->color_3);
    card->addSubview(medalText);
    medalLabel = medalText;
    auto award = icon(CGRect{kChestCardWidth - 110, 76, 80, 80});
    awardIconImageView = award;
    auto awardText = chestLabel(CGRect{kChestCardWidth - 130, 166, 120, 40}, css->fontOfH3, css->color_3);
    card->addSubview(awardText);
    awardLabel = awardText;

    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRect{0, kChestCardHeight - 50, kChestCardWidth, 50});
    button->setTitle(std::string("开心收下"));
    button->titleLabel()->setFont(css->fontOfH1);
    auto line = std::make_shared<UIView>(CGRect{0, kChestCardHeight - 50, kChestCardWidth, 0.5});
    line->setBackgroundColor(css->color_7);
    card->addSubview(button);
    card->addSubview(line);
    dismissButton = button;
}

void QMDubbingChestView::initMember() {
    const auto css = QMStyleSheet::currentStyleSheet();
    for (const auto& weak : {medalIconImageView, awardIconImageView}) {
        if (auto view = weak.lock()) view->setHidden(true);
    }
    if (auto view = singleAwardIconImageView.lock()) view->setHidden(true);
    for (const auto& weak : {medalLabel, awardLabel}) {
        if (auto label = weak.lock()) label->setHidden(true);
    }
    if (auto card = containerView.lock()) {
        card->layer().cornerRadius = 8;
        card->setClipsToBounds(true);
    }
    if (auto button = dismissButton.lock()) {
        button->setTitleColor(css->color_1, UIControlStateNormal);
        button->setTitleColor(css->color_2, UIControlStateHighlighted);
        button->addTarget(self<QMDubbingChestView>(), &QMDubbingChestView::dismissButtonAction, UIControlEventTouchUpInside);
    }
}

void QMDubbingChestView::updateChestViewWithData(const std::vector<std::shared_ptr<QMClockInSuccessModel>>& data) {
    if (data.empty()) return;
    auto setHidden = [](const auto& weak, bool hidden) {
        if (auto view = weak.lock()) view->setHidden(hidden);
    };
    auto load = [](const std::weak_ptr<UIImageView>& weak, const std::string& url) {
        if (auto view = weak.lock()) UIImageView_WebCache::setImageWithURL(view, url);
    };
    const bool single = data.size() == 1;
    setHidden(singleAwardLabel, !single);
    setHidden(singleAwardIconImageView, !single);
    setHidden(medalLabel, single);
    setHidden(medalIconImageView, single);
    setHidden(awardLabel, single);
    setHidden(awardIconImageView, single);
    if (single) {
        if (auto label = singleAwardLabel.lock()) label->setText(data[0]->title);
        load(singleAwardIconImageView, data[0]->imageUrlString);
        return;
    }
    if (auto label = medalLabel.lock()) label->setText(format("%@勋章", data[0]->title));
    load(medalIconImageView, data[0]->imageUrlString);
    if (auto label = awardLabel.lock()) label->setText(format("和%@", data[1]->title));
    load(awardIconImageView, data[1]->imageUrlString);
}

void QMDubbingChestView::showInViewController(const std::shared_ptr<UIViewController>& controller,
                                              const std::vector<std::shared_ptr<QMClockInSuccessModel>>& data) {
    updateChestViewWithData(data);
    if (!controller) return;
    auto holder = std::make_shared<UIViewController>();
    holder->view()->setBackgroundColor(UIColor::clearColor());
    setFrame(holder->view()->bounds());
    holder->view()->addSubview(self<QMDubbingChestView>());
    holder->modalPresentationStyle = UIModalPresentationStyle::OverFullScreen;
    containerVC = holder;
    controller->presentViewController(holder, false);
}

void QMDubbingChestView::showInView(const std::shared_ptr<UIView>& view,
                                    const std::vector<std::shared_ptr<QMClockInSuccessModel>>& data) {
    updateChestViewWithData(data);
    if (view) view->addSubview(self<QMDubbingChestView>());
}

void QMDubbingChestView::dismissButtonAction() {
    MobClick::event("clock_accept");
    auto keep = self<QMDubbingChestView>();
    if (containerVC) {
        auto holder = std::move(containerVC);
        containerVC.reset();
        holder->dismissViewControllerAnimated(false);
        removeFromSuperview();
    } else {
        removeFromSuperview();
    }
}
