#include "src/publish/QMCommonShare.h"

#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/social/TencentOAuth.h"
#include "platform/sdk/social/WXApi.h"
#include "platform/sdk/social/WeiboSDK.h"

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
