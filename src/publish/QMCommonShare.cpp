#include "src/publish/QMCommonShare.h"

#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/social/TencentOAuth.h"
#include "platform/sdk/social/WXApi.h"
#include "platform/sdk/social/WeiboSDK.h"
#include "platform/graphics/UIImage.h"
#include "src/publish/QMShareView.h"

#include <algorithm>

namespace {
// Answers of share requests reach the share engine; it only takes note of them. A login's
// authorisation answer that arrives here starts nothing.
class QMShareEngineReceiver : public Object, public WXApiDelegate, public WeiboSDKDelegate, public QQApiInterfaceDelegate {
public:
    void didReceiveWeiboResponse(const std::shared_ptr<WBBaseResponse>&) override {}
};

std::shared_ptr<QMShareEngineReceiver> shareEngineReceiver() {
    static const auto receiver = std::make_shared<QMShareEngineReceiver>();
    return receiver;
}

const char* shareChannelTitle(long type) {
    switch (type) {
    case 0: return "易信";
    case 1: return "微信";
    case 2: return "微博";
    case 3: return "QQ";
    default: return "";
    }
}

const char* shareChannelImage(long type) {
    switch (type) {
    case 0: return "share_icon_yixin";
    case 1: return "share_icon_wechat";
    case 2: return "share_icon_weibo";
    case 3: return "share_icon_qq";
    default: return "";
    }
}
}  // namespace

std::shared_ptr<QMCommonShare> QMCommonShare::sharedInstance() {
    static dispatch_once_t once;
    static std::shared_ptr<QMCommonShare> shared;
    dispatch_once(once, [] { shared = std::make_shared<QMCommonShare>(); });
    return shared;
}

void QMCommonShare::shareFromViewController(const std::shared_ptr<UIViewController>& controller,
                                            const std::shared_ptr<QMCommonShareContent>& content,
                                            Completion fullCompletion) {
    if (presenter_) {
        presenter_(controller, content, std::move(fullCompletion));
        return;
    }
    RunLoop::main().post([content, fullCompletion] {
        if (fullCompletion) fullCompletion(0, QMCommonShareResultCancelled, content, std::nullopt);
    });
}

void QMCommonShare::shareContent(const std::shared_ptr<QMCommonShareContent>& content, long type,
                                 ShareCompletion completion) {
    auto finish = [completion](long code, std::string message) {
        RunLoop::main().post([completion, code, message] {
            if (completion) completion(code, message);
        });
    };
    if (!content) return finish(2, "分享数据为空");
    if (content->dataType == 2 && (content->title.empty() || content->desc.empty() || !content->thumbnailData ||
                                   content->thumbnailData->empty() || content->webpageUrl.empty())) {
        return finish(2, "分享网页数据格式错误 必需字段: title, desc, thumbnailData, webpageUrl");
    }
    const char* channel = "";
    bool installed = false;
    switch (type) {
    case 3: channel = "wechat"; installed = WXApi::isWXAppInstalled(); break;
    case 4: channel = "friendgroup"; installed = WXApi::isWXAppInstalled(); break;
    case 5: channel = "weibo"; installed = WeiboSDK::isWeiboAppInstalled(); break;
    case 6: channel = "QQ"; installed = QQApiInterface::isQQInstalled(); break;
    case 7: channel = "QQqzone"; installed = QQApiInterface::isQQInstalled(); break;
    default: return finish(2, "分享结果");
    }
    MobClick::event("share_total", {{"S", channel}});
    finish(installed ? long(QMCommonShareResultCancelled) : long(QMCommonShareResultNotInstalled), "分享结果");
}

void QMCommonShare::setAppkey(const std::string& key, long type) {
    if (key.empty() || type < 0 || type > 3) return;
    switch (type) {
    case 1: WXApi::registerApp(key); break;
    case 2: WeiboSDK::registerApp(key); break;
    case 3: qqOAuth_ = std::make_shared<TencentOAuth>(key, std::weak_ptr<TencentSessionDelegate>()); break;
    default: break;   // YiXin has no client on this platform: the channel is only marked
    }
    if (!isChannelSetUp(type)) channels_.push_back(type);
}

bool QMCommonShare::isChannelSetUp(long type) const {
    return std::find(channels_.begin(), channels_.end(), type) != channels_.end();
}

void QMCommonShare::initShareView() {
    std::vector<std::string> titles;
    std::vector<std::shared_ptr<UIImage>> images;
    for (long type : channels_) {
        titles.push_back(shareChannelTitle(type));
        images.push_back(UIImage::imageNamed(shareChannelImage(type)));
    }
    shareView_ = QMShareView::create("分享到", titles, images);
}

bool QMCommonShare::handleOpenURL(const std::string& url) {
    auto receiver = shareEngineReceiver();
    if (WXApi::handleOpenURL(url, receiver)) return true;
    if (WeiboSDK::handleOpenURL(url, receiver)) return true;
    return QQApiInterface::handleOpenURL(url, receiver);
}
