#include "src/ads/api/QMAdvertWebPage.h"

#include "src/model/QMAdvertisementModel.h"
#include "src/foundation/web/QMCommonWebViewController.h"

std::shared_ptr<QMCommonWebViewController> webPageForAdvert(const std::string& url, const std::string& title,
                                                            const std::shared_ptr<QMAdvertModel>& model) {
    auto web = std::make_shared<QMCommonWebViewController>();
    web->titleStr = title.empty() ? std::string("英语Tovimo") : title;
    web->urlString = url;
    if (model) {
        web->needShare = model->offersSharing();
        web->shareTitle = model->title;
        web->shareMessage = model->content;
        web->shareImageUrl = model->sharepicUrl;
    }
    return web;
}
