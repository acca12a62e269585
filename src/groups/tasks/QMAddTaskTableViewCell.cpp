#include "src/groups/tasks/QMAddTaskTableViewCell.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/api/QMAddTaskModel.h"

QMAddTaskTableViewCell::QMAddTaskTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    headerImage = std::make_shared<UIImageView>();
    headerImage->contentMode = UIViewContentMode::ScaleAspectFill;
    headerImage->layer().cornerRadius = 4;
    headerImage->setClipsToBounds(true);
    titleLabel = std::make_shared<UILabel>();
    markView(*titleLabel, QMAddTaskCellIds::title);
    titleLabel->setFont(css->fontOfH2);
    titleLabel->setTextColor(css->color_3);
    arrow_ = std::make_shared<UIImageView>(UIImage::imageNamed("my箭头"));
    rule_ = std::make_shared<UIView>();
    rule_->setBackgroundColor(css->colorOfSeperatorColor);
    contentView()->addSubview(headerImage);
    contentView()->addSubview(titleLabel);
    contentView()->addSubview(arrow_);
    contentView()->addSubview(rule_);
}

void QMAddTaskTableViewCell::setDataModel(const std::shared_ptr<QMAddTaskDetailDataModel>& model) {
    dataModel = model;
    if (!model) return;
    titleLabel->setText(model->title);
    if (model->type == QMAddTaskDetailDataModel::kTypeMyCollection || model->type == QMAddTaskDetailDataModel::kTypeMyTextbooks)
        headerImage->setImage(UIImage::imageNamed(model->pic_url));
    else
        UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(headerImage, model->pic_url, CGSizeMake(36, 36));
}

void QMAddTaskTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    headerImage->setFrame(CGRectMake(15, (b.size.height - 36) / 2, 36, 36));
    arrow_->setFrame(CGRectMake(b.size.width - 15 - 8, (b.size.height - 14) / 2, 8, 14));
    titleLabel->setFrame(CGRectMake(63, 0, b.size.width - 63 - 35, b.size.height));
    rule_->setFrame(CGRectMake(63, b.size.height - 0.5, b.size.width - 63, 0.5));
}
