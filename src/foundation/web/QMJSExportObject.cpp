#include "src/foundation/web/QMJSExportObject.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/routes/QMAccountRoutes.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/routes/QMRouter.h"

QMJSExportActionName::QMJSExportActionName(const Json& value) : value_(std::make_shared<const Json>(value)) {}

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
    const auto action = static_cast<QMPageBridgeAction>(intValue(jsonAt(message, "action")));
    switch (action) {
    case QMPageBridgeAction::RequestUserData: {
        // The action name and parameters travel for observers that want them; the web screens'
        // reply does not read them.
        NSNotificationCenter::defaultCenter().post(kQMJSExportCallBackMethodNotification,
                                                   std::make_shared<QMJSExportActionName>(jsonAt(message, "actionName")),
                                                   jsonAt(message, "params"));
        return;
    }
    case QMPageBridgeAction::BindPhone:
        // Bound on the stack of the selected tab, whichever screen the page was in.
        RunLoop::main().post([] {
            auto nav = QMRouter::to<QMAppRoutes>()->selectedTabNavigationController();
            if (!nav) return;
            if (auto binding = QMRouter::to<QMAccountRoutes>()->phoneBinding(true, nullptr)) nav->pushViewController(binding, true);
        });
        return;
    case QMPageBridgeAction::Back:
        RunLoop::main().post([] { NSNotificationCenter::defaultCenter().post("webviewDoback"); });
        return;
    default:
        if (auto delegate = callBackDelegate.lock()) delegate->jsCallback(action, message);
    }
}

void QMJSExportObject::test() { Log::debug("test"); }
