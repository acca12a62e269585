#include "src/ranks/QMLatestDubbingSystemTableViewCell.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/ranks/api/QMLatestFeedModel.h"
#include "src/ranks/api/QMTalentFeedModel.h"

std::shared_ptr<QMLatestDubbingSystemTableViewCell> QMLatestDubbingSystemTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMLatestDubbingSystemTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    cell->setUp();
    return cell;
}

void QMLatestDubbingSystemTableViewCell::setUp() {
    setUpAuthorParts();
    auto css = QMStyleSheet::currentStyleSheet();
    descLabel = std::make_shared<UILabel>();
    markView(*descLabel, QMFeedTalentCellIds::title);
    descLabel->setFont(css->fontOfH3);
    descLabel->setTextColor(css->color_3);
    contentView()->addSubview(descLabel);
    mainImageView = std::make_shared<UIImageView>();
    markView(*mainImageView, QMFeedTalentCellIds::picture);
    mainImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    mainImageView->layer().setMasksToBounds(true);
    mainImageView->userInteractionEnabled = true;
    mainImageView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](auto& cell, const std::shared_ptr<UIGestureRecognizer>&) { cell.imageViewTapGestureAction(); })));
    contentView()->addSubview(mainImageView);
}

void QMLatestDubbingSystemTableViewCell::layoutSubviews() {
    QMFeedAuthorTableViewCell::layoutSubviews();
    const CGFloat w = bounds().size.width, h = bounds().size.height;
    // Strip 0-58, title 58-80, picture from 82 to 6 above the bottom (29 : 15 at the feed
    // page's height; the home tab's following feed gives its talent rows less).
    descLabel->setFrame({70, 58, w - 85, 22});
    mainImageView->setFrame({70, 82, w - 85, std::max<CGFloat>(h - 88, 0)});
}

void QMLatestDubbingSystemTableViewCell::updateCellWithModel(const std::shared_ptr<QMLatestFeedModel>& feed) {
    updateAuthorWithModel(feed);
    auto talent = feed ? std::dynamic_pointer_cast<QMTalentFeedModel>(feed->detailObject) : nullptr;
    descLabel->setText(talent ? talent->title : std::string());
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(
        mainImageView, talent ? talent->imageUrl : std::string(), mainImageView->bounds().size);
    setNeedsLayout();
}

void QMLatestDubbingSystemTableViewCell::imageViewTapGestureAction() {
    if (!talentImageBlock) return;
    auto talent = model ? std::dynamic_pointer_cast<QMTalentFeedModel>(model->detailObject) : nullptr;
    talentImageBlock(talent ? talent->shareUrl : std::string());
}
