#include "src/ranks/QMRankRulePage.h"

#include "platform/core/Json.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/net/QMBasicURLModel.h"
#include "src/net/QMLoginManager.h"

namespace QMRankRulePage {

void pushWebPage(QMCommonViewController& screen, const std::string& url, const std::optional<std::string>& title) {
    auto web = std::make_shared<QMCommonWebViewController>();
    web->urlString = url;
    web->titleStr = title.value_or(std::string());
    web->hidesBottomBarWhenPushed = true;
    if (auto nav = screen.navigationController()) nav->pushViewController(web, true);
}

void show(const std::shared_ptr<QMCommonViewController>& screen) {
    if (!screen) return;
    auto& manager = QMLoginManager::sharedManager();
    if (auto urls = manager.basicURLModel(); urls && !urls->ranking_url.empty()) {
        pushWebPage(*screen, urls->ranking_url, std::nullopt);
        return;
    }
    screen->startProgressHUD();
    std::weak_ptr<QMCommonViewController> weak = screen;
    manager.queryBasicUrlWithSuccess(
        [weak](const QMReply<QMBasicURLModel>& reply) {
            auto page = weak.lock();
            if (!page) return;
            page->stopProgressHUD();
            if (!reply.ok()) {
                page->showHUDErrorMessage(reply.msg.value_or(std::string()));
                return;
            }
            pushWebPage(*page, reply.model ? reply.model->ranking_url : std::string(), std::string("规则说明"));
        },
        [weak](const QMNetReply&) {
            auto page = weak.lock();
            if (!page) return;
            page->stopProgressHUD();
            page->showHUDError();
        });
}

}  // namespace QMRankRulePage
