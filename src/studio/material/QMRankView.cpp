#include "src/studio/material/QMRankView.h"

#include "platform/core/Format.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/WebImage.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/model/QMHomeShowRecommendModel.h"

namespace {
const char* const kRankTile = "cell";
}

std::shared_ptr<QMRankCollectionViewCell> QMRankCollectionViewCell::create() {
    auto cell = std::make_shared<QMRankCollectionViewCell>();
    auto css = QMStyleSheet::currentStyleSheet();
    cell->userImageView = QMIconImageView::create({0, 0, 64, 64}, QMIconImageView::Circle);
    markView(*cell->userImageView, QMRankTileIds::avatar);
    cell->userImageView->setBorderWidth(0);
    cell->contentView()->addSubview(cell->userImageView);
    cell->userNameLabel = std::make_shared<UILabel>();
    cell->userNameLabel->setTextAlignment(NSTextAlignment::Center);
    cell->userNameLabel->setTextColor(css->color_4);
    cell->userNameLabel->setFont(css->fontOfH4);
    cell->contentView()->addSubview(cell->userNameLabel);
    cell->supportView = std::make_shared<UIView>();
    cell->contentView()->addSubview(cell->supportView);
    cell->zanImageView = std::make_shared<UIImageView>(UIImage::imageNamed("thumbs-up.png"));
    cell->supportView->addSubview(cell->zanImageView);
    cell->zanLabel = std::make_shared<UILabel>();
    markView(*cell->zanLabel, QMRankTileIds::supports);
    cell->zanLabel->setTextColor(css->color_5);
    cell->zanLabel->setFont(css->fontOfH4);
    cell->supportView->addSubview(cell->zanLabel);
    cell->talentIconImageView = std::make_shared<UIImageView>(UIImage::imageNamed("my_icon_master_big"));
    markView(*cell->talentIconImageView, QMRankTileIds::talentBadge);
    cell->talentIconImageView->setHidden(true);
    cell->contentView()->addSubview(cell->talentIconImageView);
    return cell;
}

void QMRankCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGSize size = bounds().size;
    userImageView->setFrame({0, 0, 64, 64});
    userNameLabel->setFrame({0, 69, 64, 20});
    supportView->setFrame({0, 0, 60, 12});
    supportView->setCenter({size.width / 2, size.height / 2 + 30});
    zanImageView->setFrame({0, 0, 12, 12});
    zanLabel->setFrame({17, 0, 43, 12});
    talentIconImageView->setFrame({64 - 17, 64 - 17, 17, 17});
}

void QMRankCollectionViewCell::fill(const QMHomeShowRecommendModel& work) {
    userNameLabel->setText(work.nickname);
    UIImageView_WebCache::setImageWithURL(userImageView, format("%@", work.avatar), UIImage::imageNamed("default_avatar"));
    zanLabel->setText(format("%d", int(work.supports)));
    if (!work.dav.empty()) {
        talentIconImageView->setImage(UIImage::imageNamed("my_icon_authenticate_small"));
        talentIconImageView->setHidden(false);
    } else {
        // A reused tile shows the talent badge, not the certification left from another work.
        talentIconImageView->setImage(UIImage::imageNamed("my_icon_master_big"));
        talentIconImageView->setHidden(work.talentStatus != 2);
    }
    setBackgroundColor(UIColor::clearColor());
}

std::shared_ptr<QMRankView> QMRankView::create() {
    auto strip = std::make_shared<QMRankView>();
    strip->css = QMStyleSheet::currentStyleSheet();
    strip->setBackgroundColor(UIColor::whiteColor());
    strip->titleLabel = std::make_shared<UILabel>(CGRect{15, 15, 80, 20});
    strip->titleLabel->setText("本篇排行");
    strip->titleLabel->setTextColor(strip->css->color_3);
    strip->titleLabel->setFont(strip->css->fontOfH2);
    strip->addSubview(strip->titleLabel);
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->scrollDirection = UICollectionViewScrollDirection::Horizontal;
    layout->itemSize = {64, 129};
    layout->sectionInset = {30, 15, 0, 15};
    layout->minimumInteritemSpacing = 30;
    layout->minimumLineSpacing = 30;
    strip->collectionView = std::make_shared<UICollectionView>(CGRect{0, 35, double(QMUtils::GetScreeWidth()), 129}, layout);
    markView(*strip->collectionView, QMRankStripIds::strip);
    strip->collectionView->setBackgroundColor(UIColor::clearColor());
    strip->collectionView->registerClass(kRankTile, [](const std::string&) {
        return std::static_pointer_cast<UICollectionViewCell>(QMRankCollectionViewCell::create());
    });
    strip->collectionView->setDataSourceAndDelegate(strip);
    strip->addSubview(strip->collectionView);
    return strip;
}

void QMRankView::reloadRankView() { collectionView->reloadData(); }

NSInteger QMRankView::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) { return NSInteger(rankDataArray.size()); }

std::shared_ptr<UICollectionViewCell> QMRankView::collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMRankCollectionViewCell>(cv.dequeueReusableCellWithReuseIdentifier(kRankTile, ip));
    if (auto work = workAt(ip); cell && work) cell->fill(*work);
    return cell;
}

void QMRankView::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) {
    MobClick::event("Video_detail", {{"tap", "rankclick"}});
    if (auto work = workAt(ip); selectedRankList && work) selectedRankList(work->identifier);
}

std::shared_ptr<QMHomeShowRecommendModel> QMRankView::workAt(const NSIndexPath& ip) const {
    if (ip.item() < 0 || std::size_t(ip.item()) >= rankDataArray.size()) return nullptr;
    return rankDataArray[std::size_t(ip.item())];
}

void QMRankView::scrollViewWillBeginDecelerating(UIScrollView& scrollView) {
    if (scrollView.contentOffset().x + QMUtils::GetScreeWidth() - 30 > scrollView.contentSize().width && loadMoreBlock) loadMoreBlock();
}
