// The app's own requests: the switches, the version check and the message centre (its summary
// and its lists of comments, likes and new followers).
#include "tools/demo-server/DemoJson.h"

#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>

using namespace demo_reply;
using namespace demo_json;

namespace {

Json apiMessagesIndex(DemoContext& c, const DemoRequest& r) {
    Json data = Json::object();
    data["comments"] = "0";
    data["supports"] = "0";
    data["fans"] = std::to_string(apiCount(c.store, "SELECT count(*) AS n FROM follows WHERE follows_uid = ?", {r.uid}));
    data["unvisitors"] = "0";
    data["msg_system"] = Json{{"id", "1"},
                              {"from_uid", "0"},
                              {"status", "1"},
                              {"content", "欢迎来到 Larkwell 演示服务器"},
                              {"msg_type", "0"},
                              {"timelen", "0"},
                              {"create_time", dateText(now())}};
    return ok(data);
}

Json apiSwitch(DemoContext&, const DemoRequest& r) {
    return ok(Json{{"key", r.text("actionkey")}, {"isopen", 0}});
}

Json apiVersion(DemoContext&, const DemoRequest&) {
    Json data = Json::object();
    data["version"] = "1.0";
    data["versioncode"] = "0";
    data["upload_expire"] = "0";
    data["download"] = "";
    data["keyupdate"] = "0";
    data["info"] = "";
    data["timestamp"] = std::to_string(now());
    data["needshow"] = 1;
    return ok(data);
}

// The message centre's lists: comments on the user's works, likes of them, new followers.
Json apiMessageList(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = apiPage(r);
    const std::string type = r.text("type", "comments");
    std::string sql;
    if (type == "supports") {
        sql = "SELECT s.uid AS from_uid, s.show_id AS tyid, 0 AS comment_id, '赞了你的作品' AS content, s.created AS created "
              "FROM supports s JOIN shows w ON w.id = s.show_id WHERE w.uid = ? AND s.uid != w.uid";
    } else if (type == "fans") {
        sql = "SELECT f.uid AS from_uid, f.uid AS tyid, 0 AS comment_id, '关注了你' AS content, f.created AS created "
              "FROM follows f WHERE f.follows_uid = ?";
    } else {
        sql = "SELECT m.uid AS from_uid, m.show_id AS tyid, m.id AS comment_id, m.content AS content, m.created AS created "
              "FROM comments m JOIN shows w ON w.id = m.show_id WHERE w.uid = ? AND m.uid != w.uid";
    }
    Json list = Json::array();
    long long index = start;
    for (const auto& row : c.store.query(sql + " ORDER BY created DESC LIMIT ? OFFSET ?", {r.uid, rows, start})) {
        auto user = apiUser(c.store, apiInt(row, "from_uid")).value_or(Json::object());
        list.push_back(Json{{"id", std::to_string(++index)},
                            {"from_uid", apiId(row, "from_uid")},
                            {"status", "1"},
                            {"content", apiText(row, "content")},
                            {"msg_type", "0"},
                            {"type", type},
                            {"tyid", apiId(row, "tyid")},
                            {"comment_id", apiId(row, "comment_id")},
                            {"create_time", dateText(apiInt(row, "created"))},
                            {"avatar", fileURL(r, apiText(user, "avatar_key"))},
                            {"nickname", apiText(user, "nickname")},
                            {"is_following", apiFollows(c.store, r.uid, apiInt(row, "from_uid")) ? "1" : "0"},
                            {"is_follow", apiFollows(c.store, apiInt(row, "from_uid"), r.uid) ? "1" : "0"}});
    }
    return ok(list);
}

}  // namespace

std::map<std::string, DemoApiEntry> demoAppApis() {
    return {
        {"messages_index", apiLoggedIn(apiMessagesIndex)},
        {"messages_msglist", apiLoggedIn(apiMessageList)},
        {"basic_actionhiden", apiOpen(apiSwitch)},
        {"show_getVersion", apiOpen(apiVersion)},
    };
}
