#include "src/app/QMRemoteNotificationParser.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"
#include "src/app/QMShellScreens.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/im/QMMyGroupsViewController.h"
#include "src/im/QMPersonalMessageViewController.h"
#include "src/net/QMAppSettings.h"
#include "src/profile/centre/QMPersonCenterViewController.h"

#include <typeinfo>

namespace {
constexpr unsigned long kParserMessagesTab = 2;
constexpr unsigned long kParserPersonTab = 3;

std::shared_ptr<UINavigationController> parserSelectedStack(const std::shared_ptr<UITabBarController>& tabs) {
    return tabs ? std::dynamic_pointer_cast<UINavigationController>(tabs->selectedViewController()) : nullptr;
}

template <class T> bool parserIsExactly(const std::shared_ptr<UIViewController>& screen) {
    if (!screen) return false;
    const UIViewController& shown = *screen;
    return typeid(shown) == typeid(T);
}

void parserPopAndSelect(const std::shared_ptr<UITabBarController>& tabs, const std::shared_ptr<UINavigationController>& stack,
                        unsigned long tab) {
    if (stack) stack->popToRootViewControllerAnimated(false);
    if (tabs) tabs->setSelectedIndex(tab);
}
}  // namespace

std::shared_ptr<QMRemoteNotificationParser> QMRemoteNotificationParser::sharedRemoteNotificationParser() {
    static const auto parser = std::make_shared<QMRemoteNotificationParser>();
    return parser;
}

void QMRemoteNotificationParser::openAppStorePage() {
    auto page = QMAppSettings::text("appStoreURL");
    if (!page.empty()) UIApplication::sharedApplication().openURL(page);
}

bool QMRemoteNotificationParser::handleRemoteNotification(const Json& payload,
                                                          const std::shared_ptr<UITabBarController>& tabController) {
    if (!payload.is_object()) return false;
    std::string type = stringValue(jsonAt(payload, "type"));
    const Json& data = jsonAt(payload, "data");
    return parseNotificationWithType(type, data.is_object() ? data : Json(), tabController);
}

bool QMRemoteNotificationParser::handleRongYunRemoteNotification(const Json& payload,
                                                                 const std::shared_ptr<UITabBarController>& tabController) {
    const Json& appData = jsonAt(payload, "appData");
    if (!appData.is_string()) return false;
    Json object = Json::parse(appData.get<std::string>(), nullptr, false);
    if (!object.is_object()) return false;   // not JSON, or JSON that is no object: ignored
    return parseNotificationWithType(stringValue(jsonAt(object, "type")), object, tabController);
}

bool QMRemoteNotificationParser::parseNotificationWithType(const std::string& type, const Json& parameters,
                                                           const std::shared_ptr<UITabBarController>& tabController) {
    auto select = [&](unsigned long tab) {
        if (tabController) tabController->setSelectedIndex(tab);
    };
    if (type == "system") { select(kParserPersonTab); return false; }
    if (type == "comments" || type == "fans") { select(kParserMessagesTab); return false; }
    if (type == "version") { openAppStorePage(); return true; }
    if (type == "bestshow") { pushOrPresentViewController(false, parameters, "QMBestShowViewController", tabController); return true; }
    if (type == "wait_process" || type == "operate_process") { select(kParserMessagesTab); return true; }
    if (type == "openapp") return true;
    if (type == "member") { select(kParserPersonTab); return true; }
    if (type == "shows") { pushOrPresentViewController(false, parameters, "QMDubbingCommentViewController", tabController); return true; }
    if (type == "course") { pushOrPresentViewController(false, parameters, "QMDubbingPublicViewController", tabController); return true; }
    if (type == "album") { pushOrPresentViewController(false, parameters, "QMSpecialViewController", tabController); return true; }
    if (type == "activity") { pushOrPresentViewController(false, parameters, "QMActivityListViewController", tabController); return true; }
    if (type == "go_url") { pushOrPresentViewController(false, parameters, "QMCommonWebViewController", tabController); return true; }
    if (type == "contest") { pushOrPresentViewController(false, parameters, "QMDubMatchInfoViewController", tabController); return true; }
    return false;
}

void QMRemoteNotificationParser::pushOrPresentViewController(bool, const Json& parameters, const std::string& classType,
                                                             const std::shared_ptr<UITabBarController>& tabController) {
    auto make = QMShellScreens::factory(classType);
    auto target = make ? make() : nullptr;
    if (!target) return;
    target->initControllerWithRemoteNotificationParameters(parameters);
    target->hidesBottomBarWhenPushed = !QMShellScreens::keepsTabBar(target);
    if (auto stack = parserSelectedStack(tabController)) stack->pushViewController(target, true);
}

void QMRemoteNotificationParser::handleRongYunLocalNotification(const Json& userInfo,
                                                                const std::shared_ptr<UITabBarController>& tabController) {
    std::string type = stringValue(jsonAt(userInfo, "type"));
    auto stack = parserSelectedStack(tabController);
    auto top = stack ? stack->topViewController() : nullptr;
    if (type == "message") {
        if (parserIsExactly<QMPersonalMessageViewController>(top)) return;
        bool onMessagesRoot = tabController && tabController->selectedIndex() == kParserMessagesTab &&
                              parserIsExactly<QMMyGroupsViewController>(top);
        if (!onMessagesRoot) parserPopAndSelect(tabController, stack, kParserMessagesTab);
        if (auto selected = parserSelectedStack(tabController))
            selected->pushViewController(std::make_shared<QMPersonalMessageViewController>(), true);
    } else if (type == "comments" || type == "fans") {
        if (parserIsExactly<QMMyGroupsViewController>(top)) return;
        parserPopAndSelect(tabController, stack, kParserMessagesTab);
    } else if (type == "system") {
        if (parserIsExactly<QMPersonCenterViewController>(top)) return;
        parserPopAndSelect(tabController, stack, kParserPersonTab);
    } else if (type == "group" || type == "operate_process" || type == "wait_process") {
        parserPopAndSelect(tabController, stack, kParserMessagesTab);
    } else if (type == "bestshow") {
        parserPopAndSelect(tabController, stack, 0);
        pushOrPresentViewController(false, userInfo, "QMBestShowViewController", tabController);
    } else if (type == "contest") {
        parserPopAndSelect(tabController, stack, kParserPersonTab);
        pushOrPresentViewController(false, userInfo, "QMDubMatchInfoViewController", tabController);
    }
}

void QMRemoteNotificationParser::handleRemoteNotificationApplicationStateActive(const Json& payload) {
    if (stringValue(jsonAt(payload, "type")) != "version") return;
    auto alert = std::make_shared<UIAlertView>("", "有新版本,更新一下?", nullptr, std::string("不更新"));
    alert->addButtonWithTitle("更新", [] { openAppStorePage(); });
    alert->show();
}
