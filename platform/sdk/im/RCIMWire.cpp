#include "platform/sdk/im/RCIMWire.h"

#include "platform/core/Base64.h"
#include "platform/sdk/im/RCIMLoopback.h"

namespace RCIMWireCodec {

Json toJson(const RCIMWire& wire) {
    Json j = Json::object();
    j["uid"] = wire.messageUId;
    j["from"] = wire.senderUserId;
    j["ctype"] = int(wire.conversationType);
    j["target"] = wire.targetId;
    j["object"] = wire.objectName;
    j["content"] = wire.content;
    if (!wire.media.empty()) j["media"] = Base64::encode(wire.media);
    j["time"] = wire.sentTime;
    return j;
}

std::optional<RCIMWire> fromJson(const Json& json, std::string* reason) {
    auto refuse = [reason](const std::string& why) -> std::optional<RCIMWire> {
        if (reason) *reason = why;
        return std::nullopt;
    };
    if (!json.is_object()) return refuse("a message is not a JSON object");
    auto text = [&](const char* key, std::string& out) {
        auto it = json.find(key);
        if (it == json.end()) return true;
        if (!it->is_string() || it->get_ref<const std::string&>().size() > kRCIMMaxTextBytes) return false;
        out = it->get<std::string>();
        return true;
    };
    RCIMWire wire;
    if (!text("uid", wire.messageUId) || !text("from", wire.senderUserId) || !text("target", wire.targetId) ||
        !text("object", wire.objectName))
        return refuse("a message has a field of the wrong type or size");
    auto ctype = json.find("ctype");
    if (ctype == json.end() || !ctype->is_number_integer()) return refuse("a message has no conversation type");
    const long long type = ctype->get<long long>();
    if (type < 1 || type > 9) return refuse("a message has an unknown conversation type " + std::to_string(type));
    wire.conversationType = static_cast<RCConversationType>(type);
    if (wire.objectName.empty()) return refuse("a message has no kind");
    auto content = json.find("content");
    if (content != json.end()) {
        if (!content->is_object()) return refuse("a message's content is not an object");
        wire.content = *content;
    } else {
        wire.content = Json::object();
    }
    auto media = json.find("media");
    if (media != json.end()) {
        if (!media->is_string() || media->get_ref<const std::string&>().size() > kRCIMMaxMediaBytes / 3 * 4 + 4)
            return refuse("a message's media is not text or is too large");
        auto bytes = Base64::decode(media->get<std::string>());
        if (!bytes) return refuse("a message's media is not Base64");
        wire.media = std::move(*bytes);
    }
    auto time = json.find("time");
    if (time != json.end()) {
        if (!time->is_number_integer()) return refuse("a message's time is not a whole number");
        wire.sentTime = time->get<long long>();
    }
    return wire;
}

}  // namespace RCIMWireCodec

namespace {

// The service of this process, called directly.
class InProcessTransport : public RCIMTransport {
public:
    RCIMConnectResult connect(const std::string& token, const std::string& deviceToken,
                              const std::shared_ptr<RCIMSession>& session) override {
        return RCIMService::connect(token, deviceToken, session);
    }
    void disconnect(const std::string& userId, const RCIMSession* session) override {
        RCIMService::disconnect(userId, session);
    }
    int route(const std::string& fromUserId, RCConversationType type, const std::string& targetId,
              RCIMWire& wire) override {
        return RCIMService::route(fromUserId, type, targetId, wire);
    }
    int readReceipt(const std::string& fromUserId, const std::string& targetId, long long lastSentTime) override {
        return RCIMService::readReceipt(fromUserId, targetId, lastSentTime);
    }
    std::string storeMedia(const Bytes& data, const std::string& suffix) override {
        return RCIMService::storeMedia(data, suffix);
    }
    int blacklist(const std::string& userId, const std::string& other, int op, std::vector<std::string>* list) override {
        return RCIMService::blacklist(userId, other, op, list);
    }
    int notificationStatus(const std::string& userId, RCConversationType type, const std::string& targetId, int set,
                           bool* blocked) override {
        return RCIMService::notificationStatus(userId, type, targetId, set, blocked);
    }
    int quietHours(const std::string& userId, int op, std::string* start, int* span) override {
        return RCIMService::quietHours(userId, op, start, span);
    }
    int remoteHistory(const std::string& userId, RCConversationType type, const std::string& targetId,
                      long long before, int count, std::vector<RCIMWire>* out) override {
        return RCIMService::remoteHistory(userId, type, targetId, before, count, out);
    }
    int syncHistory(const std::string& userId, long long since, std::vector<RCIMWire>* out) override {
        return RCIMService::syncHistory(userId, since, out);
    }
};

}  // namespace

std::shared_ptr<RCIMTransport> RCIMTransport::make() {
    const std::string host = RCIMClient::serviceHost();
    if (!host.empty()) return RCIMLoopbackTransport::create(host);
    static auto inProcess = std::make_shared<InProcessTransport>();
    return inProcess;
}
