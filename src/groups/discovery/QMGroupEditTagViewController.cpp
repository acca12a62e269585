#include "src/groups/discovery/QMGroupEditTagViewController.h"

#include "platform/core/Json.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/groups/discovery/QMCreateGroupViewController.h"
#include "src/groups/discovery/QMGroupTagsTableViewCell.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/groups/api/QMTeamTypeModel.h"
#include "src/groups/api/QMGroupEndpoints.h"

#include <cmath>

void QMGroupEditTagViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    currentTagID = originTagID;
    service = std::make_shared<QMTeamTaskService>();
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, QMGroupEditTagIds::table);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->allowsSelection = false;
    tableView->setScrollEnabled(false);
    tableView->registerClass<QMGroupTagsTableViewCell>(kQMGroupTagsTableViewCellIdentifier);
    // Registered like the form's tag sections, though this screen shows no header.
    tableView->registerHeaderFooterClass(kQMCreateGroupTagHeaderViewIdentifier, [](const std::string& id) {
        return std::make_shared<QMCreateGroupTagHeaderView>(id);
    });
    tableView->setDataSourceAndDelegate(self<QMGroupEditTagViewController>());
    view()->addSubview(tableView);
    showLoadingViewWithCompletedBlock(guarded(this, [](QMGroupEditTagViewController& screen, bool) { screen.getCategory(); }));
}

void QMGroupEditTagViewController::getCategory() {
    service->getGroupTagsWithParams(
        QMGroupEndpoints::GroupTagsParams{categoryID},
        guarded(this, [](QMGroupEditTagViewController& screen, const QMReply<QMList<QMTeamTypeModel>>& reply) {
            screen.hideLoadingView();
            if (!reply.ok()) {
                screen.showHUDHintWithText(reply.msg.value_or(""));
                return;
            }
            const auto categories = reply.rows();
            if (categories.empty()) return;
            screen.categoryModel = categories.front();
            screen.tableView->reloadData();
        }),
        guarded(this, [](QMGroupEditTagViewController& screen, const QMNetReply&) {
            screen.showHUDHintWithText(QMLocalization::stringForKey("network_error"));
            screen.showFailure();
        }));
}

void QMGroupEditTagViewController::showFailure() {
    // Rather than a loading picture that never ends: the failed state, whose button asks again.
    failedLoadingViewWithTitle(std::nullopt);
    loadingView->clickButtonBlock = guarded(this, [](QMGroupEditTagViewController& screen, const std::shared_ptr<Object>&) {
        screen.showLoadingViewWithCompletedBlock(guarded(&screen, [](QMGroupEditTagViewController& s, bool) { s.getCategory(); }));
    });
}

void QMGroupEditTagViewController::modifyTagWithNewTag(const std::string& tagId, QMSuccess<QMHotGroupModel> success,
                                                       QMFailure failure) {
    service->editGroupInfoWithParams({.id = groupID, .categoryId = categoryID, .tagId = tagId}, std::move(success),
                                     std::move(failure));
}

NSInteger QMGroupEditTagViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 1; }

std::shared_ptr<UITableViewCell> QMGroupEditTagViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                            const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QMGroupTagsTableViewCell>(
        table.dequeueReusableCellWithIdentifier(kQMGroupTagsTableViewCellIdentifier, indexPath));
    cell->collectionView->setScrollEnabled(false);
    cell->setSelectedTagId(currentTagID);
    cell->setTagSelectBlock(guarded(this, [](QMGroupEditTagViewController& screen, const std::string&, const std::string&,
                                             const std::string& tagId, const std::string& tagName) {
        screen.pickTag(tagId, tagName);
    }));
    cell->setModel(categoryModel);
    return cell;
}

std::optional<CGFloat> QMGroupEditTagViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    const double n = categoryModel ? double(categoryModel->tagArray.size()) : 0;
    return std::ceil(n / 4) * 35 + 25;
}

void QMGroupEditTagViewController::pickTag(const std::string& tagId, const std::string& tagName) {
    if (tagId == originTagID) return;
    currentTagID = tagId;
    tableView->reloadData();
    if (editTagSuccessBlock) editTagSuccessBlock(tagId, tagName);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
