// The rankings tab's lists: the following feed.
#include "tools/demo-server/DemoJson.h"

#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>

using namespace demo_reply;
using namespace demo_json;

namespace {

// The following feed: works of the people the viewer follows, newest first, each a feed item
// holding the work.
Json apiFollowFeeds(DemoContext& c, const DemoRequest& r) {
    Json list = Json::array();
    const std::string where = "WHERE uid IN (SELECT follows_uid FROM follows WHERE uid = ?)";
    for (const auto& row : c.store.query("SELECT id, created FROM shows " + where + " ORDER BY created DESC, id DESC LIMIT ? OFFSET ?",
                                         {r.uid, apiPage(r).second, apiPage(r).first})) {
        auto show = c.store.row("SELECT * FROM shows WHERE id = ?", {apiInt(row, "id")});
        if (!show) continue;
        Json work = apiShowJson(c, r, *show);
        Json feed = Json::object();
        feed["id"] = work["id"];
        feed["uid"] = work["uid"];
        feed["user_number"] = work["uid"];
        feed["nickname"] = work["nickname"];
        feed["avatar"] = work["avatar"];
        feed["is_talent"] = "0";
        feed["dav"] = "0";
        feed["is_vip"] = 0;
        feed["create_time"] = apiInt(row, "created");
        feed["type"] = "show";
        feed["is_following"] = 1;
        feed["is_follow"] = work["is_follow"] == "1" ? 1 : 0;
        feed["lon"] = 0;
        feed["lat"] = 0;
        feed["info"] = work;
        list.push_back(Json{{"module", "feeds"}, {"feeds", feed}});
    }
    return ok(list);
}

}  // namespace

std::map<std::string, DemoApiEntry> demoRanksApis() {
    return {
        {"feeds_follow", apiLoggedIn(apiFollowFeeds)},
    };
}
