// What the profile requests send, as their parameters structs write them: keys in the order they
// go and only the fields given, the push switch as 1 or 0.
#include "platform/core/Json.h"
#include "src/profile/api/QMProfileEndpoints.h"

#include "tests/support/app/ParametersTable.h"

namespace {

TEST(ProfileRequestParametersTest, EachStructWritesItsKeysInOrderAndOnlyTheFieldsGiven) {
    expectParametersAsWritten({
        {"nothing", QMParams::json(QMProfileEndpoints::EditMemberParams{}), Json::object()},
        {"name", QMParams::json(QMProfileEndpoints::EditMemberParams{.nickname = " 小明"}), Json{{"nickname", " 小明"}}},
        {"birthday", QMParams::json(QMProfileEndpoints::EditMemberParams{.birthday = "2001-02-03"}), Json{{"birthday", "2001-02-03"}}},
        {"sex", QMParams::json(QMProfileEndpoints::EditMemberParams{.sex = "2"}), Json{{"sex", "2"}}},
        {"empty signature", QMParams::json(QMProfileEndpoints::EditMemberParams{.signature = ""}), Json{{"signature", ""}}},
        {"new identity", QMParams::json(QMProfileEndpoints::EditMemberParams{.station = 2, .stage = 0, .school = "", .area = ""}),
         Json{{"station", 2}, {"typeid", 0}, {"school", ""}, {"area", ""}}},
        {"school of an office worker", QMParams::json(QMProfileEndpoints::EditMemberParams{.stage = 0, .school = "我的公司"}), Json{{"typeid", 0}, {"school", "我的公司"}}},
        {"school and area", QMParams::json(QMProfileEndpoints::EditMemberParams{.stage = 3, .school = "12", .area = "110000"}),
         Json{{"typeid", 3}, {"school", "12"}, {"area", "110000"}}},
        {"area", QMParams::json(QMProfileEndpoints::EditMemberParams{.area = "110000"}), Json{{"area", "110000"}}},
        {"schools of a city", QMParams::json(QMProfileEndpoints::SchoolListParams{"110000", 3, 30, 60, std::nullopt}),
         Json{{"area_id", "110000"}, {"typeid", 3}, {"rows", 30}, {"start", 60}}},
        {"school search", QMParams::json(QMProfileEndpoints::SchoolListParams{"0", 0, 30, 0, "一中"}),
         Json{{"area_id", "0"}, {"typeid", 0}, {"rows", 30}, {"start", 0}, {"keyword", "一中"}}},
        {"collection deleted", QMParams::json(QMProfileEndpoints::DeleteCollectParams{"4,5", ""}), Json{{"collect_id", "4,5"}, {"album_id", ""}}},
        {"a course collected", QMParams::json(QMProfileEndpoints::CollectParams{"3"}), Json{{"course_id", "3"}}},
        {"an album collected", QMParams::json(QMProfileEndpoints::CollectParams{std::nullopt, "101"}), Json{{"album_id", "101"}}},
        {"a course of an album", QMParams::json(QMProfileEndpoints::CollectParams{"3", "101"}), Json{{"course_id", "3"}, {"album_id", "101"}}},
        {"a push switch on", QMParams::json(QMProfileEndpoints::ChangePushParams{"fans", 1}), Json{{"type", "fans"}, {"status", 1}}},
        {"a push switch off", QMParams::json(QMProfileEndpoints::ChangePushParams{"fans", 0}), Json{{"type", "fans"}, {"status", 0}}},
        {"feedback", QMParams::json(QMProfileEndpoints::FeedbackParams{"希望多一些动画素材"}), Json{{"content", "希望多一些动画素材"}}},
        {"an invite code", QMParams::json(QMProfileEndpoints::InviteParams{"LW1002"}), Json{{"code", "LW1002"}}},
    });
}

}  // namespace
