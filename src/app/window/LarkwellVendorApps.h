#pragma once
// The vendors' applications on the phone the `larkwell` program plays: WeChat (share, log-in,
// pay), QQ, Weibo and Alipay, each a stand-in that takes what the app hands it through its URL
// scheme and comes back to the app with the answer a person completing it would give. Every
// mode of the program that runs the app over the demo server installs them at launch, so a
// recharge, a reward, a purchase, a share or a vendor log-in goes through as on a phone that
// has them (the demo server counts an order as paid when it is made).
namespace LarkwellVendorApps {

// Installs the four stand-ins.
void install();

}  // namespace LarkwellVendorApps
