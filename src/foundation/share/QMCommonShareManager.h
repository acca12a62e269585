#pragma once
// The share engine behind the share facade: owns the facade's channel panel and the list that
// maps its positions to channel numbers, checks that the platform app is installed, turns a
// share message into the WeChat, Weibo or QQ request and maps the apps' answers (arriving
// through the application's open-URL callback) to the facade's result codes.
//
// The message, the channel and the callback of the most recent share are kept after it ends,
// so an answer that arrives late reaches the most recent callback.
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/graphics/Geometry.h"
#include "platform/sdk/social/TencentOAuth.h"
#include "platform/sdk/social/WXApi.h"
#include "platform/sdk/social/WeiboSDK.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMCommonShareData;
class QMCommonShareView;
class UIImage;
class UIView;
class UIViewController;

class QMCommonShareManager : public Object,
                             public WXApiDelegate,
                             public WeiboSDKDelegate,
                             public QQApiInterfaceDelegate,
                             public TencentSessionDelegate {
public:
    using CompletionHandler = std::function<void(long socialType, long status, const std::shared_ptr<QMCommonShareData>& data,
                                                 const std::optional<NSError>& error)>;

    static std::shared_ptr<QMCommonShareManager> sharedManager();

    static void setWeChatAPPKey(const std::string& appId, const std::string& description);
    static void setSinaWeiboAPPKey(const std::string& appKey);
    static void setQQAPPId(const std::string& appId);
    // Keeps the message and the callback, then shows the panel inside the container view.
    static void showShareViewFrom(const std::shared_ptr<UIViewController>& controller, const std::shared_ptr<UIView>& containerView,
                                  const std::shared_ptr<QMCommonShareData>& data, CompletionHandler handler);
    // False unless all three lists are given; replaces the panel's items and appends the numbers.
    static bool initSocialTypes(const std::optional<std::vector<long>>& types, const std::optional<std::vector<std::string>>& titles,
                                const std::optional<std::vector<std::shared_ptr<UIImage>>>& images);
    // False without a title or an image.
    static bool addSocialType(long type, const std::string& title, const std::shared_ptr<UIImage>& image,
                              const std::shared_ptr<UIImage>& highlightImage);
    // Offers the URL to the QQ, then the WeChat, then the Weibo client; true when one took it.
    static bool handleOpenURL(const std::string& url);
    static void shareContent(const std::shared_ptr<QMCommonShareData>& data, long type, CompletionHandler handler);

    void setShareTitle(const std::string& title);
    void setShareItemSize(CGSize itemSize, double titleHeight, unsigned long itemColumn);
    void shareContent(const std::shared_ptr<QMCommonShareData>& data, long type);
    // The picture stretched into exactly `size` pixels at scale 1; none without a picture.
    static std::shared_ptr<UIImage> thumbnailWithImage(const std::shared_ptr<UIImage>& image, CGSize size);
    void shareContentToWeChat(const std::shared_ptr<QMCommonShareData>& data, int scene);
    void shareContentToSinaWeibo(const std::shared_ptr<QMCommonShareData>& data);
    std::shared_ptr<SendMessageToQQReq> qqMessageForData(const std::shared_ptr<QMCommonShareData>& data);
    void shareContentToQQ(const std::shared_ptr<QMCommonShareData>& data);
    void shareContentToQZone(const std::shared_ptr<QMCommonShareData>& data);

    // WeChat and QQ answers (a request from QQ is left to its delegate's default).
    void onReq(const std::shared_ptr<BaseReq>& req) override;
    using QQApiInterfaceDelegate::onReq;
    void onResp(const std::shared_ptr<BaseResp>& resp) override;
    void onResp(const std::shared_ptr<QQBaseResp>& resp) override;
    // Weibo answers.
    void didReceiveWeiboResponse(const std::shared_ptr<WBBaseResponse>& response) override;

    // The panel, made on first use.
    std::shared_ptr<QMCommonShareView> shareView();
    long selectedSocialType = 0;
    CompletionHandler completionHandler;
    std::vector<long> socialTypes;
    std::shared_ptr<QMCommonShareData> shareData;
    std::shared_ptr<TencentOAuth> tencentOAuth;

    // A fresh engine for the next test of a program.
    static void resetForTests();

private:
    void report(long type, long status);
    std::shared_ptr<QMCommonShareView> shareView_;
};
