#include "src/activities/contests/QMMatchRankTableViewCell.h"

#include "platform/core/Format.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/activities/api/QMMatchDubBModel.h"
#include "src/activities/api/QMDubCompetitionService.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"

QMMatchRankTableViewCell::QMMatchRankTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    auto label = [&](const UIFontPtr& font, const UIColor& color) {
        auto l = std::make_shared<UILabel>();
        l->setFont(font);
        l->setTextColor(color);
        contentView()->addSubview(l);
        return l;
    };
    orderLabel = label(css->fontOfH2, css->color_3);
    orderLabel->setTextAlignment(NSTextAlignment::Center);
    avatar = std::make_shared<UIImageView>();
    avatar->layer().cornerRadius = 20;
    avatar->setClipsToBounds(true);
    contentView()->addSubview(avatar);
    nickName = label(css->fontOfH2, css->color_3);
    dubbingtitle = label(css->fontOfH4, css->color_5);
    dubbingScore = label(css->fontOfH2, css->color_1);
    dubbingScore->setTextAlignment(NSTextAlignment::Right);
    rankTitleLabel = label(css->fontOfH5, css->color_5);
    rankTitleLabel->setTextAlignment(NSTextAlignment::Right);
    rankTitleLabel->setText("热度");
    separatorInset = {0, 75, 0, 0};
}

void QMMatchRankTableViewCell::updateRankData(const std::shared_ptr<QMMatchDubBModel>& model, long index) {
    if (!model) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(avatar, model->avatar, CGSizeMake(40, 40));
    orderLabel->setText(format("%d", int(index + 1)));
    nickName->setText(model->nickName);
    dubbingtitle->setText(model->courseTitle);
    dubbingScore->setText(model->dubbingScore.empty() ? "-" : model->dubbingScore);
    // A rank type without a title leaves the column's title as it was.
    const std::string title = QMDubCompetitionService::rankTitle(model->rankType);
    if (!title.empty()) rankTitleLabel->setText(title);
}

void QMMatchRankTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    orderLabel->setFrame(CGRectMake(0, (b.size.height - 20) / 2, 30, 20));
    avatar->setFrame(CGRectMake(30, (b.size.height - 40) / 2, 40, 40));
    nickName->setFrame(CGRectMake(80, b.size.height / 2 - 22, b.size.width - 80 - 90, 20));
    dubbingtitle->setFrame(CGRectMake(80, b.size.height / 2 + 3, b.size.width - 80 - 90, 18));
    dubbingScore->setFrame(CGRectMake(b.size.width - 95, b.size.height / 2 - 22, 80, 20));
    rankTitleLabel->setFrame(CGRectMake(b.size.width - 95, b.size.height / 2 + 3, 80, 18));
}
