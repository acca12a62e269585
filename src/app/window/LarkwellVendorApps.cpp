#include "src/app/window/LarkwellVendorApps.h"

#include "platform/sdk/common/VendorAppTestHandle.h"

namespace LarkwellVendorApps {

void install() {
    using App = VendorAppTestHandle::App;
    for (App app : {App::WeChat, App::QQ, App::Weibo, App::Alipay}) VendorAppTestHandle::install(app);
}

}  // namespace LarkwellVendorApps
