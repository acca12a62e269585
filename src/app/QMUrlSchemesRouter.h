#pragma once
// Links that open screens: the application's own scheme "larkwell" (the action is the host,
// the parameters the query) and universal links on the open-app web host (the action is the
// query's "action"). A known action's screen is made, given the parameters and pushed on the
// selected tab's stack; an unknown one returns to the first tab's root.
#include "platform/core/Json.h"
#include "platform/core/Object.h"

#include <memory>
#include <optional>
#include <string>

class UINavigationController;
class UITabBarController;

class QMUrlSchemesRouter : public Object {
public:
    static std::shared_ptr<QMUrlSchemesRouter> sharedUrlSchemesRouterManager();

    // YES when the URL's scheme is "larkwell" (consumed, known action or not).
    bool handleUrlSchemaMap(const std::string& url, const std::shared_ptr<UITabBarController>& tabController);
    // YES when the URL's host is the open-app web host.
    bool handleUrlUniversalLinks(const std::string& url, const std::shared_ptr<UITabBarController>& tabController);

    // Splits at "&" and "="; keys and values percent-decoded ("+" kept); a later key replaces
    // an earlier one; a piece that cannot be decoded is skipped.
    static Json parseParmters(const std::string& query);
    // The screen class of an action, or none.
    static std::optional<std::string> getViewControllerFromprotocol(const std::string& action);
    void pushOrPresentViewController(bool present);

    // The last link's fields.
    std::string urlString;
    std::weak_ptr<UINavigationController> controllerNavigation;
    std::string classTypeController;
    Json paramterDic = Json::object();

private:
    void openAction(const std::string& action, const std::shared_ptr<UITabBarController>& tabController);
};
