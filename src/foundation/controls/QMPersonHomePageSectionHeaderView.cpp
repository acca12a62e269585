#include "src/foundation/controls/QMPersonHomePageSectionHeaderView.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <algorithm>

QMPersonHomePageSectionHeaderView::QMPersonHomePageSectionHeaderView(std::string reuseIdentifier)
    : UITableViewHeaderFooterView(std::move(reuseIdentifier)) {
    setupView();
}

void QMPersonHomePageSectionHeaderView::setupView() {
    auto css = QMStyleSheet::currentStyleSheet();
    if (!background_) {
        background_ = std::make_shared<UIView>(bounds());
        background_->setBackgroundColor(UIColor::whiteColor());
        contentView()->addSubview(background_);
    }
    if (!titleLabel) {
        titleLabel = std::make_shared<UILabel>();
        titleLabel->setTextAlignment(NSTextAlignment::Left);
        titleLabel->setFont(css->fontOfH3);
        titleLabel->setTextColor(css->color_4);
        contentView()->addSubview(titleLabel);
    }
    if (!leftView) {
        leftView = std::make_shared<UIView>();
        leftView->setBackgroundColor(css->color_1);
        contentView()->addSubview(leftView);
    }
}

void QMPersonHomePageSectionHeaderView::setLeftViewHidden(bool hidden) {
    leftViewHidden_ = hidden;
    leftView->setHidden(hidden);
}

void QMPersonHomePageSectionHeaderView::layoutSubviews() {
    UITableViewHeaderFooterView::layoutSubviews();
    const CGRect b = contentView()->bounds();
    background_->setFrame(b);
    titleLabel->setFrame({15, 0, std::max<CGFloat>(b.size.width - 30, 0), b.size.height});
    leftView->setFrame({0, (b.size.height - 12) / 2, 2, 12});
}

std::shared_ptr<QMPersonInfoSectionFooterView> QMPersonInfoSectionFooterView::create(const std::string& reuseIdentifier) {
    return std::make_shared<QMPersonInfoSectionFooterView>(reuseIdentifier);
}

QMPersonInfoSectionFooterView::QMPersonInfoSectionFooterView(std::string reuseIdentifier)
    : UITableViewHeaderFooterView(std::move(reuseIdentifier)) {
    setupView();
}

void QMPersonInfoSectionFooterView::setupView() {
    auto css = QMStyleSheet::currentStyleSheet();
    if (!background_) {
        background_ = std::make_shared<UIView>(bounds());
        background_->setBackgroundColor(UIColor::whiteColor());
        contentView()->addSubview(background_);
    }
    if (!touchButton) {
        touchButton = std::make_shared<QMDirectionButton>();
        touchButton->setLayoutDirection(QMDirectionButton::TitleLeftOfImage);
        touchButton->setBetweenSpace(5);
        touchButton->setTitle("查看全部");
        touchButton->setImage(UIImage::imageNamed("public_icon_more"));
        touchButton->titleLabel()->setFont(css->fontOfH2);
        touchButton->setTitleColor(css->color_1, UIControlStateNormal);
        touchButton->setTitleColor(css->color_2, UIControlStateHighlighted);
        // The button lives inside the footer, so the footer outlives every tap on it.
        touchButton->addAction([this] { onTouchButton(touchButton); }, UIControlEventTouchUpInside);
        contentView()->addSubview(touchButton);
    }
    if (!topLineView) {
        topLineView = std::make_shared<UIView>();
        topLineView->setBackgroundColor(css->color_7);
        contentView()->addSubview(topLineView);
    }
    if (!bottomGrayView) {
        bottomGrayView = std::make_shared<UIView>();
        bottomGrayView->setBackgroundColor(css->color_9);
        contentView()->addSubview(bottomGrayView);
    }
    if (!bottomLineView) {
        bottomLineView = std::make_shared<UIView>();
        bottomLineView->setBackgroundColor(css->color_7);
        contentView()->addSubview(bottomLineView);
    }
}

void QMPersonInfoSectionFooterView::onTouchButton(const std::shared_ptr<UIButton>& button) {
    if (toucButtonBlock) toucButtonBlock(button);
}

void QMPersonInfoSectionFooterView::setTopLineViewHidden(bool hidden) {
    topLineViewHidden_ = hidden;
    topLineView->setHidden(hidden);
}

void QMPersonInfoSectionFooterView::setBottomLineViewHidden(bool hidden) {
    bottomLineViewHidden_ = hidden;
    bottomLineView->setHidden(hidden);
}

void QMPersonInfoSectionFooterView::setBottomGrayViewHeight(double height) {
    bottomGrayViewHeight_ = height;
    setNeedsLayout();
    layoutIfNeeded();
}

// From top to bottom: hairline 0.5, button, hairline 0.5, grey gap.
void QMPersonInfoSectionFooterView::layoutSubviews() {
    UITableViewHeaderFooterView::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat w = b.size.width, h = b.size.height;
    background_->setFrame(b);
    bottomGrayView->setFrame({0, h - bottomGrayViewHeight_, w, bottomGrayViewHeight_});
    bottomLineView->setFrame({0, h - bottomGrayViewHeight_ - 0.5, w, 0.5});
    topLineView->setFrame({0, 0, w, 0.5});
    const CGFloat buttonTop = 0.5, buttonBottom = h - bottomGrayViewHeight_ - 0.5;
    touchButton->setFrame({0, buttonTop, w, std::max<CGFloat>(buttonBottom - buttonTop, 0)});
}
