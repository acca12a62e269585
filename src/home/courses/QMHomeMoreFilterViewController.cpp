#include "src/home/courses/QMHomeMoreFilterViewController.h"

#include "platform/graphics/UIColor.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIButton+QMGreenButton.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/model/QMCategoryStyleModel.h"
#include "src/model/QMSectionCategoryModel.h"

#include <cmath>

namespace {

constexpr const char* kFilterCellId = "QMHomeMoreCategoryCollectionViewCell";
constexpr const char* kFilterHeaderId = "QMHomeCourseCategorySectionHeaderView";
constexpr const char* kFilterFooterId = "QMHomeCourseCategorySectionFooterView";
constexpr CGFloat kFilterPanelInset = 50;   // the dimmed strip left of the panel
constexpr CGFloat kFilterFootHeight = 45;

}  // namespace

// --- entry cell, header, footer ---

QMHomeMoreCategoryCollectionViewCell::QMHomeMoreCategoryCollectionViewCell(CGRect frame) : UICollectionViewCell(frame) {
    titleLabel = std::make_shared<UILabel>(CGRect{{0, 0}, frame.size});
    titleLabel->setTextAlignment(NSTextAlignment::Center);
    titleLabel->layer().cornerRadius = 4;
    titleLabel->layer().setMasksToBounds(true);
    titleLabel->setFont(QMStyleSheet::currentStyleSheet()->fontOfH3);
    contentView()->addSubview(titleLabel);
    applyLook(false);
}

void QMHomeMoreCategoryCollectionViewCell::applyLook(bool highlighted) {
    const auto style = QMStyleSheet::currentStyleSheet();
    if (highlighted) {
        titleLabel->setBackgroundColor(style->color_2);
        titleLabel->setTextColor(UIColor::whiteColor());
    } else if (marked) {
        titleLabel->setBackgroundColor(style->color_1);
        titleLabel->setTextColor(UIColor::whiteColor());
    } else {
        titleLabel->setBackgroundColor(style->color_8);
        titleLabel->setTextColor(style->color_4);
    }
}

void QMHomeMoreCategoryCollectionViewCell::setMarked(bool value) {
    marked = value;
    applyLook(isHighlighted());
}

void QMHomeMoreCategoryCollectionViewCell::setHighlighted(bool h) {
    UICollectionViewCell::setHighlighted(h);
    applyLook(h);
}

void QMHomeMoreCategoryCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    titleLabel->setFrame(contentView()->bounds());
}

QMHomeCourseCategorySectionHeaderView::QMHomeCourseCategorySectionHeaderView(CGRect frame) : UICollectionReusableView(frame) {
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setFont(QMStyleSheet::currentStyleSheet()->fontOfH2);
    titleLabel->setTextColor(QMStyleSheet::currentStyleSheet()->color_3);
    addSubview(titleLabel);
}

void QMHomeCourseCategorySectionHeaderView::layoutSubviews() {
    UICollectionReusableView::layoutSubviews();
    const CGRect b = bounds();
    titleLabel->setFrame({10, b.size.height - 35, b.size.width - 20, 25});
}

QMHomeCourseCategorySectionFooterView::QMHomeCourseCategorySectionFooterView(CGRect frame) : UICollectionReusableView(frame) {
    seperatorLineView = std::make_shared<UIView>();
    seperatorLineView->setBackgroundColor(QMStyleSheet::currentStyleSheet()->color_7);
    addSubview(seperatorLineView);
}

void QMHomeCourseCategorySectionFooterView::layoutSubviews() {
    UICollectionReusableView::layoutSubviews();
    const CGRect b = bounds();
    seperatorLineView->setFrame({10, b.size.height - 0.5, b.size.width - 20, 0.5});
}

// --- the panel ---

std::shared_ptr<QMHomeCourseCategoryView> QMHomeCourseCategoryView::create(CGRect frame) {
    auto view = std::make_shared<QMHomeCourseCategoryView>(frame);
    view->build();
    return view;
}

QMHomeCourseCategoryView::QMHomeCourseCategoryView(CGRect frame) : UIView(frame) {
    // Placeholder marks until data comes: item 0 of the first three sections.
    for (NSInteger s = 0; s < 3; ++s) selectedIndexPaths.push_back(NSIndexPath::indexPathForItem(0, s));
}

void QMHomeCourseCategoryView::build() {
    const auto style = QMStyleSheet::currentStyleSheet();
    const CGFloat W = UIScreen::mainScreen()->bounds().size.width;
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->scrollDirection = UICollectionViewScrollDirection::Vertical;
    layout->itemSize = {std::floor(static_cast<float>((W - kFilterPanelInset - 40) / 3)), 30};
    layout->minimumLineSpacing = 10;
    layout->minimumInteritemSpacing = 10;
    layout->sectionInset = {0, 10, 0, 10};
    layout->headerReferenceSize = {W - kFilterPanelInset, 60};
    layout->footerReferenceSize = {W - kFilterPanelInset, 21};
    collectionView = std::make_shared<UICollectionView>(CGRect{}, layout);
    collectionView->setBackgroundColor(UIColor::whiteColor());
    collectionView->alwaysBounceVertical = true;
    collectionView->allowsMultipleSelection = true;
    collectionView->registerClass(kFilterCellId, [](const std::string&) { return std::make_shared<QMHomeMoreCategoryCollectionViewCell>(); });
    collectionView->registerSupplementaryClass(UICollectionElementKindSectionHeader, kFilterHeaderId,
                                               [](const std::string&) { return std::make_shared<QMHomeCourseCategorySectionHeaderView>(); });
    collectionView->registerSupplementaryClass(UICollectionElementKindSectionFooter, kFilterFooterId,
                                               [](const std::string&) { return std::make_shared<QMHomeCourseCategorySectionFooterView>(); });
    collectionView->setDataSourceAndDelegate(self<QMHomeCourseCategoryView>());
    addSubview(collectionView);

    bottomContentView = std::make_shared<UIView>();
    bottomContentView->setBackgroundColor(UIColor::whiteColor());
    addSubview(bottomContentView);
    bottomSeperatorLineView = std::make_shared<UIView>();
    bottomSeperatorLineView->setBackgroundColor(style->color_7);
    bottomContentView->addSubview(bottomSeperatorLineView);
    resetButton = UIButton::buttonWithType(UIButtonType::Custom);
    resetButton->setTitle(std::string("重置"));
    resetButton->titleLabel()->setFont(style->fontOfH1);
    resetButton->setTitleColor(style->color_4, UIControlStateNormal);
    resetButton->setTitleColor(style->color_8, UIControlStateHighlighted);
    resetButton->addTarget(self<QMHomeCourseCategoryView>(), &QMHomeCourseCategoryView::onResetButtonAction, UIControlEventTouchUpInside);
    bottomContentView->addSubview(resetButton);
    doneButton = UIButton::buttonWithType(UIButtonType::Custom);
    doneButton->setTitle(std::string("确定"));
    UIButton_QMGreenButton::applyGreenBackgroundColor(doneButton);
    doneButton->layer().cornerRadius = 0;
    doneButton->titleLabel()->setFont(style->fontOfH1);
    doneButton->addTarget(self<QMHomeCourseCategoryView>(), &QMHomeCourseCategoryView::onDoneButtonAction, UIControlEventTouchUpInside);
    bottomContentView->addSubview(doneButton);
}

void QMHomeCourseCategoryView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGRect b = bounds();
    bottomContentView->setFrame({0, b.size.height - kFilterFootHeight, b.size.width, kFilterFootHeight});
    bottomSeperatorLineView->setFrame({0, 0, b.size.width, 0.5});
    const CGFloat half = b.size.width / 2;
    resetButton->setFrame({0, 0.5, half, kFilterFootHeight - 0.5});
    doneButton->setFrame({half, 0.5, b.size.width - half, kFilterFootHeight - 0.5});
    collectionView->setFrame({0, 20, b.size.width, b.size.height - kFilterFootHeight - 20});
}

void QMHomeCourseCategoryView::updateDataInfo(const std::vector<std::shared_ptr<QMSectionCategoryModel>>& groups) {
    sectionItems = groups;
    selectedIndexPaths.clear();
    for (std::size_t i = 0; i < sectionItems.size(); ++i) {
        const auto& group = sectionItems[i];
        NSInteger mark = 0;
        if (group && group->categoryValue)
            for (std::size_t k = 0; k < group->listArray.size(); ++k)
                if (group->listArray[k] && group->listArray[k]->styleValue == *group->categoryValue) {
                    mark = static_cast<NSInteger>(k);
                    break;
                }
        selectedIndexPaths.push_back(NSIndexPath::indexPathForItem(mark, static_cast<NSInteger>(i)));
    }
}

void QMHomeCourseCategoryView::reloadData() { collectionView->reloadData(); }

NSInteger QMHomeCourseCategoryView::numberOfSectionsInCollectionView(UICollectionView&) {
    return static_cast<NSInteger>(sectionItems.size());
}

NSInteger QMHomeCourseCategoryView::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger section) {
    if (section < 0 || section >= static_cast<NSInteger>(sectionItems.size()) || !sectionItems[static_cast<std::size_t>(section)]) return 0;
    return static_cast<NSInteger>(sectionItems[static_cast<std::size_t>(section)]->listArray.size());
}

std::shared_ptr<UICollectionViewCell> QMHomeCourseCategoryView::collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMHomeMoreCategoryCollectionViewCell>(cv.dequeueReusableCellWithReuseIdentifier(kFilterCellId, ip));
    const auto& group = sectionItems[static_cast<std::size_t>(ip.section)];
    const auto& entry = group->listArray[static_cast<std::size_t>(ip.item())];
    cell->titleLabel->setText(entry ? entry->styleName : std::string());
    const bool isMark = static_cast<std::size_t>(ip.section) < selectedIndexPaths.size() &&
                        selectedIndexPaths[static_cast<std::size_t>(ip.section)].item() == ip.item();
    cell->setMarked(isMark);
    return cell;
}

std::shared_ptr<UICollectionReusableView> QMHomeCourseCategoryView::collectionViewViewForSupplementaryElementOfKind(UICollectionView& cv,
                                                                                                                 const std::string& kind,
                                                                                                                 const NSIndexPath& ip) {
    if (kind == UICollectionElementKindSectionHeader) {
        auto header = std::dynamic_pointer_cast<QMHomeCourseCategorySectionHeaderView>(cv.dequeueReusableSupplementaryViewOfKind(kind, kFilterHeaderId, ip));
        const auto& group = sectionItems[static_cast<std::size_t>(ip.section)];
        header->titleLabel->setText(group ? group->categoryName : std::string());
        return header;
    }
    return cv.dequeueReusableSupplementaryViewOfKind(kind, kFilterFooterId, ip);
}

void QMHomeCourseCategoryView::selectEntry(const NSIndexPath& ip) {
    const auto s = static_cast<std::size_t>(ip.section);
    if (s >= sectionItems.size() || !sectionItems[s] || ip.item() < 0 ||
        ip.item() >= static_cast<NSInteger>(sectionItems[s]->listArray.size()))
        return;
    isChanged = true;
    if (selectedIndexPaths.size() <= s) selectedIndexPaths.resize(s + 1, NSIndexPath::indexPathForItem(0, ip.section));
    const NSIndexPath old = selectedIndexPaths[s];
    selectedIndexPaths[s] = NSIndexPath::indexPathForItem(ip.item(), ip.section);
    const auto& group = sectionItems[s];
    const auto& entry = group->listArray[static_cast<std::size_t>(ip.item())];
    if (entry) {
        group->categoryValue = entry->styleValue;
        group->selectedName = entry->styleName;
    }
    if (touchCategoryItemBlock) touchCategoryItemBlock(group->categoryKey, entry);
    // Redraw the old mark (the new one as well: the grid's own selection must not decide the look).
    if (old.item() == ip.item()) collectionView->reloadItemsAtIndexPaths({ip});
    else collectionView->reloadItemsAtIndexPaths({old, ip});
}

void QMHomeCourseCategoryView::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) { selectEntry(ip); }

// A tap on an item the grid counts as selected arrives as a deselection: the same entry tap.
void QMHomeCourseCategoryView::collectionViewDidDeselectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) { selectEntry(ip); }

void QMHomeCourseCategoryView::onResetButtonAction() {
    isChanged = true;
    selectedIndexPaths.clear();
    for (std::size_t i = 0; i < sectionItems.size(); ++i) {
        const auto& group = sectionItems[i];
        if (group && !group->listArray.empty() && group->listArray.front()) {
            group->categoryValue = group->listArray.front()->styleValue;
            group->selectedName = group->listArray.front()->styleName;
        }
        selectedIndexPaths.push_back(NSIndexPath::indexPathForItem(0, static_cast<NSInteger>(i)));
    }
    reloadData();
}

void QMHomeCourseCategoryView::onDoneButtonAction() {
    if (touchDoneButtonBlock) touchDoneButtonBlock(doneButton, isChanged, sectionItems);
}

// --- the sheet ---

std::shared_ptr<QMHomeCourseCategoryView> QMHomeMoreFilterViewController::categoryView() {
    if (!categoryView_) {
        categoryView_ = QMHomeCourseCategoryView::create();
        categoryView_->setBackgroundColor(UIColor::whiteColor());
        categoryView_->touchDoneButtonBlock = guarded(this, [](auto& sheet, const std::shared_ptr<UIButton>&, bool changed,
                                                               const std::vector<std::shared_ptr<QMSectionCategoryModel>>&) {
            sheet.didChangeCategory(changed);
        });
        categoryView_->touchCategoryItemBlock =
            guarded(this, [](auto& sheet, const std::string& key, const std::shared_ptr<QMCategoryStyleModel>& entry) {
                if (sheet.touchCategoryItemBlock) sheet.touchCategoryItemBlock(key, entry);
            });
        view()->addSubview(categoryView_);
    }
    return categoryView_;
}

void QMHomeMoreFilterViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::clearColor());
    backgroundView = std::make_shared<UIView>(view()->bounds());
    backgroundView->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(self<QMHomeMoreFilterViewController>(), [this](const std::shared_ptr<Object>&) { dismissViewController(); });
    backgroundView->addGestureRecognizer(tap);
    auto swipe = std::make_shared<UISwipeGestureRecognizer>();
    swipe->direction = UISwipeGestureRecognizerDirectionRight;
    swipe->addTarget(self<QMHomeMoreFilterViewController>(), [this](const std::shared_ptr<Object>&) { dismissViewController(); });
    backgroundView->addGestureRecognizer(swipe);
    view()->addSubview(backgroundView);
    auto panel = categoryView();
    view()->bringSubviewToFront(panel);
    panel->updateDataInfo(items);
    panel->reloadData();
}

void QMHomeMoreFilterViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    backgroundView->setFrame(b);
    categoryView()->setFrame({kFilterPanelInset, 0, b.size.width - kFilterPanelInset, b.size.height});
}

void QMHomeMoreFilterViewController::dismissViewController() { didChangeCategory(categoryView()->isChanged); }

void QMHomeMoreFilterViewController::didChangeCategory(bool changed) {
    if (closing_) return;
    closing_ = true;
    auto me = self<QMHomeMoreFilterViewController>();
    dismissViewControllerAnimated(true, [me, changed] {
        if (auto d = me->delegate.lock()) d->filterViewControllerDidChange(*me, changed, me->items);
    });
}
