// What the profile requests send, as their parameters structs write them: keys in the order they
// go and only the fields given, the push switch as 1 or 0.
#include "platform/core/Json.h"
#include "src/profile/api/QMProfileEndpoints.h"

#include "tests/support/app/ParametersTable.h"

namespace {

using namespace QMProfileEndpoints;

TEST(ProfileRequestParametersTest, EachStructWritesItsKeysInOrderAndOnlyTheFieldsGiven) {
    expectParametersAsWritten({
        {"nothing", EditMemberParams{}.json(), Json::object()},
        {"name", EditMemberParams{.nickname = " 小明"}.json(), Json{{"nickname", " 小明"}}},
        {"birthday", EditMemberParams{.birthday = "2001-02-03"}.json(), Json{{"birthday", "2001-02-03"}}},
        {"sex", EditMemberParams{.sex = "2"}.json(), Json{{"sex", "2"}}},
        {"empty signature", EditMemberParams{.signature = ""}.json(), Json{{"signature", ""}}},
        {"new identity", EditMemberParams{.station = 2, .stage = 0, .school = "", .area = ""}.json(),
         Json{{"station", 2}, {"typeid", 0}, {"school", ""}, {"area", ""}}},
        {"school of an office worker", EditMemberParams{.stage = 0, .school = "我的公司"}.json(), Json{{"typeid", 0}, {"school", "我的公司"}}},
        {"school and area", EditMemberParams{.stage = 3, .school = "12", .area = "110000"}.json(),
         Json{{"typeid", 3}, {"school", "12"}, {"area", "110000"}}},
        {"area", EditMemberParams{.area = "110000"}.json(), Json{{"area", "110000"}}},
        {"schools of a city", SchoolListParams{"110000", 3, 30, 60, std::nullopt}.json(),
         Json{{"area_id", "110000"}, {"typeid", 3}, {"rows", 30}, {"start", 60}}},
        {"school search", SchoolListParams{"0", 0, 30, 0, "一中"}.json(),
         Json{{"area_id", "0"}, {"typeid", 0}, {"rows", 30}, {"start", 0}, {"keyword", "一中"}}},
        {"collection deleted", DeleteCollectParams{"4,5", ""}.json(), Json{{"collect_id", "4,5"}, {"album_id", ""}}},
        {"a course collected", CollectParams{"3"}.json(), Json{{"course_id", "3"}}},
        {"an album collected", CollectParams{std::nullopt, "101"}.json(), Json{{"album_id", "101"}}},
        {"a course of an album", CollectParams{"3", "101"}.json(), Json{{"course_id", "3"}, {"album_id", "101"}}},
        {"a push switch on", ChangePushParams{"fans", true}.json(), Json{{"type", "fans"}, {"status", 1}}},
        {"a push switch off", ChangePushParams{"fans", false}.json(), Json{{"type", "fans"}, {"status", 0}}},
        {"feedback", FeedbackParams{"希望多一些动画素材"}.json(), Json{{"content", "希望多一些动画素材"}}},
        {"an invite code", InviteParams{"LW1002"}.json(), Json{{"code", "LW1002"}}},
    });
}

}  // namespace
