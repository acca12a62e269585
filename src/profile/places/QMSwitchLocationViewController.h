#pragma once
// The city picker: "全国" first, then the server's cities ("basic_area_list"). Picking one hands
// it, as a QMLocationModel ("全国" carries the id "0"), to the action on the target and closes
// the picker.
//
// Least form: a plain list without hot cities, the located city or the index bar; completed by
// the feature that owns the profile screens.
#include "platform/ui/UITableView.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <vector>

class QMLocationModel;
class QMSwitchLocationService;

class QMSwitchLocationViewController : public QMCommonViewController,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate {
public:
    using Action = std::function<void(Object& target, const std::shared_ptr<QMLocationModel>& city)>;
    // Set before the picker is pushed; the target is held weakly.
    std::weak_ptr<Object> target;
    Action action;
    template <class T>
    void setTargetAction(const std::shared_ptr<T>& object, void (T::*method)(const std::shared_ptr<QMLocationModel>&)) {
        target = object;
        action = [method](Object& t, const std::shared_ptr<QMLocationModel>& city) { (static_cast<T&>(t).*method)(city); };
    }

    std::shared_ptr<UITableView> tableView;
    // "全国" and the cities, in list order.
    std::vector<std::shared_ptr<QMLocationModel>> cities;

    void viewDidLoad() override;
    // What picking a city does.
    void pickCity(const std::shared_ptr<QMLocationModel>& city);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    std::shared_ptr<QMSwitchLocationService> service_;
};
