#include "src/studio/QMMyUnpublishedListViewController.h"

#include "platform/core/Format.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/studio/drafts/QMMyUnpublishedTableViewCell.h"

void QMMyUnpublishedListViewController::loadListViews(const std::string& cellIdentifier) {
    auto root = view();
    tableView = std::make_shared<UITableView>(CGRectZero, UITableViewStyle::Grouped);
    markView(*tableView, QMUnpublishedListIds::list);
    tableView->rowHeight = 90;
    tableView->separatorInset = {0, 160, 0, 0};
    tableView->allowsMultipleSelection = false;
    tableView->allowsMultipleSelectionDuringEditing = true;
    tableView->setTintColor(css->colorOfMainTint);
    tableView->setTableFooterView(std::make_shared<UIView>(CGRect{0, 0, 100, 40}));
    tableView->registerClass(cellIdentifier, [](const std::string& id) {
        return std::static_pointer_cast<UITableViewCell>(QMMyUnpublishedTableViewCell::create(id));
    });
    tableView->setDataSourceAndDelegate(self<QMMyUnpublishedListViewController>());
    root->addSubview(tableView);

    deleteButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*deleteButton, QMUnpublishedListIds::deleteButton);
    deleteButton->setTitle(QMLocalization::stringForKey("delete"), UIControlStateNormal);
    deleteButton->setTitleColor(css->color_10, UIControlStateNormal);
    deleteButton->setTitleColor(css->color_5, UIControlStateDisabled);
    deleteButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_9), UIControlStateNormal);
    deleteButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_9), UIControlStateDisabled);
    deleteButton->addAction(guarded(this, [](auto& screen) { screen.confirmDeleteSelected(); }), UIControlEventTouchUpInside);
    deleteButton->setHidden(true);
    deleteButton->setEnabled(false);
    root->addSubview(deleteButton);
    deleteButtonSeparator = std::make_shared<UIView>();
    deleteButtonSeparator->setBackgroundColor(css->color_7);
    deleteButtonSeparator->setHidden(true);
    root->addSubview(deleteButtonSeparator);
}

void QMMyUnpublishedListViewController::layoutListViews(double deleteButtonHeight) {
    const CGSize size = view()->bounds().size;
    tableView->setFrame({0, 0, size.width, size.height});
    deleteButton->setFrame({0, size.height - deleteButtonHeight, size.width, deleteButtonHeight});
    const double hairline = 1.0 / UIScreen::mainScreen()->scale();
    deleteButtonSeparator->setFrame({0, size.height - deleteButtonHeight - hairline, size.width, hairline});
}

// --- table ---

std::optional<bool> QMMyUnpublishedListViewController::tableViewCanEditRowAtIndexPath(UITableView&, const NSIndexPath&) { return true; }

UITableViewCellEditingStyle QMMyUnpublishedListViewController::tableViewEditingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return UITableViewCellEditingStyle::Delete;
}

std::optional<std::string> QMMyUnpublishedListViewController::tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&,
                                                                                                                          const NSIndexPath&) {
    return QMLocalization::stringForKey("delete");
}

std::optional<CGFloat> QMMyUnpublishedListViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 0.1; }
std::optional<CGFloat> QMMyUnpublishedListViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 0.1; }

// --- edit mode ---

void QMMyUnpublishedListViewController::startOrEndEdit(bool editing) {
    if (!isViewLoaded()) view();
    tableView->setEditing(false, false);
    if (editing) {
        tableView->setEditing(true, true);
        deleteButton->setHidden(false);
        deleteButtonSeparator->setHidden(false);
        view()->bringSubviewToFront(deleteButtonSeparator);
        view()->bringSubviewToFront(deleteButton);
    } else {
        tableView->setEditing(false, true);
        deleteButton->setHidden(true);
        deleteButtonSeparator->setHidden(true);
        setDeleteButtonTitleWithCount(0);
    }
}

void QMMyUnpublishedListViewController::setDeleteButtonTitleWithCount(long count) {
    deleteButton->setEnabled(false);
    std::string suffix;
    if (count > 0) {
        suffix = format("(%ld)", count);
        deleteButton->setEnabled(true);
    }
    UIView::performWithoutAnimation([&] {
        deleteButton->setTitle(format("%@%@", QMLocalization::stringForKey("delete"), suffix), UIControlStateNormal);
    });
}

void QMMyUnpublishedListViewController::countSelection() {
    setDeleteButtonTitleWithCount(long(tableView->indexPathsForSelectedRows().size()));
}

void QMMyUnpublishedListViewController::confirmDeleteSelected() {
    auto alert = std::make_shared<UIAlertView>(QMLocalization::stringForKey("alert"), QMLocalization::stringForKey("commitDelete"),
                                               nullptr, QMLocalization::stringForKey("cancel"));
    alert->addButtonWithTitle(QMLocalization::stringForKey("commit"), guarded(this, [](auto& screen) { screen.deleteSelected(); }));
    alert->show();
}
