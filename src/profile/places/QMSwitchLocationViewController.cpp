#include "src/profile/places/QMSwitchLocationViewController.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/controls/FLUITapGestureRecognizer.h"
#include "src/foundation/store/QMLBSService.h"
#include "src/profile/edit/NewUserInfoEditViewController.h"
#include "src/profile/api/QMSwitchLocationService.h"
#include "src/profile/places/QMSwitchView.h"

#include <algorithm>

namespace {
constexpr CGFloat kCityFieldInset = 10;
constexpr CGFloat kCityFieldHeight = 30;
constexpr CGFloat kCityHeadHeight = 300;
constexpr CGFloat kCitySectionHeaderHeight = 20;

const std::string& cityProperty(const QMLocationModel& city, const std::string& key) {
    static const std::string none;
    if (key == "locationId") return city.locationId;
    if (key == "areaName") return city.areaName;
    if (key == "initial") return city.initial;
    if (key == "ishot") return city.ishot;
    return none;
}

std::string sectionOf(const QMLocationModel& city) {
    return city.initial.empty() ? QMSwitchLocationViewController::kNoInitialSection : city.initial;
}

}  // namespace

std::shared_ptr<QMLocationModel> QMSwitchLocationViewController::wholeCountry() {
    auto all = std::make_shared<QMLocationModel>();
    all->locationId = "0";
    all->areaName = "全国";
    all->initial = "#";
    all->ishot = "1";
    return all;
}

void QMSwitchLocationViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("切换城市");
    view()->setBackgroundColor(UIColor_Hex::colorWithHexString("f0f0f0"));
    const CGRect bounds = view()->bounds();

    selectTextFeild = std::make_shared<UITextField>(
        CGRect{kCityFieldInset, kCityFieldInset, bounds.size.width - 2 * kCityFieldInset, kCityFieldHeight});
    markView(*selectTextFeild, QMCitySwitchIds::searchField);
    selectTextFeild->placeholder = "输入城市名查询";
    selectTextFeild->setFont(UIFont::boldSystemFontOfSize(14));
    selectTextFeild->textColor = UIColor_Hex::colorWithHexString("c7c7cd");
    selectTextFeild->setBackgroundColor(UIColor::whiteColor());
    selectTextFeild->layer().cornerRadius = 3;
    selectTextFeild->keyboardType = UIKeyboardType::Default;
    selectTextFeild->returnKeyType = UIReturnKeyType::Done;
    selectTextFeild->clearButtonMode = UITextFieldViewMode::WhileEditing;
    selectTextFeild->delegate = self<QMSwitchLocationViewController>();
    view()->addSubview(selectTextFeild);

    const CGFloat top = 2 * kCityFieldInset + kCityFieldHeight;
    locationtableView = std::make_shared<UITableView>(CGRect{0, top, bounds.size.width, bounds.size.height - top},
                                                      UITableViewStyle::Plain);
    markView(*locationtableView, QMCitySwitchIds::cities);
    locationtableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    locationtableView->sectionIndexColor = UIColor::blackColor();
    locationtableView->setDataSourceAndDelegate(self<QMSwitchLocationViewController>());
    view()->addSubview(locationtableView);
    createLocationView();

    lbsService = std::make_shared<QMLBSService>();
    switchLocationService = std::make_shared<QMSwitchLocationService>();
    switchLocationService->queryLocationDataWithSuccessBlock(
        guarded(this, [](QMSwitchLocationViewController& screen, std::shared_ptr<QMSwitchLocationModel> list) {
            screen.listArrived(list);
        }),
        // A failed list leaves the table empty and the head without hot cities.
        nullptr);
}

void QMSwitchLocationViewController::createLocationView() {
    switchHeadView = std::make_shared<QMSwitchView>(CGRect{0, 0, view()->bounds().size.width, kCityHeadHeight});
    markView(*switchHeadView, QMCitySwitchIds::head);
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addAction(guarded(this, [](QMSwitchLocationViewController& screen) {
        screen.clickCurrentLocaiton(screen.switchHeadView->locationLabel->text());
    }));
    switchHeadView->locationLabel->addGestureRecognizer(tap);
    locationtableView->setTableHeaderView(switchHeadView);
}

void QMSwitchLocationViewController::listArrived(const std::shared_ptr<QMSwitchLocationModel>& list) {
    locationModel = list;
    if (!list) return;
    getSectionItem();
    if (list->hasDataArray) {
        auto hot = findForKeyString("ishot", "1", list->dataArray);
        hot.insert(hot.begin(), wholeCountry());
        switchHeadView->addHotCityButton(hot, self<QMSwitchLocationViewController>(),
                                         &QMSwitchLocationViewController::doButtonAction);
        locationtableView->setTableHeaderView(switchHeadView);   // takes the grid's height
    }
    allForItems = list->dataArray;
    locationtableView->reloadData();
}

// The index letters of the whole city list.
void QMSwitchLocationViewController::getSectionItem() {
    if (locationModel) setSections(locationModel->dataArray);
}

void QMSwitchLocationViewController::setSections(const std::vector<std::shared_ptr<QMLocationModel>>& cities) {
    sectionArray.clear();
    bool unlettered = false;
    for (const auto& city : cities) {
        if (!city) continue;
        const std::string section = sectionOf(*city);
        if (section == kNoInitialSection) unlettered = true;
        else if (std::find(sectionArray.begin(), sectionArray.end(), section) == sectionArray.end()) sectionArray.push_back(section);
    }
    std::sort(sectionArray.begin(), sectionArray.end());
    if (unlettered) sectionArray.push_back(kNoInitialSection);
}

void QMSwitchLocationViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    lbsService->appleCountryCity(
        guarded(this, [](QMSwitchLocationViewController& screen, const std::string&, const std::optional<std::string>& city) {
            screen.showLocatedCity(QMLocationModel::withoutCitySuffix(city.value_or("")), false);
        }),
        guarded(this, [](QMSwitchLocationViewController& screen) { screen.showLocatedCity("全国", true); }));
}

void QMSwitchLocationViewController::showLocatedCity(const std::string& name, bool failed) {
    switchHeadView->locationLabel->setText(name);
    switchHeadView->locationLabel->userInteractionEnabled = true;
    if (failed) switchHeadView->gpsLabel->setText("GPS定位失败");
}

std::vector<std::shared_ptr<QMLocationModel>> QMSwitchLocationViewController::findForKeyString(
    const std::string& key, const std::string& value, const std::vector<std::shared_ptr<QMLocationModel>>& cities) {
    std::vector<std::shared_ptr<QMLocationModel>> found;
    for (const auto& city : cities) {
        if (city && cityProperty(*city, key) == value) found.push_back(city);
    }
    return found;
}

std::vector<std::shared_ptr<QMLocationModel>> QMSwitchLocationViewController::findForKeyContantString(
    const std::string& key, const std::string& value) const {
    std::vector<std::shared_ptr<QMLocationModel>> found;
    if (!locationModel) return found;
    for (const auto& city : locationModel->dataArray) {
        if (city && (value.empty() || cityProperty(*city, key).find(value) != std::string::npos)) found.push_back(city);
    }
    return found;
}

void QMSwitchLocationViewController::refineKeyTableView(const std::string& text) {
    allForItems = findForKeyContantString("areaName", text);
    setSections(allForItems);
    locationtableView->reloadData();
}

// --- choosing ---

void QMSwitchLocationViewController::clickCurrentLocaiton(const std::string& shownName) {
    if (shownName == "全国") {
        choose(wholeCountry());
        return;
    }
    if (locationModel) {
        auto same = findForKeyString("areaName", shownName, locationModel->dataArray);
        if (!same.empty()) {
            choose(same.front());
            return;
        }
    }
    // A located city the list lacks chooses nothing.
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void QMSwitchLocationViewController::doButtonAction(const std::shared_ptr<FLUITapGestureRecognizer>& tap) {
    if (auto city = std::dynamic_pointer_cast<QMLocationModel>(tap ? tap->tapParameter : nullptr)) choose(city);
}

void QMSwitchLocationViewController::choose(const std::shared_ptr<QMLocationModel>& city) {
    if (isUserIdentifierWoker) {
        notifiUserLocationChanged(city);
        return;
    }
    auto keep = self<QMSwitchLocationViewController>();
    if (auto owner = target.lock(); owner && action) action(*owner, city);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void QMSwitchLocationViewController::notifiUserLocationChanged(const std::shared_ptr<QMLocationModel>& city) {
    if (!isUserIdentifierWoker || !city) return;
    auto keep = self<QMSwitchLocationViewController>();
    NSNotificationCenter::defaultCenter().post("kNewUserInfoupdateUserAreaInfo", nullptr,
                                               Json{{"locationId", city->locationId}, {"arername", city->areaName}});
    auto nav = navigationController();
    if (!nav) return;
    const auto& stack = nav->viewControllers();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (std::dynamic_pointer_cast<NewUserInfoEditViewController>(*it)) {
            nav->popToViewController(*it, true);
            return;
        }
    }
}

// --- table ---

std::vector<std::shared_ptr<QMLocationModel>> QMSwitchLocationViewController::citiesOfSection(NSInteger section) const {
    std::vector<std::shared_ptr<QMLocationModel>> found;
    if (section < 0 || section >= NSInteger(sectionArray.size())) return found;
    const auto& title = sectionArray[std::size_t(section)];
    for (const auto& city : allForItems) {
        if (city && sectionOf(*city) == title) found.push_back(city);
    }
    return found;
}

NSInteger QMSwitchLocationViewController::numberOfSectionsInTableView(UITableView&) { return NSInteger(sectionArray.size()); }

NSInteger QMSwitchLocationViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    return NSInteger(citiesOfSection(section).size());
}

std::shared_ptr<UITableViewCell> QMSwitchLocationViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                              const NSIndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier("locationCell");
    if (!cell) {
        cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "locationCell");
        cell->selectionStyle = UITableViewCellSelectionStyle::None;
        cell->textLabel()->setFont(UIFont::systemFontOfSize(14));
    }
    const auto cities = citiesOfSection(indexPath.section);
    cell->textLabel()->setText(indexPath.row < NSInteger(cities.size()) ? cities[std::size_t(indexPath.row)]->areaName : "");
    return cell;
}

std::optional<CGFloat> QMSwitchLocationViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) {
    return kCitySectionHeaderHeight;
}

std::shared_ptr<UIView> QMSwitchLocationViewController::tableViewViewForHeaderInSection(UITableView& table, NSInteger section) {
    auto header = std::make_shared<UIView>(CGRect{0, 0, table.bounds().size.width, kCitySectionHeaderHeight});
    header->setBackgroundColor(UIColor_Hex::colorWithHexString("f0f0f0"));
    auto label = std::make_shared<UILabel>(CGRect{10, 0, 100, kCitySectionHeaderHeight});
    label->setFont(UIFont::systemFontOfSize(14));
    if (section >= 0 && section < NSInteger(sectionArray.size())) label->setText(sectionArray[std::size_t(section)]);
    header->addSubview(label);
    return header;
}

std::vector<std::string> QMSwitchLocationViewController::sectionIndexTitlesForTableView(UITableView&) { return sectionArray; }

void QMSwitchLocationViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const auto cities = citiesOfSection(indexPath.section);
    if (indexPath.row >= 0 && indexPath.row < NSInteger(cities.size())) choose(cities[std::size_t(indexPath.row)]);
}

// --- search ---

void QMSwitchLocationViewController::scrollViewWillBeginDragging(UIScrollView&) { view()->endEditing(true); }

bool QMSwitchLocationViewController::textFieldShouldReturn(UITextField& textField) {
    textField.resignFirstResponder();
    if (sectionArray.empty()) showHUDHintWithText("无相关结果");
    return true;
}

void QMSwitchLocationViewController::textFieldDidEndEditing(UITextField& textField) { refineKeyTableView(textField.text()); }
