// People: a person's page and following.
#include "tools/demo-server/DemoJson.h"

#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>

using namespace demo_reply;
using namespace demo_json;

namespace {

Json apiMemberIndex(DemoContext& c, const DemoRequest& r) {
    long long uid = r.number("member_id", r.uid);
    auto user = apiUser(c.store, uid);
    if (!user) return refused("用户不存在");
    return ok(apiMemberJson(c, r, *user));
}

// --- follows ---

Json apiFollow(DemoContext& c, const DemoRequest& r, bool follow) {
    const long long other = r.number("fans_uid", r.number("member_id", 0));
    if (other == r.uid) return refused("不能关注自己");
    if (!apiUser(c.store, other)) return refused("用户不存在");
    bool done = follow ? c.store.update("INSERT OR IGNORE INTO follows (uid, follows_uid, created) VALUES (?, ?, ?)", {r.uid, other, now()})
                       : c.store.update("DELETE FROM follows WHERE uid = ? AND follows_uid = ?", {r.uid, other});
    return done ? ok(nullptr, follow ? "关注成功" : "已取消关注") : refused("操作失败");
}

}  // namespace

std::map<std::string, DemoApiEntry> demoPeopleApis() {
    return {
        {"member_index", apiOpen(apiMemberIndex)},
        {"fans_add", apiLoggedIn([](DemoContext& c, const DemoRequest& r) { return apiFollow(c, r, true); })},
        {"fans_delete", apiLoggedIn([](DemoContext& c, const DemoRequest& r) { return apiFollow(c, r, false); })},
    };
}
