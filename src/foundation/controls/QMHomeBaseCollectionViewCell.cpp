#include "src/foundation/controls/QMHomeBaseCollectionViewCell.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <cstdio>

void QMHomeBaseCollectionViewCell::awakeFromNib() {
    loadLayout();
    auto css = QMStyleSheet::currentStyleSheet();
    iconImageView->setClipsToBounds(true);
    titleLabel->setFont(css->fontOfH3);
    titleLabel->setTextColor(css->color_3);
    titleLabel->setNumberOfLines(1);
    titleLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    subtitleLabel->setTextColor(css->color_5);
    subtitleLabel->setFont(css->fontOfH5);
    numLabel->setTextColor(UIColor::whiteColor());
    numLabel->setFont(css->fontOfH4);
}

void QMHomeBaseCollectionViewCell::loadLayout() {
    auto content = contentView();
    iconImageView = std::make_shared<UIImageView>();
    iconImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    content->addSubview(iconImageView);
    titleLabel = std::make_shared<UILabel>();
    content->addSubview(titleLabel);
    subtitleLabel = std::make_shared<UILabel>();
    content->addSubview(subtitleLabel);
    numLabel = std::make_shared<UILabel>();
    numLabel->setTextAlignment(NSTextAlignment::Right);
    content->addSubview(numLabel);
    setBackgroundColor(UIColor::whiteColor());
}

CGFloat QMHomeBaseCollectionViewCell::coverHeight() const { return bounds().size.width * 0.53125; }

void QMHomeBaseCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    layoutCellViews();
}

void QMHomeBaseCollectionViewCell::layoutCellViews() {
    const CGFloat w = bounds().size.width;
    const CGFloat cover = coverHeight();
    iconImageView->setFrame({0, 0, w, cover});
    numLabel->setFrame({w - 105, cover - 20, 100, 18});
    titleLabel->setFrame({6, cover + 5, w - 12, 18});
    subtitleLabel->setFrame({6, cover + 25, w - 12, 14});
}

void QMHomeBaseCollectionViewCell::updateCellInfo(const std::shared_ptr<Object>& item) { (void)item; }

std::string QMHomeBaseCollectionViewCell::displayStringForNumber(long number) {
    char text[64];
    if (number <= 10000) {
        std::snprintf(text, sizeof text, "%ld", number);
    } else if (number <= 99999999) {
        const float tenThousands = static_cast<float>(number) / 10000.0f;
        std::snprintf(text, sizeof text, "%.2f万", static_cast<double>(tenThousands));
    } else {
        std::snprintf(text, sizeof text, "%.2f亿", static_cast<double>(number) / 100000000.0);
    }
    return text;
}

void QMHomeBaseCollectionViewCell::setHighlighted(bool highlighted) {
    UICollectionViewCell::setHighlighted(highlighted);
    if (!coverHighlightLayer) {
        coverHighlightLayer = CALayer::layer();
        coverHighlightLayer->setHidden(true);
        contentView()->layer().addSublayer(coverHighlightLayer);
    }
    coverHighlightLayer->setBackgroundColor(UIColor::blackColor());
    coverHighlightLayer->setOpacity(0.4f);
    coverHighlightLayer->setHidden(!highlighted);
    const CGSize cover = iconImageView->bounds().size;
    coverHighlightLayer->setFrame({0, 0, cover.width, cover.height});
}
