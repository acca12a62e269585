#pragma once
// The hosts outside the maker's servers that the app talks to, played by the demo server under
// paths of their own: the vendors' open APIs that a vendor log-in asks for its user (WeChat,
// Weibo, QQ), the install tracker, the log server, the public-address service, the two ad
// exchanges and the dictionary's word voices. The app bundle the server makes points the app's
// settings at them (DemoAppBundle), so the app reaches nothing beyond 127.0.0.1.
#include <functional>
#include <string>

class DemoStore;
class LoopbackHTTPServer;

namespace demo_outside {

// Where each host lives on the demo server (after its base URL).
inline constexpr const char* kWeChatOpenApi = "/open/wechat";
inline constexpr const char* kWeiboOpenApi = "/open/weibo";
inline constexpr const char* kQQOpenApi = "/open/qq";
inline constexpr const char* kTracking = "/open/tracking";
inline constexpr const char* kLogServer = "/open/applog";
inline constexpr const char* kPublicAddress = "/open/ip/";
inline constexpr const char* kInmobi = "/open/inmobi";
inline constexpr const char* kHarmight = "/open/harmight";
inline constexpr const char* kDictionaryVoice = "/open/dict";

// Adds their routes to the server's.
void serve(LoopbackHTTPServer& http, DemoStore& store, std::function<void(const std::string&)> log);

}  // namespace demo_outside
