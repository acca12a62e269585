#pragma once
// The shared JSON of the demo server's handlers: a user, a person's page, a course, an album, a
// work, a comment, paging, and the kinds of entries of the handler tables. Each subsystem's
// handlers (DemoHome.cpp, DemoWorks.cpp, ...) build their replies from these, so a work or a user
// reads the same in every list. The handler files are compiled in batches: a name in a file's
// anonymous namespace must not be used by another file (prefix it with the subsystem).
#include "tools/demo-server/DemoApi.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace demo_json {

// A column of a row of the store.
long long apiInt(const Json& row, const char* key);
std::string apiText(const Json& row, const char* key);
std::string apiId(const Json& row, const char* key = "id");   // a number column as text
std::string apiLower(std::string text);

// Paging: "start" and "rows" (at most 50 a page).
std::pair<long long, long long> apiPage(const DemoRequest& r, long long rows = 20);

// --- users ---
std::optional<Json> apiUser(DemoStore& store, long long uid);
// The first column of the first row of a count query (0 when none).
long long apiCount(DemoStore& store, const std::string& sql, const std::vector<Json>& args);
// Whether `uid` follows `other`.
bool apiFollows(DemoStore& store, long long uid, long long other);
// A user's talent status (0 none, 2 a talent, 1 and 3 asked or refused).
long long apiTalentStatus(DemoStore& store, long long uid);
// One row of the user lists (follows, fans, visitors, search, recommendations): "id" is the row's id.
Json apiListUserJson(DemoContext& c, const DemoRequest& r, const Json& user, long long rowId);
// The sample schools and the name of one ("" for none).
struct DemoSchool {
    long long id;
    const char* name;
    long long areaId;     // the city ("basic_area_list")
    const char* initial;  // of the city's name in pinyin
    long long stage;      // the learning stage ("typeid"): 1 primary school, 2 middle school, 3 university
};
const std::vector<DemoSchool>& apiSchools();
std::string apiSchoolName(long long id);
// A person's page and the personal centre ("member_index").
Json apiMemberJson(DemoContext& c, const DemoRequest& r, const Json& user);

// --- courses and albums ---
Json apiCourseJson(DemoContext& c, const DemoRequest& r, const Json& course);
// The courses of a page, each as apiCourseJson gives it, read with a fixed few queries.
std::vector<Json> apiCourseJsons(DemoContext& c, const DemoRequest& r, const std::vector<Json>& courses);
Json apiAlbumJson(DemoContext& c, const DemoRequest& r, const Json& album);
std::vector<Json> apiCourses(DemoStore& store, const std::string& where, const std::vector<Json>& args, long long start,
                             long long rows);
Json apiCourseList(DemoContext& c, const DemoRequest& r, const std::vector<Json>& rows);

// --- lookups for a whole page at once ---
// A list of ids as a JSON array text, which a query reads with "IN (SELECT value FROM
// json_each(?))": one statement, prepared once, for a page of any length.
std::string apiIdList(const std::vector<long long>& ids);
// The rows of a query by the number in their column `key`.
std::map<long long, Json> apiRowsBy(DemoStore& store, const std::string& sql, const std::vector<Json>& args, const char* key);
// Whom of `others` the viewer follows and who of them follow the viewer (none for a guest).
struct DemoFollowFacts {
    long long viewer = 0;
    std::set<long long> followed, followers;
    bool follows(long long uid) const;      // the viewer follows `uid`
    bool followedBy(long long uid) const;   // `uid` follows the viewer
};
DemoFollowFacts apiFollowFacts(DemoStore& store, long long viewer, const std::vector<long long>& others);

// --- works ---
// What a page of works is shown with besides their rows, read in one query, by work id: the
// author's "nickname", "avatar_key", talent status ("talent") and city ("area"); the course's
// "title", "album_id", "pic_key", "course_video_key", "srt_key" and "subtitle_zh"; the counts
// of "comments" and "supports"; whether the viewer liked it ("mine"), follows its author
// ("following") or is followed by him ("follower"); where it was sent from ("lon", "lat", null
// when unknown). A work whose author or course is gone has nulls there.
std::map<long long, Json> apiShowFacts(DemoStore& store, long long viewer, const std::vector<Json>& shows);
// The works of a page, each as apiShowJson gives it, read with one query (or with the facts
// read already).
std::vector<Json> apiShowJsons(DemoContext& c, const DemoRequest& r, const std::vector<Json>& shows);
std::vector<Json> apiShowJsons(DemoContext& c, const DemoRequest& r, const std::vector<Json>& shows,
                               const std::map<long long, Json>& facts);
Json apiShowJson(DemoContext& c, const DemoRequest& r, const Json& show);
// A page of works ("start", "rows" of the request) matching `where`.
Json apiShowList(DemoContext& c, const DemoRequest& r, const std::string& where, const std::vector<Json>& args,
                 const std::string& order = "created DESC, id DESC");
std::optional<Json> apiShowRow(DemoContext& c, long long id);

// --- comments ---
Json apiCommentJson(DemoContext& c, const DemoRequest& r, const Json& comment, bool withReplies);
// The comments of a page, each as apiCommentJson gives it, read with a fixed few queries.
std::vector<Json> apiCommentJsons(DemoContext& c, const DemoRequest& r, const std::vector<Json>& comments, bool withReplies);

// The file store's reply text ("file_info", "audio") names the stored key; a bare key is taken too.
std::string apiUploadedKey(const std::string& info);

// Entries of the handler tables: open to guests, for a logged-in user, or unsigned (accounts).
DemoApiEntry apiOpen(DemoHandler h);
DemoApiEntry apiLoggedIn(DemoHandler h);
DemoApiEntry apiUnsigned(DemoHandler h);

}  // namespace demo_json
