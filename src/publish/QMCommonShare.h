#pragma once
// The share facade: screens hand it what to share and it lets the user pick a channel on the
// share panel, then reports the outcome. The panel itself is installed by the share screens
// (setPanelPresenter); with none installed a share ends as cancelled.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIViewController;
class QMShareView;
class TencentOAuth;

class QMCommonShareContent : public Object {
public:
    long dataType = 0;               // 2 = a web page
    std::string title;
    std::string desc;
    std::optional<Bytes> thumbnailData;   // PNG
    std::string webpageUrl;
};

// Outcomes of a share.
enum QMCommonShareResult : long {
    QMCommonShareResultSuccess = 1,
    QMCommonShareResultFailed = 2,
    QMCommonShareResultCancelled = 3,
    QMCommonShareResultNotInstalled = 4,
};

class QMCommonShare : public Object {
public:
    using Completion = std::function<void(long channelType, long result,
                                          const std::shared_ptr<QMCommonShareContent>& content,
                                          const std::optional<NSError>& error)>;
    using PanelPresenter = std::function<void(const std::shared_ptr<UIViewController>& controller,
                                              const std::shared_ptr<QMCommonShareContent>& content,
                                              Completion completion)>;

    static std::shared_ptr<QMCommonShare> sharedInstance();

    void shareFromViewController(const std::shared_ptr<UIViewController>& controller,
                                 const std::shared_ptr<QMCommonShareContent>& content, Completion fullCompletion);
    void setPanelPresenter(PanelPresenter presenter) { presenter_ = std::move(presenter); }

    // Shares to one channel: type 3 WeChat chat, 4 WeChat moments, 5 Weibo, 6 QQ, 7 QZone.
    // A web page without title, desc, thumbnail or page address ends at once with code 2;
    // otherwise the "share_total" event is recorded and the result arrives on the main queue:
    // code 4 when the channel's application is not installed.
    // Least form: with the application installed the share ends as cancelled (code 3); the
    // share engine completes it.
    using ShareCompletion = std::function<void(long code, const std::string& message)>;
    void shareContent(const std::shared_ptr<QMCommonShareContent>& content, long type, ShareCompletion completion);

    // Registers a platform key with the share engine and marks that channel as set up:
    // type 0 YiXin, 1 WeChat, 2 Weibo, 3 QQ. An empty key sets nothing up.
    void setAppkey(const std::string& key, long type);
    bool isChannelSetUp(long type) const;
    // Builds the share panel ("分享到", four columns) with an item per set-up channel.
    void initShareView();
    std::shared_ptr<QMShareView> shareView() const { return shareView_; }
    // Hands an opened URL to the share clients; true when one of them took it (an answer of
    // a share request). Answers of other requests (a login's authorisation) are not acted on.
    static bool handleOpenURL(const std::string& url);

private:
    PanelPresenter presenter_;
    std::vector<long> channels_;
    std::shared_ptr<QMShareView> shareView_;
    std::shared_ptr<TencentOAuth> qqOAuth_;   // registers the QQ app id with the client
};
