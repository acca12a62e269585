// The people requests as they go over the wire: API, method and parameters of every user
// list, follow and friend request, and the user row model read from the server's objects.
#include "platform/core/Json.h"
#include "src/net/QMNetKeys.h"
#include "src/people/api/QMULUserModel.h"
#include "src/people/api/QMFriendsService.h"
#include "src/people/api/QMUserListService.h"
#include "src/people/api/QMFriendTypeDataModel.h"
#include "src/people/api/QMFansTopServices.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "tests/support/app/AnyReply.h"
#include "tests/support/app/ApiTest.h"

#include <functional>
#include <map>
#include <optional>

namespace {

namespace people = QMPeopleEndpoints;

using Params = std::map<std::string, std::string>;

struct RequestCase {
    const char* name;
    std::function<void(AnyReply, QMFailure)> send;
    const char* api;
    const char* method;
    Params params;            // every parameter the caller gave (common parameters aside)
    std::vector<std::string> absent;
};

class PeopleServicesTest : public ApiTest {
protected:
    // Sends the request and waits for its reply; the reply's status reaches the caller.
    long sendAndWait(const RequestCase& c) {
        std::optional<long> status;
        c.send(AnyReply{[&](const QMNetReply& reply) { status = reply.status; }},
               [&](const QMNetReply&) { status = -1; });
        EXPECT_TRUE(runUntil([&] { return status.has_value(); })) << c.name;
        return status.value_or(-2);
    }
};

TEST_F(PeopleServicesTest, EveryUserListAndFollowRequestCarriesItsParameters) {
    logIn("1001");
    const std::vector<RequestCase> cases = {
        {"follows with a spaced keyword",
         [](auto s, auto f) { QMUserListService::queryFollowsWithMemberId("1001", std::string(" li  lei "), "0", "20", s, f); },
         people::follows.route.apiName, "GET", {{"member_id", "1001"}, {"keyword", "lilei"}, {"start", "0"}, {"rows", "20"}}, {}},
        {"fans with a keyword of spaces only",
         [](auto s, auto f) { QMUserListService::queryFansWithMemberId("77", std::string("   "), "20", "20", s, f); },
         people::fans.route.apiName, "GET", {{"member_id", "77"}, {"start", "20"}, {"rows", "20"}}, {"keyword"}},
        {"fans, other white space stays",
         [](auto s, auto f) { QMUserListService::queryFansWithMemberId("77", std::string("a\tb"), "0", "20", s, f); },
         people::fans.route.apiName, "GET", {{"keyword", "a\tb"}}, {}},
        {"visitors",
         [](auto s, auto f) { QMUserListService::queryVisitorsWithMemberId("1001", "40", "20", s, f); },
         people::visitors.route.apiName, "GET", {{"member_id", "1001"}, {"start", "40"}, {"rows", "20"}}, {"keyword"}},
        {"user search keeps its keyword",
         [](auto s, auto f) { QMUserListService::querySearchUsersWithKeyWord(std::string("li lei"), "0", "20", s, f); },
         people::searchUsers.route.apiName, "POST", {{"keyword", "li lei"}, {"start", "0"}, {"rows", "20"}}, {}},
        {"hot users",
         [](auto s, auto f) { QMUserListService::queryHotUsersWithStart("0", "40", s, f); },
         people::hotUsers.route.apiName, "GET", {{"start", "0"}, {"rows", "40"}}, {}},
        {"follow", [](auto s, auto f) { QMUserListService::addFansWithFansUid("12", s, f); }, people::fansAdd.route.apiName, "POST",
         {{"fans_uid", "12"}}, {}},
        {"unfollow", [](auto s, auto f) { QMUserListService::deleteFansWithFansUid("12", s, f); }, people::fansDelete.route.apiName, "POST",
         {{"fans_uid", "12"}}, {}},
        {"batch follow of three",
         [](auto s, auto f) { QMUserListService::concernAllWithUsers({"12", "34", "56"}, s, f); }, people::fansBatchAdd.route.apiName, "POST",
         {{"fans_uid", "12,34,56,"}}, {}},
        {"batch follow of one", [](auto s, auto f) { QMUserListService::concernAllWithUsers({"12"}, s, f); },
         people::fansBatchAdd.route.apiName, "POST", {{"fans_uid", "12,"}}, {}},
        {"pin in the follow list",
         [](auto s, auto f) { QMUserListService::setFansTopWithMemberUid("12", std::string("follow"), s, f); },
         people::fansSetTop.route.apiName, "POST", {{"member_id", "12"}, {"type", "follow"}}, {}},
        {"pin without a list kind",
         [](auto s, auto f) { QMUserListService::setFansTopWithMemberUid("12", std::nullopt, s, f); }, people::fansSetTop.route.apiName,
         "POST", {{"member_id", "12"}}, {"type"}},
        {"unpin in the fan list",
         [](auto s, auto f) { QMUserListService::cancleFansTopWithMemberUid("12", std::string("fans"), s, f); },
         people::fansCancelTop.route.apiName, "POST", {{"member_id", "12"}, {"type", "fans"}}, {}},
        {"short new-friends list", [](auto s, auto f) { QMFriendsService::queryNewFriendsType(1, s, f); },
         people::newFriends.route.apiName, "GET", {{"type", "1"}}, {}},
        {"new-friend groups", [](auto s, auto f) { QMFriendsService::getNewFriendsListSuccessBlock(s, f); },
         people::newFriendGroups.route.apiName, "GET", {}, {"type", "start", "rows"}},
        {"groups to discover", [](auto s, auto f) { QMFriendsService::getDiscoverFriendsListSuccessBlock(s, f); },
         people::discoverGroups.route.apiName, "GET", {}, {"type", "start", "rows"}},
        {"one kind's page, by \"rows\"", [](auto s, auto f) { QMFriendsService::getFriendsListType(3, 40, 20, s, f); },
         people::friendsPage.route.apiName, "GET", {{"type", "3"}, {"start", "40"}, {"rows", "20"}}, {"row"}},
        {"address-book match",
         [](auto s, auto f) { QMFriendsService::uploadAddressBookToServerWithEncodeString(std::string("QUJD+/=="), s, f); },
         people::matchContacts.route.apiName, "POST", {{"contacts", "QUJD+/=="}}, {}},
    };
    for (const auto& c : cases) {
        api().onEnvelope(c.api, 1, "ok", Json::object());
        api().clearLog();
        EXPECT_EQ(sendAndWait(c), 1) << c.name;
        const auto sent = api().last(c.api);
        ASSERT_TRUE(sent) << c.name;
        EXPECT_EQ(sent.method, c.method) << c.name;
        for (const auto& [key, value] : c.params) {
            EXPECT_TRUE(sent.hasParam(key)) << c.name << ": " << key;
            EXPECT_EQ(sent.param(key), value) << c.name << ": " << key;
        }
        for (const auto& key : c.absent) EXPECT_FALSE(sent.hasParam(key)) << c.name << ": " << key;
        // The viewer rides along as a common parameter.
        EXPECT_EQ(sent.param("uid"), "1001") << c.name;
    }
}

TEST_F(PeopleServicesTest, ARefusedFollowReachesTheCallerWithTheServersMessage) {
    logIn("1001");
    api().onEnvelope(people::fansAdd, 0, "关注太频繁");
    std::optional<long> status;
    QMNetMessage message;
    QMUserListService::addFansWithFansUid(
        "12", [&](const QMReply<QMRawData>& reply) { status = reply.status, message = reply.msg; },
        [&](const QMNetReply&) { status = -1; });
    ASSERT_TRUE(runUntil([&] { return status.has_value(); }));
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(message.value_or(""), "关注太频繁");

    api().fail(people::fansAdd);
    status.reset();
    QMUserListService::addFansWithFansUid("12", [&](const QMReply<QMRawData>& reply) { status = reply.status; },
                                          [&](const QMNetReply&) { status = -1; });
    ASSERT_TRUE(runUntil([&] { return status.has_value(); }));
    EXPECT_EQ(*status, -1);
}

TEST_F(PeopleServicesTest, TheOlderPinServicesSendNumbersAndLeaveZerosOut) {
    logIn("1001");
    api().onEnvelope(people::fansSetTop, 1, "ok");
    api().onEnvelope(people::fansCancelTop, 1, "ok");
    int replies = 0;
    auto done = [&](const QMReply<QMRawData>& reply) { replies += reply.json().is_object() ? 1 : 100; };
    auto set = std::make_shared<QMFansSetTopService>();
    set->queryFansTopWithToken(std::string("tok"), 9, 12, std::string("fans"), done, nullptr);
    ASSERT_TRUE(runUntil([&] { return replies == 1; }));
    auto sent = api().last(people::fansSetTop);
    EXPECT_EQ(sent.param("auto_token"), "tok");
    EXPECT_EQ(sent.param("member_id"), "12");
    EXPECT_EQ(sent.param("type"), "fans");
    auto cancel = std::make_shared<QMFansCancelTopService>();
    cancel->queryCancelFansTopWithToken(std::nullopt, 0, 0, std::nullopt, done, nullptr);
    ASSERT_TRUE(runUntil([&] { return replies == 2; }));
    sent = api().last(people::fansCancelTop);
    EXPECT_FALSE(sent.hasParam("auto_token"));
    EXPECT_FALSE(sent.hasParam("member_id"));
    EXPECT_FALSE(sent.hasParam("type"));
}

TEST_F(PeopleServicesTest, SearchRepliesArriveAsUserRows) {
    logIn("1001");
    api().onEnvelope(people::hotUsers, 1, "", Json::array({{{"uid", "7"}, {"nickname", "小七"}}, {{"uid", 8}}}));
    std::vector<std::shared_ptr<QMULUserModel>> users;
    bool done = false;
    QMUserListService::queryHotUsersWithStart(
        "0", "40", [&](const QMReply<QMList<QMULUserModel>>& reply) { users = reply.rows(), done = true; },
        [&](const QMNetReply&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0]->ulUid, 7);
    EXPECT_EQ(users[0]->ulNickname, "小七");
    EXPECT_EQ(users[1]->ulUid, 8);
}

TEST(QMFriendTypeDataModelTest, AnEmptyListIsAListAndAMissingOneIsNone) {
    auto empty = QMModelAdapter::modelOfClass<QMFriendTypeDataModel>(Json{{"type", 2}, {"name", "达人"}, {"list", Json::array()}});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->hasLists);
    EXPECT_TRUE(empty->lists.empty());
    auto missing = QMModelAdapter::modelOfClass<QMFriendTypeDataModel>(Json{{"type", 1}, {"name", "通讯录"}});
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->hasLists);
    auto users = QMModelAdapter::modelOfClass<QMFriendTypeDataModel>(Json{{"type", "3"}, {"list", Json::array({{{"uid", 5}}})}});
    ASSERT_TRUE(users);
    EXPECT_EQ(users->type, 3);
    ASSERT_EQ(users->lists.size(), 1u);
    EXPECT_EQ(users->lists[0]->ulUid, 5);

    // Written back, "list" is the users again, not the flag that it was there.
    const Json back = users->toJSON();
    ASSERT_TRUE(back["list"].is_array());
    ASSERT_EQ(back["list"].size(), 1u);
    EXPECT_EQ(back["list"][0]["uid"], users->lists[0]->toJSON()["uid"]);
    auto again = QMModelAdapter::modelOfClass<QMFriendTypeDataModel>(back);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->hasLists);
    ASSERT_EQ(again->lists.size(), 1u);
    EXPECT_EQ(again->lists[0]->ulUid, 5);
    // An archive keeps the flag by its own name.
    auto restored = std::dynamic_pointer_cast<QMFriendTypeDataModel>(QMModelAdapter::unarchive(QMModelAdapter::archive(*missing)));
    ASSERT_TRUE(restored);
    EXPECT_FALSE(restored->hasLists);
}

TEST(QMULUserModelTest, FieldsComeFromTheirKeysAndLooseValuesStayUsable) {
    auto user = QMModelAdapter::modelOfClass<QMULUserModel>(Json{
        {"id", 5}, {"uid", "123"}, {"nickname", "小明"}, {"avatar", "http://a/1.png"}, {"signature", "hi"}, {"shows", "12"},
        {"follows", 3}, {"fans", 12345}, {"school", 9}, {"area", 10}, {"sex", 1}, {"is_following", 1}, {"is_follow", "1"},
        {"sort", 2}, {"identity", 4}, {"update_time", "2026-12-17 08:00"}, {"info", "x"}, {"visitor_uid", 77},
        {"is_talent", 2}, {"dav", "认证"}, {"user_number", "8800"}, {"is_vip", nullptr}});
    ASSERT_TRUE(user);
    EXPECT_EQ(user->ulId, 5);
    EXPECT_EQ(user->ulUid, 123);   // a numeric text gives the same integer
    EXPECT_EQ(user->ulNickname, "小明");
    EXPECT_EQ(user->ulAvatar, "http://a/1.png");
    EXPECT_EQ(user->ulSignature, "hi");
    EXPECT_EQ(user->ulShows, 12);
    EXPECT_EQ(user->ulFollows, 3);
    EXPECT_EQ(user->ulFans, 12345);
    EXPECT_EQ(user->ulSchool, 9);
    EXPECT_EQ(user->ulArea, 10);
    EXPECT_EQ(user->ulSex, 1);
    EXPECT_EQ(user->ulIsFollowing, 1);
    EXPECT_EQ(user->ulIsFollow, 1);
    EXPECT_EQ(user->ulSort, 2);
    EXPECT_EQ(user->ulIdentity, 4);
    EXPECT_EQ(user->ulupdateTime, "2026-12-17 08:00");
    EXPECT_EQ(user->ulInfo, "x");
    EXPECT_EQ(user->ulVisitorUid, 77);
    EXPECT_EQ(user->talentStatus, 2);
    EXPECT_EQ(user->dav, "认证");   // read from its own name
    EXPECT_EQ(user->tvmID, "8800");
    EXPECT_EQ(user->isVIP, 0);      // null reads as 0

    auto bare = QMModelAdapter::modelOfClass<QMULUserModel>(Json{{"uid", 9}});
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->ulIsFollowing, 0);
    EXPECT_EQ(bare->ulIsFollow, 0);
    EXPECT_EQ(bare->ulSort, 0);

    EXPECT_FALSE(QMModelAdapter::modelOfClass<QMULUserModel>(Json{{"uid", Json::array({1})}}));
}

}  // namespace
