#include "src/profile/places/QMChooseSchoolController.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/store/QMLBSService.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginUser.h"
#include "src/profile/edit/NewUserInfoEditViewController.h"
#include "src/profile/api/QMChooseSchoolListService.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "src/profile/api/QMProvincesAndCities.h"
#include "src/profile/places/QMSearchChooseSchoolViewController.h"
#include "src/profile/api/QMSwitchLocationService.h"
#include "src/profile/places/QMSwitchLocationViewController.h"

#include <algorithm>

namespace {
constexpr CGFloat kPickerFieldTop = 6;
constexpr CGFloat kPickerFieldHeight = 33;
constexpr CGFloat kPickerRowTop = 45;
constexpr CGFloat kPickerRowHeight = 45;
constexpr CGFloat kPickerSectionHeaderHeight = 30;
}  // namespace

// --- shared by the picker and the search ---

void QMSchoolRoad::announceSchool(const std::string& identifier, const std::string& name) {
    if (name == QMLoginUser::schoolName().value_or("")) return;
    NSNotificationCenter::defaultCenter().post("kNewUserInfoupdateUserSchoolInfo", nullptr,
                                               Json{{"schoolName", name},
                                                    {"identifier", identifier},
                                                    {"schoolIdentifier", QMLoginUser::userSchoolInfoIdentity()},
                                                    {"userStation", QMLoginUser::userStationInfoIdentity()}});
}

bool QMSchoolRoad::popToProfileEditor(UIViewController& from) {
    auto nav = from.navigationController();
    if (!nav) return false;
    const auto& stack = nav->viewControllers();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (std::dynamic_pointer_cast<NewUserInfoEditViewController>(*it)) {
            nav->popToViewController(*it, true);
            return true;
        }
    }
    return false;
}

void QMSchoolRoad::styleSearchField(UITextField& field) {
    auto css = QMStyleSheet::currentStyleSheet();
    field.setFont(css->fontOfH3);
    field.placeholder = QMLocalization::stringForKey("ranklist_searchWithSchoolName");
    field.textAlignment = NSTextAlignment::Center;
    field.textColor = css->color_3;
    field.setBackgroundColor(UIColor::whiteColor());
    field.layer().cornerRadius = 16.5;
    field.layer().borderWidth = 1;
    field.layer().borderColor = css->colorOfSeperatorColor;
}

std::shared_ptr<UITableViewCell> QMSchoolRoad::schoolCell(UITableView& table, const std::string& name, const UIColor& textColor) {
    auto cell = table.dequeueReusableCellWithIdentifier("locationCell");
    if (!cell) {
        cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "locationCell");
        cell->selectionStyle = UITableViewCellSelectionStyle::None;
        cell->textLabel()->setFont(UIFont::systemFontOfSize(14));
    }
    cell->textLabel()->setTextColor(textColor);
    cell->textLabel()->setText(name);
    return cell;
}

// --- the picker ---

void QMChooseSchoolController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    const CGRect bounds = view()->bounds();
    auto css = QMStyleSheet::currentStyleSheet();
    view()->setBackgroundColor(css->color_8);
    locationTableView = std::make_shared<UITableView>(
        CGRect{0, kPickerRowTop + kPickerRowHeight, bounds.size.width, bounds.size.height - kPickerRowTop - kPickerRowHeight}, UITableViewStyle::Plain);
    markView(*locationTableView, QMSchoolPickerIds::schools);
    locationTableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    locationTableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    locationTableView->setDataSourceAndDelegate(self<QMChooseSchoolController>());
    view()->addSubview(locationTableView);
    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](QMChooseSchoolController& s) { s.querySchoolData(true); }));
    UIScrollView_Refresh::setHeader(locationTableView, refreshHeader);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](QMChooseSchoolController& s) { s.querySchoolData(false); }));
    UIScrollView_Refresh::setFooter(locationTableView, refreshFooter);
    refreshFooter->setHidden(true);

    locationModel = std::make_shared<QMLocationModel>();
    switchLocationService = std::make_shared<QMSwitchLocationService>();
    lbsService = std::make_shared<QMLBSService>();
    chooseService = std::make_shared<QMChooseSchoolListService>();

    setTitle("选择学校");
    selectedTextField = std::make_shared<UITextField>(CGRect{15, kPickerFieldTop, bounds.size.width - 30, kPickerFieldHeight});
    markView(*selectedTextField, QMSchoolPickerIds::searchField);
    QMSchoolRoad::styleSearchField(*selectedTextField);
    selectedTextField->delegate = self<QMChooseSchoolController>();
    view()->addSubview(selectedTextField);

    locationView = std::make_shared<UIView>(CGRect{0, kPickerRowTop, bounds.size.width, kPickerRowHeight});
    markView(*locationView, QMSchoolPickerIds::cityRow);
    locationView->setBackgroundColor(UIColor::whiteColor());
    commonLabel = std::make_shared<UILabel>(CGRect{15, 0, 70, kPickerRowHeight});
    commonLabel->setFont(UIFont::systemFontOfSize(14));
    commonLabel->setTextColor(UIColor_Hex::colorWithHexString("323232"));
    commonLabel->setText("所在城市:");
    locationView->addSubview(commonLabel);
    locationLabel = std::make_shared<UILabel>(CGRect{85, 0, bounds.size.width - 135, kPickerRowHeight});
    markView(*locationLabel, QMSchoolPickerIds::city);
    locationLabel->setFont(UIFont::systemFontOfSize(14));
    locationLabel->setTextColor(UIColor_Hex::colorWithHexString("2BC329"));
    locationLabel->setText(kUnlocatedCity);
    locationLabel->userInteractionEnabled = true;
    locationLabel->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](QMChooseSchoolController& s, const std::shared_ptr<UIGestureRecognizer>&) { s.clickCurrentLocaiton(); })));
    locationView->addSubview(locationLabel);
    locationButton = std::make_shared<UIButton>(CGRect{bounds.size.width - 45, 8, 30, 28});
    locationButton->setImage(UIImage::imageNamed("locationIcon"), UIControlStateNormal);
    locationButton->addTarget(self<QMChooseSchoolController>(), &QMChooseSchoolController::locationCityButton,
                              UIControlEventTouchUpInside);
    locationView->addSubview(locationButton);
    view()->addSubview(locationView);

    querySchoolData(false);

    if (isOfficeWorker()) {
        locationView->setHidden(true);
        CGRect frame = locationTableView->frame();
        frame.origin.y = kPickerRowTop;
        frame.size.height = bounds.size.height - kPickerRowTop;
        locationTableView->setFrame(frame);
    } else {
        findCity();
    }
}

void QMChooseSchoolController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    selectedTextField->setEnabled(true);
}

void QMChooseSchoolController::findCity() {
    lbsService->appleCountryCity(
        guarded(this, [](QMChooseSchoolController& s, const std::string&, const std::optional<std::string>& city) {
            if (!city) return;
            s.locationLabel->setText(*city);
            s.cityString = QMLocationModel::withoutCitySuffix(*city);
            s.getLocationProvinces(s.cityString);
            s.getLocationModel(s.cityString);
        }),
        nullptr);
    switchLocationService->queryLocationDataWithSuccessBlock(
        guarded(this, [](QMChooseSchoolController& s, std::shared_ptr<QMSwitchLocationModel> list) {
            s.switchLocationModel = list;
            if (s.locationLabel->text() != kUnlocatedCity) s.getLocationModel(s.cityString);
        }),
        nullptr);
}

void QMChooseSchoolController::getLocationProvinces(const std::string& name) {
    if (auto city = QMProvincesAndCities::cityWithName(name)) locationLabel->setText(city->state + "省 " + name + "市");
}

void QMChooseSchoolController::getLocationModel(const std::string& name) {
    if (!switchLocationModel) return;
    for (const auto& city : switchLocationModel->dataArray) {
        if (city && city->areaName == name) {
            locationModel = city;
            querySchoolData(true);
            return;
        }
    }
}

void QMChooseSchoolController::locationCityButton() {
    auto cities = std::make_shared<QMSwitchLocationViewController>();
    cities->setTargetAction(self<QMChooseSchoolController>(), &QMChooseSchoolController::returnCity);
    if (auto nav = navigationController()) nav->pushViewController(cities, true);
}

void QMChooseSchoolController::clickCurrentLocaiton() { locationCityButton(); }

void QMChooseSchoolController::returnCity(const std::shared_ptr<QMLocationModel>& city) {
    if (!city) return;
    locationLabel->setText(city->areaName + "市");
    getLocationProvinces(city->areaName);
    locationModel = city;
    querySchoolData(true);
}

bool QMChooseSchoolController::textFieldShouldBeginEditing(UITextField& field) {
    field.setEnabled(false);
    clickSelectedTextFiled();
    return false;
}

void QMChooseSchoolController::clickSelectedTextFiled() {
    auto search = std::make_shared<QMSearchChooseSchoolViewController>();
    search->userIdentifier = userIdentifier;
    if (auto nav = navigationController()) nav->pushViewController(search, true);
}

void QMChooseSchoolController::deleteSearchContent() { selectedTextField->setText(""); }

void QMChooseSchoolController::querySchoolData(bool refresh) {
    if (locationModel->locationId.empty()) locationModel->locationId = kBeijingAreaId;
    const std::string areaId = isOfficeWorker() ? "0" : locationModel->locationId;
    const long stage = isOfficeWorker() ? 0 : QMLoginUser::userSchoolInfoIdentity();
    const QMProfileEndpoints::SchoolListParams parameters{areaId, stage, QMChooseSchoolListService::kPageRows,
                                                          refresh ? 0 : long(dataSource.size()), std::nullopt};
    auto asked = locationModel;
    chooseService->querySchoolListWithParams(
        parameters,
        guarded(this, [refresh, asked, stage](QMChooseSchoolController& s, std::shared_ptr<QMSchoolListRootModel> reply) {
            // A page for a city or stage no longer shown is dropped.
            const bool current = s.isOfficeWorker() || (s.locationModel == asked && QMLoginUser::userSchoolInfoIdentity() == stage);
            if (current && reply && reply->status == 1) {
                if (refresh) {
                    s.dataArray.clear();
                    s.dataSource.clear();
                    s.sectionArray.clear();
                }
                if (!s.isOfficeWorker()) QMLoginUser::setArea(s.locationModel->locationId);
                for (const auto& school : reply->dataArray) {
                    if (!school) continue;
                    s.dataArray.push_back(school);
                    s.dataSource.push_back(school);
                }
                s.rebuildSections();
                s.refreshFooter->setHidden(long(reply->dataArray.size()) < QMChooseSchoolListService::kPageRows);
            } else if (current && reply) {
                s.showHUDHintWithText(reply->message);
            } else if (!current && s.locationModel == asked) {
                // The stage was saved meanwhile: this page is asked again for the new one.
                s.querySchoolData(refresh);
            }
            s.endRefreshing();
            s.locationTableView->reloadData();
        }),
        guarded(this, [](QMChooseSchoolController& s, const std::optional<NSError>&) {
            s.endRefreshing();
            s.showHUDErrorMessage("获取学校错误.");
        }));
}

void QMChooseSchoolController::endRefreshing() {
    refreshHeader->endRefreshing();
    refreshFooter->endRefreshing();
}

void QMChooseSchoolController::rebuildSections() {
    sectionArray.clear();
    for (const auto& school : dataArray) {
        const std::string letter = school->initialLetter.empty() ? "#" : school->initialLetter;
        if (std::find(sectionArray.begin(), sectionArray.end(), letter) == sectionArray.end()) sectionArray.push_back(letter);
    }
    // Schools without a letter go last.
    auto unlettered = std::find(sectionArray.begin(), sectionArray.end(), "#");
    if (unlettered != sectionArray.end()) std::rotate(unlettered, unlettered + 1, sectionArray.end());
    allItems = dataArray;
}

std::vector<std::shared_ptr<QMSchoolListModel>> QMChooseSchoolController::schoolsOfSection(NSInteger section) const {
    std::vector<std::shared_ptr<QMSchoolListModel>> found;
    if (section < 0 || section >= NSInteger(sectionArray.size())) return found;
    const auto& letter = sectionArray[std::size_t(section)];
    for (const auto& school : allItems) {
        if ((school->initialLetter.empty() ? "#" : school->initialLetter) == letter) found.push_back(school);
    }
    return found;
}

NSInteger QMChooseSchoolController::numberOfSectionsInTableView(UITableView&) { return NSInteger(sectionArray.size()); }

NSInteger QMChooseSchoolController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    return NSInteger(schoolsOfSection(section).size());
}

std::shared_ptr<UITableViewCell> QMChooseSchoolController::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    const auto schools = schoolsOfSection(indexPath.section);
    const std::string name = indexPath.row < NSInteger(schools.size()) ? schools[std::size_t(indexPath.row)]->schoolName : "";
    return QMSchoolRoad::schoolCell(table, name, UIColor::blackColor());
}

std::optional<CGFloat> QMChooseSchoolController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return 45; }
std::optional<CGFloat> QMChooseSchoolController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) {
    return kPickerSectionHeaderHeight;
}

std::shared_ptr<UIView> QMChooseSchoolController::tableViewViewForHeaderInSection(UITableView& table, NSInteger section) {
    auto header = std::make_shared<UIView>(CGRect{0, 0, table.bounds().size.width, kPickerSectionHeaderHeight});
    header->setBackgroundColor(QMStyleSheet::currentStyleSheet()->color_8);
    auto label = std::make_shared<UILabel>(CGRect{15, 0, 100, kPickerSectionHeaderHeight});
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextColor(UIColor_Hex::colorWithHexString("969696"));
    if (section >= 0 && section < NSInteger(sectionArray.size())) label->setText(sectionArray[std::size_t(section)]);
    header->addSubview(label);
    return header;
}

void QMChooseSchoolController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const auto schools = schoolsOfSection(indexPath.section);
    if (indexPath.row >= 0 && indexPath.row < NSInteger(schools.size())) chooseSchool(schools[std::size_t(indexPath.row)]);
}

void QMChooseSchoolController::chooseSchool(const std::shared_ptr<QMSchoolListModel>& school) {
    QMSchoolRoad::announceSchool(school->identifier, school->schoolName);
    if (needChooseArea) {
        auto cities = std::make_shared<QMSwitchLocationViewController>();
        cities->isUserIdentifierWoker = true;
        if (auto nav = navigationController()) nav->pushViewController(cities, true);
        return;
    }
    QMSchoolRoad::popToProfileEditor(*this);
}
