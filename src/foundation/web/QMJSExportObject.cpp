#include "src/foundation/web/QMJSExportObject.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/ui/UINavigationController.h"
#include "src/app/AppDelegate.h"
#include "src/app/QMTabBarController.h"
#include "src/net/CellPhoneViewController.h"

std::shared_ptr<QMJSExportObject> QMJSExportObject::create() {
    auto object = std::make_shared<QMJSExportObject>();
    std::weak_ptr<QMJSExportObject> weak = object;
    object->exportFunction("jsCallback", [weak](const std::vector<Json>& arguments) -> Json {
        auto self = weak.lock();
        if (self && !arguments.empty() && arguments[0].is_string()) self->jsCallback(arguments[0].get<std::string>());
        return Json();
    });
    object->exportFunction("test", [weak](const std::vector<Json>&) -> Json {
        if (auto self = weak.lock()) self->test();
        return Json();
    });
    return object;
}

void QMJSExportObject::jsCallback(const std::string& text) {
    if (text.empty()) return;
    Json message = Json::parse(text, nullptr, false);
    if (!message.is_object()) return;
    if (intValue(jsonAt(message, "refresh")) == 1) NSNotificationCenter::defaultCenter().post("needRefresh");
    const int action = intValue(jsonAt(message, "action"));
    switch (action) {
    case 1: {
        NSNotification notification;
        notification.name = kQMJSExportCallBackMethodNotification;
        // The action name and parameters travel for observers that want them; the web screens'
        // reply does not read them.
        notification.userInfoPtr = std::make_shared<const Json>(
            Json{{"actionName", jsonAt(message, "actionName")}, {"params", jsonAt(message, "params")}});
        NSNotificationCenter::defaultCenter().post(notification);
        return;
    }
    case 2:
        // Bound on the stack of the selected tab, whichever screen the page was in.
        RunLoop::main().post([] {
            auto app = AppDelegate::shared();
            if (!app || !app->tabBarController) return;
            auto nav = std::dynamic_pointer_cast<UINavigationController>(app->tabBarController->selectedViewController());
            if (!nav) return;
            auto binding = std::make_shared<CellPhoneViewController>();
            binding->setHideCustomNavigationView(true);
            nav->pushViewController(binding, true);
        });
        return;
    case 7:
        RunLoop::main().post([] { NSNotificationCenter::defaultCenter().post("webviewDoback"); });
        return;
    default:
        if (auto delegate = callBackDelegate.lock()) delegate->jsCallback(action, message);
    }
}

void QMJSExportObject::test() { Log::debug("test"); }
