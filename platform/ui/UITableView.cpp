#include "platform/ui/UITableView.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>
#include <stdexcept>

// A batch of edits, in the index paths the platform expects: deletions and reloads in the
// old numbering, insertions in the new one.
struct UITableView::Update {
    std::vector<NSIndexPath> insertedRows, deletedRows, reloadedRows;
    std::set<NSInteger> insertedSections, deletedSections, reloadedSections;
    std::vector<std::pair<NSIndexPath, NSIndexPath>> moves;
    bool empty() const {
        return insertedRows.empty() && deletedRows.empty() && reloadedRows.empty() && insertedSections.empty() &&
               deletedSections.empty() && reloadedSections.empty() && moves.empty();
    }
};

UITableView::UITableView(CGRect frame, UITableViewStyle style) : UIScrollView(frame), style_(style) {
    alwaysBounceVertical = true;
    setBackgroundColor(style == UITableViewStyle::Grouped ? UIColor::groupTableViewBackgroundColor() : UIColor::whiteColor());
}

UITableView::~UITableView() = default;

std::shared_ptr<UITableViewDelegate> UITableView::tableDelegate() const {
    return std::dynamic_pointer_cast<UITableViewDelegate>(delegate.lock());
}

void UITableView::didMoveToWindow() {
    UIScrollView::didMoveToWindow();
    if (window() && !loaded_) setNeedsLayout();
    if (window()) {
        // Swipe-to-delete: a left swipe over a row shows its actions.
        bool has = std::any_of(gestureRecognizers().begin(), gestureRecognizers().end(),
                               [](auto& g) { return dynamic_cast<UISwipeGestureRecognizer*>(g.get()) != nullptr; });
        if (!has) {
            auto swipe = std::make_shared<UISwipeGestureRecognizer>();
            swipe->direction = UISwipeGestureRecognizerDirectionLeft;
            std::weak_ptr<UITableView> weak = std::static_pointer_cast<UITableView>(shared_from_this());
            std::weak_ptr<UISwipeGestureRecognizer> weakSwipe = swipe;
            swipe->addAction([weak, weakSwipe] {
                auto self = weak.lock();
                auto g = weakSwipe.lock();
                if (!self || !g) return;
                if (auto ip = self->indexPathForRowAtPoint(g->locationInView(self))) self->showSwipeActionsForRowAtIndexPath(*ip);
            });
            addGestureRecognizer(swipe);
            // The swipe wins over the pan when it can.
            panGestureRecognizer()->requireGestureRecognizerToFail(swipe);
        }
    }
}

// ---------------------------------------------------------------- reuse

void UITableView::registerClass(const std::string& id, CellFactory factory) { factories_[id] = std::move(factory); }

void UITableView::registerHeaderFooterClass(const std::string& id, HeaderFooterFactory factory) {
    headerFactories_[id] = std::move(factory);
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(const std::string& id) {
    auto& pool = reusePool_[id];
    if (!pool.empty()) {
        auto cell = pool.back();
        pool.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    auto it = factories_.find(id);
    if (it == factories_.end()) return nullptr;
    return it->second(id);
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(const std::string& id, const NSIndexPath&) {
    if (!factories_.count(id) && reusePool_[id].empty())
        throw std::logic_error("unable to dequeue a cell with identifier \"" + id + "\": register a class for it first");
    return dequeueReusableCellWithIdentifier(id);
}

std::shared_ptr<UITableViewHeaderFooterView> UITableView::dequeueReusableHeaderFooterViewWithIdentifier(const std::string& id) {
    auto& pool = headerPool_[id];
    if (!pool.empty()) {
        auto v = pool.back();
        pool.pop_back();
        v->prepareForReuse();
        return v;
    }
    auto it = headerFactories_.find(id);
    if (it == headerFactories_.end()) return nullptr;
    return it->second(id);
}

void UITableView::enqueue(const std::shared_ptr<UITableViewCell>& cell) {
    cell->removeFromSuperview();
    cell->hideActionButtons();
    cell->setSelected(false);
    cell->setHighlighted(false);
    if (!cell->reuseIdentifier().empty()) reusePool_[cell->reuseIdentifier()].push_back(cell);
}

// ---------------------------------------------------------------- layout model

CGFloat UITableView::headerHeightFor(NSInteger s) const {
    if (auto d = tableDelegate())
        if (auto h = d->tableViewHeightForHeaderInSection(const_cast<UITableView&>(*this), s)) return std::max<CGFloat>(0, *h);
    if (sectionHeaderHeight >= 0) return sectionHeaderHeight;
    auto ds = dataSource.lock();
    bool titled = ds && ds->tableViewTitleForHeaderInSection(const_cast<UITableView&>(*this), s).has_value();
    if (titled) return style_ == UITableViewStyle::Grouped ? 38 : 28;
    return style_ == UITableViewStyle::Grouped ? 18 : 0;
}

CGFloat UITableView::footerHeightFor(NSInteger s) const {
    if (auto d = tableDelegate())
        if (auto h = d->tableViewHeightForFooterInSection(const_cast<UITableView&>(*this), s)) return std::max<CGFloat>(0, *h);
    if (sectionFooterHeight >= 0) return sectionFooterHeight;
    auto ds = dataSource.lock();
    bool titled = ds && ds->tableViewTitleForFooterInSection(const_cast<UITableView&>(*this), s).has_value();
    if (titled) return style_ == UITableViewStyle::Grouped ? 38 : 28;
    return style_ == UITableViewStyle::Grouped ? 18 : 0;
}

CGFloat UITableView::rowHeightFor(const NSIndexPath& ip, bool* known) const {
    auto self = const_cast<UITableView*>(this);
    auto d = tableDelegate();
    *known = true;
    if (estimatedRowHeight > 0 && known) {
        // With estimates, real heights are asked for only when rows come into view.
        *known = false;
        if (d)
            if (auto e = d->tableViewEstimatedHeightForRowAtIndexPath(*self, ip)) return *e;
        return estimatedRowHeight;
    }
    if (d)
        if (auto h = d->tableViewHeightForRowAtIndexPath(*self, ip)) return std::max<CGFloat>(0, *h);
    return rowHeight;
}

void UITableView::ensureLoaded() const {
    if (!loaded_) const_cast<UITableView*>(this)->rebuildLayout();
}

void UITableView::rebuildLayout() {
    loaded_ = true;
    auto ds = dataSource.lock();
    NSInteger n = ds ? std::max<NSInteger>(0, ds->numberOfSectionsInTableView(*this)) : 0;
    sections_.assign(std::size_t(n), {});
    std::size_t total = 0;
    for (NSInteger s = 0; s < n; ++s) {
        auto& sec = sections_[std::size_t(s)];
        sec.rows = std::max<NSInteger>(0, ds->tableViewNumberOfRowsInSection(*this, s));
        sec.firstRow = total;
        total += std::size_t(sec.rows);
        sec.headerHeight = headerHeightFor(s);
        sec.footerHeight = footerHeightFor(s);
    }
    rowHeight_.assign(total, 0);
    heightKnown_.assign(total, true);
    rowTop_.assign(total, 0);
    for (NSInteger s = 0; s < n; ++s) {
        auto& sec = sections_[std::size_t(s)];
        for (NSInteger r = 0; r < sec.rows; ++r) {
            bool known = true;
            std::size_t g = sec.firstRow + std::size_t(r);
            rowHeight_[g] = rowHeightFor({s, r}, &known);
            heightKnown_[g] = known;
        }
    }
    indexTitles_ = ds ? ds->sectionIndexTitlesForTableView(*this) : std::vector<std::string>{};
    recomputeOffsets(0);
}

void UITableView::recomputeOffsets(std::size_t) {
    contentTop_ = tableHeaderView_ ? tableHeaderView_->frame().size.height : 0;
    CGFloat y = contentTop_;
    for (auto& sec : sections_) {
        sec.top = y;
        y += sec.headerHeight;
        for (NSInteger r = 0; r < sec.rows; ++r) {
            std::size_t g = sec.firstRow + std::size_t(r);
            rowTop_[g] = y;
            y += rowHeight_[g];
        }
        y += sec.footerHeight;
        sec.bottom = y;
    }
    if (tableFooterView_) y += tableFooterView_->frame().size.height;
    CGSize cs{bounds().size.width, y};
    if (!(contentSize() == cs)) setContentSize(cs);
}

bool UITableView::validIndexPath(const NSIndexPath& ip) const {
    return ip.section >= 0 && std::size_t(ip.section) < sections_.size() && ip.row >= 0 && ip.row < sections_[std::size_t(ip.section)].rows;
}

NSInteger UITableView::numberOfSections() const {
    ensureLoaded();
    return NSInteger(sections_.size());
}

NSInteger UITableView::numberOfRowsInSection(NSInteger s) const {
    ensureLoaded();
    if (s < 0 || std::size_t(s) >= sections_.size()) return 0;
    return sections_[std::size_t(s)].rows;
}

CGRect UITableView::rectForRowAtIndexPath(const NSIndexPath& ip) const {
    ensureLoaded();
    if (!validIndexPath(ip)) return CGRectZero;
    std::size_t g = globalRow(ip);
    return {{0, rowTop_[g]}, {bounds().size.width, rowHeight_[g]}};
}

CGRect UITableView::rectForSection(NSInteger s) const {
    ensureLoaded();
    if (s < 0 || std::size_t(s) >= sections_.size()) return CGRectZero;
    auto& sec = sections_[std::size_t(s)];
    return {{0, sec.top}, {bounds().size.width, sec.bottom - sec.top}};
}

CGRect UITableView::rectForHeaderInSection(NSInteger s) const {
    ensureLoaded();
    if (s < 0 || std::size_t(s) >= sections_.size()) return CGRectZero;
    auto& sec = sections_[std::size_t(s)];
    return {{0, sec.top}, {bounds().size.width, sec.headerHeight}};
}

CGRect UITableView::rectForFooterInSection(NSInteger s) const {
    ensureLoaded();
    if (s < 0 || std::size_t(s) >= sections_.size()) return CGRectZero;
    auto& sec = sections_[std::size_t(s)];
    return {{0, sec.bottom - sec.footerHeight}, {bounds().size.width, sec.footerHeight}};
}

std::optional<NSIndexPath> UITableView::indexPathForRowAtPoint(CGPoint p) const {
    ensureLoaded();
    if (p.x < 0 || p.x >= bounds().size.width) return std::nullopt;
    // The section whose span holds y, then the row within it, by binary search.
    auto it = std::upper_bound(sections_.begin(), sections_.end(), p.y, [](CGFloat y, const Section& s) { return y < s.top; });
    if (it == sections_.begin()) return std::nullopt;
    --it;
    if (p.y >= it->bottom || it->rows == 0) return std::nullopt;
    auto first = rowTop_.begin() + long(it->firstRow);
    auto last = first + it->rows;
    auto r = std::upper_bound(first, last, p.y);
    if (r == first) return std::nullopt;   // in the header
    std::size_t g = std::size_t(r - rowTop_.begin()) - 1;
    if (p.y >= rowTop_[g] + rowHeight_[g]) return std::nullopt;   // in the footer
    return NSIndexPath{NSInteger(it - sections_.begin()), NSInteger(g - it->firstRow)};
}

std::vector<NSIndexPath> UITableView::indexPathsForRowsInRect(CGRect rect) const {
    ensureLoaded();
    std::vector<NSIndexPath> out;
    CGFloat minY = CGRectGetMinY(rect), maxY = CGRectGetMaxY(rect);
    if (rect.size.height <= 0) return out;
    auto it = std::upper_bound(sections_.begin(), sections_.end(), minY, [](CGFloat y, const Section& s) { return y < s.top; });
    if (it != sections_.begin()) --it;
    for (; it != sections_.end() && it->top < maxY; ++it) {
        if (it->bottom <= minY || it->rows == 0) continue;
        auto first = rowTop_.begin() + long(it->firstRow);
        auto last = first + it->rows;
        // First row whose bottom lies below minY.
        auto r = std::upper_bound(first, last, minY);
        if (r != first) --r;
        for (; r != last && *r < maxY; ++r) {
            std::size_t g = std::size_t(r - rowTop_.begin());
            if (rowTop_[g] + rowHeight_[g] <= minY) continue;
            out.push_back({NSInteger(it - sections_.begin()), NSInteger(g - it->firstRow)});
        }
    }
    return out;
}

// ---------------------------------------------------------------- visible rows

void UITableView::placeTableHeaderFooter() {
    CGFloat w = bounds().size.width;
    if (tableHeaderView_) {
        if (tableHeaderView_->superview().get() != this) insertSubview(tableHeaderView_, 0);
        tableHeaderView_->setFrame({{0, 0}, {w, tableHeaderView_->frame().size.height}});
    }
    if (tableFooterView_) {
        if (tableFooterView_->superview().get() != this) insertSubview(tableFooterView_, 0);
        CGFloat top = sections_.empty() ? contentTop_ : sections_.back().bottom;
        tableFooterView_->setFrame({{0, top}, {w, tableFooterView_->frame().size.height}});
    }
}

std::shared_ptr<UIView> UITableView::makeHeaderFooter(NSInteger s, bool header) {
    auto d = tableDelegate();
    std::shared_ptr<UIView> v;
    if (d) v = header ? d->tableViewViewForHeaderInSection(*this, s) : d->tableViewViewForFooterInSection(*this, s);
    if (v) return v;
    auto ds = dataSource.lock();
    std::optional<std::string> title;
    if (ds) title = header ? ds->tableViewTitleForHeaderInSection(*this, s) : ds->tableViewTitleForFooterInSection(*this, s);
    if (!title) return nullptr;
    auto hf = std::make_shared<UITableViewHeaderFooterView>();
    hf->textLabel()->setText(*title);
    if (style_ == UITableViewStyle::Plain) hf->setBackgroundColor(UIColor::colorWithRed(247 / 255.0, 247 / 255.0, 247 / 255.0, 1));
    return hf;
}

void UITableView::layoutVisible() {
    if (layingOut_) return;
    layingOut_ = true;
    ensureLoaded();
    auto ds = dataSource.lock();
    auto d = tableDelegate();
    CGRect visibleRect = bounds();
    // Rows with estimated heights get their real height as they come into view; that can
    // move later rows, so settle it before placing cells.
    for (int pass = 0; pass < 3 && estimatedRowHeight > 0; ++pass) {
        bool changed = false;
        for (auto& ip : indexPathsForRowsInRect(visibleRect)) {
            std::size_t g = globalRow(ip);
            if (heightKnown_[g]) continue;
            heightKnown_[g] = true;
            CGFloat h = rowHeight;
            if (d)
                if (auto hh = d->tableViewHeightForRowAtIndexPath(*this, ip)) h = *hh;
            if (h != rowHeight_[g]) {
                rowHeight_[g] = h;
                changed = true;
            }
        }
        if (!changed) break;
        recomputeOffsets(0);
    }
    auto wanted = indexPathsForRowsInRect(visibleRect);
    std::set<NSIndexPath> wantedSet(wanted.begin(), wanted.end());
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (!wantedSet.count(it->first)) {
            auto cell = it->second;
            NSIndexPath ip = it->first;
            it = visible_.erase(it);
            enqueue(cell);
            if (d) d->tableViewDidEndDisplayingCell(*this, cell, ip);
        } else {
            ++it;
        }
    }
    CGFloat w = bounds().size.width;
    for (auto& ip : wanted) {
        auto it = visible_.find(ip);
        std::shared_ptr<UITableViewCell> cell;
        bool fresh = false;
        if (it != visible_.end()) {
            cell = it->second;
        } else if (ds) {
            cell = ds->tableViewCellForRowAtIndexPath(*this, ip);
            if (!cell) {
                // The platform raises here; an empty row is drawn instead and the fault logged.
                std::cerr << "UITableView: the data source gave no cell for row " << ip.row << " of section " << ip.section << "\n";
                cell = std::make_shared<UITableViewCell>();
            }
            visible_[ip] = cell;
            fresh = true;
            if (seenCells_.insert(cell.get()).second) ++cellsCreated_;
        }
        if (!cell) continue;
        std::size_t g = globalRow(ip);
        cell->setFrame({{0, rowTop_[g]}, {w, rowHeight_[g]}});
        if (fresh) {
            cell->showsSeparator = separatorStyle != UITableViewCellSeparatorStyle::None;
            // A cell that keeps the default inset draws its separator at the table's inset.
            const UIEdgeInsets standard{0, 15, 0, 0};
            const UIEdgeInsets own = cell->separatorInset;
            if (own.top == standard.top && own.left == standard.left && own.bottom == standard.bottom && own.right == standard.right)
                cell->separatorInset = separatorInset;
            cell->showsEditingSelectionMark = allowsMultipleSelectionDuringEditing;
            cell->setEditing(editing_);
            cell->setSelected(selected_.count(ip) > 0);
            if (cell->superview().get() != this) insertSubview(cell, 0);
            if (d) d->tableViewWillDisplayCell(*this, cell, ip);
        }
    }
    // Headers and footers of the sections in view; plain tables keep a section's header at
    // the top while its rows scroll under it.
    CGFloat minY = CGRectGetMinY(visibleRect) + contentInset().top, maxY = CGRectGetMaxY(visibleRect);
    std::map<NSInteger, std::shared_ptr<UIView>> headers, footers;
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        auto& sec = sections_[s];
        if (sec.bottom <= CGRectGetMinY(visibleRect) || sec.top >= maxY) continue;
        auto place = [&](bool header, std::map<NSInteger, std::shared_ptr<UIView>>& seen,
                         std::map<NSInteger, std::shared_ptr<UIView>>& old) {
            CGFloat h = header ? sec.headerHeight : sec.footerHeight;
            if (h <= 0) return;
            std::shared_ptr<UIView> v;
            auto it = old.find(NSInteger(s));
            if (it != old.end()) v = it->second;
            else {
                v = makeHeaderFooter(NSInteger(s), header);
                if (!v) return;
                if (header && d) d->tableViewWillDisplayHeaderView(*this, v, NSInteger(s));
            }
            CGFloat y = header ? sec.top : sec.bottom - sec.footerHeight;
            if (header && style_ == UITableViewStyle::Plain) y = std::clamp(minY, sec.top, std::max(sec.top, sec.bottom - h - sec.footerHeight));
            v->setFrame({{0, y}, {w, h}});
            if (v->superview().get() != this) addSubview(v);
            else bringSubviewToFront(v);
            seen[NSInteger(s)] = v;
        };
        place(true, headers, visibleHeaders_);
        place(false, footers, visibleFooters_);
    }
    // Headers and footers that scrolled away go back to their pool when they are reusable.
    auto retire = [this](const std::shared_ptr<UIView>& v) {
        v->removeFromSuperview();
        if (auto hf = std::dynamic_pointer_cast<UITableViewHeaderFooterView>(v); hf && !hf->reuseIdentifier().empty())
            headerPool_[hf->reuseIdentifier()].push_back(hf);
    };
    for (auto& [s, v] : visibleHeaders_) if (!headers.count(s)) retire(v);
    for (auto& [s, v] : visibleFooters_) if (!footers.count(s)) retire(v);
    visibleHeaders_ = std::move(headers);
    visibleFooters_ = std::move(footers);
    placeTableHeaderFooter();
    placeSectionIndex();
    layingOut_ = false;
}

namespace {

// The section index along the table's right edge: its titles stacked in the middle of what
// shows, above the rows. A touch on a title, or a finger moving over them, brings that
// title's section to the top.
class TableSectionIndexView : public UIView {
public:
    static constexpr CGFloat kWidth = 16, kTitleHeight = 15;
    std::weak_ptr<UITableView> table;

    void setTitles(const std::vector<std::string>& titles, const UIColor& colour) {
        if (titles != titles_) {
            for (auto& label : labels_) label->removeFromSuperview();
            labels_.clear();
            for (const auto& title : titles) {
                auto label = std::make_shared<UILabel>();
                label->setText(title);
                label->setFont(UIFont::boldSystemFontOfSize(11));
                label->setTextAlignment(NSTextAlignment::Center);
                label->userInteractionEnabled = false;
                addSubview(label);
                labels_.push_back(label);
            }
            titles_ = titles;
        }
        for (auto& label : labels_) label->setTextColor(colour);
        const CGFloat top = (bounds().size.height - kTitleHeight * CGFloat(labels_.size())) / 2;
        for (std::size_t i = 0; i < labels_.size(); ++i) labels_[i]->setFrame({0, top + kTitleHeight * CGFloat(i), kWidth, kTitleHeight});
    }
    void touchesBegan(const UITouchSet& touches, UIEvent*) override { choose(touches); }
    void touchesMoved(const UITouchSet& touches, UIEvent*) override { choose(touches); }

private:
    void choose(const UITouchSet& touches) {
        auto owner = table.lock();
        if (!owner || touches.empty() || labels_.empty()) return;
        const CGFloat y = touches.front()->locationInView(sharedAs<UIView>()).y;
        const CGFloat top = labels_.front()->frame().origin.y;
        const long index = std::clamp(long(std::floor((y - top) / kTitleHeight)), 0L, long(labels_.size()) - 1);
        owner->selectSectionIndexTitle(NSInteger(index));
    }
    std::vector<std::string> titles_;
    std::vector<std::shared_ptr<UILabel>> labels_;
};

}  // namespace

void UITableView::placeSectionIndex() {
    if (indexTitles_.empty()) {
        if (sectionIndexView_) sectionIndexView_->removeFromSuperview();
        sectionIndexView_.reset();
        return;
    }
    auto strip = std::dynamic_pointer_cast<TableSectionIndexView>(sectionIndexView_);
    if (!strip) {
        strip = std::make_shared<TableSectionIndexView>();
        strip->table = std::static_pointer_cast<UITableView>(shared_from_this());
        sectionIndexView_ = strip;
    }
    const CGRect b = bounds();
    const UIEdgeInsets inset = contentInset();
    strip->setFrame({b.origin.x + b.size.width - TableSectionIndexView::kWidth, b.origin.y + inset.top, TableSectionIndexView::kWidth,
                     std::max<CGFloat>(0, b.size.height - inset.top - inset.bottom)});
    strip->setBackgroundColor(sectionIndexBackgroundColor.value_or(UIColor::clearColor()));
    strip->setTitles(indexTitles_, sectionIndexColor.value_or(tintColor().value_or(UIColor::colorWithRed(0, 0x7A / 255.0, 1, 1))));
    if (strip->superview().get() != this) addSubview(strip);
    else bringSubviewToFront(strip);
}

void UITableView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    if (!loaded_) rebuildLayout();
    layoutVisible();
}

void UITableView::contentOffsetDidChange() {
    if (loaded_) layoutVisible();
}

void UITableView::boundsSizeDidChange(CGSize oldSize) {
    UIScrollView::boundsSizeDidChange(oldSize);
    if (loaded_ && oldSize.width != bounds().size.width) recomputeOffsets(0);
}

std::shared_ptr<UITableViewCell> UITableView::cellForRowAtIndexPath(const NSIndexPath& ip) {
    layoutVisible();
    auto it = visible_.find(ip);
    return it == visible_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<UITableViewCell>> UITableView::visibleCells() {
    layoutVisible();
    std::vector<std::shared_ptr<UITableViewCell>> out;
    for (auto& [ip, c] : visible_) out.push_back(c);
    return out;
}

std::vector<NSIndexPath> UITableView::indexPathsForVisibleRows() {
    layoutVisible();
    std::vector<NSIndexPath> out;
    for (auto& [ip, c] : visible_) out.push_back(ip);
    return out;
}

std::optional<NSIndexPath> UITableView::indexPathForCell(const std::shared_ptr<UITableViewCell>& cell) const {
    for (auto& [ip, c] : visible_)
        if (c == cell) return ip;
    return std::nullopt;
}

std::shared_ptr<UIView> UITableView::headerViewForSection(NSInteger s) {
    layoutVisible();
    auto it = visibleHeaders_.find(s);
    return it == visibleHeaders_.end() ? nullptr : it->second;
}

std::shared_ptr<UIView> UITableView::footerViewForSection(NSInteger s) {
    layoutVisible();
    auto it = visibleFooters_.find(s);
    return it == visibleFooters_.end() ? nullptr : it->second;
}

void UITableView::setTableHeaderView(const std::shared_ptr<UIView>& v) {
    if (tableHeaderView_ && tableHeaderView_ != v) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = v;
    if (loaded_) {
        recomputeOffsets(0);
        layoutVisible();
    }
}

void UITableView::setTableFooterView(const std::shared_ptr<UIView>& v) {
    if (tableFooterView_ && tableFooterView_ != v) tableFooterView_->removeFromSuperview();
    tableFooterView_ = v;
    if (loaded_) {
        recomputeOffsets(0);
        layoutVisible();
    }
}

void UITableView::scrollToRowAtIndexPath(const NSIndexPath& ip, UITableViewScrollPosition position, bool animated) {
    ensureLoaded();
    if (!validIndexPath(ip)) {
        std::cerr << "UITableView: scroll to a row that does not exist (row " << ip.row << ", section " << ip.section << ") ignored\n";
        return;
    }
    CGRect r = rectForRowAtIndexPath(ip);
    CGFloat h = bounds().size.height;
    CGFloat y = contentOffset().y;
    switch (position) {
    case UITableViewScrollPosition::Top: y = r.origin.y - contentInset().top; break;
    case UITableViewScrollPosition::Middle: y = CGRectGetMidY(r) - h / 2; break;
    case UITableViewScrollPosition::Bottom: y = CGRectGetMaxY(r) - h + contentInset().bottom; break;
    case UITableViewScrollPosition::None:
        if (r.origin.y < y + contentInset().top) y = r.origin.y - contentInset().top;
        else if (CGRectGetMaxY(r) > y + h - contentInset().bottom) y = CGRectGetMaxY(r) - h + contentInset().bottom;
        break;
    }
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({contentOffset().x, y}, animated);
}

// ---------------------------------------------------------------- reloads and edits

void UITableView::reloadData() {
    for (auto& [ip, c] : visible_) enqueue(c);
    visible_.clear();
    for (auto& [s, v] : visibleHeaders_) v->removeFromSuperview();
    for (auto& [s, v] : visibleFooters_) v->removeFromSuperview();
    visibleHeaders_.clear();
    visibleFooters_.clear();
    selected_.clear();
    swipedRow_.reset();
    pending_.reset();
    updateDepth_ = 0;
    rebuildLayout();
    // An offset past the new end comes back inside the content.
    CGPoint o = contentOffset();
    CGPoint mx = maximumContentOffset();
    if (o.y > mx.y) setContentOffset({o.x, mx.y});
    layoutVisible();
}

void UITableView::beginUpdates() {
    if (updateDepth_++ == 0) pending_ = std::make_unique<Update>();
}

void UITableView::endUpdates() {
    if (updateDepth_ == 0) return;
    if (--updateDepth_ > 0) return;
    auto u = std::move(pending_);
    if (u) applyUpdate(*u);
}

namespace {
template <class F> void batch(UITableView& t, F&& f) {
    t.beginUpdates();
    f();
    t.endUpdates();
}
}  // namespace

void UITableView::insertRowsAtIndexPaths(const std::vector<NSIndexPath>& ips, UITableViewRowAnimation) {
    batch(*this, [&] { for (auto& ip : ips) pending_->insertedRows.push_back(ip); });
}
void UITableView::deleteRowsAtIndexPaths(const std::vector<NSIndexPath>& ips, UITableViewRowAnimation) {
    batch(*this, [&] { for (auto& ip : ips) pending_->deletedRows.push_back(ip); });
}
void UITableView::reloadRowsAtIndexPaths(const std::vector<NSIndexPath>& ips, UITableViewRowAnimation) {
    batch(*this, [&] { for (auto& ip : ips) pending_->reloadedRows.push_back(ip); });
}
void UITableView::insertSections(const std::set<NSInteger>& s, UITableViewRowAnimation) {
    batch(*this, [&] { pending_->insertedSections.insert(s.begin(), s.end()); });
}
void UITableView::deleteSections(const std::set<NSInteger>& s, UITableViewRowAnimation) {
    batch(*this, [&] { pending_->deletedSections.insert(s.begin(), s.end()); });
}
void UITableView::reloadSections(const std::set<NSInteger>& s, UITableViewRowAnimation) {
    batch(*this, [&] { pending_->reloadedSections.insert(s.begin(), s.end()); });
}
void UITableView::moveRowAtIndexPath(const NSIndexPath& from, const NSIndexPath& to) {
    batch(*this, [&] { pending_->moves.push_back({from, to}); });
}

void UITableView::applyUpdate(Update& u) {
    if (u.empty()) return;
    if (!loaded_) {
        // Nothing shown yet: the data source is simply read when the table first lays out.
        return;
    }
    auto ds = dataSource.lock();
    std::ostringstream err;
    std::vector<NSInteger> oldRows;
    for (auto& s : sections_) oldRows.push_back(s.rows);
    NSInteger oldCount = NSInteger(oldRows.size());
    NSInteger newCount = ds ? ds->numberOfSectionsInTableView(*this) : 0;
    NSInteger expected = oldCount - NSInteger(u.deletedSections.size()) + NSInteger(u.insertedSections.size());
    for (auto s : u.deletedSections)
        if (s < 0 || s >= oldCount) err << "deleted section " << s << " does not exist (" << oldCount << " sections); ";
    for (auto s : u.insertedSections)
        if (s < 0 || s >= newCount) err << "inserted section " << s << " is past the new " << newCount << " sections; ";
    if (newCount != expected)
        err << "the number of sections is " << newCount << " but should be " << expected << " (" << oldCount << " before, "
            << u.insertedSections.size() << " inserted, " << u.deletedSections.size() << " deleted); ";
    // Old section -> new section for the sections that stay.
    std::map<NSInteger, NSInteger> sectionMap;
    if (err.tellp() == 0) {
        NSInteger old = 0;
        for (NSInteger ns = 0; ns < newCount; ++ns) {
            if (u.insertedSections.count(ns)) continue;
            while (old < oldCount && u.deletedSections.count(old)) ++old;
            if (old < oldCount) sectionMap[old++] = ns;
        }
        std::map<NSInteger, NSInteger> delta;   // by new section
        std::set<NSIndexPath> deleted(u.deletedRows.begin(), u.deletedRows.end());
        std::set<NSIndexPath> inserted(u.insertedRows.begin(), u.insertedRows.end());
        for (auto& [from, to] : u.moves) {
            deleted.insert(from);
            inserted.insert(to);
        }
        for (auto& ip : deleted) {
            if (ip.section < 0 || ip.section >= oldCount || ip.row < 0 || ip.row >= oldRows[std::size_t(ip.section)]) {
                err << "deleted row " << ip.row << " of section " << ip.section << " does not exist; ";
                continue;
            }
            if (u.deletedSections.count(ip.section)) continue;
            --delta[sectionMap[ip.section]];
        }
        for (auto& ip : inserted) {
            if (ip.section < 0 || ip.section >= newCount) {
                err << "inserted row " << ip.row << " is in section " << ip.section << " which does not exist; ";
                continue;
            }
            if (u.insertedSections.count(ip.section)) continue;
            ++delta[ip.section];
        }
        for (auto& [old, ns] : sectionMap) {
            NSInteger now = ds->tableViewNumberOfRowsInSection(*this, ns);
            NSInteger want = oldRows[std::size_t(old)] + delta[ns];
            if (now != want)
                err << "section " << ns << " has " << now << " rows but should have " << want << " (" << oldRows[std::size_t(old)]
                    << " before, " << (delta[ns] >= 0 ? "+" : "") << delta[ns] << " inserted minus deleted); ";
        }
        for (auto& ip : inserted) {
            if (ip.section >= 0 && ip.section < newCount && (ip.row < 0 || ip.row >= ds->tableViewNumberOfRowsInSection(*this, ip.section)))
                err << "inserted row " << ip.row << " of section " << ip.section << " is past its end; ";
        }
    }
    if (err.tellp() != 0) {
        lastUpdateError_ = "invalid table update: " + err.str();
        std::cerr << "UITableView: " << lastUpdateError_ << "reloading from the data source\n";
        reloadData();
        return;
    }
    lastUpdateError_.clear();

    // Carry visible cells and selection over to their new index paths.
    std::set<NSIndexPath> deleted(u.deletedRows.begin(), u.deletedRows.end());
    std::set<NSIndexPath> reloaded(u.reloadedRows.begin(), u.reloadedRows.end());
    std::map<NSIndexPath, NSIndexPath> movedTo;
    for (auto& [from, to] : u.moves) movedTo[from] = to;
    std::vector<NSIndexPath> insertedAll(u.insertedRows.begin(), u.insertedRows.end());
    for (auto& [from, to] : u.moves) insertedAll.push_back(to);
    auto remap = [&](const NSIndexPath& ip) -> std::optional<NSIndexPath> {
        if (u.deletedSections.count(ip.section) || u.reloadedSections.count(ip.section) || deleted.count(ip)) return std::nullopt;
        if (movedTo.count(ip)) return movedTo[ip];
        auto sm = sectionMap.find(ip.section);
        if (sm == sectionMap.end()) return std::nullopt;
        NSInteger row = ip.row;
        for (auto& d : deleted) if (d.section == ip.section && d.row < ip.row) --row;
        for (auto& [from, to] : u.moves) if (from.section == ip.section && from.row < ip.row) --row;
        // Insertions count in the new numbering, lowest first.
        std::vector<NSInteger> ins;
        for (auto& i : insertedAll) if (i.section == sm->second) ins.push_back(i.row);
        std::sort(ins.begin(), ins.end());
        for (auto r : ins) if (r <= row) ++row;
        return NSIndexPath{sm->second, row};
    };
    auto d = tableDelegate();
    std::map<NSIndexPath, std::shared_ptr<UITableViewCell>> kept;
    for (auto& [ip, cell] : visible_) {
        auto to = reloaded.count(ip) ? std::nullopt : remap(ip);
        if (to) kept[*to] = cell;
        else {
            enqueue(cell);
            if (d) d->tableViewDidEndDisplayingCell(*this, cell, ip);
        }
    }
    visible_ = std::move(kept);
    std::set<NSIndexPath> sel;
    for (auto& ip : selected_)
        if (auto to = remap(ip)) sel.insert(*to);
    selected_ = std::move(sel);
    if (swipedRow_) swipedRow_ = remap(*swipedRow_);
    for (auto& [s, v] : visibleHeaders_) v->removeFromSuperview();
    for (auto& [s, v] : visibleFooters_) v->removeFromSuperview();
    visibleHeaders_.clear();
    visibleFooters_.clear();
    rebuildLayout();
    CGPoint o = contentOffset();
    CGPoint mx = maximumContentOffset();
    if (o.y > mx.y) setContentOffset({o.x, mx.y});
    layoutVisible();
}

// ---------------------------------------------------------------- selection

bool UITableView::selectionAllowed() const { return editing_ ? (allowsSelectionDuringEditing || allowsMultipleSelectionDuringEditing) : allowsSelection; }

void UITableView::setCellSelected(const NSIndexPath& ip, bool sel, bool animated) {
    auto it = visible_.find(ip);
    if (it != visible_.end()) it->second->setSelected(sel, animated);
}

void UITableView::selectRowAtIndexPath(const std::optional<NSIndexPath>& ip, bool animated, UITableViewScrollPosition position) {
    ensureLoaded();
    bool multiple = editing_ ? allowsMultipleSelectionDuringEditing : allowsMultipleSelection;
    if (!ip) {
        for (auto& s : selected_) setCellSelected(s, false, animated);
        selected_.clear();
        return;
    }
    if (!validIndexPath(*ip)) return;
    if (!multiple) {
        for (auto& s : selected_) if (s != *ip) setCellSelected(s, false, animated);
        selected_.clear();
    }
    selected_.insert(*ip);
    setCellSelected(*ip, true, animated);
    if (position != UITableViewScrollPosition::None) scrollToRowAtIndexPath(*ip, position, animated);
}

void UITableView::deselectRowAtIndexPath(const NSIndexPath& ip, bool animated) {
    if (!selected_.erase(ip)) return;
    setCellSelected(ip, false, animated);
}

std::optional<NSIndexPath> UITableView::indexPathForSelectedRow() const {
    if (selected_.empty()) return std::nullopt;
    return *selected_.begin();
}

std::vector<NSIndexPath> UITableView::indexPathsForSelectedRows() const { return {selected_.begin(), selected_.end()}; }

void UITableView::userSelectRow(const NSIndexPath& ip) {
    ensureLoaded();
    if (!validIndexPath(ip) || !selectionAllowed()) return;
    auto d = tableDelegate();
    bool multiple = editing_ ? allowsMultipleSelectionDuringEditing : allowsMultipleSelection;
    if (multiple && selected_.count(ip)) {
        auto to = d ? d->tableViewWillDeselectRowAtIndexPath(*this, ip) : std::optional<NSIndexPath>(ip);
        if (!to) return;
        deselectRowAtIndexPath(*to, false);
        if (d) d->tableViewDidDeselectRowAtIndexPath(*this, *to);
        return;
    }
    auto to = d ? d->tableViewWillSelectRowAtIndexPath(*this, ip) : std::optional<NSIndexPath>(ip);
    if (!to || !validIndexPath(*to)) return;
    if (!multiple) {
        auto previous = selected_;
        for (auto& s : previous) {
            if (s == *to) continue;
            auto de = d ? d->tableViewWillDeselectRowAtIndexPath(*this, s) : std::optional<NSIndexPath>(s);
            if (!de) continue;
            deselectRowAtIndexPath(*de, false);
            if (d) d->tableViewDidDeselectRowAtIndexPath(*this, *de);
        }
    }
    selected_.insert(*to);
    setCellSelected(*to, true, false);
    if (d) d->tableViewDidSelectRowAtIndexPath(*this, *to);
}

void UITableView::touchesBegan(const UITouchSet& touches, UIEvent*) {
    if (touches.empty()) return;
    if (swipedRow_) {
        // A touch anywhere else closes the open swipe actions.
        hideSwipeActions();
        touchRow_.reset();
        return;
    }
    touchRow_ = indexPathForRowAtPoint(touches.front()->locationInView(sharedAs<UIView>()));
    if (!touchRow_) return;
    auto d = tableDelegate();
    if (selectionAllowed() && (!d || d->tableViewShouldHighlightRowAtIndexPath(*this, *touchRow_))) {
        auto it = visible_.find(*touchRow_);
        if (it != visible_.end()) it->second->setHighlighted(true);
    }
}

void UITableView::touchesEnded(const UITouchSet& touches, UIEvent*) {
    if (!touchRow_ || touches.empty()) return;
    auto row = *touchRow_;
    touchRow_.reset();
    auto it = visible_.find(row);
    if (it != visible_.end()) it->second->setHighlighted(false);
    CGPoint p = touches.front()->locationInView(sharedAs<UIView>());
    auto now = indexPathForRowAtPoint(p);
    if (now != row) return;
    // In editing mode the control at the left end of a row deletes (after confirming) or inserts.
    if (editing_ && !allowsMultipleSelectionDuringEditing && p.x < 38) {
        auto d = tableDelegate();
        auto style = d ? d->tableViewEditingStyleForRowAtIndexPath(*this, row) : UITableViewCellEditingStyle::Delete;
        if (style == UITableViewCellEditingStyle::Insert) {
            if (auto ds = dataSource.lock()) ds->tableViewCommitEditingStyle(*this, style, row);
        } else if (style == UITableViewCellEditingStyle::Delete) {
            showSwipeActionsForRowAtIndexPath(row);
        }
        return;
    }
    // The detail button at the right end of a row is its own target.
    if (it != visible_.end()) {
        auto type = it->second->accessoryType;
        bool detail = type == UITableViewCellAccessoryType::DetailDisclosureButton || type == UITableViewCellAccessoryType::DetailButton;
        CGFloat zone = type == UITableViewCellAccessoryType::DetailDisclosureButton ? 67 : 44;
        if (detail && !it->second->accessoryView && p.x >= bounds().size.width - zone) {
            if (auto d = tableDelegate()) d->tableViewAccessoryButtonTappedForRowWithIndexPath(*this, row);
            return;
        }
    }
    userSelectRow(row);
}

void UITableView::touchesCancelled(const UITouchSet&, UIEvent*) {
    if (!touchRow_) return;
    auto it = visible_.find(*touchRow_);
    if (it != visible_.end()) it->second->setHighlighted(false);
    touchRow_.reset();
}

// ---------------------------------------------------------------- editing

void UITableView::setEditing(bool e, bool animated) {
    if (editing_ == e) return;
    editing_ = e;
    hideSwipeActions();
    if (!e && !allowsMultipleSelection) {
        for (auto& s : selected_) setCellSelected(s, false, animated);
        selected_.clear();
    }
    for (auto& [ip, c] : visible_) {
        c->showsEditingSelectionMark = allowsMultipleSelectionDuringEditing;
        c->setEditing(e, animated);
    }
}

bool UITableView::showSwipeActionsForRowAtIndexPath(const NSIndexPath& ip) {
    ensureLoaded();
    if (!validIndexPath(ip)) return false;
    auto ds = dataSource.lock();
    auto d = tableDelegate();
    std::vector<std::shared_ptr<UITableViewRowAction>> actions;
    if (d) actions = d->tableViewEditActionsForRowAtIndexPath(*this, ip);
    std::optional<bool> canEdit = ds ? ds->tableViewCanEditRowAtIndexPath(*this, ip) : std::nullopt;
    if (canEdit == false) return false;
    if (actions.empty()) {
        if (canEdit != true) return false;
        if (d && d->tableViewEditingStyleForRowAtIndexPath(*this, ip) != UITableViewCellEditingStyle::Delete) return false;
        std::string title = "Delete";
        if (d)
            if (auto t = d->tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(*this, ip)) title = *t;
        std::weak_ptr<UITableView> weak = std::static_pointer_cast<UITableView>(shared_from_this());
        actions.push_back(UITableViewRowAction::rowActionWithStyle(UITableViewRowActionStyle::Destructive, title,
                                                                   [weak](auto&, const NSIndexPath& at) {
                                                                       auto self = weak.lock();
                                                                       if (!self) return;
                                                                       auto ds2 = self->dataSource.lock();
                                                                       if (ds2) ds2->tableViewCommitEditingStyle(*self, UITableViewCellEditingStyle::Delete, at);
                                                                   }));
    }
    hideSwipeActions();
    auto cell = cellForRowAtIndexPath(ip);
    if (!cell) return false;
    swipedRow_ = ip;
    if (d) d->tableViewWillBeginEditingRowAtIndexPath(*this, ip);
    std::vector<std::shared_ptr<UIButton>> buttons;
    std::weak_ptr<UITableView> weak = std::static_pointer_cast<UITableView>(shared_from_this());
    for (auto& a : actions) {
        auto b = UIButton::buttonWithType(UIButtonType::Custom);
        b->setTitle(a->title);
        b->setTitleColor(UIColor::whiteColor());
        b->setBackgroundColor(a->backgroundColor ? *a->backgroundColor
                                                 : (a->style == UITableViewRowActionStyle::Destructive ? UIColor::redColor()
                                                                                                       : UIColor::lightGrayColor()));
        std::weak_ptr<UITableViewRowAction> wa = a;
        b->addAction([weak, wa] {
            auto self = weak.lock();
            auto action = wa.lock();
            if (!self || !action || !self->swipedRow_) return;
            NSIndexPath at = *self->swipedRow_;
            self->hideSwipeActions();
            if (action->handler) action->handler(action, at);
        }, UIControlEventTouchUpInside);
        buttons.push_back(b);
    }
    // Keep the actions alive while shown.
    cell->showActionButtons(std::move(buttons));
    for (auto& a : actions) swipeActionsHold_.push_back(a);
    return true;
}

void UITableView::hideSwipeActions() {
    if (!swipedRow_) return;
    auto ip = *swipedRow_;
    swipedRow_.reset();
    auto it = visible_.find(ip);
    if (it != visible_.end()) it->second->hideActionButtons();
    swipeActionsHold_.clear();
    if (auto d = tableDelegate()) d->tableViewDidEndEditingRowAtIndexPath(*this, ip);
}

void UITableView::selectSectionIndexTitle(NSInteger index) {
    ensureLoaded();
    if (index < 0 || std::size_t(index) >= indexTitles_.size()) return;
    auto ds = dataSource.lock();
    NSInteger s = ds ? ds->tableViewSectionForSectionIndexTitle(*this, indexTitles_[std::size_t(index)], index) : index;
    if (s < 0 || std::size_t(s) >= sections_.size()) return;
    CGFloat y = std::clamp(sections_[std::size_t(s)].top - contentInset().top, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({contentOffset().x, y});
}

bool UITableView::userMoveRow(const NSIndexPath& from, const NSIndexPath& to) {
    ensureLoaded();
    auto ds = dataSource.lock();
    if (!ds || !validIndexPath(from) || !validIndexPath(to) || !ds->tableViewCanMoveRowAtIndexPath(*this, from)) return false;
    if (from == to) return true;
    ds->tableViewMoveRowAtIndexPath(*this, from, to);
    // The view already shows the row in its new place: carry cells over, then re-read.
    Update u;
    u.moves.push_back({from, to});
    applyUpdate(u);
    return lastUpdateError_.empty();
}
