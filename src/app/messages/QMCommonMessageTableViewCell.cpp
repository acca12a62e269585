#include "src/app/messages/QMCommonMessageTableViewCell.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/app/api/QMCommonMessageModel.h"
#include "src/foundation/categories/NSDate+DateToDisplayString.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"

std::shared_ptr<UITableViewCell> QMCommonMessageTableViewCell::make(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMCommonMessageTableViewCell>(reuseIdentifier);
    cell->build();
    return cell;
}

QMCommonMessageTableViewCell::QMCommonMessageTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void QMCommonMessageTableViewCell::build() {
    auto css = QMStyleSheet::currentStyleSheet();
    avatarImageView = std::make_shared<UIImageView>();
    markView(*avatarImageView, QMMessageRowIds::avatar);
    avatarImageView->userInteractionEnabled = true;
    avatarImageView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](QMCommonMessageTableViewCell& cell, const std::shared_ptr<UIGestureRecognizer>&) {
            if (cell.touchAvatarBlock && cell.model_) cell.touchAvatarBlock(cell.model_->userID);
        })));
    contentView()->addSubview(avatarImageView);
    redDotView = std::make_shared<UIView>();
    markView(*redDotView, QMMessageRowIds::unreadDot);
    redDotView->setBackgroundColor(css->color_10);
    redDotView->layer().cornerRadius = 5;
    contentView()->addSubview(redDotView);
    nameLabel = std::make_shared<UILabel>();
    markView(*nameLabel, QMMessageRowIds::name);
    nameLabel->setFont(css->fontOfH2);
    nameLabel->setTextColor(css->color_3);
    contentView()->addSubview(nameLabel);
    descLabel = std::make_shared<UILabel>();
    descLabel->setFont(css->fontOfH3);
    descLabel->setTextColor(css->color_5);
    contentView()->addSubview(descLabel);
    commentLabel = std::make_shared<UILabel>();
    markView(*commentLabel, QMMessageRowIds::comment);
    commentLabel->setFont(css->fontOfH3);
    commentLabel->setTextColor(css->color_5);
    commentLabel->setNumberOfLines(0);
    commentLabel->setHidden(true);
    contentView()->addSubview(commentLabel);
    timeLabel = std::make_shared<UILabel>();
    timeLabel->setFont(css->fontOfH3);
    timeLabel->setTextColor(css->color_5);
    timeLabel->setTextAlignment(NSTextAlignment::Right);
    contentView()->addSubview(timeLabel);
    followButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*followButton, QMMessageRowIds::followButton);
    followButton->titleLabel()->setFont(css->fontOfH5);
    followButton->setTitleEdgeInsets({0, 3, 0, 0});
    followButton->addTarget(self<QMCommonMessageTableViewCell>(),
                            guarded(this, [](QMCommonMessageTableViewCell& cell, const std::shared_ptr<Object>&) {
                                if (cell.concernBlock && cell.model_) cell.concernBlock(cell.model_->userID);
                            }),
                            UIControlEventTouchUpInside);
    contentView()->addSubview(followButton);
}

void QMCommonMessageTableViewCell::setModel(const std::shared_ptr<QMCommonMessageModel>& model) {
    model_ = model;
    if (!model) return;
    const bool fan = model->type == 2;
    followButton->setHidden(!fan);
    timeLabel->setHidden(fan);
    textRightInset_ = fan ? 95 : 15;
    if (fan) setFollowStatusIsFollowed(long(model->isFollowed.value_or(0)), long(model->isFollowing.value_or(0)));
    redDotView->setHidden(model->status.value_or(0) != 0);
    UIImageView_QMDefaultPlaceholder::qm_setHeaderImageWithCircle(avatarImageView, model->avatarURL);
    nameLabel->setText(model->name);
    descLabel->setText(model->desc);
    commentLabel->setText(model->commentContent);
    timeLabel->setText(NSDate_DateToDisplayString::dateToDisplayStringForTimeInterval(model->time.value_or(0)));
    setNeedsLayout();
}

void QMCommonMessageTableViewCell::setCommentLabelHidden(bool hidden) {
    commentLabel->setHidden(hidden);
    descLabel->setTextColor(hidden ? QMStyleSheet::currentStyleSheet()->color_5 : QMStyleSheet::currentStyleSheet()->color_1);
}

void QMCommonMessageTableViewCell::setFollowStatusIsFollowed(long isFollowed, long isFollowing) {
    auto css = QMStyleSheet::currentStyleSheet();
    if (isFollowing == 1) {
        const bool mutual = isFollowed == 1;
        followButton->setTitle(mutual ? "相互关注" : "已关注");
        followButton->setImage(UIImage::imageNamed(mutual ? "friend_icon_mutual" : "friend_icon_followed"));
        followButton->setTitleColor(css->color_5);
    } else {
        followButton->setTitle("加关注");
        followButton->setImage(UIImage::imageNamed("friend_icon_follow"));
        followButton->setTitleColor(css->color_1);
    }
}

void QMCommonMessageTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat W = contentView()->bounds().size.width;
    avatarImageView->setFrame({15, 10, 50, 50});
    redDotView->setFrame({58, 10, 10, 10});
    const CGFloat textWidth = W - 80 - textRightInset_;
    nameLabel->setFrame({80, 12, textWidth - (timeLabel->isHidden() ? 0 : 100), 20});
    timeLabel->setFrame({W - 15 - 100, 12, 100, 20});
    descLabel->setFrame({80, 38, textWidth, 20});
    const CGFloat commentHeight = contentView()->bounds().size.height - 62 - 5;
    commentLabel->setFrame({80, 62, W - 100, commentHeight > 0 ? commentHeight : 0});
    followButton->setFrame({W - 85, 20, 70, 30});
}
