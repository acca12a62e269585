#include "src/studio/material/QMLatestDubberView.h"

#include "platform/core/Format.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/studio/material/QMLatestDubberCollectionViewCell.h"
#include "src/studio/api/QMLatestDubberModel.h"

namespace {
const char* const kLatestDubberCell = "latestDubberCellIdentifier";
}

std::shared_ptr<QMLatestDubberView> QMLatestDubberView::create() {
    auto view = std::make_shared<QMLatestDubberView>();
    auto css = QMStyleSheet::currentStyleSheet();
    view->setBackgroundColor(UIColor::whiteColor());
    view->titleLabel = std::make_shared<UILabel>();
    markView(*view->titleLabel, QMLatestDubberIds::title);
    view->titleLabel->setFont(css->fontOfH2);
    view->titleLabel->setTextColor(css->color_3);
    view->addSubview(view->titleLabel);

    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->scrollDirection = UICollectionViewScrollDirection::Horizontal;
    layout->itemSize = {50, 70};
    layout->sectionInset = {0, 15, 0, 0};
    layout->minimumLineSpacing = 10;
    view->collectionView = std::make_shared<UICollectionView>(CGRectZero, layout);
    markView(*view->collectionView, QMLatestDubberIds::dubbers);
    view->collectionView->setBackgroundColor(UIColor::whiteColor());
    view->collectionView->showsHorizontalScrollIndicator = false;
    view->collectionView->registerClass(kLatestDubberCell, [](const std::string&) {
        return std::static_pointer_cast<UICollectionViewCell>(QMLatestDubberCollectionViewCell::create());
    });
    view->collectionView->setDataSourceAndDelegate(view);
    view->addSubview(view->collectionView);

    view->emptyLabel = std::make_shared<UILabel>();
    markView(*view->emptyLabel, QMLatestDubberIds::empty);
    view->emptyLabel->setTextAlignment(NSTextAlignment::Center);
    view->emptyLabel->setTextColor(css->color_5);
    view->emptyLabel->setFont(css->fontOfH3);
    view->emptyLabel->setText("暂时还没有人配音，快来抢个沙发吧！");
    view->emptyLabel->setHidden(true);
    view->addSubview(view->emptyLabel);
    return view;
}

void QMLatestDubberView::layoutSubviews() {
    UIView::layoutSubviews();
    const double w = bounds().size.width, h = bounds().size.height;
    titleLabel->setFrame({15, 12, w - 30, 20});
    collectionView->setFrame({0, 42, w, 70});
    emptyLabel->setFrame({0, 0, w, 25});
    emptyLabel->setCenter({w / 2, h / 2 + 20});
}

void QMLatestDubberView::updateViewWithModelArray(const std::vector<std::shared_ptr<QMLatestDubberModel>>& models) {
    modelArray = models;
    emptyLabel->setHidden(!modelArray.empty());
    if (!modelArray.empty()) return collectionView->reloadData();
    bringSubviewToFront(emptyLabel);
    collectionView->reloadData();
}

void QMLatestDubberView::updateFinishedCount(long count) { titleLabel->setText(format("共有%ld人完成配音", count)); }

NSInteger QMLatestDubberView::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return NSInteger(modelArray.size());
}

std::shared_ptr<UICollectionViewCell> QMLatestDubberView::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                               const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMLatestDubberCollectionViewCell>(cv.dequeueReusableCellWithReuseIdentifier(kLatestDubberCell, ip));
    if (cell && std::size_t(ip.item()) < modelArray.size()) cell->updateCellWithModel(modelArray[std::size_t(ip.item())]);
    return cell;
}

void QMLatestDubberView::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) {
    if (std::size_t(ip.item()) >= modelArray.size() || !toDubbingCommentBlock) return;
    toDubbingCommentBlock(modelArray[std::size_t(ip.item())]->dubbingID);
}
