#include "src/groups/tasks/QMWeekTeamContributionTableViewCell.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/api/QMContributionModel.h"
#include "src/groups/tasks/QMContributionTexts.h"
#include "src/groups/api/QMPersonContributionModel.h"
#include "src/net/QMLoginUser.h"

QMWeekTeamContributionTableViewCell::QMWeekTeamContributionTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    selectionStyle = UITableViewCellSelectionStyle::None;
    rankingLabel = QMContributionTexts::label(UIFont::boldSystemFontOfSize(15), css->color_3);
    markView(*rankingLabel, QMWeekTeamContributionCellIds::place);
    rankingLabel->setTextAlignment(NSTextAlignment::Center);
    avatarImageView = QMContributionTexts::avatarView();
    markView(*avatarImageView, QMWeekTeamContributionCellIds::avatar);
    nameLabel = QMContributionTexts::label(css->fontOfH2, css->color_3);
    markView(*nameLabel, QMWeekTeamContributionCellIds::name);
    weekLabel = QMContributionTexts::label(css->fontOfH4, css->color_5);
    weekLabel->setTextAlignment(NSTextAlignment::Right);
    weekLabel->setText(QMLocalization::stringForKey("group_mygroup_weekcontribution"));
    weekRankingLabel = QMContributionTexts::label(css->fontOfBoldH3, css->color_1);
    markView(*weekRankingLabel, QMWeekTeamContributionCellIds::contribution);
    weekRankingLabel->setTextAlignment(NSTextAlignment::Right);
    arrowImage = std::make_shared<UIImageView>();
    markView(*arrowImage, QMWeekTeamContributionCellIds::arrow);
    arrowImage->setImage(UIImage::imageNamed("my箭头"));
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{rankingLabel, avatarImageView, nameLabel, weekLabel,
                                                                        weekRankingLabel, arrowImage}) {
        contentView()->addSubview(v);
    }
}

std::shared_ptr<QMWeekTeamContributionTableViewCell> QMWeekTeamContributionTableViewCell::create(std::string reuseIdentifier) {
    auto cell = std::make_shared<QMWeekTeamContributionTableViewCell>(std::move(reuseIdentifier));
    std::weak_ptr<QMWeekTeamContributionTableViewCell> weak = cell;
    QMContributionTexts::onTap(cell->avatarImageView, [weak] {
        if (auto row = weak.lock()) row->avatarTapped();
    });
    return cell;
}

void QMWeekTeamContributionTableViewCell::setModel(const std::shared_ptr<QMPersonContributionModel>& model) {
    personModel = model;
    contributionModel.reset();
    if (!model) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(avatarImageView, model->avater, UIImage::imageNamed("common_default_photo"),
                                                         nullptr);
    nameLabel->setText(model->nickname);
    weekRankingLabel->setText(model->persionliveness);
    setNeedsLayout();
}

void QMWeekTeamContributionTableViewCell::setWeekContributionModel(const std::shared_ptr<QMContributionModel>& row) {
    contributionModel = row;
    personModel.reset();
    if (!row) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(avatarImageView, row->avatar, UIImage::imageNamed("common_default_photo"),
                                                         nullptr);
    nameLabel->setText(row->nickname);
    weekRankingLabel->setText(row->weekliveness);
    setNeedsLayout();
}

void QMWeekTeamContributionTableViewCell::avatarTapped() {
    if (!weekContributionIconDidClickBlock) return;
    if (contributionModel) weekContributionIconDidClickBlock(contributionModel->uid);
    else if (personModel) weekContributionIconDidClickBlock(QMLoginUser::userID().value_or(""));
}

void QMWeekTeamContributionTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat W = contentView()->bounds().size.width;
    const CGFloat H = contentView()->bounds().size.height;
    rankingLabel->setFrame(CGRectMake(0, 0, 45, H));
    const CGFloat avatarX = 45 + avatarLeadingLayout;
    avatarImageView->setFrame(CGRectMake(avatarX, (H - 40) / 2, 40, 40));
    nameLabel->setFrame(CGRectMake(avatarX + 50, (H - 20) / 2, W - avatarX - 50 - 130, 20));
    weekLabel->setFrame(CGRectMake(W - weekLabelTrailingLayout - 120, H / 2 - 20, 120, 16));
    weekRankingLabel->setFrame(CGRectMake(W - weekContributionLabalTrailingLayout - 120, H / 2, 120, 20));
    arrowImage->setFrame(CGRectMake(W - 15 - 6, (H - 10) / 2, 6, 10));
}
