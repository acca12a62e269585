// The app's own requests: the switches, the version check and the message centre (its summary
// and its lists of comments, likes and new followers).
#include "tools/demo-server/DemoApi.h"
#include "tools/demo-server/DemoJson.h"

#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "src/app/api/QMAppEndpoints.h"
#include "src/app/api/QMCommonMessageModel.h"
#include "src/app/api/QMMipoChatMessageModel.h"
#include "src/app/api/QMSwitchApiModel.h"
#include "src/app/api/QMUpdateVerisonModel.h"
#include "src/profile/api/QMMessageCenterSystemModel.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "src/works/api/QMWorksEndpoints.h"
#include "tools/demo-server/DemoReplyKey.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>
#include <cstdlib>

using namespace demo_reply;
using namespace demo_json;

namespace {

// The message centre's lists as SQL: who, about what, when, for the user's works and follows.
std::string appMessageSql(const std::string& type) {
    if (type == "supports") {
        return "SELECT s.uid AS from_uid, s.show_id AS tyid, 0 AS comment_id, '赞了你的作品' AS content, s.created AS created "
               "FROM supports s JOIN shows w ON w.id = s.show_id WHERE w.uid = ? AND s.uid != w.uid";
    }
    if (type == "fans") {
        return "SELECT f.uid AS from_uid, f.uid AS tyid, 0 AS comment_id, '关注了你' AS content, f.created AS created "
               "FROM follows f WHERE f.follows_uid = ?";
    }
    // Comments on the user's works and replies to his comments.
    return "SELECT m.uid AS from_uid, m.show_id AS tyid, m.id AS comment_id, m.content AS content, m.created AS created "
           "FROM comments m JOIN shows w ON w.id = m.show_id WHERE (w.uid = ? OR m.to_uid = ?) AND m.uid != ?";
}

std::vector<Json> appMessageArgs(const std::string& type, long long uid) {
    if (type == "comments") return {uid, uid, uid};
    return {uid};
}

// The time the user last read a list of the message centre (0: never).
long long appReadMark(DemoStore& store, long long uid, const std::string& type) {
    auto row = store.row("SELECT value FROM user_settings WHERE uid = ? AND name = ?", {uid, "read_" + type});
    return row ? std::atoll(apiText(*row, "value").c_str()) : 0;
}

// The newest message of the assistant for the user (or for everyone).
std::optional<Json> appNewestAssistantMessage(DemoStore& store, long long uid) {
    return store.row("SELECT * FROM system_messages WHERE (uid = ? OR uid = 0) AND from_uid != ? ORDER BY created DESC, id DESC LIMIT 1",
                     {uid, uid});
}

Json apiMessagesIndex(DemoContext& c, const DemoRequest& r) {
    Json data = Json::object();
    for (const char* type : {"comments", "supports", "fans"}) {
        std::vector<Json> args = appMessageArgs(type, r.uid);
        args.push_back(appReadMark(c.store, r.uid, type));
        data[type] = apiCount(c.store, "SELECT count(*) AS n FROM (" + appMessageSql(type) + ") WHERE created > ?", args);
    }
    data[DEMO_KEY(QMMessageCenterMainModel, myVisitorsCount)] = apiCount(c.store, "SELECT count(*) AS n FROM visitors WHERE uid = ? AND created > ?",
                                  {r.uid, appReadMark(c.store, r.uid, "visitors")});
    if (auto newest = appNewestAssistantMessage(c.store, r.uid)) {
        data[DEMO_KEY(QMMessageCenterMainModel, systemModel)] = Json{{DEMO_KEY(QMMessageCenterSystemModel, identifier), apiId(*newest)},
                                  {DEMO_KEY(QMMessageCenterSystemModel, senderId), apiId(*newest, "from_uid")},
                                  {DEMO_KEY(QMMessageCenterSystemModel, messageStatus), 1},
                                  {DEMO_KEY(QMMessageCenterSystemModel, content), apiText(*newest, "content")},
                                  {DEMO_KEY(QMMessageCenterSystemModel, messageType), apiInt(*newest, "msg_type")},
                                  {DEMO_KEY(QMMessageCenterSystemModel, audioTime), apiInt(*newest, "timelen")},
                                  {DEMO_KEY(QMMessageCenterSystemModel, createTime), apiInt(*newest, "created")}};
    }
    return ok(data);
}

// The conversation with the assistant: the user's messages and the assistant's, newest first.
Json appAssistantMessages(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = apiPage(r, 50);
    auto me = apiUser(c.store, r.uid).value_or(Json::object());
    Json list = Json::array();
    for (const auto& row : c.store.query("SELECT * FROM system_messages WHERE uid = ? OR uid = 0 ORDER BY created DESC, id DESC LIMIT ? OFFSET ?",
                                         {r.uid, rows, start})) {
        const bool mine = apiInt(row, "from_uid") == r.uid;
        const std::string audio = apiText(row, "audio_key");
        // An image-text card (kind 3) carries its title, picture and page.
        auto card = apiInt(row, "msg_type") == 3 ? c.store.row("SELECT * FROM assistant_cards WHERE message_id = ?", {apiInt(row, "id")})
                                                 : std::nullopt;
        list.push_back(Json{{DEMO_KEY(QMMipoChatMessageModel, Id), apiInt(row, "id")},
                            {DEMO_KEY(QMMipoChatMessageModel, from_uid), apiInt(row, "from_uid")},
                            {DEMO_KEY(QMMipoChatMessageModel, status), 1},
                            // A voice row names its file, which the app fetches from the message-file address.
                            {DEMO_KEY(QMMipoChatMessageModel, content), audio.empty() ? apiText(row, "content") : audio},
                            {DEMO_KEY(QMMipoChatMessageModel, messageType), apiInt(row, "msg_type")},
                            {DEMO_KEY(QMMipoChatMessageModel, timeLen), apiInt(row, "timelen")},
                            {DEMO_KEY(QMMipoChatMessageModel, create_time), apiInt(row, "created")},
                            {DEMO_KEY(QMMipoChatMessageModel, sendavatar), mine ? fileURL(r, apiText(me, "avatar_key")) : fileURL(r, kDemoDefaultAvatarKey)},
                            {DEMO_KEY(QMMipoChatMessageModel, sendnickname), mine ? apiText(me, "nickname") : "Mipo"},
                            {DEMO_KEY(QMMipoChatMessageModel, title), card ? apiText(*card, "title") : ""},
                            {DEMO_KEY(QMMipoChatMessageModel, pic), card ? fileURL(r, apiText(*card, "pic_key")) : ""},
                            {DEMO_KEY(QMMipoChatMessageModel, url), card ? r.baseURL + apiText(*card, "url") : ""},
                            {DEMO_KEY(QMMipoChatMessageModel, type), ""},
                            {DEMO_KEY(QMMipoChatMessageModel, uid), std::to_string(apiInt(row, "uid"))},
                            {DEMO_KEY(QMMipoChatMessageModel, sy_status), "1"}});
    }
    return ok(list);
}

// A message to the assistant (0 text, 1 picture, 2 voice: "content" is the stored file's key),
// answered at once by the assistant.
Json appSendToAssistant(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<QMAppEndpoints::ChatSendParams>(r);
    const std::string& content = params.content;
    const auto kind = demoWholeNumber(params.messageType);
    if (!kind || *kind < 0 || *kind > 2) return refused("消息类型不正确");
    const long long type = *kind;
    if (content.empty() || content.size() > 2000) return refused("消息内容不能为空");
    std::string audio;
    if (type != 0) {
        auto file = c.store.row("SELECT uid FROM files WHERE key = ?", {content});
        if (!file || apiInt(*file, "uid") != r.uid) return refused("文件尚未上传");
        if (type == 2) audio = content;
    }
    const long long t = now();
    const long long length =
        std::clamp(params.timeLength.empty() ? 0LL : longLongValue(std::string_view(params.timeLength)), 0LL, 600LL);
    bool done = c.store.transaction([&](FMDatabase& d) {
        return d.executeUpdate("INSERT INTO system_messages (uid, from_uid, content, msg_type, audio_key, timelen, created) VALUES (?, ?, ?, ?, ?, ?, ?)",
                               {r.uid, r.uid, type == 2 ? std::string() : content, type, audio, length, t}) &&
               d.executeUpdate("INSERT INTO system_messages (uid, from_uid, content, created) VALUES (?, 0, ?, ?)",
                               {r.uid, "收到啦！Mipo 会尽快回复你。", t + 1});
    });
    return done ? ok(nullptr, "发送成功") : refused("发送失败，请重试");
}

Json apiSwitch(DemoContext&, const DemoRequest& r) {
    return ok(Json{{DEMO_KEY(QMSwitchApiModel, key), demoParams<QMAppEndpoints::SwitchParams>(r).actionKey}, {DEMO_KEY(QMSwitchApiModel, isopen), 0}});
}

Json apiVersion(DemoContext&, const DemoRequest&) {
    Json data = Json::object();
    data[DEMO_KEY(QMUpdateVerisonModel, version)] = "1.0";
    data[DEMO_KEY(QMUpdateVerisonModel, versionCode)] = "0";
    data[DEMO_KEY(QMUpdateVerisonModel, dubbingExpire)] = "0";
    data[DEMO_KEY(QMUpdateVerisonModel, downloadUrl)] = "";
    data[DEMO_KEY(QMUpdateVerisonModel, isKeyupdate)] = "0";
    data[DEMO_KEY(QMUpdateVerisonModel, info)] = "";
    data[DEMO_KEY(QMUpdateVerisonModel, timeStamp)] = std::to_string(now());
    data[DEMO_KEY(QMUpdateVerisonModel, notReviewStatus)] = 1;
    return ok(data);
}

// The message centre's lists: comments on the user's works, likes of them, new followers. Reading
// a list moves its read mark.
Json apiMessageList(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = apiPage(r);
    const std::string type = r.has("type") ? demoParams<QMAppEndpoints::MessageListParams>(r).type : "comments";
    if (type != "comments" && type != "supports" && type != "fans") return refused("消息类型不正确");
    std::vector<Json> args = appMessageArgs(type, r.uid);
    args.push_back(rows);
    args.push_back(start);
    Json list = Json::array();
    long long index = start;
    for (const auto& row : c.store.query(appMessageSql(type) + " ORDER BY created DESC LIMIT ? OFFSET ?", args)) {
        auto user = apiUser(c.store, apiInt(row, "from_uid")).value_or(Json::object());
        list.push_back(Json{{DEMO_KEY(QMCommonMessageModel, identifier), std::to_string(++index)},
                            {DEMO_KEY(QMCommonMessageModel, userID), apiId(row, "from_uid")},
                            {DEMO_KEY(QMCommonMessageModel, status), 1},
                            {DEMO_KEY(QMCommonMessageModel, desc), apiText(row, "content")},
                            {DEMO_KEY(QMCommonMessageModel, messageType), 0},
                            {"type", type},   // not read by this reply's model
                            {DEMO_KEY(QMCommonMessageModel, extendID), apiId(row, "tyid")},
                            {DEMO_KEY(QMCommonMessageModel, commentID), apiId(row, "comment_id")},
                            {DEMO_KEY(QMCommonMessageModel, time), apiInt(row, "created")},
                            {DEMO_KEY(QMCommonMessageModel, avatarURL), fileURL(r, apiText(user, "avatar_key"))},
                            {DEMO_KEY(QMCommonMessageModel, name), apiText(user, "nickname")},
                            {DEMO_KEY(QMCommonMessageModel, isFollowing), apiFollows(c.store, r.uid, apiInt(row, "from_uid")) ? 1 : 0},
                            {DEMO_KEY(QMCommonMessageModel, isFollowed), apiFollows(c.store, apiInt(row, "from_uid"), r.uid) ? 1 : 0}});
    }
    if (start == 0) {
        c.store.update("INSERT OR REPLACE INTO user_settings (uid, name, value) VALUES (?, ?, ?)", {r.uid, "read_" + type, std::to_string(now())});
    }
    return ok(list);
}

}  // namespace

std::map<std::string, DemoApiEntry> demoAppApis() {
    return {
        {QMProfileEndpoints::messageCenter.route.apiName, apiLoggedIn(apiMessagesIndex)},
        {QMAppEndpoints::messageList.route.apiName, apiLoggedIn(apiMessageList)},
        {QMAppEndpoints::chatMessages.route.apiName, apiLoggedIn(appAssistantMessages)},
        {QMAppEndpoints::chatSend.route.apiName, apiLoggedIn(appSendToAssistant)},
        {QMAppEndpoints::actionHidden.route.apiName, apiOpen(apiSwitch)},
        {QMWorksEndpoints::version.route.apiName, apiOpen(apiVersion)},
    };
}
