#include "src/albums/QMDubbingGuideTableViewCell.h"

#include "platform/core/Value.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/albums/api/QMGuideService.h"
#include "src/foundation/categories/NSDate+DateToDisplayString.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <algorithm>

std::shared_ptr<QMDubbingGuideTableViewCell> QMDubbingGuideTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMDubbingGuideTableViewCell>(reuseIdentifier);
    cell->awakeFromNib();
    return cell;
}

QMDubbingGuideTableViewCell::QMDubbingGuideTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
    albumImage = std::make_shared<UIImageView>();
    albumImage->contentMode = UIViewContentMode::ScaleAspectFill;
    albumImage->setClipsToBounds(true);
    albumMarke = std::make_shared<UILabel>();
    albumTitle = std::make_shared<UILabel>();
    albumTitle->setNumberOfLines(2);
    buyDate = std::make_shared<UILabel>();
    strateMarkLabel = std::make_shared<UILabel>();
    strateMarkLabel->setText(" 攻略 ");
    contentView()->addSubview(albumImage);
    albumImage->addSubview(strateMarkLabel);
    for (const auto& label : {albumMarke, albumTitle, buyDate}) contentView()->addSubview(label);
}

void QMDubbingGuideTableViewCell::awakeFromNib() {
    const auto css = QMStyleSheet::currentStyleSheet();
    albumMarke->setTextColor(UIColor::whiteColor());
    albumMarke->setFont(css->fontOfH5);
    albumMarke->setBackgroundColor(css->color_11);
    albumTitle->setTextColor(css->color_3);
    albumTitle->setFont(css->fontOfH2);
    buyDate->setTextColor(css->color_5);
    buyDate->setFont(css->fontOfH4);
    strateMarkLabel->setTextColor(UIColor::whiteColor());
    strateMarkLabel->setFont(css->fontOfH6);
    strateMarkLabel->layer().borderColor = UIColor::whiteColor();
    strateMarkLabel->layer().borderWidth = 0.5;
    strateMarkLabel->layer().cornerRadius = 4;
    strateMarkLabel->setClipsToBounds(true);
}

void QMDubbingGuideTableViewCell::updateCellInfo(const std::shared_ptr<QMBoughtAlbumModel>& model) {
    if (!model) return;
    const auto css = QMStyleSheet::currentStyleSheet();
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(albumImage, model->coursePic, albumImage->bounds().size);
    albumTitle->setText(model->courseTitle);
    albumMarke->setText(boughtAlbum ? " 付费专辑 " : " 专辑 ");
    albumMarke->setBackgroundColor(boughtAlbum ? css->color_12 : css->color_1);
    buyDate->setText(NSDate_DateToDisplayString::dateToDisplayStringForTimeInterval(longLongValue(model->createTime)));
    strateMarkLabel->setHidden(model->isStrate.value_or(0) != 1);
    setNeedsLayout();
}

void QMDubbingGuideTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat coverW = 140, coverH = 80;
    albumImage->setFrame({15, (b.size.height - coverH) / 2, coverW, coverH});
    const CGSize strate = strateMarkLabel->sizeThatFits({100, 16});
    strateMarkLabel->setFrame({6, coverH - 6 - 16, strate.width, 16});
    const CGFloat x = 15 + coverW + 10, w = std::max<CGFloat>(b.size.width - x - 15, 0);
    const CGSize mark = albumMarke->sizeThatFits({100, 18});
    albumMarke->setFrame({x, albumImage->frame().origin.y, mark.width, 18});
    albumTitle->setFrame({x, albumImage->frame().origin.y + 22, w, 40});
    buyDate->setFrame({x, albumImage->frame().origin.y + coverH - 16, w, 16});
}
