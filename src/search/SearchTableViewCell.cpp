#include "src/search/SearchTableViewCell.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/net/QMLoginUser.h"
#include "src/ranks/api/QMLatestDubbingService.h"

std::shared_ptr<SearchTableViewCell> SearchTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<SearchTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    cell->awakeFromNib();
    return cell;
}

std::string SearchTableViewCell::attentionTitle(long isFollowing, long isFollow) {
    if (isFollowing != 1) return "关注";
    return isFollow == 1 ? "相互关注" : "已关注";
}

void SearchTableViewCell::awakeFromNib() {
    selectionStyle = UITableViewCellSelectionStyle::None;
    auto content = contentView();
    avatarImagV = std::make_shared<UIImageView>(CGRect{15, 18, 60, 60});
    avatarImagV->layer().cornerRadius = 30;
    avatarImagV->layer().setMasksToBounds(true);
    // The round avatar shows the middle of the wide placeholder rather than squeezing it.
    avatarImagV->contentMode = UIViewContentMode::ScaleAspectFill;
    content->addSubview(avatarImagV);
    avatarTapButton = std::make_shared<UIButton>(CGRect{15, 18, 60, 60});
    avatarTapButton->addAction(guarded(this, [](auto& cell) { cell.avatarTapButtonAction(); }), UIControlEventTouchUpInside);
    content->addSubview(avatarTapButton);
    nameLabel = std::make_shared<UILabel>();
    nameLabel->setFont(UIFont::systemFontOfSize(15));
    content->addSubview(nameLabel);
    genderMark = std::make_shared<UIImageView>();
    content->addSubview(genderMark);
    fansNumLabel = std::make_shared<UILabel>();
    fansNumLabel->setFont(UIFont::systemFontOfSize(12));
    fansNumLabel->setTextColor(UIColor::grayColor());
    content->addSubview(fansNumLabel);
    attentionButton = std::make_shared<UIButton>();
    attentionButton->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    attentionButton->setTitleColor(UIColor::colorWithRed(0.2, 0.7, 0.3, 1));
    attentionButton->layer().cornerRadius = 4;
    attentionButton->layer().borderWidth = 1;
    attentionButton->layer().borderColor = UIColor::colorWithRed(0.2, 0.7, 0.3, 1);
    attentionButton->addAction(guarded(this, [](auto& cell) { cell.attentionButtonAction(); }), UIControlEventTouchUpInside);
    content->addSubview(attentionButton);
}

void SearchTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat w = bounds().size.width;
    nameLabel->setFrame({90, 24, w - 200, 22});
    genderMark->setFrame({90 + std::min(nameLabel->sizeThatFits({w, 22}).width, w - 200) + 5, 27, 16, 16});
    fansNumLabel->setFrame({90, 52, w - 200, 18});
    attentionButton->setFrame({w - 90, 33, 75, 30});
    avatarTapButton->setAlpha(1);
    if (!attachData) return;
    const auto own = QMLoginUser::userID();
    const std::string uid = stringValue(jsonAt(*attachData, "uid"));
    attentionButton->setAlpha(own && *own == uid ? 0 : 1);
    const std::string title = attentionTitle(intValue(jsonAt(*attachData, "is_following")), intValue(jsonAt(*attachData, "is_follow")));
    if (title == "关注") {
        attentionButton->setTitle(title);
        attentionButton->setBackgroundImage(nullptr);
    } else {
        showFollowing(title);
    }
}

void SearchTableViewCell::showFollowing(const std::string& title) {
    attentionButton->setTitle(title);
    attentionButton->setBackgroundImage(UIImage::imageNamed("已关注btn.png"));
}

void SearchTableViewCell::avatarTapButtonAction() {
    if (avatarBlok) avatarBlok();
}

void SearchTableViewCell::attentionButtonAction() {
    if (attentionButton->currentTitle() != "关注" || !attachData) return;
    showFollowing("已关注");
    auto row = attachData;
    const std::string uid = stringValue(jsonAt(*row, "uid"));
    // The follow shows at once; it is written into the row when the server took it, and the
    // button returns to "关注" when the server refused it or could not be reached.
    auto undo = guarded(this, [row](auto& cell) {
        if (cell.attachData == row) {
            cell.attentionButton->setTitle(std::string("关注"));
            cell.attentionButton->setBackgroundImage(nullptr);
        }
    });
    std::make_shared<QMLatestDubbingService>()->concernUserWithUserID(
        uid, true,
        [row, undo](const QMReply<QMRawData>& reply) mutable {
            if (reply.ok()) (*row)["is_following"] = 1;
            else undo();
        },
        [undo](const QMNetReply&) mutable { undo(); });
}
