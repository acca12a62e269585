#pragma once
// Collection views: cells and supplementary views placed by a layout object (the flow
// layout, or a subclass of UICollectionViewLayout), with reuse, selection, batch updates
// checked against the data source, and interactive moves.
//
// Delegate and data source operations whose first selector piece is "collectionView"
// carry the next pieces in their name (collectionView:layout:sizeForItemAtIndexPath: is
// collectionViewLayoutSizeForItemAtIndexPath). The delegate is the scroll view's
// `delegate` member. A batch that does not match the data source is reported
// (lastUpdateError()) and the view reloads, as the table view does.
#include "platform/ui/UIScrollView.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class UICollectionView;
class UICollectionViewLayout;

inline const std::string UICollectionElementKindSectionHeader = "UICollectionElementKindSectionHeader";
inline const std::string UICollectionElementKindSectionFooter = "UICollectionElementKindSectionFooter";

enum class UICollectionElementCategory { Cell, SupplementaryView, DecorationView };
enum class UICollectionViewScrollDirection { Vertical, Horizontal };

using UICollectionViewScrollPosition = unsigned;
inline constexpr UICollectionViewScrollPosition UICollectionViewScrollPositionNone = 0;
inline constexpr UICollectionViewScrollPosition UICollectionViewScrollPositionTop = 1u << 0;
inline constexpr UICollectionViewScrollPosition UICollectionViewScrollPositionCenteredVertically = 1u << 1;
inline constexpr UICollectionViewScrollPosition UICollectionViewScrollPositionBottom = 1u << 2;
inline constexpr UICollectionViewScrollPosition UICollectionViewScrollPositionLeft = 1u << 3;
inline constexpr UICollectionViewScrollPosition UICollectionViewScrollPositionCenteredHorizontally = 1u << 4;
inline constexpr UICollectionViewScrollPosition UICollectionViewScrollPositionRight = 1u << 5;

class UICollectionViewLayoutAttributes {
public:
    static UICollectionViewLayoutAttributes forCell(const NSIndexPath& ip) {
        UICollectionViewLayoutAttributes a;
        a.indexPath = ip;
        return a;
    }
    static UICollectionViewLayoutAttributes forSupplementaryView(const std::string& kind, const NSIndexPath& ip) {
        UICollectionViewLayoutAttributes a;
        a.indexPath = ip;
        a.representedElementCategory = UICollectionElementCategory::SupplementaryView;
        a.representedElementKind = kind;
        return a;
    }
    NSIndexPath indexPath;
    CGRect frame{};
    CGAffineTransform transform = CGAffineTransformIdentity;
    CGFloat alpha = 1;
    NSInteger zIndex = 0;
    bool hidden = false;
    UICollectionElementCategory representedElementCategory = UICollectionElementCategory::Cell;
    std::string representedElementKind;
    CGPoint center() const { return {CGRectGetMidX(frame), CGRectGetMidY(frame)}; }
    CGSize size() const { return frame.size; }
};

class UICollectionReusableView : public UIView {
public:
    using UIView::UIView;
    std::string reuseIdentifier;
    virtual void prepareForReuse() {}
    virtual void applyLayoutAttributes(const UICollectionViewLayoutAttributes& attributes);
};

class UICollectionViewCell : public UICollectionReusableView {
public:
    UICollectionViewCell();
    explicit UICollectionViewCell(CGRect frame);
    std::shared_ptr<UIView> contentView();
    std::shared_ptr<UIView> backgroundView;
    std::shared_ptr<UIView> selectedBackgroundView;
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool s) { selected_ = s; setNeedsDisplay(); }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool h) { highlighted_ = h; setNeedsDisplay(); }
    void layoutSubviews() override;

private:
    std::shared_ptr<UIView> contentView_;
    bool selected_ = false, highlighted_ = false;
};

class UICollectionViewLayout : public Object {
public:
    // The view using this layout (set by the collection view).
    std::shared_ptr<UICollectionView> collectionView() const { return collectionView_.lock(); }
    void setCollectionView(const std::shared_ptr<UICollectionView>& cv) { collectionView_ = cv; }

    virtual void prepareLayout() {}
    virtual CGSize collectionViewContentSize() const { return CGSizeZero; }
    virtual std::vector<UICollectionViewLayoutAttributes> layoutAttributesForElementsInRect(CGRect rect) const { (void)rect; return {}; }
    virtual std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const NSIndexPath& ip) const;
    virtual std::optional<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(const std::string& kind,
                                                                                                     const NSIndexPath& ip) const;
    virtual bool shouldInvalidateLayoutForBoundsChange(CGRect newBounds) const { (void)newBounds; return false; }
    // Where scrolling should come to rest (snapping); the proposed offset by default.
    virtual CGPoint targetContentOffsetForProposedContentOffset(CGPoint proposed, CGPoint velocity) const {
        (void)velocity; return proposed;
    }
    // Interactive moves: the index path a dragged item would land on at `position`.
    virtual std::optional<NSIndexPath> targetIndexPathForInteractivelyMovingItem(const NSIndexPath& previous, CGPoint position) const;
    virtual UICollectionViewLayoutAttributes layoutAttributesForInteractivelyMovingItemAtIndexPath(const NSIndexPath& ip,
                                                                                                   CGPoint position) const;
    // Marks the layout stale: prepareLayout runs again before the next use.
    virtual void invalidateLayout();
    bool isValid() const { return valid_; }
    void markPrepared() { valid_ = true; }

private:
    std::weak_ptr<UICollectionView> collectionView_;
    bool valid_ = false;
};

class UICollectionViewDataSource {
public:
    virtual ~UICollectionViewDataSource() = default;
    virtual NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) = 0;
    virtual std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) = 0;
    virtual NSInteger numberOfSectionsInCollectionView(UICollectionView& cv) { (void)cv; return 1; }
    virtual std::shared_ptr<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKind(UICollectionView& cv,
                                                                                                     const std::string& kind,
                                                                                                     const NSIndexPath& ip) {
        (void)cv; (void)kind; (void)ip; return nullptr;
    }
    virtual bool collectionViewCanMoveItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) { (void)cv; (void)ip; return false; }
    virtual void collectionViewMoveItemAtIndexPath(UICollectionView& cv, const NSIndexPath& from, const NSIndexPath& to) {
        (void)cv; (void)from; (void)to;
    }
};

class UICollectionViewDelegate : public UIScrollViewDelegate {
public:
    virtual bool collectionViewShouldSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) { (void)cv; (void)ip; return true; }
    virtual void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) { (void)cv; (void)ip; }
    virtual void collectionViewDidDeselectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) { (void)cv; (void)ip; }
    virtual bool collectionViewShouldHighlightItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) { (void)cv; (void)ip; return true; }
    virtual void collectionViewWillDisplayCell(UICollectionView& cv, const std::shared_ptr<UICollectionViewCell>& cell, const NSIndexPath& ip) {
        (void)cv; (void)cell; (void)ip;
    }
    virtual void collectionViewDidEndDisplayingCell(UICollectionView& cv, const std::shared_ptr<UICollectionViewCell>& cell,
                                                    const NSIndexPath& ip) { (void)cv; (void)cell; (void)ip; }
};

class UICollectionViewFlowLayout;

class UICollectionViewDelegateFlowLayout : public UICollectionViewDelegate {
public:
    virtual std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& cv, UICollectionViewLayout& layout,
                                                                             const NSIndexPath& ip) {
        (void)cv; (void)layout; (void)ip; return std::nullopt;
    }
    virtual std::optional<UIEdgeInsets> collectionViewLayoutInsetForSectionAtIndex(UICollectionView& cv, UICollectionViewLayout& layout,
                                                                                   NSInteger section) {
        (void)cv; (void)layout; (void)section; return std::nullopt;
    }
    virtual std::optional<CGFloat> collectionViewLayoutMinimumLineSpacingForSectionAtIndex(UICollectionView& cv,
                                                                                           UICollectionViewLayout& layout, NSInteger section) {
        (void)cv; (void)layout; (void)section; return std::nullopt;
    }
    virtual std::optional<CGFloat> collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(UICollectionView& cv,
                                                                                                UICollectionViewLayout& layout,
                                                                                                NSInteger section) {
        (void)cv; (void)layout; (void)section; return std::nullopt;
    }
    virtual std::optional<CGSize> collectionViewLayoutReferenceSizeForHeaderInSection(UICollectionView& cv, UICollectionViewLayout& layout,
                                                                                      NSInteger section) {
        (void)cv; (void)layout; (void)section; return std::nullopt;
    }
    virtual std::optional<CGSize> collectionViewLayoutReferenceSizeForFooterInSection(UICollectionView& cv, UICollectionViewLayout& layout,
                                                                                      NSInteger section) {
        (void)cv; (void)layout; (void)section; return std::nullopt;
    }
};

// Lines of items (rows when scrolling vertically, columns when horizontally), each line
// spreading its items over the width with at least the minimum spacing; the last line keeps
// the spacing of the line before it.
class UICollectionViewFlowLayout : public UICollectionViewLayout {
public:
    CGSize itemSize{50, 50};
    CGSize estimatedItemSize{};
    CGFloat minimumLineSpacing = 10;
    CGFloat minimumInteritemSpacing = 10;
    UIEdgeInsets sectionInset{};
    CGSize headerReferenceSize{};
    CGSize footerReferenceSize{};
    UICollectionViewScrollDirection scrollDirection = UICollectionViewScrollDirection::Vertical;
    // A section's only line, when it holds several items and does not fill the width, spreads
    // them across it (as UIKit's flow layout does). A grid turns this off: its few items then
    // stand at the minimum spacing from the line's start, as they would in a fuller grid.
    bool spreadsLoneLine = true;

    void prepareLayout() override;
    CGSize collectionViewContentSize() const override { return contentSize_; }
    std::vector<UICollectionViewLayoutAttributes> layoutAttributesForElementsInRect(CGRect rect) const override;
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const NSIndexPath& ip) const override;
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(const std::string& kind,
                                                                                             const NSIndexPath& ip) const override;
    bool shouldInvalidateLayoutForBoundsChange(CGRect newBounds) const override;

private:
    std::vector<UICollectionViewLayoutAttributes> all_;
    std::map<NSIndexPath, std::size_t> items_;
    std::map<std::pair<std::string, NSIndexPath>, std::size_t> supplementary_;
    CGSize contentSize_{};
    CGSize preparedFor_{};
};

class UICollectionView : public UIScrollView {
public:
    UICollectionView(CGRect frame, std::shared_ptr<UICollectionViewLayout> layout);

    std::shared_ptr<UICollectionViewLayout> collectionViewLayout() const { return layout_; }
    void setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout, bool animated = false);
    std::weak_ptr<UICollectionViewDataSource> dataSource;
    std::shared_ptr<UICollectionViewDelegate> collectionDelegate() const;
    // Typed setters: any shared_ptr whose class adopts the protocol, held weakly. The delegate
    // goes into the scroll view's `delegate` through the UICollectionViewDelegate base, so an object that
    // is also another scroll view's delegate (several UIScrollViewDelegate bases) needs no casts.
    template <class T>
        requires std::is_base_of_v<UICollectionViewDataSource, T>
    void setDataSource(const std::shared_ptr<T>& source) {
        dataSource = std::static_pointer_cast<UICollectionViewDataSource>(source);
    }
    template <class T>
        requires std::is_base_of_v<UICollectionViewDelegate, T>
    void setDelegate(const std::shared_ptr<T>& newDelegate) {
        UIScrollView::setDelegate<UICollectionViewDelegate>(newDelegate);
    }
    // One object that is both: `collectionView->setDataSourceAndDelegate(self<QMSomeScreen>())`.
    template <class T>
        requires std::is_base_of_v<UICollectionViewDataSource, T> && std::is_base_of_v<UICollectionViewDelegate, T>
    void setDataSourceAndDelegate(const std::shared_ptr<T>& object) {
        setDataSource(object);
        setDelegate(object);
    }
    // The same with the object named by `this`, held weakly:
    // `tableView->setDataSourceAndDelegate(this)`.
    template <class T>
        requires std::is_base_of_v<UICollectionViewDataSource, T> && std::is_base_of_v<Object, T>
    void setDataSource(T* source) {
        setDataSource(sharedFromThis(source));
    }
    template <class T>
        requires std::is_base_of_v<UICollectionViewDelegate, T> && std::is_base_of_v<Object, T>
    void setDelegate(T* newDelegate) {
        setDelegate(sharedFromThis(newDelegate));
    }
    template <class T>
        requires std::is_base_of_v<UICollectionViewDataSource, T> && std::is_base_of_v<UICollectionViewDelegate, T> &&
                 std::is_base_of_v<Object, T>
    void setDataSourceAndDelegate(T* object) {
        setDataSourceAndDelegate(sharedFromThis(object));
    }
    void setDataSource(std::nullptr_t) { dataSource.reset(); }
    void setDelegate(std::nullptr_t) { delegate.reset(); }
    bool allowsSelection = true;
    bool allowsMultipleSelection = false;
    std::shared_ptr<UIView> backgroundView;

    using CellFactory = std::function<std::shared_ptr<UICollectionViewCell>(const std::string& reuseIdentifier)>;
    using SupplementaryFactory = std::function<std::shared_ptr<UICollectionReusableView>(const std::string& reuseIdentifier)>;
    void registerClass(const std::string& reuseIdentifier, CellFactory factory);
    template <class T> void registerClass(const std::string& reuseIdentifier) {
        registerClass(reuseIdentifier, [](const std::string&) { return std::make_shared<T>(); });
    }
    void registerSupplementaryClass(const std::string& kind, const std::string& reuseIdentifier, SupplementaryFactory factory);
    // The identifier must be registered (std::logic_error naming it otherwise).
    std::shared_ptr<UICollectionViewCell> dequeueReusableCellWithReuseIdentifier(const std::string& reuseIdentifier, const NSIndexPath& ip);
    std::shared_ptr<UICollectionReusableView> dequeueReusableSupplementaryViewOfKind(const std::string& kind, const std::string& reuseIdentifier,
                                                                                    const NSIndexPath& ip);
    std::size_t cellsCreated() const { return cellsCreated_; }

    void reloadData();
    void reloadItemsAtIndexPaths(const std::vector<NSIndexPath>& ips);
    void reloadSections(const std::set<NSInteger>& sections);
    void insertItemsAtIndexPaths(const std::vector<NSIndexPath>& ips);
    void deleteItemsAtIndexPaths(const std::vector<NSIndexPath>& ips);
    void insertSections(const std::set<NSInteger>& sections);
    void deleteSections(const std::set<NSInteger>& sections);
    void moveItemAtIndexPath(const NSIndexPath& from, const NSIndexPath& to);
    void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion = {});
    const std::string& lastUpdateError() const { return lastUpdateError_; }

    NSInteger numberOfSections() const;
    NSInteger numberOfItemsInSection(NSInteger section) const;
    std::vector<std::shared_ptr<UICollectionViewCell>> visibleCells();
    std::vector<NSIndexPath> indexPathsForVisibleItems();
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(const NSIndexPath& ip);
    std::optional<NSIndexPath> indexPathForCell(const std::shared_ptr<UICollectionViewCell>& cell) const;
    std::optional<NSIndexPath> indexPathForItemAtPoint(CGPoint point);
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const NSIndexPath& ip);
    std::shared_ptr<UICollectionReusableView> supplementaryViewForElementKind(const std::string& kind, const NSIndexPath& ip);
    void scrollToItemAtIndexPath(const NSIndexPath& ip, UICollectionViewScrollPosition position, bool animated);

    void selectItemAtIndexPath(const std::optional<NSIndexPath>& ip, bool animated, UICollectionViewScrollPosition position);
    void deselectItemAtIndexPath(const NSIndexPath& ip, bool animated);
    std::vector<NSIndexPath> indexPathsForSelectedItems() const { return {selected_.begin(), selected_.end()}; }
    void userSelectItem(const NSIndexPath& ip);

    // Interactive moves (a long press and drag on an item).
    bool beginInteractiveMovementForItemAtIndexPath(const NSIndexPath& ip);
    void updateInteractiveMovementTargetPosition(CGPoint position);
    void endInteractiveMovement();
    void cancelInteractiveMovement();

    void layoutSubviews() override;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

protected:
    void contentOffsetDidChange() override;
    void boundsSizeDidChange(CGSize oldSize) override;
    CGPoint restingContentOffset(CGPoint proposed, CGPoint velocity) override;

private:
    struct Pending {
        std::vector<NSIndexPath> inserted, deleted, reloaded;
        std::set<NSInteger> insertedSections, deletedSections, reloadedSections;
        std::vector<std::pair<NSIndexPath, NSIndexPath>> moves;
    };
    void ensurePrepared();
    void readCounts();
    void layoutVisible();
    void enqueue(const std::shared_ptr<UICollectionViewCell>& cell);
    void apply(Pending& p);
    void batch(const std::function<void(Pending&)>& f);

    std::shared_ptr<UICollectionViewLayout> layout_;
    std::vector<NSInteger> counts_;
    bool countsRead_ = false;
    std::map<NSIndexPath, std::shared_ptr<UICollectionViewCell>> visible_;
    std::map<std::pair<std::string, NSIndexPath>, std::shared_ptr<UICollectionReusableView>> visibleSupplementary_;
    std::map<std::string, std::vector<std::shared_ptr<UICollectionViewCell>>> pool_;
    std::map<std::string, std::vector<std::shared_ptr<UICollectionReusableView>>> supplementaryPool_;
    std::map<std::string, CellFactory> factories_;
    std::map<std::pair<std::string, std::string>, SupplementaryFactory> supplementaryFactories_;
    std::set<NSIndexPath> selected_;
    std::unique_ptr<Pending> pending_;
    int batchDepth_ = 0;
    std::string lastUpdateError_;
    std::size_t cellsCreated_ = 0;
    std::set<const UICollectionViewCell*> seen_;
    std::optional<NSIndexPath> touchItem_;
    std::optional<NSIndexPath> moving_;        // where the moving item sits now
    std::optional<NSIndexPath> movingFrom_;    // where it started
    bool layingOut_ = false;
};
