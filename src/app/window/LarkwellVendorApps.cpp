#include "src/app/window/LarkwellVendorApps.h"

#include "platform/sdk/common/VendorAppTestHandle.h"
#include "src/net/QMAppSettings.h"

namespace LarkwellVendorApps {

void install() {
    using App = VendorAppTestHandle::App;
    for (App app : {App::WeChat, App::QQ, App::Weibo, App::Alipay}) VendorAppTestHandle::install(app);
    const std::string notices = QMAppSettings::text("payNoticeURL");
    if (notices.empty()) return;
    for (App app : {App::WeChat, App::Alipay})
        VendorAppTestHandle::setMerchant(app, notices, QMAppSettings::text("wechatPayMerchantKey"));
}

}  // namespace LarkwellVendorApps
