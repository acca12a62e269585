// The strategy models read from JSON, the strategy and purchase requests as they go over the
// wire, the count texts of both headers, and the description rows' heights.
#include "platform/core/Json.h"
#include "src/albums/api/QMAlbumStrategyModels.h"
#include "src/albums/api/QMAlbumStrategyService.h"
#include "src/albums/QMDubbingStrategyHeaderView.h"
#include "src/albums/QMDubbingStrategyViewController.h"
#include "src/albums/QMSpecialHeaderView.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/model/QMRechargeOrderModel.h"
#include "tests/support/app/ServiceTest.h"

namespace {

template <class M> std::shared_ptr<M> read(const std::string& text) { return QMModelAdapter::modelOfClass<M>(Json::parse(text)); }

}  // namespace

TEST(StrategyModel, TheDetailReadsEveryKeyAndItsDescriptionRows) {
    const auto m = read<QMAlbumStrategyDetailModel>(R"({
        "album_id": "31", "strate_price": "19.90", "album_title": "新概念", "teacher_name": "Ann Lee", "teacher_info": "十年教龄",
        "strate_info": "逐句讲解", "strate_view": 12345, "strate_pic": "http://x/p.png", "strate_isbuy": "1", "course_num": 24,
        "share_title": "标题", "share_url": "http://x/s", "share_description": "描述", "share_pic": "http://x/sp.png",
        "strate_nickname": "安老师", "strate_user_number": "880021", "strate_avatar": "http://x/a.png", "strate_uid": "77",
        "desc": [{"title": "课程目标", "sub_title": "", "desc": "听懂", "pic": "http://x/d.png", "width": 600, "height": 300}],
        "extra": 1})");
    ASSERT_TRUE(m);
    struct Case { const char* name; std::string got, want; };
    const std::vector<Case> cases = {
        {"identifier", std::to_string(m->identifier), "31"}, {"stratePrice", m->stratePrice, "19.90"},
        {"albumTitle", m->albumTitle, "新概念"}, {"teacherName", m->teacherName, "Ann Lee"},
        {"teacherInfo", m->teacherInfo, "十年教龄"}, {"strateInfo", m->strateInfo, "逐句讲解"},
        {"strateView", std::to_string(m->strateView), "12345"}, {"stratePic", m->stratePic, "http://x/p.png"},
        {"strateIsbuy", std::to_string(m->strateIsbuy), "1"}, {"courseNum", std::to_string(m->courseNum), "24"},
        {"shareTitle", m->shareTitle, "标题"}, {"shareUrl", m->shareUrl, "http://x/s"}, {"shareDesc", m->shareDesc, "描述"},
        {"sharePic", m->sharePic, "http://x/sp.png"}, {"strateNickname", m->strateNickname, "安老师"},
        {"strateUserNumber", m->strateUserNumber, "880021"}, {"strateAvatar", m->strateAvatar, "http://x/a.png"},
        {"strateTeacherID", m->strateTeacherID, "77"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
    EXPECT_TRUE(m->isBought());
    EXPECT_TRUE(m->hasTeacher());
    ASSERT_EQ(m->descArray.size(), 1u);
    const auto& row = *m->descArray[0];
    EXPECT_EQ(row.title, "课程目标");
    EXPECT_EQ(row.subtitle, "");
    EXPECT_EQ(row.desc, "听懂");
    EXPECT_EQ(row.pic, "http://x/d.png");
    EXPECT_EQ(row.imageOriginalWidth, 600);
    EXPECT_EQ(row.imageOriginalHeight, 300);
}

TEST(StrategyModel, MissingKeysMeanNotBoughtLockedAndNoTeacher) {
    struct Case { const char* json; bool bought, teacher; std::size_t rows; };
    const std::vector<Case> cases = {
        {R"({})", false, false, 0},
        {R"({"strate_isbuy": 0, "strate_user_number": "0", "desc": []})", false, false, 0},
        {R"({"strate_isbuy": 2, "strate_user_number": "abc"})", false, false, 0},
        {R"({"strate_isbuy": null, "strate_user_number": null, "desc": null})", false, false, 0},
        {R"({"strate_isbuy": "1", "strate_user_number": 5})", true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto m = read<QMAlbumStrategyDetailModel>(c.json);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->isBought(), c.bought);
        EXPECT_EQ(m->hasTeacher(), c.teacher);
        EXPECT_EQ(m->descArray.size(), c.rows);
    }
    for (const auto& [json, tryListen] : std::vector<std::pair<const char*, bool>>{
             {R"({"is_audition": 1})", true}, {R"({"is_audition": "1"})", true}, {R"({"is_audition": 0})", false}, {R"({})", false},
             {R"({"is_audition": 2})", false}}) {
        SCOPED_TRACE(json);
        EXPECT_EQ(read<QMAlbumStrategyItemModel>(json)->isTryListen(), tryListen);
    }
    const auto item = read<QMAlbumStrategyItemModel>(R"({"id": 7, "title": "Lesson 7", "strate_title": "发音要点", "strate_audio": "http://a/7.m4a",
        "strate_url": "http://a/7", "is_audition": 1, "views": 3, "level": 2, "album_id": "31"})");
    EXPECT_EQ(item->identifier, 7);
    EXPECT_EQ(item->title, "Lesson 7");
    EXPECT_EQ(item->strateTitle, "发音要点");
    EXPECT_EQ(item->strategyAudio, "http://a/7.m4a");
    EXPECT_EQ(item->strategyURL, "http://a/7");
    EXPECT_EQ(item->views, 3);
    EXPECT_EQ(item->level, 2);
    EXPECT_EQ(item->albumID, 31);
}

TEST(StrategyModel, BothHeadersShowCountsInTenThousandsAndHundredMillions) {
    struct Case { long long n; const char* text; };
    const std::vector<Case> cases = {{0, "0"}, {-5, "-5"}, {10000, "10000"}, {10001, "1.00万"}, {12345, "1.23万"},
                                     {99999999, "10000.00万"}, {234567890, "2.35亿"}, {250000000, "2.50亿"}};
    for (const auto& c : cases) {
        EXPECT_EQ(QMDubbingStrategyHeaderView::displayStringForNumber(c.n), c.text) << c.n;
        EXPECT_EQ(QMSpecialHeaderView::displayStringForNumber(c.n), c.text) << c.n;
    }
}

TEST(StrategyModel, DescriptionRowHeightsFollowTheirParts) {
    auto row = [](const char* json) { return read<QMAlbumStrategyDescItemModel>(json); };
    // At 375 points the text width is 345: a 600 x 300 picture is 172.5 high and adds 192.5.
    const auto rows = QMDubbingStrategyViewController::calculateDescItemHeight({
        row(R"({"title": "A", "sub_title": "", "desc": "", "pic": ""})"),
        row(R"({"title": "B", "pic": "http://x/b.png", "width": 600, "height": 300})"),
        row(R"({"title": "C", "pic": "http://x/c.png", "width": 0, "height": 300})"),
        row(R"({"title": "D", "pic": "http://x/d.png", "height": 300})"),
        row(R"({"title": "E", "sub_title": "要点", "desc": "第一行"})"),
    });
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0]->rowHeight, 60);
    EXPECT_FALSE(rows[0]->subtitle);
    EXPECT_FALSE(rows[0]->desc);
    EXPECT_FALSE(rows[0]->pic);
    EXPECT_DOUBLE_EQ(rows[1]->imageHeight, 172.5);
    EXPECT_DOUBLE_EQ(rows[1]->rowHeight, 60 + 192.5);
    for (int i : {2, 3}) {
        EXPECT_FALSE(rows[i]->pic) << i;
        EXPECT_EQ(rows[i]->rowHeight, 60) << i;
    }
    // A sub-heading adds its height and 10, a text its height and 15.
    EXPECT_TRUE(rows[4]->subtitle && rows[4]->desc);
    EXPECT_GT(rows[4]->rowHeight, 60 + 10 + 15);
}

class StrategyServiceTest : public ServiceTest {};

TEST_F(StrategyServiceTest, EachRequestGoesToItsApiWithItsMethodAndParameters) {
    api().onEnvelope("album_strate", 1, "ok", Json{{"album_id", 31}, {"album_title", "新概念"}});
    api().onEnvelope("album_strateCourse", 1, "ok", Json::array({Json{{"id", 1}}, Json{{"id", 2}}}));
    api().onEnvelope("funds_strate", 1, "ok", Json{{"order_id", "S1"}});
    api().onEnvelope("funds_albumBuy", 1, "ok", Json{{"order_id", "A1"}});
    struct Case {
        const char* api;
        const char* method;
        std::function<void(Sink, Sink)> call;
        std::vector<std::pair<const char*, const char*>> params;
    };
    const std::vector<Case> cases = {
        {"album_strate", "GET", [](auto s, auto f) { QMAlbumStrategyService::queryAlbumStrategyDetail("31", s, f); }, {{"album_id", "31"}}},
        {"album_strateCourse", "GET", [](auto s, auto f) { QMAlbumStrategyService::queryAlbumStrategyListWithAlbumID("31", 20, s, f); },
         {{"album_id", "31"}, {"start", "20"}}},
        {"funds_strate", "POST", [](auto s, auto f) { QMAlbumStrategyService::purchaseAlbumStrategyWithAlbumID("31", 0, "19.90", s, f); },
         {{"album_id", "31"}, {"amount", "19.90"}, {"type", "0"}}},
        {"funds_strate", "POST", [](auto s, auto f) { QMAlbumStrategyService::purchaseAlbumStrategyWithAlbumID("31", 1, "19.90", s, f); },
         {{"type", "1"}}},
        {"funds_albumBuy", "POST", [](auto s, auto f) { QMAlbumStrategyService::purchaseAlbumWithAlbumID("42", 3, "12.5", s, f); },
         {{"album_id", "42"}, {"amount", "12.5"}, {"type", "3"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.api) + " " + c.params.back().second);
        const auto outcome = sendTyped(c.call);
        EXPECT_EQ(outcome.status, 1);
        const auto request = api().last(c.api);
        EXPECT_EQ(request.method, c.method);
        for (const auto& [name, value] : c.params) EXPECT_EQ(request.param(name), value) << name;
        EXPECT_FALSE(request.hasParam("rows"));
    }
    // Replies arrive mapped to their models.
    EXPECT_TRUE(sendTyped([](auto s, auto f) { QMAlbumStrategyService::queryAlbumStrategyDetail("31", s, f); })
                    .data.modelAs<QMAlbumStrategyDetailModel>());
    EXPECT_EQ(sendTyped([](auto s, auto f) { QMAlbumStrategyService::queryAlbumStrategyListWithAlbumID("31", 0, s, f); })
                  .data.modelsAs<QMAlbumStrategyItemModel>().size(), 2u);
    auto order = sendTyped([](auto s, auto f) { QMAlbumStrategyService::purchaseAlbumWithAlbumID("42", 0, "1", s, f); }).data.modelAs<QMRechargeOrderModel>();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->orderId, "A1");
}

TEST_F(StrategyServiceTest, ARefusalReachesSuccessWithItsStatusAndATransportFailureReachesFailure) {
    api().onEnvelope("funds_strate", 0, "余额不足", nullptr);
    const auto refused = sendTyped([](auto s, auto f) { QMAlbumStrategyService::purchaseAlbumStrategyWithAlbumID("31", 0, "9", s, f); });
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.failed);
    api().fail("album_strate", 500);
    EXPECT_TRUE(sendTyped([](auto s, auto f) { QMAlbumStrategyService::queryAlbumStrategyDetail("31", s, f); }).failed);
}
