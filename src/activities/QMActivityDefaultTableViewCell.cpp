#include "src/activities/QMActivityDefaultTableViewCell.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/activities/api/QMActivityModel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"

QMActivityDefaultTableViewCell::QMActivityDefaultTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    buildCard();
    contentView()->setBackgroundColor(styleSheet->colorOfLighterText);
    contentView()->layer().borderWidth = 10;
    contentView()->layer().borderColor = styleSheet->colorOfBackground;
}

void QMActivityDefaultTableViewCell::buildCard() {
    styleSheet = QMStyleSheet::defaultStyleSheet();
    selectionStyle = UITableViewCellSelectionStyle::None;
    activityImage = std::make_shared<UIImageView>();
    activityImage->contentMode = UIViewContentMode::ScaleAspectFill;
    activityImage->setClipsToBounds(true);
    contentView()->addSubview(activityImage);
    joinedIcon = UIButton::buttonWithType(UIButtonType::Custom);
    joinedIcon->titleLabel()->setFont(styleSheet->fontOfBoldH3);
    joinedIcon->userInteractionEnabled = false;
    contentView()->addSubview(joinedIcon);
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setFont(styleSheet->fontOfBoldH2);
    titleLabel->setTextColor(styleSheet->color_3);
    titleLabel->setNumberOfLines(2);
    contentView()->addSubview(titleLabel);
    dateLabel = std::make_shared<UILabel>();
    dateLabel->setFont(styleSheet->fontOfBoldH4);
    dateLabel->setTextColor(styleSheet->color_5);
    contentView()->addSubview(dateLabel);
    checkDetail = UIButton::buttonWithType(UIButtonType::Custom);
    checkDetail->setTitle(std::string("查看详情"));
    checkDetail->titleLabel()->setFont(styleSheet->fontOfBoldH3);
    checkDetail->setTitleColor(styleSheet->colorOfLighterText);
    checkDetail->setBackgroundColor(styleSheet->color_1);
    checkDetail->layer().cornerRadius = 4;
    checkDetail->setClipsToBounds(true);
    checkDetail->addTargetAction(TargetAction::withSender(nullptr, [this](const std::shared_ptr<Object>& sender) { checkCheck(sender); }),
                           UIControlEventTouchUpInside);
    contentView()->addSubview(checkDetail);
}

void QMActivityDefaultTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const double W = QMUtils::GetScreeWidth();
    const auto size = contentView()->bounds().size;
    activityImage->setFrame(CGRect{10, 10, std::max(0.0, size.width - 20), static_cast<double>(static_cast<long>(W) / 2)});
    joinedIcon->setFrame(CGRect{10, 10, 88, 27});
    titleLabel->setFrame(CGRect{20, CGRectGetMaxY(activityImage->frame()) + 15, W - 140, titleHeight_});
    dateLabel->setFrame(CGRect{20, size.height - 25 - 15, 200, 15});
    const double bottom = size.height - buttonBottomInset(titleHeight_);
    checkDetail->setFrame(CGRect{size.width - 20 - 80, bottom - 30, 80, 30});
}

float QMActivityDefaultTableViewCell::buttonBottomInset(float titleHeight) { return (titleHeight + 65.0f) / 2.0f - 15.0f; }

std::shared_ptr<UIImage> QMActivityDefaultTableViewCell::tagImageForStatus(long status) {
    const char* name = status == 0 ? "activity_tag_notstart"
                       : status == 1 || status == 3 ? "activity_tag_over"
                       : status == 2 ? "activity_tag_ongoing"
                                     : nullptr;
    if (!name) return nullptr;
    auto image = UIImage::imageNamed(name);
    return image ? image->resizableImageWithCapInsets({0, 0, 0, 27}, UIImageResizingMode::Stretch) : nullptr;
}

void QMActivityDefaultTableViewCell::fillCard(const QMActivityModel& model) {
    if (auto tag = tagImageForStatus(model.status)) joinedIcon->setBackgroundImage(tag, UIControlStateNormal);
    joinedIcon->setTitle(model.join_desc, UIControlStateNormal);
    checkDetail->setTitle(std::string("查看详情"), UIControlStateNormal);
    dateLabel->setText(model.dateString);
    titleLabel->setText(model.title);
    titleHeight_ = model.height;
    setNeedsLayout();
}

void QMActivityDefaultTableViewCell::reloadData(const std::shared_ptr<QMActivityModel>& model) {
    if (!model) return;
    fillCard(*model);
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(activityImage, model->pic, CGSizeZero);
}

void QMActivityDefaultTableViewCell::checkCheck(const std::shared_ptr<Object>& sender) {
    if (checkMore) checkMore(std::dynamic_pointer_cast<UIButton>(sender));
}
