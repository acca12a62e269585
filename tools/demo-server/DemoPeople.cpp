// People: a person's page and its modules and photos, following (one, many, pins), the follow, fan
// and visitor lists, user search and hot users, friend recommendations, the blacklist and the
// avatar.
#include "tools/demo-server/DemoIm.h"
#include "tools/demo-server/DemoJson.h"

#include "platform/core/Base64.h"
#include "platform/core/Crypto.h"
#include "platform/core/JsonText.h"
#include "platform/core/Value.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/FileIO.h"
#include "src/model/QMDubCompetitionListModel.h"
#include "src/model/QMHotGroupModel.h"
#include "src/model/QMStrategyModels.h"
#include "src/model/QMTeacherCourseListModel.h"
#include "src/net/api/QMNetEndpoints.h"
#include "src/people/api/QMAddressBookFriendModel.h"
#include "src/people/api/QMFriendTypeDataModel.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "src/people/api/QMPhotoDataModel.h"
#include "src/people/api/QMPhotoModel.h"
#include "src/people/api/QMULUserModel.h"
#include "tools/demo-server/DemoReplyKey.h"
#include "tools/demo-server/DemoStore.h"

#include <algorithm>
#include <set>

using namespace demo_reply;
using namespace demo_json;
namespace people = QMPeopleEndpoints;

namespace {

Json apiMemberIndex(DemoContext& c, const DemoRequest& r) {
    long long uid = demoNumber(demoParams<people::MemberParams>(r).memberId, r.uid);
    auto user = apiUser(c.store, uid);
    if (!user) return refused("用户不存在");
    // A logged-in viewer of someone else's page is one of its visitors.
    if (r.uid != 0 && r.uid != uid) {
        c.store.update("INSERT OR REPLACE INTO visitors (uid, visitor_uid, created) VALUES (?, ?, ?)", {uid, r.uid, now()});
    }
    return ok(apiMemberJson(c, r, *user));
}

// --- follows ---

Json apiFollow(DemoContext& c, const DemoRequest& r, bool follow) {
    // An older client names the person as "member_id".
    const long long other = demoNumber(demoParams<people::FansParams>(r).fansUid.value_or(""), r.number("member_id", 0));
    if (other == r.uid) return refused("不能关注自己");
    if (!apiUser(c.store, other)) return refused("用户不存在");
    bool done = follow ? c.store.update("INSERT OR IGNORE INTO follows (uid, follows_uid, created) VALUES (?, ?, ?)", {r.uid, other, now()})
                       : c.store.update("DELETE FROM follows WHERE uid = ? AND follows_uid = ?", {r.uid, other});
    if (done && follow) demoNotify(c.store, other, r.uid, DemoNotice::Follow);
    return done ? ok(nullptr, follow ? "关注成功" : "已取消关注") : refused("操作失败");
}

// The people to list after a page's start: `sql` selects "uid" and "created" of one side.
Json peopleRows(DemoContext& c, const DemoRequest& r, const std::string& sql, const std::vector<Json>& args, long long rows = 20) {
    auto [start, count] = apiPage(r, rows);
    std::vector<Json> all = args;
    all.push_back(count);
    all.push_back(start);
    Json list = Json::array();
    long long index = start;
    for (const auto& row : c.store.query(sql + " LIMIT ? OFFSET ?", all)) {
        auto user = apiUser(c.store, apiInt(row, "uid"));
        if (!user) continue;
        Json j = apiListUserJson(c, r, *user, ++index);
        if (row.contains("sort")) j[DEMO_KEY(QMULUserModel, ulSort)] = apiInt(row, "sort");
        if (row.contains("created")) j[DEMO_KEY(QMULUserModel, ulupdateTime)] = dateText(apiInt(row, "created"));
        if (row.contains("visitor_uid")) j[DEMO_KEY(QMULUserModel, ulVisitorUid)] = apiInt(row, "visitor_uid");
        list.push_back(j);
    }
    return list;
}

// A keyword matched against nicknames, LIKE's own characters taken literally.
std::string peopleLike(const std::string& keyword) {
    std::string out = "%";
    for (char ch : keyword) {
        if (ch == '%' || ch == '_' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + "%";
}

Json peopleMemberList(DemoContext& c, const DemoRequest& r, bool fans) {
    const auto params = demoParams<people::UserListParams>(r);
    const auto given = params.memberId ? demoWholeNumber(*params.memberId) : std::nullopt;
    if (params.memberId && !given) return refused("参数错误");
    const long long member = given.value_or(r.uid);
    if (!apiUser(c.store, member)) return refused("用户不存在");
    const std::string side = fans ? "f.uid" : "f.follows_uid";
    const std::string owner = fans ? "f.follows_uid" : "f.uid";
    std::string sql = "SELECT " + side + " AS uid, f.created AS created, (t.member_id IS NOT NULL) AS sort FROM follows f JOIN users u ON u.id = " +
                      side + " LEFT JOIN follow_tops t ON t.uid = " + owner + " AND t.member_id = " + side + " AND t.type = ? WHERE " + owner + " = ?";
    std::vector<Json> args = {fans ? "fans" : "follow", member};
    if (!params.keyword.value_or("").empty()) {
        sql += " AND u.nickname LIKE ? ESCAPE '\\'";
        args.push_back(peopleLike(*params.keyword));
    }
    sql += " ORDER BY sort DESC, f.created DESC";
    return ok(Json{{"lists", peopleRows(c, r, sql, args)}});
}

Json peopleVisitors(DemoContext& c, const DemoRequest& r) {
    const auto params = demoParams<people::UserListParams>(r);
    const long long member = params.memberId ? demoNumber(*params.memberId) : r.uid;
    if (!apiUser(c.store, member)) return refused("用户不存在");
    // The user's own list read from its top clears the new-visitor count.
    if (member == r.uid && demoNumber(params.start.value_or("")) == 0) {
        c.store.update("INSERT OR REPLACE INTO user_settings (uid, name, value) VALUES (?, 'read_visitors', ?)", {r.uid, std::to_string(now())});
    }
    return ok(Json{{"lists", peopleRows(c, r, "SELECT visitor_uid AS uid, visitor_uid, created FROM visitors WHERE uid = ? ORDER BY created DESC",
                                       {member})}});
}

Json peopleSearch(DemoContext& c, const DemoRequest& r) {
    const std::string keyword = demoParams<people::UserListParams>(r).keyword.value_or("");
    if (keyword.empty()) return refused("请输入搜索内容");
    return ok(peopleRows(c, r, "SELECT id AS uid FROM users WHERE (nickname LIKE ? ESCAPE '\\' OR CAST(100000 + id AS TEXT) = ?) ORDER BY id",
                         {peopleLike(keyword), keyword}));
}

// The most followed people, the viewer left out.
Json peopleHot(DemoContext& c, const DemoRequest& r) {
    return ok(peopleRows(c, r,
                         "SELECT u.id AS uid FROM users u LEFT JOIN follows f ON f.follows_uid = u.id WHERE u.id != ? GROUP BY u.id "
                         "ORDER BY count(f.uid) DESC, u.id",
                         {r.uid}));
}

// Recommended friends: people the viewer does not follow yet.
Json peopleRecommended(DemoContext& c, const DemoRequest& r, long long rows) {
    return peopleRows(c, r,
                      "SELECT u.id AS uid FROM users u WHERE u.id != ? AND u.id NOT IN (SELECT follows_uid FROM follows WHERE uid = ?) "
                      "AND u.id NOT IN (SELECT black_uid FROM blacks WHERE uid = ?) ORDER BY u.id",
                      {r.uid, r.uid, r.uid}, rows);
}

Json peopleRecommendSimple(DemoContext& c, const DemoRequest& r) {
    if (demoParams<people::FriendsParams>(r).type == 2) return ok(nullptr);   // seen
    DemoRequest page = r;
    page.params = {{"start", "0"}, {"rows", "6"}};
    return ok(peopleRecommended(c, page, 6));
}

// The people with the most works, the viewer left out.
Json peopleBusiestDubbers(DemoContext& c, const DemoRequest& r) {
    return peopleRows(c, r,
                      "SELECT u.id AS uid FROM users u JOIN shows s ON s.uid = u.id WHERE u.id != ? GROUP BY u.id "
                      "ORDER BY count(s.id) DESC, u.id",
                      {r.uid});
}

// The groups of recommended people, by the kind each group's full list asks for.
constexpr long long kPeopleMayKnow = 1, kPeopleBusiestDubbers = 2;

Json peopleRecommendGroups(DemoContext& c, const DemoRequest& r) {
    DemoRequest page = r;
    page.params = {{"start", "0"}, {"rows", "10"}};
    Json groups = Json::array();
    groups.push_back(Json{{DEMO_KEY(QMFriendTypeDataModel, type), kPeopleMayKnow}, {DEMO_KEY(QMFriendTypeDataModel, name), "你可能认识的人"}, {DEMO_KEY(QMFriendTypeDataModel, lists), peopleRecommended(c, page, 10)}});
    groups.push_back(Json{{DEMO_KEY(QMFriendTypeDataModel, type), kPeopleBusiestDubbers}, {DEMO_KEY(QMFriendTypeDataModel, name), "热门配音达人"}, {DEMO_KEY(QMFriendTypeDataModel, lists), peopleBusiestDubbers(c, page)}});
    return ok(groups);
}

// The full list of one group of recommended people, a page at a time.
Json peopleRecommendList(DemoContext& c, const DemoRequest& r) {
    if (!r.isWhole("type")) return refused("参数错误");
    switch (demoParams<people::FriendsParams>(r).type) {
        case kPeopleMayKnow: return ok(peopleRecommended(c, r, 20));
        case kPeopleBusiestDubbers: return ok(peopleBusiestDubbers(c, r));
        default: return refused("推荐类型不存在");
    }
}

// --- the address book ---

// The upload: Base64 of RSA blocks (PKCS#1 v1.5) of the JSON text {"client_key", "type": "1",
// "contacts": [{"n": name, "m": [numbers]}]}. Anything larger, or with more contacts or
// numbers, is refused before it is read.
constexpr std::size_t kPeopleContactsTextBytes = 256u << 10;
constexpr std::size_t kPeopleContactsMax = 1000;
constexpr std::size_t kPeopleContactNumbersMax = 20;
constexpr std::size_t kPeopleContactFieldBytes = 64;

std::string peopleContactsKeyPath(DemoStore& store) { return store.folder() + "/contacts-key.pk8"; }

// The upload decrypted and read; nothing when it is not one.
struct PeopleContact {
    std::string name;
    std::vector<std::string> numbers;
};
struct PeopleUpload {
    std::string clientKey;
    std::vector<PeopleContact> contacts;
};

std::optional<PeopleUpload> peopleReadUpload(DemoStore& store, const std::string& text) {
    auto sealed = Base64::decode(text);
    auto keyText = FileIO::readText(peopleContactsKeyPath(store));
    auto key = keyText ? Crypto::RSAPrivateKey::fromPKCS8Base64(*keyText) : std::nullopt;
    if (!sealed || sealed->empty() || !key || sealed->size() % key->blockSize() != 0) return std::nullopt;
    auto plain = key->decryptPKCS1(*sealed);
    auto json = plain ? parseJSON(*plain) : std::nullopt;
    if (!json || !json->is_object()) return std::nullopt;
    const Json& clientKey = jsonAt(*json, "client_key");
    const Json& contacts = jsonAt(*json, "contacts");
    if (!clientKey.is_string() || clientKey.get<std::string>().size() != 8 || jsonAt(*json, "type") != "1" ||
        !contacts.is_array() || contacts.size() > kPeopleContactsMax)
        return std::nullopt;
    PeopleUpload upload;
    upload.clientKey = clientKey.get<std::string>();
    auto field = [](const Json& value) { return value.is_string() && value.get<std::string>().size() <= kPeopleContactFieldBytes; };
    for (const auto& contact : contacts) {
        const Json& name = jsonAt(contact, "n");
        const Json& numbers = jsonAt(contact, "m");
        // A contact without a name comes with a null name.
        if ((!name.is_null() && !field(name)) || !numbers.is_array() || numbers.size() > kPeopleContactNumbersMax) return std::nullopt;
        PeopleContact read{name.is_null() ? std::string() : name.get<std::string>(), {}};
        for (const auto& number : numbers) {
            if (!field(number)) return std::nullopt;
            read.numbers.push_back(number.get<std::string>());
        }
        upload.contacts.push_back(std::move(read));
    }
    return upload;
}

// The sample users among the contacts, in the address book's order (the viewer left out), as
// the app's address-book friends read them, and which of them the viewer follows; the answer
// DES-CBC encrypted with the upload's client key and the app's initialisation vector, in Base64.
Json peopleMatchContacts(DemoContext& c, const DemoRequest& r) {
    const std::string text = demoParams<people::MatchContactsParams>(r).contacts.value_or("");
    if (text.empty()) return refused("请上传通讯录");
    if (text.size() > kPeopleContactsTextBytes) return refused("通讯录太大");
    auto upload = peopleReadUpload(c.store, text);
    if (!upload) return refused("通讯录无法读取");
    Json members = Json::array(), followed = Json::array();
    std::set<long long> matched;
    for (const auto& contact : upload->contacts) {
        for (const auto& number : contact.numbers) {
            auto user = c.store.row("SELECT * FROM users WHERE mobile = ?", {number});
            if (!user) continue;
            const long long uid = apiInt(*user, "id");
            if (uid == r.uid || !matched.insert(uid).second) continue;
            const Json row = apiListUserJson(c, r, *user, 0);
            const bool following = apiFollows(c.store, r.uid, uid);
            members.push_back(Json{{DEMO_KEY(QMAddressBookFriendModel, identifiter), std::to_string(uid)},
                                   {DEMO_KEY(QMAddressBookFriendModel, avatar), row["avatar"]},
                                   {DEMO_KEY(QMAddressBookFriendModel, nickname), row["nickname"]},
                                   {DEMO_KEY(QMAddressBookFriendModel, displayName), contact.name},
                                   {DEMO_KEY(QMAddressBookFriendModel, pinyin), ""},
                                   {DEMO_KEY(QMAddressBookFriendModel, mobile), number},
                                   {DEMO_KEY(QMAddressBookFriendModel, isFollowing), following ? 1 : 0},
                                   {DEMO_KEY(QMAddressBookFriendModel, isFollowed), apiFollows(c.store, uid, r.uid) ? 1 : 0},
                                   {DEMO_KEY(QMAddressBookFriendModel, fans), row["fans"]},
                                   {DEMO_KEY(QMAddressBookFriendModel, shows), row["shows"]},
                                   {DEMO_KEY(QMAddressBookFriendModel, talentStatus), row["is_talent"]},
                                   {DEMO_KEY(QMAddressBookFriendModel, dav), ""},
                                   {DEMO_KEY(QMAddressBookFriendModel, isVIP), 0},
                                   {DEMO_KEY(QMAddressBookFriendModel, tvmID), row["user_number"]}});
            if (following) followed.push_back(std::to_string(uid));
        }
    }
    const std::string answer = jsonText(Json{{"follw_users", followed}, {"contacts_members", members}});
    auto iv = c.store.row("SELECT value FROM meta WHERE key = 'contacts_iv'", {});
    const std::string ivText = iv ? apiText(*iv, "value") : std::string();
    Bytes key(upload->clientKey.begin(), upload->clientKey.end()), vector(ivText.begin(), ivText.end());
    vector.resize(8, 0);
    auto sealed = Crypto::desCBCEncrypt(Bytes(answer.begin(), answer.end()), key, vector);
    if (!sealed) return refused("通讯录匹配失败");
    return ok(Base64::encode(*sealed));
}

Json peopleFollowMany(DemoContext& c, const DemoRequest& r) {
    std::vector<long long> ids;
    const std::string text = demoParams<people::FansParams>(r).fansUid.value_or("");
    std::size_t i = 0;
    while (i < text.size()) {
        auto comma = text.find(',', i);
        std::string piece = text.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
        if (!piece.empty()) {
            if (!std::all_of(piece.begin(), piece.end(), ::isdigit) || piece.size() > 12) return refused("参数错误");
            ids.push_back(std::stoll(piece));
        }
        if (comma == std::string::npos) break;
        i = comma + 1;
    }
    if (ids.empty()) return refused("请选择要关注的人");
    bool done = c.store.transaction([&](FMDatabase& d) {
        for (long long id : ids) {
            if (id == r.uid) continue;
            auto exists = d.executeQuery("SELECT id FROM users WHERE id = ?", {id});
            if (!exists || exists->empty()) return false;
            if (!d.executeUpdate("INSERT OR IGNORE INTO follows (uid, follows_uid, created) VALUES (?, ?, ?)", {r.uid, id, now()})) return false;
        }
        return true;
    });
    return done ? ok(nullptr, "关注成功") : refused("用户不存在");
}

Json peoplePin(DemoContext& c, const DemoRequest& r, bool pin) {
    const auto params = demoParams<people::FansTopParams>(r);
    const auto member = demoWholeNumber(params.memberId.value_or(""));
    if (!member) return refused("参数错误");
    const std::string type = params.type.value_or("follow");
    if (type != "fans" && type != "follow") return refused("参数错误");
    if (!apiUser(c.store, *member)) return refused("用户不存在");
    bool done = pin ? c.store.update("INSERT OR REPLACE INTO follow_tops (uid, member_id, type, created) VALUES (?, ?, ?, ?)",
                                     {r.uid, *member, type, now()})
                    : c.store.update("DELETE FROM follow_tops WHERE uid = ? AND member_id = ? AND type = ?", {r.uid, *member, type});
    return done ? ok(nullptr, pin ? "置顶成功" : "已取消置顶") : refused("操作失败");
}

Json peopleBlack(DemoContext& c, const DemoRequest& r, bool add) {
    const auto blocked = demoWholeNumber(demoParams<people::BlackParams>(r).blackUid);
    if (!blocked) return refused("参数错误");
    const long long other = *blocked;
    if (other == r.uid) return refused("不能拉黑自己");
    if (!apiUser(c.store, other)) return refused("用户不存在");
    bool done = c.store.transaction([&](FMDatabase& d) {
        if (!add) return d.executeUpdate("DELETE FROM blacks WHERE uid = ? AND black_uid = ?", {r.uid, other});
        // A blocked user no longer follows, nor is followed.
        return d.executeUpdate("INSERT OR IGNORE INTO blacks (uid, black_uid, created) VALUES (?, ?, ?)", {r.uid, other, now()}) &&
               d.executeUpdate("DELETE FROM follows WHERE (uid = ? AND follows_uid = ?) OR (uid = ? AND follows_uid = ?)",
                               {r.uid, other, other, r.uid});
    });
    return done ? ok(nullptr, add ? "已加入黑名单" : "已移出黑名单") : refused("操作失败");
}

Json peopleBlackList(DemoContext& c, const DemoRequest& r) {
    auto [start, rows] = apiPage(r);
    // The blocked list is read by hand (its endpoint maps no model), so its keys stay text.
    Json list = Json::array();
    for (const auto& row : c.store.query("SELECT b.black_uid, b.created, u.nickname, u.avatar_key FROM blacks b JOIN users u ON u.id = b.black_uid "
                                         "WHERE b.uid = ? ORDER BY b.created DESC LIMIT ? OFFSET ?",
                                         {r.uid, rows, start})) {
        list.push_back(Json{{"black_uid", apiId(row, "black_uid")},
                            {"nickname", apiText(row, "nickname")},
                            {"avatar", fileURL(r, apiText(row, "avatar_key"))},
                            {"create_time", dateText(apiInt(row, "created"))}});
    }
    return ok(list);
}

// --- photos ---

Json peoplePhotoJson(const DemoRequest& r, const Json& row, const std::string& cover, const std::string& avatar) {
    const std::string url = fileURL(r, apiText(row, "file_key"));
    return Json{{DEMO_KEY(QMPhotoModel, photo_id), apiId(row)},
                {DEMO_KEY(QMPhotoModel, photo), url},
                {DEMO_KEY(QMPhotoModel, isavatar), apiText(row, "file_key") == avatar ? "1" : "0"},
                {DEMO_KEY(QMPhotoModel, iscover), apiText(row, "file_key") == cover ? "1" : "0"},
                {DEMO_KEY(QMPhotoModel, path), url},
                {DEMO_KEY(QMPhotoModel, thumb_path), url},
                {DEMO_KEY(QMPhotoModel, big_photo), url}};
}

Json peoplePhotos(DemoContext& c, const DemoRequest& r, long long member) {
    auto [start, rows] = apiPage(r);
    auto user = apiUser(c.store, member).value_or(Json::object());
    auto profile = c.store.row("SELECT cover_key FROM user_profile WHERE uid = ?", {member}).value_or(Json::object());
    Json list = Json::array();
    for (const auto& row : c.store.query("SELECT * FROM photos WHERE uid = ? ORDER BY id DESC LIMIT ? OFFSET ?", {member, rows, start})) {
        list.push_back(peoplePhotoJson(r, row, apiText(profile, "cover_key"), apiText(user, "avatar_key")));
    }
    return Json{{DEMO_KEY(QMPhotoDataModel, number), apiCount(c.store, "SELECT count(*) AS n FROM photos WHERE uid = ?", {member})}, {DEMO_KEY(QMPhotoDataModel, lists), list}};
}

// A person named by an empty "member_id" is nobody; one left out is the viewer.
long long peoplePageMember(const DemoRequest& r) {
    return r.has("member_id") ? demoNumber(demoParams<people::MemberPageParams>(r).memberId) : r.uid;
}

Json peoplePhotoList(DemoContext& c, const DemoRequest& r) {
    const long long member = peoplePageMember(r);
    if (!apiUser(c.store, member)) return refused("用户不存在");
    return ok(peoplePhotos(c, r, member));
}

// An uploaded picture: a form file of at most 10 MB that starts as a PNG or JPEG does.
std::optional<std::string> peopleStorePicture(DemoContext& c, const DemoRequest& r, const char* field, const std::string& folder,
                                              std::string* why) {
    const auto* file = r.file(field);
    if (!file || file->content.empty()) {
        *why = "请选择图片";
        return std::nullopt;
    }
    if (file->content.size() > 10 * 1024 * 1024) {
        *why = "图片太大了";
        return std::nullopt;
    }
    const bool png = file->content.rfind("\x89PNG", 0) == 0;
    const bool jpeg = file->content.rfind("\xFF\xD8", 0) == 0;
    if (!png && !jpeg) {
        *why = "图片格式不正确";
        return std::nullopt;
    }
    const std::string key = folder + "/" + std::to_string(r.uid) + "/" + demoNewToken() + (png ? ".png" : ".jpg");
    std::string error;
    if (!c.store.putFile(key, Bytes(file->content.begin(), file->content.end()), r.uid, nullptr, &error)) {
        c.log("picture refused: " + error);
        *why = "图片保存失败";
        return std::nullopt;
    }
    return key;
}

Json peoplePhotoAdd(DemoContext& c, const DemoRequest& r) {
    std::string why;
    std::string key;
    if (r.file("photo")) {
        auto stored = peopleStorePicture(c, r, "photo", "photos", &why);
        if (!stored) return refused(why);
        key = *stored;
    } else {
        // A picture already in the file store, named by its key.
        key = apiUploadedKey(demoParams<people::ImageKeyParams>(r).imgKey);
        auto file = c.store.row("SELECT uid FROM files WHERE key = ?", {key});
        if (key.empty() || !file || apiInt(*file, "uid") != r.uid) return refused("请选择图片");
    }
    long long id = 0;
    bool done = c.store.transaction([&](FMDatabase& d) {
        if (!d.executeUpdate("INSERT INTO photos (uid, file_key, created) VALUES (?, ?, ?)", {r.uid, key, now()})) return false;
        id = d.lastInsertRowId();
        return true;
    });
    if (!done) return refused("上传失败");
    return ok(Json{{DEMO_KEY(QMPhotoModel, photo_id), std::to_string(id)}, {DEMO_KEY(QMPhotoModel, photo), fileURL(r, key)}, {DEMO_KEY(QMPhotoModel, path), fileURL(r, key)}}, "上传成功");
}

Json peoplePhotoDelete(DemoContext& c, const DemoRequest& r) {
    std::vector<long long> ids;
    const std::string text = demoParams<people::PhotoDeleteParams>(r).photoIds;
    std::size_t i = 0;
    while (i <= text.size() && !text.empty()) {
        auto comma = text.find(',', i);
        std::string piece = text.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
        if (piece.empty() || piece.size() > 12 || !std::all_of(piece.begin(), piece.end(), ::isdigit)) return refused("参数错误");
        ids.push_back(std::stoll(piece));
        if (comma == std::string::npos) break;
        i = comma + 1;
    }
    if (ids.empty()) return refused("请选择照片");
    bool done = c.store.transaction([&](FMDatabase& d) {
        for (long long id : ids) {
            if (!d.executeUpdate("DELETE FROM photos WHERE id = ? AND uid = ?", {id, r.uid}) || d.changes() != 1) return false;
        }
        return true;
    });
    if (!done) return refused("只能删除自己的照片");
    return ok(peoplePhotos(c, r, r.uid), "删除成功");
}

// The cover of the user's page: one of his photos (or a stored picture of his) by key or URL.
Json peopleChangeCover(DemoContext& c, const DemoRequest& r) {
    std::string key = demoParams<people::ImageKeyParams>(r).imgKey;
    const std::string prefix = r.baseURL + "/files/";
    if (key.rfind(prefix, 0) == 0) key = key.substr(prefix.size());
    key = apiUploadedKey(key);
    auto file = c.store.row("SELECT uid FROM files WHERE key = ?", {key});
    const bool photo = c.store.row("SELECT id FROM photos WHERE uid = ? AND file_key = ?", {r.uid, key}).has_value();
    if (key.empty() || !file || (!photo && apiInt(*file, "uid") != r.uid)) return refused("图片不存在");
    bool done = c.store.update("INSERT INTO user_profile (uid, cover_key) VALUES (?, ?) ON CONFLICT(uid) DO UPDATE SET cover_key = excluded.cover_key",
                               {r.uid, key});
    return done ? ok(Json{{"cover", fileURL(r, key)}}, "设置成功") : refused("设置失败");
}

Json peopleChangeAvatar(DemoContext& c, const DemoRequest& r) {
    std::string why;
    std::optional<std::string> key;
    if (r.file("avatar")) {
        key = peopleStorePicture(c, r, "avatar", "avatars", &why);
        if (!key) return refused(why);
    } else {
        // A picture the user put into the file store, named by its key.
        key = apiUploadedKey(demoParams<people::ImageKeyParams>(r).imgKey);
        auto file = c.store.row("SELECT uid FROM files WHERE key = ?", {*key});
        if (key->empty() || !file || apiInt(*file, "uid") != r.uid) return refused("请选择图片");
    }
    if (!c.store.update("UPDATE users SET avatar_key = ? WHERE id = ?", {*key, r.uid})) return refused("头像保存失败");
    return ok(Json{{"avatar", fileURL(r, *key)}}, "头像修改成功");
}

// --- the page's modules ---

Json peopleLessonList(DemoContext& c, const DemoRequest& r, long long member) {
    Json list = Json::array();
    // Each lesson counts its buyers, the person among them.
    for (const auto& row : c.store.query("SELECT l.*, (SELECT count(*) FROM lesson_joins b WHERE b.lesson_id = l.id) AS buyers "
                                         "FROM lesson_joins j JOIN lessons l ON l.id = j.lesson_id WHERE j.uid = ? ORDER BY j.created DESC",
                                         {member})) {
        const std::string cover = fileURL(r, apiText(row, "cover_key"));
        list.push_back(Json{{DEMO_KEY(QMTeacherCourseListModel, ID), apiId(row)},          {DEMO_KEY(QMTeacherCourseListModel, courseid), apiId(row)},
                            {DEMO_KEY(QMTeacherCourseListModel, isBuy), 1},               {DEMO_KEY(QMTeacherCourseListModel, courseTitle), apiText(row, "title")},
                            {DEMO_KEY(QMTeacherCourseListModel, pic), cover},              {DEMO_KEY(QMTeacherCourseListModel, cover), cover},
                            {DEMO_KEY(QMTeacherCourseListModel, totalTime), apiId(row, "total_time")}, {DEMO_KEY(QMTeacherCourseListModel, pricetype), "1"},
                            {DEMO_KEY(QMTeacherCourseListModel, price), apiText(row, "price")},         {DEMO_KEY(QMTeacherCourseListModel, oldPrice), apiText(row, "old_price")},
                            {DEMO_KEY(QMTeacherCourseListModel, teacherId), apiId(row, "tch_id")},        {DEMO_KEY(QMTeacherCourseListModel, courseBuyers), apiId(row, "buyers")}});
    }
    return list;
}

Json peopleLessons(DemoContext& c, const DemoRequest& r) {
    const long long member = peoplePageMember(r);
    Json list = peopleLessonList(c, r, member);
    const long long count = static_cast<long long>(list.size());
    return ok(Json{{DEMO_KEY(QMPersonCourseDataModel, num), count}, {DEMO_KEY(QMPersonCourseDataModel, lists), list}});
}


Json peopleModules(DemoContext& c, const DemoRequest& r) {
    const long long member = peoplePageMember(r);
    if (!apiUser(c.store, member)) return refused("用户不存在");
    Json lessons = peopleLessonList(c, r, member);
    Json contests = Json::array();
    for (const auto& row : c.store.query("SELECT * FROM contests WHERE uid = ? ORDER BY id DESC", {member})) {
        contests.push_back(Json{{DEMO_KEY(QMDubCompetitionListModel, identifier), apiInt(row, "id")},
                                {DEMO_KEY(QMDubCompetitionListModel, title), apiText(row, "title")},
                                {DEMO_KEY(QMDubCompetitionListModel, coverUrlString), fileURL(r, apiText(row, "pic_key"))},
                                {DEMO_KEY(QMDubCompetitionListModel, beginTime), apiInt(row, "begin_time")},
                                {DEMO_KEY(QMDubCompetitionListModel, endTime), apiInt(row, "end_time")},
                                {DEMO_KEY(QMDubCompetitionListModel, joinCount), apiCount(c.store, "SELECT count(*) AS n FROM contest_joins WHERE contest_id = ?", {apiInt(row, "id")})},
                                {DEMO_KEY(QMDubCompetitionListModel, showCount), 0},
                                {DEMO_KEY(QMOriginalDubCompetitionListModel, creatorId), member}});
    }
    Json modules = Json::array();
    Json groups = Json::array();
    for (const auto& row : c.store.query("SELECT g.*, m.rank AS member_rank FROM group_members m JOIN study_groups g ON g.id = m.group_id "
                                         "WHERE m.uid = ? ORDER BY m.created DESC LIMIT 10",
                                         {member})) {
        auto leader = apiUser(c.store, apiInt(row, "uid")).value_or(Json::object());
        groups.push_back(Json{{DEMO_KEY(QMHotGroupModel, identifier), apiId(row)},
                              {DEMO_KEY(QMHotGroupModel, adminId), apiId(row, "uid")},
                              {DEMO_KEY(QMHotGroupModel, groupName), apiText(row, "name")},
                              {DEMO_KEY(QMHotGroupModel, imageUrlString), fileURL(r, apiText(row, "image_key"))},
                              {DEMO_KEY(QMHotGroupModel, desc), apiText(row, "info")},
                              {DEMO_KEY(QMHotGroupModel, maxCount), apiInt(row, "limit_num")},
                              {DEMO_KEY(QMHotGroupModel, currentCount), apiCount(c.store, "SELECT count(*) AS n FROM group_members WHERE group_id = ?", {apiInt(row, "id")})},
                              {DEMO_KEY(QMHotGroupModel, latitude), apiText(row, "latitude")},
                              {DEMO_KEY(QMHotGroupModel, longitude), apiText(row, "longitude")},
                              {DEMO_KEY(QMHotGroupModel, createTime), dateText(apiInt(row, "created"))},
                              {DEMO_KEY(QMHotGroupModel, nickName), apiText(leader, "nickname")},
                              {DEMO_KEY(QMHotGroupModel, rank), apiText(row, "member_rank")},
                              {DEMO_KEY(QMHotGroupModel, areaID), apiText(row, "area_id")},
                              {DEMO_KEY(QMHotGroupModel, weekliveness), "0"},
                              {DEMO_KEY(QMHotGroupModel, weektop), "0"},
                              {DEMO_KEY(QMHotGroupModel, groupBBS), apiText(row, "group_bbs")},
                              {DEMO_KEY(QMHotGroupModel, joinSet), apiId(row, "join_set")},
                              {DEMO_KEY(QMHotGroupModel, reportUrl), pageURL(r, "report/group", apiInt(row, "id"))}});
    }
    const long long groupCount = apiCount(c.store, "SELECT count(*) AS n FROM group_members WHERE uid = ?", {member});
    modules.push_back(Json{{"moudel", "group"}, {"num", groupCount}, {"group", groups}});
    modules.push_back(Json{{"moudel", "funLesson"}, {"num", lessons.size()}, {"funLesson", lessons}});
    modules.push_back(Json{{"moudel", "authorState"}, {"num", 0}, {"authorState", Json::array()}});
    modules.push_back(Json{{"moudel", "memberState"}, {"num", 0}, {"memberState", Json::array()}});
    modules.push_back(Json{{"moudel", "myContest"}, {"num", contests.size()}, {"myContest", contests}});
    return ok(modules);
}

}  // namespace

std::map<std::string, DemoApiEntry> demoPeopleApis() {
    auto pin = [](bool on) { return apiLoggedIn([on](DemoContext& c, const DemoRequest& r) { return peoplePin(c, r, on); }); };
    auto black = [](bool on) { return apiLoggedIn([on](DemoContext& c, const DemoRequest& r) { return peopleBlack(c, r, on); }); };
    return {
        {QMNetEndpoints::memberIndex.route.apiName, apiOpen(apiMemberIndex)},
        {QMPeopleEndpoints::fansAdd.route.apiName, apiLoggedIn([](DemoContext& c, const DemoRequest& r) { return apiFollow(c, r, true); })},
        {QMPeopleEndpoints::fansDelete.route.apiName, apiLoggedIn([](DemoContext& c, const DemoRequest& r) { return apiFollow(c, r, false); })},
        {QMPeopleEndpoints::fansBatchAdd.route.apiName, apiLoggedIn(peopleFollowMany)},
        {QMPeopleEndpoints::fansSetTop.route.apiName, pin(true)},
        {QMPeopleEndpoints::fansCancelTop.route.apiName, pin(false)},
        {QMPeopleEndpoints::follows.route.apiName, apiOpen([](DemoContext& c, const DemoRequest& r) { return peopleMemberList(c, r, false); })},
        {QMPeopleEndpoints::fans.route.apiName, apiOpen([](DemoContext& c, const DemoRequest& r) { return peopleMemberList(c, r, true); })},
        {QMPeopleEndpoints::visitors.route.apiName, apiLoggedIn(peopleVisitors)},
        {QMPeopleEndpoints::searchUsers.route.apiName, apiOpen(peopleSearch)},
        {QMPeopleEndpoints::hotUsers.route.apiName, apiOpen(peopleHot)},
        {QMPeopleEndpoints::newFriends.route.apiName, apiLoggedIn(peopleRecommendSimple)},
        {QMPeopleEndpoints::newFriendGroups.route.apiName, apiLoggedIn(peopleRecommendGroups)},
        {QMPeopleEndpoints::discoverGroups.route.apiName, apiLoggedIn(peopleRecommendGroups)},
        {QMPeopleEndpoints::friendsPage.route.apiName, apiLoggedIn(peopleRecommendList)},
        {QMPeopleEndpoints::matchContacts.route.apiName, apiLoggedIn(peopleMatchContacts)},
        {QMPeopleEndpoints::blackAdd.route.apiName, black(true)},
        {QMPeopleEndpoints::blackCancel.route.apiName, black(false)},
        {QMPeopleEndpoints::blackList.route.apiName, apiLoggedIn(peopleBlackList)},
        {QMPeopleEndpoints::memberPhoto.route.apiName, apiOpen(peoplePhotoList)},
        {QMPeopleEndpoints::photoAdd.route.apiName, apiLoggedIn(peoplePhotoAdd)},
        {QMPeopleEndpoints::photoDelete.route.apiName, apiLoggedIn(peoplePhotoDelete)},
        {QMPeopleEndpoints::changeCover.route.apiName, apiLoggedIn(peopleChangeCover)},
        {QMPeopleEndpoints::changeAvatar.route.apiName, apiLoggedIn(peopleChangeAvatar)},
        {QMPeopleEndpoints::joinedLessons.route.apiName, apiOpen(peopleLessons)},
        {QMPeopleEndpoints::modules.route.apiName, apiOpen(peopleModules)},
    };
}

bool demoPrepareContactsKey(DemoStore& store, const std::string& resourcesFolder, std::string* error) {
    auto say = [error](const std::string& text) {
        if (error) *error = text;
        return false;
    };
    // The initialisation vector is the app's setting, whichever resources it runs with.
    std::string iv = "57340619";
    if (auto text = FileIO::readText(resourcesFolder + "/QMPeopleSettings.json"))
        if (auto settings = parseJSON(*text); settings && jsonAt(*settings, "addressBookDESIV").is_string())
            iv = jsonAt(*settings, "addressBookDESIV").get<std::string>();
    if (!store.update("INSERT OR REPLACE INTO meta (key, value) VALUES ('contacts_iv', ?)", {iv}))
        return say("the address book's settings cannot be stored in " + store.databasePath());
    const std::string keyPath = peopleContactsKeyPath(store);
    if (FileIO::readText(keyPath) && store.pathOfKey(kDemoContactsCertificateKey)) return true;
    auto made = demoMakeRSAKey(2048, "Larkwell demo address book");
    if (!made) return say("the address book's key cannot be made");
    // The private key stays with the server, readable by its owner only.
    NSError writeError;
    if (!FileIO::writeFileAtomically(keyPath, made->privateKeyBase64, &writeError, 0600))
        return say("the address book's key " + keyPath + " cannot be written: " + writeError.localizedDescription);
    return store.putFile(kDemoContactsCertificateKey, made->certificateDER, 0, nullptr, error);
}
