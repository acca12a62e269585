#pragma once
// School search: schools whose name matches a keyword, in the stored city and learning stage
// (an office worker's search has neither), 30 to a page. A result, or a school the user names
// himself when nothing was found ("添加学校"), is posted as "kNewUserInfoupdateUserSchoolInfo"
// and the screen returns to the profile editing screen. A learner's city comes from the
// location or the city switch screen and is kept as the stored area.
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

struct QMSchoolSearchIds {
    static constexpr UIViewId<UITextField> searchField{"schoolSearch.selectedTextField"};
    // The row with the city searched in: its background and the city's name.
    static constexpr UIViewId<UILabel> cityRow{"schoolSearch.cityBackgroundLabel"};
    static constexpr UIViewId<UILabel> city{"schoolSearch.cityNameLabel"};
    static constexpr UIViewId<UITableView> results{"schoolSearch.searchTableView"};
    // The look of a search without a school.
    static constexpr UIViewId<UIView> empty{"schoolSearch.emptyView"};
};
class UIButton;
class UIImageView;
class UILabel;

class QMSearchChooseSchoolViewController : public QMCommonViewController,
                                           public UITableViewDataSource,
                                           public UITableViewDelegate,
                                           public UITextFieldDelegate {
public:
    static constexpr long kOfficeWorker = 4;
    static constexpr const char* kFirstCityText = "北京市";

    long userIdentifier = 0;
    std::shared_ptr<QMChooseSchoolListService> chooseService;
    std::shared_ptr<QMLBSService> lbsService;
    std::shared_ptr<QMSwitchLocationService> switchLocationService;
    std::shared_ptr<QMSwitchLocationModel> switchLocationModel;
    std::vector<std::shared_ptr<QMSchoolListModel>> dataArray;

    std::shared_ptr<UITextField> selectedTextField;
    std::shared_ptr<UILabel> cityBackgroundLabel;
    std::shared_ptr<UILabel> cityLabel;
    std::shared_ptr<UILabel> cityNameLabel;
    std::shared_ptr<UIButton> cityButton;
    std::shared_ptr<UIButton> deleteButton;
    std::shared_ptr<UITableView> searchTableView;
    std::shared_ptr<UIView> emptyView;   // made when first needed
    std::shared_ptr<UIButton> addSchoolButton;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;

    void viewDidLoad() override;

    void querySchoolData(bool refresh);
    void updateSchoolInfoWithSchoolID(const std::string& identifier, const std::string& name);
    void returnCity(const std::shared_ptr<QMLocationModel>& city);
    void onAddSchoolButton();
    void locationCityButton();
    void deleteSearchContent();
    // The name typed into the "输入完整的学校" alert ("确定").
    void addSchoolNamed(const std::string& typed);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void textFieldDidBeginEditing(UITextField& textField) override;
    bool textFieldShouldReturn(UITextField& textField) override;

private:
    bool isOfficeWorker() const { return userIdentifier == kOfficeWorker; }
    void findCity();
    void layOutCityRow();
    void provinceLookup(const std::string& name);
    void showEmptyView(bool shown);
    void endRefreshing();
};
