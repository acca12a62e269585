#include "src/groups/discovery/QMGroupEditTagViewController.h"

#include "platform/core/Json.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/groups/discovery/QMGroupTagsTableViewCell.h"
#include "src/groups/discovery/QMTeamTaskService.h"
#include "src/groups/discovery/QMTeamTypeModel.h"

#include <cmath>

void QMGroupEditTagViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_Hex::colorWithHexString("efefef"));
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->setBackgroundColor(UIColor::clearColor());
    tableView->registerClass<QMGroupTagsTableViewCell>(kQMGroupTagsTableViewCellIdentifier);
    tableView->setDataSourceAndDelegate(self<QMGroupEditTagViewController>());
    view()->addSubview(tableView);
    teamService_ = std::make_shared<QMTeamTaskService>();
    teamService_->getGroupTagsWithParams(
        Json{{"category_id", categoryID}},
        guarded(this, [](QMGroupEditTagViewController& screen, long status, const QMNetMessage& msg,
                         const QMResponseData& data) {
            if (status != 1) {
                screen.showHUDHintWithText(msg.value_or(QMLocalization::stringForKey("network_error")));
                return;
            }
            auto categories = QMTeamTypeModel::categoriesFromData(data.jsonValue());
            for (const auto& c : categories) {
                if (c->identifier == screen.categoryID) screen.category = c;
            }
            if (!screen.category && !categories.empty()) screen.category = categories.front();
            screen.tableView->reloadData();
        }),
        guarded(this, [](QMGroupEditTagViewController& screen, std::shared_ptr<const Json>, const std::optional<NSError>&) {
            screen.showHUDHintWithText(QMLocalization::stringForKey("network_error"));
        }));
}

NSInteger QMGroupEditTagViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return category ? 1 : 0; }

std::shared_ptr<UITableViewCell> QMGroupEditTagViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                            const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QMGroupTagsTableViewCell>(
        table.dequeueReusableCellWithIdentifier(kQMGroupTagsTableViewCellIdentifier, indexPath));
    cell->collectionView->setScrollEnabled(false);
    cell->setSelectedTagId(originTagID);
    cell->setTagSelectBlock(guarded(this, [](QMGroupEditTagViewController& screen, const std::string&, const std::string&,
                                             const std::string& tagId, const std::string& tagName) {
        screen.pickTag(tagId, tagName);
    }));
    cell->setModel(category);
    return cell;
}

std::optional<CGFloat> QMGroupEditTagViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    const double n = category ? double(category->tagArray.size()) : 0;
    return std::ceil(n / 4) * 35 + 25;
}

void QMGroupEditTagViewController::pickTag(const std::string& tagId, const std::string& tagName) {
    if (tagId == originTagID) return;
    if (editTagSuccessBlock) editTagSuccessBlock(tagId, tagName);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
