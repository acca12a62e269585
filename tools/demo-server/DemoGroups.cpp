// The demo server's study groups: categories and tags, group lists (hot, by category and tag,
// nearby, recommended sections, search with its hot words), a group's profile for the viewer,
// creation and editing, members with their roles, titles and nicknames, join requests and
// invitations with the to-do list they make, tasks with their materials and completion, and
// the daily, weekly and personal contribution ranks with the members' works.
//
// Contribution is counted from liveness rows: a work made for a group task adds ten points for
// its author on the day it is published. A group's weekly liveness is the sum of the last
// seven days.
//
// The content (categories, groups of each category with members, administrators, a join
// request, an invitation, tasks, works and contributions) is made once per data folder.
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "src/groups/api/QMAddTaskModel.h"
#include "src/groups/api/QMContributionModel.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/groups/api/QMMyGroupsModel.h"
#include "src/groups/api/QMPersonContributionModel.h"
#include "src/groups/api/QMProductionModel.h"
#include "src/groups/api/QMTaskCompleteModel.h"
#include "src/groups/api/QMTeamTaskCourseModel.h"
#include "src/groups/api/QMTeamTaskModel.h"
#include "src/groups/api/QMTeamTypeModel.h"
#include "src/model/QMHotGroupModel.h"
#include "src/model/QMRecommondedGroupModel.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "tools/demo-server/DemoApi.h"
#include "tools/demo-server/DemoJson.h"
#include "tools/demo-server/DemoMedia.h"
#include "tools/demo-server/DemoReplyKey.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>
#include <filesystem>
#include <set>

using namespace demo_reply;
namespace groups = QMGroupEndpoints;

namespace {

constexpr long long kGroupTaskSeconds = 7LL * 86400;
constexpr long long kGroupTaskPoints = 10;
constexpr long kGroupMaxAdministrators = 5;
constexpr long kGroupMaxGroupsLed = 3;

long long groupInt(const Json& row, const char* key) { return longLongValue(jsonAt(row, key)); }
std::string groupText(const Json& row, const char* key) { return stringValue(jsonAt(row, key)); }
std::string groupId(const Json& row, const char* key) { return std::to_string(groupInt(row, key)); }

long long groupCount(DemoStore& store, const std::string& sql, const std::vector<Json>& args) {
    auto found = store.row(sql, args);
    if (!found || found->empty()) return 0;
    return longLongValue(found->begin().value());
}

// A whole positive number of a parameter; nothing when it is missing, empty or not a number.
std::optional<long long> groupIdOf(const std::string& text) {
    if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
        return std::nullopt;
    }
    const long long value = longLongValue(std::string_view(text));
    return value > 0 ? std::optional<long long>(value) : std::nullopt;
}

// "12,13,14" as numbers; nothing when any piece is not a whole positive number.
std::optional<std::vector<long long>> groupIdList(const std::string& text) {
    std::vector<long long> ids;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t comma = text.find(',', at);
        const std::string piece = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        if (piece.empty() || piece.size() > 18 || !std::all_of(piece.begin(), piece.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
            return std::nullopt;
        }
        const long long id = longLongValue(std::string_view(piece));
        if (id <= 0) return std::nullopt;
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return ids;
}

std::string groupJoin(const std::vector<long long>& ids) {
    std::string out;
    for (long long id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

// Paging: "start" and "rows" (at most `most` a page).
std::pair<long long, long long> groupPage(const DemoRequest& r, long long rows = 20, long long most = 50) {
    return {std::max(0LL, r.number("start", 0)), std::clamp(r.number("rows", rows), 1LL, most)};
}

// Characters of a UTF-8 text.
std::size_t groupLength(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

// The day of a moment in China time, as whole days since 1970.
long long groupDay(long long unixSeconds) { return (unixSeconds + 8 * 3600) / 86400; }
long long groupDayStart(long long unixSeconds) { return groupDay(unixSeconds) * 86400 - 8 * 3600; }

std::optional<Json> groupUser(DemoStore& store, long long uid) { return store.row("SELECT * FROM users WHERE id = ?", {uid}); }
std::string groupNickname(DemoStore& store, long long uid) {
    auto user = groupUser(store, uid);
    return user ? groupText(*user, "nickname") : std::string();
}
std::string groupAvatar(DemoStore& store, const DemoRequest& r, long long uid) {
    auto user = groupUser(store, uid);
    return user ? fileURL(r, groupText(*user, "avatar_key")) : std::string();
}

std::optional<Json> groupGroup(DemoStore& store, long long id) { return store.row("SELECT * FROM study_groups WHERE id = ?", {id}); }
std::optional<Json> groupMember(DemoStore& store, long long group, long long uid) {
    if (uid == 0) return std::nullopt;
    return store.row("SELECT * FROM group_members WHERE group_id = ? AND uid = ?", {group, uid});
}
long long groupLevel(DemoStore& store, long long group, long long uid) {
    auto member = groupMember(store, group, uid);
    return member ? groupInt(*member, "level") : 0;
}
bool groupManages(DemoStore& store, long long group, long long uid) {
    const long long level = groupLevel(store, group, uid);
    return level == 1 || level == 2;
}
long long groupMembers(DemoStore& store, long long group) {
    return groupCount(store, "SELECT count(*) AS n FROM group_members WHERE group_id = ?", {group});
}

long long groupWeekLiveness(DemoStore& store, long long group) {
    return groupCount(store, "SELECT coalesce(sum(points), 0) AS n FROM group_liveness WHERE group_id = ? AND created >= ?",
                  {group, groupDayStart(now()) - 6 * 86400});
}

// The group's place among all groups by this week's liveness; 0 while it has none.
long long groupWeekTop(DemoStore& store, long long group, long long liveness) {
    if (liveness == 0) return 0;
    const long long since = groupDayStart(now()) - 6 * 86400;
    return 1 + groupCount(store,
                      "SELECT count(*) AS n FROM (SELECT group_id, sum(points) AS p FROM group_liveness WHERE created >= ? "
                      "GROUP BY group_id) WHERE p > ?",
                      {since, liveness});
}

Json groupCategoryText(DemoStore& store, long long category) {
    Json list = Json::array();
    if (auto row = store.row("SELECT id, name FROM group_categories WHERE id = ?", {category})) {
        list.push_back(Json{{"id", groupId(*row, "id")}, {"name", groupText(*row, "name")}});
    }
    return list.dump();
}

Json groupTagText(DemoStore& store, const std::string& tagIds) {
    Json list = Json::array();
    if (auto ids = groupIdList(tagIds)) {
        for (long long id : *ids) {
            if (auto row = store.row("SELECT id, name FROM group_tags WHERE id = ?", {id})) {
                list.push_back(Json{{"id", groupId(*row, "id")}, {"name", groupText(*row, "name")}});
            }
        }
    }
    return list.dump();
}

// A group as the group record and the recommended-group rows read it, with the viewer's own
// standing in it.
Json groupGroupJson(DemoContext& c, const DemoRequest& r, const Json& group) {
    const long long id = groupInt(group, "id");
    auto mine = groupMember(c.store, id, r.uid);
    const long long liveness = groupWeekLiveness(c.store, id);
    Json j = Json::object();
    j[DEMO_KEY(QMHotGroupModel, identifier)] = std::to_string(id);
    j[DEMO_KEY(QMHotGroupModel, adminId)] = groupId(group, "uid");
    j[DEMO_KEY(QMHotGroupModel, groupName)] = groupText(group, "name");
    j[DEMO_KEY(QMHotGroupModel, imageUrlString)] = fileURL(r, groupText(group, "image_key"));
    j[DEMO_KEY(QMHotGroupModel, desc)] = groupText(group, "info");
    j[DEMO_KEY(QMHotGroupModel, maxCount)] = groupInt(group, "limit_num");
    j[DEMO_KEY(QMHotGroupModel, currentCount)] = groupMembers(c.store, id);
    j[DEMO_KEY(QMHotGroupModel, categoryString)] = groupCategoryText(c.store, groupInt(group, "category_id"));
    j[DEMO_KEY(QMHotGroupModel, tagString)] = groupTagText(c.store, groupText(group, "tag_ids"));
    j[DEMO_KEY(QMRecommondedGroupModel, categoryID)] = groupId(group, "category_id");
    j[DEMO_KEY(QMRecommondedGroupModel, tagID)] = groupText(group, "tag_ids");
    j[DEMO_KEY(QMHotGroupModel, latitude)] = groupText(group, "latitude");
    j[DEMO_KEY(QMHotGroupModel, longitude)] = groupText(group, "longitude");
    j[DEMO_KEY(QMHotGroupModel, createTime)] = groupId(group, "created");
    j[DEMO_KEY(QMHotGroupModel, level)] = mine ? groupId(*mine, "level") : "0";
    j[DEMO_KEY(QMHotGroupModel, nickName)] = mine ? groupText(*mine, "nickname") : "";
    j[DEMO_KEY(QMHotGroupModel, rank)] = mine ? groupText(*mine, "rank") : "";
    j[DEMO_KEY(QMHotGroupModel, areaID)] = groupText(group, "area_id");
    j[DEMO_KEY(QMHotGroupModel, weekliveness)] = std::to_string(liveness);
    j[DEMO_KEY(QMHotGroupModel, weektop)] = std::to_string(groupWeekTop(c.store, id, liveness));
    j[DEMO_KEY(QMHotGroupModel, groupBBS)] = groupText(group, "group_bbs");
    j[DEMO_KEY(QMHotGroupModel, joinSet)] = groupId(group, "join_set");
    j[DEMO_KEY(QMHotGroupModel, reportUrl)] = pageURL(r, "report/group", id);
    return j;
}

Json groupGroupList(DemoContext& c, const DemoRequest& r, const std::vector<Json>& rows) {
    Json list = Json::array();
    for (const auto& row : rows) list.push_back(groupGroupJson(c, r, row));
    return list;
}

// Groups in order of this week's liveness, then the newest.
const char* kGroupByLiveness =
    " ORDER BY (SELECT coalesce(sum(points), 0) FROM group_liveness l WHERE l.group_id = study_groups.id AND l.created >= ?) DESC,"
    " id DESC LIMIT ? OFFSET ?";

std::vector<Json> groupGroupsWhere(DemoStore& store, const std::string& where, std::vector<Json> args, long long start, long long rows) {
    args.push_back(groupDayStart(now()) - 6 * 86400);
    args.push_back(rows);
    args.push_back(start);
    return store.query("SELECT * FROM study_groups " + where + kGroupByLiveness, args);
}

// A pending matter for `uid`, written in the caller's transaction.
bool groupAddMatter(FMDatabase& d, long long uid, long long group, long long from, long type, const std::string& content,
                const std::string& info, const std::string& remark) {
    return d.executeUpdate("INSERT INTO group_matters (uid, group_id, from_uid, type, content, info, remark, status, seen, created)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, ?)",
                           {uid, group, from, static_cast<long long>(type), content, info, remark, now()});
}

bool groupAddMember(FMDatabase& d, long long group, long long uid, long level) {
    return d.executeUpdate("INSERT INTO group_members (group_id, uid, level, nickname, rank, created) VALUES (?, ?, ?, '', '', ?)",
                           {group, uid, static_cast<long long>(level), now()});
}

// ---------------------------------------------------------------------------------------------
// Categories, lists and search

Json groupCategoryJson(DemoContext& c, const DemoRequest& r, const Json& category) {
    const long long id = groupInt(category, "id");
    Json tags = Json::array();
    for (const auto& tag : c.store.query("SELECT * FROM group_tags WHERE category_id = ? ORDER BY id", {id})) {
        tags.push_back(Json{{DEMO_KEY(QMTeamTagModel, identifier), groupId(tag, "id")}, {DEMO_KEY(QMTeamTagModel, parentId), std::to_string(id)}, {DEMO_KEY(QMTeamTagModel, name), groupText(tag, "name")}});
    }
    return Json{{DEMO_KEY(QMTeamTypeModel, identifier), std::to_string(id)},
                {DEMO_KEY(QMTeamTypeModel, parentId), "0"},
                {DEMO_KEY(QMTeamTypeModel, name), groupText(category, "name")},
                {DEMO_KEY(QMTeamTypeModel, imageUrlString), fileURL(r, groupText(category, "pic_key"))},
                {DEMO_KEY(QMTeamTypeModel, tagArray), tags}};
}

Json groupApiGroupTag(DemoContext& c, const DemoRequest& r) {
    Json list = Json::array();
    const std::string categoryId = demoParams<groups::GroupTagsParams>(r).categoryId.value_or("");
    if (!categoryId.empty()) {
        auto id = groupIdOf(categoryId);
        auto category = id ? c.store.row("SELECT * FROM group_categories WHERE id = ?", {*id}) : std::nullopt;
        if (!category) return refused("分类不存在");
        list.push_back(groupCategoryJson(c, r, *category));
        return ok(list);
    }
    for (const auto& category : c.store.query("SELECT * FROM group_categories ORDER BY sort, id", {})) {
        list.push_back(groupCategoryJson(c, r, category));
    }
    return ok(list);
}

// Groups by category and tag (0 for all), and by city when "area_id" is given.
Json groupApiGroupList(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = groupPage(r);
    const auto params = demoParams<groups::GroupListParams>(r);
    std::string where = "WHERE 1 = 1";
    std::vector<Json> args;
    if (long long category = demoNumber(params.categoryId)) {
        where += " AND category_id = ?";
        args.push_back(category);
    }
    if (long long tag = demoNumber(params.tagId)) {
        where += " AND (',' || tag_ids || ',') LIKE ?";
        args.push_back("%," + std::to_string(tag) + ",%");
    }
    if (params.areaId) {
        where += " AND area_id = ?";
        args.push_back(*params.areaId);
    }
    return ok(groupGroupList(c, r, groupGroupsWhere(c.store, where, args, start, rows)));
}

Json groupApiUserTagGroups(DemoContext& c, const DemoRequest& r);

Json groupApiGroupSections(DemoContext& c, const DemoRequest& r) {
    Json sections = Json::array();
    auto section = [&](const std::string& module, const std::string& category, const std::string& name, const std::vector<Json>& rows) {
        if (rows.empty()) return;
        sections.push_back(Json{{DEMO_KEY(QMRecommondedGroupSectionModel, module), module}, {DEMO_KEY(QMRecommondedGroupSectionModel, categoryID), category}, {DEMO_KEY(QMRecommondedGroupSectionModel, name), name}, {DEMO_KEY(QMRecommondedGroupSectionModel, groupsArray), groupGroupList(c, r, rows)}});
    };
    section("backstageGroup", "0", "官方推荐", groupGroupsWhere(c.store, "WHERE recommended = 1", {}, 0, 4));
    if (r.uid != 0) {
        DemoRequest firstPage = r;
        firstPage.params = {{"start", "0"}, {"rows", "4"}};
        Json liked = groupApiUserTagGroups(c, firstPage);
        if (jsonAt(liked, "data").is_array() && !jsonAt(liked, "data").empty()) {
            sections.push_back(Json{{DEMO_KEY(QMRecommondedGroupSectionModel, module), "userTagGroup"}, {DEMO_KEY(QMRecommondedGroupSectionModel, categoryID), "0"}, {DEMO_KEY(QMRecommondedGroupSectionModel, name), "猜你喜欢"}, {DEMO_KEY(QMRecommondedGroupSectionModel, groupsArray), jsonAt(liked, "data")}});
        }
    }
    for (const auto& category : c.store.query("SELECT * FROM group_categories ORDER BY sort, id", {})) {
        section("categoryGroup", groupId(category, "id"), groupText(category, "name"),
                groupGroupsWhere(c.store, "WHERE category_id = ?", {groupInt(category, "id")}, 0, 4));
    }
    return ok(sections);
}

Json groupApiBackstageGroups(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = groupPage(r);
    return ok(groupGroupList(c, r, groupGroupsWhere(c.store, "WHERE recommended = 1", {}, start, rows)));
}

// Groups of the categories the user's groups are in, that he has not joined; for a guest (or
// a user in no group) the liveliest groups.
Json groupApiUserTagGroups(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = groupPage(r);
    if (r.uid == 0) return ok(groupGroupList(c, r, groupGroupsWhere(c.store, "", {}, start, rows)));
    const char* notJoined = "WHERE id NOT IN (SELECT group_id FROM group_members WHERE uid = ?)";
    const std::string sameKind = std::string(notJoined) +
                                 " AND category_id IN (SELECT g.category_id FROM study_groups g JOIN group_members m ON m.group_id = g.id "
                                 "WHERE m.uid = ?)";
    // When those are all joined: the other groups he is not in.
    const long long alike = groupCount(c.store, "SELECT count(*) AS n FROM study_groups " + sameKind, {r.uid, r.uid});
    if (alike > 0) return ok(groupGroupList(c, r, groupGroupsWhere(c.store, sameKind, {r.uid, r.uid}, start, rows)));
    return ok(groupGroupList(c, r, groupGroupsWhere(c.store, notJoined, {r.uid}, start, rows)));
}

// A LIKE pattern that finds `text` as it is (its own % and _ do not match anything else).
std::string groupLikePattern(const std::string& text) {
    std::string out = "%";
    for (char ch : text) {
        if (ch == '%' || ch == '_' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + "%";
}

// By the group number, a part of the name or a tag's name.
Json groupApiGroupSearch(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = groupPage(r);
    const std::string keywords = demoParams<groups::SearchGroupsParams>(r).keywords;
    if (keywords.empty()) return refused("请输入搜索关键词");
    if (groupLength(keywords) > 50) return refused("关键词太长了");
    const std::string like = groupLikePattern(keywords);
    return ok(groupGroupList(
        c, r,
        groupGroupsWhere(c.store,
                     "WHERE CAST(id AS TEXT) = ? OR name LIKE ? ESCAPE '\\' OR EXISTS (SELECT 1 FROM group_tags t WHERE "
                     "(',' || study_groups.tag_ids || ',') LIKE ('%,' || t.id || ',%') AND t.name LIKE ? ESCAPE '\\')",
                     {keywords, like, like}, start, rows)));
}

Json groupApiGroupKeywords(DemoContext& c, const DemoRequest&) {
    Json words = Json::array();
    for (const auto& tag : c.store.query("SELECT name FROM group_tags ORDER BY id LIMIT 6", {})) words.push_back(groupText(tag, "name"));
    for (const auto& group : c.store.query("SELECT name FROM study_groups WHERE recommended = 1 ORDER BY id LIMIT 3", {})) {
        words.push_back(groupText(group, "name"));
    }
    return ok(words);
}

// ---------------------------------------------------------------------------------------------
// One group

Json groupApiGroupDetail(DemoContext& c, const DemoRequest& r) {
    auto id = groupIdOf(demoParams<groups::GroupParams>(r).groupId);
    if (!id) return refused("缺少小组编号");
    auto group = groupGroup(c.store, *id);
    if (!group) return refused("小组不存在或已解散");
    // The detail names the group twice: "id" as every group record, and "group_id", which the
    // invitation's member list reads.
    Json detail = groupGroupJson(c, r, *group);
    detail["group_id"] = detail["id"];
    return ok(detail);
}

Json groupMyGroups(DemoContext& c, const DemoRequest& r, long long member, long long start, long long rows) {
    return groupGroupList(c, r,
                      c.store.query("SELECT g.* FROM study_groups g JOIN group_members m ON m.group_id = g.id WHERE m.uid = ? "
                                    "ORDER BY m.level, m.created DESC, g.id LIMIT ? OFFSET ?",
                                    {member, rows, start}));
}

// A matter of the to-do list that is still to be dealt with: every notice, and the join
// requests and invitations nobody has answered yet.
constexpr const char* kGroupPendingMatter = "NOT (type IN (1, 2) AND status <> 0)";

Json groupApiMyGroupList(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = groupPage(r, 50, 500);
    auto newest = c.store.row("SELECT max(created) AS t FROM group_matters WHERE uid = ?", {r.uid});
    return ok(Json{{DEMO_KEY(QMMyGroupsModel, newestTime), newest ? std::to_string(groupInt(*newest, "t")) : "0"},
                   {DEMO_KEY(QMMyGroupsModel, unreadCount), groupCount(c.store, "SELECT count(*) AS n FROM group_matters WHERE uid = ? AND seen = 0 AND " +
                                                              std::string(kGroupPendingMatter),
                                                          {r.uid})},
                   {DEMO_KEY(QMMyGroupsModel, undoCount), groupCount(c.store, "SELECT count(*) AS n FROM group_matters WHERE uid = ? AND status = 0 AND type IN (1, 2)",
                                          {r.uid})},
                   {DEMO_KEY(QMMyGroupsModel, myGroupsArray), groupMyGroups(c, r, r.uid, start, rows)}});
}

// The groups a person has joined, for his page.
Json groupApiMemberGroupList(DemoContext& c, const DemoRequest& r) {
    auto member = groupIdOf(demoParams<QMPeopleEndpoints::MemberPageParams>(r).memberId);
    if (!member) return refused("缺少用户编号");
    if (!groupUser(c.store, *member)) return refused("用户不存在");
    auto [start, rows] = groupPage(r);
    return ok(Json{{DEMO_KEY(QMPersonGroupDataModel, groupNum), groupCount(c.store, "SELECT count(*) AS n FROM group_members WHERE uid = ?", {*member})},
                   {DEMO_KEY(QMPersonGroupDataModel, lists), groupMyGroups(c, r, *member, start, rows)}});
}

// A user may lead a few groups.
Json groupApiCheckCreate(DemoContext& c, const DemoRequest& r) {
    if (groupCount(c.store, "SELECT count(*) AS n FROM group_members WHERE uid = ? AND level = 1", {r.uid}) >= kGroupMaxGroupsLed) {
        return refused("每人最多创建" + std::to_string(kGroupMaxGroupsLed) + "个小组");
    }
    return ok(nullptr);
}

// A user who may ask to join: his account has a phone number.
Json groupApiCheckVisitor(DemoContext& c, const DemoRequest& r) {
    auto user = groupUser(c.store, r.uid);
    if (!user || groupText(*user, "mobile").empty()) return refused("绑定手机号后才能申请加入小组");
    return ok(nullptr);
}

// The category and tags of a new or edited group: the tags (at most three) belong to it.
std::optional<std::string> groupCheckCategory(DemoContext& c, const std::string& categoryId, const std::string& tagIds, long long* category,
                                              std::string* tags) {
    auto id = groupIdOf(categoryId);
    if (!id || !c.store.row("SELECT id FROM group_categories WHERE id = ?", {*id})) return std::string("请选择小组分类");
    *category = *id;
    const std::string& text = tagIds;
    if (text.empty() || text == "0") {
        tags->clear();
        return std::nullopt;
    }
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == ',') trimmed.pop_back();
    auto ids = groupIdList(trimmed);
    if (!ids) return std::string("标签不正确");
    if (ids->size() > 3) return std::string("最多选择3个标签");
    for (long long tag : *ids) {
        if (!c.store.row("SELECT id FROM group_tags WHERE id = ? AND category_id = ?", {tag, *id})) return std::string("标签不属于这个分类");
    }
    *tags = groupJoin(*ids);
    return std::nullopt;
}

std::optional<std::string> groupCheckName(const std::string& name) {
    if (name.empty()) return std::string("请输入小组名称");
    if (groupLength(name) > 20) return std::string("小组名称最多20个字");
    return std::nullopt;
}

Json groupApiGroupAdd(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<groups::AddGroupParams>(r);
    const std::string name = params.name.value_or("");
    if (auto refusal = groupCheckName(name)) return refused(*refusal);
    long long category = 0;
    std::string tags;
    if (auto refusal = groupCheckCategory(c, params.categoryId.value_or(""), params.tagId.value_or(""), &category, &tags)) return refused(*refusal);
    if (groupCount(c.store, "SELECT count(*) AS n FROM group_members WHERE uid = ? AND level = 1", {r.uid}) >= kGroupMaxGroupsLed) {
        return refused("每人最多创建" + std::to_string(kGroupMaxGroupsLed) + "个小组");
    }
    if (c.store.row("SELECT id FROM study_groups WHERE name = ?", {name})) return refused("这个小组名称已被使用");
    long long id = 0;
    const bool stored = c.store.transaction([&](FMDatabase& d) {
        if (!d.executeUpdate("INSERT INTO study_groups (uid, name, image_key, info, limit_num, category_id, tag_ids, latitude, longitude,"
                             " area_id, group_bbs, join_set, recommended, created) VALUES (?, ?, '', '', 100, ?, ?, ?, ?, ?, '', 0, 0, ?)",
                             {r.uid, name, category, tags, params.latitude.value_or(""), params.longitude.value_or(""),
                              params.areaId.value_or("0"), now()})) {
            return false;
        }
        id = d.lastInsertRowId();
        return groupAddMember(d, id, r.uid, 1);
    });
    if (!stored) return refused("创建失败，请重试");
    c.log("group " + std::to_string(id) + " created by user " + std::to_string(r.uid));
    return ok(Json{{"group_id", std::to_string(id)}, {"id", std::to_string(id)}}, "创建成功");
}

Json groupApiGroupEdit(DemoContext& c, const DemoRequest& r) {
    const auto edit = demoParams<groups::EditInfoParams>(r);
    auto id = groupIdOf(edit.id.value_or(""));
    if (!id) return refused("缺少小组编号");
    auto group = groupGroup(c.store, *id);
    if (!group) return refused("小组不存在或已解散");
    if (!groupManages(c.store, *id, r.uid)) return refused("只有组长和管理员可以修改小组信息");
    std::vector<std::pair<std::string, Json>> changes;
    if (edit.name) {
        const std::string& name = *edit.name;
        if (auto refusal = groupCheckName(name)) return refused(*refusal);
        if (c.store.row("SELECT id FROM study_groups WHERE name = ? AND id <> ?", {name, *id})) return refused("这个小组名称已被使用");
        changes.emplace_back("name", name);
    }
    if (edit.categoryId) {
        long long category = 0;
        std::string tags;
        if (auto refusal = groupCheckCategory(c, *edit.categoryId, edit.tagId.value_or(""), &category, &tags)) return refused(*refusal);
        changes.emplace_back("category_id", category);
        changes.emplace_back("tag_ids", tags);
    }
    if (edit.info) {
        if (groupLength(*edit.info) > 300) return refused("小组介绍最多300字");
        changes.emplace_back("info", *edit.info);
    }
    if (edit.groupBBS) {
        if (groupLength(*edit.groupBBS) > 150) return refused("公告最多150字");
        changes.emplace_back("group_bbs", *edit.groupBBS);
    }
    // The join setting is checked as the text it came as ("+5" and " 5" are refused).
    if (r.has("join_set")) {
        const std::string text = r.text("join_set");
        const bool number = !text.empty() && text.size() <= 4 &&
                            std::all_of(text.begin() + (text[0] == '-' ? 1 : 0), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }) &&
                            text != "-";
        const long long value = number ? longLongValue(std::string_view(text)) : -100;
        if (value < -2 || value > 999) return refused("加入设置不正确");
        changes.emplace_back("join_set", value);
    }
    if (changes.empty()) return refused("没有要修改的内容");
    const bool stored = c.store.transaction([&](FMDatabase& d) {
        for (const auto& [column, value] : changes) {
            // The column names come from the list above, never from the request.
            if (!d.executeUpdate("UPDATE study_groups SET " + column + " = ? WHERE id = ?", {value, *id})) return false;
        }
        return true;
    });
    if (!stored) return refused("保存失败，请重试");
    return ok(groupGroupJson(c, r, *groupGroup(c.store, *id)), "保存成功");
}

Json groupApiGroupAvatar(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<groups::ChangeAvatarParams>(r);
    auto id = groupIdOf(params.id);
    if (!id) return refused("缺少小组编号");
    if (!groupGroup(c.store, *id)) return refused("小组不存在或已解散");
    if (!groupManages(c.store, *id, r.uid)) return refused("只有组长和管理员可以修改小组头像");
    const std::string& key = params.imgKey;
    auto file = key.empty() ? std::nullopt : c.store.row("SELECT uid FROM files WHERE key = ?", {key});
    if (!file || groupInt(*file, "uid") != r.uid) return refused("头像尚未上传");
    if (!c.store.update("UPDATE study_groups SET image_key = ? WHERE id = ?", {key, *id})) return refused("保存失败，请重试");
    return ok(Json{{"image", fileURL(r, key)}}, "修改成功");
}

// ---------------------------------------------------------------------------------------------
// Members

Json groupMemberJson(DemoContext& c, const DemoRequest& r, const Json& member) {
    const long long uid = groupInt(member, "uid");
    const std::string inGroup = groupText(member, "nickname");
    return Json{{DEMO_KEY(QMGroupMemberModel, identifier), std::to_string(uid)},
                {DEMO_KEY(QMGroupMemberModel, nickName), inGroup.empty() ? groupNickname(c.store, uid) : inGroup},
                {DEMO_KEY(QMGroupMemberModel, avatarUrlString), groupAvatar(c.store, r, uid)},
                {DEMO_KEY(QMGroupMemberModel, level), groupId(member, "level")},
                {DEMO_KEY(QMGroupMemberModel, rank), groupText(member, "rank")},
                {DEMO_KEY(QMGroupMemberModel, joinTime), groupId(member, "created")}};
}

// "all": every member, the leader and administrators first; "manager": the leader and the
// administrators.
Json groupApiMemberList(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<groups::MemberListParams>(r);
    auto id = groupIdOf(params.groupId);
    if (!id) return refused("缺少小组编号");
    if (!groupGroup(c.store, *id)) return refused("小组不存在或已解散");
    // The members grid's own reload names no kind: every member.
    const std::string type = r.has("type") ? params.type : "all";
    if (type != "all" && type != "manager") return refused("成员类型不正确");
    Json list = Json::array();
    for (const auto& member : c.store.query(std::string("SELECT * FROM group_members WHERE group_id = ?") +
                                                (type == "manager" ? " AND level IN (1, 2)" : "") + " ORDER BY level, created, uid",
                                            {*id})) {
        list.push_back(groupMemberJson(c, r, member));
    }
    return ok(list);
}

// People to invite: 1 the viewer's fans, 2 the people he follows, 3 of his city, 4 of his
// school (the sample users carry neither: everyone), 5 by nickname. Members are left out.
// The name of the school a user's profile names; empty without one.
std::string groupSchoolName(DemoStore& store, long long uid) {
    auto profile = store.row("SELECT school FROM user_profile WHERE uid = ?", {uid});
    const long long school = profile ? groupInt(*profile, "school") : 0;
    return school > 0 ? demo_json::apiSchoolName(school) : std::string();
}

Json groupApiAboutMembers(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<groups::AboutMembersParams>(r);
    auto id = groupIdOf(params.groupId);
    if (!id) return refused("缺少小组编号");
    if (!groupGroup(c.store, *id)) return refused("小组不存在或已解散");
    const long long type = params.type;
    if (type < 1 || type > 5) return refused("类型不正确");
    auto [start, rows] = groupPage(r);
    std::string where = "WHERE u.id <> ? AND u.id NOT IN (SELECT uid FROM group_members WHERE group_id = ?)";
    std::vector<Json> args{r.uid, *id};
    if (type == 1) {
        where += " AND u.id IN (SELECT uid FROM follows WHERE follows_uid = ?)";
        args.push_back(r.uid);
    } else if (type == 2) {
        where += " AND u.id IN (SELECT follows_uid FROM follows WHERE uid = ?)";
        args.push_back(r.uid);
    } else if (type == 3 || type == 4) {
        // The same city or the same school as the viewer's profile; none while he has set none.
        const char* column = type == 3 ? "area" : "school";
        auto own = c.store.row(std::string("SELECT ") + column + " AS v FROM user_profile WHERE uid = ?", {r.uid});
        const long long value = own ? groupInt(*own, "v") : 0;
        if (value <= 0) return ok(Json::array());
        where += std::string(" AND u.id IN (SELECT uid FROM user_profile WHERE ") + column + " = ?)";
        args.push_back(value);
    }
    const std::string& name = params.name;
    if (type == 5 && name.empty()) return ok(Json::array());
    if (!name.empty()) {
        where += " AND u.nickname LIKE ? ESCAPE '\\'";
        args.push_back(groupLikePattern(name));
    }
    args.push_back(rows);
    args.push_back(start);
    Json list = Json::array();
    for (const auto& user : c.store.query("SELECT u.* FROM users u " + where + " ORDER BY u.id LIMIT ? OFFSET ?", args)) {
        const long long uid = groupInt(user, "id");
        list.push_back(Json{{"uid", std::to_string(uid)},
                            {"avatar", fileURL(r, groupText(user, "avatar_key"))},
                            {"nickname", groupText(user, "nickname")},
                            {"sex", groupInt(user, "sex")},
                            {"shows", groupCount(c.store, "SELECT count(*) AS n FROM shows WHERE uid = ?", {uid})},
                            {"fans", groupCount(c.store, "SELECT count(*) AS n FROM follows WHERE follows_uid = ?", {uid})},
                            {"school_name", groupSchoolName(c.store, uid)},
                            {"version", "3.6"}});
    }
    return ok(list);
}

// Type 1: the user asks to join (the join setting decides); type 2: a member invites users.
Json groupApiInvitation(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<groups::JoinRequestParams>(r);
    auto id = groupIdOf(params.groupId);
    if (!id) return refused("缺少小组编号");
    auto group = groupGroup(c.store, *id);
    if (!group) return refused("小组不存在或已解散");
    // The kind is read as the text it came as: one left out or not "1" or "2" is refused.
    const std::string type = r.text("type");
    const std::string name = groupText(*group, "name");
    const std::string& remark = params.remark;
    if (groupLength(remark) > 100) return refused("附言最多100字");
    if (type == "1") {
        if (groupMember(c.store, *id, r.uid)) return refused("你已经是小组成员了");
        const long long joinSet = groupInt(*group, "join_set");
        if (joinSet == -2) return refused("该小组不允许任何人加入");
        if (groupMembers(c.store, *id) >= groupInt(*group, "limit_num")) return refused("小组成员已满");
        if (joinSet == -1) {
            if (!c.store.transaction([&](FMDatabase& d) { return groupAddMember(d, *id, r.uid, 3); })) return refused("加入失败，请重试");
            return ok(Json{{"join", 1}}, "加入成功");
        }
        const long long works = groupCount(c.store, "SELECT count(*) AS n FROM shows WHERE uid = ?", {r.uid});
        if (works < joinSet) return refused("该小组要求至少有" + std::to_string(joinSet) + "个配音作品才能申请");
        if (c.store.row("SELECT id FROM group_matters WHERE group_id = ? AND from_uid = ? AND type = 1 AND status = 0", {*id, r.uid})) {
            return refused("你已经申请过了，请等待审核");
        }
        const auto managers = c.store.query("SELECT uid FROM group_members WHERE group_id = ? AND level IN (1, 2)", {*id});
        const std::string applicant = groupNickname(c.store, r.uid);
        const bool stored = c.store.transaction([&](FMDatabase& d) {
            for (const auto& manager : managers) {
                if (!groupAddMatter(d, groupInt(manager, "uid"), *id, r.uid, 1, "申请加入" + name, applicant, remark)) return false;
            }
            return true;
        });
        return stored ? ok(Json{{"join", 0}}, "申请已发送，请等待审核") : refused("申请失败，请重试");
    }
    if (type == "2") {
        if (!groupMember(c.store, *id, r.uid)) return refused("只有小组成员可以邀请");
        auto invited = groupIdList(params.invitedUid.value_or(""));
        if (!invited || invited->empty()) return refused("请选择要邀请的人");
        if (invited->size() > 40) return refused("一次最多邀请40人");
        for (long long uid : *invited) {
            if (!groupUser(c.store, uid)) return refused("用户不存在");
            if (groupMember(c.store, *id, uid)) return refused(groupNickname(c.store, uid) + "已经是小组成员了");
        }
        const std::string inviter = groupNickname(c.store, r.uid);
        const bool stored = c.store.transaction([&](FMDatabase& d) {
            for (long long uid : *invited) {
                if (!d.executeUpdate("DELETE FROM group_matters WHERE uid = ? AND group_id = ? AND type = 2 AND status = 0", {uid, *id}) ||
                    !groupAddMatter(d, uid, *id, r.uid, 2, "邀请您加入小组", inviter + "邀请您加入「" + name + "」", remark == "2" ? "" : remark)) {
                    return false;
                }
            }
            return true;
        });
        return stored ? ok(nullptr, "邀请已发送") : refused("邀请失败，请重试");
    }
    return refused("类型不正确");
}

// A manager lets an applicant in.
Json groupApiAgreeJoin(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<groups::AgreeJoinParams>(r);
    auto id = groupIdOf(params.groupId);
    auto applicant = groupIdOf(params.applyUid);
    if (!id || !applicant) return refused("缺少参数");
    auto group = groupGroup(c.store, *id);
    if (!group) return refused("小组不存在或已解散");
    if (!groupManages(c.store, *id, r.uid)) return refused("只有组长和管理员可以审核");
    if (!c.store.row("SELECT id FROM group_matters WHERE group_id = ? AND from_uid = ? AND type = 1 AND status = 0", {*id, *applicant})) {
        return refused("这条申请已处理");
    }
    if (groupMember(c.store, *id, *applicant)) return refused("对方已经是小组成员了");
    if (groupMembers(c.store, *id) >= groupInt(*group, "limit_num")) return refused("小组成员已满");
    const bool stored = c.store.transaction([&](FMDatabase& d) {
        return groupAddMember(d, *id, *applicant, 3) &&
               d.executeUpdate("UPDATE group_matters SET status = 1 WHERE group_id = ? AND from_uid = ? AND type = 1", {*id, *applicant}) &&
               groupAddMatter(d, *applicant, *id, r.uid, 7, "你的入组申请已通过", groupText(*group, "name"), "");
    });
    return stored ? ok(nullptr, "已同意") : refused("操作失败，请重试");
}

// The invited user accepts or refuses.
Json groupApiSelfJoin(DemoContext& c, const DemoRequest& r, bool join) {
    auto id = groupIdOf(demoParams<groups::GroupParams>(r).groupId);
    if (!id) return refused("缺少小组编号");
    auto group = groupGroup(c.store, *id);
    if (!group) return refused("小组不存在或已解散");
    if (!c.store.row("SELECT id FROM group_matters WHERE uid = ? AND group_id = ? AND type = 2 AND status = 0", {r.uid, *id})) {
        return refused("邀请已失效");
    }
    if (join && groupMember(c.store, *id, r.uid)) return refused("你已经是小组成员了");
    if (join && groupMembers(c.store, *id) >= groupInt(*group, "limit_num")) return refused("小组成员已满");
    const bool stored = c.store.transaction([&](FMDatabase& d) {
        if (join && !groupAddMember(d, *id, r.uid, 3)) return false;
        return d.executeUpdate("UPDATE group_matters SET status = 1, seen = 1 WHERE uid = ? AND group_id = ? AND type = 2", {r.uid, *id});
    });
    if (!stored) return refused("操作失败，请重试");
    return ok(nullptr, join ? "加入成功" : "已拒绝邀请");
}

// Type 1: a manager removes a member below him; type 2: the user leaves (the leader cannot).
Json groupApiDeleteMember(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<groups::DeleteMemberParams>(r);
    auto id = groupIdOf(params.groupId);
    if (!id) return refused("缺少小组编号");
    auto group = groupGroup(c.store, *id);
    if (!group) return refused("小组不存在或已解散");
    // The kind is read as the text it came as: one left out or not "1" or "2" is refused.
    const std::string type = r.text("type");
    auto removed = groupIdList(params.uid);
    if (!removed || removed->empty()) return refused("请选择成员");
    const long long mine = groupLevel(c.store, *id, r.uid);
    if (type == "2") {
        if (removed->size() != 1 || removed->front() != r.uid) return refused("只能退出自己所在的小组");
        if (mine == 0) return refused("你不是小组成员");
        if (mine == 1) return refused("组长不能退出小组");
    } else if (type == "1") {
        if (mine != 1 && mine != 2) return refused("只有组长和管理员可以移除成员");
        for (long long uid : *removed) {
            const long long level = groupLevel(c.store, *id, uid);
            if (level == 0) return refused("对方不是小组成员");
            if (level <= mine) return refused("不能移除组长或管理员");
        }
    } else {
        return refused("类型不正确");
    }
    const bool stored = c.store.transaction([&](FMDatabase& d) {
        for (long long uid : *removed) {
            if (!d.executeUpdate("DELETE FROM group_members WHERE group_id = ? AND uid = ?", {*id, uid})) return false;
            if (type == "1" && !groupAddMatter(d, uid, *id, r.uid, 5, "你已被移出小组", groupText(*group, "name"), "")) return false;
        }
        return true;
    });
    if (!stored) return refused("操作失败，请重试");
    return ok(nullptr, type == "2" ? "已退出小组" : "已移除");
}

Json groupApiAddAdmin(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<groups::AdminParams>(r);
    auto id = groupIdOf(params.groupId);
    if (!id) return refused("缺少小组编号");
    auto group = groupGroup(c.store, *id);
    if (!group) return refused("小组不存在或已解散");
    if (groupLevel(c.store, *id, r.uid) != 1) return refused("只有组长可以设置管理员");
    auto uids = groupIdList(params.adminUid);
    if (!uids || uids->empty()) return refused("请选择成员");
    for (long long uid : *uids) {
        const long long level = groupLevel(c.store, *id, uid);
        if (level == 0) return refused("对方不是小组成员");
        if (level <= 2) return refused(groupNickname(c.store, uid) + "已经是管理员了");
    }
    if (groupCount(c.store, "SELECT count(*) AS n FROM group_members WHERE group_id = ? AND level = 2", {*id}) + long(uids->size()) >
        kGroupMaxAdministrators) {
        return refused("最多设置" + std::to_string(kGroupMaxAdministrators) + "个管理员");
    }
    const bool stored = c.store.transaction([&](FMDatabase& d) {
        for (long long uid : *uids) {
            if (!d.executeUpdate("UPDATE group_members SET level = 2 WHERE group_id = ? AND uid = ?", {*id, uid}) ||
                !groupAddMatter(d, uid, *id, r.uid, 3, "你被设为小组管理员", groupText(*group, "name"), "")) {
                return false;
            }
        }
        return true;
    });
    return stored ? ok(nullptr, "设置成功") : refused("操作失败，请重试");
}

Json groupApiDeleteAdmin(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<groups::AdminParams>(r);
    auto id = groupIdOf(params.groupId);
    auto uid = groupIdOf(params.adminUid);
    if (!id || !uid) return refused("缺少参数");
    auto group = groupGroup(c.store, *id);
    if (!group) return refused("小组不存在或已解散");
    if (groupLevel(c.store, *id, r.uid) != 1) return refused("只有组长可以取消管理员");
    if (groupLevel(c.store, *id, *uid) != 2) return refused("对方不是管理员");
    const bool stored = c.store.transaction([&](FMDatabase& d) {
        return d.executeUpdate("UPDATE group_members SET level = 3, rank = '' WHERE group_id = ? AND uid = ?", {*id, *uid}) &&
               groupAddMatter(d, *uid, *id, r.uid, 4, "你的管理员身份已被取消", groupText(*group, "name"), "");
    });
    return stored ? ok(nullptr, "已取消管理员") : refused("操作失败，请重试");
}

// The leader names the title of himself or an administrator.
Json groupApiModifyRank(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<groups::ModifyRankParams>(r);
    auto id = groupIdOf(params.groupId);
    auto uid = groupIdOf(params.groupUid);
    if (!id || !uid) return refused("缺少参数");
    if (!groupGroup(c.store, *id)) return refused("小组不存在或已解散");
    if (groupLevel(c.store, *id, r.uid) != 1) return refused("只有组长可以修改头衔");
    const long long level = groupLevel(c.store, *id, *uid);
    if (level != 1 && level != 2) return refused("只能给组长和管理员设置头衔");
    const std::string& rank = params.rank;
    if (rank.empty()) return refused("请输入头衔");
    if (groupLength(rank) > 6) return refused("头衔最多6个字");
    if (!c.store.update("UPDATE group_members SET rank = ? WHERE group_id = ? AND uid = ?", {rank, *id, *uid})) return refused("保存失败");
    return ok(nullptr, "修改成功");
}

Json groupApiEditNickname(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<groups::EditNicknameParams>(r);
    auto id = groupIdOf(params.groupId);
    if (!id) return refused("缺少小组编号");
    if (!groupGroup(c.store, *id)) return refused("小组不存在或已解散");
    if (!groupMember(c.store, *id, r.uid)) return refused("你不是小组成员");
    const std::string& nickname = params.nickname;
    if (nickname.empty()) return refused("请输入昵称");
    if (groupLength(nickname) > 16) return refused("昵称最多16个字");
    if (!c.store.update("UPDATE group_members SET nickname = ? WHERE group_id = ? AND uid = ?", {nickname, *id, r.uid})) {
        return refused("保存失败");
    }
    return ok(nullptr, "修改成功");
}

// ---------------------------------------------------------------------------------------------
// The to-do list

Json groupApiWaitProcess(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = groupPage(r);
    Json list = Json::array();
    // The matters still pending: a join request or an invitation leaves the list once answered
    // (by this user, or by another manager of the group), the notices stay until deleted.
    for (const auto& m : c.store.query("SELECT * FROM group_matters WHERE uid = ? AND " + std::string(kGroupPendingMatter) +
                                           " ORDER BY created DESC, id DESC LIMIT ? OFFSET ?",
                                       {r.uid, rows, start})) {
        auto group = groupGroup(c.store, groupInt(m, "group_id")).value_or(Json::object());
        list.push_back(Json{{DEMO_KEY(QMUnprocessMatterModel, identifier), groupId(m, "id")},
                            {DEMO_KEY(QMUnprocessMatterModel, userId), groupId(m, "uid")},
                            {DEMO_KEY(QMUnprocessMatterModel, groupImageUrlString), fileURL(r, groupText(group, "image_key"))},
                            {DEMO_KEY(QMUnprocessMatterModel, groupId), groupId(m, "group_id")},
                            {DEMO_KEY(QMUnprocessMatterModel, senderUserId), groupId(m, "from_uid")},
                            {DEMO_KEY(QMUnprocessMatterModel, title), groupText(group, "name")},
                            {DEMO_KEY(QMUnprocessMatterModel, content), groupText(m, "content")},
                            {DEMO_KEY(QMUnprocessMatterModel, info), groupText(m, "info")},
                            {DEMO_KEY(QMUnprocessMatterModel, type), groupInt(m, "type")},
                            {DEMO_KEY(QMUnprocessMatterModel, status), groupInt(m, "status")},
                            {DEMO_KEY(QMUnprocessMatterModel, remark), groupText(m, "remark")},
                            {DEMO_KEY(QMUnprocessMatterModel, createTime), groupId(m, "created")}});
    }
    return ok(list);
}

Json groupApiDeleteProcess(DemoContext& c, const DemoRequest& r) {
    auto ids = groupIdList(demoParams<groups::DeleteProcessParams>(r).ids);
    if (!ids || ids->empty()) return refused("请选择要删除的消息");
    const bool stored = c.store.transaction([&](FMDatabase& d) {
        for (long long id : *ids) {
            if (!d.executeUpdate("DELETE FROM group_matters WHERE id = ? AND uid = ?", {id, r.uid})) return false;
        }
        return true;
    });
    return stored ? ok(nullptr, "删除成功") : refused("删除失败");
}

Json groupApiSeeWaitProcess(DemoContext& c, const DemoRequest& r) {
    const auto ids = demoParams<groups::SeeWaitProcessParams>(r).ids;
    if (!ids) {
        return c.store.update("UPDATE group_matters SET seen = 1 WHERE uid = ?", {r.uid}) ? ok(nullptr) : refused("操作失败");
    }
    auto read = groupIdList(*ids);
    if (!read) return refused("消息编号不正确");
    const bool stored = c.store.transaction([&](FMDatabase& d) {
        for (long long id : *read) {
            if (!d.executeUpdate("UPDATE group_matters SET seen = 1 WHERE id = ? AND uid = ?", {id, r.uid})) return false;
        }
        return true;
    });
    return stored ? ok(nullptr) : refused("操作失败");
}

// ---------------------------------------------------------------------------------------------
// Tasks

std::optional<Json> groupCourse(DemoStore& store, long long id) { return store.row("SELECT * FROM courses WHERE id = ?", {id}); }

Json groupTaskJson(DemoContext& c, const DemoRequest& r, const Json& task) {
    const long long id = groupInt(task, "id");
    const long long group = groupInt(task, "group_id");
    const long long publisher = groupInt(task, "uid");
    auto member = groupMember(c.store, group, publisher).value_or(Json::object());
    const long long members = groupMembers(c.store, group);
    Json courses = Json::array();
    for (const auto& tc : c.store.query("SELECT * FROM group_task_courses WHERE task_id = ? ORDER BY id", {id})) {
        const long long courseId = groupInt(tc, "course_id");
        auto course = groupCourse(c.store, courseId).value_or(Json::object());
        const long long done = groupCount(c.store, "SELECT count(*) AS n FROM group_task_works WHERE task_id = ? AND course_id = ?", {id, courseId});
        auto mine = r.uid == 0 ? std::nullopt
                               : c.store.row("SELECT show_id FROM group_task_works WHERE task_id = ? AND course_id = ? AND uid = ?",
                                             {id, courseId, r.uid});
        courses.push_back(Json{{DEMO_KEY(QMTeamTaskCourseModel, identifier), groupId(tc, "id")},
                               {DEMO_KEY(QMTeamTaskCourseModel, taskId), std::to_string(id)},
                               {DEMO_KEY(QMTeamTaskCourseModel, courseId), std::to_string(courseId)},
                               {DEMO_KEY(QMTeamTaskCourseModel, courseName), groupText(course, "title")},
                               {DEMO_KEY(QMTeamTaskCourseModel, courseIcon), fileURL(r, groupText(course, "pic_key"))},
                               {DEMO_KEY(QMTeamTaskCourseModel, isalbum), 0},
                               {DEMO_KEY(QMTeamTaskCourseModel, completeness), std::to_string(done) + "/" + std::to_string(members) + "人完成"},
                               {DEMO_KEY(QMTeamTaskCourseModel, showId), mine ? groupId(*mine, "show_id") : "0"},
                               {DEMO_KEY(QMTeamTaskCourseModel, memberHight), 0}});
    }
    return Json{{DEMO_KEY(QMTeamTaskModel, taskId), std::to_string(id)},
                {DEMO_KEY(QMTeamTaskModel, groupId), std::to_string(group)},
                {DEMO_KEY(QMTeamTaskModel, taskDescription), groupText(task, "remark")},
                {DEMO_KEY(QMTeamTaskModel, createTime), groupInt(task, "created")},
                {DEMO_KEY(QMTeamTaskModel, teacherId), std::to_string(publisher)},
                {DEMO_KEY(QMTeamTaskModel, teacherNickName), groupNickname(c.store, publisher)},
                {DEMO_KEY(QMTeamTaskModel, teacherAvatar), groupAvatar(c.store, r, publisher)},
                {DEMO_KEY(QMTeamTaskModel, courseArray), courses},
                {DEMO_KEY(QMTeamTaskModel, rank), groupText(member, "rank")},
                {DEMO_KEY(QMTeamTaskModel, rankLevel), groupInt(member, "level")},
                {DEMO_KEY(QMTeamTaskModel, leftTime), std::max(0LL, groupInt(task, "ends") - now())},
                {DEMO_KEY(QMTeamTaskModel, rankTwo), 0},
                {DEMO_KEY(QMTeamTaskModel, talentStatus), 0},
                {DEMO_KEY(QMTeamTaskModel, dav), ""}};
}

// Type 0: tasks still running; type 1: ended ones. "is_complete": the viewer has a work for
// every material of the running tasks.
Json groupApiTaskList(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<groups::TaskListParams>(r);
    auto id = groupIdOf(params.groupId);
    if (!id) return refused("缺少小组编号");
    auto group = groupGroup(c.store, *id);
    if (!group) return refused("小组不存在或已解散");
    const long long type = params.type;
    if (type != 0 && type != 1) return refused("任务类型不正确");
    auto [start, rows] = groupPage(r);
    Json list = Json::array();
    for (const auto& task : c.store.query(std::string("SELECT * FROM group_tasks WHERE group_id = ? AND ends ") + (type == 0 ? ">" : "<=") +
                                              " ? ORDER BY created DESC, id DESC LIMIT ? OFFSET ?",
                                          {*id, now(), rows, start})) {
        list.push_back(groupTaskJson(c, r, task));
    }
    const long long open = r.uid == 0 ? 0
                                      : groupCount(c.store,
                                               "SELECT count(*) AS n FROM group_task_courses tc JOIN group_tasks t ON t.id = tc.task_id "
                                               "WHERE t.group_id = ? AND t.ends > ? AND NOT EXISTS (SELECT 1 FROM group_task_works w "
                                               "WHERE w.task_id = tc.task_id AND w.course_id = tc.course_id AND w.uid = ?)",
                                               {*id, now(), r.uid});
    const long long leader = groupInt(*group, "uid");
    return ok(Json{{"uid", std::to_string(leader)},
                   {"nickname", groupNickname(c.store, leader)},
                   {"is_complete", open == 0 ? 1 : 0},
                   {"task_list", list}});
}

Json groupApiAddTask(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<groups::AddTaskParams>(r);
    auto id = groupIdOf(params.groupId);
    if (!id) return refused("缺少小组编号");
    if (!groupGroup(c.store, *id)) return refused("小组不存在或已解散");
    if (!groupManages(c.store, *id, r.uid)) return refused("只有组长和管理员可以发布任务");
    auto courses = groupIdList(params.courseList);
    if (!courses || courses->empty()) return refused("请选择任务素材");
    if (courses->size() > 10) return refused("一个任务最多10个素材");
    for (long long course : *courses) {
        if (!groupCourse(c.store, course)) return refused("素材不存在");
    }
    const std::string& remark = params.remark;
    if (groupLength(remark) > 150) return refused("任务说明最多150字");
    long long task = 0;
    const bool stored = c.store.transaction([&](FMDatabase& d) {
        if (!d.executeUpdate("INSERT INTO group_tasks (group_id, uid, remark, created, ends) VALUES (?, ?, ?, ?, ?)",
                             {*id, r.uid, remark, now(), now() + kGroupTaskSeconds})) {
            return false;
        }
        task = d.lastInsertRowId();
        for (long long course : *courses) {
            if (!d.executeUpdate("INSERT INTO group_task_courses (task_id, course_id) VALUES (?, ?)", {task, course})) return false;
        }
        return true;
    });
    if (!stored) return refused("发布失败，请重试");
    return ok(Json{{"task_id", std::to_string(task)}}, "发布成功");
}

Json groupApiDeleteTask(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<groups::DeleteTaskParams>(r);
    auto id = groupIdOf(params.groupId);
    auto task = groupIdOf(params.taskId);
    if (!id || !task) return refused("缺少参数");
    if (!c.store.row("SELECT id FROM group_tasks WHERE id = ? AND group_id = ?", {*task, *id})) return refused("任务不存在");
    if (!groupManages(c.store, *id, r.uid)) return refused("只有组长和管理员可以删除任务");
    const bool stored = c.store.transaction([&](FMDatabase& d) {
        return d.executeUpdate("DELETE FROM group_task_courses WHERE task_id = ?", {*task}) &&
               d.executeUpdate("DELETE FROM group_tasks WHERE id = ?", {*task});
    });
    return stored ? ok(nullptr, "删除成功") : refused("删除失败");
}

// Who has and who has not dubbed one material of a task.
Json groupApiFinishTaskInfo(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<groups::FinishTaskParams>(r);
    auto id = groupIdOf(params.groupId);
    auto task = groupIdOf(params.taskId);
    auto course = groupIdOf(params.courseId);
    if (!id || !task || !course) return refused("缺少参数");
    if (!c.store.row("SELECT id FROM group_tasks WHERE id = ? AND group_id = ?", {*task, *id})) return refused("任务不存在");
    Json finish = Json::array(), unfinish = Json::array();
    for (const auto& member : c.store.query("SELECT * FROM group_members WHERE group_id = ? ORDER BY level, created, uid", {*id})) {
        const long long uid = groupInt(member, "uid");
        auto work = c.store.row("SELECT show_id FROM group_task_works WHERE task_id = ? AND course_id = ? AND uid = ?", {*task, *course, uid});
        const std::string avatar = groupAvatar(c.store, r, uid);
        Json row{{DEMO_KEY(QMTaskCompleteModel, userId), std::to_string(uid)},
                 {DEMO_KEY(QMTaskCompleteModel, avatar), avatar},
                 {DEMO_KEY(QMTaskCompleteModel, nickname), groupNickname(c.store, uid)},
                 {DEMO_KEY(QMTaskCompleteModel, image), avatar},
                 {DEMO_KEY(QMTaskCompleteModel, showId), work ? groupId(*work, "show_id") : "0"},
                 {DEMO_KEY(QMTaskCompleteModel, dubbingRank), "1"},
                 {DEMO_KEY(QMTaskCompleteModel, talentStatus), 0},
                 {DEMO_KEY(QMTaskCompleteModel, dav), ""}};
        (work ? finish : unfinish).push_back(row);
    }
    return ok(Json{{"finish", finish}, {"unfinish", unfinish}});
}

// The course categories a task's materials come from, each with the emblem of its picture.
struct GroupTaskSource {
    long long id;
    const char* title;
    const char* figure;
};
const std::vector<GroupTaskSource>& groupTaskSources() {
    static const std::vector<GroupTaskSource> sources = {{1, "动画", "smile"}, {2, "电影", "film"}, {3, "日常", "sun"}};
    return sources;
}
std::string groupTaskSourceKey(long long id) { return "groups/sources/emblem-course" + std::to_string(id) + ".png"; }

// The sources of a task's materials: the course categories and the albums.
Json groupApiTaskSources(DemoContext& c, const DemoRequest& r) {
    Json list = Json::array();
    for (const auto& source : groupTaskSources()) {
        list.push_back(Json{{DEMO_KEY(QMAddTaskDetailDataModel, class_id), source.id}, {DEMO_KEY(QMAddTaskDetailDataModel, title), source.title}, {DEMO_KEY(QMAddTaskDetailDataModel, type), "course"}, {DEMO_KEY(QMAddTaskDetailDataModel, pic_url), fileURL(r, groupTaskSourceKey(source.id))}});
    }
    for (const auto& album : c.store.query("SELECT * FROM albums ORDER BY id LIMIT 10", {})) {
        list.push_back(Json{{DEMO_KEY(QMAddTaskDetailDataModel, class_id), groupInt(album, "id")}, {DEMO_KEY(QMAddTaskDetailDataModel, title), groupText(album, "title")}, {DEMO_KEY(QMAddTaskDetailDataModel, type), "album"}, {DEMO_KEY(QMAddTaskDetailDataModel, pic_url), fileURL(r, groupText(album, "pic_key"))}});
    }
    return ok(list);
}

// ---------------------------------------------------------------------------------------------
// Contributions and works

// Members by their points since `since`, with their works in that span.
Json groupContributionList(DemoContext& c, const DemoRequest& r, long long group, long long since, bool daily) {
    auto [start, rows] = groupPage(r);
    Json list = Json::array();
    long long place = start;
    for (const auto& row : c.store.query("SELECT m.uid AS uid, coalesce((SELECT sum(points) FROM group_liveness l WHERE l.group_id = m.group_id "
                                         "AND l.uid = m.uid AND l.created >= ?), 0) AS points, (SELECT count(*) FROM group_task_works w "
                                         "JOIN group_tasks t ON t.id = w.task_id WHERE t.group_id = m.group_id AND w.uid = m.uid AND "
                                         "w.created >= ?) AS works, (SELECT max(w.created) FROM group_task_works w JOIN group_tasks t ON "
                                         "t.id = w.task_id WHERE t.group_id = m.group_id AND w.uid = m.uid) AS last, m.created AS joined FROM group_members m "
                                         "WHERE m.group_id = ? ORDER BY points DESC, m.level, m.uid LIMIT ? OFFSET ?",
                                         {since, since, group, rows, start})) {
        const long long uid = groupInt(row, "uid");
        const long long points = groupInt(row, "points");
        ++place;
        list.push_back(Json{{DEMO_KEY(QMContributionModel, uid), std::to_string(uid)},
                            {DEMO_KEY(QMContributionModel, rank), points > 0 ? place : 0},
                            {DEMO_KEY(QMContributionModel, nickname), groupNickname(c.store, uid)},
                            {DEMO_KEY(QMContributionModel, avatar), groupAvatar(c.store, r, uid)},
                            // His latest work for the group; his joining while he has none.
                            {DEMO_KEY(QMContributionModel, lasttime), std::to_string(groupInt(row, "last") != 0 ? groupInt(row, "last") : groupInt(row, "joined"))},
                            {DEMO_KEY(QMContributionModel, shownum), std::to_string(groupInt(row, "works"))},
                            {DEMO_KEY(QMContributionModel, dailyliveness), daily ? std::to_string(points) : "0"},
                            {DEMO_KEY(QMContributionModel, weekliveness), daily ? "0" : std::to_string(points)},
                            {DEMO_KEY(QMContributionModel, persiontop), place},
                            {DEMO_KEY(QMContributionModel, persionliveness), std::to_string(points)}});
    }
    return list;
}

Json groupApiDayTop(DemoContext& c, const DemoRequest& r) {
    auto id = groupIdOf(demoParams<groups::ContributionPageParams>(r).groupId);
    if (!id) return refused("缺少小组编号");
    if (!groupGroup(c.store, *id)) return refused("小组不存在或已解散");
    return ok(groupContributionList(c, r, *id, groupDayStart(now()), true));
}

Json groupApiWeekTop(DemoContext& c, const DemoRequest& r) {
    auto id = groupIdOf(demoParams<groups::ContributionPageParams>(r).groupId);
    if (!id) return refused("缺少小组编号");
    if (!groupGroup(c.store, *id)) return refused("小组不存在或已解散");
    return ok(groupContributionList(c, r, *id, groupDayStart(now()) - 6 * 86400, false));
}

// The viewer's own contribution of this week and his place by it.
Json groupApiPersonTop(DemoContext& c, const DemoRequest& r) {
    auto id = groupIdOf(demoParams<groups::PersonTopParams>(r).groupId);
    if (!id) return refused("缺少小组编号");
    if (!groupGroup(c.store, *id)) return refused("小组不存在或已解散");
    if (!groupMember(c.store, *id, r.uid)) return refused("你不是小组成员");
    const long long since = groupDayStart(now()) - 6 * 86400;
    auto points = [&](long long uid) {
        return groupCount(c.store, "SELECT coalesce(sum(points), 0) AS n FROM group_liveness WHERE group_id = ? AND uid = ? AND created >= ?",
                      {*id, uid, since});
    };
    const long long mine = points(r.uid);
    long long above = 0;
    for (const auto& member : c.store.query("SELECT uid FROM group_members WHERE group_id = ?", {*id})) {
        if (points(groupInt(member, "uid")) > mine) ++above;
    }
    return ok(Json{{DEMO_KEY(QMPersonContributionModel, avater), groupAvatar(c.store, r, r.uid)},
                   {DEMO_KEY(QMPersonContributionModel, nickname), groupNickname(c.store, r.uid)},
                   {DEMO_KEY(QMPersonContributionModel, persionliveness), std::to_string(mine)},
                   {DEMO_KEY(QMPersonContributionModel, persiontop), mine > 0 ? above + 1 : 0},
                   {DEMO_KEY(QMPersonContributionModel, rank), above + 1}});
}

// A member's works made for the group's tasks, newest first.
Json groupApiMemberWorks(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<groups::ContributionPageParams>(r);
    auto id = groupIdOf(params.groupId);
    auto member = groupIdOf(params.memberId.value_or(""));
    if (!id || !member) return refused("缺少参数");
    if (!groupGroup(c.store, *id)) return refused("小组不存在或已解散");
    auto [start, rows] = groupPage(r);
    Json list = Json::array();
    long long sort = start;
    for (const auto& show : c.store.query("SELECT s.* FROM shows s WHERE s.uid = ? AND s.id IN (SELECT w.show_id FROM group_task_works w "
                                          "JOIN group_tasks t ON t.id = w.task_id WHERE t.group_id = ?) ORDER BY s.created DESC, s.id DESC "
                                          "LIMIT ? OFFSET ?",
                                          {*member, *id, rows, start})) {
        const long long showId = groupInt(show, "id");
        auto course = groupCourse(c.store, groupInt(show, "course_id")).value_or(Json::object());
        list.push_back(Json{{DEMO_KEY(QMProductionModel, identifier), showId},
                            {DEMO_KEY(QMProductionModel, uid), *member},
                            {DEMO_KEY(QMProductionModel, nickname), groupNickname(c.store, *member)},
                            {DEMO_KEY(QMProductionModel, avatar), groupAvatar(c.store, r, *member)},
                            {DEMO_KEY(QMProductionModel, course_title), groupText(course, "title")},
                            {DEMO_KEY(QMProductionModel, school_str), ""},
                            {DEMO_KEY(QMProductionModel, course_id), groupInt(show, "course_id")},
                            {DEMO_KEY(QMProductionModel, create_time), dateText(groupInt(show, "created"))},
                            {DEMO_KEY(QMProductionModel, album_id), groupId(course, "album_id")},
                            {DEMO_KEY(QMProductionModel, commentsNumber), groupCount(c.store, "SELECT count(*) AS n FROM comments WHERE show_id = ?", {showId})},
                            {DEMO_KEY(QMProductionModel, supports), groupCount(c.store, "SELECT count(*) AS n FROM supports WHERE show_id = ?", {showId})},
                            {DEMO_KEY(QMProductionModel, visitNumber), groupInt(show, "views")},
                            {DEMO_KEY(QMProductionModel, pic), fileURL(r, groupText(course, "pic_key"))},
                            {DEMO_KEY(QMProductionModel, sort), std::to_string(++sort)},
                            {DEMO_KEY(QMProductionModel, videoUrl), fileURL(r, groupText(show, "video_key"))}});
    }
    return ok(list);
}

// ---------------------------------------------------------------------------------------------
// Content

struct GroupSeedCategory {
    long long id;
    std::string name;
    std::vector<std::pair<long long, std::string>> tags;
    double red, green, blue;
    const char* figure;   // the emblem of its picture
};

struct GroupSeedGroup {
    long long id;
    long long leader;
    std::string name, info, bbs;
    long long category;
    std::string tags;
    long long joinSet;
    long long limit;
    std::string areaId;
    bool recommended;
    std::vector<std::pair<long long, long>> members;   // uid, level
    double red, green, blue;
    const char* figure;   // the emblem of its picture
};

const std::vector<GroupSeedCategory>& groupSeedCategories() {
    static const std::vector<GroupSeedCategory> categories = {
        {1, "学校班级", {{101, "小学"}, {102, "初中"}, {103, "高中"}, {104, "大学"}}, 0.35, 0.6, 0.9, "cap"},
        {2, "兴趣爱好", {{201, "动画"}, {202, "美剧"}, {203, "电影"}, {204, "英文歌"}}, 0.95, 0.55, 0.3, "heart"},
        {3, "配音社团", {{301, "配音"}, {302, "朗读"}, {303, "演讲"}}, 0.55, 0.4, 0.85, "mic"},
        {4, "同城交流", {{401, "北京"}, {402, "上海"}, {403, "广州"}}, 0.4, 0.75, 0.45, "pin"},
    };
    return categories;
}

const std::vector<GroupSeedGroup>& groupSeedGroups() {
    static const std::vector<GroupSeedGroup> groups = {
        {50001, 1001, "云雀配音社", "一起配音、一起进步！每周都有配音任务，完成任务赚活跃度。", "本周任务已发布，大家加油！", 3, "301,302", 0, 100, "330100",
         true, {{1001, 1}, {1002, 2}, {1004, 3}}, 0.55, 0.4, 0.85, "mic"},
        {50002, 1002, "美剧台词研究所", "经典美剧台词跟读与配音。", "", 2, "202", 0, 50, "310100", true, {{1002, 1}, {1003, 3}, {1005, 3}}, 0.95, 0.55, 0.3, "film"},
        {50003, 1003, "三年二班英语角", "班级英语学习小组，老师每周布置配音作业。", "周五前完成作业", 1, "101", 1, 60, "320100", false,
         {{1003, 1}, {1001, 3}}, 0.35, 0.6, 0.9, "cap"},
        {50004, 1002, "动画配音团", "只配动画片，欢迎喜欢动画的朋友。", "", 2, "201", -1, 200, "440100", true, {{1002, 1}, {1006, 3}}, 0.9, 0.7, 0.25, "smile"},
        {50005, 1003, "北京英语沙龙", "北京的英语爱好者线下交流。", "", 4, "401", -2, 100, "110100", false, {{1003, 1}, {1002, 3}}, 0.4, 0.75,
         0.45, "pin"},
    };
    return groups;
}

// The pictures of the sample groups and of the categories. Folders seeded when they were letters
// keep those under the older names ("groups/ID.png", "groups/categories/ID.png"), unused.
std::string groupPictureKey(long long id) { return "groups/emblem-" + std::to_string(id) + ".png"; }
std::string groupCategoryPictureKey(long long id) { return "groups/categories/emblem-" + std::to_string(id) + ".png"; }

void ensureGroupSchema(DemoStore& store) {
    for (const char* sql : {
             "CREATE TABLE IF NOT EXISTS group_categories (id INTEGER PRIMARY KEY, name TEXT NOT NULL, pic_key TEXT NOT NULL,"
             " sort INTEGER NOT NULL)",
             "CREATE TABLE IF NOT EXISTS group_tags (id INTEGER PRIMARY KEY, category_id INTEGER NOT NULL, name TEXT NOT NULL)",
             "CREATE TABLE IF NOT EXISTS study_groups (id INTEGER PRIMARY KEY AUTOINCREMENT, uid INTEGER NOT NULL, name TEXT NOT NULL,"
             " image_key TEXT NOT NULL, info TEXT NOT NULL, limit_num INTEGER NOT NULL, category_id INTEGER NOT NULL,"
             " tag_ids TEXT NOT NULL, latitude TEXT NOT NULL, longitude TEXT NOT NULL, area_id TEXT NOT NULL, group_bbs TEXT NOT NULL,"
             " join_set INTEGER NOT NULL, recommended INTEGER NOT NULL, created INTEGER NOT NULL)",
             "CREATE TABLE IF NOT EXISTS group_members (group_id INTEGER NOT NULL, uid INTEGER NOT NULL, level INTEGER NOT NULL,"
             " nickname TEXT NOT NULL, rank TEXT NOT NULL, created INTEGER NOT NULL, PRIMARY KEY (group_id, uid))",
             "CREATE TABLE IF NOT EXISTS group_matters (id INTEGER PRIMARY KEY AUTOINCREMENT, uid INTEGER NOT NULL,"
             " group_id INTEGER NOT NULL, from_uid INTEGER NOT NULL, type INTEGER NOT NULL, content TEXT NOT NULL, info TEXT NOT NULL,"
             " remark TEXT NOT NULL, status INTEGER NOT NULL, seen INTEGER NOT NULL, created INTEGER NOT NULL)",
             "CREATE TABLE IF NOT EXISTS group_tasks (id INTEGER PRIMARY KEY AUTOINCREMENT, group_id INTEGER NOT NULL,"
             " uid INTEGER NOT NULL, remark TEXT NOT NULL, created INTEGER NOT NULL, ends INTEGER NOT NULL)",
             "CREATE TABLE IF NOT EXISTS group_task_courses (id INTEGER PRIMARY KEY AUTOINCREMENT, task_id INTEGER NOT NULL,"
             " course_id INTEGER NOT NULL)",
             "CREATE TABLE IF NOT EXISTS group_task_works (task_id INTEGER NOT NULL, course_id INTEGER NOT NULL, uid INTEGER NOT NULL,"
             " show_id INTEGER NOT NULL, created INTEGER NOT NULL, PRIMARY KEY (task_id, course_id, uid))",
             "CREATE TABLE IF NOT EXISTS group_liveness (id INTEGER PRIMARY KEY AUTOINCREMENT, group_id INTEGER NOT NULL,"
             " uid INTEGER NOT NULL, points INTEGER NOT NULL, created INTEGER NOT NULL)",
         }) {
        store.update(sql, {});
    }
}

// The pictures of the group categories, of the task sources and of the sample groups: emblems.
// A folder seeded when they were letters has them drawn over once.
bool seedGroupEmblems(DemoStore& store, std::string* error) {
    if (store.row("SELECT value FROM meta WHERE key = 'group_emblems'", {})) return true;
    const std::string work = store.folder() + "/seeding-group-emblems";
    std::error_code ec;
    std::filesystem::create_directories(work, ec);
    const std::string path = work + "/emblem.png";
    auto emblem = [&](const std::string& key, const char* figure, int size, double red, double green, double blue) {
        return demo_media::makeEmblem(path, figure, "", size, red, green, blue, false, error) && store.putFileFromPath(key, path, error);
    };
    bool made = true;
    for (const auto& category : groupSeedCategories()) {
        made = made && emblem(groupCategoryPictureKey(category.id), category.figure, 120, category.red, category.green, category.blue);
    }
    for (const auto& source : groupTaskSources()) made = made && emblem(groupTaskSourceKey(source.id), source.figure, 96, 0.5, 0.6, 0.8);
    for (const auto& group : groupSeedGroups()) {
        made = made && demo_media::makeEmblem(path, group.figure, "", 160, group.red, group.green, group.blue, false, error, true) &&
               store.putFileFromPath(groupPictureKey(group.id), path, error);
    }
    std::filesystem::remove_all(work, ec);
    if (!made) return false;
    // A folder seeded before points its categories and the groups that still show their seeded
    // letter at the emblems (a picture a leader chose stays).
    const bool pointed = store.transaction([&](FMDatabase& d) {
        for (const auto& category : groupSeedCategories()) {
            if (!d.executeUpdate("UPDATE group_categories SET pic_key = ? WHERE id = ?", {groupCategoryPictureKey(category.id), category.id}))
                return false;
        }
        for (const auto& group : groupSeedGroups()) {
            if (!d.executeUpdate("UPDATE study_groups SET image_key = ? WHERE id = ? AND image_key = ?",
                                 {groupPictureKey(group.id), group.id, "groups/" + std::to_string(group.id) + ".png"}))
                return false;
        }
        return d.executeUpdate("INSERT OR REPLACE INTO meta (key, value) VALUES ('group_emblems', '1')");
    });
    if (!pointed) {
        if (error) *error = "the group pictures could not be recorded";
        return false;
    }
    return true;
}

}  // namespace

bool demoGroupTaskWorkPublished(FMDatabase& d, long long uid, long long groupId, long long taskId, long long courseId, long long showId) {
    auto task = d.executeQuery("SELECT t.id FROM group_tasks t JOIN group_task_courses tc ON tc.task_id = t.id JOIN group_members m ON "
                               "m.group_id = t.group_id WHERE t.id = ? AND t.group_id = ? AND tc.course_id = ? AND m.uid = ?",
                               {taskId, groupId, courseId, uid});
    if (!task || task->empty()) return true;   // not a task of his groups: an ordinary work
    const long long at = now();
    auto already = d.executeQuery("SELECT show_id FROM group_task_works WHERE task_id = ? AND course_id = ? AND uid = ?", {taskId, courseId, uid});
    if (already && !already->empty()) {
        return d.executeUpdate("UPDATE group_task_works SET show_id = ?, created = ? WHERE task_id = ? AND course_id = ? AND uid = ?",
                               {showId, at, taskId, courseId, uid});
    }
    return d.executeUpdate("INSERT INTO group_task_works (task_id, course_id, uid, show_id, created) VALUES (?, ?, ?, ?, ?)",
                           {taskId, courseId, uid, showId, at}) &&
           d.executeUpdate("INSERT INTO group_liveness (group_id, uid, points, created) VALUES (?, ?, ?, ?)", {groupId, uid, kGroupTaskPoints, at});
}

// A folder seeded when the sample groups had no city gives each of them its city once; a city
// chosen since stays.
bool seedGroupAreas(DemoStore& store, std::string* error) {
    if (store.row("SELECT value FROM meta WHERE key = 'group_areas'", {})) return true;
    const bool placed = store.transaction([&](FMDatabase& d) {
        for (const auto& group : groupSeedGroups()) {
            if (!d.executeUpdate("UPDATE study_groups SET area_id = ? WHERE id = ? AND area_id = '0'", {group.areaId, group.id})) return false;
        }
        return d.executeUpdate("INSERT OR REPLACE INTO meta (key, value) VALUES ('group_areas', '1')");
    });
    if (!placed && error) *error = "the cities of the sample groups could not be recorded";
    return placed;
}

bool demoSeedGroups(DemoStore& store, const std::function<void(const std::string&)>& log, std::string* error) {
    ensureGroupSchema(store);
    if (!seedGroupEmblems(store, error)) return false;
    if (store.row("SELECT value FROM meta WHERE key = 'groups_seeded'", {})) return seedGroupAreas(store, error);

    const long long at = now();
    std::set<long long> users;
    for (const auto& user : store.query("SELECT id FROM users", {})) users.insert(groupInt(user, "id"));
    const bool ok = store.transaction([&](FMDatabase& d) {
        for (const char* table : {"group_categories", "group_tags", "study_groups", "group_members", "group_matters", "group_tasks",
                                  "group_task_courses", "group_task_works", "group_liveness"}) {
            if (!d.executeUpdate(std::string("DELETE FROM ") + table)) return false;
        }
        for (const auto& category : groupSeedCategories()) {
            if (!d.executeUpdate("INSERT INTO group_categories (id, name, pic_key, sort) VALUES (?, ?, ?, ?)",
                                 {category.id, category.name, groupCategoryPictureKey(category.id), category.id})) {
                return false;
            }
            for (const auto& [id, name] : category.tags) {
                if (!d.executeUpdate("INSERT INTO group_tags (id, category_id, name) VALUES (?, ?, ?)", {id, category.id, name})) return false;
            }
        }
        for (const auto& g : groupSeedGroups()) {
            if (!d.executeUpdate("INSERT INTO study_groups (id, uid, name, image_key, info, limit_num, category_id, tag_ids, latitude,"
                                 " longitude, area_id, group_bbs, join_set, recommended, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '39.9',"
                                 " '116.4', ?, ?, ?, ?, ?)",
                                 {g.id, g.leader, g.name, groupPictureKey(g.id), g.info, g.limit, g.category, g.tags, g.areaId, g.bbs,
                                  g.joinSet, g.recommended ? 1 : 0, at - 86400 * (60 - g.id % 100)})) {
                return false;
            }
            for (const auto& [uid, level] : g.members) {
                if (!users.count(uid)) continue;
                if (!d.executeUpdate("INSERT INTO group_members (group_id, uid, level, nickname, rank, created) VALUES (?, ?, ?, '', ?, ?)",
                                     {g.id, uid, static_cast<long long>(level), level == 1 ? "组长" : level == 2 ? "副组长" : "",
                                      at - 86400 * 20 + uid})) {
                    return false;
                }
            }
        }
        // A join request to the first group (its leader and administrator see it), an
        // invitation for the first sample user, and a notice of an accepted request.
        const long long early = at - 7200;
        auto matter = [&](long long uid, long long group, long long from, long long type, const std::string& content,
                          const std::string& info, const std::string& remark, long long created) {
            if (!users.count(uid) || !users.count(from)) return true;
            return d.executeUpdate("INSERT INTO group_matters (uid, group_id, from_uid, type, content, info, remark, status, seen, created)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, ?)",
                                   {uid, group, from, type, content, info, remark, created});
        };
        if (!matter(1001, 50001, 1003, 1, "申请加入云雀配音社", "配音达人", "我很喜欢配音，想和大家一起练习！", early) ||
            !matter(1002, 50001, 1003, 1, "申请加入云雀配音社", "配音达人", "我很喜欢配音，想和大家一起练习！", early) ||
            !matter(1001, 50002, 1002, 2, "邀请您加入小组", "Lucy邀请您加入「美剧台词研究所」", "", at - 3600) ||
            !matter(1001, 50005, 1003, 2, "邀请您加入小组", "配音达人邀请您加入「北京英语沙龙」", "", at - 5400) ||
            !matter(1001, 50003, 1003, 7, "你的入组申请已通过", "三年二班英语角", "", at - 86400 * 3)) {
            return false;
        }
        // A running task of the first group with two materials, one of them dubbed, and an
        // ended one; the third group's running task.
        auto task = [&](long long id, long long group, long long uid, const std::string& remark, long long created,
                        const std::vector<long long>& courses) {
            if (!d.executeUpdate("INSERT INTO group_tasks (id, group_id, uid, remark, created, ends) VALUES (?, ?, ?, ?, ?, ?)",
                                 {id, group, uid, remark, created, created + kGroupTaskSeconds})) {
                return false;
            }
            for (long long course : courses) {
                if (!d.executeUpdate("INSERT INTO group_task_courses (task_id, course_id) VALUES (?, ?)", {id, course})) return false;
            }
            return true;
        };
        if (!task(1, 50001, 1001, "本周配音任务：雨天的早晨和车站问路，周日前完成哦！", at - 86400, {1, 3}) ||
            !task(2, 50001, 1002, "上周的动画配音", at - 86400 * 10, {2}) ||
            !task(3, 50003, 1003, "本周作业：找钥匙的小故事", at - 3600 * 5, {2})) {
            return false;
        }
        auto shows = d.executeQuery("SELECT id, uid, course_id, created FROM shows WHERE uid = 1002 AND course_id = 1 ORDER BY id LIMIT 1");
        if (shows && !shows->empty()) {
            const Json& show = shows->front();
            if (!d.executeUpdate("INSERT INTO group_task_works (task_id, course_id, uid, show_id, created) VALUES (1, 1, 1002, ?, ?)",
                                 {groupInt(show, "id"), groupInt(show, "created")})) {
                return false;
            }
        }
        // Liveness: this week's and older points; today's only where a work of today earned them
        // (a member's row of the day shows his points beside his works of the day).
        for (const auto& [group, uid, points, ago] : std::vector<std::tuple<long long, long long, long long, long long>>{
                 {50001, 1002, 10, 0},         {50001, 1001, 20, 86400 * 2}, {50001, 1002, 10, 86400 * 3}, {50001, 1001, 10, 86400 * 12},
                 {50002, 1002, 45, 86400},     {50002, 1003, 10, 86400 * 2},         {50003, 1003, 20, 86400 * 4}, {50003, 1001, 10, 86400 * 5},
                 {50004, 1002, 25, 86400 * 2}, {50005, 1003, 10, 86400 * 6}}) {
            if (!users.count(uid)) continue;
            // 0: earlier today, whatever the hour.
            const long long created = ago == 0 ? (groupDayStart(at) + at) / 2 : at - ago;
            if (!d.executeUpdate("INSERT INTO group_liveness (group_id, uid, points, created) VALUES (?, ?, ?, ?)", {group, uid, points, created})) {
                return false;
            }
        }
        return d.executeUpdate("INSERT OR REPLACE INTO meta (key, value) VALUES ('group_areas', '1')") &&
               d.executeUpdate("INSERT OR REPLACE INTO meta (key, value) VALUES ('groups_seeded', '1')");
    });
    if (!ok) {
        if (error) *error = "the groups cannot be stored in " + store.databasePath();
        return false;
    }
    if (log) log("seeded " + std::to_string(groupSeedGroups().size()) + " groups with their members, tasks and contributions");
    return true;
}

std::map<std::string, DemoApiEntry> demoGroupsApis() {
    auto open = [](DemoHandler h) { return DemoApiEntry{std::move(h), false, true}; };
    auto member = [](DemoHandler h) { return DemoApiEntry{std::move(h), true, true}; };
    return {
        // discovery
        {QMGroupEndpoints::groupTags.route.apiName, open(groupApiGroupTag)},
        {QMGroupEndpoints::groupList.route.apiName, open(groupApiGroupList)},
        {QMGroupEndpoints::recommendedSections.route.apiName, open(groupApiGroupSections)},
        {QMGroupEndpoints::backstageGroups.route.apiName, open(groupApiBackstageGroups)},
        {QMGroupEndpoints::userTagGroups.route.apiName, open(groupApiUserTagGroups)},
        {QMGroupEndpoints::searchGroups.route.apiName, open(groupApiGroupSearch)},
        {QMGroupEndpoints::hotWords.route.apiName, open(groupApiGroupKeywords)},
        {QMGroupEndpoints::groupDetail.route.apiName, open(groupApiGroupDetail)},
        {QMPeopleEndpoints::joinedGroups.route.apiName, open(groupApiMemberGroupList)},
        {QMGroupEndpoints::myGroups.route.apiName, member(groupApiMyGroupList)},
        // creation and editing
        {QMGroupEndpoints::checkCreate.route.apiName, member(groupApiCheckCreate)},
        {QMGroupEndpoints::checkVisitor.route.apiName, member(groupApiCheckVisitor)},
        {QMGroupEndpoints::addGroup.route.apiName, member(groupApiGroupAdd)},
        {QMGroupEndpoints::editInfo.route.apiName, member(groupApiGroupEdit)},
        {QMGroupEndpoints::changeAvatar.route.apiName, member(groupApiGroupAvatar)},
        // members
        {QMGroupEndpoints::memberList.route.apiName, open(groupApiMemberList)},
        {QMGroupEndpoints::aboutMembers.route.apiName, member(groupApiAboutMembers)},
        {QMGroupEndpoints::invitationMember.route.apiName, member(groupApiInvitation)},
        {QMGroupEndpoints::agreeJoin.route.apiName, member(groupApiAgreeJoin)},
        {QMGroupEndpoints::selfJoin.route.apiName, member([](DemoContext& c, const DemoRequest& r) { return groupApiSelfJoin(c, r, true); })},
        {QMGroupEndpoints::selfRefuse.route.apiName, member([](DemoContext& c, const DemoRequest& r) { return groupApiSelfJoin(c, r, false); })},
        {QMGroupEndpoints::deleteMember.route.apiName, member(groupApiDeleteMember)},
        {QMGroupEndpoints::addAdmin.route.apiName, member(groupApiAddAdmin)},
        {QMGroupEndpoints::deleteAdmin.route.apiName, member(groupApiDeleteAdmin)},
        {QMGroupEndpoints::modifyRank.route.apiName, member(groupApiModifyRank)},
        {QMGroupEndpoints::editNickname.route.apiName, member(groupApiEditNickname)},
        // the to-do list
        {QMGroupEndpoints::waitProcess.route.apiName, member(groupApiWaitProcess)},
        {QMGroupEndpoints::deleteProcess.route.apiName, member(groupApiDeleteProcess)},
        {QMGroupEndpoints::seeWaitProcess.route.apiName, member(groupApiSeeWaitProcess)},
        // tasks
        {QMGroupEndpoints::taskList.route.apiName, open(groupApiTaskList)},
        {QMGroupEndpoints::addTask.route.apiName, member(groupApiAddTask)},
        {QMGroupEndpoints::deleteTask.route.apiName, member(groupApiDeleteTask)},
        {QMGroupEndpoints::finishTaskInfo.route.apiName, open(groupApiFinishTaskInfo)},
        {QMGroupEndpoints::taskCategories.route.apiName, open(groupApiTaskSources)},
        // contributions
        {QMGroupEndpoints::dayTop.route.apiName, open(groupApiDayTop)},
        {QMGroupEndpoints::weekTop.route.apiName, open(groupApiWeekTop)},
        {QMGroupEndpoints::personTop.route.apiName, member(groupApiPersonTop)},
        {QMGroupEndpoints::personDayShows.route.apiName, open(groupApiMemberWorks)},
    };
}
