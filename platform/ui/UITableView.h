#pragma once
// Table views: sections of rows with fixed, delegated or estimated heights, headers and
// footers, cell reuse, reloads and animated edits checked against the data source,
// selection, editing with swipe actions and index titles. The visible rows are found from
// the content offset through prefix sums of the row heights and binary search, so tables
// of many thousands of rows stay cheap to scroll.
//
// Delegate and data source operations whose first selector piece is "tableView" carry the
// next piece in their name (tableView:heightForRowAtIndexPath: is
// tableViewHeightForRowAtIndexPath), so the overloads never clash. The table's delegate is
// the scroll view's `delegate` member: assign a UITableViewDelegate to it.
//
// A batch of inserts and deletes that does not match the data source's new counts is
// reported (lastUpdateError(), logged) and the table then reloads from the data source, so
// view and data stay in step instead of the process ending as it would on the platform.
#include "platform/ui/UIScrollView.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class UILabel;
class UIImageView;
class UIButton;
class UITableView;

enum class UITableViewStyle { Plain = 0, Grouped = 1 };
enum class UITableViewCellStyle { Default = 0, Value1 = 1, Value2 = 2, Subtitle = 3 };
enum class UITableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark, DetailButton };
enum class UITableViewCellSelectionStyle { None = 0, Blue = 1, Gray = 2, Default = 3 };
enum class UITableViewCellEditingStyle { None = 0, Delete = 1, Insert = 2 };
enum class UITableViewCellSeparatorStyle { None = 0, SingleLine = 1, SingleLineEtched = 2 };
enum class UITableViewScrollPosition { None = 0, Top = 1, Middle = 2, Bottom = 3 };
enum class UITableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic = 100 };
enum class UITableViewRowActionStyle { Default = 0, Destructive = 0, Normal = 1 };
inline constexpr CGFloat UITableViewAutomaticDimension = -1;

class UITableViewCell : public UIView {
public:
    explicit UITableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default, std::string reuseIdentifier = {});

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    UITableViewCellStyle style() const { return style_; }
    std::shared_ptr<UIView> contentView();
    // Made on first use: Default has no detail label.
    std::shared_ptr<UILabel> textLabel();
    std::shared_ptr<UILabel> detailTextLabel();
    std::shared_ptr<UIImageView> imageView();
    UITableViewCellAccessoryType accessoryType = UITableViewCellAccessoryType::None;
    std::shared_ptr<UIView> accessoryView;
    UITableViewCellAccessoryType editingAccessoryType = UITableViewCellAccessoryType::None;
    std::shared_ptr<UIView> editingAccessoryView;
    UITableViewCellSelectionStyle selectionStyle = UITableViewCellSelectionStyle::Default;
    UIEdgeInsets separatorInset{0, 15, 0, 0};
    NSInteger indentationLevel = 0;
    CGFloat indentationWidth = 10;
    bool showsReorderControl = false;
    std::shared_ptr<UIView> backgroundView;
    std::shared_ptr<UIView> selectedBackgroundView;

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);
    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated = false);
    // Set by a table that allows several rows to be chosen while editing: the cell then shows a
    // round mark left of its content, filled with a check when the row is chosen.
    bool showsEditingSelectionMark = false;

    // Called when the table takes the cell back for reuse.
    virtual void prepareForReuse() {}
    void layoutSubviews() override;
    // Selection tint, the separator line and the standard accessories.
    void drawContent(CGContext& context) override;
    bool showsSeparator = true;

    // The swipe actions shown now (buttons on the right), if any.
    const std::vector<std::shared_ptr<UIButton>>& actionButtons() const { return actionButtons_; }
    void showActionButtons(std::vector<std::shared_ptr<UIButton>> buttons);
    void hideActionButtons();

private:
    UITableViewCellStyle style_;
    std::string reuseIdentifier_;
    std::shared_ptr<UIView> contentView_;
    std::shared_ptr<UILabel> textLabel_, detailTextLabel_;
    std::shared_ptr<UIImageView> imageView_;
    std::vector<std::shared_ptr<UIButton>> actionButtons_;
    bool selected_ = false, highlighted_ = false, editing_ = false;
};

// A reusable header or footer view.
class UITableViewHeaderFooterView : public UIView {
public:
    explicit UITableViewHeaderFooterView(std::string reuseIdentifier = {});
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    std::shared_ptr<UIView> contentView();
    std::shared_ptr<UILabel> textLabel();
    virtual void prepareForReuse() {}
    void layoutSubviews() override;

private:
    std::string reuseIdentifier_;
    std::shared_ptr<UIView> contentView_;
    std::shared_ptr<UILabel> textLabel_;
};

class UITableViewRowAction : public Object {
public:
    using Handler = std::function<void(const std::shared_ptr<UITableViewRowAction>&, const NSIndexPath&)>;
    static std::shared_ptr<UITableViewRowAction> rowActionWithStyle(UITableViewRowActionStyle style, const std::string& title, Handler handler);
    UITableViewRowActionStyle style = UITableViewRowActionStyle::Default;
    std::string title;
    std::optional<UIColor> backgroundColor;
    Handler handler;
};

class UITableViewDataSource {
public:
    virtual ~UITableViewDataSource() = default;
    virtual NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) = 0;
    virtual std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) = 0;
    virtual NSInteger numberOfSectionsInTableView(UITableView& tableView) { (void)tableView; return 1; }
    virtual std::optional<std::string> tableViewTitleForHeaderInSection(UITableView& tableView, NSInteger section) {
        (void)tableView; (void)section; return std::nullopt;
    }
    virtual std::optional<std::string> tableViewTitleForFooterInSection(UITableView& tableView, NSInteger section) {
        (void)tableView; (void)section; return std::nullopt;
    }
    // Rows the user may delete with a swipe or in editing mode: a data source that commits
    // edits answers true (unanswered: only rows the delegate gives swipe actions to).
    virtual std::optional<bool> tableViewCanEditRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
        (void)tableView; (void)indexPath; return std::nullopt;
    }
    virtual bool tableViewCanMoveRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
        (void)tableView; (void)indexPath; return false;
    }
    virtual std::vector<std::string> sectionIndexTitlesForTableView(UITableView& tableView) { (void)tableView; return {}; }
    virtual NSInteger tableViewSectionForSectionIndexTitle(UITableView& tableView, const std::string& title, NSInteger index) {
        (void)tableView; (void)title; return index;
    }
    virtual void tableViewCommitEditingStyle(UITableView& tableView, UITableViewCellEditingStyle style, const NSIndexPath& indexPath) {
        (void)tableView; (void)style; (void)indexPath;
    }
    virtual void tableViewMoveRowAtIndexPath(UITableView& tableView, const NSIndexPath& from, const NSIndexPath& to) {
        (void)tableView; (void)from; (void)to;
    }
};

class UITableViewDelegate : public UIScrollViewDelegate {
public:
    virtual std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
        (void)tableView; (void)indexPath; return std::nullopt;
    }
    virtual std::optional<CGFloat> tableViewEstimatedHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
        (void)tableView; (void)indexPath; return std::nullopt;
    }
    virtual std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) {
        (void)tableView; (void)section; return std::nullopt;
    }
    virtual std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) {
        (void)tableView; (void)section; return std::nullopt;
    }
    virtual std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) {
        (void)tableView; (void)section; return nullptr;
    }
    virtual std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, NSInteger section) {
        (void)tableView; (void)section; return nullptr;
    }
    virtual void tableViewWillDisplayCell(UITableView& tableView, const std::shared_ptr<UITableViewCell>& cell, const NSIndexPath& indexPath) {
        (void)tableView; (void)cell; (void)indexPath;
    }
    virtual void tableViewDidEndDisplayingCell(UITableView& tableView, const std::shared_ptr<UITableViewCell>& cell, const NSIndexPath& indexPath) {
        (void)tableView; (void)cell; (void)indexPath;
    }
    virtual void tableViewWillDisplayHeaderView(UITableView& tableView, const std::shared_ptr<UIView>& view, NSInteger section) {
        (void)tableView; (void)view; (void)section;
    }
    virtual bool tableViewShouldHighlightRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
        (void)tableView; (void)indexPath; return true;
    }
    // The row to select instead (the same one by default); nullopt refuses the selection.
    virtual std::optional<NSIndexPath> tableViewWillSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
        (void)tableView; return indexPath;
    }
    virtual void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) { (void)tableView; (void)indexPath; }
    virtual std::optional<NSIndexPath> tableViewWillDeselectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
        (void)tableView; return indexPath;
    }
    virtual void tableViewDidDeselectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) { (void)tableView; (void)indexPath; }
    virtual UITableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
        (void)tableView; (void)indexPath; return UITableViewCellEditingStyle::Delete;
    }
    virtual std::optional<std::string> tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(UITableView& tableView,
                                                                                                 const NSIndexPath& indexPath) {
        (void)tableView; (void)indexPath; return std::nullopt;
    }
    // Custom swipe actions; empty: the standard delete button.
    virtual std::vector<std::shared_ptr<UITableViewRowAction>> tableViewEditActionsForRowAtIndexPath(UITableView& tableView,
                                                                                                    const NSIndexPath& indexPath) {
        (void)tableView; (void)indexPath; return {};
    }
    virtual void tableViewWillBeginEditingRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) { (void)tableView; (void)indexPath; }
    virtual void tableViewDidEndEditingRowAtIndexPath(UITableView& tableView, const std::optional<NSIndexPath>& indexPath) {
        (void)tableView; (void)indexPath;
    }
    virtual void tableViewAccessoryButtonTappedForRowWithIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
        (void)tableView; (void)indexPath;
    }
};

class UITableView : public UIScrollView {
public:
    explicit UITableView(CGRect frame = CGRectZero, UITableViewStyle style = UITableViewStyle::Plain);
    ~UITableView() override;

    UITableViewStyle style() const { return style_; }
    std::weak_ptr<UITableViewDataSource> dataSource;
    std::shared_ptr<UITableViewDelegate> tableDelegate() const;
    // Typed setters: any shared_ptr whose class adopts the protocol, held weakly. The delegate
    // goes into the scroll view's `delegate` through the UITableViewDelegate base, so an object that
    // is also another scroll view's delegate (several UIScrollViewDelegate bases) needs no casts.
    template <class T>
        requires std::is_base_of_v<UITableViewDataSource, T>
    void setDataSource(const std::shared_ptr<T>& source) {
        dataSource = std::static_pointer_cast<UITableViewDataSource>(source);
    }
    template <class T>
        requires std::is_base_of_v<UITableViewDelegate, T>
    void setDelegate(const std::shared_ptr<T>& newDelegate) {
        UIScrollView::setDelegate<UITableViewDelegate>(newDelegate);
    }
    // One object that is both: `tableView->setDataSourceAndDelegate(self<QMSomeScreen>())`.
    template <class T>
        requires std::is_base_of_v<UITableViewDataSource, T> && std::is_base_of_v<UITableViewDelegate, T>
    void setDataSourceAndDelegate(const std::shared_ptr<T>& object) {
        setDataSource(object);
        setDelegate(object);
    }
    // The same with the object named by `this`, held weakly:
    // `tableView->setDataSourceAndDelegate(this)`.
    template <class T>
        requires std::is_base_of_v<UITableViewDataSource, T> && std::is_base_of_v<Object, T>
    void setDataSource(T* source) {
        setDataSource(sharedFromThis(source));
    }
    template <class T>
        requires std::is_base_of_v<UITableViewDelegate, T> && std::is_base_of_v<Object, T>
    void setDelegate(T* newDelegate) {
        setDelegate(sharedFromThis(newDelegate));
    }
    template <class T>
        requires std::is_base_of_v<UITableViewDataSource, T> && std::is_base_of_v<UITableViewDelegate, T> &&
                 std::is_base_of_v<Object, T>
    void setDataSourceAndDelegate(T* object) {
        setDataSourceAndDelegate(sharedFromThis(object));
    }
    void setDataSource(std::nullptr_t) { dataSource.reset(); }
    void setDelegate(std::nullptr_t) { delegate.reset(); }

    CGFloat rowHeight = 44;
    CGFloat sectionHeaderHeight = UITableViewAutomaticDimension;
    CGFloat sectionFooterHeight = UITableViewAutomaticDimension;
    CGFloat estimatedRowHeight = 0;
    UITableViewCellSeparatorStyle separatorStyle = UITableViewCellSeparatorStyle::SingleLine;
    std::optional<UIColor> separatorColor;
    UIEdgeInsets separatorInset{0, 15, 0, 0};
    std::shared_ptr<UIView> backgroundView;
    std::optional<UIColor> sectionIndexColor;
    std::optional<UIColor> sectionIndexBackgroundColor;
    bool allowsSelection = true;
    bool allowsMultipleSelection = false;
    bool allowsSelectionDuringEditing = false;
    bool allowsMultipleSelectionDuringEditing = false;

    std::shared_ptr<UIView> tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(const std::shared_ptr<UIView>& view);
    std::shared_ptr<UIView> tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(const std::shared_ptr<UIView>& view);

    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated = false);

    // --- reuse ---
    using CellFactory = std::function<std::shared_ptr<UITableViewCell>(const std::string& reuseIdentifier)>;
    void registerClass(const std::string& reuseIdentifier, CellFactory factory);
    template <class T> void registerClass(const std::string& reuseIdentifier) {
        registerClass(reuseIdentifier, [](const std::string& id) {
            return std::make_shared<T>(UITableViewCellStyle::Default, id);
        });
    }
    using HeaderFooterFactory = std::function<std::shared_ptr<UITableViewHeaderFooterView>(const std::string& reuseIdentifier)>;
    void registerHeaderFooterClass(const std::string& reuseIdentifier, HeaderFooterFactory factory);
    // A cell from the reuse pool, else a new one of the registered class, else nothing.
    std::shared_ptr<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string& reuseIdentifier);
    // As above, but the identifier must be registered: an unregistered one is a programming
    // error (std::logic_error with the identifier), as the platform raises.
    std::shared_ptr<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string& reuseIdentifier, const NSIndexPath& indexPath);
    std::shared_ptr<UITableViewHeaderFooterView> dequeueReusableHeaderFooterViewWithIdentifier(const std::string& reuseIdentifier);
    // Cells made by the data source so far (not from the pool): reuse shows as a small number.
    std::size_t cellsCreated() const { return cellsCreated_; }

    // --- data ---
    void reloadData();
    void reloadRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths, UITableViewRowAnimation animation);
    void reloadSections(const std::set<NSInteger>& sections, UITableViewRowAnimation animation);
    void insertRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths, UITableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths, UITableViewRowAnimation animation);
    void insertSections(const std::set<NSInteger>& sections, UITableViewRowAnimation animation);
    void deleteSections(const std::set<NSInteger>& sections, UITableViewRowAnimation animation);
    void moveRowAtIndexPath(const NSIndexPath& from, const NSIndexPath& to);
    void beginUpdates();
    void endUpdates();
    // The last batch that did not match the data source (empty when all matched).
    const std::string& lastUpdateError() const { return lastUpdateError_; }

    NSInteger numberOfSections() const;
    NSInteger numberOfRowsInSection(NSInteger section) const;

    // --- geometry (content coordinates) ---
    CGRect rectForRowAtIndexPath(const NSIndexPath& indexPath) const;
    CGRect rectForSection(NSInteger section) const;
    CGRect rectForHeaderInSection(NSInteger section) const;
    CGRect rectForFooterInSection(NSInteger section) const;
    std::optional<NSIndexPath> indexPathForRowAtPoint(CGPoint point) const;
    std::vector<NSIndexPath> indexPathsForRowsInRect(CGRect rect) const;
    std::optional<NSIndexPath> indexPathForCell(const std::shared_ptr<UITableViewCell>& cell) const;
    // Visible rows and their cells (laid out for the current offset).
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(const NSIndexPath& indexPath);
    std::vector<std::shared_ptr<UITableViewCell>> visibleCells();
    std::vector<NSIndexPath> indexPathsForVisibleRows();
    std::shared_ptr<UIView> headerViewForSection(NSInteger section);
    std::shared_ptr<UIView> footerViewForSection(NSInteger section);

    void scrollToRowAtIndexPath(const NSIndexPath& indexPath, UITableViewScrollPosition position, bool animated);

    // --- selection ---
    void selectRowAtIndexPath(const std::optional<NSIndexPath>& indexPath, bool animated, UITableViewScrollPosition position);
    void deselectRowAtIndexPath(const NSIndexPath& indexPath, bool animated);
    std::optional<NSIndexPath> indexPathForSelectedRow() const;
    std::vector<NSIndexPath> indexPathsForSelectedRows() const;
    // What a user's tap on a row does (also used by touches): highlight, will-select,
    // select or toggle, did-select.
    void userSelectRow(const NSIndexPath& indexPath);

    // --- editing and swipe actions ---
    // A user's drag of a row by its reorder control in editing mode: the data source moves
    // its item and the table follows without reloading. False when the row may not move.
    bool userMoveRow(const NSIndexPath& from, const NSIndexPath& to);
    // Shows the row's swipe actions (as a left swipe on it does); false when the row has none.
    bool showSwipeActionsForRowAtIndexPath(const NSIndexPath& indexPath);
    void hideSwipeActions();
    std::optional<NSIndexPath> swipedRow() const { return swipedRow_; }

    // --- index ---
    const std::vector<std::string>& sectionIndexTitles() const { return indexTitles_; }
    // A touch on an index title scrolls its section to the top.
    void selectSectionIndexTitle(NSInteger index);

    void layoutSubviews() override;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
    void didMoveToWindow() override;

protected:
    void contentOffsetDidChange() override;
    void boundsSizeDidChange(CGSize oldSize) override;

private:
    struct Section {
        NSInteger rows = 0;
        std::size_t firstRow = 0;   // index into rowTop_/rowHeight_
        CGFloat top = 0, headerHeight = 0, footerHeight = 0, bottom = 0;
    };
    struct Update;
    void ensureLoaded() const;
    void rebuildLayout();
    void recomputeOffsets(std::size_t fromRow);
    CGFloat headerHeightFor(NSInteger section) const;
    CGFloat footerHeightFor(NSInteger section) const;
    CGFloat rowHeightFor(const NSIndexPath& ip, bool* known) const;
    std::size_t globalRow(const NSIndexPath& ip) const { return sections_[std::size_t(ip.section)].firstRow + std::size_t(ip.row); }
    bool validIndexPath(const NSIndexPath& ip) const;
    void layoutVisible();
    void placeSectionIndex();
    void enqueue(const std::shared_ptr<UITableViewCell>& cell);
    void placeTableHeaderFooter();
    std::shared_ptr<UIView> makeHeaderFooter(NSInteger section, bool header);
    void applyUpdate(Update& update);
    bool selectionAllowed() const;
    void setCellSelected(const NSIndexPath& ip, bool selected, bool animated);

    UITableViewStyle style_;
    mutable bool loaded_ = false;
    std::vector<Section> sections_;
    std::vector<CGFloat> rowTop_;       // content y of each row (global order)
    std::vector<CGFloat> rowHeight_;
    std::vector<bool> heightKnown_;     // false while an estimate stands in
    CGFloat contentTop_ = 0;            // below the table header view
    std::map<NSIndexPath, std::shared_ptr<UITableViewCell>> visible_;
    std::map<NSInteger, std::shared_ptr<UIView>> visibleHeaders_, visibleFooters_;
    std::map<std::string, std::vector<std::shared_ptr<UITableViewCell>>> reusePool_;
    std::map<std::string, std::vector<std::shared_ptr<UITableViewHeaderFooterView>>> headerPool_;
    std::map<std::string, CellFactory> factories_;
    std::map<std::string, HeaderFooterFactory> headerFactories_;
    std::set<NSIndexPath> selected_;
    std::shared_ptr<UIView> tableHeaderView_, tableFooterView_;
    std::vector<std::string> indexTitles_;
    std::shared_ptr<UIView> sectionIndexView_;   // the index strip at the right edge, while titles are given
    std::unique_ptr<Update> pending_;
    int updateDepth_ = 0;
    std::string lastUpdateError_;
    bool editing_ = false;
    std::optional<NSIndexPath> swipedRow_;
    std::vector<std::shared_ptr<UITableViewRowAction>> swipeActionsHold_;
    std::optional<NSIndexPath> touchRow_;
    std::size_t cellsCreated_ = 0;
    std::set<const UITableViewCell*> seenCells_;
    bool layingOut_ = false;
};
