#pragma once
// "消息推送": two switches, comments and replies ("comments") and new fans ("fans"), whose state
// lives on the server. The screen reads them once ("user_pushinfo"; only a status-1 reply is
// shown, anything else is a failure) and sends each move at once ("userr_change_push"). An
// accepted change is kept in the row; a refused or failed one puts the switch back and says
// why (the server's message, else the load-failed hint).
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMEndpoint.h"

#include <memory>
#include <string>
#include <vector>

class UILabel;
class UISwitch;

struct QMPushSwitchesIds {
    static constexpr UIViewId<UITableView> list{"pushSwitches.tableView"};
};

struct QMPushSwitchRowIds {
    static constexpr UIViewId<UISwitch> toggle{"pushSwitchRow.pushSwitch"};
};
class QMPushNotifiSwitchTableViewCell;

class QMPushNotifiSwitchModel : public QMBaseModel {
public:
    std::string title;
    std::string type;   // "type": "comments" or "fans"
    long status = 1;    // "status": 1 on
    QM_MODEL(QMPushNotifiSwitchModel)
};

class QMPushNotifiSwitchTableViewCellDelegate {
public:
    virtual ~QMPushNotifiSwitchTableViewCellDelegate() = default;
    virtual void pushNotifiSwitchTableViewCellDidSwitch(QMPushNotifiSwitchTableViewCell& cell, UISwitch& pushSwitch) = 0;
};

inline constexpr const char* kQMPushNotifiSwitchTableViewCell = "QMPushNotifiSwitchTableViewCell";

class QMPushNotifiSwitchTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<UITableViewCell> make(const std::string& reuseIdentifier);
    explicit QMPushNotifiSwitchTableViewCell(std::string reuseIdentifier = kQMPushNotifiSwitchTableViewCell);
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UISwitch> pushSwitch;
    std::shared_ptr<QMPushNotifiSwitchModel> model;
    std::weak_ptr<QMPushNotifiSwitchTableViewCellDelegate> delegate;
    // A missing model changes nothing.
    void updateCellInfo(const std::shared_ptr<QMPushNotifiSwitchModel>& row);
    void switchValueChanged();
    void layoutSubviews() override;
};

class QMPushNotificationSwitchViewController : public QMCommonViewController,
                                               public UITableViewDataSource,
                                               public UITableViewDelegate,
                                               public QMPushNotifiSwitchTableViewCellDelegate {
public:
    // The switches as the server holds them ("comments", "fans": 1 on), and turning one.

    std::vector<std::shared_ptr<QMPushNotifiSwitchModel>> items;
    std::shared_ptr<QMPushNotifiSwitchModel> commentSwitchModel, fansSwitchModel;
    std::shared_ptr<UITableView> tableView;

    void viewDidLoad() override;
    void requestPushInfo();
    // Sends the change; the row keeps it once the server accepted it, else the switch goes back.
    void setNotificationOpen(bool open, const std::shared_ptr<QMPushNotifiSwitchModel>& row);

    void pushNotifiSwitchTableViewCellDidSwitch(QMPushNotifiSwitchTableViewCell& cell, UISwitch& pushSwitch) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
};
