#include "src/people/lists/QMUIVisitorTableViewCell.h"

#include "platform/core/DateFormat.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/NSDate+DateToDisplayString.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/categories/UIView+QM.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/people/api/QMULUserModel.h"
#include "src/people/lists/QMULCommonTableViewCell.h"

std::shared_ptr<QMUIVisitorTableViewCell> QMUIVisitorTableViewCell::create(UITableViewCellStyle style, std::string reuseIdentifier) {
    auto cell = std::make_shared<QMUIVisitorTableViewCell>(style, std::move(reuseIdentifier));
    cell->setUp();
    return cell;
}

void QMUIVisitorTableViewCell::setUp() {
    auto css = QMStyleSheet::currentStyleSheet();
    auto content = contentView();
    content->setBackgroundColor(UIColor::whiteColor());
    avatarImageView = std::make_shared<UIImageView>();
    avatarImageView->setClipsToBounds(true);
    avatarImageView->layer().cornerRadius = 22.5;
    content->addSubview(avatarImageView);
    talentIconImageView = std::make_shared<UIImageView>(UIImage::imageNamed("my_icon_master_big"));
    talentIconImageView->setHidden(true);
    markView(*talentIconImageView, QMVisitorCellIds::talentIcon);
    content->addSubview(talentIconImageView);
    nickNameLabel = UIView_Utils::addLabel(content, css->fontOfH2, css->color_3);
    nickNameLabel->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
    nickNameLabel->setNumberOfLines(1);
    visitorTimeLabel = UIView_Utils::addLabel(content, css->fontOfH3, css->color_5);
    visitorTimeLabel->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
    visitorTimeLabel->setNumberOfLines(1);
    markView(*visitorTimeLabel, QMVisitorCellIds::visitTime);
    followButton = std::make_shared<QMDirectionButton>();
    followButton->setLayoutDirection(QMDirectionButton::ImageAboveTitle);
    followButton->setBetweenSpace(3);
    followButton->titleLabel()->setFont(css->fontOfH5);
    followButton->addAction(guarded(this, [](auto& cell) { cell.followTap(); }), UIControlEventTouchUpInside);
    markView(*followButton, QMVisitorCellIds::followButton);
    content->addSubview(followButton);
    lineView = std::make_shared<UIView>();
    lineView->setBackgroundColor(css->color_7);
    content->addSubview(lineView);
}

void QMUIVisitorTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat w = b.size.width, h = b.size.height;
    avatarImageView->setFrame({10, 20, 45, 45});
    talentIconImageView->setFrame({10 + 45 - 14, 20 + 45 - 14, 14, 14});
    const CGFloat buttonX = w - 12 - 50;
    followButton->setFrame({buttonX, (h - 40) / 2, 50, 40});
    const CGFloat textX = 10 + 45 + 10, textW = std::max<CGFloat>(buttonX - 10 - textX, 0);
    nickNameLabel->setFrame({textX, 20, textW, 25});
    visitorTimeLabel->setFrame({textX, 45, textW, 20});
    lineView->setFrame({textX, h - 0.5, w - textX, 0.5});
}

std::string QMUIVisitorTableViewCell::visitTimeText(const std::string& updateTime) {
    // A time that does not read would show 1 January 1970; nothing is shown instead.
    static const auto zone = TimeZone::named("Asia/Shanghai");
    if (!zone || !NSDateFormatter::parse(updateTime, "yyyy-MM-dd HH:mm", *zone, std::string("Asia/Shanghai"))) return {};
    return NSDate_DateToDisplayString::dateToDisplayStringForDateString(updateTime);
}

void QMUIVisitorTableViewCell::setFollowStatusIsFollowed(long long isFollowed, long long isFollowing) {
    QMULCommonTableViewCell::applyFollowLook(*followButton, isFollowed, isFollowing);
}

void QMUIVisitorTableViewCell::reloadData(const std::shared_ptr<QMULUserModel>& model, NSInteger r) {
    userModel = model;
    row = r;
    if (!model) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(avatarImageView, model->ulAvatar, {45, 45});
    nickNameLabel->setText(model->ulNickname);
    visitorTimeLabel->setText(visitTimeText(model->ulupdateTime));
    setFollowStatusIsFollowed(model->ulIsFollow, model->ulIsFollowing);
    followButton->setHidden(model->isLoggedInUser());
    if (!model->dav.empty()) {
        talentIconImageView->setImage(UIImage::imageNamed("my_icon_authenticate_small"));
        talentIconImageView->setHidden(false);
    } else {
        talentIconImageView->setImage(UIImage::imageNamed("my_icon_master_big"));
        talentIconImageView->setHidden(model->talentStatus != 2);
    }
}

void QMUIVisitorTableViewCell::followTap() {
    if (auto delegate = clickDelegate.lock()) delegate->UIVisitorTableViewCellOnClickFollow(*this, row);
}
