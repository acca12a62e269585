#include "src/net/account/AccountManageViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIFont.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/account/CellPhoneViewController.h"
#include "src/net/account/ChangePSWViewController.h"
#include "src/net/account/PhoneDisbindingViewController.h"
#include "src/net/QMLoginUser.h"
#include "src/net/account/api/QMAccountService.h"
#include "src/net/api/QMNetEndpoints.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMProfileRoutes.h"

namespace {
UIColor accountHeaderColour() { return UIColor::colorWithRed(0x9c / 255.0, 0x9c / 255.0, 0x9c / 255.0, 1); }
}  // namespace

bool AccountManageViewController::isPhoneAccount() const { return QMLoginUser::isUserType(1); }

void AccountManageViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    is_mobile = isPhoneAccount() ? 1 : 0;
    auto css = QMStyleSheet::currentStyleSheet();
    tableView = std::make_shared<UITableView>(CGRect{0, 0, view()->bounds().size.width, view()->bounds().size.height},
                                              UITableViewStyle::Grouped);
    markView(*tableView, QMAccountManageIds::list);
    tableView->allowsSelection = true;
    tableView->setBackgroundColor(css->color_8);
    tableView->setTableFooterView(std::make_shared<UIView>());
    tableView->setDataSourceAndDelegate(self<AccountManageViewController>());
    view()->addSubview(tableView);
    // Section titles are plain labels at fixed places over the table.
    std::vector<std::pair<std::string, CGFloat>> titles = {{"帐号", 4}};
    if (isPhoneAccount()) {
        titles.push_back({"安全", 90});
        titles.push_back({"隐私", 175});
    } else {
        titles.push_back({"隐私", 90});
    }
    for (const auto& [text, y] : titles) {
        auto label = std::make_shared<UILabel>(CGRect{10, y, 50, 40});
        label->setText(text);
        label->setTextColor(accountHeaderColour());
        label->setFont(UIFont::systemFontOfSize(13));
        tableView->addSubview(label);
        headerLabels_.push_back(label);
    }
}

void AccountManageViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    getUserInfoType();
    if (tableView) tableView->reloadData();
}

void AccountManageViewController::getUserInfoType() {
    QMNetEndpoints::userType.send(
        QMNoParams{},
        guarded(this, [](AccountManageViewController& screen, const QMReply<QMRawData>& reply) {
            if (reply.failed || !reply.data) return;
            const long status = reply.status;
            const Json& data = jsonAt(reply.json(), "data");
            if (status >= 1 && !isNull(data)) {
                screen.is_mobile = integerValue(jsonAt(data, "is_mobile"));
                screen.tableView->reloadData();
            } else if (status <= 0) {
                StatusHUD::showErrorWithStatus(reply.msg.value_or(""));
            }
        }));
}

std::string AccountManageViewController::rowKind(NSInteger section) const {
    if (section == 0) return "phone";
    if (isPhoneAccount()) return section == 1 ? "password" : "blacklist";
    return "blacklist";
}

NSInteger AccountManageViewController::numberOfSectionsInTableView(UITableView&) { return isPhoneAccount() ? 3 : 2; }

NSInteger AccountManageViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 1; }

std::optional<CGFloat> AccountManageViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    return section == 0 ? 40 : 25;
}

std::shared_ptr<UITableViewCell> AccountManageViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                           const NSIndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier("CMainCell");
    if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "CMainCell");
    const auto old = cell->contentView()->subviews();
    for (const auto& view : old) view->removeFromSuperview();
    cell->selectionStyle = UITableViewCellSelectionStyle::None;
    cell->accessoryType = UITableViewCellAccessoryType::DisclosureIndicator;
    auto css = QMStyleSheet::currentStyleSheet();
    auto title = std::make_shared<UILabel>(CGRect{15, 3, 150, 35});
    title->setFont(UIFont::boldSystemFontOfSize(15));
    title->setTextColor(UIColor::grayColor());
    cell->contentView()->addSubview(title);
    auto value = std::make_shared<UILabel>(CGRect{view()->bounds().size.width - 170, 3, 140, 35});
    value->setTextAlignment(NSTextAlignment::Right);
    value->setBackgroundColor(UIColor::clearColor());
    value->setTextColor(UIColor::grayColor());
    value->setFont(UIFont::boldSystemFontOfSize(12));
    cell->contentView()->addSubview(value);
    const std::string kind = rowKind(indexPath.section);
    if (kind == "phone") {
        title->setText("手机号");
        value->setText(is_mobile == 1 ? "已绑定" : "未绑定");
        value->setTextColor(css->colorOfMainTint);
        markView(*value, QMAccountManageIds::phoneBinding);
        bindValueLabel = value;
    } else {
        title->setText(kind == "password" ? "修改密码" : "黑名单");
        title->setTextColor(css->colorOfListTitle);
    }
    return cell;
}

void AccountManageViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto nav = navigationController();
    if (!nav) return;
    const std::string kind = rowKind(indexPath.section);
    if (kind == "phone" && is_mobile == 1) {
        auto bound = std::make_shared<PhoneDisbindingViewController>();
        bound->setTitle("手机号绑定");
        bound->disbindSuccessBlock = guarded(this, [](AccountManageViewController& screen) {
            if (!screen.bindValueLabel) return;
            screen.bindValueLabel->setText("未绑定");
            screen.bindValueLabel->setTextColor(QMStyleSheet::currentStyleSheet()->colorOfMainTint);
        });
        nav->pushViewController(bound, true);
    } else if (kind == "phone") {
        MobClick::event("me_setting_accountmanagement", std::map<std::string, std::string>{{"click", "cellphone"}});
        auto binding = std::make_shared<CellPhoneViewController>();
        binding->setTitle("绑定手机号码");
        binding->setHideCustomNavigationView(true);
        nav->pushViewController(binding, true);
    } else if (kind == "password") {
        MobClick::event("me_setting_accountmanagement", std::map<std::string, std::string>{{"click", "modifypassword"}});
        auto change = std::make_shared<ChangePSWViewController>();
        change->setTitle("修改密码");
        change->hidesBottomBarWhenPushed = true;
        nav->pushViewController(change, true);
    } else {
        auto blacklist = QMRouter::to<QMProfileRoutes>()->blacklist();
        if (!blacklist) return;
        blacklist->setTitle("黑名单");
        blacklist->hidesBottomBarWhenPushed = true;
        nav->pushViewController(blacklist, true);
    }
}
