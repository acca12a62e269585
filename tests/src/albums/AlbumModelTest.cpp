// The album description read from JSON, and the two album requests with their methods,
// parameters and reply forms against the fake API server.
#include "platform/core/Json.h"
#include "src/albums/api/QMSpecialDetailDataModel.h"
#include "src/albums/api/QMAlbumEndpoints.h"
#include "src/albums/api/QMSpecialServer.h"
#include "platform/core/Value.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/net/QMNetKeys.h"
#include "tests/support/app/AnyReply.h"
#include "tests/support/app/ApiTest.h"

namespace {

std::shared_ptr<QMSpecialDetailDataModel> album(const Json& json) {
    return QMModelAdapter::modelOfClass<QMSpecialDetailDataModel>(json);
}

}  // namespace

TEST(AlbumModel, EveryKeyReadsIntoItsProperty) {
    const auto m = album(Json::parse(R"({
        "id": 42, "album_title": "新概念英语", "sub_title": "第一册", "course_num": "12", "pic": "http://x/c.png",
        "description": "简介", "dif_level": "3", "is_myalbum": 1, "is_strate": true, "if_classic": "1", "views": 99,
        "strate_view": 234567890123, "strate_isbuy": 1, "if_strate_buy": 0, "is_share": 1, "strate_price": "9.90",
        "is_needbuy": 1, "album_isbuy": "1", "album_price": 12.5, "strate_nickname": "Ann", "strate_user_numb": 7,
        "unknown_key": "ignored"})"));
    ASSERT_TRUE(m);
    struct Case { const char* name; std::string got, want; };
    const std::vector<Case> cases = {
        {"identifier", m->identifier, "42"},
        {"album_title", m->album_title, "新概念英语"},
        {"sub_title", m->sub_title, "第一册"},
        {"course_num", std::to_string(m->course_num), "12"},
        {"pic_url", m->pic_url, "http://x/c.png"},
        {"special_description", m->special_description, "简介"},
        {"dif_level", m->dif_level, "3"},
        {"isMyAlbum", std::to_string(m->isMyAlbum), "1"},
        {"isStrategy", std::to_string(m->isStrategy), "1"},
        {"ifClassic", std::to_string(m->ifClassic), "1"},
        {"views", std::to_string(m->views), "99"},
        {"strateViews", std::to_string(m->strateViews), "234567890123"},
        {"strateIsBuy", std::to_string(m->strateIsBuy), "1"},
        {"isSupportStrateBuy", std::to_string(m->isSupportStrateBuy), "0"},
        {"isShare", std::to_string(m->isShare), "1"},
        {"stratePrice", m->stratePrice, "9.90"},
        {"isNeedBuy", std::to_string(m->isNeedBuy), "1"},
        {"albumIsBuy", std::to_string(m->albumIsBuy), "1"},
        {"albumPrice", std::to_string(m->albumPrice), std::to_string(12.5)},
        {"strateNickname", m->strateNickname, "Ann"},
        {"strateUserNumb", std::to_string(m->strateUserNumb), "7"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
    EXPECT_TRUE(m->isTextbook());
    EXPECT_TRUE(m->isPaid());
    EXPECT_TRUE(m->isBought());
}

TEST(AlbumModel, MissingAndNullKeysGiveAFreeOrdinaryAlbumNotAmongMyTextbooks) {
    for (const char* text : {R"({"id": "5"})", R"({"id": "5", "is_needbuy": null, "if_classic": null, "is_myalbum": null,
                                                  "description": null, "strate_view": null})"}) {
        SCOPED_TRACE(text);
        const auto m = album(Json::parse(text));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->identifier, "5");
        EXPECT_FALSE(m->isPaid());
        EXPECT_FALSE(m->isTextbook());
        EXPECT_EQ(m->isMyAlbum, 0);
        EXPECT_EQ(m->strateViews, 0);
        EXPECT_TRUE(m->special_description.empty());
    }
    // A value that only says "2" is an ordinary album too.
    EXPECT_FALSE(album(Json::parse(R"({"if_classic": 2})"))->isTextbook());
}

class AlbumServerTest : public ApiTest {};

TEST_F(AlbumServerTest, EachRequestSendsItsMethodAndParametersAndMapsItsReply) {
    struct Case { std::string api; Json params; Json data; };
    const std::vector<Case> cases = {
        {"album_detail", Json{{"album_id", "42"}}, Json{{"id", "42"}, {"album_title", "A"}}},
        {"album_course_list", Json{{"album_id", "42"}, {"start", 20}, {"rows", 20}},
         Json::array({Json{{"id", "7"}, {"title", "C7"}}, Json{{"id", "8"}, {"title", "C8"}}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.api);
        api().onEnvelope(c.api, 1, "ok", c.data);
        std::optional<std::vector<std::shared_ptr<QMBaseModel>>> got;
        long status = -1;
        AnyReply done;
        done.receivedModels = [&](const QMNetReply& reply, const std::vector<std::shared_ptr<QMBaseModel>>& models) {
            status = reply.status, got = models;
        };
        if (c.api == "album_detail") QMSpecialServer::getSpecialDetailInfo({"42"}, done, nullptr);
        else QMSpecialServer::getSpecialList({"42", 20, 20}, done, nullptr);
        ASSERT_TRUE(runUntil([&] { return got.has_value(); }));
        const auto request = api().last(c.api);
        EXPECT_EQ(request.method, "GET");
        for (const auto& [key, value] : c.params.items())
            EXPECT_EQ(request.query(key), value.is_string() ? value.get<std::string>() : value.dump()) << key;
        EXPECT_EQ(status, 1);
        if (c.api == "album_detail") {
            auto model = std::dynamic_pointer_cast<QMSpecialDetailDataModel>(got->at(0));
            ASSERT_TRUE(model);
            EXPECT_EQ(model->album_title, "A");
        } else {
            ASSERT_EQ(got->size(), 2u);
            auto row = std::dynamic_pointer_cast<QMHomeCourseModel>(got->at(1));
            ASSERT_TRUE(row);
            EXPECT_EQ(row->identifier, "8");
        }
    }
}

TEST_F(AlbumServerTest, ARefusalKeepsTheRawDataAnEmptyPageIsAnEmptyListAndAFailureReachesTheFailureBlock) {
    api().onEnvelope("album_detail", 0, "专辑不存在", Json{{"code", 9}});
    std::optional<QMReply<QMSpecialDetailDataModel>> refused;
    QMNetMessage message;
    QMSpecialServer::getSpecialDetailInfo({"1"},
                                          [&](const QMReply<QMSpecialDetailDataModel>& reply) {
                                              EXPECT_EQ(reply.status, 0);
                                              message = reply.msg, refused = reply;
                                          },
                                          nullptr);
    ASSERT_TRUE(runUntil([&] { return refused.has_value(); }));
    EXPECT_EQ(message.value_or(""), "专辑不存在");
    EXPECT_FALSE(refused->model);
    EXPECT_EQ(intValue(jsonAt(refused->json(), "code")), 9);

    api().onEnvelope("album_course_list", 1, "ok", Json::array());
    std::optional<QMReply<QMList<QMHomeCourseModel>>> empty;
    QMSpecialServer::getSpecialList({"1", 0, 20},
                                    [&](const QMReply<QMList<QMHomeCourseModel>>& reply) { empty = reply; }, nullptr);
    ASSERT_TRUE(runUntil([&] { return empty.has_value(); }));
    EXPECT_TRUE(empty->rows().empty());

    api().fail("album_course_list", 500);
    bool failed = false;
    QMSpecialServer::getSpecialList({"1", 0, 20}, nullptr,
                                    [&](const QMNetReply&) { failed = true; });
    ASSERT_TRUE(runUntil([&] { return failed; }));
}
