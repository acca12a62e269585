#include "platform/ui/UICollectionView.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/CALayer.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>
#include <stdexcept>

// ---------------------------------------------------------------- views

void UICollectionReusableView::applyLayoutAttributes(const UICollectionViewLayoutAttributes& a) {
    setTransform(CGAffineTransformIdentity);
    setFrame(a.frame);
    setTransform(a.transform);
    setAlpha(a.alpha);
    setHidden(a.hidden);
    layer().zPosition = float(a.zIndex);
}

UICollectionViewCell::UICollectionViewCell() = default;
UICollectionViewCell::UICollectionViewCell(CGRect frame) : UICollectionReusableView(frame) {}

std::shared_ptr<UIView> UICollectionViewCell::contentView() {
    if (!contentView_) {
        contentView_ = std::make_shared<UIView>(bounds());
        contentView_->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
        insertSubview(contentView_, 0);
    }
    return contentView_;
}

void UICollectionViewCell::layoutSubviews() {
    UICollectionReusableView::layoutSubviews();
    if (backgroundView) {
        if (backgroundView->superview().get() != this) insertSubview(backgroundView, 0);
        backgroundView->setFrame(bounds());
    }
    if (selectedBackgroundView) {
        bool show = selected_ || highlighted_;
        if (show && selectedBackgroundView->superview().get() != this) insertSubviewAbove(selectedBackgroundView, backgroundView);
        if (!show) selectedBackgroundView->removeFromSuperview();
        selectedBackgroundView->setFrame(bounds());
    }
    contentView()->setFrame(bounds());
}

// ---------------------------------------------------------------- base layout

std::optional<UICollectionViewLayoutAttributes> UICollectionViewLayout::layoutAttributesForItemAtIndexPath(const NSIndexPath& ip) const {
    // Subclasses that only answer by rect: look the item up in the whole content.
    CGSize s = collectionViewContentSize();
    for (auto& a : layoutAttributesForElementsInRect({{0, 0}, s}))
        if (a.representedElementCategory == UICollectionElementCategory::Cell && a.indexPath == ip) return a;
    return std::nullopt;
}

std::optional<UICollectionViewLayoutAttributes> UICollectionViewLayout::layoutAttributesForSupplementaryViewOfKind(
    const std::string& kind, const NSIndexPath& ip) const {
    CGSize s = collectionViewContentSize();
    for (auto& a : layoutAttributesForElementsInRect({{0, 0}, s}))
        if (a.representedElementCategory == UICollectionElementCategory::SupplementaryView && a.representedElementKind == kind &&
            a.indexPath == ip)
            return a;
    return std::nullopt;
}

std::optional<NSIndexPath> UICollectionViewLayout::targetIndexPathForInteractivelyMovingItem(const NSIndexPath& previous,
                                                                                             CGPoint position) const {
    for (auto& a : layoutAttributesForElementsInRect({{position.x - 0.5, position.y - 0.5}, {1, 1}}))
        if (a.representedElementCategory == UICollectionElementCategory::Cell && CGRectContainsPoint(a.frame, position)) return a.indexPath;
    return previous;
}

UICollectionViewLayoutAttributes UICollectionViewLayout::layoutAttributesForInteractivelyMovingItemAtIndexPath(const NSIndexPath& ip,
                                                                                                               CGPoint position) const {
    auto a = layoutAttributesForItemAtIndexPath(ip).value_or(UICollectionViewLayoutAttributes::forCell(ip));
    a.frame.origin = {position.x - a.frame.size.width / 2, position.y - a.frame.size.height / 2};
    a.zIndex = 1000;
    return a;
}

void UICollectionViewLayout::invalidateLayout() {
    valid_ = false;
    if (auto cv = collectionView()) cv->setNeedsLayout();
}

// ---------------------------------------------------------------- flow layout

void UICollectionViewFlowLayout::prepareLayout() {
    all_.clear();
    items_.clear();
    supplementary_.clear();
    auto cv = collectionView();
    if (!cv) {
        contentSize_ = {};
        return;
    }
    auto flow = std::dynamic_pointer_cast<UICollectionViewDelegateFlowLayout>(cv->delegate.lock());
    bool vertical = scrollDirection == UICollectionViewScrollDirection::Vertical;
    CGSize box = cv->bounds().size;
    preparedFor_ = box;
    UIEdgeInsets ci = cv->contentInset();
    // Work in "along" (the scrolling direction) and "across" coordinates.
    CGFloat acrossSize = vertical ? box.width - ci.left - ci.right : box.height - ci.top - ci.bottom;
    auto make = [&](CGFloat along, CGFloat across, CGFloat alongLen, CGFloat acrossLen) -> CGRect {
        return vertical ? CGRect{{across, along}, {acrossLen, alongLen}} : CGRect{{along, across}, {alongLen, acrossLen}};
    };
    CGFloat cursor = 0;
    for (NSInteger s = 0; s < cv->numberOfSections(); ++s) {
        UIEdgeInsets inset = sectionInset;
        CGFloat lineSpacing = minimumLineSpacing, itemSpacing = minimumInteritemSpacing;
        CGSize header = headerReferenceSize, footer = footerReferenceSize;
        if (flow) {
            if (auto v = flow->collectionViewLayoutInsetForSectionAtIndex(*cv, *this, s)) inset = *v;
            if (auto v = flow->collectionViewLayoutMinimumLineSpacingForSectionAtIndex(*cv, *this, s)) lineSpacing = *v;
            if (auto v = flow->collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(*cv, *this, s)) itemSpacing = *v;
            if (auto v = flow->collectionViewLayoutReferenceSizeForHeaderInSection(*cv, *this, s)) header = *v;
            if (auto v = flow->collectionViewLayoutReferenceSizeForFooterInSection(*cv, *this, s)) footer = *v;
        }
        CGFloat headerLen = vertical ? header.height : header.width;
        if (headerLen > 0) {
            auto a = UICollectionViewLayoutAttributes::forSupplementaryView(UICollectionElementKindSectionHeader, {s, 0});
            a.frame = make(cursor, 0, headerLen, acrossSize);
            supplementary_[{UICollectionElementKindSectionHeader, {s, 0}}] = all_.size();
            all_.push_back(a);
            cursor += headerLen;
        }
        CGFloat leadIn = vertical ? inset.top : inset.left, leadOut = vertical ? inset.bottom : inset.right;
        CGFloat crossStart = vertical ? inset.left : inset.top, crossEnd = vertical ? inset.right : inset.bottom;
        CGFloat avail = acrossSize - crossStart - crossEnd;
        cursor += leadIn;
        NSInteger n = cv->numberOfItemsInSection(s);
        std::vector<CGSize> sizes;
        for (NSInteger i = 0; i < n; ++i) {
            CGSize sz = itemSize;
            if (flow)
                if (auto v = flow->collectionViewLayoutSizeForItemAtIndexPath(*cv, *this, {s, i})) sz = *v;
            sizes.push_back(sz);
        }
        std::optional<CGFloat> lastSpacing;
        NSInteger i = 0;
        while (i < n) {
            // Fill one line.
            NSInteger start = i;
            CGFloat used = 0;
            while (i < n) {
                CGFloat len = vertical ? sizes[std::size_t(i)].width : sizes[std::size_t(i)].height;
                CGFloat need = (i == start ? 0 : itemSpacing) + len;
                if (i > start && used + need > avail + 1e-9) break;
                used += need;
                ++i;
            }
            NSInteger count = i - start;
            CGFloat sumLen = 0, lineLen = 0;
            for (NSInteger k = start; k < i; ++k) {
                CGSize sz = sizes[std::size_t(k)];
                sumLen += vertical ? sz.width : sz.height;
                lineLen = std::max(lineLen, vertical ? sz.height : sz.width);
            }
            bool last = i >= n;
            CGFloat spacing = itemSpacing;
            if (count > 1 && last && !lastSpacing && !spreadsLoneLine) {
                // A grid's only line keeps the minimum spacing.
            } else if (count > 1) {
                CGFloat justified = (avail - sumLen) / CGFloat(count - 1);
                spacing = last ? lastSpacing.value_or(std::max(itemSpacing, justified)) : std::max(itemSpacing, justified);
                if (last) spacing = std::min(spacing, std::max(itemSpacing, justified));
                if (!last) lastSpacing = spacing;
            }
            CGFloat across = crossStart;
            // A line that holds a single item centres it across, as UIKit does; the last line
            // after lines of several items keeps their start instead.
            if (count == 1 && !(last && lastSpacing) && spreadsLoneLine) {
                const CGSize sz = sizes[std::size_t(start)];
                across += std::max<CGFloat>(0, (avail - (vertical ? sz.width : sz.height)) / 2);
            }
            for (NSInteger k = start; k < i; ++k) {
                CGSize sz = sizes[std::size_t(k)];
                CGFloat a = vertical ? sz.width : sz.height, l = vertical ? sz.height : sz.width;
                auto attrs = UICollectionViewLayoutAttributes::forCell({s, k});
                attrs.frame = make(cursor + (lineLen - l) / 2, across, l, a);
                items_[{s, k}] = all_.size();
                all_.push_back(attrs);
                across += a + spacing;
            }
            cursor += lineLen;
            if (!last) cursor += lineSpacing;
        }
        cursor += leadOut;
        CGFloat footerLen = vertical ? footer.height : footer.width;
        if (footerLen > 0) {
            auto a = UICollectionViewLayoutAttributes::forSupplementaryView(UICollectionElementKindSectionFooter, {s, 0});
            a.frame = make(cursor, 0, footerLen, acrossSize);
            supplementary_[{UICollectionElementKindSectionFooter, {s, 0}}] = all_.size();
            all_.push_back(a);
            cursor += footerLen;
        }
    }
    contentSize_ = vertical ? CGSize{acrossSize, cursor} : CGSize{cursor, acrossSize};
}

std::vector<UICollectionViewLayoutAttributes> UICollectionViewFlowLayout::layoutAttributesForElementsInRect(CGRect rect) const {
    std::vector<UICollectionViewLayoutAttributes> out;
    for (auto& a : all_)
        if (CGRectIntersectsRect(a.frame, rect)) out.push_back(a);
    return out;
}

std::optional<UICollectionViewLayoutAttributes> UICollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(const NSIndexPath& ip) const {
    auto it = items_.find(ip);
    if (it == items_.end()) return std::nullopt;
    return all_[it->second];
}

std::optional<UICollectionViewLayoutAttributes> UICollectionViewFlowLayout::layoutAttributesForSupplementaryViewOfKind(
    const std::string& kind, const NSIndexPath& ip) const {
    auto it = supplementary_.find({kind, {ip.section, 0}});
    if (it == supplementary_.end()) return std::nullopt;
    return all_[it->second];
}

bool UICollectionViewFlowLayout::shouldInvalidateLayoutForBoundsChange(CGRect newBounds) const {
    // Only a new size across the scrolling direction changes where items go.
    bool vertical = scrollDirection == UICollectionViewScrollDirection::Vertical;
    return vertical ? newBounds.size.width != preparedFor_.width : newBounds.size.height != preparedFor_.height;
}

// ---------------------------------------------------------------- collection view

UICollectionView::UICollectionView(CGRect frame, std::shared_ptr<UICollectionViewLayout> layout) : UIScrollView(frame), layout_(std::move(layout)) {
    if (!layout_) layout_ = std::make_shared<UICollectionViewFlowLayout>();
}

std::shared_ptr<UICollectionViewDelegate> UICollectionView::collectionDelegate() const {
    return std::dynamic_pointer_cast<UICollectionViewDelegate>(delegate.lock());
}

void UICollectionView::setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout, bool) {
    if (!layout) return;
    layout_ = std::move(layout);
    layout_->invalidateLayout();
    layoutVisible();
}

void UICollectionView::registerClass(const std::string& id, CellFactory f) { factories_[id] = std::move(f); }

void UICollectionView::registerSupplementaryClass(const std::string& kind, const std::string& id, SupplementaryFactory f) {
    supplementaryFactories_[{kind, id}] = std::move(f);
}

std::shared_ptr<UICollectionViewCell> UICollectionView::dequeueReusableCellWithReuseIdentifier(const std::string& id, const NSIndexPath& ip) {
    auto& pool = pool_[id];
    std::shared_ptr<UICollectionViewCell> c;
    if (!pool.empty()) {
        c = pool.back();
        pool.pop_back();
        c->prepareForReuse();
    } else {
        auto it = factories_.find(id);
        if (it == factories_.end())
            throw std::logic_error("could not dequeue a cell with identifier \"" + id + "\": register a class for it first");
        c = it->second(id);
        c->reuseIdentifier = id;
    }
    // The cell has its item's frame before the data source fills it, so a cell that lays its
    // content out from its bounds while it is filled sees its real size.
    if (auto a = layoutAttributesForItemAtIndexPath(ip)) c->applyLayoutAttributes(*a);
    return c;
}

std::shared_ptr<UICollectionReusableView> UICollectionView::dequeueReusableSupplementaryViewOfKind(const std::string& kind, const std::string& id,
                                                                                                 const NSIndexPath&) {
    auto& pool = supplementaryPool_[kind + "\n" + id];
    if (!pool.empty()) {
        auto v = pool.back();
        pool.pop_back();
        v->prepareForReuse();
        return v;
    }
    auto it = supplementaryFactories_.find({kind, id});
    if (it == supplementaryFactories_.end())
        throw std::logic_error("could not dequeue a " + kind + " view with identifier \"" + id + "\": register a class for it first");
    auto v = it->second(id);
    v->reuseIdentifier = id;
    return v;
}

void UICollectionView::readCounts() {
    auto ds = dataSource.lock();
    counts_.clear();
    NSInteger n = ds ? std::max<NSInteger>(0, ds->numberOfSectionsInCollectionView(*this)) : 0;
    for (NSInteger s = 0; s < n; ++s) counts_.push_back(std::max<NSInteger>(0, ds->collectionViewNumberOfItemsInSection(*this, s)));
    countsRead_ = true;
}

NSInteger UICollectionView::numberOfSections() const {
    if (!countsRead_) const_cast<UICollectionView*>(this)->readCounts();
    return NSInteger(counts_.size());
}

NSInteger UICollectionView::numberOfItemsInSection(NSInteger s) const {
    if (!countsRead_) const_cast<UICollectionView*>(this)->readCounts();
    if (s < 0 || std::size_t(s) >= counts_.size()) return 0;
    return counts_[std::size_t(s)];
}

void UICollectionView::ensurePrepared() {
    if (!countsRead_) readCounts();
    if (!layout_->collectionView()) layout_->setCollectionView(std::static_pointer_cast<UICollectionView>(shared_from_this()));
    if (!layout_->isValid()) {
        layout_->prepareLayout();
        layout_->markPrepared();
        CGSize cs = layout_->collectionViewContentSize();
        if (!(contentSize() == cs)) setContentSize(cs);
    }
}

void UICollectionView::enqueue(const std::shared_ptr<UICollectionViewCell>& cell) {
    cell->removeFromSuperview();
    cell->setSelected(false);
    cell->setHighlighted(false);
    if (!cell->reuseIdentifier.empty()) pool_[cell->reuseIdentifier].push_back(cell);
}

void UICollectionView::layoutVisible() {
    if (layingOut_) return;
    layingOut_ = true;
    ensurePrepared();
    auto ds = dataSource.lock();
    auto d = collectionDelegate();
    auto attrs = layout_->layoutAttributesForElementsInRect(bounds());
    std::map<NSIndexPath, const UICollectionViewLayoutAttributes*> cells;
    std::map<std::pair<std::string, NSIndexPath>, const UICollectionViewLayoutAttributes*> supp;
    for (auto& a : attrs) {
        if (a.representedElementCategory == UICollectionElementCategory::Cell) {
            if (a.indexPath.section < NSInteger(counts_.size()) && a.indexPath.item() < counts_[std::size_t(a.indexPath.section)])
                cells[a.indexPath] = &a;
        } else if (a.representedElementCategory == UICollectionElementCategory::SupplementaryView) {
            supp[{a.representedElementKind, a.indexPath}] = &a;
        }
    }
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (!cells.count(it->first)) {
            auto cell = it->second;
            auto ip = it->first;
            it = visible_.erase(it);
            enqueue(cell);
            if (d) d->collectionViewDidEndDisplayingCell(*this, cell, ip);
        } else {
            ++it;
        }
    }
    for (auto& [ip, a] : cells) {
        auto it = visible_.find(ip);
        std::shared_ptr<UICollectionViewCell> cell;
        if (it != visible_.end()) {
            cell = it->second;
        } else if (ds) {
            cell = ds->collectionViewCellForItemAtIndexPath(*this, ip);
            if (!cell) {
                std::cerr << "UICollectionView: the data source gave no cell for item " << ip.row << " of section " << ip.section << "\n";
                cell = std::make_shared<UICollectionViewCell>();
            }
            if (seen_.insert(cell.get()).second) ++cellsCreated_;
            visible_[ip] = cell;
            cell->setSelected(selected_.count(ip) > 0);
            if (cell->superview().get() != this) insertSubview(cell, 0);
            if (d) d->collectionViewWillDisplayCell(*this, cell, ip);
        }
        if (!cell) continue;
        if (movingFrom_ && *movingFrom_ == ip) continue;   // the dragged item follows the finger
        cell->applyLayoutAttributes(*a);
    }
    for (auto it = visibleSupplementary_.begin(); it != visibleSupplementary_.end();) {
        if (!supp.count(it->first)) {
            it->second->removeFromSuperview();
            supplementaryPool_[it->first.first + "\n" + it->second->reuseIdentifier].push_back(it->second);
            it = visibleSupplementary_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [key, a] : supp) {
        auto it = visibleSupplementary_.find(key);
        std::shared_ptr<UICollectionReusableView> v;
        if (it != visibleSupplementary_.end()) v = it->second;
        else if (ds) {
            v = ds->collectionViewViewForSupplementaryElementOfKind(*this, key.first, key.second);
            if (!v) continue;
            visibleSupplementary_[key] = v;
            if (v->superview().get() != this) addSubview(v);
        }
        if (v) v->applyLayoutAttributes(*a);
    }
    layingOut_ = false;
}

void UICollectionView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    if (backgroundView) {
        if (backgroundView->superview().get() != this) insertSubview(backgroundView, 0);
        backgroundView->setFrame(bounds());
    }
    layoutVisible();
}

void UICollectionView::contentOffsetDidChange() {
    if (countsRead_) layoutVisible();
}

void UICollectionView::boundsSizeDidChange(CGSize oldSize) {
    UIScrollView::boundsSizeDidChange(oldSize);
    if (layout_->isValid() && layout_->shouldInvalidateLayoutForBoundsChange(bounds())) layout_->invalidateLayout();
}

CGPoint UICollectionView::restingContentOffset(CGPoint proposed, CGPoint velocity) {
    return layout_->targetContentOffsetForProposedContentOffset(proposed, velocity);
}

std::vector<std::shared_ptr<UICollectionViewCell>> UICollectionView::visibleCells() {
    layoutVisible();
    std::vector<std::shared_ptr<UICollectionViewCell>> out;
    for (auto& [ip, c] : visible_) out.push_back(c);
    return out;
}

std::vector<NSIndexPath> UICollectionView::indexPathsForVisibleItems() {
    layoutVisible();
    std::vector<NSIndexPath> out;
    for (auto& [ip, c] : visible_) out.push_back(ip);
    return out;
}

std::shared_ptr<UICollectionViewCell> UICollectionView::cellForItemAtIndexPath(const NSIndexPath& ip) {
    layoutVisible();
    auto it = visible_.find(ip);
    return it == visible_.end() ? nullptr : it->second;
}

std::optional<NSIndexPath> UICollectionView::indexPathForCell(const std::shared_ptr<UICollectionViewCell>& cell) const {
    for (auto& [ip, c] : visible_)
        if (c == cell) return ip;
    return std::nullopt;
}

std::optional<NSIndexPath> UICollectionView::indexPathForItemAtPoint(CGPoint p) {
    ensurePrepared();
    for (auto& a : layout_->layoutAttributesForElementsInRect({{p.x - 0.5, p.y - 0.5}, {1, 1}}))
        if (a.representedElementCategory == UICollectionElementCategory::Cell && CGRectContainsPoint(a.frame, p)) return a.indexPath;
    return std::nullopt;
}

std::optional<UICollectionViewLayoutAttributes> UICollectionView::layoutAttributesForItemAtIndexPath(const NSIndexPath& ip) {
    ensurePrepared();
    return layout_->layoutAttributesForItemAtIndexPath(ip);
}

std::shared_ptr<UICollectionReusableView> UICollectionView::supplementaryViewForElementKind(const std::string& kind, const NSIndexPath& ip) {
    layoutVisible();
    auto it = visibleSupplementary_.find({kind, ip});
    return it == visibleSupplementary_.end() ? nullptr : it->second;
}

void UICollectionView::scrollToItemAtIndexPath(const NSIndexPath& ip, UICollectionViewScrollPosition pos, bool animated) {
    auto a = layoutAttributesForItemAtIndexPath(ip);
    if (!a) {
        std::cerr << "UICollectionView: scroll to an item that does not exist (item " << ip.row << ", section " << ip.section << ") ignored\n";
        return;
    }
    CGRect f = a->frame;
    CGSize b = bounds().size;
    CGPoint o = contentOffset();
    if (pos & UICollectionViewScrollPositionTop) o.y = f.origin.y;
    if (pos & UICollectionViewScrollPositionCenteredVertically) o.y = CGRectGetMidY(f) - b.height / 2;
    if (pos & UICollectionViewScrollPositionBottom) o.y = CGRectGetMaxY(f) - b.height;
    if (pos & UICollectionViewScrollPositionLeft) o.x = f.origin.x;
    if (pos & UICollectionViewScrollPositionCenteredHorizontally) o.x = CGRectGetMidX(f) - b.width / 2;
    if (pos & UICollectionViewScrollPositionRight) o.x = CGRectGetMaxX(f) - b.width;
    CGPoint mn = minimumContentOffset(), mx = maximumContentOffset();
    o = {std::clamp(o.x, mn.x, mx.x), std::clamp(o.y, mn.y, mx.y)};
    if (pos == UICollectionViewScrollPositionNone) {
        scrollRectToVisible(f, animated);
        return;
    }
    setContentOffset(o, animated);
}

// ---------------------------------------------------------------- updates

void UICollectionView::reloadData() {
    for (auto& [ip, c] : visible_) enqueue(c);
    visible_.clear();
    // Headers and footers go back to their reuse queue as the cells do, so a reload hands the
    // data source the same views again.
    for (auto& [k, v] : visibleSupplementary_) {
        v->removeFromSuperview();
        supplementaryPool_[k.first + "\n" + v->reuseIdentifier].push_back(v);
    }
    visibleSupplementary_.clear();
    selected_.clear();
    readCounts();
    layout_->invalidateLayout();
    ensurePrepared();
    CGPoint o = contentOffset(), mx = maximumContentOffset();
    if (o.y > mx.y || o.x > mx.x) setContentOffset({std::min(o.x, mx.x), std::min(o.y, mx.y)});
    layoutVisible();
}

void UICollectionView::batch(const std::function<void(Pending&)>& f) {
    bool outer = batchDepth_ == 0;
    if (outer) pending_ = std::make_unique<Pending>();
    ++batchDepth_;
    f(*pending_);
    --batchDepth_;
    if (outer) {
        auto p = std::move(pending_);
        apply(*p);
    }
}

void UICollectionView::insertItemsAtIndexPaths(const std::vector<NSIndexPath>& ips) {
    batch([&](Pending& p) { p.inserted.insert(p.inserted.end(), ips.begin(), ips.end()); });
}
void UICollectionView::deleteItemsAtIndexPaths(const std::vector<NSIndexPath>& ips) {
    batch([&](Pending& p) { p.deleted.insert(p.deleted.end(), ips.begin(), ips.end()); });
}
void UICollectionView::reloadItemsAtIndexPaths(const std::vector<NSIndexPath>& ips) {
    batch([&](Pending& p) { p.reloaded.insert(p.reloaded.end(), ips.begin(), ips.end()); });
}
void UICollectionView::insertSections(const std::set<NSInteger>& s) {
    batch([&](Pending& p) { p.insertedSections.insert(s.begin(), s.end()); });
}
void UICollectionView::deleteSections(const std::set<NSInteger>& s) {
    batch([&](Pending& p) { p.deletedSections.insert(s.begin(), s.end()); });
}
void UICollectionView::reloadSections(const std::set<NSInteger>& s) {
    batch([&](Pending& p) { p.reloadedSections.insert(s.begin(), s.end()); });
}
void UICollectionView::moveItemAtIndexPath(const NSIndexPath& from, const NSIndexPath& to) {
    batch([&](Pending& p) { p.moves.push_back({from, to}); });
}

void UICollectionView::performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion) {
    batch([&](Pending&) { if (updates) updates(); });
    if (completion) RunLoop::main().post([completion] { completion(true); });
}

void UICollectionView::apply(Pending& p) {
    if (!countsRead_) return;   // nothing shown yet: the data source is read on first layout
    auto old = counts_;
    auto ds = dataSource.lock();
    NSInteger newSections = ds ? ds->numberOfSectionsInCollectionView(*this) : 0;
    std::ostringstream err;
    NSInteger expected = NSInteger(old.size()) - NSInteger(p.deletedSections.size()) + NSInteger(p.insertedSections.size());
    if (newSections != expected)
        err << "the number of sections is " << newSections << " but should be " << expected << "; ";
    if (err.tellp() == 0) {
        std::map<NSInteger, NSInteger> map;
        NSInteger o = 0;
        for (NSInteger ns = 0; ns < newSections; ++ns) {
            if (p.insertedSections.count(ns)) continue;
            while (o < NSInteger(old.size()) && p.deletedSections.count(o)) ++o;
            if (o < NSInteger(old.size())) map[o++] = ns;
        }
        std::map<NSInteger, NSInteger> delta;
        for (auto& ip : p.deleted) {
            if (ip.section < 0 || ip.section >= NSInteger(old.size()) || ip.row < 0 || ip.row >= old[std::size_t(ip.section)]) {
                err << "deleted item " << ip.row << " of section " << ip.section << " does not exist; ";
                continue;
            }
            if (!p.deletedSections.count(ip.section)) --delta[map[ip.section]];
        }
        for (auto& [from, to] : p.moves) {
            if (!p.deletedSections.count(from.section) && map.count(from.section)) --delta[map[from.section]];
            if (!p.insertedSections.count(to.section)) ++delta[to.section];
        }
        for (auto& ip : p.inserted)
            if (!p.insertedSections.count(ip.section)) ++delta[ip.section];
        for (auto& [os, ns] : map) {
            NSInteger now = ds->collectionViewNumberOfItemsInSection(*this, ns);
            NSInteger want = old[std::size_t(os)] + delta[ns];
            if (now != want) err << "section " << ns << " has " << now << " items but should have " << want << "; ";
        }
    }
    if (err.tellp() != 0) {
        lastUpdateError_ = "invalid collection update: " + err.str();
        std::cerr << "UICollectionView: " << lastUpdateError_ << "; reloading from the data source\n";
        reloadData();
        return;
    }
    lastUpdateError_.clear();
    // Cells are rebound to their new places by reloading the visible ones.
    reloadData();
}

// ---------------------------------------------------------------- selection

void UICollectionView::selectItemAtIndexPath(const std::optional<NSIndexPath>& ip, bool animated, UICollectionViewScrollPosition pos) {
    if (!ip) {
        for (auto& s : selected_)
            if (auto it = visible_.find(s); it != visible_.end()) it->second->setSelected(false);
        selected_.clear();
        return;
    }
    if (!allowsMultipleSelection) {
        for (auto& s : selected_)
            if (auto it = visible_.find(s); it != visible_.end()) it->second->setSelected(false);
        selected_.clear();
    }
    selected_.insert(*ip);
    if (auto it = visible_.find(*ip); it != visible_.end()) it->second->setSelected(true);
    if (pos != UICollectionViewScrollPositionNone) scrollToItemAtIndexPath(*ip, pos, animated);
}

void UICollectionView::deselectItemAtIndexPath(const NSIndexPath& ip, bool) {
    if (!selected_.erase(ip)) return;
    if (auto it = visible_.find(ip); it != visible_.end()) it->second->setSelected(false);
}

void UICollectionView::userSelectItem(const NSIndexPath& ip) {
    if (!allowsSelection) return;
    auto d = collectionDelegate();
    if (allowsMultipleSelection && selected_.count(ip)) {
        deselectItemAtIndexPath(ip, false);
        if (d) d->collectionViewDidDeselectItemAtIndexPath(*this, ip);
        return;
    }
    if (d && !d->collectionViewShouldSelectItemAtIndexPath(*this, ip)) return;
    if (!allowsMultipleSelection) {
        auto previous = selected_;
        for (auto& s : previous) {
            if (s == ip) continue;
            deselectItemAtIndexPath(s, false);
            if (d) d->collectionViewDidDeselectItemAtIndexPath(*this, s);
        }
    }
    selected_.insert(ip);
    if (auto it = visible_.find(ip); it != visible_.end()) it->second->setSelected(true);
    if (d) d->collectionViewDidSelectItemAtIndexPath(*this, ip);
}

void UICollectionView::touchesBegan(const UITouchSet& touches, UIEvent*) {
    if (touches.empty()) return;
    touchItem_ = indexPathForItemAtPoint(touches.front()->locationInView(sharedAs<UIView>()));
    if (!touchItem_) return;
    auto d = collectionDelegate();
    if (!d || d->collectionViewShouldHighlightItemAtIndexPath(*this, *touchItem_))
        if (auto it = visible_.find(*touchItem_); it != visible_.end()) it->second->setHighlighted(true);
}

void UICollectionView::touchesEnded(const UITouchSet& touches, UIEvent*) {
    if (!touchItem_ || touches.empty()) return;
    auto ip = *touchItem_;
    touchItem_.reset();
    if (auto it = visible_.find(ip); it != visible_.end()) it->second->setHighlighted(false);
    if (indexPathForItemAtPoint(touches.front()->locationInView(sharedAs<UIView>())) == ip) userSelectItem(ip);
}

void UICollectionView::touchesCancelled(const UITouchSet&, UIEvent*) {
    if (!touchItem_) return;
    if (auto it = visible_.find(*touchItem_); it != visible_.end()) it->second->setHighlighted(false);
    touchItem_.reset();
}

// ---------------------------------------------------------------- interactive moves

bool UICollectionView::beginInteractiveMovementForItemAtIndexPath(const NSIndexPath& ip) {
    auto ds = dataSource.lock();
    if (!ds || moving_ || !ds->collectionViewCanMoveItemAtIndexPath(*this, ip)) return false;
    moving_ = ip;
    movingFrom_ = ip;
    return true;
}

void UICollectionView::updateInteractiveMovementTargetPosition(CGPoint position) {
    if (!moving_) return;
    ensurePrepared();
    auto target = layout_->targetIndexPathForInteractivelyMovingItem(*moving_, position);
    if (target && target->section >= 0 && target->section < numberOfSections() && target->row >= 0 &&
        target->row < numberOfItemsInSection(target->section))
        moving_ = *target;
    if (auto it = visible_.find(*movingFrom_); it != visible_.end())
        it->second->applyLayoutAttributes(layout_->layoutAttributesForInteractivelyMovingItemAtIndexPath(*movingFrom_, position));
}

void UICollectionView::endInteractiveMovement() {
    if (!moving_) return;
    auto from = *movingFrom_, to = *moving_;
    moving_.reset();
    movingFrom_.reset();
    if (from != to)
        if (auto ds = dataSource.lock()) ds->collectionViewMoveItemAtIndexPath(*this, from, to);
    reloadData();
}

void UICollectionView::cancelInteractiveMovement() {
    moving_.reset();
    movingFrom_.reset();
    layoutVisible();
}
