#include "src/profile/settings/QMPushNotificationSwitchViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/profile/api/QMProfileEndpoints.h"

QM_MODEL_TABLE(QMPushNotifiSwitchModel, QMBaseModel) {
    QM_EXCLUDED(t, title);
    QM_FIELD(t, type);
    QM_NUMBER(t, status);
}

std::shared_ptr<UITableViewCell> QMPushNotifiSwitchTableViewCell::make(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMPushNotifiSwitchTableViewCell>(reuseIdentifier);
    cell->pushSwitch->addTarget(cell, &QMPushNotifiSwitchTableViewCell::switchValueChanged, UIControlEventValueChanged);
    return cell;
}

QMPushNotifiSwitchTableViewCell::QMPushNotifiSwitchTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setTextColor(css->color_3);
    pushSwitch = std::make_shared<UISwitch>();
    markView(*pushSwitch, QMPushSwitchRowIds::toggle);
    pushSwitch->onTintColor = css->color_1;
    contentView()->addSubview(titleLabel);
    contentView()->addSubview(pushSwitch);
    selectionStyle = UITableViewCellSelectionStyle::None;
}

void QMPushNotifiSwitchTableViewCell::updateCellInfo(const std::shared_ptr<QMPushNotifiSwitchModel>& row) {
    if (!row) return;
    model = row;
    titleLabel->setText(row->title);
    pushSwitch->setOn(row->status == 1);
}

void QMPushNotifiSwitchTableViewCell::switchValueChanged() {
    if (auto d = delegate.lock()) d->pushNotifiSwitchTableViewCellDidSwitch(*this, *pushSwitch);
}

void QMPushNotifiSwitchTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    titleLabel->setFrame({15, 0, b.size.width - 100, b.size.height});
    pushSwitch->setFrame({b.size.width - 66, (b.size.height - 31) / 2, 51, 31});
}

void QMPushNotificationSwitchViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("消息推送");
    auto make = [](const char* title, const char* type) {
        auto row = std::make_shared<QMPushNotifiSwitchModel>();
        row->title = title;
        row->type = type;
        row->status = 1;
        return row;
    };
    commentSwitchModel = make("评论与回复", "comments");
    fansSwitchModel = make("新粉丝提醒", "fans");
    items = {commentSwitchModel, fansSwitchModel};
    auto css = QMStyleSheet::currentStyleSheet();
    view()->setBackgroundColor(css->color_9);
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, QMPushSwitchesIds::list);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->setBackgroundColor(css->color_9);
    tableView->setTableFooterView(std::make_shared<UIView>());
    tableView->registerClass(kQMPushNotifiSwitchTableViewCell, &QMPushNotifiSwitchTableViewCell::make);
    tableView->setDataSourceAndDelegate(self<QMPushNotificationSwitchViewController>());
    view()->addSubview(tableView);
    requestPushInfo();
}

void QMPushNotificationSwitchViewController::requestPushInfo() {
    QMProfileEndpoints::pushInfo.send(
        QMNoParams{},
        guarded(this, [](QMPushNotificationSwitchViewController& screen, const QMReply<QMRawData>& reply) {
            // Only a good reply says what the server holds; anything else would turn both off.
            if (!reply.ok() || !reply.json().is_object()) {
                reply.msg && !reply.msg->empty() ? screen.showHUDHintWithText(*reply.msg) : screen.showHUDError();
                return;
            }
            screen.commentSwitchModel->status = integerValue(jsonAt(reply.json(), "comments"));
            screen.fansSwitchModel->status = integerValue(jsonAt(reply.json(), "fans"));
            screen.tableView->reloadData();
        }),
        guarded(this, [](QMPushNotificationSwitchViewController& screen, const QMNetReply&) {
            screen.showHUDError();
        }));
}

void QMPushNotificationSwitchViewController::setNotificationOpen(bool open, const std::shared_ptr<QMPushNotifiSwitchModel>& row) {
    auto putBack = [](QMPushNotificationSwitchViewController& screen) { screen.tableView->reloadData(); };
    QMProfileEndpoints::changePush.send(
        QMProfileEndpoints::ChangePushParams{row->type, open ? 1 : 0},
        guarded(this, [row, open, putBack](QMPushNotificationSwitchViewController& screen, const QMReply<QMRawData>& reply) {
            if (reply.ok()) {
                row->status = open ? 1 : 0;
                return;
            }
            putBack(screen);
            reply.msg && !reply.msg->empty() ? screen.showHUDHintWithText(*reply.msg) : screen.showHUDError();
        }),
        guarded(this, [putBack](QMPushNotificationSwitchViewController& screen, const QMNetReply&) {
            putBack(screen);
            screen.showHUDError();
        }));
}

void QMPushNotificationSwitchViewController::pushNotifiSwitchTableViewCellDidSwitch(QMPushNotifiSwitchTableViewCell& cell, UISwitch& pushSwitch) {
    if (cell.model && !cell.model->type.empty()) setNotificationOpen(pushSwitch.isOn(), cell.model);
}

NSInteger QMPushNotificationSwitchViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return NSInteger(items.size()); }

std::shared_ptr<UITableViewCell> QMPushNotificationSwitchViewController::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    auto cell = std::static_pointer_cast<QMPushNotifiSwitchTableViewCell>(table.dequeueReusableCellWithIdentifier(kQMPushNotifiSwitchTableViewCell, indexPath));
    cell->delegate = self<QMPushNotificationSwitchViewController>();
    cell->updateCellInfo(items[indexPath.row]);
    return cell;
}

std::optional<CGFloat> QMPushNotificationSwitchViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return 60; }
