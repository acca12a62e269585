#include "src/groups/discovery/QMHotGroupTableViewCell.h"

#include "platform/core/Format.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/discovery/QMHotGroupModel.h"
#include "src/groups/discovery/QMRecommondedGroupModel.h"

namespace {
std::string hotGroupCount(const std::optional<long long>& value) { return value ? std::to_string(*value) : std::string("0"); }
}  // namespace

QMHotGroupTableViewCell::QMHotGroupTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    weekRankLabel = std::make_shared<UILabel>();
    weekRankLabel->setFont(css->fontOfH2);
    weekRankLabel->setTextColor(css->color_5);
    weekRankLabel->setTextAlignment(NSTextAlignment::Center);
    coverImageView = std::make_shared<UIImageView>();
    coverImageView->setBackgroundColor(css->color_8);
    coverImageView->layer().cornerRadius = 4;
    coverImageView->layer().setMasksToBounds(true);
    nameLabel = std::make_shared<UILabel>();
    nameLabel->setFont(css->fontOfH2);
    nameLabel->setTextColor(css->color_3);
    descLabel = std::make_shared<UILabel>();
    descLabel->setFont(css->fontOfH4);
    descLabel->setTextColor(css->color_5);
    weekLivenessLabel = std::make_shared<UILabel>();
    weekLivenessLabel->setFont(css->fontOfH4);
    weekLivenessLabel->setTextColor(css->color_1);
    weekLivenessLabel->setTextAlignment(NSTextAlignment::Right);
    groupIdLabel = std::make_shared<UILabel>();
    groupIdLabel->setFont(css->fontOfH5);
    groupIdLabel->setTextColor(css->color_5);
    memberCountLabel = std::make_shared<UILabel>();
    memberCountLabel->setFont(css->fontOfH5);
    memberCountLabel->setTextColor(css->color_5);
    memberCountLabel->setTextAlignment(NSTextAlignment::Right);
    seperatorLabel = std::make_shared<UILabel>();
    seperatorLabel->setBackgroundColor(css->color_7);
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{weekRankLabel, coverImageView, nameLabel, descLabel,
                                                                        weekLivenessLabel, groupIdLabel, memberCountLabel,
                                                                        seperatorLabel}) {
        contentView()->addSubview(v);
    }
}

void QMHotGroupTableViewCell::setModel(const std::shared_ptr<QMHotGroupModel>& group) {
    if (!group) return;
    coverLeft_ = 45;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(coverImageView, group->imageUrlString,
                                                         UIImage::imageNamed("group_default_avatar"), nullptr);
    nameLabel->setText(group->groupName);
    descLabel->setText(group->desc.value_or(""));
    weekLivenessLabel->setText(group->weekliveness);
    groupIdLabel->setText(format("%@:%@", QMLocalization::stringForKey("group_id_text"), group->identifier));
    memberCountLabel->setText(format("%@/%@", hotGroupCount(group->currentCount), hotGroupCount(group->maxCount)));
    setNeedsLayout();
}

void QMHotGroupTableViewCell::updateCellWithGroupModel(const std::shared_ptr<QMRecommondedGroupModel>& group) {
    if (!group) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(coverImageView, group->imageURL,
                                                         UIImage::imageNamed("group_default_avatar"), nullptr);
    nameLabel->setText(group->name);
    descLabel->setText(group->desc.value_or(""));
    weekLivenessLabel->setText(group->weeklyActivity ? format("%@", *group->weeklyActivity) : std::string());
    groupIdLabel->setText(format("%@:%@", QMLocalization::stringForKey("group_id_text"), group->identifier));
    memberCountLabel->setText(format("%@/%@", hotGroupCount(group->currentNum), hotGroupCount(group->limitNum)));
    weekRankLabel->setHidden(true);
    coverLeft_ = 15;
    setNeedsLayout();
}

void QMHotGroupTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat side = std::max<CGFloat>(0, b.size.height - 20);
    weekRankLabel->setFrame(CGRectMake(0, 0, 45, b.size.height));
    coverImageView->setFrame(CGRectMake(coverLeft_, 10, side, side));
    const CGFloat x = coverLeft_ + side + 10;
    const CGFloat w = std::max<CGFloat>(0, b.size.width - x - 15);
    nameLabel->setFrame(CGRectMake(x, 10, w - 70, 18));
    weekLivenessLabel->setFrame(CGRectMake(b.size.width - 85, 10, 70, 18));
    descLabel->setFrame(CGRectMake(x, 30, w, 16));
    groupIdLabel->setFrame(CGRectMake(x, b.size.height - 24, w - 70, 14));
    memberCountLabel->setFrame(CGRectMake(b.size.width - 85, b.size.height - 24, 70, 14));
    seperatorLabel->setFrame(CGRectMake(coverLeft_, b.size.height - 0.5, b.size.width - coverLeft_, 0.5));
}
