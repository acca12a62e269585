#include "src/groups/tasks/QMTeamContributionTableViewCell.h"

#include "platform/core/DateFormat.h"
#include "platform/core/Format.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/api/QMContributionModel.h"
#include "src/groups/tasks/QMContributionTexts.h"

QMTeamContributionTableViewCell::QMTeamContributionTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    selectionStyle = UITableViewCellSelectionStyle::None;
    rankingLabel = QMContributionTexts::label(UIFont::boldSystemFontOfSize(15), css->color_3);
    markView(*rankingLabel, QMTeamContributionCellIds::place);
    rankingLabel->setTextAlignment(NSTextAlignment::Center);
    avatarImageView = QMContributionTexts::avatarView();
    markView(*avatarImageView, QMTeamContributionCellIds::avatar);
    nameLabel = QMContributionTexts::label(css->fontOfH2, css->color_3);
    markView(*nameLabel, QMTeamContributionCellIds::name);
    timeLabel = QMContributionTexts::label(css->fontOfH4, css->color_5);
    markView(*timeLabel, QMTeamContributionCellIds::time);
    productionLabel = QMContributionTexts::label(css->fontOfH3, css->color_1);
    markView(*productionLabel, QMTeamContributionCellIds::contribution);
    productionLabel->setTextAlignment(NSTextAlignment::Right);
    productionNumberLabel = QMContributionTexts::label(css->fontOfH4, css->color_5);
    markView(*productionNumberLabel, QMTeamContributionCellIds::workCount);
    productionNumberLabel->setTextAlignment(NSTextAlignment::Right);
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{rankingLabel, avatarImageView, nameLabel, timeLabel,
                                                                        productionLabel, productionNumberLabel}) {
        contentView()->addSubview(v);
    }
}

std::shared_ptr<QMTeamContributionTableViewCell> QMTeamContributionTableViewCell::create(std::string reuseIdentifier) {
    auto cell = std::make_shared<QMTeamContributionTableViewCell>(std::move(reuseIdentifier));
    std::weak_ptr<QMTeamContributionTableViewCell> weak = cell;
    QMContributionTexts::onTap(cell->avatarImageView, [weak] {
        auto row = weak.lock();
        if (row && row->model && row->contributionIconDidClickBlock) row->contributionIconDidClickBlock(row->model->uid);
    });
    return cell;
}

void QMTeamContributionTableViewCell::setModel(const std::shared_ptr<QMContributionModel>& row) {
    model = row;
    if (!row) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(avatarImageView, row->avatar, UIImage::imageNamed("common_default_photo"),
                                                         nullptr);
    nameLabel->setText(row->nickname);
    timeLabel->setText(QMContributionTexts::shanghaiTime(longLongValue(row->lasttime), "MM-dd HH:mm"));
    productionLabel->setText(format(QMLocalization::stringForKey("dayContribution"), row->dailyliveness));
    productionNumberLabel->setText(format(QMLocalization::stringForKey("contribution_production"), row->shownum));
    setNeedsLayout();
}

void QMTeamContributionTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat W = contentView()->bounds().size.width;
    const CGFloat H = contentView()->bounds().size.height;
    rankingLabel->setFrame(CGRectMake(0, 0, 45, H));
    avatarImageView->setFrame(CGRectMake(45, (H - 40) / 2, 40, 40));
    nameLabel->setFrame(CGRectMake(95, H / 2 - 24, W - 95 - 140, 20));
    timeLabel->setFrame(CGRectMake(95, H / 2 + 4, 150, 18));
    productionLabel->setFrame(CGRectMake(W - 150, H / 2 - 24, 135, 20));
    productionNumberLabel->setFrame(CGRectMake(W - 150, H / 2 + 4, 135, 18));
}
