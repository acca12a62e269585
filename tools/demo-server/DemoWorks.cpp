// Works: a work's page, its comments and likes, shares, a user's works, deleting and pinning;
// the community's sample works.
#include "tools/demo-server/DemoIm.h"
#include "tools/demo-server/DemoJson.h"

#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "src/net/api/QMNetEndpoints.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "src/works/api/QMWorksEndpoints.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

using namespace demo_reply;
using namespace demo_json;
namespace works = QMWorksEndpoints;

namespace {

Json apiShowDetail(DemoContext& c, const DemoRequest& r) {
    const long long id = demoNumber(demoParams<works::ShowDetailParams>(r).showId, r.number("id", 0));
    auto show = apiShowRow(c, id);
    if (!show) return refused("作品不存在或已删除");
    c.store.update("UPDATE shows SET views = views + 1 WHERE id = ?", {id});
    show->operator[]("views") = apiInt(*show, "views") + 1;
    return ok(apiShowJson(c, r, *show));
}

Json apiCommentList(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = apiPage(r, 10);
    Json list = Json::array();
    for (auto& comment : apiCommentJsons(c, r,
                                         c.store.query("SELECT * FROM comments WHERE show_id = ? AND pid = 0 ORDER BY id DESC LIMIT ? OFFSET ?",
                                                       {demoNumber(demoParams<works::CommentPageParams>(r).showId), rows, start}),
                                         true)) {
        list.push_back(std::move(comment));
    }
    return ok(std::move(list));
}

Json apiCommentAdd(DemoContext& c, const DemoRequest& r, bool reply) {
    long long showId = demoNumber(demoParams<works::CommentAddParams>(r).showId);
    long long pid = 0, toUid = 0;
    if (reply) {
        auto parent = c.store.row("SELECT * FROM comments WHERE id = ?", {demoNumber(demoParams<works::CommentReplyParams>(r).commentId)});
        if (!parent) return refused("评论不存在");
        showId = apiInt(*parent, "show_id");
        // A reply to a reply hangs under the same top comment.
        pid = apiInt(*parent, "pid") != 0 ? apiInt(*parent, "pid") : apiInt(*parent, "id");
        toUid = apiInt(*parent, "uid");
    }
    if (!apiShowRow(c, showId)) return refused("作品不存在或已删除");
    const auto body = demoParams<works::CommentBody>(r);
    const std::string& text = body.text;
    const std::string audio = apiUploadedKey(body.audio.value_or(""));
    if (text.empty() && audio.empty()) return refused("评论内容不能为空");
    if (text.size() > 2000) return refused("评论太长了");
    long long id = 0;
    bool stored = c.store.transaction([&](FMDatabase& d) {
        if (!d.executeUpdate("INSERT INTO comments (show_id, uid, pid, to_uid, content, audio_key, audio_len, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                             {showId, r.uid, pid, toUid, text, audio, body.audioTime.value_or(""), now()})) {
            return false;
        }
        id = d.lastInsertRowId();
        return true;
    });
    if (!stored) return refused("评论失败，请重试");
    if (auto show = apiShowRow(c, showId)) demoNotify(c.store, reply ? toUid : apiInt(*show, "uid"), r.uid, DemoNotice::Comment, showId, text);
    auto row = c.store.row("SELECT * FROM comments WHERE id = ?", {id});
    return ok(row ? apiCommentJson(c, r, *row, false) : Json::object(), "评论成功");
}

Json apiCommentDelete(DemoContext& c, const DemoRequest& r) {
    const long long id = demoNumber(demoParams<works::CommentDeleteParams>(r).commentId);
    auto comment = c.store.row("SELECT * FROM comments WHERE id = ?", {id});
    if (!comment) return refused("评论不存在");
    auto show = apiShowRow(c, apiInt(*comment, "show_id"));
    const bool mine = apiInt(*comment, "uid") == r.uid || (show && apiInt(*show, "uid") == r.uid);
    if (!mine) return refused("只能删除自己的评论");
    bool done = c.store.transaction([&](FMDatabase& d) {
        return d.executeUpdate("DELETE FROM comments WHERE pid = ?", {id}) && d.executeUpdate("DELETE FROM comments WHERE id = ?", {id});
    });
    return done ? ok(nullptr, "删除成功") : refused("删除失败");
}

// The like is the request layer's request, its parameters written by the caller: read as they come.
Json apiSupport(DemoContext& c, const DemoRequest& r) {
    const long long id = r.number("show_id", 0);
    if (!apiShowRow(c, id)) return refused("作品不存在或已删除");
    const bool like = r.text("type", "1") != "0";
    bool done = like ? c.store.update("INSERT OR IGNORE INTO supports (show_id, uid, created) VALUES (?, ?, ?)", {id, r.uid, now()})
                     : c.store.update("DELETE FROM supports WHERE show_id = ? AND uid = ?", {id, r.uid});
    if (done && like)
        if (auto show = apiShowRow(c, id)) demoNotify(c.store, apiInt(*show, "uid"), r.uid, DemoNotice::Like, id);
    return done ? ok(nullptr, like ? "点赞成功" : "已取消点赞") : refused("操作失败");
}

Json apiCheckSupport(DemoContext& c, const DemoRequest& r) {
    bool supported =
        c.store.row("SELECT 1 AS yes FROM supports WHERE show_id = ? AND uid = ?", {demoNumber(demoParams<works::ShowParams>(r).showId), r.uid})
            .has_value();
    return ok(Json{{"is_support", supported ? 1 : 0}});
}

Json apiShares(DemoContext& c, const DemoRequest& r) {
    if (!apiShowRow(c, demoNumber(demoParams<works::ShareCountParams>(r).showId))) return refused("作品不存在或已删除");
    return ok(nullptr);
}

// --- my works ---

// The member is read from "member_id" alone, as the person page sends it: the user's own lists
// send their "uid" beside it, and "uid" is every request's signed-in user. Without one the
// list is the user's.
long long worksMember(const DemoRequest& r) { return demoNumber(demoParams<QMPeopleEndpoints::MemberParams>(r).memberId, r.uid); }

Json apiMyShows(DemoContext& c, const DemoRequest& r) {
    const long long member = worksMember(r);
    return ok(apiShowList(c, r, "WHERE uid = ?", {member}, "top DESC, created DESC, id DESC"));
}

Json apiMyTopShows(DemoContext& c, const DemoRequest& r) {
    const long long member = worksMember(r);
    return ok(apiShowList(c, r, "WHERE uid = ? AND top = 1", {member}));
}

Json apiShowDelete(DemoContext& c, const DemoRequest& r) {
    const long long id = demoNumber(demoParams<works::ShowParams>(r).showId);
    auto show = apiShowRow(c, id);
    if (!show || apiInt(*show, "uid") != r.uid) return refused("只能删除自己的作品");
    bool done = c.store.transaction([&](FMDatabase& d) {
        return d.executeUpdate("DELETE FROM comments WHERE show_id = ?", {id}) &&
               d.executeUpdate("DELETE FROM supports WHERE show_id = ?", {id}) && d.executeUpdate("DELETE FROM shows WHERE id = ?", {id});
    });
    return done ? ok(nullptr, "删除成功") : refused("删除失败");
}

Json apiShowTop(DemoContext& c, const DemoRequest& r, bool top) {
    const long long id = demoNumber(demoParams<works::ShowParams>(r).showId);
    auto show = apiShowRow(c, id);
    if (!show || apiInt(*show, "uid") != r.uid) return refused("只能置顶自己的作品");
    bool done = c.store.update("UPDATE shows SET top = ? WHERE id = ?", {top ? 1 : 0, id});
    return done ? ok(nullptr, top ? "置顶成功" : "已取消置顶") : refused("操作失败");
}

// The comments of a work in the older form: each top comment with its replies, every reply
// naming the top comment it hangs under ("first_id"). The older client sends its caller's
// dictionary, so its keys are read as they come.
Json worksCommentsOlder(DemoContext& c, const DemoRequest& r) {
    if (!r.isWhole("show_id")) return refused("参数错误");
    if (!apiShowRow(c, r.number("show_id"))) return refused("作品不存在或已删除");
    auto [start, rows] = apiPage(r, 10);
    Json list = Json::array();
    for (auto& comment : apiCommentJsons(c, r,
                                         c.store.query("SELECT * FROM comments WHERE show_id = ? AND pid = 0 ORDER BY id DESC LIMIT ? OFFSET ?",
                                                       {r.number("show_id"), rows, start}),
                                         true)) {
        comment["first_id"] = comment["id"];
        for (auto& reply : comment["reply"]) reply["first_id"] = comment["id"];
        list.push_back(std::move(comment));
    }
    return ok(std::move(list));
}

// Recommending a work to the best works: once per user and work; the best list shows it first.
Json worksRecommend(DemoContext& c, const DemoRequest& r) {
    const auto id = demoWholeNumber(demoParams<works::ShowParams>(r).showId);
    if (!id) return refused("参数错误");
    if (!apiShowRow(c, *id)) return refused("作品不存在或已删除");
    if (c.store.row("SELECT 1 AS yes FROM show_recommends WHERE show_id = ? AND uid = ?", {*id, r.uid})) return refused("你已经推荐过了");
    if (!c.store.update("INSERT INTO show_recommends (show_id, uid, created) VALUES (?, ?, ?)", {*id, r.uid, now()})) {
        return refused("推荐失败，请重试");
    }
    return ok(nullptr, "推荐成功");
}

}  // namespace

std::map<std::string, DemoApiEntry> demoWorksApis() {
    return {
        {works::showDetail.route.apiName, apiOpen(apiShowDetail)},
        {works::commentList.route.apiName, apiOpen(apiCommentList)},
        {works::commentListV313.route.apiName, apiOpen(worksCommentsOlder)},
        {works::workRecommend.route.apiName, apiLoggedIn(worksRecommend)},
        {works::commentAdd.route.apiName, apiLoggedIn([](DemoContext& c, const DemoRequest& r) { return apiCommentAdd(c, r, false); })},
        {works::commentReply.route.apiName, apiLoggedIn([](DemoContext& c, const DemoRequest& r) { return apiCommentAdd(c, r, true); })},
        {works::commentDelete.route.apiName, apiLoggedIn(apiCommentDelete)},
        {QMNetEndpoints::showSupport.route.apiName, apiLoggedIn(apiSupport)},
        {works::checkSupport.route.apiName, apiLoggedIn(apiCheckSupport)},
        {works::workShareCount.route.apiName, apiOpen(apiShares)},
        {works::personWorks.route.apiName, apiOpen(apiMyShows)},
        {works::memberShows.route.apiName, apiOpen(apiMyShows)},
        {works::personTopWorks.route.apiName, apiOpen(apiMyTopShows)},
        {works::showDelete.route.apiName, apiLoggedIn(apiShowDelete)},
        {works::placeTop.route.apiName, apiLoggedIn([](DemoContext& c, const DemoRequest& r) { return apiShowTop(c, r, true); })},
        {works::cancelTop.route.apiName, apiLoggedIn([](DemoContext& c, const DemoRequest& r) { return apiShowTop(c, r, false); })},
    };
}

namespace {

// A sample work: its author, course, scores (total, accuracy, fluency, integrity), views, age
// in hours, the people who liked it and its comments (author, text, the comment it answers).
struct SeedWork {
    long long uid;
    long long courseId;
    long long total, accuracy, fluency, integrity;
    long long views;
    long long hoursAgo;
    std::vector<long long> likers;
    std::vector<std::tuple<long long, const char*, int>> comments;   // (uid, text, index of the comment answered or -1)
};

// Works of the community's people on the sample courses, from today back to last month, so the
// hot list, the rankings of the day, the week and all time and the feeds have rows. Today's
// have fewer likes than Lucy's first work, which stays the day's favourite.
const std::vector<SeedWork>& seedWorks() {
    static const std::vector<SeedWork> works = {
        {1003, 2, 95, 96, 94, 95, 86, 2, {1005, 1006}, {{1002, "语气太到位了！", -1}, {1003, "谢谢，多练了几遍", 0}}},
        {1004, 3, 82, 84, 80, 83, 40, 6, {1003}, {{1006, "车站那句很自然", -1}}},
        {1005, 2, 78, 80, 75, 79, 25, 10, {}, {}},
        {1006, 3, 90, 91, 88, 92, 120, 30, {1002, 1003, 1004, 1005}, {{1004, "Great pronunciation!", -1}}},
        {1003, 3, 92, 93, 90, 93, 200, 75, {1002, 1004, 1005, 1006}, {{1005, "向你学习！", -1}, {1002, "好听", -1}}},
        {1004, 2, 76, 78, 72, 77, 15, 100, {1006}, {}},
        {1005, 3, 85, 86, 83, 86, 60, 140, {1003, 1004}, {{1003, "进步很大", -1}}},
        {1006, 2, 88, 89, 86, 90, 150, 290, {1002, 1003, 1004, 1005}, {{1002, "Lovely voice!", -1}, {1006, "Thank you!", 0}}},
        {1003, 2, 89, 90, 87, 90, 310, 500, {1002, 1004, 1005, 1006}, {{1004, "老师配得真好", -1}}},
        {1004, 3, 80, 82, 77, 81, 33, 620, {1005}, {}},
    };
    return works;
}

// Lucy's first work is liked by the community's people.
const std::vector<long long>& firstWorkLikers() {
    static const std::vector<long long> likers = {1004, 1005, 1006};
    return likers;
}

// Who follows whom besides the first start's follows, so the follow feeds have rows.
const std::vector<std::pair<long long, long long>>& seedFollows() {
    static const std::vector<std::pair<long long, long long>> follows = {{1003, 1004}, {1003, 1006}, {1002, 1003}};
    return follows;
}

}  // namespace

bool demoSeedWorks(DemoStore& store, const std::function<void(const std::string&)>& log, std::string* error) {
    if (store.row("SELECT value FROM meta WHERE key = 'works_seeded'", {})) return true;
    // The sample people as the seeding made them: an id that a registered user holds in an older
    // folder is his, and nothing is written in his name.
    std::set<long long> users, courses;
    for (const auto& user : store.query("SELECT id, mobile FROM users WHERE id BETWEEN 1001 AND 1099", {})) {
        const long long id = apiInt(user, "id");
        if (apiText(user, "mobile") == std::to_string(13800000000LL + id - 1000)) users.insert(id);
    }
    for (const auto& course : store.query("SELECT id FROM courses", {})) courses.insert(apiInt(course, "id"));
    const long long at = now();
    const bool ok = store.transaction([&](FMDatabase& d) {
        auto like = [&](long long show, long long uid, long long created) {
            return !users.count(uid) ||
                   d.executeUpdate("INSERT OR IGNORE INTO supports (show_id, uid, created) VALUES (?, ?, ?)", {show, uid, created});
        };
        if (auto first = d.executeQuery("SELECT id, created FROM shows WHERE id = 1 AND uid = 1002"); first && !first->empty()) {
            for (long long uid : firstWorkLikers()) {
                if (!like(1, uid, apiInt(first->front(), "created") + 60 * (uid - 1000))) return false;
            }
        }
        for (const auto& w : seedWorks()) {
            if (!users.count(w.uid) || !courses.count(w.courseId)) continue;
            const long long created = at - w.hoursAgo * 3600;
            // The course's clip stands for the dubbing, as for the first sample work.
            const std::string score = std::to_string(w.total) + "," + std::to_string(w.accuracy) + "," + std::to_string(w.fluency) + "," +
                                      std::to_string(w.integrity);
            if (!d.executeUpdate("INSERT INTO shows (uid, course_id, video_key, audio_key, score, total, accuracy, fluency, integrity, "
                                 "views, created) VALUES (?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?)",
                                 {w.uid, w.courseId, "clips/" + std::to_string(w.courseId) + "/video.mp4", score, w.total, w.accuracy,
                                  w.fluency, w.integrity, w.views, created})) {
                return false;
            }
            const long long show = d.lastInsertRowId();
            for (std::size_t i = 0; i < w.likers.size(); ++i) {
                if (!like(show, w.likers[i], created + 600 * static_cast<long long>(i + 1))) return false;
            }
            std::vector<long long> commentIds;
            for (std::size_t i = 0; i < w.comments.size(); ++i) {
                const auto& [uid, text, answers] = w.comments[i];
                const long long parent = answers >= 0 && answers < static_cast<int>(commentIds.size()) ? commentIds[std::size_t(answers)] : 0;
                long long toUid = 0;
                if (parent != 0) toUid = std::get<0>(w.comments[std::size_t(answers)]);
                if (!users.count(uid)) {
                    commentIds.push_back(0);
                    continue;
                }
                if (!d.executeUpdate("INSERT INTO comments (show_id, uid, pid, to_uid, content, created) VALUES (?, ?, ?, ?, ?, ?)",
                                     {show, uid, parent, toUid, std::string(text), created + 900 * static_cast<long long>(i + 1)})) {
                    return false;
                }
                commentIds.push_back(d.lastInsertRowId());
            }
        }
        for (const auto& [uid, follows] : seedFollows()) {
            if (users.count(uid) && users.count(follows) &&
                !d.executeUpdate("INSERT OR IGNORE INTO follows (uid, follows_uid, created) VALUES (?, ?, ?)", {uid, follows, at - 86400 * 3})) {
                return false;
            }
        }
        return d.executeUpdate("INSERT OR REPLACE INTO meta (key, value) VALUES ('works_seeded', '1')");
    });
    if (!ok) {
        if (error) *error = "the sample works cannot be stored in " + store.databasePath();
        return false;
    }
    if (log) log("seeded " + std::to_string(seedWorks().size()) + " more sample works");
    return true;
}
