#include "src/app/messages/QMImageTextMessageCell.h"

#include "platform/graphics/UIFont.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/WebImage.h"
#include "src/app/messages/QMMipoChatBaseTableViewCell.h"
#include "src/app/api/QMMipoChatMessageModel.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/style/QMStyleSheet.h"

std::shared_ptr<UITableViewCell> QMImageTextMessageCell::make(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMImageTextMessageCell>(reuseIdentifier);
    cell->awakeFromNib();
    return cell;
}

QMImageTextMessageCell::QMImageTextMessageCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void QMImageTextMessageCell::awakeFromNib() {
    auto css = QMStyleSheet::currentStyleSheet();
    selectionStyle = UITableViewCellSelectionStyle::None;
    setBackgroundColor(UIColor::clearColor());
    contentView()->setBackgroundColor(UIColor::clearColor());
    timeLabel = std::make_shared<UILabel>();
    timeLabel->setTextColor(UIColor::grayColor());
    timeLabel->setFont(UIFont::systemFontOfSize(9));
    timeLabel->setTextAlignment(NSTextAlignment::Center);
    timeLabel->setBackgroundColor(UIColor::clearColor());
    contentView()->addSubview(timeLabel);

    bubbleImageView = std::make_shared<UIImageView>();
    markView(*bubbleImageView, QMImageTextCardIds::card);
    bubbleImageView->setBackgroundColor(UIColor::whiteColor());
    bubbleImageView->layer().cornerRadius = 3;
    bubbleImageView->layer().setMasksToBounds(true);
    bubbleImageView->layer().borderWidth = 1;
    bubbleImageView->layer().borderColor = css->color_8;
    bubbleImageView->userInteractionEnabled = true;
    bubbleImageView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](QMImageTextMessageCell& cell, const std::shared_ptr<UIGestureRecognizer>&) {
            if (cell.buddleClicked) cell.buddleClicked(cell.model_ ? cell.model_->url : std::string());
        })));
    contentView()->addSubview(bubbleImageView);

    titleLabel = std::make_shared<UILabel>();
    markView(*titleLabel, QMImageTextCardIds::title);
    titleLabel->setFont(UIFont::systemFontOfSize(14));
    titleLabel->setTextColor(css->color_3);
    titleLabel->setNumberOfLines(1);
    bubbleImageView->addSubview(titleLabel);
    infoImageView = std::make_shared<UIImageView>();
    markView(*infoImageView, QMImageTextCardIds::picture);
    infoImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    infoImageView->setClipsToBounds(true);
    bubbleImageView->addSubview(infoImageView);
    infoContentLabel = std::make_shared<UILabel>();
    markView(*infoContentLabel, QMImageTextCardIds::summary);
    infoContentLabel->setNumberOfLines(0);
    infoContentLabel->setFont(UIFont::systemFontOfSize(14));
    infoContentLabel->setTextColor(UIColor::grayColor());
    bubbleImageView->addSubview(infoContentLabel);
    promptLabel = std::make_shared<UILabel>();
    markView(*promptLabel, QMImageTextCardIds::prompt);
    promptLabel->setText("点击查看更多");
    promptLabel->setFont(UIFont::systemFontOfSize(14));
    promptLabel->setTextColor(css->color_3);
    promptLabel->setTextAlignment(NSTextAlignment::Center);
    bubbleImageView->addSubview(promptLabel);
}

void QMImageTextMessageCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat W = bounds().size.width;
    timeLabel->setFrame({0, 0, W, 11});
    bubbleImageView->setFrame({10, 15, W - 20, 280});
    const CGFloat cardWidth = W - 20;
    titleLabel->setFrame({10, 0, cardWidth - 15, 30});
    infoImageView->setFrame({10, 32, cardWidth - 15, 167});
    infoContentLabel->setFrame({10, 199, cardWidth - 15, 40});
    promptLabel->setFrame({10, 199 + 45, cardWidth - 15, 20});
}

void QMImageTextMessageCell::setImageTextDataWith(const std::shared_ptr<QMMipoChatMessageModel>& model) {
    model_ = model;
    if (!model) return;
    titleLabel->setText(model->title);
    infoContentLabel->setText(model->content);
    infoImageView->setImage(nullptr);
    if (!model->pic.empty()) UIImageView_WebCache::setImageWithURL(infoImageView, model->pic);
    timeLabel->setText(QMMipoChatBaseTableViewCell::getMessageDateString(Date(model->create_time)));
    setNeedsLayout();
}
