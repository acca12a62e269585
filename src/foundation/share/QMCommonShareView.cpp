#include "src/foundation/share/QMCommonShareView.h"

#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIImage+Color.h"

#include <algorithm>

namespace {
constexpr double kCommonShareGridTop = 42.5;
constexpr double kCommonShareGridMax = 350;
constexpr double kCommonShareCancelHeight = 44;
}  // namespace

std::shared_ptr<QMCommonShareView> QMCommonShareView::create(const std::string& title, const std::vector<std::string>& itemTitles,
                                                             const std::vector<std::shared_ptr<UIImage>>& images, ActionHandle handler) {
    auto panel = std::make_shared<QMCommonShareView>();
    panel->UIView::setFrame(UIScreen::mainScreen()->bounds());
    panel->build();
    panel->setupWithTitle(title, itemTitles, images, std::move(handler));
    return panel;
}

UIColor QMCommonShareView::colorWithHex(unsigned hex, double alpha) {
    return UIColor::colorWithRed(double((hex >> 16) & 0xFF) / 255.0, double((hex >> 8) & 0xFF) / 255.0, double(hex & 0xFF) / 255.0, alpha);
}

std::shared_ptr<UIImage> QMCommonShareView::imageWithColor(const UIColor& color, CGSize size) {
    return UIImage_Color::imageWithColor(color.colorWithAlphaComponent(1), size);
}

void QMCommonShareView::build() {
    titleFont = UIFont::systemFontOfSize(12);
    setBackgroundColor(UIColor::clearColor());
    auto tap = std::make_shared<UITapGestureRecognizer>();
    std::weak_ptr<QMCommonShareView> weak = sharedAs<QMCommonShareView>();
    tap->addAction([weak] {
        if (auto p = weak.lock()) p->dismiss();
    });
    tap->delegate = std::static_pointer_cast<UIGestureRecognizerDelegate>(sharedAs<QMCommonShareView>());
    addGestureRecognizer(tap);

    const double w = bounds().size.width;
    contentView = std::make_shared<UIView>(CGRect{0, bounds().size.height - 200, w, 200});
    contentView->setBackgroundColor(UIColor::whiteColor());
    addSubview(contentView);
    topLineView = std::make_shared<UIView>(CGRect{0, 0, UIScreen::mainScreen()->bounds().size.width, 2});
    topLineView->setBackgroundColor(colorWithHex(0xC91E30));
    topLineView->setHidden(true);
    contentView->addSubview(topLineView);
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setBackgroundColor(UIColor::clearColor());
    titleLabel->setFont(UIFont::systemFontOfSize(15));
    titleLabel->setTextAlignment(NSTextAlignment::Center);
    titleLabel->setTextColor(UIColor::blackColor());
    contentView->addSubview(titleLabel);
    upSeparatorView = std::make_shared<UIView>();
    upSeparatorView->setBackgroundColor(colorWithHex(0xD1D1D1));
    contentView->addSubview(upSeparatorView);
    gridView = QMCommonGridView::create({0, kCommonShareGridTop, w, 200});
    gridView->setBackgroundColor(UIColor::whiteColor());
    gridView->gridViewDelegate = std::static_pointer_cast<QMCommonGridViewDelegate>(sharedAs<QMCommonShareView>());
    gridView->numOfColumns = long(numOfColumns);
    contentView->addSubview(gridView);

    cancelSeparatorView = std::make_shared<UIView>(CGRect{0, 0, w, 5});
    cancelSeparatorView->setBackgroundColor(colorWithHex(0xE7E7E7));
    auto topRule = std::make_shared<UIView>(CGRect{0, 0, w, 0.5});
    topRule->setBackgroundColor(colorWithHex(0xD1D1D1));
    topRule->autoresizingMask = UIViewAutoresizingFlexibleWidth;
    cancelSeparatorView->addSubview(topRule);
    auto bottomRule = std::make_shared<UIView>(CGRect{0, 4.5, 320, 0.5});
    bottomRule->setBackgroundColor(colorWithHex(0xD1D1D1));
    bottomRule->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin;
    cancelSeparatorView->addSubview(bottomRule);
    contentView->addSubview(cancelSeparatorView);

    cancelButton = UIButton::buttonWithType(UIButtonType::Custom);
    cancelButton->setBackgroundColor(UIColor::whiteColor());
    cancelButton->setClipsToBounds(true);
    cancelButton->setFrame({0, 0, w, kCommonShareCancelHeight});
    cancelButton->titleLabel()->setFont(UIFont::boldSystemFontOfSize(18));
    cancelButton->setTitleColor(colorWithHex(0x3A3A3A), UIControlStateNormal);
    cancelButton->setTitleColor(UIColor::grayColor(), UIControlStateHighlighted);
    cancelButton->setBackgroundImage(imageWithColor(colorWithHex(0xF3F5F5), {w, kCommonShareCancelHeight}), UIControlStateHighlighted);
    cancelButton->setTitle("取消", UIControlStateNormal);
    cancelButton->addAction([weak] {
        if (auto p = weak.lock()) p->dismiss();
    }, UIControlEventTouchUpInside);
    contentView->addSubview(cancelButton);
}

void QMCommonShareView::setupWithTitle(const std::string& text, const std::vector<std::string>& titles,
                                       const std::vector<std::shared_ptr<UIImage>>& images, ActionHandle handler) {
    setTitle(text);
    setupItemTitles(titles, images);
    actionHandle = std::move(handler);
}

void QMCommonShareView::setupItemTitles(const std::vector<std::string>& titles, const std::vector<std::shared_ptr<UIImage>>& images) {
    const std::size_t count = std::min(titles.size(), images.size());
    itemTitles.assign(titles.begin(), titles.begin() + long(count));
    itemImages.assign(images.begin(), images.begin() + long(count));
    highlightItemImages.clear();
    itemCount = long(count);
    if (gridView) gridView->reloadData();
}

bool QMCommonShareView::addItemTitle(const std::string& itemTitle, const std::shared_ptr<UIImage>& image,
                                     const std::shared_ptr<UIImage>& highlightImage) {
    if (itemTitle.empty() || !image) return false;
    itemTitles.push_back(itemTitle);
    itemImages.push_back(image);
    highlightItemImages.push_back(highlightImage ? highlightImage : image);
    return true;
}

void QMCommonShareView::setTitle(const std::string& text) {
    title = text;
    titleLabel->setText(text);
}

void QMCommonShareView::setNumOfColumns(unsigned long columns) {
    numOfColumns = columns;
    gridView->numOfColumns = long(columns);
    gridView->reloadData();
}

void QMCommonShareView::setItemSize(CGSize size) {
    itemSize = size;
    gridView->reloadData();
}

void QMCommonShareView::setTitleHeight(long height) {
    titleHeight = height;
    gridView->reloadData();
}

void QMCommonShareView::setFrame(CGRect frame) {
    UIView::setFrame(frame);
    if (contentView) layoutSheet();
}

void QMCommonShareView::layoutSubviews() {
    UIView::layoutSubviews();
    layoutSheet();
}

void QMCommonShareView::layoutSheet() {
    const double w = contentView->frame().size.width;
    topLineView->setFrame({0, 0, w, 1});
    titleLabel->setFrame({20, 1, w - 40, 40});
    upSeparatorView->setFrame({1, 41, w - 2, 0.5});
    gridView->setFrame({0, kCommonShareGridTop, w, 200});
    gridView->numOfColumns = long(numOfColumns);
    gridView->reloadData();
    const double rows = double(gridView->numOfRows);
    const double wanted = (itemSize.height + 10) * rows + 10;
    const double gridHeight = std::min(wanted, kCommonShareGridMax);
    gridView->setFrame({0, kCommonShareGridTop, w, gridHeight});
    gridView->setScrollEnabled(wanted > kCommonShareGridMax);
    const double gridBottom = kCommonShareGridTop + gridHeight;
    cancelSeparatorView->setFrame({0, gridBottom + 1, w, 3});
    cancelButton->setFrame({0, gridBottom + 4, w, kCommonShareCancelHeight});
    const double sheetHeight = 40 + gridHeight + 3 + kCommonShareCancelHeight + 5;
    const CGRect old = contentView->frame();
    const double y = closing_ ? old.origin.y : bounds().size.height - sheetHeight;
    contentView->setFrame({old.origin.x, y, w, sheetHeight});
}

void QMCommonShareView::showInview(const std::shared_ptr<UIView>& view) {
    std::shared_ptr<UIView> host = view;
    if (!host) {
        auto windows = UIApplication::sharedApplication().windows();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            if ((*it)->windowLevel == UIWindowLevelNormal) {
                host = *it;
                break;
            }
    }
    if (!host) return;
    closing_ = false;
    if (!superview()) host->addSubview(sharedAs<UIView>());
    gridView->reloadData();
    auto parent = superview();
    setFrame(parent ? parent->bounds() : host->bounds());
    const CGRect final = contentView->frame();
    CGRect start = final;
    start.origin.y += final.size.height;
    contentView->setFrame(start);
    auto self = sharedAs<QMCommonShareView>();
    UIView::animateWithDuration(0.3, [self, final] {
        self->contentView->setFrame(final);
        self->setBackgroundColor(UIColor::blackColor().colorWithAlphaComponent(0.35));
        self->layoutSheet();
    });
}

void QMCommonShareView::dismissShareViewWithIndex(long index) {
    if (closing_) return;
    closing_ = true;
    auto self = sharedAs<QMCommonShareView>();
    CGRect down = contentView->frame();
    down.origin.y += down.size.height;
    UIView::animateWithDuration(0.3, [self, down] {
        self->contentView->setFrame(down);
        self->setBackgroundColor(UIColor::clearColor());
    }, [self, index](bool) {
        self->removeFromSuperview();
        self->closing_ = false;
        auto handle = self->actionHandle;
        if (handle) handle(index);
    });
}

bool QMCommonShareView::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) {
    return !CGRectContainsPoint(contentView->frame(), touch.locationInView(sharedAs<UIView>()));
}

long QMCommonShareView::numberOfCellsOfGridView(QMCommonGridView&) { return long(itemTitles.size()); }

std::shared_ptr<QMCommonGridViewCell> QMCommonShareView::gridViewCellForGridIndex(QMCommonGridView& grid,
                                                                                  const std::shared_ptr<QMCommonGridViewIndex>& index) {
    auto cell = grid.dequeueReusableCell();
    if (!cell) cell = QMCommonGridViewCell::create(1);
    const auto i = std::size_t(index->rowIndex * grid.numOfColumns + index->columnIndex);
    auto icon = i < itemImages.size() ? itemImages[i] : nullptr;
    cell->iconImageView->setImage(icon);
    if (i < highlightItemImages.size()) {
        cell->iconImageView->setHighlightedImage(highlightItemImages[i]);
        cell->highlightImage = highlightItemImages[i];
    }
    cell->normalImage = icon;
    if (cell->label) {
        cell->label->setText(i < itemTitles.size() ? itemTitles[i] : std::string());
        cell->label->setFont(titleFont);
    }
    return cell;
}

std::optional<double> QMCommonShareView::gridViewWidthForColumnAt(QMCommonGridView&, long) { return itemSize.width; }
std::optional<double> QMCommonShareView::gridViewHeightForRowAt(QMCommonGridView&, long) { return itemSize.height; }
std::optional<double> QMCommonShareView::gridViewSpaceForRowAt(QMCommonGridView&, long) { return 10; }
std::optional<double> QMCommonShareView::gridViewTitleHeightForCellGridIndex(QMCommonGridView&, const std::shared_ptr<QMCommonGridViewIndex>&) {
    return double(titleHeight);
}

void QMCommonShareView::gridViewDidSelectCell(QMCommonGridView& grid, const std::shared_ptr<QMCommonGridViewCell>& cell) {
    if (!cell || !cell->gridIndex) return;
    cell->bSelected = false;
    grid.deselectGridViewCellAtGridIndex(cell->gridIndex);
    dismissShareViewWithIndex(cell->gridIndex->rowIndex * grid.numOfColumns + cell->gridIndex->columnIndex);
}
