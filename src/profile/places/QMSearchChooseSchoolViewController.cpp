#include "src/profile/places/QMSearchChooseSchoolViewController.h"

#include "platform/core/Json.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/categories/NSString+Enhanced.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/store/QMLBSService.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginUser.h"
#include "src/profile/places/QMChooseSchoolController.h"
#include "src/profile/api/QMChooseSchoolListService.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "src/profile/api/QMProvincesAndCities.h"
#include "src/profile/api/QMSwitchLocationService.h"
#include "src/profile/places/QMSwitchLocationViewController.h"

#include <algorithm>

namespace {
constexpr CGFloat kSearchRowTop = 45;
constexpr CGFloat kSearchRowHeight = 45;
constexpr CGFloat kSearchCityNameLeft = 80;
}  // namespace

void QMSearchChooseSchoolViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    const CGRect bounds = view()->bounds();
    setTitle("选择学校");
    view()->setBackgroundColor(css->color_8);
    chooseService = std::make_shared<QMChooseSchoolListService>();
    lbsService = std::make_shared<QMLBSService>();
    switchLocationService = std::make_shared<QMSwitchLocationService>();

    selectedTextField = std::make_shared<UITextField>(CGRect{15, 6, bounds.size.width - 30, 33});
    markView(*selectedTextField, QMSchoolSearchIds::searchField);
    QMSchoolRoad::styleSearchField(*selectedTextField);
    selectedTextField->keyboardType = UIKeyboardType::WebSearch;
    selectedTextField->returnKeyType = UIReturnKeyType::Search;
    selectedTextField->delegate = self<QMSearchChooseSchoolViewController>();
    view()->addSubview(selectedTextField);

    cityBackgroundLabel = std::make_shared<UILabel>(CGRect{0, kSearchRowTop, bounds.size.width, kSearchRowHeight});
    markView(*cityBackgroundLabel, QMSchoolSearchIds::cityRow);
    cityBackgroundLabel->setBackgroundColor(UIColor::whiteColor());
    view()->addSubview(cityBackgroundLabel);
    cityLabel = std::make_shared<UILabel>(CGRect{15, kSearchRowTop, 65, kSearchRowHeight});
    cityLabel->setFont(UIFont::systemFontOfSize(14));
    cityLabel->setTextColor(UIColor_Hex::colorWithHexString("323232"));
    cityLabel->setText("所在城市:");
    view()->addSubview(cityLabel);
    cityNameLabel = std::make_shared<UILabel>(CGRect{kSearchCityNameLeft, kSearchRowTop, 45, kSearchRowHeight});
    markView(*cityNameLabel, QMSchoolSearchIds::city);
    cityNameLabel->setFont(UIFont::systemFontOfSize(14));
    cityNameLabel->setTextColor(UIColor_Hex::colorWithHexString("2BC329"));
    cityNameLabel->setText(kFirstCityText);
    cityNameLabel->userInteractionEnabled = true;
    cityNameLabel->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](QMSearchChooseSchoolViewController& s, const std::shared_ptr<UIGestureRecognizer>&) { s.locationCityButton(); })));
    view()->addSubview(cityNameLabel);
    cityButton = std::make_shared<UIButton>(CGRect{kSearchCityNameLeft + 45, 55, 20, 28});
    cityButton->setImage(UIImage::imageNamed("locationIcon"), UIControlStateNormal);
    cityButton->addTarget(self<QMSearchChooseSchoolViewController>(), &QMSearchChooseSchoolViewController::locationCityButton,
                          UIControlEventTouchUpInside);
    view()->addSubview(cityButton);
    deleteButton = std::make_shared<UIButton>(CGRect{bounds.size.width - 32 - 15, 15, 15, 15});
    deleteButton->setImage(UIImage::imageNamed("clear_icon"), UIControlStateNormal);
    deleteButton->addTarget(self<QMSearchChooseSchoolViewController>(), &QMSearchChooseSchoolViewController::deleteSearchContent,
                            UIControlEventTouchUpInside);
    view()->addSubview(deleteButton);

    const CGFloat listTop = kSearchRowTop + kSearchRowHeight + 5;
    searchTableView = std::make_shared<UITableView>(CGRect{0, listTop, bounds.size.width, bounds.size.height - listTop},
                                                    UITableViewStyle::Plain);
    markView(*searchTableView, QMSchoolSearchIds::results);
    searchTableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    searchTableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    searchTableView->setBackgroundColor(css->color_8);
    searchTableView->setHidden(true);
    searchTableView->setDataSourceAndDelegate(self<QMSearchChooseSchoolViewController>());
    view()->addSubview(searchTableView);
    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](QMSearchChooseSchoolViewController& s) { s.querySchoolData(true); }));
    UIScrollView_Refresh::setHeader(searchTableView, refreshHeader);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](QMSearchChooseSchoolViewController& s) { s.querySchoolData(false); }));
    UIScrollView_Refresh::setFooter(searchTableView, refreshFooter);
    refreshFooter->setHidden(true);

    if (isOfficeWorker()) {
        for (const auto& part : std::initializer_list<std::shared_ptr<UIView>>{cityLabel, cityNameLabel, cityButton}) part->setHidden(true);
        cityBackgroundLabel->setFrame({0, kSearchRowTop, bounds.size.width, 0});
        searchTableView->setFrame({0, kSearchRowTop + 5, bounds.size.width, bounds.size.height - kSearchRowTop - 5});
    } else {
        findCity();
    }
    selectedTextField->becomeFirstResponder();
}

// --- the city ---

void QMSearchChooseSchoolViewController::layOutCityRow() {
    const CGFloat width = std::min(NSStringDrawing::sizeWithFont(cityNameLabel->text(), UIFont::systemFontOfSize(14)).width,
                                   view()->bounds().size.width);
    CGRect name = cityNameLabel->frame();
    name.size.width = width;
    cityNameLabel->setFrame(name);
    CGRect icon = cityButton->frame();
    icon.origin.x = kSearchCityNameLeft + width;
    cityButton->setFrame(icon);
}

void QMSearchChooseSchoolViewController::provinceLookup(const std::string& name) {
    auto city = QMProvincesAndCities::cityWithName(name);
    if (!city) return;
    cityNameLabel->setText(city->state + "省 " + name + "市");
    layOutCityRow();
    QMLoginUser::setArea(city->cityId);
}

void QMSearchChooseSchoolViewController::findCity() {
    lbsService->appleCountryCity(
        guarded(this, [](QMSearchChooseSchoolViewController& s, const std::string&, const std::optional<std::string>& city) {
            if (!city) return;
            s.cityNameLabel->setText(*city);
            s.provinceLookup(QMLocationModel::withoutCitySuffix(*city));
        }),
        nullptr);
    switchLocationService->queryLocationDataWithSuccessBlock(
        guarded(this, [](QMSearchChooseSchoolViewController& s, std::shared_ptr<QMSwitchLocationModel> list) {
            s.switchLocationModel = list;
            if (!list || s.cityNameLabel->text() == kFirstCityText) return;
            const std::string name = QMLocationModel::withoutCitySuffix(s.cityNameLabel->text());
            for (const auto& city : list->dataArray) {
                if (city && city->areaName == name) {
                    QMLoginUser::setArea(city->locationId);
                    return;
                }
            }
        }),
        nullptr);
}

void QMSearchChooseSchoolViewController::locationCityButton() {
    auto cities = std::make_shared<QMSwitchLocationViewController>();
    cities->setTargetAction(self<QMSearchChooseSchoolViewController>(), &QMSearchChooseSchoolViewController::returnCity);
    if (auto nav = navigationController()) nav->pushViewController(cities, true);
}

void QMSearchChooseSchoolViewController::returnCity(const std::shared_ptr<QMLocationModel>& city) {
    if (!city) return;
    cityNameLabel->setText(city->areaName + "市");
    layOutCityRow();
    provinceLookup(city->areaName);
    QMLoginUser::setArea(city->locationId);
    if (!selectedTextField->text().empty()) querySchoolData(true);
}

// --- the search field ---

void QMSearchChooseSchoolViewController::textFieldDidBeginEditing(UITextField& field) {
    field.textAlignment = NSTextAlignment::Left;
    field.leftView = std::make_shared<UIView>(CGRect{0, 0, 17, 1});
    field.leftViewMode = UITextFieldViewMode::Always;
    field.placeholder.clear();
    field.setNeedsLayout();
}

bool QMSearchChooseSchoolViewController::textFieldShouldReturn(UITextField& field) {
    field.resignFirstResponder();
    querySchoolData(true);
    return true;
}

void QMSearchChooseSchoolViewController::deleteSearchContent() { selectedTextField->setText(""); }

// --- searching ---

void QMSearchChooseSchoolViewController::endRefreshing() {
    refreshHeader->endRefreshing();
    refreshFooter->endRefreshing();
}

void QMSearchChooseSchoolViewController::querySchoolData(bool refresh) {
    const std::string keyword = selectedTextField->text();
    if (keyword.empty()) {
        showHUDHintWithText("搜索的文字不能为空哦~");
        endRefreshing();
        return;
    }
    const std::string area = isOfficeWorker() ? "0" : QMLoginUser::area().value_or("");
    const long stage = isOfficeWorker() ? 0 : QMLoginUser::userSchoolInfoIdentity();
    const QMProfileEndpoints::SchoolListParams parameters{
        area, stage, QMChooseSchoolListService::kPageRows, refresh ? 0 : long(dataArray.size()), keyword};
    chooseService->querySchoolListWithParams(
        parameters,
        guarded(this, [refresh, keyword, area, stage](QMSearchChooseSchoolViewController& s, std::shared_ptr<QMSchoolListRootModel> reply) {
            // A page for a keyword, city or stage no longer current is dropped.
            const bool current = s.selectedTextField->text() == keyword &&
                                 (s.isOfficeWorker() || (QMLoginUser::area().value_or("") == area &&
                                                         QMLoginUser::userSchoolInfoIdentity() == stage));
            if (current && reply && reply->status == 1) {
                if (refresh) s.dataArray.clear();
                for (const auto& school : reply->dataArray) {
                    if (school) s.dataArray.push_back(school);
                }
                s.refreshFooter->setHidden(long(reply->dataArray.size()) < QMChooseSchoolListService::kPageRows);
                if (!reply->dataArray.empty()) {
                    s.searchTableView->setHidden(false);
                    s.showEmptyView(false);
                } else if (refresh) {
                    s.searchTableView->setHidden(true);
                    s.showEmptyView(true);
                }
            } else if (current && reply) {
                s.showHUDHintWithText(reply->message);
            }
            s.endRefreshing();
            s.searchTableView->reloadData();
        }),
        guarded(this, [](QMSearchChooseSchoolViewController& s, const std::optional<NSError>&) {
            s.endRefreshing();
            s.showHUDErrorMessage("获取学校错误.");
        }));
}

void QMSearchChooseSchoolViewController::showEmptyView(bool shown) {
    if (!emptyView && !shown) return;
    if (!emptyView) {
        const CGRect bounds = view()->bounds();
        emptyView = std::make_shared<UIView>(CGRect{0, bounds.size.height / 2 - 95, bounds.size.width, 200});
        markView(*emptyView, QMSchoolSearchIds::empty);
        auto picture = std::make_shared<UIImageView>(UIImage::imageNamed("search_empty"));
        picture->setFrame({(bounds.size.width - 110) / 2, 0, 110, 95});
        emptyView->addSubview(picture);
        auto text = std::make_shared<UILabel>(CGRect{0, 95, bounds.size.width, 30});
        text->setFont(UIFont::systemFontOfSize(12));
        text->setTextColor(UIColor_Hex::colorWithHexString("747474"));
        text->setTextAlignment(NSTextAlignment::Center);
        text->setText("Mipo没有找到你的学校");
        emptyView->addSubview(text);
        addSchoolButton = std::make_shared<UIButton>(CGRect{(bounds.size.width - 120) / 2, 95 + 30 + 9, 120, 30});
        addSchoolButton->setTitle("添加学校", UIControlStateNormal);
        addSchoolButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
        addSchoolButton->setTitleColor(UIColor_Hex::colorWithHexString("969696"), UIControlStateNormal);
        addSchoolButton->layer().borderWidth = 1;
        addSchoolButton->layer().borderColor = QMStyleSheet::currentStyleSheet()->colorOfSeperatorColor;
        addSchoolButton->layer().cornerRadius = 4;
        addSchoolButton->addTarget(self<QMSearchChooseSchoolViewController>(), &QMSearchChooseSchoolViewController::onAddSchoolButton,
                                   UIControlEventTouchUpInside);
        emptyView->addSubview(addSchoolButton);
        view()->addSubview(emptyView);
    }
    emptyView->setHidden(!shown);
}

// --- choosing ---

NSInteger QMSearchChooseSchoolViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger(dataArray.size());
}

std::shared_ptr<UITableViewCell> QMSearchChooseSchoolViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                                  const NSIndexPath& indexPath) {
    const std::string name = indexPath.row < NSInteger(dataArray.size()) ? dataArray[std::size_t(indexPath.row)]->schoolName : "";
    return QMSchoolRoad::schoolCell(table, name, QMStyleSheet::currentStyleSheet()->colorOfLocationColor);
}

std::optional<CGFloat> QMSearchChooseSchoolViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return 45;
}

void QMSearchChooseSchoolViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= NSInteger(dataArray.size())) return;
    const auto school = dataArray[std::size_t(indexPath.row)];
    updateSchoolInfoWithSchoolID(school->identifier, school->schoolName);
}

void QMSearchChooseSchoolViewController::updateSchoolInfoWithSchoolID(const std::string& identifier, const std::string& name) {
    QMSchoolRoad::announceSchool(identifier, name);
    QMSchoolRoad::popToProfileEditor(*this);
}

void QMSearchChooseSchoolViewController::onAddSchoolButton() {
    view()->endEditing(true);
    auto alert = std::make_shared<UIAlertView>("输入完整的学校", "", nullptr, std::string("取消"));
    alert->alertViewStyle = UIAlertViewStyle::PlainTextInput;
    std::weak_ptr<UIAlertView> weakAlert = alert;
    alert->addButtonWithTitle("确定", guarded(this, [weakAlert](QMSearchChooseSchoolViewController& s) {
        if (auto shown = weakAlert.lock()) s.addSchoolNamed(shown->textFieldAtIndex(0)->text());
    }));
    alert->show();
}

void QMSearchChooseSchoolViewController::addSchoolNamed(const std::string& typed) {
    const std::string name = NSString_Enhanced::stringToTrimWhiteSpace(typed).value_or("");
    if (name.empty()) return;
    // Without an id the profile editing screen sends the name itself as the school.
    updateSchoolInfoWithSchoolID("", name);
}
