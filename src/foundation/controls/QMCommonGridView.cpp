#include "src/foundation/controls/QMCommonGridView.h"

#include <algorithm>

#include "platform/graphics/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <cmath>

// --- cell ------------------------------------------------------------------------------

std::shared_ptr<QMCommonGridViewCell> QMCommonGridViewCell::create(long style) {
    auto cell = std::make_shared<QMCommonGridViewCell>(style);
    cell->build();
    return cell;
}

QMCommonGridViewCell::QMCommonGridViewCell(long style) : cellStyle(style) {}

void QMCommonGridViewCell::build() {
    bSelected = false;
    backgroundView = std::make_shared<UIView>(bounds());
    backgroundView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    backgroundView->userInteractionEnabled = false;
    addSubview(backgroundView);

    touchBtn = UIButton::buttonWithType(UIButtonType::Custom);
    touchBtn->setFrame(bounds());
    touchBtn->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    touchBtn->addAction(guarded(this, [](auto& cell) {
        if (auto d = cell.delegate.lock()) d->cellSelected(cell.template self<QMCommonGridViewCell>());
    }), UIControlEventTouchUpInside);
    // A pressed button shows the icon's highlighted picture.
    touchBtn->addAction(guarded(this, [](auto& cell) { cell.iconImageView->setHighlighted(true); }), UIControlEventTouchDown);
    touchBtn->addAction(guarded(this, [](auto& cell) { cell.iconImageView->setHighlighted(false); }),
                        UIControlEventTouchUpInside | UIControlEventTouchUpOutside | UIControlEventTouchCancel);
    addSubview(touchBtn);

    iconImageView = std::make_shared<UIImageView>();
    iconImageView->contentMode = UIViewContentMode::ScaleAspectFit;
    iconImageView->autoresizingMask = UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin;
    iconImageView->userInteractionEnabled = false;
    if (cellStyle == 1) {
        label = std::make_shared<UILabel>();
        label->setFont(UIFont::systemFontOfSize(12));
        label->setTextAlignment(NSTextAlignment::Center);
        label->setBackgroundColor(UIColor::clearColor());
        label->autoresizingMask = UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin;
        label->userInteractionEnabled = false;
        titleHeight = 12;
        addSubview(label);
    }
    iconImageView->setFrame(bounds());
    addSubview(iconImageView);
}

void QMCommonGridViewCell::setSelectedBackgroundView(const std::shared_ptr<UIView>& view) {
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = view;
    if (view) {
        addSubview(view);
        sendSubviewToBack(view);
    }
}

void QMCommonGridViewCell::setFrame(CGRect f) {
    UIView::setFrame(f);
    if (!backgroundView) return;
    const CGRect b = bounds();
    backgroundView->setFrame(b);
    sendSubviewToBack(backgroundView);
    if (cellStyle == 1 && label) {
        // A title line taller than its strip is centred on the strip instead of being cut.
        const CGFloat line = std::max<CGFloat>({titleHeight, label->font()->lineHeight(), label->sizeThatFits({b.size.width, 0}).height});
        label->setFrame({0, b.size.height - titleHeight - (line - titleHeight) / 2, b.size.width, line});
        const CGFloat side = b.size.height - titleHeight - 4;
        iconImageView->setFrame({(b.size.width - side) / 2, 0, side, side});
    } else {
        iconImageView->setFrame(b);
    }
}

// --- grid ------------------------------------------------------------------------------

std::shared_ptr<QMCommonGridView> QMCommonGridView::create(CGRect frame) {
    auto grid = std::make_shared<QMCommonGridView>(frame);
    grid->initTableViewPropety();
    return grid;
}

QMCommonGridView::QMCommonGridView(CGRect frame) : UITableView(frame, UITableViewStyle::Plain) {}

// The grid is its own table's data source and delegate: rows of cells without separators, four
// columns until the owner says otherwise.
void QMCommonGridView::initTableViewPropety() {
    setDataSourceAndDelegate(self<QMCommonGridView>());
    separatorStyle = UITableViewCellSeparatorStyle::None;
    numOfColumns = 4;
}

double QMCommonGridView::columnWidth(long column) {
    auto d = gridViewDelegate.lock();
    auto w = d ? d->gridViewWidthForColumnAt(*this, column) : std::nullopt;
    return w.value_or(80);
}

std::shared_ptr<QMCommonGridViewCell> QMCommonGridView::dequeueReusableCell() {
    auto cell = reuseSlot_;
    reuseSlot_.reset();
    return cell;
}

std::shared_ptr<QMCommonGridViewCell> QMCommonGridView::getGridViewCellWithGridIndex(const std::shared_ptr<QMCommonGridViewIndex>& index) {
    if (!index || index->rowIndex >= numOfRows) return nullptr;
    auto row = cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index->rowIndex, 0));
    if (!row) return nullptr;
    const auto& cells = row->contentView()->subviews();
    if (index->columnIndex < 0 || std::size_t(index->columnIndex) >= cells.size()) return nullptr;
    return std::dynamic_pointer_cast<QMCommonGridViewCell>(cells[std::size_t(index->columnIndex)]);
}

void QMCommonGridView::selectGridViewCellAtGridIndex(const std::shared_ptr<QMCommonGridViewIndex>& index) {
    if (!index) return;
    selectedIndex = std::make_shared<QMCommonGridViewIndex>(*index);
    if (auto cell = getGridViewCellWithGridIndex(index)) cell->bSelected = true;
}

void QMCommonGridView::deselectGridViewCellAtGridIndex(const std::shared_ptr<QMCommonGridViewIndex>& index) {
    if (auto cell = getGridViewCellWithGridIndex(index)) cell->bSelected = false;
}

NSInteger QMCommonGridView::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    auto d = gridViewDelegate.lock();
    if (!d) return 0;
    double sum = 0;
    for (long c = 0; c < numOfColumns; ++c) {
        sum += columnWidth(c);
        if (sum > bounds().size.width) {
            numOfColumns = c == 0 ? 1 : c;
            break;
        }
    }
    const long cells = d->numberOfCellsOfGridView(*this);
    numOfRows = cells / numOfColumns + (cells % numOfColumns ? 1 : 0);
    return numOfRows;
}

std::optional<CGFloat> QMCommonGridView::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto d = gridViewDelegate.lock();
    auto height = d ? d->gridViewHeightForRowAt(*this, indexPath.row) : std::nullopt;
    if (!height) return 80;
    return d->gridViewSpaceForRowAt(*this, indexPath.row).value_or(0) + *height;
}

QMCommonGridViewRow::QMCommonGridViewRow(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
    selectionStyle = UITableViewCellSelectionStyle::None;
    userInteractionEnabled = true;
    setBackgroundColor(UIColor::clearColor());
}

std::optional<CGFloat> QMCommonGridView::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 0; }

std::shared_ptr<UITableViewCell> QMCommonGridView::tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    std::shared_ptr<UITableViewCell> row = tableView.dequeueReusableCellWithIdentifier(QMCommonGridViewRow::kReuseIdentifier);
    if (!row) row = std::make_shared<QMCommonGridViewRow>(UITableViewCellStyle::Default, QMCommonGridViewRow::kReuseIdentifier);
    auto d = gridViewDelegate.lock();
    if (!d) return row;
    const long r = indexPath.row;
    const long cells = d->numberOfCellsOfGridView(*this);
    const double h = d->gridViewHeightForRowAt(*this, r).value_or(80);
    auto content = row->contentView();
    double total = 0;
    for (long c = 0; c < numOfColumns; ++c) total += columnWidth(c);
    double gap = (bounds().size.width - total) / double(numOfColumns + 1);
    if (gap <= 0) gap = 0;
    double x = 0;
    for (long c = 0; c < numOfColumns; ++c) {
        const auto& existing = content->subviews();
        auto current = std::size_t(c) < existing.size() ? std::dynamic_pointer_cast<QMCommonGridViewCell>(existing[std::size_t(c)]) : nullptr;
        if (r * numOfColumns + c < cells) {
            reuseSlot_ = current;
            auto index = QMCommonGridViewIndex::gridViewIndexWithRow(r, c);
            auto cell = d->gridViewCellForGridIndex(*this, index);
            reuseSlot_.reset();
            if (!cell) continue;
            if (cell->superview() != content) {
                cell->removeFromSuperview();
                content->addSubview(cell);
            }
            cell->setHidden(false);
            cell->gridIndex = index;
            cell->delegate = self<QMCommonGridViewCellDelegate>();
            cell->bSelected = index->isEqualIndex(selectedIndex);
            if (auto t = d->gridViewTitleHeightForCellGridIndex(*this, index)) cell->titleHeight = *t;
            const double w = columnWidth(c);
            const double y = d->gridViewSpaceForRowAt(*this, r).value_or(0);
            cell->setFrame({x + gap, y, w, h});
            x += w + gap;
        } else if (current) {
            current->setHidden(true);
        }
    }
    return row;
}

void QMCommonGridView::cellSelected(const std::shared_ptr<QMCommonGridViewCell>& cell) {
    if (!cell) return;
    if (!cell->gridIndex || !cell->gridIndex->isEqualIndex(selectedIndex)) {
        if (auto previous = getGridViewCellWithGridIndex(selectedIndex)) previous->bSelected = false;
        if (cell->gridIndex) selectedIndex = std::make_shared<QMCommonGridViewIndex>(*cell->gridIndex);
    }
    if (auto d = gridViewDelegate.lock()) d->gridViewDidSelectCell(*this, cell);
}
