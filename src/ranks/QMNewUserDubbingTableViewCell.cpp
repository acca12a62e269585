#include "src/ranks/QMNewUserDubbingTableViewCell.h"

#include "platform/ui/CALayer.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/ranks/api/QMLatestFeedModel.h"
#include "src/model/QMDubbingShowModel.h"

std::shared_ptr<QMNewUserDubbingTableViewCell> QMNewUserDubbingTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMNewUserDubbingTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    cell->setUp();
    return cell;
}

void QMNewUserDubbingTableViewCell::setUp() {
    setUpAuthorParts();
    auto css = QMStyleSheet::currentStyleSheet();
    bottomTouchView = std::make_shared<UIView>();
    bottomTouchView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](auto& cell, const std::shared_ptr<UIGestureRecognizer>&) { cell.imageViewTapGestureAction(); })));
    contentView()->addSubview(bottomTouchView);
    descLabel = std::make_shared<UILabel>();
    markView(*descLabel, QMFeedWorkCellIds::title);
    descLabel->setFont(css->fontOfH3);
    descLabel->setTextColor(css->color_3);
    bottomTouchView->addSubview(descLabel);
    mainImageView = std::make_shared<UIImageView>();
    markView(*mainImageView, QMFeedWorkCellIds::cover);
    mainImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    mainImageView->layer().setMasksToBounds(true);
    bottomTouchView->addSubview(mainImageView);
    auto counter = [&](const char* image, std::shared_ptr<UIImageView>& icon, std::shared_ptr<UILabel>& label) {
        icon = std::make_shared<UIImageView>(UIImage::imageNamed(image));
        bottomTouchView->addSubview(icon);
        label = std::make_shared<UILabel>();
        label->setFont(css->fontOfH3);
        label->setTextColor(css->color_4);
        bottomTouchView->addSubview(label);
    };
    counter("hot_icon_like", likeImageView, likeCountLabel);
    counter("hot_icon_comment", commentImageView, commentCountLabel);
    counter("hot_icon_play", playImageView, playCountLabel);
    markView(*likeCountLabel, QMFeedWorkCellIds::likeCount);
    markView(*commentCountLabel, QMFeedWorkCellIds::commentCount);
    markView(*playCountLabel, QMFeedWorkCellIds::playCount);
}

void QMNewUserDubbingTableViewCell::layoutSubviews() {
    QMFeedAuthorTableViewCell::layoutSubviews();
    const CGFloat w = bounds().size.width, h = bounds().size.height;
    const CGFloat cover = coverHeight(w);
    bottomTouchView->setFrame({0, 58, w, std::max<CGFloat>(h - 58, 0)});
    descLabel->setFrame({70, 2, w - 85, 20});
    mainImageView->setFrame({70, 26, w - 85, cover});
    const CGFloat y = 26 + cover + 8;
    const CGFloat slot = (w - 85) / 3;
    const std::shared_ptr<UIImageView> icons[] = {likeImageView, commentImageView, playImageView};
    const std::shared_ptr<UILabel> labels[] = {likeCountLabel, commentCountLabel, playCountLabel};
    for (int i = 0; i < 3; ++i) {
        icons[i]->setFrame({70 + slot * i, y + 2, 16, 16});
        labels[i]->setFrame({70 + slot * i + 20, y, slot - 24, 20});
    }
}

void QMNewUserDubbingTableViewCell::updateCellWithModel(const std::shared_ptr<QMLatestFeedModel>& feed) {
    updateAuthorWithModel(feed);
    auto work = feed ? std::dynamic_pointer_cast<QMDubbingShowModel>(feed->detailObject) : nullptr;
    descLabel->setText(work ? work->title : std::string());
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(mainImageView, work ? work->imageUrl : std::string(),
                                                                            mainImageView->bounds().size);
    likeCountLabel->setText(work ? work->likeDisplayString : std::string());
    commentCountLabel->setText(work ? work->commentDisplayString : std::string());
    playCountLabel->setText(work ? work->playDisplayString : std::string());
}

void QMNewUserDubbingTableViewCell::imageViewTapGestureAction() {
    if (!showDubbingBlock || !model) return;
    auto work = std::dynamic_pointer_cast<QMDubbingShowModel>(model->detailObject);
    showDubbingBlock(work ? work->showID : std::string());
}
