#include "src/lessons/QMTeacherCourseListsCell.h"

#include "platform/core/Format.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/model/QMTeacherCourseListModel.h"

#include <algorithm>
#include <cstdlib>

std::shared_ptr<QMTeacherCourseListsCell> QMTeacherCourseListsCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<QMTeacherCourseListsCell>(reuseIdentifier);
}

QMTeacherCourseListsCell::QMTeacherCourseListsCell(std::string reuseIdentifier)
    : QMTeacherCourseListsCell(std::move(reuseIdentifier), true) {}

QMTeacherCourseListsCell::QMTeacherCourseListsCell(std::string reuseIdentifier, bool ownSeparator)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    courseImage = std::make_shared<UIImageView>();
    courseImage->contentMode = UIViewContentMode::ScaleAspectFill;
    courseImage->layer().cornerRadius = 2;
    courseImage->setClipsToBounds(true);
    contentView()->addSubview(courseImage);
    coursename = std::make_shared<UILabel>();
    coursename->setFont(css->fontOfH2);
    coursename->setTextColor(css->color_3);
    coursename->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    leftTime = std::make_shared<UILabel>();
    leftTime->setFont(css->fontOfH4);
    leftTime->setTextColor(css->color_3);
    buyStatus = std::make_shared<UILabel>();
    buyStatus->setText("已购买");
    buyStatus->setFont(css->fontOfH6);
    buyStatus->setTextColor(css->colorOfLighterText);
    buyStatus->setBackgroundColor(css->color_1);
    buyStatus->setTextAlignment(NSTextAlignment::Center);
    buyStatus->setHidden(true);
    realPrice = std::make_shared<UILabel>();
    realPrice->setFont(css->fontOfH4);
    realPrice->setTextColor(css->color_10);
    originalPrice = std::make_shared<UILabel>();
    originalPrice->setFont(css->fontOfH4);
    originalPrice->setTextColor(css->color_5);
    soldCount = std::make_shared<UILabel>();
    soldCount->setFont(css->fontOfH4);
    soldCount->setTextColor(css->color_5);
    soldCount->setTextAlignment(NSTextAlignment::Right);
    markView(*courseImage, QMLessonRowIds::cover);
    markView(*coursename, QMLessonRowIds::title);
    markView(*leftTime, QMLessonRowIds::length);
    markView(*buyStatus, QMLessonRowIds::boughtMark);
    markView(*realPrice, QMLessonRowIds::price);
    markView(*originalPrice, QMLessonRowIds::oldPrice);
    markView(*soldCount, QMLessonRowIds::buyers);
    for (const auto& label : {coursename, leftTime, buyStatus, realPrice, originalPrice, soldCount})
        contentView()->addSubview(label);
    grayLine = std::make_shared<UIView>();
    grayLine->setBackgroundColor(css->color_5);
    grayLine->setHidden(true);
    markView(*grayLine, QMLessonRowIds::strikeLine);
    contentView()->addSubview(grayLine);
    if (ownSeparator) {
        constomSeperator = std::make_shared<UIView>();
        constomSeperator->setBackgroundColor(css->color_7);
        markView(*constomSeperator, QMLessonRowIds::separator);
        contentView()->addSubview(constomSeperator);
    }
}

void QMTeacherCourseListsCell::setHideConstomSeperator(bool hidden) {
    if (constomSeperator) constomSeperator->setHidden(hidden);
}

void QMTeacherCourseListsCell::loadCover(const std::string& url) {
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(courseImage, url, {90, 60});
}

void QMTeacherCourseListsCell::updateCellInfoWithModel(const std::shared_ptr<QMTeacherCourseListModel>& lesson) {
    if (!lesson) return;
    loadCover(lesson->cover.empty() ? lesson->pic : lesson->cover);
    buyStatus->setHidden(lesson->isBuy != 1);
    coursename->setText(lesson->courseTitle);
    leftTime->setText(format("%@分钟", lesson->totalTime));
    lesson->shortenPrices();
    auto css = QMStyleSheet::currentStyleSheet();
    realPrice->setAttributedText(realPriceText(lesson->price, css->fontOfH2, css->fontOfH4));
    if (!lesson->oldPrice.empty() && std::atof(lesson->oldPrice.c_str()) > 0) {
        originalPrice->setText("￥" + lesson->oldPrice);
        grayLine->setHidden(false);
    } else {
        originalPrice->setText("");
        grayLine->setHidden(true);
    }
    soldCount->setText(format("%@人已购买", lesson->courseBuyers));
    setNeedsLayout();
}

NSAttributedString QMTeacherCourseListsCell::realPriceText(const std::string& price, const std::shared_ptr<const UIFont>& large,
                                                           const std::shared_ptr<const UIFont>& small) {
    const std::string text = "￥" + price;
    NSAttributedString out(text, NSStringAttributes{.font = small});
    const std::string whole = format("%d", std::atoi(price.c_str()));
    const unsigned long digits = std::min<unsigned long>(whole.size(), price.size());
    out.addAttributes(NSStringAttributes{.font = large}, NSRange{1, digits});
    return out;
}

void QMTeacherCourseListsCell::layoutPrices(CGFloat x, CGFloat y) {
    // The price is given at most half of what the row leaves beside its cover and counts.
    const CGFloat priceWidth = std::max<CGFloat>((contentView()->bounds().size.width - 190) / 2, 0);
    realPrice->setFrame({x, y, priceWidth, 18});
    realPrice->sizeToFit();
    realPrice->setFrame({x, y, std::min(realPrice->frame().size.width, priceWidth), 18});
    const CGFloat oldX = x + realPrice->frame().size.width + 6;
    originalPrice->setFrame({oldX, y, priceWidth, 18});
    originalPrice->sizeToFit();
    originalPrice->setFrame({oldX, y, std::min(originalPrice->frame().size.width, priceWidth), 18});
    grayLine->setFrame({oldX, y + 9, originalPrice->frame().size.width, 0.5});
}

void QMTeacherCourseListsCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    courseImage->setFrame({15, (b.size.height - 60) / 2, 90, 60});
    const CGFloat x = 115, w = std::max<CGFloat>(b.size.width - x - 15, 0);
    coursename->setFrame({x, 10, w, 20});
    leftTime->setFrame({x, 32, w - 50, 16});
    buyStatus->setFrame({b.size.width - 15 - 40, 32, 40, 15});
    const CGFloat priceY = b.size.height - 10 - 18;
    layoutPrices(x, priceY);
    soldCount->setFrame({b.size.width - 15 - 100, priceY, 100, 18});
    if (constomSeperator) constomSeperator->setFrame({x, b.size.height - 0.5, b.size.width - x, 0.5});
}
