#include "src/groups/discovery/QMHotGroupTypeTableViewCell.h"

#include "platform/sdk/analytics/Analytics.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/groups/discovery/QMTeamTypeCollectionViewCell.h"
#include "src/groups/api/QMTeamTypeModel.h"

QMHotGroupTypeTableViewCell::QMHotGroupTypeTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    const CGFloat x = margin();
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->itemSize = CGSize{50, 80};
    layout->minimumLineSpacing = 20;
    layout->minimumInteritemSpacing = x - 2;
    collectionView = std::make_shared<UICollectionView>(CGRectMake(x, 0, 0, 0), layout);
    markView(*collectionView, QMHotGroupTypeCellIds::types);
    collectionView->setBackgroundColor(UIColor::clearColor());
    collectionView->setScrollEnabled(false);
    collectionView->registerClass<QMTeamTypeCollectionViewCell>(kQMTeamTypeCollectionViewCellIdentifier);
    contentView()->addSubview(collectionView);
}

CGFloat QMHotGroupTypeTableViewCell::margin() { return (CGFloat(QMUtils::GetScreeWidth()) - 200) / 5; }

void QMHotGroupTypeTableViewCell::wire() {
    if (wired_) return;
    wired_ = true;
    collectionView->setDataSourceAndDelegate(self<QMHotGroupTypeTableViewCell>());
}

void QMHotGroupTypeTableViewCell::setTypesArray(const std::vector<std::shared_ptr<QMTeamTypeModel>>& types) {
    wire();
    typesArray = types;
    collectionView->reloadData();
}

void QMHotGroupTypeTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat x = margin();
    collectionView->setFrame(CGRectMake(x, 0, std::max<CGFloat>(0, b.size.width - 2 * x), b.size.height));
}

std::string QMHotGroupTypeTableViewCell::eventForTypeName(const std::string& name) {
    if (name == "上班族") return "group_findgroup_worker";
    if (name == "备考党") return "group_findchgroup_exam";
    if (name == "老外Brivo") return "group_findgroup_oral";
    if (name == "啥都有") return "group_findgroup_all";
    return {};
}

NSInteger QMHotGroupTypeTableViewCell::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return NSInteger(typesArray.size());
}

std::shared_ptr<UICollectionViewCell> QMHotGroupTypeTableViewCell::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                      const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMTeamTypeCollectionViewCell>(
        cv.dequeueReusableCellWithReuseIdentifier(kQMTeamTypeCollectionViewCellIdentifier, ip));
    if (ip.item() < NSInteger(typesArray.size())) cell->setModel(typesArray[std::size_t(ip.item())]);
    return cell;
}

std::optional<CGSize> QMHotGroupTypeTableViewCell::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&,
                                                                                             UICollectionViewLayout&,
                                                                                             const NSIndexPath&) {
    return CGSize{50, 80};
}

void QMHotGroupTypeTableViewCell::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) {
    if (ip.item() >= NSInteger(typesArray.size())) return;
    auto type = typesArray[std::size_t(ip.item())];
    const std::string event = type ? eventForTypeName(type->name) : std::string();
    if (!event.empty()) MobClick::event(event);
    if (typeSelectBlock) typeSelectBlock(type);
}
