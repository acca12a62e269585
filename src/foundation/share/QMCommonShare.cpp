#include "src/foundation/share/QMCommonShare.h"

#include "platform/core/Log.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/social/WXApi.h"
#include "platform/ui/UIViewController.h"
#include "src/foundation/share/QMCommonShareData.h"
#include "src/foundation/share/QMCommonShareManager.h"

namespace {
std::shared_ptr<QMCommonShare>& commonShareSlot() {
    static std::shared_ptr<QMCommonShare> facade;
    return facade;
}

const char* commonShareAnalyticsValue(long type) {
    switch (type) {
    case 3: return "wechat";
    case 4: return "friendgroup";
    case 5: return "weibo";
    case 6: return "QQ";
    case 7: return "QQqzone";
    default: return nullptr;
    }
}
}  // namespace

std::shared_ptr<QMCommonShare> QMCommonShare::sharedInstance() {
    auto& slot = commonShareSlot();
    if (!slot) slot = std::make_shared<QMCommonShare>();
    return slot;
}

void QMCommonShare::resetForTests() {
    commonShareSlot().reset();
    QMCommonShareManager::resetForTests();
}

void QMCommonShare::setAppkey(const std::string& key, long type) {
    switch (type) {
    case 1:
        QMCommonShareManager::setWeChatAPPKey(key, "");
        initFlagWeChat = true;
        Log::debug("----------------------WXSDK Version----------------------------%@", WXApi::getApiVersion());
        break;
    case 2:
        QMCommonShareManager::setSinaWeiboAPPKey(key);
        initFlagWeibo = true;
        break;
    case 3:
        QMCommonShareManager::setQQAPPId(key);
        initFlagQQ = true;
        break;
    default: break;
    }
}

void QMCommonShare::initShareView() {
    auto engine = QMCommonShareManager::sharedManager();
    engine->setShareTitle("分享到");
    engine->setShareItemSize({70, 70}, 12, 4);
    QMCommonShareManager::initSocialTypes(std::vector<long>{}, std::vector<std::string>{}, std::vector<std::shared_ptr<UIImage>>{});
    auto image = [](const char* name) { return UIImage::imageNamed(std::string("QMCommonShare.bundle/") + name); };
    if (initFlagWeChat) {
        isChannelInit = true;
        QMCommonShareManager::addSocialType(3, "微信好友", image("fab_share_wechat_normal.png"), image("fab_share_wechat_pressed.png"));
        QMCommonShareManager::addSocialType(4, "微信朋友圈", image("fab_share_circle_normal.png"), image("fab_share_circle_pressed.png"));
    }
    if (initFlagWeibo) {
        isChannelInit = true;
        QMCommonShareManager::addSocialType(5, "新浪微博", image("share-SinaWeibo.png"), nullptr);
    }
    if (initFlagQQ) {
        isChannelInit = true;
        QMCommonShareManager::addSocialType(6, "QQ好友", image("share-QQ.png"), nullptr);
        QMCommonShareManager::addSocialType(7, "QQ空间", image("share-QZone.png"), nullptr);
    }
}

bool QMCommonShare::handleOpenURL(const std::string& url) { return QMCommonShareManager::handleOpenURL(url); }

std::shared_ptr<QMCommonShareData> QMCommonShare::messageFor(const QMCommonShareContent& content) {
    auto message = QMCommonShareData::message();
    message->dataType = content.dataType;
    if (content.dataType == 2) {
        auto page = QMCommonWebpageObject::object();
        page->title = content.title.value_or("");
        page->desc = content.desc.value_or("");
        page->thumbnailData = content.thumbnailData;
        page->webpageUrl = content.webpageUrl.value_or("");
        message->bText = false;
        message->mediaObject = page;
    } else if (content.dataType == 1) {
        auto image = QMCommonImageObject::object();
        image->imageData = content.imageData;
        image->thumbnailData = content.thumbnailData;
        message->text = content.text.value_or("");
        message->bText = false;
        message->mediaObject = image;
    } else {
        message->text = content.text.value_or("");
        message->bText = true;
    }
    return message;
}

void QMCommonShare::shareContent(const std::shared_ptr<QMCommonShareContent>& content, long type, Completion completion) {
    auto refuse = [&completion](const char* text) {
        if (completion) completion(QMCommonShareResultFailed, text);
    };
    if (!content) return refuse("分享类型错误");
    switch (content->dataType) {
    case 2:
        if (!content->title || !content->desc || !content->thumbnailData || !content->webpageUrl)
            return refuse("分享网页数据格式错误 必需字段: title, desc, thumbnailData, webpageUrl");
        break;
    case 1:
        if (!content->text || !content->imageData) return refuse("分享图片数据格式错误 必需字段: text, imageData");
        break;
    case 0:
        if (!content->text) return refuse("分享文本数据格式错误 必需字段: text");
        break;
    default: return refuse("分享类型错误");
    }
    auto message = messageFor(*content);
    if (const char* value = commonShareAnalyticsValue(type)) MobClick::event("share_total", {{"S", value}});
    QMCommonShareManager::shareContent(message, type, [completion](long, long status, const std::shared_ptr<QMCommonShareData>&,
                                                                   const std::optional<NSError>&) {
        if (completion) completion(status, "分享结果");
    });
}

void QMCommonShare::shareFromViewController(const std::shared_ptr<UIViewController>& controller,
                                            const std::shared_ptr<QMCommonShareContent>& content, Completion completion) {
    shareFromViewController(controller, content, FullCompletion([completion](long, long status, const std::string& text) {
        if (completion) completion(status, text);
    }));
}

void QMCommonShare::shareFromViewController(const std::shared_ptr<UIViewController>& controller,
                                            const std::shared_ptr<QMCommonShareContent>& content, FullCompletion fullCompletion) {
    if (!content) return;
    auto report = [fullCompletion](const char* text) {
        return EngineCompletion([fullCompletion, text](long channel, long status, const std::shared_ptr<QMCommonShareData>&,
                                                       const std::optional<NSError>&) {
            if (fullCompletion) fullCompletion(channel, status, text);
        });
    };
    switch (content->dataType) {
    case 2:
        return shareWebpageFrom(controller, content->title.value_or(""), content->desc.value_or(""), content->thumbnailData,
                                content->webpageUrl.value_or(""), report("分享网页"));
    case 1: return shareImageFrom(controller, content->text.value_or(""), content->imageData, content->thumbnailData, report("分享图片"));
    case 0: return shareTextFrom(controller, content->text.value_or(""), report("分享文本"));
    default: return;   // not a kind the panel shares
    }
}

void QMCommonShare::showPanel(const std::shared_ptr<UIViewController>& controller, const std::shared_ptr<QMCommonShareData>& data,
                              EngineCompletion completion) {
    QMCommonShareManager::showShareViewFrom(controller, controller ? controller->view() : nullptr, data, std::move(completion));
}

void QMCommonShare::shareTextFrom(const std::shared_ptr<UIViewController>& controller, const std::string& text, EngineCompletion completion) {
    QMCommonShareContent content;
    content.dataType = 0;
    content.text = text;
    showPanel(controller, messageFor(content), std::move(completion));
}

void QMCommonShare::shareImageFrom(const std::shared_ptr<UIViewController>& controller, const std::string& text,
                                   const std::optional<Bytes>& image, const std::optional<Bytes>& thumbnail, EngineCompletion completion) {
    QMCommonShareContent content;
    content.dataType = 1;
    content.text = text;
    content.imageData = image;
    content.thumbnailData = thumbnail;
    showPanel(controller, messageFor(content), std::move(completion));
}

void QMCommonShare::shareWebpageFrom(const std::shared_ptr<UIViewController>& controller, const std::string& title,
                                     const std::string& desc, const std::optional<Bytes>& thumbnail, const std::string& url,
                                     EngineCompletion completion) {
    QMCommonShareContent content;
    content.dataType = 2;
    content.title = title;
    content.desc = desc;
    content.thumbnailData = thumbnail;
    content.webpageUrl = url;
    showPanel(controller, messageFor(content), std::move(completion));
}
