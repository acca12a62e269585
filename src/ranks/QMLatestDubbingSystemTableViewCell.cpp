#include "src/ranks/QMLatestDubbingSystemTableViewCell.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/ranks/QMLatestFeedModel.h"
#include "src/ranks/QMTalentFeedModel.h"

std::shared_ptr<QMLatestDubbingSystemTableViewCell> QMLatestDubbingSystemTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMLatestDubbingSystemTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    cell->setUp();
    return cell;
}

void QMLatestDubbingSystemTableViewCell::setUp() {
    setUpAuthorParts();
    auto css = QMStyleSheet::currentStyleSheet();
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setFont(css->fontOfH3);
    titleLabel->setTextColor(css->color_3);
    contentView()->addSubview(titleLabel);
    talentPictureView = std::make_shared<UIImageView>();
    talentPictureView->contentMode = UIViewContentMode::ScaleAspectFill;
    talentPictureView->layer().setMasksToBounds(true);
    talentPictureView->userInteractionEnabled = true;
    talentPictureView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](auto& cell, const std::shared_ptr<UIGestureRecognizer>&) { cell.talentImageTapAction(); })));
    contentView()->addSubview(talentPictureView);
}

void QMLatestDubbingSystemTableViewCell::layoutSubviews() {
    QMFeedAuthorTableViewCell::layoutSubviews();
    const CGFloat w = bounds().size.width;
    // The title sits on the picture's lower edge, so the row keeps its height.
    talentPictureView->setFrame({70, 58, w - 85, coverHeight(w)});
    titleLabel->setFrame({76, 58 + coverHeight(w) - 24, w - 97, 20});
    contentView()->bringSubviewToFront(titleLabel);
}

void QMLatestDubbingSystemTableViewCell::updateCellWithModel(const std::shared_ptr<QMLatestFeedModel>& feed) {
    updateAuthorWithModel(feed);
    auto talent = feed ? std::dynamic_pointer_cast<QMTalentFeedModel>(feed->detailObject) : nullptr;
    titleLabel->setText(talent ? talent->title : std::string());
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(
        talentPictureView, talent ? talent->imageUrl : std::string(), talentPictureView->bounds().size);
    setNeedsLayout();
}

void QMLatestDubbingSystemTableViewCell::talentImageTapAction() {
    if (!talentImageBlock || !model) return;
    auto talent = std::dynamic_pointer_cast<QMTalentFeedModel>(model->detailObject);
    talentImageBlock(talent ? talent->shareUrl : std::string());
}
