#pragma once
// The form that creates a study group: the name, the group's city (from the city picker) and
// exactly one tag of the whole form (one tag grid per category, "group_tag"); "下一步" checks
// name, city and tag in that order and hands the form record to the confirm screen. The footer's
// link opens the group agreement ("basic_html5", "group_use_url").
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMLocationModel;
class QMStyleSheet;
class QMTeamTaskService;
class QMTeamTypeModel;
class UIButton;
class UILabel;

// What the form collected; the confirm screen shows and sends it. Never read from JSON.
class QMCreateGroupInfoModel : public QMBaseModel {
public:
    std::optional<std::string> groupName;
    std::optional<std::string> categoryID;
    std::optional<std::string> categoryName;
    std::optional<std::string> tagID;
    std::optional<std::string> tagName;
    std::optional<std::string> areaID;
    std::optional<std::string> areaName;
    QM_MODEL(QMCreateGroupInfoModel)
};

struct QMCreateGroupIds {
    static constexpr UIViewId<UITableView> table{"groupCreate.table"};
    static constexpr UIViewId<UIButton> nextButton{"groupCreate.nextButton"};
    static constexpr UIViewId<UITextField> nameField{"groupCreate.nameField"};
    static constexpr UIViewId<UIView> area{"groupCreate.area"};
    static constexpr UIViewId<UITextField> areaField{"groupCreate.areaField"};
    static constexpr UIViewId<UIButton> agreementButton{"groupCreate.agreementButton"};
};

// Name field, city row and the heading of the tag sections.
class QMCreateGroupTableHeaderView : public UIView {
public:
    QMCreateGroupTableHeaderView();
    std::shared_ptr<UITextField> groupNameTextField;
    std::shared_ptr<UIView> separatorView;
    std::shared_ptr<UIView> selectAreaView;
    std::shared_ptr<UITextField> selectAreaTextField;
    std::shared_ptr<UIView> selectGroupTagView;
    std::shared_ptr<UILabel> selectGroupTagLabel;
    std::function<void()> selectAreaBlock;

    std::string getGroupName() const;
    void textFieldResignFirstResponder();
    void setLocationLabel(const std::optional<std::string>& text);
    void selectAreaAction();
    void layoutSubviews() override;

private:
    void wire();
    bool wired_ = false;
    friend class QMCreateGroupViewController;
};

// A note and the link to the group agreement.
class QMCreateGroupTableFooterView : public UIView {
public:
    QMCreateGroupTableFooterView();
    std::shared_ptr<UILabel> clickNextLabel;
    std::shared_ptr<UIButton> groupAgreementButton;
    std::function<void()> groupAgreementBlock;
    void groupAgreementButtonClickAction();
    void layoutSubviews() override;

private:
    void wire();
    bool wired_ = false;
    friend class QMCreateGroupViewController;
};

inline const std::string kQMCreateGroupTagHeaderViewIdentifier = "QMCreateGroupTagHeaderView";

// The heading of one category's tag row.
class QMCreateGroupTagHeaderView : public UITableViewHeaderFooterView {
public:
    explicit QMCreateGroupTagHeaderView(std::string reuseIdentifier = kQMCreateGroupTagHeaderViewIdentifier);
    std::shared_ptr<UILabel> titleLabel;
    void setTitle(const std::string& title);
    void layoutSubviews() override;
};

class QMCreateGroupViewController : public QMCommonViewController,
                                    public UITableViewDataSource,
                                    public UITableViewDelegate {
public:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // "省 市" for a city of ProvincesAndCities.plist, the bare name for the four municipalities,
    // nothing for any other id.
    static std::optional<std::string> getLocationProvinces(const std::string& locationId);

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;

private:
    void nextButtonAction();
    // What the city picker hands back.
    void returnCity(const std::shared_ptr<QMLocationModel>& city);
    // The tag grid's report: one tag over the whole form.
    void tagSelected(const std::string& categoryId, const std::string& categoryName, const std::string& tagId,
                     const std::string& tagName);
    void getCategory();
    void queryGroupProtocalUrl();
    void openCityPicker();
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<QMCreateGroupTableHeaderView> tableHeaderView;
    std::shared_ptr<QMCreateGroupTableFooterView> tableFooterView;
    std::shared_ptr<QMStyleSheet> css;
    std::vector<std::shared_ptr<QMTeamTypeModel>> categoryArray;
    std::shared_ptr<QMCreateGroupInfoModel> createModel;
    std::shared_ptr<UIButton> nextButton;
    std::shared_ptr<QMTeamTaskService> teamService_;
};
