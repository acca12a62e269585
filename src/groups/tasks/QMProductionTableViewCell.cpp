#include "src/groups/tasks/QMProductionTableViewCell.h"

#include "platform/core/Format.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/tasks/QMContributionTexts.h"
#include "src/groups/api/QMPersonContributionModel.h"
#include "src/groups/api/QMProductionModel.h"

// ---- head row --------------------------------------------------------------------------------

QMMyProductionTableViewCell::QMMyProductionTableViewCell()
    : UITableViewCell(UITableViewCellStyle::Default, "QMMyProductionTableViewCell") {
    auto css = QMStyleSheet::currentStyleSheet();
    selectionStyle = UITableViewCellSelectionStyle::None;
    headImageVIew = QMContributionTexts::avatarView();
    markView(*headImageVIew, QMMyProductionCellIds::avatar);
    nameLabel = QMContributionTexts::label(css->fontOfH2, css->color_3);
    markView(*nameLabel, QMMyProductionCellIds::name);
    productionTimeLabel = QMContributionTexts::label(css->fontOfH4, css->color_5);
    markView(*productionTimeLabel, QMMyProductionCellIds::time);
    todayContributionLabel = QMContributionTexts::label(css->fontOfH3, css->color_1);
    markView(*todayContributionLabel, QMMyProductionCellIds::todayContribution);
    todayContributionLabel->setTextAlignment(NSTextAlignment::Right);
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{headImageVIew, nameLabel, productionTimeLabel,
                                                                        todayContributionLabel}) {
        contentView()->addSubview(v);
    }
}

std::shared_ptr<QMMyProductionTableViewCell> QMMyProductionTableViewCell::create() {
    auto cell = std::make_shared<QMMyProductionTableViewCell>();
    std::weak_ptr<QMMyProductionTableViewCell> weak = cell;
    QMContributionTexts::onTap(cell->headImageVIew, [weak] {
        auto row = weak.lock();
        // The head row's holder has no user id of its own: the screen knows whose works it shows.
        if (row && row->myProductionIconDidClickBlock) row->myProductionIconDidClickBlock(std::string());
    });
    return cell;
}

void QMMyProductionTableViewCell::setModel(const std::shared_ptr<QMPersonContributionModel>& value) {
    model = value;
    if (!value) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(headImageVIew, value->avater, UIImage::imageNamed("common_default_photo"),
                                                         nullptr);
    nameLabel->setText(value->nickname);
    todayContributionLabel->setText(format(QMLocalization::stringForKey("contributionDegree"), value->persionliveness));
    productionTimeLabel->setText(QMContributionTexts::shanghaiTime(value->persiontop, "yyyy-MM-dd HH:mm"));
    setNeedsLayout();
}

void QMMyProductionTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat W = contentView()->bounds().size.width;
    const CGFloat H = contentView()->bounds().size.height;
    headImageVIew->setFrame(CGRectMake(15, (H - 40) / 2, 40, 40));
    nameLabel->setFrame(CGRectMake(65, H / 2 - 22, W - 65 - 150, 20));
    productionTimeLabel->setFrame(CGRectMake(65, H / 2 + 3, 160, 18));
    todayContributionLabel->setFrame(CGRectMake(W - 165, (H - 20) / 2, 150, 20));
}

// ---- work row --------------------------------------------------------------------------------

QMProductionTableViewCell::QMProductionTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    selectionStyle = UITableViewCellSelectionStyle::None;
    productionImageView = std::make_shared<UIImageView>();
    productionImageView->layer().cornerRadius = 2;
    productionImageView->setClipsToBounds(true);
    productionImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    albumCornerImageView = std::make_shared<UIImageView>();
    albumCornerImageView->setImage(UIImage::imageNamed("albumTag"));
    albumCornerImageView->setHidden(true);
    auto tag = QMContributionTexts::label(css->fontOfBoldH5, UIColor::whiteColor());
    tag->setText("专辑");
    tag->setTextAlignment(NSTextAlignment::Center);
    tag->setFrame(CGRectMake(0, 0, 35, 20));
    albumCornerImageView->addSubview(tag);
    videoNameLabel = QMContributionTexts::label(css->fontOfH2, css->color_3);
    videoTimeLabel = QMContributionTexts::label(css->fontOfH4, css->color_5);
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{productionImageView, albumCornerImageView, videoNameLabel,
                                                                        videoTimeLabel}) {
        contentView()->addSubview(v);
    }
}

void QMProductionTableViewCell::setModel(const std::shared_ptr<QMProductionModel>& value) {
    model = value;
    if (!value) return;
    albumCornerImageView->setHidden(!value->isInAlbum());
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(productionImageView, value->pic, UIImage::imageNamed("common_default_photo"),
                                                         nullptr);
    videoNameLabel->setText(value->course_title);
    videoTimeLabel->setText(value->create_time);
    setNeedsLayout();
}

void QMProductionTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat W = contentView()->bounds().size.width;
    const CGFloat H = contentView()->bounds().size.height;
    const CGRect cover = CGRectMake(15, (H - 60) / 2, 96, 60);
    productionImageView->setFrame(cover);
    albumCornerImageView->setFrame(CGRectMake(cover.origin.x, cover.origin.y, 35, 20));
    videoNameLabel->setFrame(CGRectMake(CGRectGetMaxX(cover) + 10, cover.origin.y + 4, W - CGRectGetMaxX(cover) - 25, 20));
    videoTimeLabel->setFrame(CGRectMake(CGRectGetMaxX(cover) + 10, CGRectGetMaxY(cover) - 22, W - CGRectGetMaxX(cover) - 25, 18));
}
