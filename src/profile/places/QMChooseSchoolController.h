#pragma once
// "选择学校": the schools of one city for the stored learning stage, in sections by initial
// letter, 30 to a page. The city is the located one when the server's city list has it, or
// one chosen on the city switch screen; Beijing ("1100") until then. For an office worker
// (userIdentifier 4) the schools come without city and stage, and no location is sought.
// A chosen school is posted as "kNewUserInfoupdateUserSchoolInfo" for the profile editing
// screen; the picker returns there, or first lets an office worker on his first road choose
// his city (needChooseArea).
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class QMChooseSchoolListService;
class QMLBSService;
class QMLocationModel;
class QMSchoolListModel;
class QMSwitchLocationModel;
class QMSwitchLocationService;
class RefreshFooter;
class RefreshHeader;

struct QMSchoolPickerIds {
    static constexpr UIViewId<UITableView> schools{"schoolPicker.locationTableView"};
    static constexpr UIViewId<UITextField> searchField{"schoolPicker.selectedTextField"};
    // The row with the located city, and its text.
    static constexpr UIViewId<UIView> cityRow{"schoolPicker.locationView"};
    static constexpr UIViewId<UILabel> city{"schoolPicker.locationLabel"};
};
class UIButton;
class UILabel;

class QMChooseSchoolController : public QMCommonViewController,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate,
                                 public UITextFieldDelegate {
public:
    static constexpr long kOfficeWorker = 4;
    static constexpr const char* kBeijingAreaId = "1100";
    // The location label's first text, which means that no location has arrived yet.
    static constexpr const char* kUnlocatedCity = "北京";

    long userIdentifier = 0;
    bool needChooseArea = false;

    std::shared_ptr<UITextField> selectedTextField;
    std::shared_ptr<UIView> locationView;
    std::shared_ptr<UILabel> commonLabel;
    std::shared_ptr<UILabel> locationLabel;
    std::shared_ptr<UIButton> locationButton;
    std::shared_ptr<UITableView> locationTableView;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;

    std::shared_ptr<QMChooseSchoolListService> chooseService;
    std::shared_ptr<QMLBSService> lbsService;
    std::shared_ptr<QMSwitchLocationService> switchLocationService;
    std::shared_ptr<QMLocationModel> locationModel;
    std::shared_ptr<QMSwitchLocationModel> switchLocationModel;
    std::string cityString;
    std::vector<std::shared_ptr<QMSchoolListModel>> dataArray;
    std::vector<std::shared_ptr<QMSchoolListModel>> dataSource;
    std::vector<std::shared_ptr<QMSchoolListModel>> allItems;
    std::vector<std::string> sectionArray;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void querySchoolData(bool refresh);
    void getLocationProvinces(const std::string& name);
    void getLocationModel(const std::string& name);
    void locationCityButton();
    void clickCurrentLocaiton();
    void returnCity(const std::shared_ptr<QMLocationModel>& city);
    void clickSelectedTextFiled();
    void deleteSearchContent();
    void chooseSchool(const std::shared_ptr<QMSchoolListModel>& school);

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    bool textFieldShouldBeginEditing(UITextField& textField) override;

private:
    bool isOfficeWorker() const { return userIdentifier == kOfficeWorker; }
    void findCity();
    void rebuildSections();
    std::vector<std::shared_ptr<QMSchoolListModel>> schoolsOfSection(NSInteger section) const;
    void endRefreshing();
};

// Shared by the school picker and the school search.
namespace QMSchoolRoad {
// Posts "kNewUserInfoupdateUserSchoolInfo" unless the name is the stored school's name.
void announceSchool(const std::string& identifier, const std::string& name);
// Pops back to the profile editing screen when one is on the stack; false otherwise.
bool popToProfileEditor(UIViewController& from);
// Styles a school search field: font H3, the search placeholder, centred text in color_3,
// corner radius 16.5 and a 1-pt separator-coloured border.
void styleSearchField(UITextField& field);
// A school row (reuse identifier "locationCell").
std::shared_ptr<UITableViewCell> schoolCell(UITableView& table, const std::string& name, const UIColor& textColor);
}  // namespace QMSchoolRoad
