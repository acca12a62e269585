#include "src/ranks/QMRankTableHeaderView.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginManager.h"
#include "src/ranks/QMRankListTableViewCell.h"
#include "src/works/models/QMHomeShowRecommendModel.h"

std::shared_ptr<QMRankTableHeaderView> QMRankTableHeaderView::create() {
    auto header = std::make_shared<QMRankTableHeaderView>();
    header->setUp();
    return header;
}

void QMRankTableHeaderView::setUp() {
    auto css = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(UIColor::whiteColor());
    for (std::size_t i = 0; i < 3; ++i) {
        Place place;
        place.avatar = QMIconImageView::create({0, 0, 60, 60}, QMIconImageView::Circle);
        place.avatar->userInteractionEnabled = true;
        place.avatar->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
            guarded(this, [i](auto& header, const std::shared_ptr<UIGestureRecognizer>&) { header.tapAvatar(i); })));
        addSubview(place.avatar);
        place.nameLabel = std::make_shared<UILabel>();
        place.nameLabel->setFont(css->fontOfH3);
        place.nameLabel->setTextColor(css->color_3);
        place.nameLabel->setTextAlignment(NSTextAlignment::Center);
        addSubview(place.nameLabel);
        place.valueButton = std::make_shared<UIButton>();
        place.valueButton->titleLabel()->setFont(css->fontOfH3);
        place.valueButton->setTitleColor(css->color_5);
        place.valueButton->addAction(guarded(this, [i](auto& header) { header.tapValue(i); }), UIControlEventTouchUpInside);
        addSubview(place.valueButton);
        places_.push_back(place);
    }
    ruleButton = std::make_shared<UIButton>();
    ruleButton->setTitle(std::string("规则"));
    ruleButton->titleLabel()->setFont(css->fontOfH4);
    ruleButton->setTitleColor(css->color_5);
    ruleButton->addAction(guarded(this, [](auto& header) {
        if (header.touchRuleDescBlock) header.touchRuleDescBlock();
    }), UIControlEventTouchUpInside);
    addSubview(ruleButton);
    emptyLabel = std::make_shared<UILabel>();
    emptyLabel->setText("暂无上榜作品");
    emptyLabel->setTextColor(css->color_5);
    emptyLabel->setFont(css->fontOfH3);
    emptyLabel->setTextAlignment(NSTextAlignment::Center);
    addSubview(emptyLabel);
    updateHeaderInfo({});
}

void QMRankTableHeaderView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat w = bounds().size.width;
    // The first place in the middle and higher, the second at the left, the third at the right.
    const CGFloat centres[3] = {w / 2, w / 6, w * 5 / 6};
    const CGFloat tops[3] = {20, 45, 45};
    for (std::size_t i = 0; i < places_.size(); ++i) {
        places_[i].avatar->setFrame({centres[i] - 30, tops[i], 60, 60});
        places_[i].nameLabel->setFrame({centres[i] - w / 6 + 5, tops[i] + 68, w / 3 - 10, 20});
        places_[i].valueButton->setFrame({centres[i] - 45, tops[i] + 92, 90, 26});
    }
    ruleButton->setFrame({w - 55, 5, 50, 24});
    emptyLabel->setFrame({0, 80, w, 30});
}

void QMRankTableHeaderView::setRankType(long rankType) {
    rankType_ = rankType;
    for (auto& place : places_) place.valueButton->setImage(rankType == 0 ? UIImage::imageNamed("list_icon_like") : nullptr);
    refreshValues();
}

void QMRankTableHeaderView::updateHeaderInfo(const std::vector<std::shared_ptr<QMHomeShowRecommendModel>>& rows) {
    rows_.assign(rows.begin(), rows.begin() + static_cast<long>(std::min<std::size_t>(3, rows.size())));
    for (std::size_t i = 0; i < places_.size(); ++i) {
        const bool filled = i < rows_.size();
        places_[i].avatar->setHidden(!filled);
        places_[i].nameLabel->setHidden(!filled);
        places_[i].valueButton->setHidden(!filled);
        if (!filled) continue;
        UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(places_[i].avatar, rows_[i]->avatar,
                                                                                        CGSize{60, 60});
        places_[i].nameLabel->setText(rows_[i]->nickname);
    }
    emptyLabel->setHidden(!rows_.empty());
    refreshValues();
}

void QMRankTableHeaderView::refreshValues() {
    auto css = QMStyleSheet::currentStyleSheet();
    for (std::size_t i = 0; i < rows_.size() && i < places_.size(); ++i) {
        const auto& row = *rows_[i];
        auto& button = *places_[i].valueButton;
        if (rankType_ == 0) {
            button.setTitle(std::to_string(row.supports));
            const bool liked = row.isSupported != 0;
            button.setTitleColor(liked ? css->color_1 : css->color_5);
            button.setImage(UIImage::imageNamed(liked ? "list_icon_like_selected" : "list_icon_like"));
        } else if (rankType_ == 1) {
            button.setTitle(std::to_string(row.score) + "分");
        } else {
            button.setTitle(std::to_string(row.clockInDays.value_or(0)) + "天");
        }
    }
}

void QMRankTableHeaderView::tapAvatar(std::size_t place) {
    if (place < rows_.size() && touchUserIconBlock) touchUserIconBlock(rows_[place]);
}

void QMRankTableHeaderView::tapValue(std::size_t place) {
    if (rankType_ != 0 || place >= rows_.size()) return;
    if (!QMLoginManager::sharedManager().hasLogin()) {
        if (enterLoginVCBlock) enterLoginVCBlock();
        return;
    }
    const long state = QMRankListTableViewCell::toggleLike(*rows_[place]);
    refreshValues();
    if (touchUserSupportBlock) touchUserSupportBlock(rows_[place], state);
}
