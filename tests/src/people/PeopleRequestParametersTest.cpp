// What the people requests send, as their parameters structs write them: the keys in the order
// they go, the pages as numbers (the blocked list's as text), and the fields a caller leaves out
// sending no key.
#include "platform/core/Json.h"
#include "src/people/api/QMPeopleEndpoints.h"

#include "tests/support/app/ParametersTable.h"

namespace {

TEST(PeopleRequestParametersTest, EachRequestWritesItsKeysInOrderWithTheirTypes) {
    expectParametersAsWritten({
        {"a person", QMPeopleEndpoints::MemberParams{"1002"}.json(), Json{{"member_id", "1002"}}},
        {"a page of a person's things", QMPeopleEndpoints::MemberPageParams{"1002", 20, 10}.json(),
         Json{{"member_id", "1002"}, {"start", 20}, {"rows", 10}}},
        {"a picture", QMPeopleEndpoints::ImageKeyParams{"photos/1.png"}.json(), Json{{"img_key", "photos/1.png"}}},
        {"friends of a kind", QMPeopleEndpoints::FriendsParams{1}.json(), Json{{"type", 1}}},
        {"a page of friends", QMPeopleEndpoints::FriendsParams{2, 20, 10}.json(), Json{{"type", 2}, {"start", 20}, {"rows", 10}}},
        {"the address book", QMPeopleEndpoints::MatchContactsParams{"abc"}.json(), Json{{"contacts", "abc"}}},
        {"no address book", QMPeopleEndpoints::MatchContactsParams{std::nullopt}.json(), Json::object()},
        {"a block", QMPeopleEndpoints::BlackParams{"1006", "1001"}.json(), Json{{"black_uid", "1006"}, {"uid", "1001"}}},
        {"a page of follows", QMPeopleEndpoints::UserListParams{.memberId = "1001", .start = "0", .rows = "20"}.json(),
         Json{{"member_id", "1001"}, {"start", "0"}, {"rows", "20"}}},
        {"a search for users", QMPeopleEndpoints::UserListParams{.keyword = "云", .rows = "100"}.json(),
         Json{{"keyword", "云"}, {"rows", "100"}}},
        {"a filtered page", QMPeopleEndpoints::UserListParams{"1001", "云", "20", "20"}.json(),
         Json{{"member_id", "1001"}, {"keyword", "云"}, {"start", "20"}, {"rows", "20"}}},
        {"nothing of a list", QMPeopleEndpoints::UserListParams{}.json(), Json::object()},
        {"a follow", QMPeopleEndpoints::FansParams{"1002"}.json(), Json{{"fans_uid", "1002"}}},
        {"a follow of nobody", QMPeopleEndpoints::FansParams{std::nullopt}.json(), Json::object()},
        {"a pin", QMPeopleEndpoints::FansTopParams{.memberId = "1004", .type = "follow"}.json(),
         Json{{"member_id", "1004"}, {"type", "follow"}}},
        {"the older pin", QMPeopleEndpoints::FansTopParams{"tok", "1001", "1004", "follow"}.json(),
         Json{{"auto_token", "tok"}, {"uid", "1001"}, {"member_id", "1004"}, {"type", "follow"}}},
        {"photos deleted", QMPeopleEndpoints::PhotoDeleteParams{"2,3"}.json(), Json{{"photo_id", "2,3"}}},
        {"a page of the blocked", QMPeopleEndpoints::BlackListPageParams{"1001", "tok", 20, 20}.json(),
         Json{{"uid", "1001"}, {"auth_token", "tok"}, {"start", "20"}, {"rows", "20"}}},
    });
}

}  // namespace
