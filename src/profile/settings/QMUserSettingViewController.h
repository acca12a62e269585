#pragma once
// "设置": grouped rows from the bundle's "UserSettingConfig.json", each given its look and its
// action by its identifier: the Wi-Fi-only autoplay switch ("VideoAutoPlay", stored as on when
// absent), push switches, the terms page, rating the app, the version, the join-us page, the
// image cache's size and clearing, account management, help and feedback, and logout. A guest
// sees no account, logout or push row. Logging out resets the leaving user's free-call flags,
// leaves the user store and IM, tells the app on the next turn and hands over to the app
// shell's logout 0.3 s later.
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMEndpoint.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UILabel;
class UISwitch;

struct QMSettingsIds {
    static constexpr UIViewId<UITableView> list{"settings.tableView"};
};

struct QMSettingRowIds {
    static constexpr UIViewId<UILabel> subtitle{"settingRow.subtitleLabel"};
    static constexpr UIViewId<UISwitch> toggle{"settingRow.settingSwitch"};
};

class QMUserSettingModel : public QMBaseModel {
public:
    std::string identifier;   // "identifier"
    std::string title;        // "title"
    std::string iconName;     // "icon"
    std::optional<long> showDetail;   // "showdetail": 1 shows the disclosure indicator
    std::string subtitle;     // "subtitle"
    QM_MODEL(QMUserSettingModel)
};

class QMUserSettingSectionModel : public QMBaseModel {
public:
    std::string identifier;   // "section_identifier"
    std::string type;         // "section_type"
    std::vector<std::shared_ptr<QMUserSettingModel>> cellModels;   // "configs"
    QM_MODEL(QMUserSettingSectionModel)
};

inline constexpr const char* kQMUserSettingTableViewCell = "QMUserSettingTableViewCell";

class QMUserSettingTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<UITableViewCell> make(const std::string& reuseIdentifier);
    explicit QMUserSettingTableViewCell(std::string reuseIdentifier = kQMUserSettingTableViewCell);

    std::shared_ptr<UILabel> titleLabel, subtitleLabel, centerTitleLabel;
    std::shared_ptr<UISwitch> settingSwitch;
    std::shared_ptr<QMUserSettingModel> model;
    bool settingSwitchHidden = true;
    bool titleTextAlignCenter = false;
    std::function<void(bool on)> touchSettingSwitch;

    void setSettingSwitchHidden(bool hidden);
    void setTitleTextAlignCenter(bool centre);
    void updateCellInfo(const std::shared_ptr<QMUserSettingModel>& row);
    void switchValueChanged();
    void layoutSubviews() override;
};

class QMUserSettingViewController : public QMCommonViewController,
                                    public UITableViewDataSource,
                                    public UITableViewDelegate,
                                    public UIActionSheetDelegate,
                                    public UIAlertViewDelegate {
public:
    static constexpr const char* kVideoAutoPlayKey = "VideoAutoPlay";

    std::vector<std::shared_ptr<QMUserSettingSectionModel>> items;
    bool onlyWIFIAutoPlay = true;
    std::string cacheSizeString;
    std::shared_ptr<UITableView> tableView;

    void viewDidLoad() override;
    void setupData();
    void setupView();
    void getUserSettingConfig();
    void refreshCacheSize();
    // "%.1f MB" of the byte count in single precision.
    static std::string cacheSizeText(std::uint64_t bytes);
    void wifiAutoPlaySwitchAction(bool on);
    void toCleanCacheAction();
    void toInstallDescPage();
    void showWebVCWith(const std::string& url, const std::string& title);
    void toJoinUsPage();
    void toAccountManager();
    void toHelpFeedback();
    void toLogoutAction();
    void logOutButton();

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void actionSheetClickedButtonAtIndex(UIActionSheet& sheet, NSInteger buttonIndex) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, NSInteger buttonIndex) override;
};
