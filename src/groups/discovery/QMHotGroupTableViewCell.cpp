#include "src/groups/discovery/QMHotGroupTableViewCell.h"

#include "platform/core/Format.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/model/QMHotGroupModel.h"
#include "src/model/QMRecommondedGroupModel.h"

namespace {
std::string hotGroupCount(const std::optional<long long>& value) { return value ? std::to_string(*value) : std::string("0"); }
}  // namespace

QMHotGroupTableViewCell::QMHotGroupTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    orderImageView = std::make_shared<UIImageView>();
    markView(*orderImageView, QMHotGroupCellIds::orderPicture);
    orderImageView->setHidden(true);
    weekRankLabel = std::make_shared<UILabel>();
    markView(*weekRankLabel, QMHotGroupCellIds::weekRank);
    weekRankLabel->setFont(css->fontOfBoldH2);
    weekRankLabel->setTextColor(css->color_5);
    weekRankLabel->setTextAlignment(NSTextAlignment::Center);
    rankLabel = std::make_shared<UILabel>();
    markView(*rankLabel, QMHotGroupCellIds::place);
    rankLabel->setTextColor(css->color_5);
    rankLabel->setTextAlignment(NSTextAlignment::Center);
    rankLabel->setFont(css->fontOfBoldH2);
    coverImageView = std::make_shared<UIImageView>();
    markView(*coverImageView, QMHotGroupCellIds::cover);
    coverImageView->setBackgroundColor(css->color_8);
    coverImageView->layer().cornerRadius = 4;
    coverImageView->setClipsToBounds(true);
    titleLabel = std::make_shared<UILabel>();
    markView(*titleLabel, QMHotGroupCellIds::title);
    titleLabel->setFont(css->fontOfH3);
    titleLabel->setTextColor(css->color_3);
    descriptionLabel = std::make_shared<UILabel>();
    markView(*descriptionLabel, QMHotGroupCellIds::description);
    descriptionLabel->setFont(css->fontOfH4);
    descriptionLabel->setTextColor(css->color_4);
    // One line in the row: a longer description ends in an ellipsis, as the row's layout has it.
    descriptionLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    weekActivityTitleLabel = std::make_shared<UILabel>();
    markView(*weekActivityTitleLabel, QMHotGroupCellIds::weekActivityTitle);
    weekActivityTitleLabel->setFont(css->fontOfH4);
    weekActivityTitleLabel->setTextColor(css->color_4);
    weekActivityTitleLabel->setTextAlignment(NSTextAlignment::Right);
    weekActivityTitleLabel->setText("周活跃度");
    weekliveLabel = std::make_shared<UILabel>();
    markView(*weekliveLabel, QMHotGroupCellIds::weekLiveness);
    weekliveLabel->setFont(css->fontOfH1);
    weekliveLabel->setTextColor(css->color_1);
    weekliveLabel->setTextAlignment(NSTextAlignment::Right);
    groupIdLabel = std::make_shared<UILabel>();
    markView(*groupIdLabel, QMHotGroupCellIds::groupNumber);
    groupIdLabel->setFont(css->fontOfH5);
    groupIdLabel->setTextColor(css->color_5);
    numLabel = std::make_shared<UILabel>();
    markView(*numLabel, QMHotGroupCellIds::memberCount);
    numLabel->setFont(css->fontOfH5);
    numLabel->setTextColor(css->color_5);
    numLabel->setTextAlignment(NSTextAlignment::Right);
    seperatorLabel = std::make_shared<UILabel>();
    markView(*seperatorLabel, QMHotGroupCellIds::separator);
    seperatorLabel->setBackgroundColor(css->color_7);
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{orderImageView, weekRankLabel, rankLabel, coverImageView,
                                                                        titleLabel, descriptionLabel, weekActivityTitleLabel,
                                                                        weekliveLabel, groupIdLabel, numLabel, seperatorLabel}) {
        contentView()->addSubview(v);
    }
}

void QMHotGroupTableViewCell::setModel(const std::shared_ptr<QMHotGroupModel>& group) {
    model = group;
    if (!group) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(coverImageView, group->imageUrlString,
                                                         UIImage::imageNamed("group_default_avatar"), nullptr);
    titleLabel->setText(group->groupName);
    descriptionLabel->setText(group->desc.value_or(""));
    weekliveLabel->setText(group->weekliveness);
    groupIdLabel->setText(group->groupNumberText());
    numLabel->setText(group->memberCountText());
    setNeedsLayout();
}

void QMHotGroupTableViewCell::updateCellWithGroupModel(const std::shared_ptr<QMRecommondedGroupModel>& group) {
    if (!group) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(coverImageView, group->imageURL,
                                                         UIImage::imageNamed("group_default_avatar"), nullptr);
    titleLabel->setText(group->name);
    descriptionLabel->setText(group->desc.value_or(""));
    weekliveLabel->setText(group->weeklyActivity ? format("%@", *group->weeklyActivity) : std::string());
    groupIdLabel->setText(format("%@:%@", QMLocalization::stringForKey("group_id_text"), group->identifier));
    numLabel->setText(format("%@/%@", hotGroupCount(group->currentNum), hotGroupCount(group->limitNum)));
    weekRankLabel->setHidden(true);
    coverLeft_ = 15;
    setNeedsLayout();
}

void QMHotGroupTableViewCell::setSeperatorFullWidth(bool full) {
    fullSeperator_ = full;
    setNeedsLayout();
}

void QMHotGroupTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat side = std::max<CGFloat>(0, b.size.height - 20);
    weekRankLabel->setFrame(CGRectMake(0, 0, 45, b.size.height));
    rankLabel->setFrame(CGRectMake(0, 0, 45, b.size.height));
    orderImageView->setFrame(CGRectMake(10, (b.size.height - 25) / 2, 25, 25));
    coverImageView->setFrame(CGRectMake(coverLeft_, 10, side, side));
    const CGFloat x = coverLeft_ + side + 10;
    const CGFloat w = std::max<CGFloat>(0, b.size.width - x - 15);
    titleLabel->setFrame(CGRectMake(x, 10, w - 70, 18));
    weekliveLabel->setFrame(CGRectMake(b.size.width - 85, 8, 70, 22));
    descriptionLabel->setFrame(CGRectMake(x, 30, w - 70, 16));
    weekActivityTitleLabel->setFrame(CGRectMake(b.size.width - 85, 30, 70, 16));
    groupIdLabel->setFrame(CGRectMake(x, b.size.height - 24, w - 70, 14));
    numLabel->setFrame(CGRectMake(b.size.width - 85, b.size.height - 24, 70, 14));
    const CGFloat lineX = fullSeperator_ ? 0 : coverLeft_;
    seperatorLabel->setFrame(CGRectMake(lineX, b.size.height - 0.5, b.size.width - lineX, 0.5));
}
