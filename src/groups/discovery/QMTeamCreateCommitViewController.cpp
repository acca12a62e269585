#include "src/groups/discovery/QMTeamCreateCommitViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/store/QMLBSService.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/discovery/QMCreateGroupViewController.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/net/QMLoginUser.h"
#include "src/groups/api/QMGroupEndpoints.h"

// ---- row ----------------------------------------------------------------------------------

QMTeamCreateCommitTableViewCell::QMTeamCreateCommitTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setFont(css->fontOfH2);
    titleLabel->setTextColor(css->color_5);
    contentLabel = std::make_shared<UILabel>();
    contentLabel->setFont(css->fontOfH2);
    contentLabel->setTextColor(css->color_3);
    contentLabel->setTextAlignment(NSTextAlignment::Right);
    contentView()->addSubview(titleLabel);
    contentView()->addSubview(contentLabel);
}

void QMTeamCreateCommitTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    titleLabel->setFrame(CGRectMake(15, 0, 90, b.size.height));
    contentLabel->setFrame(CGRectMake(110, 0, b.size.width - 125, b.size.height));
}

// ---- screen -------------------------------------------------------------------------------

void QMTeamCreateCommitViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    getLBSService();
    css = QMStyleSheet::currentStyleSheet();
    teamService_ = std::make_shared<QMTeamTaskService>();
    setTitle("确认信息");

    rightButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*rightButton, QMTeamCreateCommitIds::commitButton);
    rightButton->setFrame(CGRectMake(0, 0, 62, 40));
    rightButton->setTitle(QMLocalization::stringForKey("submit"));
    rightButton->setTitleColor(css->color_1);
    rightButton->titleLabel()->setFont(css->fontOfH2);
    rightButton->addTarget(self<QMTeamCreateCommitViewController>(), &QMTeamCreateCommitViewController::commitInfo,
                           UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItems({UIBarButtonItem::fixedSpace(-5), std::make_shared<UIBarButtonItem>(rightButton)});

    const CGRect b = view()->bounds();
    tableView = std::make_shared<UITableView>(b, UITableViewStyle::Grouped);
    markView(*tableView, QMTeamCreateCommitIds::table);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    // The rows only show what was collected.
    tableView->userInteractionEnabled = false;
    tableView->rowHeight = 45;
    tableView->separatorInset = UIEdgeInsets{0, 15, 0, 0};
    tableView->setTableFooterView(std::make_shared<UIView>(CGRectMake(0, 0, b.size.width, 0.1)));
    tableView->registerClass<QMTeamCreateCommitTableViewCell>(kQMTeamCreateCommitTableViewCellIdentifier);
    tableView->setDataSourceAndDelegate(self<QMTeamCreateCommitViewController>());
    view()->addSubview(tableView);
}

void QMTeamCreateCommitViewController::getLBSService() {
    lbsService = std::make_shared<QMLBSService>();
    lbsService->latitudeAndLongtitude(
        guarded(this, [](QMTeamCreateCommitViewController& screen, double lat, double lon) {
            screen.currentLatitude = format("%f", lat);
            screen.currentLongitude = format("%f", lon);
        }),
        guarded(this, [](QMTeamCreateCommitViewController& screen) {
            screen.currentLatitude = "0";
            screen.currentLongitude = "0";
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
    auto cell = std::dynamic_pointer_cast<QMTeamCreateCommitTableViewCell>(
        table.dequeueReusableCellWithIdentifier(kQMTeamCreateCommitTableViewCellIdentifier, indexPath));
    const auto all = rows();
    const auto& row = all[std::size_t(indexPath.row)];
    cell->titleLabel->setText(row.first);
    cell->contentLabel->setText(row.second);
    return cell;
}

std::optional<CGFloat> QMTeamCreateCommitViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return 45;
}

std::optional<CGFloat> QMTeamCreateCommitViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 0.1; }

std::optional<CGFloat> QMTeamCreateCommitViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 0.1; }

void QMTeamCreateCommitViewController::commitInfo() {
    if (sending_) return;
    MobClick::event("group_establish_goups_apply");
    // Only what is known is sent: no coordinates before the position has answered, and none of
    // the record's absent fields.
    QMGroupEndpoints::AddGroupParams params{.latitude = currentLatitude, .longitude = currentLongitude};
    if (model) {
        params.name = model->groupName;
        params.categoryId = model->categoryID;
        params.tagId = model->tagID;
        params.areaId = model->areaID;
    }
    startProgressHUD();
    sending_ = true;
    teamService_->addGroupWithParams(
        params,
        guarded(this, [](QMTeamCreateCommitViewController& screen, const QMReply<QMRawData>& reply) {
            screen.sending_ = false;
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDHintWithText(reply.msg.value_or(""));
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
        guarded(this, [](QMTeamCreateCommitViewController& screen, const QMNetReply&) {
            screen.sending_ = false;
            screen.stopProgressHUD();
            screen.showHUDHintWithText(QMLocalization::stringForKey("network_error"));
        }));
}
