#include "src/groups/discovery/QMDiscoverListPieces.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/groups/discovery/QMTeamTypeCollectionViewCell.h"
#include "src/groups/api/QMTeamTypeModel.h"

#include <cmath>

// ---- search box and categories -------------------------------------------------------------

QMDiscoverTeamSearchTableViewCell::QMDiscoverTeamSearchTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    selectionStyle = UITableViewCellSelectionStyle::None;
    searchView = std::make_shared<UIView>();
    markView(*searchView, QMDiscoverTeamSearchCellIds::searchField);
    searchClickView = std::make_shared<UIView>();
    searchClickView->layer().borderWidth = 0.5;
    searchClickView->layer().borderColor = css->color_7;
    searchClickView->layer().cornerRadius = 4;
    searchClickView->layer().setMasksToBounds(true);
    searchLabel = std::make_shared<UILabel>();
    searchLabel->setFont(css->fontOfH3);
    searchLabel->setTextColor(css->color_5);
    searchLabel->setText("搜索小组号或小组名称");
    searchLabel->setTextAlignment(NSTextAlignment::Center);
    searchClickView->addSubview(searchLabel);
    searchView->addSubview(searchClickView);
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->itemSize = CGSize{70, 60};
    layout->sectionInset = UIEdgeInsets{20, 15, 20, 15};
    layout->minimumLineSpacing = 20;
    collectionView = std::make_shared<UICollectionView>(CGRectZero, layout);
    collectionView->setBackgroundColor(UIColor::whiteColor());
    collectionView->setScrollEnabled(false);
    collectionView->registerClass<QMTeamTypeCollectionViewCell>(kQMTeamTypeCollectionViewCellIdentifier);
    contentView()->addSubview(searchView);
    contentView()->addSubview(collectionView);
}

CGFloat QMDiscoverTeamSearchTableViewCell::heightForTypeCount(std::size_t count) {
    const double rows = std::ceil(double(count) * 0.25);
    return rows * 60 + (rows - 1) * 20 + 40 + 45;
}

void QMDiscoverTeamSearchTableViewCell::wire() {
    if (wired_) return;
    wired_ = true;
    collectionView->setDataSourceAndDelegate(self<QMDiscoverTeamSearchTableViewCell>());
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(self<QMDiscoverTeamSearchTableViewCell>(), &QMDiscoverTeamSearchTableViewCell::searchViewTapAction);
    searchView->addGestureRecognizer(tap);
}

void QMDiscoverTeamSearchTableViewCell::layoutSubviews() {
    wire();
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    searchView->setFrame(CGRectMake(0, 0, b.size.width, 45));
    searchClickView->setFrame(CGRectMake(15, 8, b.size.width - 30, 29));
    searchLabel->setFrame(searchClickView->bounds());
    collectionView->setFrame(CGRectMake(0, 45, b.size.width, std::max<CGFloat>(0, b.size.height - 45)));
}

void QMDiscoverTeamSearchTableViewCell::updateCellWithTypeArray(const std::vector<std::shared_ptr<QMTeamTypeModel>>& value) {
    wire();
    types = value;
    collectionView->reloadData();
}

void QMDiscoverTeamSearchTableViewCell::searchViewTapAction() {
    if (searchViewBlock) searchViewBlock();
}

NSInteger QMDiscoverTeamSearchTableViewCell::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return NSInteger(types.size());
}

std::shared_ptr<UICollectionViewCell> QMDiscoverTeamSearchTableViewCell::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                            const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMTeamTypeCollectionViewCell>(
        cv.dequeueReusableCellWithReuseIdentifier(kQMTeamTypeCollectionViewCellIdentifier, ip));
    cell->setModel(types[std::size_t(ip.item())]);
    return cell;
}

void QMDiscoverTeamSearchTableViewCell::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) {
    if (ip.item() >= NSInteger(types.size())) return;
    if (selectTypeBlock) selectTypeBlock(types[std::size_t(ip.item())], ip.item());
}

std::optional<CGFloat> QMDiscoverTeamSearchTableViewCell::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    return (QMUtils::GetScreeWidth() - 280 - 30 - 1) / 3;
}

// ---- section header ----------------------------------------------------------------------

QMDiscoverGroupHeaderView::QMDiscoverGroupHeaderView(std::string reuseIdentifier)
    : UITableViewHeaderFooterView(std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    contentView()->setBackgroundColor(UIColor::whiteColor());
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setFont(css->fontOfH2);
    titleLabel->setTextColor(css->color_3);
    titleLabel->setTextAlignment(NSTextAlignment::Center);
    leftLineView = std::make_shared<UIView>();
    leftLineView->setBackgroundColor(css->color_3);
    rightLineView = std::make_shared<UIView>();
    rightLineView->setBackgroundColor(css->color_3);
    separatorView = std::make_shared<UIView>();
    separatorView->setBackgroundColor(css->color_9);
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{separatorView, leftLineView, titleLabel, rightLineView}) {
        contentView()->addSubview(v);
    }
}

void QMDiscoverGroupHeaderView::updateTitle(const std::string& title) { titleLabel->setText(title); }

void QMDiscoverGroupHeaderView::layoutSubviews() {
    UITableViewHeaderFooterView::layoutSubviews();
    const CGRect b = contentView()->bounds();
    separatorView->setFrame(CGRectMake(0, 0, b.size.width, 10));
    titleLabel->setFrame(CGRectMake((b.size.width - 160) / 2, 10, 160, b.size.height - 10));
    const CGFloat mid = 10 + (b.size.height - 10) / 2;
    leftLineView->setFrame(CGRectMake(titleLabel->frame().origin.x - 30, mid, 30, 0.5));
    rightLineView->setFrame(CGRectMake(CGRectGetMaxX(titleLabel->frame()), mid, 30, 0.5));
}

// ---- search result -----------------------------------------------------------------------

SearchCell::SearchCell(UITableViewCellStyle style, std::string reuseIdentifier) : UITableViewCell(style, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    selectionStyle = UITableViewCellSelectionStyle::None;
    avatar = std::make_shared<UIImageView>();
    avatar->setBackgroundColor(css->color_8);
    avatar->layer().cornerRadius = 5;
    avatar->layer().setMasksToBounds(true);
    title = std::make_shared<UILabel>();
    title->setFont(UIFont::systemFontOfSize(15));
    title->setTextColor(UIColor_Hex::colorWithHexString("333333"));
    info = std::make_shared<UILabel>();
    info->setFont(UIFont::systemFontOfSize(13));
    info->setTextColor(UIColor_Hex::colorWithHexString("9c9c9c"));
    num = std::make_shared<UILabel>();
    num->setFont(UIFont::systemFontOfSize(13));
    num->setTextColor(UIColor_Hex::colorWithHexString("9c9c9c"));
    weekliveness = std::make_shared<UILabel>();
    weekliveness->setTextColor(css->color_1);
    weekliveness->setFont(UIFont::systemFontOfSize(16));
    weekliveness->setTextAlignment(NSTextAlignment::Right);
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{avatar, title, info, num, weekliveness}) {
        contentView()->addSubview(v);
    }
}

void SearchCell::setDict(const Json& group) { dict = std::make_shared<Json>(group); }

void SearchCell::reloadData() {
    const Json& group = dict ? *dict : Json::object();
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(avatar, stringValue(jsonAt(group, "image")),
                                                         UIImage::imageNamed("group_default_avatar"), nullptr);
    title->setText(stringValue(jsonAt(group, "name")));
    info->setText(stringValue(jsonAt(group, "info")));
    num->setText(format("%ld/%ld", integerValue(jsonAt(group, "cur_num")), integerValue(jsonAt(group, "limit_num"))));
    weekliveness->setText(format("%d", int(integerValue(jsonAt(group, "weekliveness")))));
}

void SearchCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat side = std::max<CGFloat>(0, b.size.height - 20);
    avatar->setFrame(CGRectMake(15, 10, side, side));
    const CGFloat x = 25 + side;
    title->setFrame(CGRectMake(x, 10, b.size.width - x - 80, 20));
    weekliveness->setFrame(CGRectMake(b.size.width - 75, 10, 60, 20));
    info->setFrame(CGRectMake(x, 28, b.size.width - x - 15, 18));
    num->setFrame(CGRectMake(x, b.size.height - 24, 100, 18));
}
