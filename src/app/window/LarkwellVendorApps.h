#pragma once
// The vendors' applications on the phone the `larkwell` program plays: WeChat (share, log-in,
// pay), QQ, Weibo and Alipay, each a stand-in that takes what the app hands it through its URL
// scheme and comes back to the app with the answer a person completing it would give. Every
// mode of the program that runs the app over the demo server installs them at launch, so a
// recharge, a reward, a purchase, a share or a vendor log-in goes through as on a phone that
// has them. WeChat Pay and Alipay announce each payment to the merchant's server at the
// settings' "payNoticeURL" (the demo server's), signed with the merchant key, as the vendors'
// servers do; without that setting no notice goes out.
namespace LarkwellVendorApps {

// Installs the four stand-ins and gives the pay services the merchant's notice address.
void install();

}  // namespace LarkwellVendorApps
