#include "src/lessons/QMCoursewareDetailIntroduceView.h"

#include "platform/core/Format.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/NSAttributedString+Height.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/lessons/QMCoursewareDetailImageBrowseView.h"
#include "src/lessons/api/QMCoursewareDetailModel.h"
#include "src/lessons/QMCoursewareDetailTeacherInfoView.h"

#include <algorithm>

namespace {
constexpr CGFloat kMargin = 15;
constexpr CGFloat kTeacherHeight = 60;
constexpr CGFloat kRowHeight = 44;
constexpr CGFloat kCoursewareHeight = 80;
constexpr CGFloat kMembersHeight = 60;
constexpr CGFloat kCommentTitleHeight = 54;
// Unfolded introduction: the text, the switch button, the top and the bottom margin.
constexpr CGFloat kSwitchHeight = 20;
constexpr CGFloat kHiddenSwitchHeight = 12;
constexpr CGFloat kTextTop = 12;
constexpr CGFloat kSwitchBottom = 5;

CGFloat nonNegative(CGFloat v) { return std::max<CGFloat>(v, 0); }
}  // namespace

// ---- base row ----

QMCoursewareDetailIntroduceViewCell::QMCoursewareDetailIntroduceViewCell(const std::string& title) {
    auto css = QMStyleSheet::currentStyleSheet();
    titleLabel = std::make_shared<UILabel>();
    markView(*titleLabel, QMIntroduceRowIds::title);
    titleLabel->setFont(css->fontOfH2);
    titleLabel->setTextColor(css->color_3);
    titleLabel->setText(title);
    addSubview(titleLabel);
    descLabel = std::make_shared<UILabel>();
    markView(*descLabel, QMIntroduceRowIds::detail);
    descLabel->setFont(css->fontOfH2);
    descLabel->setTextColor(css->color_3);
    descLabel->setTextAlignment(NSTextAlignment::Right);
    addSubview(descLabel);
    divideView = std::make_shared<UIView>();
    divideView->setBackgroundColor(css->color_7);
    addSubview(divideView);
}

void QMCoursewareDetailIntroduceViewCell::setTitleWidth(CGFloat width) {
    titleWidth_ = width;
    setNeedsLayout();
}

void QMCoursewareDetailIntroduceViewCell::setIsLastCell(bool last) {
    isLastCell_ = last;
    setNeedsLayout();
}

void QMCoursewareDetailIntroduceViewCell::layoutSubviews() {
    UIView::layoutSubviews();
    const CGSize s = bounds().size;
    titleLabel->setFrame({kMargin, 0, titleWidth_, s.height});
    const CGFloat x = kMargin + titleWidth_;
    descLabel->setFrame({x, 0, nonNegative(s.width - kMargin - x), s.height});
    const CGFloat lineX = isLastCell_ ? 0 : kMargin;
    divideView->setFrame({lineX, s.height - 0.5, nonNegative(s.width - lineX), 0.5});
}

// ---- price row ----

QMCoursewareDetailIntroduceViewDiscountCell::QMCoursewareDetailIntroduceViewDiscountCell(const std::string& title)
    : QMCoursewareDetailIntroduceViewCell(title) {
    auto css = QMStyleSheet::currentStyleSheet();
    origPrice = std::make_shared<UILabel>();
    markView(*origPrice, QMIntroduceRowIds::originalPrice);
    origPrice->setFont(css->fontOfH4);
    origPrice->setTextColor(css->color_5);
    origPrice->setTextAlignment(NSTextAlignment::Right);
    addSubview(origPrice);
    strikeLine = std::make_shared<UIView>();
    markView(*strikeLine, QMIntroduceRowIds::strikeLine);
    strikeLine->setBackgroundColor(css->color_5);
    addSubview(strikeLine);
    currentPrice = std::make_shared<UILabel>();
    markView(*currentPrice, QMIntroduceRowIds::price);
    currentPrice->setFont(css->fontOfH2);
    currentPrice->setTextColor(css->color_10);
    currentPrice->setTextAlignment(NSTextAlignment::Right);
    addSubview(currentPrice);
}

void QMCoursewareDetailIntroduceViewDiscountCell::setNoOrigPrice() {
    hasOrigPrice_ = false;
    setNeedsLayout();
}

void QMCoursewareDetailIntroduceViewDiscountCell::setHasOrigPrice() {
    hasOrigPrice_ = true;
    setNeedsLayout();
}

void QMCoursewareDetailIntroduceViewDiscountCell::layoutSubviews() {
    QMCoursewareDetailIntroduceViewCell::layoutSubviews();
    const CGSize s = bounds().size;
    const CGFloat oldWidth = origPrice->sizeThatFits({0, 0}).width;
    const CGFloat oldX = s.width - kMargin - oldWidth;
    origPrice->setFrame({oldX, 0, oldWidth, s.height});
    strikeLine->setFrame({oldX, (s.height - 0.5) / 2, oldWidth, 0.5});
    strikeLine->setHidden(oldWidth == 0);
    const CGFloat right = hasOrigPrice_ ? oldX - 20 : s.width - kMargin;
    const CGFloat width = std::min(currentPrice->sizeThatFits({0, 0}).width, nonNegative(right));
    currentPrice->setFrame({right - width, 0, width, s.height});
}

// ---- introduction row ----

QMCoursewareDetailIntroduceViewSpringCell::QMCoursewareDetailIntroduceViewSpringCell(const std::string& title)
    : QMCoursewareDetailIntroduceViewCell(title) {
    auto css = QMStyleSheet::currentStyleSheet();
    descLabel->setFont(css->fontOfH3);
    descLabel->setTextAlignment(NSTextAlignment::Left);
    descLabel->setNumberOfLines(kFoldedLines);
    // Folded, a longer introduction ends its last line in an ellipsis above the switch.
    descLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    switchButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*switchButton, QMIntroduceRowIds::unfoldButton);
    switchButton->setImage(UIImage::imageNamed("arrow_down"), UIControlStateNormal);
    switchButton->setImage(UIImage::imageNamed("register_arrow_down"), UIControlStateSelected);
    // The arrow sits at the button's foot, clear of the folded text's last line.
    switchButton->contentVerticalAlignment = UIControlContentVerticalAlignment::Bottom;
    // The button lives in this row: the action never outlives it.
    switchButton->addAction([this] { switchButtonClick(); }, UIControlEventTouchUpInside);
    addSubview(switchButton);
}

CGFloat QMCoursewareDetailIntroduceViewSpringCell::maxWidth() {
    return UIScreen::mainScreen()->bounds().size.width - 75 - kMargin;
}

CGFloat QMCoursewareDetailIntroduceViewSpringCell::offset() const {
    return nonNegative(unfoldHeight_ - foldHeight_);
}

void QMCoursewareDetailIntroduceViewSpringCell::switchButtonClick() {
    switchButton->setSelected(!switchButton->isSelected());
    descLabel->setNumberOfLines(switchButton->isSelected() ? 0 : kFoldedLines);
    setNeedsLayout();
    if (auto d = delegate.lock()) d->springCellDidClickSwitchButton(*this, switchButton);
}

void QMCoursewareDetailIntroduceViewSpringCell::layoutSubviews() {
    QMCoursewareDetailIntroduceViewCell::layoutSubviews();
    const CGSize s = bounds().size;
    titleLabel->setFrame({kMargin, 0, titleWidth_, kRowHeight});
    const CGFloat x = kMargin + titleWidth_;
    const CGFloat width = nonNegative(s.width - kMargin - x);
    descLabel->setFrame({x, kTextTop, width, descLabel->sizeThatFits({width, 0}).height});
    switchButton->setFrame({0, s.height - kSwitchBottom - switchButtonHeight, s.width, switchButtonHeight});
}

// ---- arrow rows ----

QMCoursewareDetailIntroduceViewArrowCell::QMCoursewareDetailIntroduceViewArrowCell(const std::string& title)
    : QMCoursewareDetailIntroduceViewCell(title) {
    cover = UIButton::buttonWithType(UIButtonType::Custom);
    cover->addAction([this] { buttonClick(); }, UIControlEventTouchUpInside);
    addSubview(cover);
    arrowView = std::make_shared<UIImageView>(UIImage::imageNamed("common_arrow_right"));
    arrowView->contentMode = UIViewContentMode::Center;
    addSubview(arrowView);
    descLabel->userInteractionEnabled = false;
}

void QMCoursewareDetailIntroduceViewArrowCell::setCustomView(const std::shared_ptr<UIView>& view) {
    if (customView_) customView_->removeFromSuperview();
    customView_ = view;
    if (customView_) addSubview(customView_);
    setNeedsLayout();
}

void QMCoursewareDetailIntroduceViewArrowCell::buttonClick() {
    if (auto d = delegate.lock()) d->arrowCellDidClicked(*this);
}

void QMCoursewareDetailIntroduceViewArrowCell::layoutSubviews() {
    QMCoursewareDetailIntroduceViewCell::layoutSubviews();
    const CGSize s = bounds().size;
    cover->setFrame(bounds());
    const CGFloat arrowX = s.width - kMargin - 10;
    arrowView->setFrame({arrowX, 0, 10, s.height});
    const CGFloat x = kMargin + titleWidth_;
    descLabel->setFrame({x, 0, nonNegative(arrowX - kMargin - x), s.height});
    if (customView_) customView_->setFrame({x, kMargin, nonNegative(arrowX - x), nonNegative(s.height - 2 * kMargin)});
}

// ---- the block ----

std::shared_ptr<QMCoursewareDetailIntroduceView> QMCoursewareDetailIntroduceView::create(bool showTeacher) {
    auto view = std::make_shared<QMCoursewareDetailIntroduceView>(showTeacher);
    std::weak_ptr<QMCoursewareDetailIntroduceView> weak = view;
    view->introduceView->delegate = weak;
    view->courseView->delegate = weak;
    view->membersView->delegate = weak;
    if (view->teacherInfoView) {
        view->teacherInfoView->touchActionBlock = [weak] {
            auto self = weak.lock();
            if (auto d = self ? self->delegate.lock() : nullptr) d->introduceViewDidClickTeacher();
        };
    }
    return view;
}

QMCoursewareDetailIntroduceView::QMCoursewareDetailIntroduceView(bool showTeacher) : isShowTeacher_(showTeacher) {
    auto css = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(UIColor::whiteColor());
    if (isShowTeacher_) {
        teacherInfoView = std::make_shared<QMCoursewareDetailTeacherInfoView>(CGRect{0, 0, 320, kTeacherHeight});
        markView(*teacherInfoView, QMLessonIntroduceIds::teacher);
        addSubview(teacherInfoView);
    }
    timeView = std::make_shared<QMCoursewareDetailIntroduceViewCell>("时长");
    priceView = std::make_shared<QMCoursewareDetailIntroduceViewDiscountCell>("价格");
    validView = std::make_shared<QMCoursewareDetailIntroduceViewCell>("有效期");
    introduceView = std::make_shared<QMCoursewareDetailIntroduceViewSpringCell>("介绍");
    courseView = std::make_shared<QMCoursewareDetailIntroduceViewArrowCell>("课件");
    membersView = std::make_shared<QMCoursewareDetailIntroduceViewArrowCell>("已购");
    membersView->setIsLastCell(true);
    markView(*timeView, QMLessonIntroduceIds::length);
    markView(*priceView, QMLessonIntroduceIds::price);
    markView(*validView, QMLessonIntroduceIds::validity);
    markView(*introduceView, QMLessonIntroduceIds::introduction);
    markView(*courseView, QMLessonIntroduceIds::slides);
    markView(*membersView, QMLessonIntroduceIds::buyers);
    for (const auto& row : std::initializer_list<std::shared_ptr<UIView>>{timeView, priceView, validView, introduceView,
                                                                          courseView, membersView})
        addSubview(row);

    commentTitleView = std::make_shared<UIView>();
    const CGFloat screenWidth = UIScreen::mainScreen()->bounds().size.width;
    auto gap = std::make_shared<UIView>(CGRect{0, 0, screenWidth, 10});
    gap->setBackgroundColor(UIColor::colorWithRed(240 / 255.0, 240 / 255.0, 240 / 255.0, 1));
    auto gapLine = std::make_shared<UIView>(CGRect{0, 9.5, screenWidth, 0.5});
    gapLine->setBackgroundColor(css->color_7);
    gap->addSubview(gapLine);
    commentTitleView->addSubview(gap);
    auto heading = std::make_shared<UILabel>(CGRect{15, 10, screenWidth - 10, 44});
    heading->setTextColor(css->color_3);
    heading->setFont(css->fontOfH2);
    heading->setText("学员评价");
    commentTitleView->addSubview(heading);
    addSubview(commentTitleView);

    setFrame({0, 0, screenWidth, contentHeight()});
}

CGFloat QMCoursewareDetailIntroduceView::contentHeight() const {
    return (isShowTeacher_ ? kTeacherHeight : 0) + 3 * kRowHeight + introduceHeight_ + kCoursewareHeight + kMembersHeight +
           kCommentTitleHeight;
}

void QMCoursewareDetailIntroduceView::setOwnHeight(CGFloat height) {
    CGRect f = frame();
    if (f.size.height == height) return;
    f.size.height = height;
    setFrame(f);
}

void QMCoursewareDetailIntroduceView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat w = bounds().size.width;
    CGFloat y = 0;
    auto place = [&](const std::shared_ptr<UIView>& row, CGFloat height) {
        row->setFrame({0, y, w, height});
        y += height;
    };
    if (teacherInfoView) place(teacherInfoView, kTeacherHeight);
    place(timeView, kRowHeight);
    place(priceView, kRowHeight);
    place(validView, kRowHeight);
    place(introduceView, introduceHeight_);
    place(courseView, kCoursewareHeight);
    place(membersView, kMembersHeight);
    place(commentTitleView, kCommentTitleHeight);
}

void QMCoursewareDetailIntroduceView::setItem(const std::shared_ptr<QMCoursewareDetailModel>& lesson) {
    item = lesson;
    if (!lesson) return;
    lesson->showTeacher = isShowTeacher_;
    if (isShowTeacher_) teacherInfoView->updateDataInfo(lesson);
    if (lesson->isBuy == 1 || lesson->state == 2 || lesson->state == 3) {
        timeView->titleLabel->setText("剩余时长");
        timeView->setTitleWidth(80);
    }
    timeView->descLabel->setText(lesson->displayLessonTime());
    const std::string oldPrice = lesson->displayOldPrice();
    priceView->origPrice->setText(oldPrice);
    priceView->currentPrice->setText(lesson->displayPrice());
    if (oldPrice.empty()) priceView->setNoOrigPrice();
    else priceView->setHasOrigPrice();
    priceView->setNeedsLayout();
    validView->descLabel->setText(lesson->displayExpiration());
    introduceView->descLabel->setText(lesson->desc);
    const CGFloat textHeight =
        lesson->desc.empty()
            ? 0
            : NSString_Size::textSizeWithFont(lesson->desc, introduceView->descLabel->font(),
                                              {QMCoursewareDetailIntroduceViewSpringCell::maxWidth(), CGFLOAT_MAX})
                  .height;

    courseView->descLabel->setText(format("%zd", lesson->file.size()));
    auto slides = std::make_shared<QMCoursewareDetailImageBrowseView>();
    slides->photoItemWidth = 50;
    slides->imageCornerRadius = 2;
    slides->setPhotoUrls(lesson->simpleFiles);
    std::weak_ptr<QMCoursewareDetailIntroduceView> weak = weakAs<QMCoursewareDetailIntroduceView>();
    slides->operation = [weak](NSInteger index, const std::vector<std::string>& urls) {
        auto self = weak.lock();
        if (auto d = self ? self->delegate.lock() : nullptr) d->introduceViewDidClickCoursewareImages(urls, index);
    };
    courseView->setCustomView(slides);
    membersView->descLabel->setText(format("%ld", lesson->curNum));

    // Fold: a text that fits folded shows whole without the switch button; a longer one keeps
    // the folded height and unfolds by the rest.
    introduceView->setFoldHeight(introduceHeight_);
    const CGFloat unfolded = textHeight + kSwitchHeight + kTextTop + kSwitchBottom;
    if (unfolded < introduceView->foldHeight()) {
        introduceView->setUnfoldHeight(unfolded - kSwitchHeight + kTextTop);
        introduceView->switchButtonHeight = kHiddenSwitchHeight;
        introduceView->switchButton->setHidden(true);
    } else {
        introduceView->setUnfoldHeight(unfolded);
        introduceView->switchButtonHeight = kSwitchHeight;
        introduceView->switchButton->setHidden(false);
    }
    if (introduceView->offset() == 0) introduceHeight_ = std::max<CGFloat>(introduceView->unfoldHeight(), kRowHeight);
    introduceView->setNeedsLayout();
    setNeedsLayout();
    layoutIfNeeded();
    setOwnHeight(contentHeight());
    if (auto d = delegate.lock()) d->introduceViewDidClickSwitchButton(false);
}

void QMCoursewareDetailIntroduceView::setJoinMembers(
    const std::vector<std::shared_ptr<QMCoursewareDetailJoinMemberModel>>& members) {
    auto avatars = std::make_shared<QMCoursewareDetailImageBrowseView>();
    avatars->userInteractionEnabled = false;   // a tap anywhere on the row opens the buyers
    avatars->photoItemWidth = 30;
    avatars->imageCornerRadius = 15;
    std::vector<std::string> urls;
    for (const auto& member : members)
        if (member) urls.push_back(member->avatar);
    avatars->setPhotoUrls(urls);
    membersView->setCustomView(avatars);
}

void QMCoursewareDetailIntroduceView::springCellDidClickSwitchButton(QMCoursewareDetailIntroduceViewSpringCell& cell,
                                                                     const std::shared_ptr<UIButton>& button) {
    const bool unfolded = button->isSelected();
    UIView::animateWithDuration(0.5, 0, 1.0, 5.0, UIViewAnimationOptionCurveEaseIn, [this, &cell, unfolded] {
        introduceHeight_ = unfolded ? cell.unfoldHeight() : cell.foldHeight();
        setNeedsLayout();
        layoutIfNeeded();
    }, nullptr);
    // The block's height moves at once: the host animates its own header.
    const CGFloat height = frame().size.height;
    setOwnHeight(unfolded ? height + cell.offset() : height - cell.offset());
    if (auto d = delegate.lock()) d->introduceViewDidClickSwitchButton(unfolded);
}

void QMCoursewareDetailIntroduceView::arrowCellDidClicked(QMCoursewareDetailIntroduceViewArrowCell& cell) {
    auto d = delegate.lock();
    if (!d) return;
    const std::string& title = cell.titleLabel->text();
    if (title == "课件") d->introduceViewDidClickCourseware();
    else if (title == "已购") d->introduceViewDidClickMemberList();
}
