#pragma once
// "切换城市": the user picks a city. A search field on top; under it the located city, the
// hot cities (always headed by "全国", the whole country, id "0") and the server's cities in
// sections by index letter, with the index at the right edge.
//
// Normal mode hands the chosen city to the action on the target and pops one level. The
// office-worker mode of the profile road posts "kNewUserInfoupdateUserAreaInfo" ("locationId",
// "arername") instead and goes back to the profile editing screen, which saves the area.
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FLUITapGestureRecognizer;
class QMLBSService;
class QMLocationModel;
class QMSwitchLocationModel;
class QMSwitchLocationService;
class QMSwitchView;

struct QMCitySwitchIds {
    static constexpr UIViewId<UITableView> cities{"citySwitch.locationtableView"};
    // The table's head: the located city and the hot cities.
    static constexpr UIViewId<QMSwitchView> head{"citySwitch.switchHeadView"};
    static constexpr UIViewId<UITextField> searchField{"citySwitch.selectTextFeild"};
};

class QMSwitchLocationViewController : public QMCommonViewController,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate,
                                       public UITextFieldDelegate {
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
    // Office-worker mode: report by notification to the profile editing screen.
    bool isUserIdentifierWoker = false;

    // Cities without an index letter are listed under this one, after every other section.
    static constexpr const char* kNoInitialSection = "#";

    std::shared_ptr<QMSwitchLocationModel> locationModel;          // the list reply, whole
    std::vector<std::shared_ptr<QMLocationModel>> allForItems;      // the cities shown
    std::vector<std::string> sectionArray;                          // section titles, ascending
    std::shared_ptr<QMSwitchLocationService> switchLocationService;
    std::shared_ptr<QMLBSService> lbsService;
    std::shared_ptr<QMSwitchView> switchHeadView;
    std::shared_ptr<UITextField> selectTextFeild;
    std::shared_ptr<UITableView> locationtableView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The nationwide entry: id "0", "全国".
    static std::shared_ptr<QMLocationModel> wholeCountry();
    // The cities of `cities` whose property (`locationId`, `areaName`, `initial` or `ishot`)
    // equals `value`, in order.
    static std::vector<std::shared_ptr<QMLocationModel>> findForKeyString(const std::string& key, const std::string& value,
                                                                        const std::vector<std::shared_ptr<QMLocationModel>>& cities);
    // The cities of the full list whose property contains `value` (all of them for "").
    std::vector<std::shared_ptr<QMLocationModel>> findForKeyContantString(const std::string& key, const std::string& value) const;
    void refineKeyTableView(const std::string& text);

    void clickCurrentLocaiton(const std::string& shownName);
    void doButtonAction(const std::shared_ptr<FLUITapGestureRecognizer>& tap);
    void notifiUserLocationChanged(const std::shared_ptr<QMLocationModel>& city);

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::vector<std::string> sectionIndexTitlesForTableView(UITableView& tableView) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    bool textFieldShouldReturn(UITextField& textField) override;
    void textFieldDidEndEditing(UITextField& textField) override;

private:
    void listArrived(const std::shared_ptr<QMSwitchLocationModel>& list);
    void createLocationView();
    void getSectionItem();
    void setSections(const std::vector<std::shared_ptr<QMLocationModel>>& cities);
    std::vector<std::shared_ptr<QMLocationModel>> citiesOfSection(NSInteger section) const;
    void choose(const std::shared_ptr<QMLocationModel>& city);
    void showLocatedCity(const std::string& name, bool failed);
};
