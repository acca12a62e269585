// What the people requests send, as their parameters structs write them: the keys in the order
// they go, the pages as numbers (the blocked list's as text), and the fields a caller leaves out
// sending no key.
#include "platform/core/Json.h"
#include "src/people/api/QMPeopleEndpoints.h"

#include "tests/support/app/ParametersTable.h"

namespace {

TEST(PeopleRequestParametersTest, EachRequestWritesItsKeysInOrderWithTheirTypes) {
    expectParametersAsWritten({
        {"a person", QMParams::json(QMPeopleEndpoints::MemberParams{"1002"}), Json{{"member_id", "1002"}}},
        {"a page of a person's things", QMParams::json(QMPeopleEndpoints::MemberPageParams{"1002", 20, 10}),
         Json{{"member_id", "1002"}, {"start", 20}, {"rows", 10}}},
        {"a picture", QMParams::json(QMPeopleEndpoints::ImageKeyParams{"photos/1.png"}), Json{{"img_key", "photos/1.png"}}},
        {"friends of a kind", QMParams::json(QMPeopleEndpoints::FriendsParams{1}), Json{{"type", 1}}},
        {"a page of friends", QMParams::json(QMPeopleEndpoints::FriendsParams{2, 20, 10}), Json{{"type", 2}, {"start", 20}, {"rows", 10}}},
        {"the address book", QMParams::json(QMPeopleEndpoints::MatchContactsParams{"abc"}), Json{{"contacts", "abc"}}},
        {"no address book", QMParams::json(QMPeopleEndpoints::MatchContactsParams{std::nullopt}), Json::object()},
        {"a block", QMParams::json(QMPeopleEndpoints::BlackParams{"1006", "1001"}), Json{{"black_uid", "1006"}, {"uid", "1001"}}},
        {"a page of follows", QMParams::json(QMPeopleEndpoints::UserListParams{.memberId = "1001", .start = "0", .rows = "20"}),
         Json{{"member_id", "1001"}, {"start", "0"}, {"rows", "20"}}},
        {"a search for users", QMParams::json(QMPeopleEndpoints::UserListParams{.keyword = "云", .rows = "100"}),
         Json{{"keyword", "云"}, {"rows", "100"}}},
        {"a filtered page", QMParams::json(QMPeopleEndpoints::UserListParams{"1001", "云", "20", "20"}),
         Json{{"member_id", "1001"}, {"keyword", "云"}, {"start", "20"}, {"rows", "20"}}},
        {"nothing of a list", QMParams::json(QMPeopleEndpoints::UserListParams{}), Json::object()},
        {"a follow", QMParams::json(QMPeopleEndpoints::FansParams{"1002"}), Json{{"fans_uid", "1002"}}},
        {"a follow of nobody", QMParams::json(QMPeopleEndpoints::FansParams{std::nullopt}), Json::object()},
        {"a pin", QMParams::json(QMPeopleEndpoints::FansTopParams{.memberId = "1004", .type = "follow"}),
         Json{{"member_id", "1004"}, {"type", "follow"}}},
        {"the older pin", QMParams::json(QMPeopleEndpoints::FansTopParams{"tok", "1001", "1004", "follow"}),
         Json{{"auto_token", "tok"}, {"uid", "1001"}, {"member_id", "1004"}, {"type", "follow"}}},
        {"photos deleted", QMParams::json(QMPeopleEndpoints::PhotoDeleteParams{"2,3"}), Json{{"photo_id", "2,3"}}},
        {"a page of the blocked", QMParams::json(QMPeopleEndpoints::BlackListPageParams{"1001", "tok", "20", "20"}),
         Json{{"uid", "1001"}, {"auth_token", "tok"}, {"start", "20"}, {"rows", "20"}}},
    });
}

}  // namespace
