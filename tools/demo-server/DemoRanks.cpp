// The rankings tab: the rank lists (popularity and high score, today, this week or all time, per
// course; the clock-in rank), the best works, the feeds (following, latest, nearby) and the
// latest works lists.
#include "tools/demo-server/DemoJson.h"

#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "src/ranks/api/QMConcernFeedModel.h"
#include "src/ranks/api/QMLatestFeedModel.h"
#include "src/ranks/api/QMRankEndpoints.h"
#include "src/ranks/api/QMRankModels.h"
#include "tools/demo-server/DemoReplyKey.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>
#include <map>
#include <utility>

using namespace demo_reply;
using namespace demo_json;

namespace {

// Where a work was made: the place it was sent from, else the centre of its author's city
// (Beijing when he names none), each author a few hundred metres from the next, so that the
// nearby feed measures from the viewer to each. Longitude and latitude in degrees, from the
// work's facts (apiShowFacts).
std::pair<double, double> ranksPlaceOf(const Json& show, const Json& facts) {
    static const std::map<long long, std::pair<double, double>> centres = {
        {110100, {116.4074, 39.9042}}, {310100, {121.4737, 31.2304}}, {440100, {113.2644, 23.1291}},
        {440300, {114.0579, 22.5431}}, {330100, {120.1551, 30.2741}}, {510100, {104.0668, 30.5728}},
        {420100, {114.3055, 30.5928}}, {320100, {118.7969, 32.0603}},
    };
    if (!isNull(jsonAt(facts, "lon")) && !isNull(jsonAt(facts, "lat"))) {
        return {doubleValue(jsonAt(facts, "lon")), doubleValue(jsonAt(facts, "lat"))};
    }
    const long long uid = apiInt(show, "uid");
    const long long area = apiInt(facts, "area");
    const auto centre = centres.count(area) ? centres.at(area) : centres.at(110100);
    return {centre.first, centre.second + double(uid % 10) * 0.004};
}

// The span of a rank: 1 today, 2 this week, 3 (or anything else) all time; the earliest time in.
long long ranksSince(long long timeType) {
    const long long t = now();
    const long long today = (t + 8 * 3600) / 86400 * 86400 - 8 * 3600;
    if (timeType == 1) return today;
    if (timeType == 2) return today - 6 * 86400;
    return 0;
}

// The popularity (likes, then views) or high-score rank of works, optionally of one course. The
// viewer's own best place comes as "top_info".
Json ranksWorks(DemoContext& c, const DemoRequest& r) {
    for (const char* name : {"time_type", "ranking_type", "course_id", "area_id"}) {
        if (r.has(name) && !r.text(name).empty() && !r.isWhole(name)) return refused("参数错误");
    }
    const long long type = r.number("ranking_type", 0);
    if (type < 0 || type > 1) return refused("参数错误");
    std::string where = "WHERE s.created >= ?";
    std::vector<Json> args = {ranksSince(r.number("time_type", 1))};
    if (long long course = r.number("course_id", 0)) {
        where += " AND s.course_id = ?";
        args.push_back(course);
    }
    // A city's rank: the works of people who live there.
    if (long long area = r.number("area_id", 0)) {
        where += " AND s.uid IN (SELECT uid FROM user_profile WHERE area = ?)";
        args.push_back(area);
    }
    // Works of equal place stand in the order they were made in (their ids).
    const std::string order = type == 1 ? "total DESC, created DESC, id" : "likes DESC, views DESC, created DESC, id";
    const std::string ranked = "SELECT s.*, (SELECT count(*) FROM supports p WHERE p.show_id = s.id) AS likes FROM shows s " + where;
    auto [start, rows] = apiPage(r, 10);
    // The page's works, ranked and cut by the query, read together.
    std::vector<Json> pageArgs = args;
    pageArgs.push_back(rows);
    pageArgs.push_back(start);
    std::vector<Json> works = apiShowJsons(c, r, c.store.query(ranked + " ORDER BY " + order + " LIMIT ? OFFSET ?", pageArgs));
    Json list = Json::array();
    for (std::size_t i = 0; i < works.size(); ++i) {
        works[i]["rank"] = start + static_cast<long long>(i) + 1;
        list.push_back(std::move(works[i]));
    }
    // The viewer's best place: his first work in the same order.
    Json top = Json{{DEMO_KEY(QMRankTopInfoModel, isVIP), 0}, {DEMO_KEY(QMRankTopInfoModel, ranking), "0"}, {DEMO_KEY(QMRankTopInfoModel, rankingValue), 0}, {DEMO_KEY(QMRankTopInfoModel, tips), "快去配音冲榜吧"}};
    if (r.uid != 0) {
        std::vector<Json> mineArgs = args;
        mineArgs.push_back(r.uid);
        auto mine = c.store.row("SELECT id, total, likes, place FROM (SELECT id, uid, total, likes, row_number() OVER (ORDER BY " + order +
                                    ") AS place FROM (" + ranked + ")) WHERE uid = ? ORDER BY place LIMIT 1",
                                mineArgs);
        if (mine) {
            top = Json{{DEMO_KEY(QMRankTopInfoModel, isVIP), 0},
                       {DEMO_KEY(QMRankTopInfoModel, ranking), std::to_string(apiInt(*mine, "place"))},
                       {DEMO_KEY(QMRankTopInfoModel, rankingValue), type == 1 ? apiInt(*mine, "total") : apiInt(*mine, "likes")},
                       {DEMO_KEY(QMRankTopInfoModel, show_id), apiInt(*mine, "id")},
                       {DEMO_KEY(QMRankTopInfoModel, tips), "继续加油"}};
        }
    }
    return ok(Json{{DEMO_KEY(QMRankMainModel, topInfoModel), std::move(top)}, {DEMO_KEY(QMRankMainModel, items), std::move(list)}});
}

// The clock-in rank: the learners with the most days, each row the learner with "day".
Json ranksClockIn(DemoContext& c, const DemoRequest& r) {
    if (r.has("area_id") && !r.text("area_id").empty() && !r.isWhole("area_id")) return refused("参数错误");
    auto [start, rows] = apiPage(r, 10);
    const long long area = r.number("area_id", 0);
    auto all = area == 0 ? c.store.query("SELECT uid, count(*) AS days, max(created) AS last FROM signs GROUP BY uid ORDER BY days DESC, last", {})
                         : c.store.query("SELECT uid, count(*) AS days, max(created) AS last FROM signs WHERE uid IN "
                                         "(SELECT uid FROM user_profile WHERE area = ?) GROUP BY uid ORDER BY days DESC, last",
                                         {area});
    Json list = Json::array();
    Json top = Json{{DEMO_KEY(QMRankTopInfoModel, isVIP), 0}, {DEMO_KEY(QMRankTopInfoModel, ranking), "0"}, {DEMO_KEY(QMRankTopInfoModel, rankingValue), 0}, {DEMO_KEY(QMRankTopInfoModel, tips), "今天打卡了吗？"}};
    for (std::size_t i = 0; i < all.size(); ++i) {
        const long long uid = apiInt(all[i], "uid");
        auto user = apiUser(c.store, uid);
        if (!user) continue;
        if (static_cast<long long>(i) >= start && static_cast<long long>(list.size()) < rows) {
            Json j = Json::object();
            j[DEMO_KEY(QMRankListModel, identifier)] = std::to_string(uid);
            j[DEMO_KEY(QMRankListModel, uid)] = std::to_string(uid);
            j[DEMO_KEY(QMRankListModel, nickname)] = apiText(*user, "nickname");
            j[DEMO_KEY(QMRankListModel, avatar)] = fileURL(r, apiText(*user, "avatar_key"));
            j["day"] = apiInt(all[i], "days");   // not read by this reply's model
            j["rank"] = static_cast<long long>(i + 1);   // not read by this reply's model
            j["create_time"] = dateText(apiInt(all[i], "last"));   // not read by this reply's model
            j["is_following"] = apiFollows(c.store, r.uid, uid) ? 1 : 0;   // not read by this reply's model
            j["is_follow"] = apiFollows(c.store, uid, r.uid) ? 1 : 0;   // not read by this reply's model
            list.push_back(j);
        }
        if (uid == r.uid) {
            top = Json{{DEMO_KEY(QMRankTopInfoModel, isVIP), 0}, {DEMO_KEY(QMRankTopInfoModel, ranking), std::to_string(i + 1)}, {DEMO_KEY(QMRankTopInfoModel, rankingValue), apiInt(all[i], "days")}, {DEMO_KEY(QMRankTopInfoModel, tips), "坚持就是胜利"}};
        }
    }
    return ok(Json{{DEMO_KEY(QMRankMainModel, topInfoModel), top}, {DEMO_KEY(QMRankMainModel, items), list}});
}

// The best works: the most recommended, then the most liked of all time.
Json ranksBest(DemoContext& c, const DemoRequest& r) {
    return ok(apiShowList(c, r, "", {},
                          "(SELECT count(*) FROM show_recommends m WHERE m.show_id = shows.id) DESC, "
                          "(SELECT count(*) FROM supports p WHERE p.show_id = shows.id) DESC, views DESC, created DESC"));
}

// Feed items holding works, as the feeds read them.
std::vector<Json> ranksFeedItems(DemoContext& c, const DemoRequest& r, const std::vector<Json>& shows) {
    const auto facts = apiShowFacts(c.store, r.uid, shows);
    auto works = apiShowJsons(c, r, shows, facts);
    const Json none = Json::object();
    std::vector<Json> items;
    items.reserve(shows.size());
    for (std::size_t i = 0; i < shows.size(); ++i) {
        const Json& show = shows[i];
        Json& work = works[i];
        const long long uid = apiInt(show, "uid");
        const auto found = facts.find(apiInt(show, "id"));
        const Json& fact = found == facts.end() ? none : found->second;
        Json feed = Json::object();
        feed[DEMO_KEY(QMLatestFeedModel, identifier)] = work["id"];
        feed[DEMO_KEY(QMLatestFeedModel, userID)] = work["uid"];
        feed[DEMO_KEY(QMLatestFeedModel, tvmID)] = std::to_string(100000 + uid);
        feed[DEMO_KEY(QMLatestFeedModel, nickname)] = work["nickname"];
        feed[DEMO_KEY(QMLatestFeedModel, avatarUrl)] = work["avatar"];
        // The feeds' items give the author's talent status as text ("0" to "3"), as they are read.
        feed[DEMO_KEY(QMLatestFeedModel, talentStatus)] = std::to_string(apiInt(fact, "talent"));
        feed[DEMO_KEY(QMLatestFeedModel, dav)] = "";
        feed[DEMO_KEY(QMLatestFeedModel, isVIP)] = 0;
        feed[DEMO_KEY(QMLatestFeedModel, createTime)] = apiInt(show, "created");
        feed[DEMO_KEY(QMLatestFeedModel, type)] = "show";
        feed[DEMO_KEY(QMLatestFeedModel, isFollowing)] = r.uid != 0 && uid != 0 && apiInt(fact, "following") != 0;
        feed[DEMO_KEY(QMLatestFeedModel, isFollowed)] = r.uid != 0 && uid != 0 && apiInt(fact, "follower") != 0;
        const auto [lon, lat] = ranksPlaceOf(show, fact);
        feed[DEMO_KEY(QMLatestFeedModel, longitude)] = lon;
        feed[DEMO_KEY(QMLatestFeedModel, latitude)] = lat;
        feed[DEMO_KEY(QMLatestFeedModel, detailDic)] = std::move(work);
        items.push_back(std::move(feed));
    }
    return items;
}

// The following feed: works of the people the viewer follows, newest first, each a feed item
// holding the work.
Json apiFollowFeeds(DemoContext& c, const DemoRequest& r) {
    Json list = Json::array();
    // The works of those the viewer follows, and his own among them: a work he has just
    // published stands at the top of his feed.
    const std::string where = "WHERE uid = ? OR uid IN (SELECT follows_uid FROM follows WHERE uid = ?)";
    const auto shows = c.store.query("SELECT * FROM shows " + where + " ORDER BY created DESC, id DESC LIMIT ? OFFSET ?",
                                     {r.uid, r.uid, apiPage(r).second, apiPage(r).first});
    for (auto& feed : ranksFeedItems(c, r, shows)) {
        // This feed's items number their authors by id and give the follow marks as numbers.
        feed["user_number"] = feed["uid"];
        feed["is_following"] = 1;   // followed, or the viewer's own: no follow button
        feed["is_follow"] = feed["is_follow"].get<bool>() ? 1 : 0;
        list.push_back(Json{{DEMO_KEY(QMConcernFeedModel, type), "feeds"}, {DEMO_KEY(QMConcernFeedModel, feedModel), std::move(feed)}});
    }
    return ok(std::move(list));
}

// The latest feed (everyone's works) and the nearby one (each work where its author lives).
Json ranksLatestFeeds(DemoContext& c, const DemoRequest& r) {
    if ((r.has("lon") && longLongValue(std::string_view(r.text("lon"))) > 180) ||
        (r.has("lat") && longLongValue(std::string_view(r.text("lat"))) > 90)) {
        return refused("位置不正确");
    }
    auto [start, rows] = apiPage(r, 10);
    Json list = Json::array();
    for (auto& item : ranksFeedItems(c, r, c.store.query("SELECT * FROM shows ORDER BY created DESC, id DESC LIMIT ? OFFSET ?", {rows, start}))) {
        list.push_back(std::move(item));
    }
    return ok(std::move(list));
}

// The latest works lists: of the people followed, nearby, everyone's, a group's members'.
Json ranksLatestWorks(DemoContext& c, const DemoRequest& r, const std::string& kind) {
    if (kind == "follow") {
        if (r.uid == 0) return refused("请先登录");
        return ok(apiShowList(c, r, "WHERE uid IN (SELECT follows_uid FROM follows WHERE uid = ?)", {r.uid}));
    }
    if (kind == "group") {
        if (!r.isWhole("group_id")) return refused("参数错误");
        if (!c.store.row("SELECT id FROM study_groups WHERE id = ?", {r.number("group_id")})) return refused("小组不存在");
        return ok(apiShowList(c, r, "WHERE uid IN (SELECT uid FROM group_members WHERE group_id = ?)", {r.number("group_id")}));
    }
    return ok(apiShowList(c, r, "", {}));
}

}  // namespace

std::map<std::string, DemoApiEntry> demoRanksApis() {
    return {
        {QMRankEndpoints::followFeeds.route.apiName, apiLoggedIn(apiFollowFeeds)},
        {QMRankEndpoints::countryFeeds.route.apiName, apiOpen(ranksLatestFeeds)},
        {QMRankEndpoints::nearFeeds.route.apiName, apiOpen(ranksLatestFeeds)},
        {QMRankEndpoints::showRank.route.apiName, apiOpen(ranksWorks)},
        {QMRankEndpoints::signRank.route.apiName, apiOpen(ranksClockIn)},
        {QMRankEndpoints::bestShows.route.apiName, apiOpen(ranksBest)},
        {QMRankEndpoints::followShows.route.apiName, apiOpen([](DemoContext& c, const DemoRequest& r) { return ranksLatestWorks(c, r, "follow"); })},
        {QMRankEndpoints::nearShows.route.apiName, apiOpen([](DemoContext& c, const DemoRequest& r) { return ranksLatestWorks(c, r, "near"); })},
        {QMRankEndpoints::countryShows.route.apiName, apiOpen([](DemoContext& c, const DemoRequest& r) { return ranksLatestWorks(c, r, "all"); })},
        {QMRankEndpoints::groupShows.route.apiName, apiOpen([](DemoContext& c, const DemoRequest& r) { return ranksLatestWorks(c, r, "group"); })},
    };
}
