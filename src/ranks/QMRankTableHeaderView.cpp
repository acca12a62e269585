#include "src/ranks/QMRankTableHeaderView.h"

#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginManager.h"
#include "src/ranks/QMRankListTableViewCell.h"
#include "src/model/QMHomeShowRecommendModel.h"

#include <algorithm>

std::shared_ptr<QMRankTableHeaderView> QMRankTableHeaderView::create() {
    auto header = std::make_shared<QMRankTableHeaderView>();
    header->setUp();
    return header;
}

void QMRankTableHeaderView::setUp() {
    auto css = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(UIColor::whiteColor());
    bgImageView = std::make_shared<UIImageView>(UIImage::imageNamed("list_img_bg"));
    bgImageView->setBackgroundColor(UIColor_Hex::colorWithHex(0xF4FBF7));
    addSubview(bgImageView);

    const int badgeColours[3] = {0xFFBD0B, 0xC6D7D8, 0xCD9233};
    for (std::size_t i = 0; i < 3; ++i) {
        Place place;
        place.contentView = std::make_shared<UIView>();
        markView(*place.contentView, QMRankHeaderIds::place);
        addSubview(place.contentView);
        place.iconImageView = QMIconImageView::create({0, 0, 60, 60}, QMIconImageView::Circle);
        markView(*place.iconImageView, QMRankHeaderIds::placeAvatar);
        place.iconImageView->setBorderWidth(2);
        place.iconImageView->setBorderColor(UIColor_Hex::colorWithHex(badgeColours[i]));
        place.iconImageView->userInteractionEnabled = true;
        place.iconImageView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
            guarded(this, [i](auto& header, const std::shared_ptr<UIGestureRecognizer>&) { header.tapAvatar(i); })));
        place.contentView->addSubview(place.iconImageView);
        place.rankLabel = std::make_shared<UILabel>();
        place.rankLabel->setText(std::to_string(i + 1));
        place.rankLabel->setTextColor(UIColor::whiteColor());
        place.rankLabel->setFont(css->fontOfH2);
        place.rankLabel->setTextAlignment(NSTextAlignment::Center);
        place.rankLabel->setBackgroundColor(UIColor_Hex::colorWithHex(badgeColours[i]));
        place.rankLabel->layer().cornerRadius = 13.5;
        place.rankLabel->setClipsToBounds(true);
        place.contentView->addSubview(place.rankLabel);
        place.nicknameLabel = std::make_shared<UILabel>();
        markView(*place.nicknameLabel, QMRankHeaderIds::placeName);
        place.nicknameLabel->setFont(css->fontOfH3);
        place.nicknameLabel->setTextColor(css->color_3);
        place.nicknameLabel->setTextAlignment(NSTextAlignment::Center);
        place.contentView->addSubview(place.nicknameLabel);
        place.vipImageView = std::make_shared<UIImageView>(UIImage::imageNamed("home_icon_vip_big"));
        markView(*place.vipImageView, QMRankHeaderIds::placeVip);
        place.vipImageView->setHidden(true);
        place.contentView->addSubview(place.vipImageView);
        place.valueButton = std::make_shared<QMDirectionButton>();
        markView(*place.valueButton, QMRankHeaderIds::placeValue);
        place.valueButton->setLayoutDirection(QMDirectionButton::ImageLeftOfTitle);
        place.valueButton->setBetweenSpace(4);
        place.valueButton->titleLabel()->setFont(css->fontOfH2);
        place.valueButton->setTitleColor(css->color_5);
        place.valueButton->addAction(guarded(this, [i](auto& header) {
            if (i == 0) header.onFirstLikeButton();
            else if (i == 1) header.onSecondLikeButton();
            else header.onThirdLikeButton();
        }), UIControlEventTouchUpInside);
        place.contentView->addSubview(place.valueButton);
        places_.push_back(place);
    }

    ruleButton = std::make_shared<QMDirectionButton>();
    markView(*ruleButton, QMRankHeaderIds::ruleButton);
    ruleButton->setLayoutDirection(QMDirectionButton::ImageLeftOfTitle);
    ruleButton->setBetweenSpace(3);
    ruleButton->setTitle(std::string("规则说明"));
    ruleButton->setImage(UIImage::imageNamed("list_icon_prompt"));
    ruleButton->titleLabel()->setFont(css->fontOfH3);
    ruleButton->setTitleColor(css->color_11);
    ruleButton->addAction(guarded(this, [](auto& header) { header.onRuleButton(); }), UIControlEventTouchUpInside);
    addSubview(ruleButton);

    emptyContentView = std::make_shared<UIView>();
    markView(*emptyContentView, QMRankHeaderIds::empty);
    emptyContentView->setHidden(true);
    addSubview(emptyContentView);
    emptyImageView = std::make_shared<UIImageView>(UIImage::imageNamed("list_img_empty"));
    emptyImageView->contentMode = UIViewContentMode::ScaleAspectFit;
    emptyContentView->addSubview(emptyImageView);
    empteTitleLabel = std::make_shared<UILabel>();
    empteTitleLabel->setText("暂时还没有人上榜");
    empteTitleLabel->setFont(css->fontOfH2);
    empteTitleLabel->setTextColor(css->color_4);
    empteTitleLabel->setTextAlignment(NSTextAlignment::Center);
    emptyContentView->addSubview(empteTitleLabel);
    emptySubtitleLabel = std::make_shared<UILabel>();
    emptySubtitleLabel->setText("快去配音，抢占第一名吧");
    emptySubtitleLabel->setFont(css->fontOfH3);
    emptySubtitleLabel->setTextColor(css->color_5);
    emptySubtitleLabel->setTextAlignment(NSTextAlignment::Center);
    emptyContentView->addSubview(emptySubtitleLabel);

    tabBgView = std::make_shared<UIView>();
    markView(*tabBgView, QMRankHeaderIds::tabBand);
    tabBgView->setBackgroundColor(UIColor::whiteColor());
    addSubview(tabBgView);
    tabControlView = QMCMTabControlView::createWithSectionTitles({"人气榜", "高分榜", "学霸榜"}, {0, 0, 375, kTabBandHeight});
    markView(*tabControlView, QMRankHeaderIds::tabs);
    tabControlView->setHorizonEgdeSpace(0);
    tabControlView->setBottomSeperatorHidden(true);
    tabControlView->tabControl->selectionStyle = SegmentedControlSelectionStyle::TextWidthStripe;
    tabControlView->tabControl->selectionIndicatorEdgeInsets = UIEdgeInsets{0, -10, 0, -20};
    tabControlView->tabControlDidChangeSelectedIndex = guarded(this, [](auto& header, NSInteger selected, NSInteger previous) {
        if (header.tabControlDidChangeSelectedIndex) header.tabControlDidChangeSelectedIndex(selected, previous);
    });
    tabBgView->addSubview(tabControlView);

    updateRankValueButtonType();
}

void QMRankTableHeaderView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat w = bounds().size.width;
    // The podium takes what lies above the tab band (215 pt of the rank screen's 260). A host
    // that gives less room (the container's lists give 215 pt) has no use for the band: the
    // podium takes it all and the band is hidden.
    const bool withBand = bounds().size.height >= kFullHeight;
    tabBgView->setHidden(!withBand);
    const CGFloat podium = withBand ? kFullHeight - kTabBandHeight : std::max<CGFloat>(0, bounds().size.height);
    bgImageView->setFrame({0, 0, w, podium});
    tabBgView->setFrame({0, podium, w, kTabBandHeight});
    tabControlView->setFrame(tabBgView->bounds());
    ruleButton->setFrame({w - 95, 8, 85, 24});
    // The first place in the middle and higher, the second at the left, the third at the right.
    const CGFloat column = w / 3;
    const CGFloat lefts[3] = {column, 0, column * 2};
    const CGFloat tops[3] = {28, 48, 48};
    const CGFloat avatars[3] = {72, 60, 60};
    for (std::size_t i = 0; i < places_.size(); ++i) {
        auto& place = places_[i];
        const CGFloat s = avatars[i];
        place.contentView->setFrame({lefts[i], tops[i], column, podium - tops[i]});
        place.iconImageView->setFrame({(column - s) / 2, 0, s, s});
        place.rankLabel->setFrame({(column - 27) / 2, s - 13, 27, 27});
        const CGFloat nameTop = s + 18;
        const CGFloat nameWidth = std::min(place.nicknameLabel->sizeThatFits({column - 30, 20}).width, column - 30);
        place.nicknameLabel->setFrame({(column - nameWidth) / 2, nameTop, nameWidth, 20});
        place.vipImageView->setFrame({(column + nameWidth) / 2 + 2, nameTop + 2, 16, 16});
        place.valueButton->setFrame({5, nameTop + 24, column - 10, 26});
    }
    emptyContentView->setFrame({0, 30, w, podium - 30});
    emptyImageView->setFrame({(w - 90) / 2, 10, 90, 90});
    empteTitleLabel->setFrame({0, 110, w, 24});
    emptySubtitleLabel->setFrame({0, 138, w, 20});
}

void QMRankTableHeaderView::setRankType(long rankType) {
    rankType_ = rankType;
    updateRankValueButtonType();
    refreshValues();
}

void QMRankTableHeaderView::updateRankValueButtonType() {
    for (auto& place : places_)
        place.valueButton->setImage(rankType_ == 0 ? UIImage::imageNamed("list_icon_like") : nullptr);
}

void QMRankTableHeaderView::fillPlace(Place& place, const Entry& entry) {
    auto css = QMStyleSheet::currentStyleSheet();
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(place.iconImageView, entry->avatar,
                                                                                    CGSize{60, 60});
    place.nicknameLabel->setText(entry->nickname);
    const bool vip = entry->isVIP >= 1;
    place.vipImageView->setHidden(!vip);
    place.nicknameLabel->setTextColor(vip ? css->color_10 : css->color_3);
    updateRankValue(*place.valueButton, entry);
}

void QMRankTableHeaderView::updateHeaderInfo(const std::vector<Entry>& entries) {
    rankItems_ = entries;
    updateRankValueButtonType();
    const std::size_t shown = std::min<std::size_t>(3, entries.size());
    emptyContentView->setHidden(shown > 0);
    for (std::size_t i = 0; i < places_.size(); ++i) {
        places_[i].contentView->setHidden(i >= shown);
        if (i < shown) fillPlace(places_[i], entries[i]);
    }
    setNeedsLayout();
}

void QMRankTableHeaderView::setIsLoading(bool loading) {
    if (!loading) return;
    auto css = QMStyleSheet::currentStyleSheet();
    emptyContentView->setHidden(true);
    for (auto& place : places_) {
        place.contentView->setHidden(false);
        UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(place.iconImageView, std::string(),
                                                                                        CGSize{60, 60});
        place.nicknameLabel->setText("-");
        place.vipImageView->setHidden(true);
        place.nicknameLabel->setTextColor(css->color_3);
        updateRankValue(*place.valueButton, nullptr);
    }
    setNeedsLayout();
}

void QMRankTableHeaderView::setTabControlViewSelectedIndex(long index) { tabControlView->setTabControlViewSelectedIndex(index); }

void QMRankTableHeaderView::updateRankValue(QMDirectionButton& button, const Entry& entry) {
    auto css = QMStyleSheet::currentStyleSheet();
    if (!entry) {
        button.setAttributedTitle(NSAttributedString(std::string(), {.font = css->fontOfH2, .foregroundColor = css->color_3}));
        button.setImage(nullptr);
        return;
    }
    auto withUnit = [&](const std::string& value, const char* unit) {
        NSAttributedString text(value, {.font = css->fontOfH2, .foregroundColor = css->color_3});
        text.appendAttributedString(NSAttributedString(unit, {.font = css->fontOfH4, .foregroundColor = css->color_3}));
        button.setAttributedTitle(text);
        button.setImage(nullptr);
    };
    if (rankType_ == 0) {
        const bool liked = entry->isSupported == 1;
        button.setAttributedTitle(NSAttributedString(std::to_string(entry->supports),
                                                     {.font = css->fontOfH2, .foregroundColor = liked ? css->color_1 : css->color_5}));
        button.setImage(UIImage::imageNamed(liked ? "list_icon_like_selected" : "list_icon_like"));
    } else if (rankType_ == 1) {
        withUnit(std::to_string(entry->score), "分");
    } else {
        withUnit(std::to_string(entry->clockInDays.value_or(0)), "天");
    }
}

void QMRankTableHeaderView::refreshValues() {
    for (std::size_t i = 0; i < places_.size() && i < rankItems_.size(); ++i) updateRankValue(*places_[i].valueButton, rankItems_[i]);
}

void QMRankTableHeaderView::onRuleButton() {
    if (touchRuleDescBlock) touchRuleDescBlock();
}

void QMRankTableHeaderView::tapAvatar(std::size_t place) {
    if (!touchUserIconBlock) return;
    touchUserIconBlock(place < rankItems_.size() ? rankItems_[place] : nullptr);
}

void QMRankTableHeaderView::onLikeButton(std::size_t place) {
    if (rankType_ != 0 || place >= rankItems_.size() || !rankItems_[place]) return;
    if (!QMLoginManager::sharedManager().hasLogin()) {
        if (enterLoginVCBlock) enterLoginVCBlock();
        return;
    }
    const Entry entry = rankItems_[place];
    const long state = QMRankListTableViewCell::toggleLike(*entry);
    updateRankValue(*places_[place].valueButton, entry);
    if (touchUserSupportBlock) touchUserSupportBlock(entry, state);
}
