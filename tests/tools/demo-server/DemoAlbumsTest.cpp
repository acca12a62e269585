// The demo server's albums, strategies and textbooks through the app's request road: a bought
// album or strategy is paid from the wallet (or through an order), shows in my purchases, on
// the album's page and in the album lists, and opens the strategy's audio items; my textbooks
// keep what is added, learned and removed; the brand zone's class codes open a class; bad input
// is refused and writes nothing.
#include "tests/tools/demo-server/DemoServerFixture.h"

#include "src/albums/api/QMAlbumStrategyModels.h"
#include "src/albums/api/QMGuideService.h"
#include "src/albums/api/QMSpecialDetailDataModel.h"
#include "src/model/QMStrategyModels.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/wallet/api/QMBillRecordModel.h"
#include "src/wallet/QMBillRecordTableViewCell.h"
#include "src/model/QMRechargeOrderModel.h"
#include "src/wallet/api/QMMyWalletService.h"
#include "src/wallet/api/QMWalletAccountModels.h"
#include "src/wallet/api/QMWalletEndpoints.h"
#include "tests/tools/demo-server/DemoPayNotices.h"

#include <optional>

#include <set>

namespace {

class DemoAlbumsTest : public DemoServerFixture {
protected:
    std::string balance() {
        auto account = call("funds_myAccount", DemoRoad::Post, Json::object(), &QMMyWalletNewModel::table()).data.modelAs<QMMyWalletNewModel>();
        return account ? account->balance : std::string();
    }
    std::shared_ptr<QMSpecialDetailDataModel> album(const std::string& id) {
        return call("album_detail", DemoRoad::Get, Json{{"album_id", id}}, &QMSpecialDetailDataModel::table()).data.modelAs<QMSpecialDetailDataModel>();
    }
    std::vector<std::shared_ptr<QMAlbumStrategyItemModel>> items(const std::string& id) {
        return call("album_strateCourse", DemoRoad::Get, Json{{"album_id", id}, {"start", 0}}, &QMAlbumStrategyItemModel::table())
            .data.modelsAs<QMAlbumStrategyItemModel>();
    }
    std::vector<std::string> bought(const char* api) {
        std::vector<std::string> ids;
        for (const auto& row : call(api, DemoRoad::Get, Json{{"start", 0}, {"rows", 20}}, &QMBoughtAlbumModel::table()).data.modelsAs<QMBoughtAlbumModel>()) {
            ids.push_back(row->courseId);
        }
        return ids;
    }
};

}  // namespace

// The paid album bought from the balance, its strategy through a WeChat Pay order once paid.
TEST_F(DemoAlbumsTest, APurchaseShowsEverywhereAndOpensTheStrategy) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));   // 12.50 in the wallet
    auto before = album("101");
    ASSERT_TRUE(before);
    EXPECT_EQ(before->isNeedBuy, 1);
    EXPECT_EQ(before->albumIsBuy, 0);
    EXPECT_DOUBLE_EQ(before->albumPrice, 9.9);
    EXPECT_EQ(before->course_num, 2);
    auto courses = call("album_course_list", DemoRoad::Get, Json{{"album_id", "101"}, {"start", 0}, {"rows", 20}}, &QMHomeCourseModel::table())
                       .data.modelsAs<QMHomeCourseModel>();
    ASSERT_EQ(courses.size(), 2u);
    // Locked items of the strategy carry no audio; the one for trying does.
    auto locked = items("101");
    ASSERT_EQ(locked.size(), 2u);
    EXPECT_EQ(locked[0]->isAudition, 1);
    EXPECT_GT(fetch(locked[0]->strategyAudio), 1000u);
    EXPECT_TRUE(locked[1]->strategyAudio.empty());

    // The app sends the price as "%@" of the number.
    DemoReply paid = call("funds_albumBuy", DemoRoad::Post, Json{{"album_id", "101"}, {"amount", "9.9"}, {"type", 0}}, &QMRechargeOrderModel::table());
    ASSERT_EQ(paid.status, 1) << paid.msg.value_or("");
    EXPECT_EQ(balance(), "2.60");
    auto bills = call("funds_myBill", DemoRoad::Get, Json{{"start", 0}, {"rows", 20}}, &QMBillRecordModel::table()).data.modelsAs<QMBillRecordModel>();
    ASSERT_FALSE(bills.empty());
    EXPECT_EQ(bills[0]->desc, "购买专辑：美剧台词精选");
    // A purchase, not a tip: the bill list draws it with the purchase icon.
    EXPECT_EQ(QMBillRecordTableViewCell::iconNameForType(bills[0]->type), "dubbing_icon_buying");
    EXPECT_EQ(album("101")->albumIsBuy, 1);
    EXPECT_EQ(bought("album_myAlbumBuy"), (std::vector<std::string>{"101"}));
    // The album lists show it as bought.
    auto lists = call("album_get_album_list", DemoRoad::Get, Json{{"start", 0}, {"rows", 20}}, &QMHomeCourseModel::table())
                     .data.modelsAs<QMHomeCourseModel>();
    auto row = std::find_if(lists.begin(), lists.end(), [](const auto& a) { return a->albumID == "101"; });
    ASSERT_NE(row, lists.end());
    EXPECT_EQ((*row)->isNeedBuy.value_or(-1), 0);

    // The strategy through WeChat Pay: an order the payment client reads, the strategy the
    // buyer's once WeChat Pay's notice says it was paid.
    DemoReply order = call("funds_strate", DemoRoad::Post, Json{{"album_id", "101"}, {"amount", "12.00"}, {"type", 3}}, &QMRechargeOrderModel::table());
    ASSERT_EQ(order.status, 1) << order.msg.value_or("");
    auto orderModel = order.data.modelAs<QMRechargeOrderModel>();
    ASSERT_TRUE(orderModel);
    EXPECT_FALSE(orderModel->prepay_id.value_or("").empty());
    EXPECT_TRUE(items("101").at(1)->strategyAudio.empty());
    EXPECT_EQ(demo_pay::send(server_->baseURL(), demo_pay::weChatNotice(*orderModel->prepay_id)).first, 200);
    EXPECT_EQ(balance(), "2.60");
    auto open = items("101");
    ASSERT_EQ(open.size(), 2u);
    EXPECT_FALSE(open[1]->strategyAudio.empty());
    auto strategy = call("album_strate", DemoRoad::Get, Json{{"album_id", "101"}}, &QMAlbumStrategyDetailModel::table())
                        .data.modelAs<QMAlbumStrategyDetailModel>();
    ASSERT_TRUE(strategy);
    EXPECT_EQ(strategy->strateIsbuy, 1);
    EXPECT_EQ(strategy->descArray.size(), 2u);
    EXPECT_EQ(strategy->strateNickname, "配音达人");
    EXPECT_EQ(bought("album_my_strate"), (std::vector<std::string>{"101", "1"}));
    auto mine = call("album_memberStrate", DemoRoad::Get, Json{{"member_id", "1001"}, {"start", 0}, {"rows", 20}},
                     &QMUserBoughtStrategyModel::table()).data.modelsAs<QMUserBoughtStrategyModel>();
    EXPECT_EQ(mine.size(), 2u);
    auto written = call("album_strateAuthor", DemoRoad::Get, Json{{"member_id", "1003"}, {"start", 0}, {"rows", 20}},
                        &QMUserMadeStrategyModel::table()).data.modelsAs<QMUserMadeStrategyModel>();
    EXPECT_EQ(written.size(), 2u);
}

// My textbooks: added, marked as the one being learned, removed; only textbooks go in.
TEST_F(DemoAlbumsTest, MyTextbooksKeepWhatIsAddedLearnedAndRemoved) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    auto list = [&] {
        return call("myalbum_list", DemoRoad::Get, Json{{"start", 0}, {"rows", 20}}, &QMHomeCourseModel::table()).data.modelsAs<QMHomeCourseModel>();
    };
    auto shelf = list();
    ASSERT_EQ(shelf.size(), 1u);
    EXPECT_EQ(shelf[0]->albumID, "103");
    EXPECT_EQ(shelf[0]->isLearn, 1);
    EXPECT_EQ(album("104")->isMyAlbum, 0);
    EXPECT_EQ(call("myalbum_add", DemoRoad::Post, Json{{"album_id", "104"}}).status, 1);
    EXPECT_EQ(album("104")->isMyAlbum, 1);
    EXPECT_EQ(call("myalbum_setlearn", DemoRoad::Post, Json{{"album_id", "104"}}).status, 1);
    shelf = list();
    ASSERT_EQ(shelf.size(), 2u);
    EXPECT_EQ(shelf[0]->albumID, "104");
    EXPECT_EQ(shelf[0]->isLearn, 1);
    EXPECT_EQ(shelf[1]->isLearn, 0);
    EXPECT_EQ(call("myalbum_add", DemoRoad::Post, Json{{"album_id", "2"}}).msg.value_or(""), "只有教材可以加入我的教材");
    EXPECT_EQ(call("myalbum_add", DemoRoad::Post, Json{{"album_id", "104"}}).msg.value_or(""), "已经在我的教材里了");
    EXPECT_EQ(call("myalbum_remove", DemoRoad::Post, Json{{"album_id", "104, 103, "}}).status, 1);
    EXPECT_TRUE(list().empty());
}

// The brand zone: banners and classes, a class opened by its code, the ranking and the newest works.
TEST_F(DemoAlbumsTest, TheBrandZoneOpensAClassByItsCode) {
    ASSERT_NO_FATAL_FAILURE(logInAs(1));
    auto zone = call("public_pelmo_index", DemoRoad::Get, Json::object());
    ASSERT_EQ(zone.status, 1);
    const Json& sliders = jsonAt(zone.data.jsonValue(), "sliders");
    ASSERT_EQ(sliders.size(), 5u);
    EXPECT_GT(fetch(stringValue(jsonAt(sliders[0], "pic"))), 500u);
    EXPECT_EQ(jsonAt(zone.data.jsonValue(), "classes").size(), 8u);
    auto wrong = call("course_check_code", DemoRoad::WholeGet, Json{{"class_id", "2"}, {"code", "nope"}, {"pelmo", "2"}});
    EXPECT_EQ(wrong.status, 0);
    EXPECT_EQ(stringValue(jsonAt(wrong.data.jsonValue(), "msg")), "验证码不正确，请向老师索取");
    EXPECT_EQ(call("course_check_code", DemoRoad::WholeGet, Json{{"class_id", "9"}, {"code", "CAMP2"}, {"pelmo", "9"}}).status, -1);
    // The class's courses are refused until its code is given; the first class is open.
    const Json classCourses{{"pelmo", "2"}, {"rows", 150}};
    EXPECT_EQ(call("course_get_course_list", DemoRoad::WholeGet, classCourses).status, 0);
    EXPECT_EQ(call("course_get_course_list", DemoRoad::WholeGet, Json{{"pelmo", "1"}, {"rows", 150}}).status, 1);
    EXPECT_EQ(call("course_check_code", DemoRoad::WholeGet, Json{{"class_id", "2"}, {"code", "CAMP2"}, {"pelmo", "2"}}).status, 1);
    EXPECT_EQ(call("course_get_course_list", DemoRoad::WholeGet, classCourses).status, 1);
    auto opened = call("public_pelmo_index", DemoRoad::Get, Json::object());
    EXPECT_EQ(integerValue(jsonAt(jsonAt(jsonAt(opened.data.jsonValue(), "classes"), 1), "is_unlock")), 1);
    auto top = call("show_show_top", DemoRoad::WholeGet, Json{{"pelmo", "1"}, {"time_type", "3"}, {"pelmo_type", "0"}, {"rows", "50"}});
    ASSERT_EQ(top.status, 1);
    ASSERT_FALSE(jsonAt(top.data.jsonValue(), "data").empty());
    EXPECT_TRUE(jsonAt(top.data.jsonValue(), "data")[0].contains("supports"));
    // The ranking's scopes: Lucy's class (the training camp she just opened, with 小云雀 and
    // 配音达人 in it) and her school (Shanghai's, with 英语小达人); another scope is refused.
    struct Scope {
        const char* type;
        std::set<std::string> authors;
    };
    for (const auto& s : {Scope{"1", {"1001", "1002", "1003"}}, Scope{"2", {"1002", "1005"}}}) {
        SCOPED_TRACE(s.type);
        auto ranked = call("show_show_top", DemoRoad::WholeGet, Json{{"pelmo", "1"}, {"time_type", "3"}, {"pelmo_type", s.type}, {"rows", "50"}});
        ASSERT_EQ(ranked.status, 1);
        const Json& works = jsonAt(ranked.data.jsonValue(), "data");
        EXPECT_FALSE(works.empty());
        for (const auto& work : works) EXPECT_TRUE(s.authors.count(stringValue(jsonAt(work, "uid")))) << stringValue(jsonAt(work, "uid"));
    }
    EXPECT_EQ(call("show_show_top", DemoRoad::WholeGet, Json{{"pelmo", "1"}, {"time_type", "3"}, {"pelmo_type", "3"}, {"rows", "50"}}).status, 0);
    auto latest = call("show_get_show_list", DemoRoad::WholeGet, Json{{"course_id", 1}, {"start", 0}, {"rows", 20}, {"rank", 1}});
    ASSERT_EQ(latest.status, 1);
    for (const auto& work : jsonAt(latest.data.jsonValue(), "data")) EXPECT_EQ(stringValue(jsonAt(work, "course_id")), "1");
}

// Refusals: no album, a free album or strategy, a second purchase, a price that is not the
// album's, an unknown pay type, too little money. Nothing is written and nothing is charged.
TEST_F(DemoAlbumsTest, BadInputIsRefusedAndWritesNothing) {
    ASSERT_NO_FATAL_FAILURE(logInAs(1));   // Lucy has bought album 101 already
    const std::string before = balance();
    const std::vector<std::string> tables = {"album_purchases", "my_albums", "bills", "wallet_orders"};
    std::vector<long long> counts;
    for (const auto& t : tables) counts.push_back(rows(t));
    const std::vector<std::tuple<const char*, Json, const char*>> cases = {
        {"album_detail", Json::object(), "缺少专辑编号"},
        {"album_detail", Json{{"album_id", "1;DROP TABLE albums"}}, "缺少专辑编号"},
        {"album_detail", Json{{"album_id", "999"}}, "专辑不存在"},
        {"album_strate", Json{{"album_id", "2"}}, "这个专辑还没有名师讲解"},
        {"funds_albumBuy", Json{{"album_id", "2"}, {"amount", "0"}, {"type", 0}}, "这个专辑不需要购买"},
        {"funds_albumBuy", Json{{"album_id", "101"}, {"amount", "9.9"}, {"type", 0}}, "你已经购买过了"},
        {"funds_strate", Json{{"album_id", "101"}, {"amount", "1.00"}, {"type", 0}}, "价格已变化，请刷新后重试"},
        {"funds_strate", Json{{"album_id", "101"}, {"amount", "12.0.0"}, {"type", 0}}, "金额不正确"},
        {"funds_strate", Json{{"album_id", "101"}, {"amount", "12.00"}, {"type", 7}}, "请选择付款方式"},
        {"funds_strate", Json{{"album_id", "101"}, {"amount", "12.00"}, {"type", 0}}, nullptr},   // 12.50 is enough: see below
        {"myalbum_setlearn", Json{{"album_id", "103"}}, "请先把教材加入我的教材"},
        {"myalbum_remove", Json{{"album_id", "1 OR 1=1"}}, "教材编号不正确"},
    };
    for (const auto& [api, params, message] : cases) {
        if (!message) continue;
        SCOPED_TRACE(std::string(api) + " " + params.dump());
        DemoReply reply = call(api, DemoRoad::Post, params);
        EXPECT_EQ(reply.status, 0);
        EXPECT_EQ(reply.msg.value_or(""), message);
    }
    for (std::size_t i = 0; i < tables.size(); ++i) EXPECT_EQ(rows(tables[i]), counts[i]) << tables[i];
    EXPECT_EQ(balance(), before);
    // Too little money: the strategy leaves 0.50, the next purchase is refused and charges nothing.
    ASSERT_EQ(call("funds_strate", DemoRoad::Post, Json{{"album_id", "101"}, {"amount", "12.00"}, {"type", 0}}).status, 1);
    EXPECT_EQ(balance(), "0.50");
    ASSERT_NO_FATAL_FAILURE(logInAs(2));
    ASSERT_EQ(call("funds_albumBuy", DemoRoad::Post, Json{{"album_id", "101"}, {"amount", "9.90"}, {"type", 0}}).status, 1);
    const long long purchases = rows("album_purchases");
    DemoReply poor = call("funds_strate", DemoRoad::Post, Json{{"album_id", "101"}, {"amount", "12"}, {"type", 0}});
    EXPECT_EQ(poor.status, 0);
    EXPECT_EQ(poor.msg.value_or(""), "账户余额不足，请先充值");
    EXPECT_EQ(rows("album_purchases"), purchases);
    EXPECT_EQ(balance(), "2.60");
}

// An album collected from its page (the album's id alone) shows as collected there and in my
// collection beside a collected course, each entry with an id of its own; deleting the album's
// entry leaves the course's. An album that does not exist is refused and writes nothing.
TEST_F(DemoAlbumsTest, ACollectedAlbumShowsInMyCollectionBesideACourse) {
    // Lucy, whose collection starts empty (the first sample user keeps a clip in hers).
    ASSERT_NO_FATAL_FAILURE(logInAs(1));
    auto collected = [&](const Json& params) {
        return integerValue(jsonAt(call("course_check_collect", DemoRoad::Get, params).data.jsonValue(), "is_collect"));
    };
    auto collection = [&] { return call("course_my_courses", DemoRoad::Get, Json{{"start", 0}, {"rows", 20}}).data.jsonValue(); };
    EXPECT_EQ(collected(Json{{"album_id", "1"}}), 0);
    ASSERT_EQ(call("course_collect", DemoRoad::Post, Json{{"course_id", "3"}}).status, 1);
    ASSERT_EQ(call("course_collect", DemoRoad::Post, Json{{"album_id", "1"}}).status, 1);
    EXPECT_EQ(collected(Json{{"album_id", "1"}}), 1);
    // The material page asks with its course and the course's album: the course's answer.
    EXPECT_EQ(collected(Json{{"course_id", "1"}, {"album_id", "1"}}), 0);
    EXPECT_EQ(collected(Json{{"course_id", "3"}, {"album_id", "1"}}), 1);

    Json list = collection();
    ASSERT_EQ(list.size(), 2u) << list.dump();
    const bool albumFirst = stringValue(jsonAt(list[0], "type")) == "album";
    const Json album = list[albumFirst ? 0 : 1];
    const Json course = list[albumFirst ? 1 : 0];
    EXPECT_EQ(stringValue(jsonAt(album, "type")), "album");
    // The album opens as an album: it has no "album_id", which marks a course of an album.
    EXPECT_EQ(stringValue(jsonAt(jsonAt(album, "album"), "id")), "1");
    EXPECT_FALSE(jsonAt(album, "album").contains("album_id"));
    EXPECT_FALSE(stringValue(jsonAt(jsonAt(album, "album"), "album_title")).empty());
    EXPECT_EQ(stringValue(jsonAt(course, "type")), "course");
    EXPECT_EQ(stringValue(jsonAt(jsonAt(course, "course"), "id")), "3");
    EXPECT_NE(stringValue(jsonAt(album, "collect_id")), stringValue(jsonAt(course, "collect_id")));

    const long long before = rows("album_collects");
    for (const char* bad : {"999", "x"}) {
        SCOPED_TRACE(bad);
        DemoReply refused = call("course_collect", DemoRoad::Post, Json{{"album_id", bad}});
        EXPECT_EQ(refused.status, 0);
        EXPECT_EQ(refused.msg.value_or(""), "专辑不存在");
    }
    EXPECT_EQ(call("course_delete_collect", DemoRoad::Post, Json{{"collect_id", "a"}, {"album_id", ""}}).msg.value_or(""), "参数错误");
    EXPECT_EQ(rows("album_collects"), before);

    ASSERT_EQ(call("course_delete_collect", DemoRoad::Post, Json{{"collect_id", stringValue(jsonAt(album, "collect_id"))}, {"album_id", ""}}).status, 1);
    list = collection();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(stringValue(jsonAt(list[0], "type")), "course");
    EXPECT_EQ(collected(Json{{"album_id", "1"}}), 0);
}

// A course's strategy bought by the amount through the wallet service: the strategy of the
// course's album, paid from the balance; a course without one, an unknown course, a course id
// that is not a number and a stale price are refused and charge nothing.
TEST_F(DemoAlbumsTest, ACoursesStrategyIsBoughtByTheAmountThroughTheWalletService) {
    ASSERT_NO_FATAL_FAILURE(logInAs(2));
    const std::string before = balance();
    const long long purchases = rows("album_purchases");
    struct Case {
        const char* course;
        double amount;
        const char* message;
    };
    for (const Case& c : {Case{"2", 6, "这个专辑的名师讲解不需要购买"}, Case{"999", 6, "课程不存在"}, Case{"3 OR 1=1", 6, "缺少课程编号"},
                          Case{"3", 1, "价格已变化，请刷新后重试"}}) {
        SCOPED_TRACE(c.course);
        DemoReply reply = call("funds_strate", DemoRoad::Post, QMParams::json(QMWalletEndpoints::CourseStrategyParams{c.amount, c.course, 0}));
        EXPECT_EQ(reply.status, 0);
        EXPECT_EQ(reply.msg.value_or(""), c.message);
    }
    EXPECT_EQ(rows("album_purchases"), purchases);
    EXPECT_EQ(balance(), before);

    auto service = std::make_shared<QMMyWalletService>();
    std::optional<QMReply<QMRechargeOrderModel>> bought;
    service->buyCourseWithAmount(6, "3", 0, [&](const QMReply<QMRechargeOrderModel>& r) { bought = r; },
                                 [](const QMNetReply&) { ADD_FAILURE(); });
    ASSERT_TRUE(runUntil([&] { return bought.has_value(); }, 30));
    ASSERT_EQ(bought->status, 1) << bought->msg.value_or("");
    ASSERT_TRUE(bought->model);
    EXPECT_EQ(bought->model->amount, "6.00");
    EXPECT_EQ(rows("album_purchases"), purchases + 1);
    auto strategy = call("album_strate", DemoRoad::Get, Json{{"album_id", "1"}}, &QMAlbumStrategyDetailModel::table())
                        .data.modelAs<QMAlbumStrategyDetailModel>();
    ASSERT_TRUE(strategy);
    EXPECT_EQ(strategy->strateIsbuy, 1);
}
