#pragma once
// What the two lists of the my-dubbing screen kept on the device share (the unpublished works
// and the draft box): a grouped table of unpublished-dubbing cells, swipe-to-delete rows, and
// the container's edit mode with multiple selection and a delete button over the list's bottom
// that shows the number of rows selected.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>

class QMStyleSheet;
class UIButton;
class UIView;

// The list of the unpublished works and the draft box alike.
struct QMUnpublishedListIds {
    static constexpr UIViewId<UITableView> list{"unpublishedList.tableView"};
    static constexpr UIViewId<UIButton> deleteButton{"unpublishedList.deleteButton"};
};

class QMMyUnpublishedListViewController : public QMCommonViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<UIButton> deleteButton;
    std::shared_ptr<UIView> deleteButtonSeparator;
    std::shared_ptr<QMStyleSheet> css;

    void startOrEndEdit(bool editing);
    // "delete", or "delete(n)" enabled when n rows are selected.
    void setDeleteButtonTitleWithCount(long count);

    std::optional<bool> tableViewCanEditRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    UITableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<std::string> tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(UITableView& tableView,
                                                                                           const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;

protected:
    // Builds the table (cells of QMMyUnpublishedTableViewCell under the identifier), the delete
    // button and its separator, hidden until edit mode.
    void loadListViews(const std::string& cellIdentifier);
    // The table fills the view; the delete button of the given height sits at its bottom.
    void layoutListViews(double deleteButtonHeight);
    void countSelection();
    // Asked by the delete button: deleteSelected once the user confirms.
    void confirmDeleteSelected();
    virtual void deleteSelected() = 0;
};
