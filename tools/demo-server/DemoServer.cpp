#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/DemoOutside.h"

#include "platform/core/Crypto.h"
#include "platform/core/Text.h"
#include "platform/core/URL.h"
#include "platform/core/Value.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "src/search/api/QMSearchEndpoints.h"
#include "tools/demo-server/DemoApi.h"
#include "tools/demo-server/DemoCalls.h"
#include "tools/demo-server/DemoIm.h"
#include "tools/demo-server/DemoPages.h"
#include "tools/demo-server/DemoReplyCache.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

std::string demoLower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<std::pair<std::string, std::string>> demoParsePairs(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t i = 0;
    while (i < text.size()) {
        auto amp = text.find('&', i);
        std::string piece = text.substr(i, amp == std::string::npos ? std::string::npos : amp - i);
        if (!piece.empty()) {
            auto eq = piece.find('=');
            out.emplace_back(URLEncoding::decodeFormComponent(piece.substr(0, eq)),
                             eq == std::string::npos ? "" : URLEncoding::decodeFormComponent(piece.substr(eq + 1)));
        }
        if (amp == std::string::npos) break;
        i = amp + 1;
    }
    return out;
}

std::optional<Json> demoReadJson(const std::string& path) {
    auto text = FileIO::readText(path);
    if (!text) return std::nullopt;
    auto parsed = parseJSON(*text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}



// The largest upload the file store takes (a work's video is some tens of MiB).
constexpr std::uint64_t kDemoUploadBytes = 512ull << 20;

constexpr const char* kDemoJsonType = "application/json; charset=utf-8";

void demoReplyJson(LoopbackResponse& response, const Json& body, int status = 200) {
    response.status = status;
    response.contentType = kDemoJsonType;
    response.body = demo_reply::text(body);
}

}  // namespace

std::string demoSignature(const std::vector<std::pair<std::string, std::string>>& params, const std::string& key,
                          const std::string& keyWord) {
    std::vector<std::pair<std::string, std::string>> items;
    for (const auto& p : params) {
        if (p.first != "sign") items.push_back(p);
    }
    items.emplace_back(keyWord, key);
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return longLongValue(std::string_view(a.first)) < longLongValue(std::string_view(b.first));
    });
    std::string text;
    for (const auto& [name, value] : items) text += name + value;
    return Crypto::md5Hex(text, true);
}

struct DemoServer::Impl {
    Options options;
    std::unique_ptr<DemoStore> store;
    LoopbackHTTPServer http;
    std::unique_ptr<DemoIm> im;
    std::unique_ptr<DemoCalls> calls;
    std::map<std::string, std::string> apiByPath;   // "/show/detail" -> "show_detail"
    std::string signingKey;
    std::string translationKey;       // the translation service's signing key
    std::string outsideDictionaryKey; // the outside dictionary's key
    std::string payMerchantKey;       // the key the pay services sign their notices with
    std::atomic<unsigned long> requestCounter{0};
    DemoReplyCache replies;
    // The IM and call services route their paths once the port is known, after listening
    // starts; until they are up, what would reach them (or an API that uses them) is told the
    // server is starting, not answered as an unknown API.
    std::atomic<bool> ready{false};

    void log(const std::string& line) const {
        if (options.log) options.log(line);
    }

    DemoRequest requestOf(const LoopbackRequest& in) const {
        DemoRequest r;
        r.method = in.method;
        r.baseURL = http.baseURL();
        r.params = in.query;
        auto type = demoLower(in.header("Content-Type").value_or(""));
        if (type.rfind("application/x-www-form-urlencoded", 0) == 0) {
            for (auto& p : demoParsePairs(in.body)) r.params.push_back(std::move(p));
        }
        for (const auto& part : in.parts) {
            if (part.fileName.empty()) r.params.emplace_back(part.name, part.content);
            else r.files.push_back(DemoRequest::File{part.name, part.fileName, part.content});
        }
        return r;
    }

    // An API request: its signature checked, then its token and handler reading the store in
    // one read transaction, ended by any change the handler makes. A heavy list asked again in
    // the same state of the store and the same second is answered with the bytes its handler
    // made the first time, without reading the store: its token, user and page are among the
    // parameters it is kept by, and decide the same as they did then.
    void serveApi(const LoopbackRequest& in, LoopbackResponse& out) {
        // The store's state before any of the request's reads: a reply kept for it is current.
        const DemoReplyCache::Stamp stamp{store->changeCount(), demoNow()};
        DemoRequest request = requestOf(in);
        auto found = apiByPath.find(in.path);
        const auto& table = demoApiTable();
        auto entry = found == apiByPath.end() ? table.end() : table.find(found->second);
        if (entry == table.end()) {
            std::string name = found == apiByPath.end() ? in.path : found->second;
            log("not served: " + name);
            demoReplyJson(out, demo_reply::refused("演示服务器暂不提供这个接口（" + name + "）"));
            return;
        }
        request.api = entry->first;
        const DemoApiEntry& api = entry->second;
        if (api.signedRequest) {
            if (!request.has("sign") || !request.has("timestamp")) {
                demoReplyJson(out, demo_reply::refused("请求缺少签名"));
                return;
            }
            if (demoLower(request.text("sign")) != demoLower(demoSignature(request.params, signingKey))) {
                log("bad signature: " + request.api);
                demoReplyJson(out, demo_reply::refused("请求签名不正确"));
                return;
            }
        }
        const bool keeps = DemoReplyCache::keeps(request.api);
        std::string key;
        if (keeps) {
            key = DemoReplyCache::keyOf(request.api, request.params);
            if (auto kept = replies.find(key, stamp)) {
                out.status = 200;
                out.contentType = kDemoJsonType;
                out.body = *kept;
                return;
            }
        }
        store->reading([&] {
            if (!answer(api, request, out)) return;
            // Kept only when the store and the second stayed as they were while it was made.
            if (keeps && store->changeCount() == stamp.changes && demoNow() == stamp.second) replies.keep(key, stamp, out.body);
        });
    }

    // The token and log-in checks of a request, then its handler's reply. False when the
    // request was refused before its handler.
    bool answer(const DemoApiEntry& api, DemoRequest& request, LoopbackResponse& out) {
        if (api.signedRequest) {
            // A token that the server does not know, or that has run out, logs the app out.
            const std::string token = request.text("auth_token");
            if (!token.empty()) {
                long long owner = demoTokenOwner(*store, token, "auth");
                if (owner == 0 || owner != request.number("uid", -1)) {
                    demoReplyJson(out, demo_reply::envelope(403, "登录已过期，请重新登录"));
                    return false;
                }
                request.uid = owner;
            }
        }
        if (api.needsLogin && request.uid == 0) {
            demoReplyJson(out, demo_reply::refused("请先登录"));
            return false;
        }
        DemoContext context{*store, [this](const std::string& line) { log(line); }};
        Json reply = api.handler(context, request);
        demoReplyJson(out, reply);
        return true;
    }

    // The file store's upload host: a multipart form with "token", "key" and "file".
    void serveUpload(const LoopbackRequest& in, LoopbackResponse& out) {
        out.setHeader("X-Reqid", "demo-" + std::to_string(++requestCounter));
        out.setHeader("X-Log", "demo-store");
        const LoopbackRequest::FilePart* file = nullptr;
        std::string token, key;
        for (const auto& p : in.parts) {
            if (p.name == "file") file = &p;
            else if (p.name == "token") token = p.content;
            else if (p.name == "key") key = p.content;
        }
        if (!file) {
            demoReplyJson(out, Json{{"error", "file is missing"}}, 400);
            return;
        }
        long long owner = demoTokenOwner(*store, token, "upload");
        if (owner == 0) {
            demoReplyJson(out, Json{{"error", "expired token"}}, 401);
            return;
        }
        if (key.empty()) key = "uploads/" + std::to_string(owner) + "/" + demoNewToken();
        if (key.rfind("clips/", 0) == 0 || !DemoStore::isSafeKey(key)) {
            demoReplyJson(out, Json{{"error", "invalid key"}}, 400);
            return;
        }
        // A key holds one user's file: another user's upload under it is refused, as the
        // store refuses an existing file.
        if (auto existing = store->row("SELECT uid FROM files WHERE key = ?", {key});
            existing && longLongValue(jsonAt(*existing, "uid")) != owner) {
            demoReplyJson(out, Json{{"error", "file exists"}}, 614);
            return;
        }
        // The file arrived on disk (a part without a file name comes in memory): it is moved
        // into the store, never read whole.
        std::string hash, error;
        const std::uint64_t size = file->size();
        const bool stored = file->contentPath.empty()
                                ? store->putFile(key, Bytes(file->content.begin(), file->content.end()), owner, &hash, &error)
                                : store->moveFileIn(key, file->contentPath, owner, &hash, &error);
        if (!stored) {
            log("upload refused: " + error);
            demoReplyJson(out, Json{{"error", "the file could not be stored"}}, 500);
            return;
        }
        log("stored " + key + " (" + std::to_string(size) + " bytes)");
        demoReplyJson(out, Json{{"hash", hash}, {"key", key}});
    }

    void serveFile(const LoopbackRequest& in, LoopbackResponse& out) {
        std::string key = URLEncoding::decodePercentLeniently(in.path.substr(std::string("/files/").size()));
        auto path = store->pathOfKey(key);
        if (!path) {
            out.status = 404;
            out.body = "no file " + key;
            return;
        }
        auto size = std::filesystem::file_size(*path);
        std::string type = "application/octet-stream";
        auto ends = [&key](const char* ext) {
            std::string e = ext;
            return key.size() >= e.size() && key.compare(key.size() - e.size(), e.size(), e) == 0;
        };
        if (ends(".mp4")) type = "video/mp4";
        else if (ends(".m4a") || ends(".aac")) type = "audio/mp4";
        else if (ends(".png")) type = "image/png";
        else if (ends(".jpg")) type = "image/jpeg";
        else if (ends(".srt")) type = "text/plain; charset=utf-8";
        out.contentType = type;
        out.setHeader("Accept-Ranges", "bytes");
        out.contentLength = size;
        const std::string file = *path;
        out.provider = [file](std::uint64_t offset, std::size_t maxLength, std::string& piece) {
            std::ifstream stream(file, std::ios::binary);
            if (!stream) return false;
            stream.seekg(static_cast<std::streamoff>(offset));
            piece.resize(maxLength);
            stream.read(piece.data(), static_cast<std::streamsize>(maxLength));
            piece.resize(static_cast<std::size_t>(stream.gcount()));
            return true;
        };
    }

    // The translation service: a word of the word list with its phonetic and meaning, for a
    // request signed with the translation key ("appkey").
    void serveTranslation(const LoopbackRequest& in, LoopbackResponse& out) {
        DemoRequest request = requestOf(in);
        if (!request.has("sign") || demoLower(request.text("sign")) != demoLower(demoSignature(request.params, translationKey, "appkey"))) {
            demoReplyJson(out, demo_reply::refused("请求签名不正确"));
            return;
        }
        auto entry = demoWordOf(request.text("word"));
        if (!entry) {
            demoReplyJson(out, demo_reply::refused("没有找到这个单词"));
            return;
        }
        demoReplyJson(out, demo_reply::ok(Json{{"word", request.text("word")}, {"usphonetic", entry->first}, {"meaning", entry->second}}));
    }

    // The outside dictionary's answer for a word ("basic": explains and phonetics).
    void serveOutsideDictionary(const LoopbackRequest& in, LoopbackResponse& out) {
        DemoRequest request = requestOf(in);
        if (request.text("key") != outsideDictionaryKey) {
            demoReplyJson(out, Json{{"errorCode", 50}}, 200);
            return;
        }
        const std::string word = request.text("q");
        auto entry = demoWordOf(word);
        Json reply{{"query", word}, {"errorCode", entry ? 0 : 60}};
        if (entry) {
            reply["basic"] = Json{{"phonetic", entry->first}, {"us-phonetic", entry->first}, {"explains", Json::array({entry->second})}};
            reply["translation"] = Json::array({entry->second});
        }
        demoReplyJson(out, reply);
    }

    // The web hosts: share, report and feedback pages of works and courses. The path is the
    // asker's text: it is written escaped, never as markup.
    void servePage(const LoopbackRequest& in, LoopbackResponse& out) {
        out.contentType = "text/html; charset=utf-8";
        if (std::string html = demoPageHTML(*store, http.baseURL(), in.path); !html.empty()) {
            out.body = std::move(html);
            return;
        }
        out.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Larkwell</title></head><body>"
                   "<h1>Larkwell 演示</h1><p>" +
                   Text::escapeMarkup(in.path) + "</p><p>这是演示服务器的网页。</p></body></html>";
    }
};

DemoServer::DemoServer() : impl_(std::make_unique<Impl>()) {}
DemoServer::~DemoServer() { stop(); }

std::unique_ptr<DemoServer> DemoServer::start(const Options& options, std::string* error) {
    auto say = [error](const std::string& text) {
        if (error) *error = text;
        return nullptr;
    };
    auto server = std::unique_ptr<DemoServer>(new DemoServer());
    Impl& impl = *server->impl_;
    impl.options = options;
    demoSetClock(options.clock);
    const std::string resources =
        options.resourcesPath.empty() ? NSBundle::builtInResourcesPath() : options.resourcesPath;
    const std::string dictionaryPath = resources + "/QMLarkwellConfig.json";
    auto dictionary = demoReadJson(dictionaryPath);
    if (!dictionary) return say("the API dictionary " + dictionaryPath + " cannot be read");
    for (auto it = dictionary->begin(); it != dictionary->end(); ++it) {
        std::string path;
        for (const char* segment : {"control", "action"}) {
            const Json& value = jsonAt(it.value(), segment);
            if (!isNull(value)) path += "/" + stringValue(value);
        }
        if (!path.empty()) impl.apiByPath.emplace(path, it.key());
    }
    const std::string settingsPath = resources + "/QMNetworkSettings.json";
    auto settings = demoReadJson(settingsPath);
    impl.signingKey = settings ? stringValue(jsonAt(*settings, "apiSigningKey")) : "";
    if (impl.signingKey.empty()) return say("the network settings " + settingsPath + " hold no signing key");
    impl.translationKey = stringValue(jsonAt(*settings, "translationSigningKey"));
    if (auto search = demoReadJson(resources + "/QMSearchSettings.json")) impl.outsideDictionaryKey = stringValue(jsonAt(*search, "outsideTranslationKey"));
    if (auto app = demoReadJson(resources + "/QMAppSettings.json")) impl.payMerchantKey = stringValue(jsonAt(*app, "wechatPayMerchantKey"));

    std::string storeError;
    impl.store = DemoStore::open(options.dataFolder, &storeError);
    if (!impl.store) return say(storeError);
    if (!impl.store->isSeeded()) {
        impl.log("first start: seeding " + options.dataFolder);
        std::string seedError;
        if (!demoSeed(*impl.store, options.log, &seedError)) return say("seeding failed: " + seedError);
        impl.store->markSeeded();
    }
    std::string lessonsError;
    if (!demoSeedLessons(*impl.store, options.log, &lessonsError)) return say("seeding the lessons failed: " + lessonsError);
    std::string communityError;
    if (!demoSeedCommunity(*impl.store, options.log, &communityError)) return say("seeding the community failed: " + communityError);
    std::string portraitsError;
    if (!demoSeedPortraits(*impl.store, &portraitsError)) return say("drawing the avatars failed: " + portraitsError);
    std::string photosError;
    if (!demoSeedSamplePhotos(*impl.store, &photosError)) return say("drawing the photos failed: " + photosError);
    std::string worksError;
    if (!demoSeedWorks(*impl.store, options.log, &worksError)) return say("seeding the works failed: " + worksError);
    std::string groupsError;
    if (!demoSeedGroups(*impl.store, options.log, &groupsError)) return say("seeding the groups failed: " + groupsError);
    std::string teachersError;
    if (!demoSeedTeachers(*impl.store, options.log, &teachersError)) return say("seeding the teachers failed: " + teachersError);
    std::string albumsError;
    if (!demoSeedAlbums(*impl.store, options.log, &albumsError)) return say("seeding the albums failed: " + albumsError);
    std::string homeError;
    if (!demoSeedHome(*impl.store, options.log, &homeError)) return say("seeding the home's entrances failed: " + homeError);
    std::string advertsError;
    if (!demoSeedAds(*impl.store, options.log, &advertsError)) return say("seeding the video advert failed: " + advertsError);
    std::string contactsError;
    if (!demoPrepareContactsKey(*impl.store, resources, &contactsError)) return say(contactsError);

    Impl* p = &impl;
    // Uploads are written to disk as they arrive, beside the store they go to; what an
    // earlier run left there half-received goes.
    const std::string incoming = options.dataFolder + "/incoming";
    std::error_code incomingError;
    std::filesystem::remove_all(incoming, incomingError);
    impl.http.route("POST", "/upload", [p](const LoopbackRequest& in, LoopbackResponse& out) { p->serveUpload(in, out); },
                    LoopbackBodyLimit{kDemoUploadBytes, incoming});
    impl.http.routePrefix("GET", "/files/", [p](const LoopbackRequest& in, LoopbackResponse& out) { p->serveFile(in, out); });
    impl.http.route("GET", QMSearchEndpoints::kWordLookupPath, [p](const LoopbackRequest& in, LoopbackResponse& out) { p->serveTranslation(in, out); });
    impl.http.route("GET", "/paidapi/fanyiapi", [p](const LoopbackRequest& in, LoopbackResponse& out) { p->serveOutsideDictionary(in, out); });
    impl.http.routePrefix("GET", "/web/", [p](const LoopbackRequest& in, LoopbackResponse& out) { p->servePage(in, out); });
    // The pay services' notices of paid orders; they send a notice again until it is answered
    // "success".
    impl.http.route("POST", kDemoPayNoticePath, [p](const LoopbackRequest& in, LoopbackResponse& out) {
        std::map<std::string, std::string> fields;
        for (auto& [name, value] : demoParsePairs(in.body)) fields[name] = value;
        const DemoNoticeOutcome outcome = demoWalletPaymentNotice(*p->store, fields, p->payMerchantKey);
        out.status = outcome == DemoNoticeOutcome::Counted ? 200 : outcome == DemoNoticeOutcome::Refused ? 400 : 500;
        out.body = outcome == DemoNoticeOutcome::Counted ? "success" : "fail";
        const auto order = fields.count("out_trade_no") ? fields["out_trade_no"] : fields["prepay_id"];
        p->log(std::string("payment notice for ") + (order.empty() ? "no order" : order) +
               (outcome == DemoNoticeOutcome::Counted ? ": paid" : ": refused"));
    });
    impl.http.setHandler([p](const LoopbackRequest& in, LoopbackResponse& out) {
        if (!p->ready) {
            out.status = 503;
            out.body = "starting";
            return;
        }
        p->serveApi(in, out);
    });
    demo_outside::serve(impl.http, *impl.store, options.log);
    if (!impl.http.start(options.port)) {
        return say("port " + std::to_string(options.port) + " on 127.0.0.1 cannot be used: " + impl.http.lastError());
    }
    std::string imError;
    impl.im = DemoIm::start(*impl.store, impl.http, options.log, &imError);
    if (!impl.im) {
        impl.http.stop();
        return say(imError);
    }
    impl.im->setAnswerDelay(options.imAnswerDelay);
    impl.calls = DemoCalls::start(*impl.store, impl.http, options.log);
    impl.calls->setTeacherTimes(options.teacherRingAfter, options.teacherAnswerAfter);
    impl.ready = true;
    impl.log("serving " + impl.http.baseURL() + " from " + options.dataFolder);
    return server;
}

void DemoServer::stop() {
    if (!impl_) return;
    if (impl_->im) impl_->im->shutdown();
    if (impl_->calls) impl_->calls->shutdown();
    impl_->http.stop();
}

int DemoServer::port() const { return impl_->http.port(); }
std::string DemoServer::baseURL() const { return impl_->http.baseURL(); }
DemoStore& DemoServer::store() { return *impl_->store; }
void DemoServer::setTeacherTimes(double ringAfter, double answerAfter) {
    if (impl_->calls) impl_->calls->setTeacherTimes(ringAfter, answerAfter);
}

std::vector<std::string> DemoServer::servedApis() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : demoApiTable()) names.push_back(name);
    return names;
}

std::string DemoServer::defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/larkwell-demo";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/larkwell-demo";
}
