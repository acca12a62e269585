#include "src/profile/settings/QMUserSettingViewController.h"
#include "src/net/api/QMNetEndpoints.h"
#include "src/profile/settings/QMUserHelpViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/WebImage.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/im/api/QMIMManager.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMAccountRoutes.h"
#include "src/net/QMAppSettings.h"
#include "src/net/QMBasicURLModel.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/profile/settings/QMPushNotificationSwitchViewController.h"

#include <algorithm>
#include <cmath>

QM_MODEL_TABLE(QMUserSettingModel, QMBaseModel) {
    QM_FIELD(t, identifier);
    QM_FIELD(t, title);
    QM_FIELD(t, iconName, "icon");
    QM_FIELD(t, showDetail, "showdetail");
    QM_FIELD(t, subtitle);
}

QM_MODEL_TABLE(QMUserSettingSectionModel, QMBaseModel) {
    QM_FIELD(t, identifier, "section_identifier");
    QM_FIELD(t, type, "section_type");
    QM_MODEL_LIST(t, cellModels, "configs");
}

namespace {
void settingEvent(const std::string& click) { MobClick::event("me_setting", std::map<std::string, std::string>{{"click", click}}); }
}  // namespace

// --- cell ---

std::shared_ptr<UITableViewCell> QMUserSettingTableViewCell::make(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMUserSettingTableViewCell>(reuseIdentifier);
    cell->settingSwitch->addTarget(cell, &QMUserSettingTableViewCell::switchValueChanged, UIControlEventValueChanged);
    return cell;
}

void QMUserSettingTableViewCell::switchValueChanged() {
    if (touchSettingSwitch) touchSettingSwitch(settingSwitch->isOn());
}

QMUserSettingTableViewCell::QMUserSettingTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setFont(css->fontOfH2);
    titleLabel->setTextColor(css->color_3);
    subtitleLabel = std::make_shared<UILabel>();
    markView(*subtitleLabel, QMSettingRowIds::subtitle);
    subtitleLabel->setFont(css->fontOfH3);
    subtitleLabel->setTextColor(css->color_4);
    subtitleLabel->setTextAlignment(NSTextAlignment::Right);
    centerTitleLabel = std::make_shared<UILabel>();
    centerTitleLabel->setFont(css->fontOfH2);
    centerTitleLabel->setTextColor(css->color_10);
    centerTitleLabel->setTextAlignment(NSTextAlignment::Center);
    centerTitleLabel->setHidden(true);
    settingSwitch = std::make_shared<UISwitch>();
    markView(*settingSwitch, QMSettingRowIds::toggle);
    settingSwitch->setHidden(true);
    for (const std::shared_ptr<UIView>& v : std::initializer_list<std::shared_ptr<UIView>>{titleLabel, subtitleLabel, centerTitleLabel, settingSwitch})
        contentView()->addSubview(v);
}

void QMUserSettingTableViewCell::setSettingSwitchHidden(bool hidden) {
    settingSwitchHidden = hidden;
    settingSwitch->setHidden(hidden);
}

void QMUserSettingTableViewCell::setTitleTextAlignCenter(bool centre) {
    titleTextAlignCenter = centre;
    centerTitleLabel->setHidden(!centre);
    titleLabel->setHidden(centre);
    subtitleLabel->setHidden(centre);
}

void QMUserSettingTableViewCell::updateCellInfo(const std::shared_ptr<QMUserSettingModel>& row) {
    model = row;
    if (!row) return;
    titleLabel->setText(row->title);
    centerTitleLabel->setText(row->title);
    subtitleLabel->setText(row->subtitle);
    accessoryType = row->showDetail && *row->showDetail == 1 ? UITableViewCellAccessoryType::DisclosureIndicator
                                                             : UITableViewCellAccessoryType::None;
    setNeedsLayout();
}

void QMUserSettingTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    titleLabel->setFrame({15, 0, b.size.width / 2, b.size.height});
    subtitleLabel->setFrame({b.size.width / 2, 0, b.size.width / 2 - 10, b.size.height});
    centerTitleLabel->setFrame(b);
    settingSwitch->setFrame({b.size.width - 66, (b.size.height - 31) / 2, 51, 31});
}

// --- screen ---

void QMUserSettingViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("设置");
    setupData();
    setupView();
    getUserSettingConfig();
}

void QMUserSettingViewController::setupData() {
    items.clear();
    auto defaults = NSUserDefaults::standardUserDefaults();
    if (isNull(defaults->objectForKey(kVideoAutoPlayKey))) {
        defaults->setBool(true, kVideoAutoPlayKey);
        defaults->synchronize();
    }
    onlyWIFIAutoPlay = defaults->boolForKey(kVideoAutoPlayKey);
    refreshCacheSize();
}

void QMUserSettingViewController::setupView() {
    auto css = QMStyleSheet::currentStyleSheet();
    view()->setBackgroundColor(css->color_9);
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    markView(*tableView, QMSettingsIds::list);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->setBackgroundColor(css->color_9);
    tableView->separatorStyle = UITableViewCellSeparatorStyle::SingleLine;
    tableView->setTableFooterView(std::make_shared<UIView>());
    tableView->registerClass(kQMUserSettingTableViewCell, &QMUserSettingTableViewCell::make);
    tableView->setDataSourceAndDelegate(self<QMUserSettingViewController>());
    view()->addSubview(tableView);
}

void QMUserSettingViewController::getUserSettingConfig() {
    auto path = NSBundle::mainBundle()->pathForResource("UserSettingConfig", "json");
    auto text = path ? FileIO::readText(*path) : std::nullopt;
    auto parsed = text ? parseJSON(*text) : std::nullopt;
    items.clear();
    if (parsed && parsed->is_object() && parsed->contains("config_data") && (*parsed)["config_data"].is_array())
        if (auto sections = QMModelAdapter::modelsOfClass<QMUserSettingSectionModel>((*parsed)["config_data"])) items = *sections;
    if (!QMLoginManager::sharedManager().hasLogin()) {
        items.erase(std::remove_if(items.begin(), items.end(), [](const auto& s) {
                        return s->identifier == "section_Logout" || s->identifier == "section_AccountManagement";
                    }), items.end());
        for (auto& section : items) {
            if (section->identifier != "section_APNSPush") continue;
            auto& rows = section->cellModels;
            rows.erase(std::remove_if(rows.begin(), rows.end(), [](const auto& r) { return r->identifier == "usersetting_APNSPush"; }), rows.end());
        }
    }
    for (auto& section : items) {
        if (section->identifier != "section_CommentApp") continue;
        for (auto& row : section->cellModels) {
            if (row->identifier != "usersetting_showVersion") continue;
            row->subtitle = stringValue(NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleShortVersionString"));
            break;
        }
        break;
    }
    tableView->reloadData();
}

std::string QMUserSettingViewController::cacheSizeText(std::uint64_t bytes) {
    const float megabytes = static_cast<float>(bytes) * std::ldexp(1.0f, -20);
    return format("%.1f MB", static_cast<double>(megabytes));
}

void QMUserSettingViewController::refreshCacheSize() {
    cacheSizeString = cacheSizeText(ImageCache::sharedImageCache()->getSize());
    if (tableView) tableView->reloadData();
}

void QMUserSettingViewController::wifiAutoPlaySwitchAction(bool on) {
    onlyWIFIAutoPlay = on;
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(on, kVideoAutoPlayKey);
    defaults->synchronize();
    if (on) settingEvent("onlyWiFi");
}

void QMUserSettingViewController::toCleanCacheAction() {
    auto alert = std::make_shared<UIAlertView>("", "确认清除缓存？", self<QMUserSettingViewController>(), std::string("取消"),
                                               std::vector<std::string>{"确认清除"});
    alert->show();
}

void QMUserSettingViewController::alertViewClickedButtonAtIndex(UIAlertView& alertView, NSInteger buttonIndex) {
    if (alertView.buttonTitleAtIndex(buttonIndex) != "确认清除") return;
    settingEvent("clearcache");
    startProgressHUD();
    ImageCache::sharedImageCache()->clearDisk(guarded(this, [](QMUserSettingViewController& screen) {
        RunLoop::main().post(guarded(&screen, [](QMUserSettingViewController& s) {
            s.stopProgressHUD();
            s.showHUDHintWithText("清理缓存成功");
            s.cacheSizeString = "0MB";
            s.tableView->reloadData();
        }));
    }));
}

void QMUserSettingViewController::showWebVCWith(const std::string& url, const std::string& title) {
    auto web = std::make_shared<QMCommonWebViewController>();
    web->urlString = url;
    web->titleStr = title;
    if (auto nav = navigationController()) nav->pushViewController(web, true);
}

void QMUserSettingViewController::toInstallDescPage() {
    auto& login = QMLoginManager::sharedManager();
    if (auto urls = login.basicURLModel(); urls && !urls->install_url.empty()) {
        showWebVCWith(urls->install_url, "使用协议与版权声明");
        return;
    }
    startProgressHUD();
    login.queryBasicUrlWithSuccess(
        guarded(this, [](QMUserSettingViewController& screen, const QMReply<QMBasicURLModel>& reply) {
            screen.stopProgressHUD();
            auto urls = QMLoginManager::sharedManager().basicURLModel();
            if (reply.ok() && urls) {
                screen.showWebVCWith(urls->install_url, "使用协议与版权声明");
                return;
            }
            screen.showHUDHintWithText(reply.msg.value_or(""));
        }),
        guarded(this, [](QMUserSettingViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.showHUDError();
        }));
}

void QMUserSettingViewController::toJoinUsPage() {
    startProgressHUD();
    QMRequest::send(
        QMNetEndpoints::basicHtml5.raw(), Json::object(),
        guarded(this, [](QMUserSettingViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) return;
            auto web = std::make_shared<QMCommonWebViewController>();
            web->titleStr = "加入我们";
            web->needGoBack = true;
            web->urlString = stringValue(jsonAt(reply.json(), "joinus_url"));
            if (auto nav = screen.navigationController()) nav->pushViewController(web, true);
        }),
        guarded(this, [](QMUserSettingViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.showHUDError();
        }));
}

void QMUserSettingViewController::toAccountManager() {
    auto account = QMRouter::to<QMAccountRoutes>()->accountManagement();
    if (!account) return;
    account->setTitle("账号管理");
    if (auto nav = navigationController()) nav->pushViewController(account, true);
}

void QMUserSettingViewController::toLogoutAction() {
    settingEvent("exit");
    auto sheet = std::make_shared<UIActionSheet>("确定要退出当前登录帐号吗？", self<QMUserSettingViewController>(), std::string("取消"),
                                                 std::string("退出登录"));
    sheet->showInView(view());
}

void QMUserSettingViewController::actionSheetClickedButtonAtIndex(UIActionSheet& sheet, NSInteger buttonIndex) {
    if (buttonIndex == sheet.destructiveButtonIndex) logOutButton();
}

void QMUserSettingViewController::logOutButton() {
    settingEvent("ensureexit");
    const std::string uid = QMLoginUser::userID().value_or("");
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(false, "isAttendFreeChat" + uid);
    defaults->setBool(false, "isAttendFreeChatCallButton" + uid);
    defaults->synchronize();
    QMLoginManager::sharedManager().logout();
    QMIMManager::shareManager()->logout();
    if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(false);
    tableView->setDataSource(nullptr);
    tableView->setDelegate(nullptr);
    RunLoop::main().post([] { NSNotificationCenter::defaultCenter().post("QMUserLoginoutDidChangeNotification"); });
    RunLoop::main().postAfter(0.3, [] { QMLoginManager::sharedManager().applicationLogoutAndRelogin(std::nullopt, true); });
}

NSInteger QMUserSettingViewController::numberOfSectionsInTableView(UITableView&) { return NSInteger(items.size()); }
NSInteger QMUserSettingViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    return section < NSInteger(items.size()) ? NSInteger(items[section]->cellModels.size()) : 0;
}

std::shared_ptr<UITableViewCell> QMUserSettingViewController::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    auto cell = std::static_pointer_cast<QMUserSettingTableViewCell>(table.dequeueReusableCellWithIdentifier(kQMUserSettingTableViewCell, indexPath));
    const auto& row = items[indexPath.section]->cellModels[indexPath.row];
    cell->touchSettingSwitch = nullptr;
    if (row->identifier == "usersetting_WIFIAutoPlay") {
        cell->setSettingSwitchHidden(false);
        cell->setTitleTextAlignCenter(false);
        cell->settingSwitch->setOn(onlyWIFIAutoPlay);
        cell->touchSettingSwitch = guarded(this, [](QMUserSettingViewController& screen, bool on) { screen.wifiAutoPlaySwitchAction(on); });
    } else if (row->identifier == "usersetting_Logout") {
        cell->setSettingSwitchHidden(true);
        cell->setTitleTextAlignCenter(true);
    } else {
        cell->setSettingSwitchHidden(true);
        cell->setTitleTextAlignCenter(false);
        if (row->identifier == "usersetting_CleanCache") row->subtitle = cacheSizeString;
    }
    cell->updateCellInfo(row);
    return cell;
}

std::optional<CGFloat> QMUserSettingViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return 51; }
std::optional<CGFloat> QMUserSettingViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 0.01; }
std::optional<CGFloat> QMUserSettingViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 10; }

void QMUserSettingViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const std::string id = items[indexPath.section]->cellModels[indexPath.row]->identifier;
    if (id == "usersetting_APNSPush") {
        settingEvent("push");
        if (auto nav = navigationController()) nav->pushViewController(std::make_shared<QMPushNotificationSwitchViewController>(), true);
    } else if (id == "usersetting_AppRights") {
        settingEvent("protocolnotice");
        toInstallDescPage();
    } else if (id == "usersetting_CommentApp") {
        UIApplication::sharedApplication().openURL(QMAppSettings::text("appStoreURL"));
    } else if (id == "usersetting_JoinUs") {
        toJoinUsPage();
    } else if (id == "usersetting_CleanCache") {
        toCleanCacheAction();
    } else if (id == "usersetting_Logout") {
        toLogoutAction();
    } else if (id == "usersetting_AccountManagement") {
        toAccountManager();
    } else if (id == "usersetting_HelpAndFeedback") {
        settingEvent("helpandfeedback");
        toHelpFeedback();
    }
}

void QMUserSettingViewController::toHelpFeedback() {
    auto help = std::make_shared<QMUserHelpViewController>();
    help->needClose = true;
    help->needGoBack = true;
    if (auto nav = navigationController()) nav->pushViewController(help, true);
}
