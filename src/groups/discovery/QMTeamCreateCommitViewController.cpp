#include "src/groups/discovery/QMTeamCreateCommitViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/store/QMLBSService.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/discovery/QMCreateGroupViewController.h"
#include "src/groups/discovery/QMTeamTaskService.h"
#include "src/net/QMLoginUser.h"

void QMTeamCreateCommitViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("确认信息");
    auto css = QMStyleSheet::currentStyleSheet();
    view()->setBackgroundColor(css->colorOfBackground);
    teamService_ = std::make_shared<QMTeamTaskService>();
    const CGRect b = view()->bounds();
    tableView = std::make_shared<UITableView>(CGRectMake(0, 0, b.size.width, 5 * 44 + 20), UITableViewStyle::Plain);
    tableView->allowsSelection = false;
    tableView->setScrollEnabled(false);
    tableView->setDataSourceAndDelegate(self<QMTeamCreateCommitViewController>());
    view()->addSubview(tableView);
    commitButton = UIButton::buttonWithType(UIButtonType::Custom);
    commitButton->setFrame(CGRectMake(15, 5 * 44 + 50, b.size.width - 30, 44));
    commitButton->setTitle("确认创建");
    commitButton->setTitleColor(UIColor::whiteColor());
    commitButton->setBackgroundColor(css->color_1);
    commitButton->layer().cornerRadius = 4;
    commitButton->addTarget(self<QMTeamCreateCommitViewController>(), &QMTeamCreateCommitViewController::commitAction,
                            UIControlEventTouchUpInside);
    view()->addSubview(commitButton);

    location_ = std::make_shared<QMLBSService>();
    location_->latitudeAndLongtitude(
        guarded(this, [](QMTeamCreateCommitViewController& screen, double lat, double lon) {
            screen.latitude = format("%f", lat);
            screen.longitude = format("%f", lon);
        }),
        guarded(this, [](QMTeamCreateCommitViewController& screen) {
            screen.latitude = "0";
            screen.longitude = "0";
        }));
}

std::vector<std::pair<std::string, std::string>> QMTeamCreateCommitViewController::rows() const {
    auto field = [&](const std::optional<std::string> QMCreateGroupInfoModel::*member) {
        return model ? ((*model).*member).value_or("") : std::string();
    };
    return {{"创建人", QMLoginUser::nickname().value_or("")},
            {"名称", field(&QMCreateGroupInfoModel::groupName)},
            {"类别", field(&QMCreateGroupInfoModel::categoryName)},
            {"标签", field(&QMCreateGroupInfoModel::tagName)},
            {"所在地区", field(&QMCreateGroupInfoModel::areaName)}};
}

NSInteger QMTeamCreateCommitViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 5; }

std::shared_ptr<UITableViewCell> QMTeamCreateCommitViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                                const NSIndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier("row");
    if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Value1, "row");
    const auto all = rows();
    const auto& [title, value] = all[std::size_t(indexPath.row)];
    cell->textLabel()->setText(title);
    cell->detailTextLabel()->setText(value);
    return cell;
}

void QMTeamCreateCommitViewController::commitAction() {
    if (sending_ || !model) return;
    MobClick::event("group_establish_goups_apply");
    sending_ = true;
    Json params = {{"name", model->groupName.value_or("")},
                   {"category_id", model->categoryID.value_or("")},
                   {"tag_id", model->tagID.value_or("")},
                   {"latitude", latitude},
                   {"longitude", longitude}};
    if (model->areaID) params["area_id"] = *model->areaID;
    teamService_->addGroupWithParams(
        params,
        guarded(this, [](QMTeamCreateCommitViewController& screen, long status, const QMNetMessage& msg, const QMResponseData&) {
            screen.sending_ = false;
            if (status != 1) {
                screen.showHUDHintWithText(msg.value_or(""));
                return;
            }
            // The hint goes onto the screen the user returns to, so that leaving does not take it away.
            const std::string done = QMLocalization::stringForKey("add_group_success");
            auto nav = screen.navigationController();
            auto root = nav && !nav->viewControllers().empty()
                            ? std::dynamic_pointer_cast<QMCommonViewController>(nav->viewControllers().front())
                            : nullptr;
            if (root && root.get() != &screen) {
                root->showHUDHintWithText(done);
            } else {
                screen.showHUDHintWithText(done);
            }
            if (nav) nav->popToRootViewControllerAnimated(true);
        }),
        guarded(this, [](QMTeamCreateCommitViewController& screen, std::shared_ptr<const Json>, const std::optional<NSError>&) {
            screen.sending_ = false;
            screen.showHUDHintWithText(QMLocalization::stringForKey("network_error"));
        }));
}
