#include "src/home/modules/QMHomeSectionViews.h"

#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/home/api/QMHomeSectionModel.h"

// --- header ---

std::shared_ptr<QMHomeCollectionViewSectionHeaderView> QMHomeCollectionViewSectionHeaderView::create() {
    auto header = std::make_shared<QMHomeCollectionViewSectionHeaderView>();
    header->iconImageView = std::make_shared<UIImageView>();
    // A square icon: the wide placeholder shows its middle rather than squeezed.
    header->iconImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    header->iconImageView->setClipsToBounds(true);
    header->titleLabel = std::make_shared<UILabel>();
    header->moreButton = UIButton::buttonWithType(UIButtonType::Custom);
    header->arrowImageView = std::make_shared<UIImageView>();
    header->rankImageView = std::make_shared<UIImageView>();
    header->topLinebreakView = std::make_shared<UIView>();
    header->bottomLinebreakView = std::make_shared<UIView>();
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>>{
             header->iconImageView, header->titleLabel, header->rankImageView, header->arrowImageView,
             header->moreButton, header->topLinebreakView, header->bottomLinebreakView}) {
        header->addSubview(view);
    }
    header->awakeFromNib();
    return header;
}

void QMHomeCollectionViewSectionHeaderView::awakeFromNib() {
    auto css = QMStyleSheet::currentStyleSheet();
    topLinebreakView->setBackgroundColor(UIColor::colorWithWhite(1, 0.2));
    bottomLinebreakView->setBackgroundColor(UIColor::colorWithWhite(1, 0.2));
    hideBreakline();
    moreButton->setTitleColor(css->color_1, UIControlStateNormal);
    moreButton->setTitleColor(UIColor::darkGrayColor(), UIControlStateHighlighted);
    moreButton->titleLabel()->setFont(css->fontOfH2);
    bottomLinebreakViewHeight = topLinebreakViewHeight = 0.5;
    titleLabel->setFont(css->fontOfH2);
    titleLabel->setTextColor(css->color_3);
    rankImageView->setHidden(true);
    moreButton->addTarget(self<QMHomeCollectionViewSectionHeaderView>(), &QMHomeCollectionViewSectionHeaderView::moreAction,
                          UIControlEventTouchUpInside);
}

void QMHomeCollectionViewSectionHeaderView::layoutSubviews() {
    UICollectionReusableView::layoutSubviews();
    const CGFloat w = bounds().size.width, h = bounds().size.height;
    iconImageView->setFrame({15, (h - 18) / 2, 18, 18});
    titleLabel->setFrame({39, 0, w - 160, h});
    arrowImageView->setFrame({w - 21, (h - 10) / 2, 6, 10});
    moreButton->setFrame({w - 100, 0, 75, h});
    rankImageView->setFrame({w - 60, (h - 20) / 2, 20, 20});
    topLinebreakView->setFrame({0, 0, w, topLinebreakViewHeight});
    bottomLinebreakView->setFrame({0, h - bottomLinebreakViewHeight, w, bottomLinebreakViewHeight});
}

void QMHomeCollectionViewSectionHeaderView::hideBreakline() {
    topLinebreakView->setHidden(true);
    bottomLinebreakView->setHidden(true);
}

void QMHomeCollectionViewSectionHeaderView::moreAction() {
    if (headerActionBlock) headerActionBlock(indexPath, headerModule);
}

// --- footer ---

std::shared_ptr<QMHomeCollectionViewSectionFooterView> QMHomeCollectionViewSectionFooterView::create() {
    auto footer = std::make_shared<QMHomeCollectionViewSectionFooterView>();
    footer->contentBgView = std::make_shared<UIView>();
    footer->topSeperatorView = std::make_shared<UIView>();
    footer->midSeperatorView = std::make_shared<UIView>();
    footer->moreButton = std::make_shared<QMDirectionButton>();
    footer->moreButton->setTitle("查看更多", UIControlStateNormal);
    footer->refreshButton = std::make_shared<QMDirectionButton>();
    footer->refreshButton->setTitle("换一换", UIControlStateNormal);
    footer->bottomGrayView = std::make_shared<UIView>();
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>>{
             footer->topSeperatorView, footer->moreButton, footer->midSeperatorView, footer->refreshButton}) {
        footer->contentBgView->addSubview(view);
    }
    footer->addSubview(footer->contentBgView);
    footer->addSubview(footer->bottomGrayView);
    footer->awakeFromNib();
    return footer;
}

void QMHomeCollectionViewSectionFooterView::awakeFromNib() {
    auto css = QMStyleSheet::currentStyleSheet();
    topSeperatorView->setBackgroundColor(css->color_7);
    midSeperatorView->setBackgroundColor(css->color_7);
    bottomGrayView->setBackgroundColor(css->color_9);
    contentBgView->setBackgroundColor(UIColor::whiteColor());
    const std::pair<std::shared_ptr<QMDirectionButton>, const char*> buttons[] = {{moreButton, "public_icon_more"},
                                                                                 {refreshButton, "my_icon_change"}};
    for (const auto& [button, image] : buttons) {
        button->setTintColor(css->color_1);
        button->setLayoutDirection(QMDirectionButton::TitleLeftOfImage);
        button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
        button->titleLabel()->setFont(css->fontOfH3);
        button->setTitleColor(css->color_1, UIControlStateNormal);
    }
    auto me = self<QMHomeCollectionViewSectionFooterView>();
    moreButton->addTarget(me, &QMHomeCollectionViewSectionFooterView::onMoreButtonAction, UIControlEventTouchUpInside);
    refreshButton->addTarget(me, &QMHomeCollectionViewSectionFooterView::onRefreshButtonAction, UIControlEventTouchUpInside);
}

void QMHomeCollectionViewSectionFooterView::layoutSubviews() {
    UICollectionReusableView::layoutSubviews();
    const CGFloat w = bounds().size.width, h = bounds().size.height;
    const CGFloat band = 10;
    contentBgView->setFrame({0, 0, w, std::max<CGFloat>(h - band, 0)});
    topSeperatorView->setFrame({0, 0, w, 0.5});
    moreButton->setFrame({0, 0.5, w / 2, std::max<CGFloat>(h - band - 0.5, 0)});
    midSeperatorView->setFrame({w / 2, 12, 0.5, std::max<CGFloat>(h - band - 24, 0)});
    refreshButton->setFrame({w / 2, 0.5, w / 2, std::max<CGFloat>(h - band - 0.5, 0)});
    bottomGrayView->setFrame({0, h - band, w, band});
}

void QMHomeCollectionViewSectionFooterView::setHideContentView(bool hide) {
    hideContentView = hide;
    contentBgView->setHidden(hide);
}

void QMHomeCollectionViewSectionFooterView::onMoreButtonAction() {
    if (touchMoreButtonBlock) touchMoreButtonBlock(indexPath, module, identifier);
}

void QMHomeCollectionViewSectionFooterView::onRefreshButtonAction() {
    if (touchRefreshButtonBlock) touchRefreshButtonBlock(indexPath, module, identifier);
}

// --- channel entrance ---

std::shared_ptr<QMHomeChannelEntranceItemCollectionViewCell> QMHomeChannelEntranceItemCollectionViewCell::create() {
    auto cell = std::make_shared<QMHomeChannelEntranceItemCollectionViewCell>();
    cell->iconImageView = std::make_shared<UIImageView>();
    cell->iconImageView->contentMode = UIViewContentMode::ScaleAspectFit;
    cell->contentView()->addSubview(cell->iconImageView);
    cell->titleLabel = std::make_shared<UILabel>();
    cell->titleLabel->setTextAlignment(NSTextAlignment::Center);
    cell->contentView()->addSubview(cell->titleLabel);
    auto css = QMStyleSheet::currentStyleSheet();
    cell->titleLabel->setFont(css->fontOfH4);
    cell->titleLabel->setTextColor(css->colorOfListTitle);
    return cell;
}

void QMHomeChannelEntranceItemCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGFloat w = bounds().size.width;
    iconImageView->setFrame({(w - 44) / 2, 10, 44, 44});
    titleLabel->setFrame({0, 60, w, 16});
}

void QMHomeChannelEntranceItemCollectionViewCell::setHighlighted(bool highlighted) {
    UICollectionViewCell::setHighlighted(highlighted);
    iconImageView->setAlpha(highlighted ? 0.4 : 1.0);
}

void QMHomeChannelEntranceItemCollectionViewCell::updateCellInfo(const std::shared_ptr<QMHomeChannelEntranceModel>& entrance) {
    if (!entrance) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(iconImageView, entrance->icon,
                                                         UIImage::imageNamed("common_default_photo"), {});
    titleLabel->setText(entrance->title);
}

// --- channel row ---

void QMHomeChannelCollectionViewCell::loadLayout() {
    QMHomeBaseCollectionViewCell::loadLayout();
    collectionView = std::make_shared<UICollectionView>(CGRectZero, std::make_shared<UICollectionViewFlowLayout>());
    contentView()->addSubview(collectionView);
}

void QMHomeChannelCollectionViewCell::awakeFromNib() {
    QMHomeBaseCollectionViewCell::awakeFromNib();
    const CGFloat W = UIScreen::mainScreen()->bounds().size.width;
    layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->itemSize = {80, 83};
    layout->minimumInteritemSpacing = 0;
    layout->minimumLineSpacing = (W - 320) * 0.25;
    layout->scrollDirection = UICollectionViewScrollDirection::Horizontal;
    layout->sectionInset = {0, (W - 320) * 0.125, 0, (W - 320) * 0.125};
    collectionView->setCollectionViewLayout(layout);
    collectionView->registerClass("QMHomeChannelEntranceItemCollectionViewCell",
                                  [](const std::string&) { return QMHomeChannelEntranceItemCollectionViewCell::create(); });
    collectionView->setDataSourceAndDelegate(self<QMHomeChannelCollectionViewCell>());
    collectionView->setBackgroundColor(UIColor::whiteColor());
    collectionView->showsHorizontalScrollIndicator = false;
}

void QMHomeChannelCollectionViewCell::layoutCellViews() {
    collectionView->setFrame(bounds());
    iconImageView->setFrame(CGRectZero);
    titleLabel->setFrame(CGRectZero);
    subtitleLabel->setFrame(CGRectZero);
    numLabel->setFrame(CGRectZero);
}

void QMHomeChannelCollectionViewCell::updateCellInfo(const std::shared_ptr<Object>& item) {
    auto section = std::dynamic_pointer_cast<QMHomeSectionModel>(item);
    if (!section) return;
    QMHomeBaseCollectionViewCell::updateCellInfo(item);
    items = section->channels;
    collectionView->reloadData();
}

NSInteger QMHomeChannelCollectionViewCell::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return NSInteger(items.size());
}

std::shared_ptr<UICollectionViewCell> QMHomeChannelCollectionViewCell::collectionViewCellForItemAtIndexPath(
    UICollectionView& cv, const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMHomeChannelEntranceItemCollectionViewCell>(
        cv.dequeueReusableCellWithReuseIdentifier("QMHomeChannelEntranceItemCollectionViewCell", ip));
    if (cell && std::size_t(ip.item()) < items.size()) cell->updateCellInfo(items[std::size_t(ip.item())]);
    return cell;
}

void QMHomeChannelCollectionViewCell::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) {
    MobClick::event("mainpage_channel" + std::to_string(ip.item() + 1));
    if (clickChannelEntranceBlock && std::size_t(ip.item()) < items.size()) clickChannelEntranceBlock(items[std::size_t(ip.item())]);
}
