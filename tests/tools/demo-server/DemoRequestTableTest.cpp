// Every request the demo server answers, driven through the app's request manager with the
// parameters the app sends, as the first sample user: each must answer status 1 and its data must
// map into the model class the app's service names without a mapping failure. The rows run in
// order, as one user's walk (a row may use what an earlier one wrote).
#include "tests/tools/demo-server/DemoRequestTable.h"

#include "tools/demo-server/DemoApi.h"
#include "tools/demo-server/DemoAppBundle.h"
#include "tools/demo-server/DemoMedia.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/DemoStore.h"

#include "platform/core/Clock.h"
#include "platform/core/Crypto.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/net/HTTPClient.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "src/activities/api/QMActivityModel.h"
#include "src/model/QMDubCompetitionListModel.h"
#include "src/activities/api/QMMatchDubBModel.h"
#include "src/activities/api/QMClockInModels.h"
#include "src/activities/api/QMMatchInfoModel.h"
#include "src/activities/api/QMPersonalAuthSever.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/albums/api/QMAlbumStrategyModels.h"
#include "src/albums/api/QMGuideService.h"
#include "src/albums/api/QMSpecialDetailDataModel.h"
#include "src/model/QMStrategyModels.h"
#include "src/app/api/QMSwitchApiModel.h"
#include "src/app/api/QMUpdateVerisonModel.h"
#include "src/app/api/QMCommonMessageModel.h"
#include "src/app/api/QMMipoChatMessageModel.h"
#include "src/profile/api/QMMessageCenterSystemModel.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/model/QMHotGroupModel.h"
#include "src/model/QMRecommondedGroupModel.h"
#include "src/groups/api/QMTeamTypeModel.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/groups/api/QMAddTaskModel.h"
#include "src/groups/api/QMContributionModel.h"
#include "src/groups/api/QMProductionModel.h"
#include "src/groups/api/QMMyGroupsModel.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVJustalkLoginHandler.h"
#include "src/CommonLib/api/BVUserVideoTalkServer.h"
#include "src/teachers/api/QMActionService.h"
#include "src/teachers/api/QMCallingModels.h"
#include "src/teachers/api/QMForeignerTeacherModel.h"
#include "src/teachers/api/QMTeacherDetailModel.h"
#include "src/teachers/api/QMTeacherCommentsModel.h"
#include "src/teachers/api/QMChattingRecordModel.h"
#include "src/teachers/api/QMDubTeacherModel.h"
#include "src/home/api/QMHomeDataModel.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/model/QMSectionCategoryModel.h"
#include "src/home/api/QMHomeFilterModels.h"
#include "src/home/api/QMHotDubModel.h"
#include "src/home/api/QMHomeSectionModel.h"
#include "src/lessons/api/QMCoursewareDetailModel.h"
#include "src/lessons/QMMainCourseEntranceViewController.h"
#include "src/lessons/api/QMMyCourseListModel.h"
#include "src/model/QMTeacherCourseListModel.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMBasicURLModel.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMNetWorkManager.h"
#include "src/net/QMRefreshTokenService.h"
#include "src/net/QMUploadFile.h"
#include "src/model/QMOtherPersonHomePagePersonModel.h"
#include "src/profile/api/QMChooseSchoolListService.h"
#include "src/profile/api/QMSwitchLocationService.h"
#include "src/people/api/QMULUserModel.h"
#include "src/people/api/QMPhotoDataModel.h"
#include "src/people/api/QMFriendTypeDataModel.h"
#include "src/works/api/QMShowUploadModel.h"
#include "src/ranks/api/QMConcernFeedModel.h"
#include "src/ranks/api/QMLatestFeedModel.h"
#include "src/ranks/api/QMRankModels.h"
#include "src/search/api/QMCourseBaseModel.h"
#include "src/search/api/QMFanYIManger.h"
#include "src/search/api/QMSearchEndpoints.h"
#include "src/search/api/QMNewSearchModels.h"
#include "src/search/api/QMWordModel.h"
#include "src/studio/api/QMDubbingPublicModel.h"
#include "src/studio/api/QMLatestDubberModel.h"
#include "src/wallet/api/QMBillRecordModel.h"
#include "src/wallet/api/QMRewardUserModel.h"
#include "src/model/QMRechargeOrderModel.h"
#include "src/wallet/api/QMWalletAccountModels.h"
#include "src/works/api/QMDubbingCommentModel.h"
#include "src/works/api/QMDubbingDetailModel.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "tests/support/AppTest.h"

#include "tests/tools/demo-server/DemoPayNotices.h"
#include "tests/tools/demo-server/DemoRecordedReplies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <mutex>
#include <set>

namespace demo_request_table {

struct Answer {
    long status = -1;
    std::string msg;
    Json data;          // the reply's data (the whole reply on whole-reply roads)
    bool failed = false;
    std::string error;
};

class TableTest : public AppTest {
public:
    void SetUp() override {
        AppTest::SetUp();
        if (HasFatalFailure()) return;
        std::string error;
        DemoServer::Options options{file("demo-data"), 0, {}, [this](const std::string& line) {
                                        std::lock_guard<std::mutex> hold(loggedLock_);
                                        logged_.push_back(line);
                                    }};
        // The server keeps the test's time, so the walk's call is billed the same on any machine.
        options.clock = [] { return Clock::now(); };
        server_ = DemoServer::start(options, &error);
        ASSERT_TRUE(server_) << error;
        ASSERT_TRUE(demo_app_bundle::prepare(NSBundle::builtInResourcesPath(), file("bundle"), server_->baseURL(), &error)) << error;
        NSBundle::setMainBundlePath(file("bundle"));
        QMAPIGenerate::sharedInstance()->setIsTestMode(false);
        QMRefreshTokenService::shareService()->setRefreshing(false);
    }

    void TearDown() override {
        NSNotificationCenter::defaultCenter().removeAllForTests();
        if (server_) server_->stop();
        server_.reset();
        AppTest::TearDown();
    }

    Json value(const std::string& text) {
        const long long t = static_cast<long long>(Clock::now());   // the server's time too
        const long long today = (t + 8 * 3600) / 86400 * 86400 - 8 * 3600;
        if (text == "$now") return t;
        if (text == "$nextWeek") return t + 7 * 86400;
        if (text == "$yesterday") return static_cast<double>(today - 86400);
        if (text == "$picture") return uploadedPicture();
        if (text.rfind("$code:", 0) == 0) {
            const std::string marker = "code for " + text.substr(6) + ": ";
            std::string code;
            for (const auto& line : loggedLines()) {
                if (auto at = line.find(marker); at != std::string::npos) code = line.substr(at + marker.size());
            }
            return code;
        }
        if (text == "$refresh") return QMLoginUser::refreshToken().value_or("");
        if (text == "$uid") return QMLoginUser::userID().value_or("");
        if (text == "$collect") {
            Answer page = send("course_my_courses", Road::Get, Json{{"start", 0}, {"rows", 20}});
            return page.data.empty() ? std::string() : stringValue(jsonAt(page.data[0], "collect_id"));
        }
        if (text == "$contacts") return demo_request_table::contactsUpload();
        if (text == "$video") return uploadedClip();
        if (text == "$order") return pendingOrder();
        if (text == "$image") return uploadedImage();
        if (text == "$task") return newest("group_tasks");
        if (text == "$call") return newest("teacher_calls");
        if (text == "$myWork") return newestOfUser("shows");
        if (text == "$myComment") return newestOfUser("comments");
        return text;
    }

    Json resolved(const Json& params) {
        Json out = params;
        for (auto it = out.begin(); it != out.end(); ++it) {
            if (it.value().is_string()) it.value() = value(it.value().get<std::string>());
        }
        return out;
    }

    // A picture the user put into the file store; its key.
    std::string uploadedPicture() {
        std::string error;
        const std::string path = file("picture.png");
        EXPECT_TRUE(demo_media::makePicture(path, "P", 64, 64, 0.8, 0.4, 0.3, &error)) << error;
        Json reply;
        bool done = false;
        QMUploadFile::sharedInstance()->uploadFileToQiNiuForPath(
            path, "2026-12-18/picture" + std::to_string(++uploads_) + ".png", QMLoginUser::uploadToken().value_or(""), nullptr,
            [&](std::shared_ptr<QNResponseInfo>, const std::string&, const Json& resp) {
                reply = resp;
                done = true;
            });
        EXPECT_TRUE(runUntil([&] { return done; }, 30));
        return stringValue(jsonAt(reply, "key"));
    }

    std::string uploadedClip() {
        const std::string path = file("clip.mp4");
        FileIO::writeFileAtomically(path, Bytes(4096, 7));
        Json reply;
        bool done = false;
        QMUploadFile::sharedInstance()->uploadFileToQiNiuForPath(
            path, "2026-12-18/table" + std::to_string(++uploads_) + ".mp4", QMLoginUser::uploadToken().value_or(""), nullptr,
            [&](std::shared_ptr<QNResponseInfo>, const std::string&, const Json& resp) {
                reply = resp;
                done = true;
            });
        EXPECT_TRUE(runUntil([&] { return done; }, 30));
        return reply.dump();
    }

    // A picture the user put into the file store; its key.
    std::string uploadedImage() {
        std::string error;
        const std::string path = file("picture.png");
        EXPECT_TRUE(demo_media::makePicture(path, "L", 64, 64, 0.3, 0.5, 0.8, &error)) << error;
        std::string key;
        bool done = false;
        QMUploadFile::sharedInstance()->uploadFileToQiNiuForPath(
            path, "pictures/table" + std::to_string(++uploads_) + ".png", QMLoginUser::uploadToken().value_or(""), nullptr,
            [&](std::shared_ptr<QNResponseInfo>, const std::string&, const Json& resp) {
                key = stringValue(jsonAt(resp, "key"));
                done = true;
            });
        EXPECT_TRUE(runUntil([&] { return done; }, 30));
        return key;
    }

    // The newest row id of a table of the server (a task, a call the walk made).
    // The newest row of the logged-in user in `table`.
    std::string newestOfUser(const std::string& table) {
        auto found = server_->store().row("SELECT max(id) AS id FROM " + table + " WHERE uid = ?", {longLongValue(QMLoginUser::userID().value_or("0"))});
        return found ? std::to_string(longLongValue(jsonAt(*found, "id"))) : "";
    }
    std::string newest(const std::string& table) {
        auto found = server_->store().row("SELECT max(id) AS id FROM " + table, {});
        return found ? std::to_string(longLongValue(jsonAt(*found, "id"))) : "";
    }

    std::string pendingOrder() {
        Answer bills = send("funds_myBill", Road::Get, Json{{"start", 0}, {"rows", 20}});
        for (const auto& bill : bills.data) {
            if (integerValue(jsonAt(bill, "status")) == 1 && integerValue(jsonAt(bill, "trade_type")) == 2) {
                return stringValue(jsonAt(bill, "out_order_id"));
            }
        }
        return "";
    }

    Answer send(const std::string& api, Road road, const Json& params) {
        Answer out;
        bool done = false;
        const std::string url = QMAPIGenerate::sharedInstance()->API(api).value_or("");
        auto envelope = [&](long status, const QMNetMessage& msg, const QMResponseData& data) {
            out.status = status;
            out.msg = msg.value_or("");
            out.data = data.jsonValue();
            done = true;
        };
        auto whole = [&](const QMResponseData& data) {
            out.data = data.jsonValue();
            out.status = longLongValue(jsonAt(out.data, "status"));
            out.msg = stringValue(jsonAt(out.data, "msg"));
            done = true;
        };
        auto failure = [&](std::shared_ptr<const Json>, const std::optional<NSError>& error) {
            out.failed = true;
            out.error = error ? error->localizedDescription : "refused before sending";
            done = true;
        };
        auto net = QMNetWorkManager::sharedInstance();
        switch (road) {
            case Road::Get: net->GET(url, false, params, nullptr, envelope, failure); break;
            case Road::Post: net->POST(url, false, params, nullptr, envelope, failure); break;
            case Road::WholeGet: net->GET(url, params, nullptr, whole, failure); break;
            case Road::WholePost: net->POST(url, params, nullptr, whole, failure); break;
            case Road::Account: net->POSTNODefaultParamWithUrl(url, params, nullptr, envelope, failure); break;
            case Road::AccountGet: net->GETNODefaultParamWithUrl(url, params, nullptr, envelope, failure); break;
            case Road::Refresh: net->GETWithNoDefaultParam(url, params, nullptr, whole, failure); break;
            case Road::Upload: {
                std::string error;
                const std::string path = file("upload.png");
                EXPECT_TRUE(demo_media::makePicture(path, "L", 64, 64, 0.3, 0.5, 0.8, &error)) << error;
                net->POST(url, stringValue(jsonAt(params, "file")), "upload.png", FileIO::readFile(path).value_or(Bytes()), "jpg/jpeg",
                          Json::object(), nullptr, envelope, failure);
                break;
            }
        }
        EXPECT_TRUE(runUntil([&] { return done; }, 30)) << api;
        return out;
    }

    std::unique_ptr<DemoServer> server_;
    // The server's lines so far (its threads log while the test reads).
    std::vector<std::string> loggedLines() {
        std::lock_guard<std::mutex> hold(loggedLock_);
        return logged_;
    }
    std::mutex loggedLock_;
    std::vector<std::string> logged_;
    int uploads_ = 0;
};

// Whether the reply maps into the model: the data itself (each element of a list), each element
// of a list under a key, or the whole reply.
::testing::AssertionResult mapsInto(const Case& row, const Answer& answer) {
    if (!row.model) return ::testing::AssertionSuccess();
    auto one = [&](const Json& value, const std::string& where) -> ::testing::AssertionResult {
        if (!value.is_object()) return ::testing::AssertionFailure() << where << " is not an object: " << value.dump();
        if (!QMModelAdapter::modelOfClass(*row.model, value)) return ::testing::AssertionFailure() << where << " does not map: " << value.dump();
        return ::testing::AssertionSuccess();
    };
    auto each = [&](const Json& list, const std::string& where) -> ::testing::AssertionResult {
        if (!list.is_array()) return ::testing::AssertionFailure() << where << " is not a list: " << list.dump();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (auto r = one(list[i], where + "[" + std::to_string(i) + "]"); !r) return r;
        }
        return ::testing::AssertionSuccess();
    };
    switch (row.shape) {
        case Shape::Whole: return one(answer.data, "the reply");
        case Shape::ListAt: return each(jsonAt(answer.data, row.listKey.c_str()), "data." + row.listKey);
        case Shape::Data: return answer.data.is_array() ? each(answer.data, "data") : one(answer.data, "data");
    }
    return ::testing::AssertionSuccess();
}

}  // namespace demo_request_table

using DemoRequestTableTest = demo_request_table::TableTest;

TEST_F(DemoRequestTableTest, EveryServedRequestAnswersAndMapsIntoItsModel) {
    std::set<std::string> driven;
    for (const auto& row : demo_request_table::cases()) {
        SCOPED_TRACE(row.api);
        driven.insert(row.api);
        demo_request_table::Answer answer = send(row.api, row.road, resolved(row.params));
        ASSERT_FALSE(answer.failed) << answer.error;
        EXPECT_EQ(answer.status, 1) << row.api << ": " << answer.msg;
        EXPECT_TRUE(demo_request_table::mapsInto(row, answer));
        if ((row.api == "user_login" || row.api == "user_third_login") && answer.status == 1) {
            QMLoginManager::sharedManager().updateUserInfo(answer.data);
        }
        // A recharge is paid as on the phone: its pay service's notice reaches the server.
        if ((row.api == "funds_deposit" || row.api == "funds_payDeposit") && answer.status == 1) {
            const Json order = answer.data.is_object() && answer.data.contains("data") ? answer.data["data"] : answer.data;
            EXPECT_EQ(demo_pay::send(server_->baseURL(), demo_pay::noticeFor(order)).first, 200) << row.api;
        }
    }
    for (const auto& name : DemoServer::servedApis()) {
        EXPECT_TRUE(driven.count(name)) << name << " has no row in the request table";
    }
}

namespace demo_request_table {

// The shape of a reply: its keys in their order, each value's JSON type in place of the value
// ("text", "whole", "number", "flag", "null"), and the shapes of a list's elements.
Json shapeOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: {
            Json out = Json::object();
            for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = shapeOf(it.value());
            return out;
        }
        case Json::value_t::array: {
            // Each shape its elements have, once, in the order they first come.
            Json out = Json::array();
            for (const auto& element : value) {
                Json shape = shapeOf(element);
                if (std::find(out.begin(), out.end(), shape) == out.end()) out.push_back(std::move(shape));
            }
            return out;
        }
        case Json::value_t::string: return "text";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "whole";
        case Json::value_t::number_float: return "number";
        case Json::value_t::boolean: return "flag";
        default: return "null";
    }
}

}  // namespace demo_request_table

// Every reply the table's walk gets keeps its keys, their order and each value's JSON type, as
// recorded in DemoReplyShapes.json beside the test program: the app's models read the keys, and
// the replies' bytes follow from their order and types.
TEST_F(DemoRequestTableTest, EveryServedReplyKeepsItsKeysTheirOrderAndTheirTypes) {
    Json got = Json::object();
    for (const auto& row : demo_request_table::cases()) {
        demo_request_table::Answer answer = send(row.api, row.road, resolved(row.params));
        ASSERT_FALSE(answer.failed) << row.api << ": " << answer.error;
        if ((row.api == "user_login" || row.api == "user_third_login") && answer.status == 1) {
            QMLoginManager::sharedManager().updateUserInfo(answer.data);
        }
        std::string key = row.api + " " + row.params.dump();
        while (got.contains(key)) key += " again";
        got[key] = demo_request_table::shapeOf(answer.data).dump();
    }
    expectRecordedReplies(got, "DemoReplyShapes.json", "LARKWELL_WRITE_REPLY_SHAPES");
}

namespace demo_request_table {

// Logs in as a sample user (0: the first) the way the log-in screen does.
void logInAsSample(TableTest& test, std::size_t sample) {
    const auto& user = DemoServer::sampleUsers().at(sample);
    Answer in = test.send("user_login", Road::Account, Json{{"mobile", user.mobile}, {"password", Crypto::md5Hex(user.password, false)}});
    ASSERT_EQ(in.status, 1) << in.msg;
    QMLoginManager::sharedManager().updateUserInfo(in.data);
}

std::set<std::string> idsOf(const Json& list, const char* key) {
    std::set<std::string> out;
    for (const auto& row : list) out.insert(stringValue(jsonAt(row, key)));
    return out;
}

}  // namespace demo_request_table

// What one user writes shows where the others look: a follow in the fans list, the follows list
// and the message centre; a published work in the follower's feed, the author's page and his
// clock-in; a like and a comment in the author's message centre and on the work.
TEST_F(DemoRequestTableTest, WritesShowEverywhereTheyShould) {
    using namespace demo_request_table;
    ASSERT_NO_FATAL_FAILURE(logInAsSample(*this, 2));   // 1003 follows 1002 from the first start
    ASSERT_EQ(send("fans_add", Road::Post, Json{{"fans_uid", "1001"}}).status, 1);
    ASSERT_NO_FATAL_FAILURE(logInAsSample(*this, 0));   // 1001
    Answer fans = send("member_fans", Road::Get, Json{{"member_id", "1001"}, {"start", "0"}, {"rows", "20"}});
    EXPECT_TRUE(idsOf(jsonAt(fans.data, "lists"), "uid").count("1003"));
    // The new fan is counted as unread until the fans list is read; its time is a moment, as
    // the message model reads it.
    EXPECT_GE(integerValue(jsonAt(send("messages_index", Road::Get, Json::object()).data, "fans")), 1);
    Answer messages = send("messages_msglist", Road::Get, Json{{"type", "fans"}, {"start", 0}, {"rows", 20}});
    EXPECT_TRUE(idsOf(messages.data, "from_uid").count("1003"));
    ASSERT_FALSE(messages.data.empty());
    EXPECT_NEAR(static_cast<double>(integerValue(jsonAt(messages.data[0], "create_time"))), Clock::now(), 1.0);
    EXPECT_EQ(integerValue(jsonAt(send("messages_index", Road::Get, Json::object()).data, "fans")), 0);
    // 1001 publishes: the follower's feed and the author's page show it, and he is clocked in.
    Answer work = send("show_add", Road::Post, Json{{"course_id", "2"}, {"file_info", value("$video")}, {"score", "80,81,82,83"}});
    ASSERT_EQ(work.status, 1) << work.msg;
    const std::string showId = stringValue(jsonAt(work.data, "show_id"));
    Answer page = send("member_my_show_list", Road::Post, Json{{"member_id", "1001"}, {"start", "0"}, {"rows", "10"}});
    EXPECT_TRUE(idsOf(page.data, "id").count(showId));
    Answer clock = send("sign_page", Road::Get, Json::object());
    EXPECT_EQ(integerValue(jsonAt(clock.data, "today_sign")), 1);
    EXPECT_GE(integerValue(jsonAt(clock.data, "day")), 1);
    Answer records = send("sign_recordList", Road::Get, Json::object());
    EXPECT_FALSE(jsonAt(records.data, "now_mon").empty());
    ASSERT_NO_FATAL_FAILURE(logInAsSample(*this, 2));
    Answer feed = send("feeds_follow", Road::Get, Json{{"start", 0}, {"rows", 20}});
    std::set<std::string> fed;
    for (const auto& item : feed.data) fed.insert(stringValue(jsonAt(jsonAt(item, "feeds"), "id")));
    EXPECT_TRUE(fed.count(showId));
    Answer follows = send("member_follows", Road::Get, Json{{"member_id", "1003"}, {"start", "0"}, {"rows", "20"}});
    EXPECT_TRUE(idsOf(jsonAt(follows.data, "lists"), "uid").count("1001"));
    // 1003 likes and comments on it: the author's message centre and the work show both.
    ASSERT_EQ(send("show_support", Road::Post, Json{{"show_id", showId}, {"show_uid", "1001"}, {"type", "1"}}).status, 1);
    ASSERT_EQ(send("show_comment_add", Road::Post, Json{{"show_id", showId}, {"show_uid", "1001"}, {"comment_text", "好听！"}}).status, 1);
    Answer detail = send("show_detail", Road::Get, Json{{"show_id", showId}});
    EXPECT_EQ(integerValue(jsonAt(detail.data, "supports")), 1);
    EXPECT_EQ(integerValue(jsonAt(detail.data, "comments")), 1);
    ASSERT_NO_FATAL_FAILURE(logInAsSample(*this, 0));
    for (const char* type : {"supports", "comments"}) {
        Answer centre = send("messages_msglist", Road::Get, Json{{"type", type}, {"start", 0}, {"rows", 20}});
        EXPECT_TRUE(idsOf(centre.data, "tyid").count(showId)) << type;
    }
    // A word added is in the word book; the rank of the day lists the new work.
    ASSERT_EQ(send("words_add", Road::Post, Json{{"word", "[{\"word\": \"tea\", \"usphonetic\": \"tiː\", \"meaning\": \"n. 茶\"}]"}}).status, 1);
    Answer book = send("words_index", Road::WholeGet, Json{{"start", "0"}, {"rows", "20"}});
    EXPECT_TRUE(idsOf(jsonAt(book.data, "data"), "word").count("tea"));
    Answer rank = send("top_shownews_top", Road::Get, Json{{"start", 0}, {"rows", 10}, {"area_id", 0}, {"time_type", 1}, {"ranking_type", 1}});
    EXPECT_TRUE(idsOf(jsonAt(rank.data, "lists"), "id").count(showId));
    EXPECT_EQ(stringValue(jsonAt(jsonAt(rank.data, "top_info"), "show_id")), showId);
    // A city's rank holds the works of the people who live there (none of the sample people
    // lives in Hangzhou).
    ASSERT_EQ(send("user_edit_member", Road::WholePost, Json{{"area", "330100"}}).status, 1);
    Answer city = send("top_shownews_top", Road::Get, Json{{"start", 0}, {"rows", 10}, {"area_id", 330100}, {"time_type", 2}, {"ranking_type", 0}});
    EXPECT_EQ(idsOf(jsonAt(city.data, "lists"), "id"), std::set<std::string>{showId});
}

// The sample works fill the hot list, the rankings and the feeds as people's works would: works
// of several people on several courses, the day's favourite Lucy's liked first work, the week
// longer than the day, and a follow feed of works of everyone followed, newest first.
TEST_F(DemoRequestTableTest, TheSampleWorksFillTheHotListTheRankingsAndTheFeeds) {
    using namespace demo_request_table;
    Answer hot = send("StudyShow_hot_show", Road::Get, Json{{"start", 0}, {"rows", 20}, {"level", 0}});
    std::set<std::string> authors, courses;
    for (const auto& row : hot.data) {
        authors.insert(stringValue(jsonAt(jsonAt(row, "shows"), "uid")));
        courses.insert(stringValue(jsonAt(jsonAt(row, "shows"), "course_id")));
    }
    EXPECT_EQ(hot.data.size(), 11u);
    EXPECT_GE(authors.size(), 5u);
    EXPECT_GE(courses.size(), 3u);
    auto rank = [&](int timeType, int rankingType) {
        Answer a = send("top_shownews_top", Road::Get, Json{{"start", 0}, {"rows", 20}, {"area_id", 0}, {"time_type", timeType}, {"ranking_type", rankingType}});
        return jsonAt(a.data, "lists");
    };
    const Json today = rank(1, 0), week = rank(2, 0), allTime = rank(3, 0), best = rank(2, 1);
    ASSERT_GE(today.size(), 2u);
    EXPECT_EQ(stringValue(jsonAt(today[0], "nickname")), "Lucy");
    EXPECT_EQ(stringValue(jsonAt(today[0], "id")), "1");
    EXPECT_GT(week.size(), today.size());
    EXPECT_GT(allTime.size(), week.size());
    ASSERT_FALSE(best.empty());
    EXPECT_EQ(stringValue(jsonAt(best[0], "nickname")), "配音达人");   // 95 this week
    // 配音达人 follows Lucy, Tom and Amy: their works and his own, newest first.
    ASSERT_NO_FATAL_FAILURE(logInAsSample(*this, 2));
    Answer feed = send("feeds_follow", Road::Get, Json{{"start", 0}, {"rows", 20}});
    std::vector<std::string> who;
    long long last = std::numeric_limits<long long>::max();
    for (const auto& item : feed.data) {
        const Json& f = jsonAt(item, "feeds");
        who.push_back(stringValue(jsonAt(f, "nickname")));
        EXPECT_LE(integerValue(jsonAt(f, "create_time")), last);
        last = integerValue(jsonAt(f, "create_time"));
    }
    EXPECT_EQ(std::set<std::string>(who.begin(), who.end()), (std::set<std::string>{"Lucy", "Tom", "Amy", "配音达人"}));
    ASSERT_FALSE(who.empty());
    EXPECT_EQ(who.front(), "Lucy");
}

// The sample people live in cities and go to schools: a person's page names them, and a city's
// rank holds the works of the people who live there. The first sample user has clock-ins.
TEST_F(DemoRequestTableTest, TheSamplePeopleLiveInCitiesWithTheirWorksAndClockIns) {
    using namespace demo_request_table;
    ASSERT_NO_FATAL_FAILURE(logInAsSample(*this, 0));
    Answer lucy = send("member_index", Road::Get, Json{{"member_id", "1002"}});
    EXPECT_EQ(integerValue(jsonAt(lucy.data, "area")), 310100);
    EXPECT_EQ(stringValue(jsonAt(lucy.data, "school_str")), "上海外国语大学附属中学");
    // Her page's bought lessons count their buyers, her among them.
    Answer modules = send("member_moudeList", Road::Get, Json{{"member_id", "1002"}});
    long lessons = 0;
    for (const auto& module : modules.data) {
        if (stringValue(jsonAt(module, "moudel")) != "funLesson") continue;
        for (const auto& lesson : jsonAt(module, "funLesson")) {
            ++lessons;
            EXPECT_GE(std::stol(stringValue(jsonAt(lesson, "cur_num"))), 1) << lesson.dump();
        }
    }
    EXPECT_GE(lessons, 1);
    std::set<std::string> beijing;
    Answer rank = send("top_shownews_top", Road::Get, Json{{"start", 0}, {"rows", 20}, {"area_id", 110100}, {"time_type", 3}, {"ranking_type", 0}});
    for (const auto& row : jsonAt(rank.data, "lists")) beijing.insert(stringValue(jsonAt(row, "nickname")));
    EXPECT_EQ(beijing, (std::set<std::string>{"配音达人", "Tom"}));
    // 小云雀 clocked in three days before yesterday: no streak until a card makes up yesterday.
    Answer clock = send("sign_page", Road::Get, Json::object());
    EXPECT_EQ(integerValue(jsonAt(clock.data, "total_day")), 3);
    EXPECT_EQ(integerValue(jsonAt(clock.data, "day")), 0);
    ASSERT_EQ(send("sign_supply", Road::Post, Json{{"time", value("$yesterday")}}).status, 1);
    EXPECT_EQ(integerValue(jsonAt(send("sign_page", Road::Get, Json::object()).data, "day")), 4);
}

// The school chooser lists a city's schools of the learning stage chosen (1 primary school,
// 2 middle school, 3 university, 0 any), Beijing asked for by its short code as well.
TEST_F(DemoRequestTableTest, TheSchoolListHoldsTheSchoolsOfTheStageChosen) {
    using namespace demo_request_table;
    ASSERT_NO_FATAL_FAILURE(logInAsSample(*this, 0));
    const std::vector<std::pair<int, std::set<std::string>>> cases = {
        {1, {"北京市海淀区实验小学"}},
        {2, {"北京市第一中学", "北京外国语大学附属中学"}},
        {3, {"北京外国语大学"}},
        {0, {"北京市海淀区实验小学", "北京市第一中学", "北京外国语大学附属中学", "北京外国语大学"}},
    };
    for (const auto& [stage, names] : cases) {
        for (const char* area : {"110100", "1100"}) {
            SCOPED_TRACE(std::to_string(stage) + " " + area);
            Answer list = send("user_school_list", Road::WholeGet, Json{{"area_id", area}, {"typeid", stage}, {"rows", 30}, {"start", 0}});
            std::set<std::string> got;
            for (const auto& row : jsonAt(list.data, "data")) got.insert(stringValue(jsonAt(row, "school_name")));
            EXPECT_EQ(got, names);
        }
    }
}

// Bad input gets a clear refusal and writes nothing: a batch follow naming a user who does not
// exist follows nobody, a photo of someone else is not deleted, ids that are no numbers, a
// make-up without a card, a day out of range.
TEST_F(DemoRequestTableTest, BadInputIsRefusedAndWritesNothing) {
    using namespace demo_request_table;
    ASSERT_NO_FATAL_FAILURE(logInAsSample(*this, 0));
    const struct {
        const char* api;
        Road road;
        Json params;
        const char* msg;
    } refusals[] = {
        {"fans_batchAdd", Road::Post, Json{{"fans_uid", "1006,999999,"}}, "用户不存在"},
        {"fans_batchAdd", Road::Post, Json{{"fans_uid", "1006,x1,"}}, "参数错误"},
        {"photo_delete", Road::Get, Json{{"photo_id", "1,3"}}, "只能删除自己的照片"},
        {"black_add", Road::Post, Json{{"black_uid", "1' OR 1=1 --"}}, "参数错误"},
        {"member_fans", Road::Get, Json{{"member_id", "abc"}}, "参数错误"},
        {"member_index", Road::Get, Json{{"member_id", "999999"}}, "用户不存在"},
        {"sign_supply", Road::Post, Json{{"time", "$yesterday"}}, nullptr},
        {"sign_supply", Road::Post, Json{{"time", 1000}}, "只能补签最近七天内的日子"},
        {"top_shownews_top", Road::Get, Json{{"time_type", "week"}}, "参数错误"},
        {"match_contest_join", Road::Post, Json{{"contest_id", "2"}, {"code", "0000"}}, "邀请码不正确"},
        {"match_contest_detail", Road::Get, Json{{"contest_id", "77"}}, "大赛不存在"},
        {"words_add", Road::Post, Json{{"word", "not json"}}, "单词格式不正确"},
        {"search_newCourseAlbum", Road::Get, Json{{"keyword", "  "}}, "请输入搜索内容"},
        {"advert_lists", Road::Get, Json{{"type", "../../etc"}}, "广告位置不存在"},
    };
    // The first make-up spends the one card; the second (same day) is the refusal.
    ASSERT_EQ(send("sign_supply", Road::Post, Json{{"time", value("$yesterday")}}).status, 1);
    for (const auto& row : refusals) {
        SCOPED_TRACE(row.api);
        Answer answer = send(row.api, row.road, resolved(row.params));
        EXPECT_EQ(answer.status, 0);
        if (row.msg) EXPECT_EQ(answer.msg, row.msg);
        else EXPECT_FALSE(answer.msg.empty());
    }
    Answer follows = send("member_follows", Road::Get, Json{{"member_id", "1001"}, {"start", "0"}, {"rows", "20"}});
    EXPECT_FALSE(idsOf(jsonAt(follows.data, "lists"), "uid").count("1006")) << "a refused batch follows nobody";
    Answer photos = send("member_photo", Road::Get, Json{{"member_id", "1001"}, {"start", 0}, {"rows", 20}});
    EXPECT_EQ(jsonAt(photos.data, "lists").size(), 2u) << "a refused delete keeps the user's own photo";
    Answer blacks = send("black_lists", Road::WholeGet, Json{{"start", "0"}, {"rows", "20"}});
    EXPECT_TRUE(jsonAt(blacks.data, "data").empty());
    // A request name the server does not know: the error envelope, logged by name.
    Answer unknown = send("groupStudy_get_task_list", Road::Get, Json{{"group_id", "1"}});
    EXPECT_EQ(unknown.status, 0);
    EXPECT_NE(unknown.msg.find("groupStudy_get_task_list"), std::string::npos);
    const auto lines = loggedLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("not served: groupStudy_get_task_list") != std::string::npos;
    }));
}

// A word is looked up through the translation service the way the recording screen asks, from
// the server's word list; the search-match index's first refresh gives a data file the app can
// read.
TEST_F(DemoRequestTableTest, WordLookupAndSearchIndexFile) {
    using namespace demo_request_table;
    Json reply;
    bool done = false;
    QMFanYIManger::QMFanYi({"Rain"}, [&](const QMReply<QMRawData>& r) {
        reply = r.json();
        done = true;
    }, [&](const QMNetReply&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }, 30));
    EXPECT_EQ(integerValue(jsonAt(reply, "status")), 1);
    EXPECT_EQ(stringValue(jsonAt(jsonAt(reply, "data"), "meaning")), "n. 雨 v. 下雨");
    EXPECT_EQ(stringValue(jsonAt(jsonAt(reply, "data"), "usphonetic")), "reɪn");

    Answer index = send("search_search_course_optimize", Road::WholeGet, Json{{"last_time", ""}});
    const std::string url = stringValue(jsonAt(jsonAt(index.data, "data"), "url"));
    ASSERT_FALSE(url.empty());
    auto file = HTTPClient::shared().sendSynchronous(HTTPRequest::GET(url));
    ASSERT_EQ(file.response.statusCode, 200);
    auto parsed = parseJSON(std::string(file.response.data.begin(), file.response.data.end()));
    ASSERT_TRUE(parsed);
    auto rows = QMModelAdapter::modelOfClass<QMCourseDataModel>(*parsed);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->courses.size(), 3u);
    EXPECT_EQ(rows->albums.size(), 6u);
}

// A data folder seeded before the community's sample people and works came: a user who
// registered with one of their ids keeps it, and no sample follow, visit, work or like is
// written in his name.
TEST_F(DemoRequestTableTest, AnOlderFolderKeepsItsRegisteredUsers) {
    server_->stop();
    server_.reset();
    {
        std::string error;
        auto store = DemoStore::open(file("demo-data"), &error);
        ASSERT_TRUE(store) << error;
        std::string why;
        ASSERT_TRUE(store->transaction([&why](FMDatabase& d) {
            why = "";
            const bool done = d.executeUpdate("DELETE FROM meta WHERE key IN ('community_seeded', 'works_seeded')") &&
                   d.executeUpdate("DELETE FROM supports") && d.executeUpdate("DELETE FROM comments WHERE show_id > 1") &&
                   d.executeUpdate("DELETE FROM shows WHERE id > 1") &&
                   d.executeUpdate("DELETE FROM follows WHERE uid IN (1004, 1005, 1006) OR follows_uid IN (1004, 1005, 1006)") &&
                   d.executeUpdate("DELETE FROM visitors WHERE visitor_uid IN (1004, 1006)") &&
                   d.executeUpdate("DELETE FROM users WHERE id IN (1004, 1005, 1006)") &&
                   d.executeUpdate("INSERT INTO users (id, mobile, password_md5, nickname, avatar_key, created) "
                                   "VALUES (1004, '13911112222', 'x', '早注册的人', 'avatars/default.png', 1)");
            if (!done) why = d.lastErrorMessage();
            return done;
        })) << why;
    }
    std::string error;
    server_ = DemoServer::start(DemoServer::Options{file("demo-data"), 0, {}, {}}, &error);
    ASSERT_TRUE(server_) << error;
    auto early = server_->store().row("SELECT * FROM users WHERE id = 1004", {});
    ASSERT_TRUE(early);
    EXPECT_EQ(stringValue(jsonAt(*early, "nickname")), "早注册的人");
    EXPECT_FALSE(server_->store().row("SELECT 1 AS yes FROM follows WHERE uid = 1004", {}));
    EXPECT_TRUE(server_->store().row("SELECT 1 AS yes FROM follows WHERE uid = 1005 AND follows_uid = 1001", {}));
    // The sample works come again, none of them, no like and no follow in his name.
    EXPECT_FALSE(server_->store().row("SELECT 1 AS yes FROM shows WHERE uid = 1004", {}));
    EXPECT_FALSE(server_->store().row("SELECT 1 AS yes FROM supports WHERE uid = 1004", {}));
    EXPECT_FALSE(server_->store().row("SELECT 1 AS yes FROM follows WHERE follows_uid = 1004", {}));
    EXPECT_TRUE(server_->store().row("SELECT 1 AS yes FROM shows WHERE uid = 1005", {}));
}
