#include "tools/demo-server/DemoOutside.h"

#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/core/Value.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/sdk/speech/EspeakVoice.h"
#include "src/ads/api/QMHarmightAds.h"
#include "tools/demo-server/DemoApi.h"
#include "tools/demo-server/DemoReplyKey.h"
#include "tools/demo-server/DemoStore.h"

#include <cstdint>
#include <cstdio>

namespace demo_outside {

namespace {

void replyJson(LoopbackResponse& out, const Json& body, int status = 200) {
    out.status = status;
    out.contentType = "application/json; charset=utf-8";
    out.body = body.dump();
}

std::string query(const LoopbackRequest& in, const char* name) { return in.queryValue(name).value_or(""); }

// A vendor account's fixed sample profile: the same token gives the same account every time.
std::string accountOf(const std::string& prefix, const std::string& token) {
    return prefix + Crypto::md5Hex(token, false).substr(0, 16);
}

// 16 kHz mono 16-bit samples as a WAV file.
std::string wavOf(const std::vector<std::int16_t>& samples) {
    const std::uint32_t data = std::uint32_t(samples.size() * 2);
    std::string out;
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
    };
    out += "RIFF";
    put(36 + data, 4);
    out += "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(16000, 4), put(32000, 4), put(2, 2), put(16, 2);
    out += "data";
    put(data, 4);
    for (auto s : samples) put(std::uint16_t(s), 2);
    return out;
}

// The VAST 3.0 document of the sample advert: one linear creative with its playback trackers,
// clicks and media files, and the end-card companion with its own trackers.
std::string vastOf(const DemoVideoAdvert& advert, const std::string& base) {
    const std::string track = base + kInmobi + "/track/";
    auto element = [](const std::string& name, const std::string& text, const std::string& attributes = "") {
        return "<" + name + attributes + ">" + Text::escapeMarkup(text) + "</" + name + ">";
    };
    std::string media;
    for (const auto& m : advert.media) {
        media += element("MediaFile", base + "/files/" + m.key,
                         " delivery=\"progressive\" type=\"video/mp4\" width=\"" + std::to_string(m.width) + "\" height=\"" +
                             std::to_string(m.height) + "\" bitrate=\"" + std::to_string(m.bitrate) + "\"");
    }
    std::string events;
    for (const char* event : {"creativeView", "start", "firstQuartile", "midpoint", "thirdQuartile", "complete", "pause", "resume"}) {
        events += element("Tracking", track + event, std::string(" event=\"") + event + "\"");
    }
    char duration[16];
    std::snprintf(duration, sizeof duration, "00:00:%02d", advert.seconds % 60);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><VAST version=\"3.0\"><Ad id=\"demo-video-4\"><InLine>" +
           element("AdSystem", "Larkwell demo") + element("AdTitle", advert.title) + element("Impression", track + "impression") +
           "<Creatives><Creative><Linear>" + element("Duration", duration) + "<TrackingEvents>" + events + "</TrackingEvents>" +
           "<VideoClicks>" + element("ClickThrough", base + advert.page) + element("ClickTracking", track + "click") + "</VideoClicks>" +
           "<MediaFiles>" + media + "</MediaFiles></Linear></Creative>" +
           "<Creative><CompanionAds><Companion id=\"endCard\" width=\"640\" height=\"360\">" +
           element("StaticResource", base + "/files/" + advert.endCardKey, " creativeType=\"image/png\"") + "<TrackingEvents>" +
           element("Tracking", track + "endcard-view", " event=\"creativeView\"") + "</TrackingEvents>" +
           element("CompanionClickThrough", base + advert.page) + element("CompanionClickTracking", track + "endcard-click") +
           "</Companion></CompanionAds></Creative></Creatives></InLine></Ad></VAST>";
}

}  // namespace

void serve(LoopbackHTTPServer& http, DemoStore& store, std::function<void(const std::string&)> log) {
    auto say = [log](const std::string& line) {
        if (log) log(line);
    };
    // The server's address is known once it listens: the handlers ask for it when they run.
    LoopbackHTTPServer* server = &http;
    auto avatarOf = [server] { return server->baseURL() + "/files/" + kDemoDefaultAvatarKey; };

    // WeChat: a log-in's code for an access token, then the token's user.
    http.route("GET", std::string(kWeChatOpenApi) + "/sns/oauth2/access_token", [](const LoopbackRequest& in, LoopbackResponse& out) {
        const std::string code = query(in, "code");
        if (code.empty() || query(in, "appid").empty() || query(in, "secret").empty() ||
            query(in, "grant_type") != "authorization_code") {
            replyJson(out, Json{{"errcode", 40029}, {"errmsg", "invalid code"}});
            return;
        }
        replyJson(out, Json{{"access_token", "wxat-" + code},
                            {"expires_in", 7200},
                            {"refresh_token", "wxrt-" + code},
                            {"openid", accountOf("wxopen-", query(in, "appid"))},
                            {"scope", "snsapi_userinfo"}});
    });
    http.route("GET", std::string(kWeChatOpenApi) + "/sns/userinfo", [avatarOf](const LoopbackRequest& in, LoopbackResponse& out) {
        const std::string avatar = avatarOf();
        const std::string openid = query(in, "openid");
        if (query(in, "access_token").rfind("wxat-", 0) != 0 || openid.empty()) {
            replyJson(out, Json{{"errcode", 40001}, {"errmsg", "invalid credential, access_token is invalid"}});
            return;
        }
        replyJson(out, Json{{"openid", openid}, {"nickname", "微信用户"}, {"sex", 1}, {"headimgurl", avatar}, {"unionid", openid}});
    });
    // Weibo: the user of an access token.
    http.route("GET", std::string(kWeiboOpenApi) + "/2/users/show.json", [avatarOf](const LoopbackRequest& in, LoopbackResponse& out) {
        const std::string avatar = avatarOf();
        const std::string uid = query(in, "uid");
        if (uid.empty() || query(in, "access_token").empty()) {
            replyJson(out, Json{{"error", "invalid_access_token"}, {"error_code", 21332}}, 400);
            return;
        }
        replyJson(out, Json{{"id", uid}, {"idstr", uid}, {"name", "微博用户"}, {"gender", "f"}, {"avatar_hd", avatar}});
    });
    // QQ: the user of an access token.
    http.route("GET", std::string(kQQOpenApi) + "/user/get_user_info", [avatarOf](const LoopbackRequest& in, LoopbackResponse& out) {
        const std::string avatar = avatarOf();
        if (query(in, "access_token").empty() || query(in, "openid").empty() || query(in, "oauth_consumer_key").empty()) {
            replyJson(out, Json{{"ret", 100016}, {"msg", "access token check failed"}});
            return;
        }
        replyJson(out, Json{{"ret", 0}, {"msg", ""}, {"nickname", "QQ用户"}, {"gender", "女"}, {"figureurl_qq_2", avatar}});
    });
    // The install tracker takes its ping.
    http.routePrefix("GET", std::string(kTracking) + "/ping/", [](const LoopbackRequest&, LoopbackResponse& out) { out.body = "ok"; });
    // The log server takes a JSON array of records.
    http.route("POST", std::string(kLogServer) + "/applog/api/", [say](const LoopbackRequest& in, LoopbackResponse& out) {
        const Json records = Json::parse(in.body, nullptr, false);
        if (!records.is_array()) {
            out.status = 400;
            out.contentType = "text/html";
            out.body = "<p>not a list of records</p>";
            return;
        }
        say("log server: " + std::to_string(records.size()) + " records");
        out.contentType = "text/html";
        out.body = "<p>ok</p>";
    });
    // The public-address service: the asker's address, which on the loopback is this one.
    http.route("GET", kPublicAddress, [](const LoopbackRequest&, LoopbackResponse& out) { out.body = "127.0.0.1"; });
    // InMobi's video exchange fills a placement with the sample video advert as a VAST
    // document: its movie in two sizes, the end card, and trackers that count here. A request
    // without a placement is refused; with the advert gone there is no fill (no content).
    http.route("GET", std::string(kInmobi) + "/showad/v3/vast", [&store, server](const LoopbackRequest& in, LoopbackResponse& out) {
        if (query(in, "plid").empty()) {
            replyJson(out, Json{{"error", "no placement"}}, 400);
            return;
        }
        if (!store.row("SELECT id FROM adverts WHERE type = ?", {kDemoVideoAdvertKind})) {
            out.status = 204;
            return;
        }
        out.contentType = "application/xml; charset=utf-8";
        out.body = vastOf(demoVideoAdvert(), server->baseURL());
    });
    http.routePrefix("GET", std::string(kInmobi) + "/track/", [say](const LoopbackRequest& in, LoopbackResponse& out) {
        say("video advert tracker: " + in.path.substr(std::string(kInmobi).size() + 7));
        out.body = "ok";
    });
    // The Harmight exchange fills a request with the sample banner advert, tracked here.
    http.route("POST", std::string(kHarmight) + "/r", [&store, server](const LoopbackRequest& in, LoopbackResponse& out) {
        const std::string base = server->baseURL();
        const Json request = Json::parse(in.body, nullptr, false);
        if (!request.is_object()) {
            replyJson(out, Json{{"error", "the request is not JSON"}}, 400);
            return;
        }
        auto advert = store.row("SELECT * FROM adverts WHERE type = 'banner' ORDER BY id LIMIT 1", {});
        if (!advert) {
            out.status = 204;
            return;
        }
        const std::string track = base + kHarmight + "/track/";
        replyJson(out, Json{{DEMO_KEY(QMHarmightResponseModel, identifier), "demo-" + stringValue(jsonAt(request, "id"))},
                            {DEMO_KEY(QMHarmightResponseModel, adsModel), {{DEMO_KEY(QMHarmightResponseAdsModel, impId), "demo-imp"},
                                    {DEMO_KEY(QMHarmightResponseAdsModel, price), 1},
                                    {DEMO_KEY(QMHarmightResponseAdsModel, actionType), 2},
                                    {DEMO_KEY(QMHarmightResponseAdsModel, bannerModel), {{DEMO_KEY(QMHarmightResponseBannerModel, type), 1},
                                                   {DEMO_KEY(QMHarmightResponseBannerModel, title), stringValue(jsonAt(*advert, "title"))},
                                                   {DEMO_KEY(QMHarmightResponseBannerModel, desc), "Larkwell 推荐"},
                                                   {DEMO_KEY(QMHarmightResponseBannerModel, pageUrlString), base + stringValue(jsonAt(*advert, "url"))},
                                                   {DEMO_KEY(QMHarmightResponseBannerModel, width), 640},
                                                   {DEMO_KEY(QMHarmightResponseBannerModel, height), 340},
                                                   {DEMO_KEY(QMHarmightResponseBannerModel, imageUrlString), base + "/files/" + stringValue(jsonAt(*advert, "pic_key"))},
                                                   {DEMO_KEY(QMHarmightResponseBannerModel, impressUrlArray), Json::array({track + "impress"})},
                                                   {DEMO_KEY(QMHarmightResponseBannerModel, clickUrlArray), Json::array({track + "click"})}}}}}});
    });
    http.routePrefix("GET", std::string(kHarmight) + "/track/", [](const LoopbackRequest&, LoopbackResponse& out) { out.body = "ok"; });
    // The dictionary says a word of the word list (espeak-ng); any other word is not found.
    http.route("GET", std::string(kDictionaryVoice) + "/dictvoice", [](const LoopbackRequest& in, LoopbackResponse& out) {
        const std::string word = query(in, "audio");
        auto samples = demoWordOf(word) ? EspeakVoice::speak(word, EspeakVoice::Voice::Female, 140) : std::vector<std::int16_t>{};
        if (samples.empty()) {
            out.status = 404;
            out.body = "no voice for this word";
            return;
        }
        out.contentType = "audio/wav";
        out.body = wavOf(samples);
    });
}

}  // namespace demo_outside
