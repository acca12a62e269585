#include "src/profile/places/QMSwitchLocationViewController.h"

#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/profile/places/QMSwitchLocationService.h"

namespace {
std::shared_ptr<QMLocationModel> switchLocationWholeCountry() {
    auto all = std::make_shared<QMLocationModel>();
    all->locationId = "0";
    all->areaName = "全国";
    return all;
}
}  // namespace

void QMSwitchLocationViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("选择城市");
    cities = {switchLocationWholeCountry()};
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    tableView->setDataSourceAndDelegate(self<QMSwitchLocationViewController>());
    view()->addSubview(tableView);
    service_ = std::make_shared<QMSwitchLocationService>();
    service_->queryLocationDataWithSuccessBlock(
        guarded(this, [](QMSwitchLocationViewController& screen, std::shared_ptr<QMSwitchLocationModel> list) {
            if (!list || list->status != 1) {
                screen.showHUDHintWithText(list && !list->message.empty() ? list->message
                                                                          : QMLocalization::stringForKey("network_error"));
                return;
            }
            screen.cities = {switchLocationWholeCountry()};
            for (const auto& city : list->dataArray) {
                if (city) screen.cities.push_back(city);
            }
            screen.tableView->reloadData();
        }),
        guarded(this, [](QMSwitchLocationViewController& screen) {
            screen.showHUDHintWithText(QMLocalization::stringForKey("network_error"));
        }));
}

void QMSwitchLocationViewController::pickCity(const std::shared_ptr<QMLocationModel>& city) {
    if (auto owner = target.lock(); owner && action) action(*owner, city);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

NSInteger QMSwitchLocationViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger(cities.size());
}

std::shared_ptr<UITableViewCell> QMSwitchLocationViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                              const NSIndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier("city");
    if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "city");
    cell->textLabel()->setText(cities[std::size_t(indexPath.row)]->areaName);
    return cell;
}

void QMSwitchLocationViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (indexPath.row < NSInteger(cities.size())) pickCity(cities[std::size_t(indexPath.row)]);
}
