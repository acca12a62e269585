#include "src/app/QMUrlSchemesRouter.h"

#include "platform/core/URL.h"
#include "platform/core/Value.h"
#include "platform/ui/UITabBarController.h"
#include "src/app/QMShellScreens.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMAppSettings.h"

#include <map>
#include <mutex>

namespace {
const char* const kRouterScheme = "larkwell";

std::vector<std::string> routerSplit(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (true) {
        auto at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return pieces;
}
}  // namespace

std::shared_ptr<QMUrlSchemesRouter> QMUrlSchemesRouter::sharedUrlSchemesRouterManager() {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    static const auto router = std::make_shared<QMUrlSchemesRouter>();
    return router;
}

std::optional<std::string> QMUrlSchemesRouter::getViewControllerFromprotocol(const std::string& action) {
    static const std::map<std::string, std::string> routes = {
        {"play_course", "QMDubbingPublicViewController"},
        {"play_album_course", "QMDubbingPublicViewController"},
        {"goto_lesson", "QMCoursewareDetailViewController"},
        {"play_dubbing_art", "QMDubbingCommentViewController"},
        {"foreign_teacher", "BVForeignTeacherInfoViewController"},
        {"best_dubbing_show", "QMBestShowViewController"},
        {"goto_album_strate", "QMDubbingStrategyViewController"},
        {"dubmatch_detail", "QMDubMatchInfoViewController"},
        {"goto_album", "QMSpecialViewController"},
        {"album_list", "QMHomeMoreCourseListViewController"},
    };
    auto found = routes.find(action);
    if (found == routes.end()) return std::nullopt;
    return found->second;
}

Json QMUrlSchemesRouter::parseParmters(const std::string& query) {
    Json result = Json::object();
    if (query.empty()) return result;
    for (const auto& piece : routerSplit(query, '&')) {
        auto parts = routerSplit(piece, '=');
        auto key = URLEncoding::removePercentEncoding(parts[0]);
        if (!key) continue;   // an undecodable piece is skipped
        std::string value;
        bool decodable = true;
        for (std::size_t i = 1; i < parts.size(); ++i) {
            auto part = URLEncoding::removePercentEncoding(parts[i]);
            if (!part) {
                decodable = false;
                break;
            }
            if (i > 1) value += "=";
            value += *part;
        }
        if (!decodable) continue;
        result[*key] = value;
    }
    return result;
}

void QMUrlSchemesRouter::openAction(const std::string& action, const std::shared_ptr<UITabBarController>& tabController) {
    if (auto cls = getViewControllerFromprotocol(action)) {
        classTypeController = *cls;
        pushOrPresentViewController(false);
        return;
    }
    if (!tabController) return;
    if (auto nav = std::dynamic_pointer_cast<UINavigationController>(tabController->selectedViewController()))
        nav->popToRootViewControllerAnimated(false);
    tabController->setSelectedIndex(0);
}

bool QMUrlSchemesRouter::handleUrlSchemaMap(const std::string& url, const std::shared_ptr<UITabBarController>& tabController) {
    controllerNavigation = tabController ? std::dynamic_pointer_cast<UINavigationController>(tabController->selectedViewController())
                                         : nullptr;
    urlString = url;
    auto parsed = NSURL::URLWithString(url);
    // The scheme as the link writes it: Alipay comes back to the app as "Larkwell://safepay",
    // which is the payment client's answer and no link of ours.
    const std::string head = std::string(kRouterScheme) + ":";
    if (!parsed || url.compare(0, head.size(), head) != 0) return false;
    paramterDic = parseParmters(parsed->query());
    openAction(parsed->host(), tabController);
    return true;
}

bool QMUrlSchemesRouter::handleUrlUniversalLinks(const std::string& url, const std::shared_ptr<UITabBarController>& tabController) {
    controllerNavigation = tabController ? std::dynamic_pointer_cast<UINavigationController>(tabController->selectedViewController())
                                         : nullptr;
    urlString = url;
    auto parsed = NSURL::URLWithString(url);
    auto host = QMAppSettings::text("openAppWebHost");
    if (!parsed || host.empty() || parsed->host() != host) return false;
    paramterDic = parseParmters(parsed->query());
    openAction(stringValue(jsonAt(paramterDic, "action")), tabController);
    return true;
}

void QMUrlSchemesRouter::pushOrPresentViewController(bool) {
    auto make = QMShellScreens::factory(classTypeController);
    auto target = make ? make() : nullptr;
    if (!target) return;
    target->initControllerWithParameters(paramterDic);
    target->hidesBottomBarWhenPushed = !QMShellScreens::keepsTabBar(target);
    if (auto nav = controllerNavigation.lock()) nav->pushViewController(target, true);
}
