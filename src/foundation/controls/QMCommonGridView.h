#pragma once
// Equally shaped cells in rows and columns over a table: each table row holds one row of grid
// cells spaced evenly across the width. A delegate supplies the cells and their measures and
// hears of taps.
#include "platform/ui/UIButton.h"
#include "platform/ui/UITableView.h"

#include <memory>
#include <optional>
#include <string>

class UIImage;
class UIImageView;
class UILabel;
class QMCommonGridView;
class QMCommonGridViewCell;

class QMCommonGridViewIndex : public Object {
public:
    QMCommonGridViewIndex(long row, long column) : rowIndex(row), columnIndex(column) {}
    static std::shared_ptr<QMCommonGridViewIndex> gridViewIndexWithRow(long row, long column) {
        return std::make_shared<QMCommonGridViewIndex>(row, column);
    }
    bool isEqualIndex(const std::shared_ptr<QMCommonGridViewIndex>& other) const {
        return other && other->rowIndex == rowIndex && other->columnIndex == columnIndex;
    }
    long rowIndex = 0, columnIndex = 0;
};

class QMCommonGridViewDelegate {
public:
    virtual ~QMCommonGridViewDelegate() = default;
    virtual long numberOfCellsOfGridView(QMCommonGridView& grid) = 0;
    virtual std::shared_ptr<QMCommonGridViewCell> gridViewCellForGridIndex(QMCommonGridView& grid,
                                                                           const std::shared_ptr<QMCommonGridViewIndex>& index) = 0;
    // Optional: nothing means the grid's default.
    virtual std::optional<double> gridViewWidthForColumnAt(QMCommonGridView& grid, long column) { (void)grid; (void)column; return std::nullopt; }
    virtual std::optional<double> gridViewHeightForRowAt(QMCommonGridView& grid, long row) { (void)grid; (void)row; return std::nullopt; }
    virtual std::optional<double> gridViewSpaceForRowAt(QMCommonGridView& grid, long row) { (void)grid; (void)row; return std::nullopt; }
    virtual std::optional<double> gridViewTitleHeightForCellGridIndex(QMCommonGridView& grid, const std::shared_ptr<QMCommonGridViewIndex>& index) {
        (void)grid; (void)index; return std::nullopt;
    }
    virtual void gridViewDidSelectCell(QMCommonGridView& grid, const std::shared_ptr<QMCommonGridViewCell>& cell) { (void)grid; (void)cell; }
    // Declared for adopters; the grid asks neither (its columns are `numOfColumns`).
    virtual std::optional<long> numberOfColumnsOfGridView(QMCommonGridView& grid) { (void)grid; return std::nullopt; }
    virtual std::optional<double> gridViewSpaceForCellGridIndex(QMCommonGridView& grid, const std::shared_ptr<QMCommonGridViewIndex>& index) {
        (void)grid; (void)index; return std::nullopt;
    }
};

class QMCommonGridViewCellDelegate {
public:
    virtual ~QMCommonGridViewCellDelegate() = default;
    virtual void cellSelected(const std::shared_ptr<QMCommonGridViewCell>& cell) { (void)cell; }
};

// One table row of the grid: its grid cells are the subviews of its content view, in column
// order. It is not selected as a table row (the grid cells take the taps).
class QMCommonGridViewRow : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "QMCommonGridViewRow";
    QMCommonGridViewRow(UITableViewCellStyle style, const std::string& reuseIdentifier);
};

class QMCommonGridViewCell : public UIView {
public:
    static std::shared_ptr<QMCommonGridViewCell> create(long cellStyle);
    explicit QMCommonGridViewCell(long cellStyle);
    long cellStyle = 0;
    bool bSelected = false;
    std::weak_ptr<QMCommonGridViewCellDelegate> delegate;
    std::shared_ptr<QMCommonGridViewIndex> gridIndex;
    double titleHeight = 0;
    std::shared_ptr<UIButton> touchBtn;
    std::shared_ptr<UIImageView> iconImageView;
    std::shared_ptr<UILabel> label;
    std::shared_ptr<UIView> backgroundView;
    std::shared_ptr<UIView> selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(const std::shared_ptr<UIView>& view);
    std::shared_ptr<UIImage> normalImage, highlightImage;

    void setFrame(CGRect frame) override;

private:
    void build();
    std::shared_ptr<UIView> selectedBackgroundView_;
};

class QMCommonGridView : public UITableView, public UITableViewDataSource, public UITableViewDelegate, public QMCommonGridViewCellDelegate {
public:
    static std::shared_ptr<QMCommonGridView> create(CGRect frame);
    explicit QMCommonGridView(CGRect frame);
    void initTableViewPropety();
    std::weak_ptr<QMCommonGridViewDelegate> gridViewDelegate;
    std::string name;
    std::shared_ptr<QMCommonGridViewIndex> selectedIndex;
    long numOfColumns = 4;
    long numOfRows = 0;

    // The cell offered for reuse while the delegate makes the cell of a column (taken once).
    std::shared_ptr<QMCommonGridViewCell> dequeueReusableCell();
    std::shared_ptr<QMCommonGridViewCell> getGridViewCellWithGridIndex(const std::shared_ptr<QMCommonGridViewIndex>& index);
    void selectGridViewCellAtGridIndex(const std::shared_ptr<QMCommonGridViewIndex>& index);
    void deselectGridViewCellAtGridIndex(const std::shared_ptr<QMCommonGridViewIndex>& index);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void cellSelected(const std::shared_ptr<QMCommonGridViewCell>& cell) override;

private:
    double columnWidth(long column);
    std::shared_ptr<QMCommonGridViewCell> reuseSlot_;
};
