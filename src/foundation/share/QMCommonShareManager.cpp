#include "src/foundation/share/QMCommonShareManager.h"

#include "platform/core/Log.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIViewController.h"
#include "src/foundation/share/QMCommonShareData.h"
#include "src/foundation/share/QMCommonShareView.h"

namespace {
// Thumbnails above this size are redrawn small: the platform apps refuse larger ones.
constexpr std::size_t kShareThumbnailLimit = 32768;

std::shared_ptr<QMCommonShareManager>& shareManagerSlot() {
    static std::shared_ptr<QMCommonShareManager> manager;
    return manager;
}

// A 100 x 100 JPEG redraw of encoded picture bytes; the bytes themselves when they do not decode.
Bytes shareManagerSmallThumbnail(const Bytes& bytes) {
    auto picture = UIImage::imageWithData(bytes);
    auto small = QMCommonShareManager::thumbnailWithImage(picture, {100, 100});
    auto jpeg = small ? UIImageJPEGRepresentation(small, 1.0) : std::nullopt;
    return jpeg ? *jpeg : bytes;
}
}  // namespace

std::shared_ptr<UIImage> QMCommonImageObject::image() const {
    if (!imageData || imageData->empty()) return nullptr;
    return UIImage::imageWithData(*imageData);
}

std::shared_ptr<QMCommonShareManager> QMCommonShareManager::sharedManager() {
    auto& slot = shareManagerSlot();
    if (!slot) slot = std::make_shared<QMCommonShareManager>();
    return slot;
}

void QMCommonShareManager::resetForTests() { shareManagerSlot().reset(); }

std::shared_ptr<QMCommonShareView> QMCommonShareManager::shareView() {
    if (!shareView_) {
        shareView_ = QMCommonShareView::create("分享至", {}, {}, guarded(this, [](QMCommonShareManager& engine, long index) {
            long type = -1;
            if (index >= 0 && std::size_t(index) < engine.socialTypes.size()) type = engine.socialTypes[std::size_t(index)];
            engine.shareContent(engine.shareData, type);
        }));
    }
    return shareView_;
}

void QMCommonShareManager::setWeChatAPPKey(const std::string& appId, const std::string& description) {
    WXApi::registerApp(appId, description);
}

void QMCommonShareManager::setSinaWeiboAPPKey(const std::string& appKey) { WeiboSDK::registerApp(appKey); }

void QMCommonShareManager::setQQAPPId(const std::string& appId) {
    auto engine = sharedManager();
    engine->tencentOAuth = std::make_shared<TencentOAuth>(appId, std::static_pointer_cast<TencentSessionDelegate>(engine));
}

void QMCommonShareManager::showShareViewFrom(const std::shared_ptr<UIViewController>&, const std::shared_ptr<UIView>& containerView,
                                             const std::shared_ptr<QMCommonShareData>& data, CompletionHandler handler) {
    auto engine = sharedManager();
    engine->shareData = data;
    engine->completionHandler = std::move(handler);
    engine->shareView()->showInview(containerView);
}

bool QMCommonShareManager::initSocialTypes(const std::optional<std::vector<long>>& types,
                                           const std::optional<std::vector<std::string>>& titles,
                                           const std::optional<std::vector<std::shared_ptr<UIImage>>>& images) {
    if (!types || !titles || !images) return false;
    auto engine = sharedManager();
    engine->shareView()->setupItemTitles(*titles, *images);
    engine->socialTypes.insert(engine->socialTypes.end(), types->begin(), types->end());
    return true;
}

bool QMCommonShareManager::addSocialType(long type, const std::string& title, const std::shared_ptr<UIImage>& image,
                                         const std::shared_ptr<UIImage>& highlightImage) {
    if (title.empty() || !image) return false;
    auto engine = sharedManager();
    if (!engine->shareView()->addItemTitle(title, image, highlightImage ? highlightImage : image)) return false;
    engine->socialTypes.push_back(type);
    return true;
}

bool QMCommonShareManager::handleOpenURL(const std::string& url) {
    auto engine = sharedManager();
    if (QQApiInterface::handleOpenURL(url, engine)) return true;
    if (WXApi::handleOpenURL(url, engine)) return true;
    return WeiboSDK::handleOpenURL(url, engine);
}

void QMCommonShareManager::shareContent(const std::shared_ptr<QMCommonShareData>& data, long type, CompletionHandler handler) {
    auto engine = sharedManager();
    engine->completionHandler = std::move(handler);
    engine->shareContent(data, type);
}

void QMCommonShareManager::setShareTitle(const std::string& title) { shareView()->setTitle(title); }

void QMCommonShareManager::setShareItemSize(CGSize itemSize, double titleHeight, unsigned long itemColumn) {
    auto panel = shareView();
    panel->setItemSize(itemSize);
    panel->setTitleHeight(long(titleHeight));
    panel->setNumOfColumns(itemColumn);
}

void QMCommonShareManager::report(long type, long status) {
    // A copy: the callback may start the next share, which replaces the kept one.
    auto handler = completionHandler;
    if (handler) handler(type, status, shareData, std::nullopt);
}

void QMCommonShareManager::shareContent(const std::shared_ptr<QMCommonShareData>& data, long type) {
    if (data != shareData) shareData = data;
    selectedSocialType = type;
    bool installed = true;
    switch (type) {
    case 0: return report(0, 1);
    case 3:
    case 4: installed = WXApi::isWXAppInstalled(); break;
    case 5: installed = WeiboSDK::isWeiboAppInstalled(); break;
    case 6:
    case 7: installed = QQApiInterface::isQQInstalled(); break;
    default: break;
    }
    if (!installed) return report(type, 4);
    report(type, 0);
    if (data && data->mediaObject) {
        auto& media = *data->mediaObject;
        if (auto image = std::dynamic_pointer_cast<QMCommonImageObject>(data->mediaObject); image && data->dataType == 1) {
            if (!image->thumbnailData && image->imageData) {
                const Bytes& bytes = *image->imageData;
                image->thumbnailData = bytes.size() > kShareThumbnailLimit ? shareManagerSmallThumbnail(bytes) : bytes;
            }
        } else if (data->dataType == 2) {
            if (media.thumbnailData && media.thumbnailData->size() > kShareThumbnailLimit)
                media.thumbnailData = shareManagerSmallThumbnail(*media.thumbnailData);
            if (type == 4) media.title = media.desc;   // moments show only the title: it carries the description
        }
    }
    switch (type) {
    case 3: return shareContentToWeChat(data, WXSceneSession);
    case 4: return shareContentToWeChat(data, WXSceneTimeline);
    case 5: return shareContentToSinaWeibo(data);
    case 6: return shareContentToQQ(data);
    case 7: return shareContentToQZone(data);
    default: report(-1, 3);
    }
}

std::shared_ptr<UIImage> QMCommonShareManager::thumbnailWithImage(const std::shared_ptr<UIImage>& image, CGSize size) {
    if (!image) return nullptr;
    UIGraphicsBeginImageContextWithOptions(size, false, 1);
    image->drawInRect({0, 0, size.width, size.height});
    auto thumbnail = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return thumbnail;
}

void QMCommonShareManager::shareContentToWeChat(const std::shared_ptr<QMCommonShareData>& data, int scene) {
    if (!data) return;
    auto req = std::make_shared<SendMessageToWXReq>();
    req->scene = scene;
    auto image = std::dynamic_pointer_cast<QMCommonImageObject>(data->mediaObject);
    auto page = std::dynamic_pointer_cast<QMCommonWebpageObject>(data->mediaObject);
    if (data->dataType == 1 && image) {
        req->bText = false;
        req->text = data->text;
        auto message = WXMediaMessage::message();
        message->title = data->text;
        auto object = WXImageObject::object();
        object->imageData = image->imageData.value_or(Bytes{});
        message->mediaObject = object;
        message->setThumbData(image->thumbnailData.value_or(Bytes{}));
        req->message = message;
    } else if (data->dataType == 2 && page) {
        req->bText = false;
        auto message = WXMediaMessage::message();
        message->title = page->title;
        message->description = page->desc;
        message->setThumbData(page->thumbnailData.value_or(Bytes{}));
        auto object = WXWebpageObject::object();
        object->webpageUrl = page->webpageUrl;
        message->mediaObject = object;
        req->message = message;
    } else {
        req->bText = true;
        req->text = data->text;
    }
    WXApi::sendReq(req);
}

void QMCommonShareManager::shareContentToSinaWeibo(const std::shared_ptr<QMCommonShareData>& data) {
    if (!data) return;
    auto message = WBMessageObject::message();
    auto image = std::dynamic_pointer_cast<QMCommonImageObject>(data->mediaObject);
    auto page = std::dynamic_pointer_cast<QMCommonWebpageObject>(data->mediaObject);
    if (data->dataType == 1 && image) {
        message->text = data->text;
        auto object = WBImageObject::object();
        object->imageData = image->imageData.value_or(Bytes{});
        message->imageObject = object;
    } else if (data->dataType == 2 && page) {
        message->text = page->title + " " + page->desc;
        auto object = WBWebpageObject::object();
        object->objectID = page->objectID.empty() ? "weiboDataId" : page->objectID;
        object->title = page->title;
        object->description = page->desc;
        object->thumbnailData = page->thumbnailData.value_or(Bytes{});
        object->webpageUrl = page->webpageUrl;
        message->mediaObject = object;
    } else {
        message->text = data->text;
    }
    auto request = WBSendMessageToWeiboRequest::requestWithMessage(message);
    request->userInfo = {{"ShareMessageFrom", "QMCommonShareManager"}};
    request->shouldOpenWeiboAppInstallPageIfNotInstalled = false;
    WeiboSDK::sendRequest(request);
}

std::shared_ptr<SendMessageToQQReq> QMCommonShareManager::qqMessageForData(const std::shared_ptr<QMCommonShareData>& data) {
    if (!data) return nullptr;
    std::shared_ptr<QQApiObject> content;
    auto image = std::dynamic_pointer_cast<QMCommonImageObject>(data->mediaObject);
    auto page = std::dynamic_pointer_cast<QMCommonWebpageObject>(data->mediaObject);
    switch (data->dataType) {
    case 0: content = QQApiTextObject::objectWithText(data->text); break;
    case 1: {
        if (!image) return nullptr;
        auto preview = UIImageJPEGRepresentation(image->image(), 0.3);
        content = QQApiImageObject::objectWithData(image->imageData.value_or(Bytes{}), preview.value_or(Bytes{}), image->title, data->text);
        break;
    }
    case 2:
        if (!page) return nullptr;
        content = QQApiNewsObject::objectWithURL(page->webpageUrl, page->title, page->desc, page->thumbnailData.value_or(Bytes{}), 3);
        break;
    default: return nullptr;
    }
    return SendMessageToQQReq::reqWithContent(content);
}

void QMCommonShareManager::shareContentToQQ(const std::shared_ptr<QMCommonShareData>& data) {
    if (auto req = qqMessageForData(data)) QQApiInterface::sendReq(req);
}

void QMCommonShareManager::shareContentToQZone(const std::shared_ptr<QMCommonShareData>& data) {
    // QZone takes web pages only: a text or a picture is not sent.
    if (!data || data->dataType != 2) return;
    if (auto req = qqMessageForData(data)) QQApiInterface::SendReqToQZone(req);
}

void QMCommonShareManager::onReq(const std::shared_ptr<BaseReq>& req) { Log::debug("--onReq %@", req ? req->type : -1); }

void QMCommonShareManager::onResp(const std::shared_ptr<BaseResp>& resp) {
    auto answer = std::dynamic_pointer_cast<SendMessageToWXResp>(resp);
    if (!answer) return;
    report(selectedSocialType, answer->errCode == 0 ? 1 : answer->errCode == WXErrCodeUserCancel ? 3 : 2);
}

void QMCommonShareManager::onResp(const std::shared_ptr<QQBaseResp>& resp) {
    if (!resp) return;
    long result = 0;
    try {
        result = std::stol(resp->result);
    } catch (...) {
        result = 0;
    }
    report(selectedSocialType, result == 0 ? 1 : result == -4 ? 3 : 2);
}

void QMCommonShareManager::didReceiveWeiboResponse(const std::shared_ptr<WBBaseResponse>& response) {
    auto answer = std::dynamic_pointer_cast<WBSendMessageToWeiboResponse>(response);
    if (!answer) return;
    const long code = answer->statusCode;
    report(selectedSocialType, code == 0 ? 1 : code == WeiboSDKResponseStatusCodeUserCancel ? 3 : 2);
}
