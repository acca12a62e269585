#include "src/groups/tasks/QMTaskCompleteTableViewCell.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/groups/discovery/QMTeamTypeCollectionViewCell.h"
#include "src/groups/api/QMTaskCompleteModel.h"

#include <cmath>

namespace {
constexpr CGFloat kCaptionHeight = 50;
constexpr CGFloat kGridRowHeight = 90;
constexpr std::size_t kItemsPerRow = 5;
}  // namespace

CGFloat QMTaskCompleteTableViewCell::heightForMemberCount(std::size_t count) {
    return kCaptionHeight + kGridRowHeight * std::ceil(double(count) / double(kItemsPerRow));
}

QMTaskCompleteTableViewCell::QMTaskCompleteTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
    selectionStyle = UITableViewCellSelectionStyle::None;
    completeLabel = std::make_shared<UILabel>();
    completeLabel->setTextColor(QMStyleSheet::currentStyleSheet()->color_3);
    completeLabel->setFont(UIFont::systemFontOfSize(14));
    contentView()->addSubview(completeLabel);

    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->itemSize = CGSizeMake(50, 80);
    layout->minimumLineSpacing = 10;
    layout->sectionInset = UIEdgeInsetsMake(0, 10, 0, 10);
    layout->minimumInteritemSpacing = (CGFloat(QMUtils::GetScreeWidth()) - 290) / 4;
    layout->spreadsLoneLine = false;   // fewer than five members keep the five columns' places
    collectionView = std::make_shared<UICollectionView>(CGRectZero, layout);
    markView(*collectionView, QMTaskCompleteCellIds::members);
    collectionView->setBackgroundColor(UIColor::clearColor());
    collectionView->setScrollEnabled(false);
    collectionView->registerClass<QMTeamTypeCollectionViewCell>(kItemIdentifier);
    contentView()->addSubview(collectionView);
}

std::shared_ptr<QMTaskCompleteTableViewCell> QMTaskCompleteTableViewCell::create(std::string reuseIdentifier) {
    auto cell = std::make_shared<QMTaskCompleteTableViewCell>(std::move(reuseIdentifier));
    cell->collectionView->setDataSourceAndDelegate(cell);
    return cell;
}

void QMTaskCompleteTableViewCell::updateCellInfoWithArray(std::vector<std::shared_ptr<QMTaskCompleteModel>> members) {
    dataArray = std::move(members);
    collectionView->reloadData();
    setNeedsLayout();
}

NSInteger QMTaskCompleteTableViewCell::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return NSInteger(dataArray.size());
}

std::shared_ptr<UICollectionViewCell> QMTaskCompleteTableViewCell::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                      const NSIndexPath& ip) {
    auto item = std::static_pointer_cast<QMTeamTypeCollectionViewCell>(cv.dequeueReusableCellWithReuseIdentifier(kItemIdentifier, ip));
    const auto member = std::size_t(ip.row) < dataArray.size() ? dataArray[std::size_t(ip.row)] : nullptr;
    if (!member) return item;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(item->imageView, member->image, UIImage::imageNamed("default_avatar"),
                                                         nullptr);
    item->imageView->setAlpha(isClear ? 1.0 : 0.4);
    if (!member->dav.empty()) {
        item->talentIconImageView->setImage(UIImage::imageNamed("my_icon_authenticate_small"));
        item->talentIconImageView->setHidden(false);
    } else {
        item->talentIconImageView->setImage(UIImage::imageNamed(QMTeamTypeCollectionViewCell::kTalentImageName));
        item->talentIconImageView->setHidden(member->talentStatus != 2);
    }
    item->label->setText(member->nickname);
    item->setNeedsLayout();
    // One tap action per item, bound to the member it shows now.
    for (const auto& old : std::vector(item->imageView->gestureRecognizers())) item->imageView->removeGestureRecognizer(old);
    item->imageView->userInteractionEnabled = true;
    item->imageView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [member](QMTaskCompleteTableViewCell& row, const std::shared_ptr<UIGestureRecognizer>&) {
            row.memberTapped(member);
        })));
    return item;
}

void QMTaskCompleteTableViewCell::memberTapped(const std::shared_ptr<QMTaskCompleteModel>& member) {
    const auto& block = isClear ? DetailBlock : peopleDetailBlock;
    if (block) block(member, isClear);
}

void QMTaskCompleteTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat W = bounds().size.width;
    completeLabel->setFrame(CGRectMake(10, 0, W - 20, kCaptionHeight));
    collectionView->setFrame(CGRectMake(0, kCaptionHeight, W, std::max<CGFloat>(0, bounds().size.height - kCaptionHeight)));
}
