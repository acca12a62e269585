#include "src/profile/settings/QMUserHelpViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/UIWebView.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/net/api/QMNetEndpoints.h"
#include "src/profile/settings/SpringButton.h"

void QMUserHelpViewController::viewDidLoad() {
    QMCommonWebViewController::viewDidLoad();
    const UIColor blue = UIColor::colorWithRed(49 / 255.0, 76 / 255.0, 131 / 255.0, 1);
    feedButton = std::make_shared<SpringButton>(CGRect{});
    markView(*feedButton, QMUserHelpIds::feedbackButton);
    feedButton->setBackgroundColor(UIColor::whiteColor());
    feedButton->setTitle("意见与反馈", UIControlStateNormal);
    feedButton->setTitleColor(blue, UIControlStateNormal);
    feedButton->setTitleColor(blue.colorWithAlphaComponent(0.3), UIControlStateHighlighted);
    feedButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    feedButton->addTarget(self<QMUserHelpViewController>(), &QMUserHelpViewController::onFeedButton, UIControlEventTouchUpInside);
    view()->addSubview(feedButton);
    viewDidLayoutSubviews();
    queryURLData();
}

void QMUserHelpViewController::viewDidLayoutSubviews() {
    QMCommonWebViewController::viewDidLayoutSubviews();
    if (!feedButton) return;
    // The page ends where the button begins.
    const CGRect bounds = view()->bounds();
    feedButton->setFrame({0, bounds.size.height - kFeedButtonHeight, bounds.size.width, kFeedButtonHeight});
    if (webView) webView->setFrame({0, 0, bounds.size.width, bounds.size.height - kFeedButtonHeight});
    // The button works whatever the page does, also under the loading view's states.
    view()->bringSubviewToFront(feedButton);
}

void QMUserHelpViewController::queryURLData() {
    QMRequest::send(
        QMNetEndpoints::basicHtml5.raw(), Json::object(),
        guarded(this, [](QMUserHelpViewController& screen, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) return;
            const std::string url = stringValue(jsonAt(reply.json(), "help_url"));
            if (url.empty()) return;
            screen.urlString = url;
            screen.loadWebRequest();
        }),
        guarded(this, [](QMUserHelpViewController& screen, const QMNetReply&) {
            if (screen.loadingView) {
                screen.view()->bringSubviewToFront(screen.loadingView);
                screen.loadingView->failed();
            }
        }));
}

void QMUserHelpViewController::loadWebRequest() {
    if (webView) webView->loadRequest(NSURLRequest::requestWithURL(urlString));
}

void QMUserHelpViewController::onFeedButton() {
    MobClick::event("me_setting", std::map<std::string, std::string>{{"click", "opinionfeedback"}});
    auto chat = QMRouter::to<QMAppRoutes>()->assistantChat();
    if (!chat) return;
    if (auto nav = navigationController()) nav->pushViewController(chat, true);
}
