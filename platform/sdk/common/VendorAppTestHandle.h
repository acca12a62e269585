#pragma once
// The vendors' applications on the device, played in tests: WeChat (share, login, pay), QQ,
// Weibo and Alipay. Each receives what this application sends through the open-URL hand-off,
// records it, and returns to this application with the answer the test chose (by default a
// success), after a delay of clock time; or it stays silent. A payment completed in WeChat or
// Alipay is also announced to the merchant's server, as the vendor's own server does it: a
// signed notice (PayNotice) goes to the merchant's notice address first, and the user comes
// back to this application once the merchant's server has answered it.
#include "platform/core/JsonFwd.h"

#include <map>
#include <string>
#include <vector>

namespace VendorAppTestHandle {

enum class App { WeChat, QQ, Weibo, Alipay };

// The URL scheme each application answers to.
std::string schemeOf(App app);

void install(App app);
void uninstall(App app);

struct Received {
    std::string url;
    std::string path;
    std::string payload;   // JSON text of what was sent
};
std::vector<Received> requests(App app);

// The answer to the next request, merged into the application's default success answer:
// WeChat {"errCode", "errStr", ...}, QQ {"result", ...}, Weibo {"statusCode", ...},
// Alipay {"resultStatus", "memo", "result"}. `delay` is in clock seconds.
void answerNext(App app, const Json& answer, double delay = 0.5);
// Alipay answers with an empty result dictionary.
void answerNothingNext(App app, double delay = 0.5);
// The user stays in the other application: no answer comes back.
void silenceNext(App app);

// The merchant account the pay service (WeChat or Alipay) knows: the address its notices go
// to and the key they are signed with. An Alipay order that names its own "notify_url" is
// announced there. Without an account (the default) no notice is sent.
void setMerchant(App app, const std::string& noticeURL, const std::string& key);

struct Notice {
    std::string url;
    std::map<std::string, std::string> fields;   // the form fields sent, "sign" among them
    int status = 0;   // the merchant server's HTTP status (0: no answer)
};
// The notices sent, in order.
std::vector<Notice> notices(App app);

void reset();

}  // namespace VendorAppTestHandle
