#pragma once
// The help page: the help web page whose address the server gives ("basic_html5", "help_url"),
// with "意见与反馈" fixed at the bottom, which opens the chat with the assistant account.
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/net/QMEndpoint.h"

class SpringButton;

struct QMUserHelpIds {
    // "意见反馈" under the help page.
    static constexpr UIViewId<SpringButton> feedbackButton{"userHelp.feedButton"};
};

class QMUserHelpViewController : public QMCommonWebViewController {
public:
    std::shared_ptr<SpringButton> feedButton;
    static constexpr CGFloat kFeedButtonHeight = 44;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void queryURLData();
    void loadWebRequest();
    void onFeedButton();
};
