// The personal page's models and requests: the profile as "member_index" maps it, the info
// tab's modules parsed by hand, the album page, and every request of the page's service as the
// fake API server receives it.
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/model/QMDubCompetitionListModel.h"
#include "src/model/QMStrategyModels.h"
#include "src/model/QMHotGroupModel.h"
#include "src/model/QMRecommondedGroupModel.h"
#include "src/model/QMTeacherCourseListModel.h"
#include "src/model/QMOtherPersonHomePagePersonModel.h"
#include "src/people/api/QMPhotoDataModel.h"
#include "src/people/api/QMOtherPersonHomeService.h"
#include "src/people/api/QMPersonHomePageModuleModel.h"
#include "src/people/api/QMPhotoModel.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "tests/support/app/ServiceTest.h"

#include <map>

namespace {

TEST(PersonModelTest, ProfileReadsItsKeysAndTalentStatusByItsOwnName) {
    auto plain = QMModelAdapter::modelOfClass<QMOtherPersonHomePagePersonModel>(Json{{"nickname", "小明"}});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->talent_status, 0);

    auto person = QMModelAdapter::modelOfClass<QMOtherPersonHomePagePersonModel>(Json::parse(R"({
        "nickname": "小明", "avatar": "http://a/1-w100.jpg", "cover": "http://c/1.jpg", "sex": 2, "area": "110100",
        "signature": "hi", "fans": 10000, "follows": 3, "shows": "12", "photos": 7, "school_str": "一中",
        "is_following": 1, "is_follow": 0, "user_number": 1234, "uid": "88", "is_black": 0, "rank": 3, "tch_id": 12,
        "claims_url": "http://r/88", "dav": "", "is_vip": 1, "invitale": 1, "invite_code": "AB12", "unvisitors": 4,
        "talent_status": 2, "views": null})"));
    ASSERT_TRUE(person);
    EXPECT_EQ(person->talent_status, 2);
    EXPECT_EQ(person->dubbingNumber, 1234);
    EXPECT_EQ(person->dubbingRank, 3);
    EXPECT_EQ(person->teacherId, 12);
    EXPECT_EQ(person->reportUrl, "http://r/88");
    EXPECT_EQ(person->seeMeCount, 4);
    EXPECT_EQ(person->invitale, 1);
    EXPECT_EQ(person->inviteCode, "AB12");
    EXPECT_EQ(person->area, 110100);   // numeric text accepted
    EXPECT_EQ(person->shows, 12);
    EXPECT_EQ(person->views, 0);       // null reads as 0
    EXPECT_EQ(person->sex, 2);
    EXPECT_EQ(person->isVIP, 1);
    EXPECT_EQ(person->is_following, 1);
}

Json moduleGroups(int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back({{"id", std::to_string(100 + i)}, {"name", "组" + std::to_string(i)}});
    return list;
}

TEST(PersonModelTest, ModulesParseCountsAndListsAndSkipWhatTheyDoNotKnow) {
    auto empty = QMPersonHomePageModuleModel::parseArrayToModel(Json::array());
    EXPECT_EQ(empty->joinedGroupsCount + empty->boughtCoursesCount + empty->madeStrategyCount +
                  empty->boughtStrategyCount + empty->hostCompetitionCount, 0);
    EXPECT_TRUE(empty->joinedGroups.empty() && empty->boughtCourses.empty() && empty->madeStrategy.empty() &&
                empty->boughtStategy.empty() && empty->hostCompetitions.empty());

    struct Case {
        const char* name;
        Json data;
        long groups;
        std::size_t groupItems;
    } cases[] = {
        {"numeric text count", Json::array({{{"moudel", "group"}, {"num", "7"}, {"group", moduleGroups(2)}}}), 7, 2},
        {"unknown module skipped", Json::array({{{"moudel", "video"}, {"num", 3}, {"video", moduleGroups(1)}}}), 0, 0},
        {"the count is the total, not the list", Json::array({{{"moudel", "group"}, {"num", 5}, {"group", moduleGroups(2)}}}), 5, 2},
        {"a later element wins",
         Json::array({{{"moudel", "group"}, {"num", 9}, {"group", moduleGroups(3)}},
                      {{"moudel", "group"}, {"num", 1}, {"group", moduleGroups(1)}}}),
         1, 1},
        {"an item failing to map empties the list",
         Json::array({{{"moudel", "group"}, {"num", 4}, {"group", Json::array({{{"id", "1"}}, "not a group"})}}}), 4, 0},
        {"a list that is not a list", Json::array({{{"moudel", "group"}, {"num", 2}, {"group", "x"}}}), 2, 0},
        {"no count", Json::array({{{"moudel", "group"}, {"group", moduleGroups(1)}}}), 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = QMPersonHomePageModuleModel::parseArrayToModel(c.data);
        EXPECT_EQ(model->joinedGroupsCount, c.groups);
        EXPECT_EQ(model->joinedGroups.size(), c.groupItems);
    }

    auto all = QMPersonHomePageModuleModel::parseArrayToModel(Json::parse(R"([
        {"moudel": "funLesson", "num": 1, "funLesson": [{"id": "9", "lesson_id": "301", "is_buy": 1}]},
        {"moudel": "authorState", "num": 2, "authorState": [{"album_id": 55, "strate_title": "攻略"}]},
        {"moudel": "memberState", "num": 3, "memberState": [{"album_id": 56}, {"album_id": 57}]},
        {"moudel": "myContest", "num": 4, "myContest": [{"id": 77, "title": "大赛", "begin_time": 10, "end_time": 20}]}])"));
    EXPECT_EQ(all->boughtCoursesCount, 1);
    ASSERT_EQ(all->boughtCourses.size(), 1u);
    EXPECT_EQ(all->boughtCourses[0]->courseid, "301");
    EXPECT_EQ(all->madeStrategyCount, 2);
    ASSERT_EQ(all->madeStrategy.size(), 1u);
    EXPECT_EQ(all->madeStrategy[0]->albumIDText(), "55");
    EXPECT_EQ(all->boughtStrategyCount, 3);
    EXPECT_EQ(all->boughtStategy.size(), 2u);
    EXPECT_EQ(all->hostCompetitionCount, 4);
    ASSERT_EQ(all->hostCompetitions.size(), 1u);
    EXPECT_EQ(all->hostCompetitions[0]->identifierText(), "77");
}

TEST(PersonModelTest, AlbumPageMapsItsPhotosAndLeavesAMissingListEmpty) {
    auto page = QMModelAdapter::modelOfClass<QMPhotoDataModel>(Json::parse(R"({"num": 12, "lists": [
        {"photo_id": "1", "photo": "http://p/1.jpg", "big_photo": "http://p/1b.jpg", "isavatar": "1"},
        {"photo_id": "2"}, {"photo_id": "3"}]})"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->number, 12);
    ASSERT_EQ(page->lists.size(), 3u);
    EXPECT_EQ(page->lists[0]->big_photo, "http://p/1b.jpg");
    EXPECT_EQ(page->lists[0]->isavatar, "1");
    EXPECT_FALSE(page->lists[0]->isSelected);

    auto emptyList = QMModelAdapter::modelOfClass<QMPhotoDataModel>(Json{{"num", 3}, {"lists", Json::array()}});
    ASSERT_TRUE(emptyList);
    EXPECT_TRUE(emptyList->lists.empty());
    EXPECT_EQ(emptyList->number, 3);
    auto noList = QMModelAdapter::modelOfClass<QMPhotoDataModel>(Json{{"num", 3}});
    ASSERT_TRUE(noList);
    EXPECT_TRUE(noList->lists.empty());

    auto root = QMModelAdapter::modelOfClass<QMPhotoRootModel>(
        Json{{"status", 1}, {"msg", "ok"}, {"data", {{"lists", Json::array({{{"photo_id", "5"}}})}}}});
    ASSERT_TRUE(root && root->data);
    EXPECT_EQ(root->status, 1);
    EXPECT_EQ(root->data->lists.size(), 1u);
}

using Params = std::map<std::string, std::string>;

using PersonServiceTest = ServiceTest;

TEST_F(PersonServiceTest, EveryRequestGoesToItsApiWithItsParameters) {
    using S = QMOtherPersonHomeService;
    struct Case {
        const char* api;
        std::function<void(Sink, Sink)> call;
        const char* method;
        Params params;
        Json reply;
    } cases[] = {
        {"member_photo", [](auto s, auto f) { S::queryPhotosWithMemberId("88", 30, 30, s, f); }, "GET",
         {{"member_id", "88"}, {"start", "30"}, {"rows", "30"}}, Json{{"lists", Json::array({{{"photo_id", "1"}}})}}},
        {"photo_delete", [](auto s, auto f) { S::deletePhotosWithPhotoIds("12,15", s, f); }, "GET", {{"photo_id", "12,15"}},
         Json::object()},
        {"group_memberGroupList", [](auto s, auto f) { S::queryJoinedGroupWithStart(20, 20, "88", s, f); }, "GET",
         {{"member_id", "88"}, {"start", "20"}, {"rows", "20"}}, Json{{"group_num", 3}, {"lists", Json::array()}}},
        {"brivo_lessonmemberjoin", [](auto s, auto f) { S::queryJoinedCouseWithStart(0, 20, "88", s, f); }, "GET",
         {{"member_id", "88"}, {"start", "0"}, {"rows", "20"}}, Json{{"lesson_num", 3}, {"lists", Json::array()}}},
        {"member_moudeList", [](auto s, auto f) { S::queryUserModuleWithMemberID("88", 0, 10, s, f); }, "GET",
         {{"member_id", "88"}, {"start", "0"}, {"rows", "10"}}, Json::array({{{"moudel", "group"}, {"num", 1}}})},
        {"album_memberStrate", [](auto s, auto f) { S::queryBoughtStrategyWithMemberID("88", 10, 10, s, f); }, "GET",
         {{"member_id", "88"}, {"start", "10"}, {"rows", "10"}}, Json::array({{{"album_id", 5}}})},
        {"album_strateAuthor", [](auto s, auto f) { S::queryMadeStrategyWithMemberID("88", 0, 10, s, f); }, "GET",
         {{"member_id", "88"}, {"start", "0"}, {"rows", "10"}}, Json::array({{{"album_id", 6}}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.api);
        api().onEnvelope(c.api, 1, "ok", c.reply);
        auto outcome = sendTyped(c.call);
        EXPECT_EQ(outcome.status, 1);
        const auto request = api().last(c.api);
        EXPECT_EQ(request.method, c.method);
        for (const auto& [key, value] : c.params) EXPECT_EQ(request.query(key), value) << key;
        EXPECT_FALSE(request.hasQuery("row"));
        EXPECT_EQ(request.param("uid"), "1001");
    }

    // Replies map to their classes; the module list comes back unmapped.
    EXPECT_EQ(sendTyped([](auto s, auto f) { S::queryPhotosWithMemberId("88", 0, 30, s, f); }).data.modelAs<QMPhotoDataModel>()->lists.size(), 1u);
    EXPECT_TRUE(sendTyped([](auto s, auto f) { S::queryJoinedGroupWithStart(0, 20, "88", s, f); }).data.modelAs<QMPersonGroupDataModel>());
    EXPECT_TRUE(sendTyped([](auto s, auto f) { S::queryJoinedCouseWithStart(0, 20, "88", s, f); }).data.modelAs<QMPersonCourseDataModel>());
    const auto modules = sendTyped([](auto s, auto f) { S::queryUserModuleWithMemberID("88", 0, 10, s, f); });
    EXPECT_EQ(modules.data.jsonValue(), Json::array({{{"moudel", "group"}, {"num", 1}}}));
    EXPECT_EQ(sendTyped([](auto s, auto f) { S::queryBoughtStrategyWithMemberID("88", 0, 10, s, f); }).data.modelsAs<QMUserBoughtStrategyModel>().size(), 1u);
    EXPECT_EQ(sendTyped([](auto s, auto f) { S::queryMadeStrategyWithMemberID("88", 0, 10, s, f); }).data.modelsAs<QMUserMadeStrategyModel>().size(), 1u);

    // Never answered from the response cache: the same page twice reaches the server twice.
    const auto before = api().count(QMPeopleEndpoints::memberPhoto);
    sendTyped([](auto s, auto f) { S::queryPhotosWithMemberId("88", 0, 30, s, f); });
    EXPECT_EQ(api().count(QMPeopleEndpoints::memberPhoto), before + 1);
}

TEST_F(PersonServiceTest, UploadsSendTheBytesUnderTheirFieldWithTheServersMimeText) {
    using S = QMOtherPersonHomeService;
    const Bytes jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0x01, 0x02};
    struct Case {
        const char* api;
        const char* field;
        std::function<void(Sink, Sink)> call;
    } cases[] = {
        {"photo_add", "photo", [&](auto s, auto f) { S::addPhotoWithPhotoData(jpeg, "/tmp/ImageFile/image.jpg", s, f); }},
        {"user_change_avatar", "avatar", [&](auto s, auto f) { S::addAvatarWithAvatarData(jpeg, "/tmp/ImageFile/image.jpg", s, f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.api);
        api().onEnvelope(c.api, 1, "ok", Json{{"avatar", "http://a/new.jpg"}});
        auto outcome = sendTyped(c.call);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(stringValue(jsonAt(outcome.data.jsonValue(), "avatar")), "http://a/new.jpg");
        const auto request = api().last(c.api);
        EXPECT_EQ(request.method, "POST");
        const auto* part = request.part(c.field);
        ASSERT_TRUE(part);
        EXPECT_EQ(part->contentType, "jpg/jpeg");
        EXPECT_EQ(part->content, std::string(jpeg.begin(), jpeg.end()));
        EXPECT_EQ(part->fileName, "/tmp/ImageFile/image.jpg");
        for (const char* own : {"photo_id", "member_id", "img_key"}) EXPECT_FALSE(request.hasParam(own)) << own;
    }
}

}  // namespace
