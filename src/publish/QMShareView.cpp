#include "src/publish/QMShareView.h"

#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/publish/QMShareItemCollectionViewCell.h"

#include <algorithm>

namespace {
const char* const kShareItemCellId = "QMShareItemCollectionViewCell";
constexpr double kShareTitleHeight = 40;
constexpr double kShareGridTop = 45.5;
constexpr double kShareCancelHeight = 44;

double shareScreenWidth() { return UIScreen::mainScreen()->bounds().size.width; }
}  // namespace

std::shared_ptr<QMShareView> QMShareView::create(const std::string& title, const std::vector<std::string>& itemTitles,
                                                 const std::vector<std::shared_ptr<UIImage>>& images) {
    auto panel = std::make_shared<QMShareView>();
    panel->build(title, itemTitles, images, 200);
    return panel;
}

void QMShareView::build(const std::string& title, const std::vector<std::string>& titles,
                        const std::vector<std::shared_ptr<UIImage>>& images, double sheetHeight) {
    const CGRect screen = UIScreen::mainScreen()->bounds();
    const std::size_t count = std::min(titles.size(), images.size());
    itemTitles.assign(titles.begin(), titles.begin() + long(count));
    itemImages.assign(images.begin(), images.begin() + long(count));
    itemCount = long(count);
    UIView::setFrame(screen);
    markView(*this, QMShareViewIds::panel);
    setBackgroundColor(UIColor::clearColor());
    auto tap = std::make_shared<UITapGestureRecognizer>();
    std::weak_ptr<QMShareView> weak = sharedAs<QMShareView>();
    tap->addAction([weak] {
        if (auto p = weak.lock()) p->onTapBackgroundView();
    });
    tap->delegate = std::static_pointer_cast<UIGestureRecognizerDelegate>(sharedAs<QMShareView>());
    addGestureRecognizer(tap);

    contentView = std::make_shared<UIView>(CGRect{0, screen.size.height - sheetHeight, screen.size.width, sheetHeight});
    contentView->setBackgroundColor(UIColor::whiteColor());
    markView(*contentView, QMShareViewIds::sheet);
    addSubview(contentView);
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setBackgroundColor(UIColor::clearColor());
    markView(*titleLabel, QMShareViewIds::title);
    titleLabel->setFont(UIFont::systemFontOfSize(17));
    titleLabel->setTextAlignment(NSTextAlignment::Center);
    titleLabel->setTextColor(UIColor::blackColor());
    titleLabel->setText(title);
    contentView->addSubview(titleLabel);
    lineView = std::make_shared<UIView>();
    lineView->setBackgroundColor(UIColor::blackColor());
    lineView->setHidden(true);
    contentView->addSubview(lineView);

    layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->itemSize = screen.size.width <= 320 ? CGSize{70, 80} : CGSize{80, 80};
    layout->minimumLineSpacing = 5;
    layout->minimumInteritemSpacing = 5;
    layout->scrollDirection = UICollectionViewScrollDirection::Vertical;
    collectionView = std::make_shared<UICollectionView>(CGRect{}, layout);
    collectionView->setBackgroundColor(UIColor::clearColor());
    markView(*collectionView, QMShareViewIds::items);
    collectionView->setClipsToBounds(true);
    collectionView->registerClass<QMShareItemCollectionViewCell>(kShareItemCellId);
    collectionView->setDataSourceAndDelegate(sharedAs<QMShareView>());
    contentView->addSubview(collectionView);

    auto css = QMStyleSheet::currentStyleSheet();
    cancelSeparatorView = std::make_shared<UIView>();
    cancelSeparatorView->setBackgroundColor(css->color_7);
    contentView->addSubview(cancelSeparatorView);
    cancelButton = UIButton::buttonWithType(UIButtonType::System);
    markView(*cancelButton, QMShareViewIds::cancelButton);
    cancelButton->setBackgroundColor(UIColor::whiteColor());
    cancelButton->setClipsToBounds(true);
    cancelButton->titleLabel()->setFont(UIFont::boldSystemFontOfSize(17));
    cancelButton->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
    cancelButton->setTitle("取    消", UIControlStateNormal);
    cancelButton->addAction([weak] {
        if (auto p = weak.lock()) p->dismissShareView(-1);
    }, UIControlEventTouchUpInside);
    contentView->addSubview(cancelButton);
    layoutSheet();
}

double QMShareView::gridHeightForItemCount(long count) {
    // Integer rows, as the panel has always counted them: no items still leave one row.
    const long rows = (count - 1) / 4;
    return std::min(360.0, double(rows * 85 + 80));
}

void QMShareView::setItemColumn(long count) {
    itemColumn = count;
    if (count > 3 || count <= 0) return;
    const double width = shareScreenWidth();
    layout->itemSize = {(width - double(count) * 5) / double(count) - 5, 80};
    layout->minimumInteritemSpacing = 5;
    layout->invalidateLayout();
}

void QMShareView::setFrame(CGRect frame) {
    UIView::setFrame(frame);
    if (!contentView) return;
    // The sheet stays at the bottom of the panel with its size.
    CGRect sheet = contentView->frame();
    sheet.origin.y = frame.size.height - sheet.size.height;
    contentView->setFrame(sheet);
    layoutSheet();
}

void QMShareView::layoutSubviews() {
    UIView::layoutSubviews();
    layoutSheet();
}

void QMShareView::layoutSheet() {
    if (!contentView) return;
    const double w = contentView->frame().size.width;
    titleLabel->setFrame({0, 0, w, kShareTitleHeight});
    lineView->setFrame({20, kShareTitleHeight, w - 10, 0.5});
    const double gridHeight = gridHeightForItemCount(itemCount);
    collectionView->setFrame({10, kShareGridTop, w - 20, gridHeight});
    const double gridBottom = kShareGridTop + gridHeight;
    const double remark = remarkHeight();
    layoutRemark(gridBottom + 10, w);
    cancelSeparatorView->setFrame({0, gridBottom + 10 + remark, w, 1});
    cancelButton->setFrame({0.05 * w, kShareTitleHeight + remark + gridHeight + 20, 0.9 * bounds().size.width, kShareCancelHeight});
    const double sheetHeight = kShareTitleHeight + gridHeight + kShareCancelHeight + remark + 20;
    const CGRect old = contentView->frame();
    // At rest the sheet sits at the panel's bottom; while it slides out it keeps its place.
    const double y = closing_ ? old.origin.y : bounds().size.height - sheetHeight;
    contentView->setFrame({old.origin.x, y, w, sheetHeight});
}

void QMShareView::showInview(const std::shared_ptr<UIView>& view) {
    std::shared_ptr<UIView> host = view;
    if (!host) host = UIApplication::sharedApplication().keyWindow();
    if (!host) return;
    closing_ = false;
    if (!superview()) host->addSubview(sharedAs<UIView>());
    auto parent = superview();
    setFrame(parent ? parent->bounds() : host->bounds());
    CGRect final = contentView->frame();
    CGRect start = final;
    start.origin.y += final.size.height;
    contentView->setFrame(start);
    setBackgroundColor(UIColor::clearColor());
    auto self = sharedAs<QMShareView>();
    UIView::animateWithDuration(0.2, [self, final] {
        self->contentView->setFrame(final);
        self->setBackgroundColor(UIColor::blackColor().colorWithAlphaComponent(0.35));
    });
}

void QMShareView::onTapBackgroundView() { dismissShareView(-1); }

void QMShareView::dismissShareView(long index) {
    if (closing_) return;
    closing_ = true;
    auto self = sharedAs<QMShareView>();
    CGRect down = contentView->frame();
    down.origin.y += down.size.height;
    UIView::animateWithDuration(0.2, [self, down] {
        self->contentView->setFrame(down);
        self->setBackgroundColor(UIColor::clearColor());
    }, [self, index](bool) {
        self->removeFromSuperview();
        auto block = self->shareViewDidClickItemBlock;
        if (block) block(*self, index);
    });
}

NSInteger QMShareView::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) { return itemCount; }

std::shared_ptr<UICollectionViewCell> QMShareView::collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) {
    auto cell = std::static_pointer_cast<QMShareItemCollectionViewCell>(cv.dequeueReusableCellWithReuseIdentifier(kShareItemCellId, ip));
    auto css = QMStyleSheet::currentStyleSheet();
    const auto i = std::size_t(ip.item());
    cell->iconImageView->setImage(i < itemImages.size() ? itemImages[i] : nullptr);
    cell->titleLabel->setText(i < itemTitles.size() ? itemTitles[i] : std::string());
    cell->titleLabel->setFont(css->fontOfH3);
    cell->titleLabel->setTextColor(css->color_4);
    cell->setBackgroundColor(UIColor::clearColor());
    return cell;
}

void QMShareView::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) { dismissShareView(ip.item()); }

bool QMShareView::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) {
    // Only taps on the overlay close the panel; taps inside the sheet stay with the sheet.
    return !CGRectContainsPoint(contentView->frame(), touch.locationInView(sharedAs<UIView>()));
}

// ---------------------------------------------------------------------------------------------

std::shared_ptr<QMShareViewWithRemake> QMShareViewWithRemake::create(const std::string& title, const std::vector<std::string>& itemTitles,
                                                                     const std::vector<std::shared_ptr<UIImage>>& images) {
    auto panel = std::make_shared<QMShareViewWithRemake>();
    const double width = shareScreenWidth();
    panel->remarkView = std::make_shared<UIView>(CGRect{0, 0, width, 30});
    panel->remarkView->setBackgroundColor(UIColor::clearColor());
    auto icon = std::make_shared<UIImageView>(CGRect{20, 7, 15, 15});
    icon->setImage(UIImage::imageNamed("share_icon_prompt"));
    panel->remarkView->addSubview(icon);
    auto css = QMStyleSheet::currentStyleSheet();
    auto label = std::make_shared<UILabel>(CGRect{40, 0, 200, 30});
    label->setBackgroundColor(UIColor::clearColor());
    label->setText("将同时被分享到配音动态内");
    label->setTextColor(css->color_5);
    label->setFont(css->fontOfH3);
    panel->remarkView->addSubview(label);
    panel->build(title, itemTitles, images, 230);
    panel->contentView->addSubview(panel->remarkView);
    panel->layoutSheet();
    return panel;
}

void QMShareViewWithRemake::layoutRemark(double top, double width) {
    if (remarkView) remarkView->setFrame({0, top, width, 30});
}
