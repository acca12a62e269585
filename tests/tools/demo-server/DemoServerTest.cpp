// The demo server against the app's own request road: every API it serves is called through
// the app's request manager (signature, common parameters, token gate) with the model class
// the app's screens ask for, and the reply must map to it. Also: what survives a restart, and
// a broken data folder or database is named and kept.
#include "tools/demo-server/DemoApi.h"
#include "tools/demo-server/DemoAppBundle.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/DemoStore.h"

#include "platform/core/Clock.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/net/HTTPClient.h"
#include "platform/sdk/filestore/QNUploadManager.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/app/api/QMSwitchApiModel.h"
#include "src/app/api/QMCommonMessageModel.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/app/api/QMUpdateVerisonModel.h"
#include "src/profile/api/QMMessageCenterSystemModel.h"
#include "src/home/api/QMHomeDataModel.h"
#include "src/lessons/api/QMCoursewareDetailModel.h"
#include "src/lessons/api/QMMainCourseEntranceModel.h"
#include "src/lessons/api/QMMyCourseListModel.h"
#include "src/model/QMTeacherCourseListModel.h"
#include "src/lessons/cards/QMMCCacheManager.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/model/QMSectionCategoryModel.h"
#include "src/home/api/QMHomeFilterModels.h"
#include "src/home/api/QMHotDubModel.h"
#include "src/home/api/QMHomeSectionModel.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMBasicURLModel.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMNetWorkManager.h"
#include "src/net/QMRefreshTokenService.h"
#include "src/net/QMUploadFile.h"
#include "src/model/QMOtherPersonHomePagePersonModel.h"
#include "src/works/api/QMShowUploadModel.h"
#include "src/studio/api/QMDubEvaluationScoreBonusModel.h"
#include "src/studio/api/QMDubbingPublicModel.h"
#include "src/studio/api/QMLatestDubberModel.h"
#include "src/studio/api/SrtPharse.h"
#include "src/ranks/api/QMConcernFeedModel.h"
#include "src/ranks/api/QMLatestFeedModel.h"
#include "src/model/QMDubbingShowModel.h"
#include "src/wallet/api/QMBillRecordModel.h"
#include "src/model/QMRechargeOrderModel.h"
#include "src/wallet/api/QMWalletAccountModels.h"
#include "src/works/api/QMDubbingCommentModel.h"
#include "src/works/api/QMDubbingDetailModel.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "tests/support/AppTest.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/TempDir.h"
#include "tests/tools/demo-server/DemoRequestTable.h"

#include "tests/tools/demo-server/DemoPayNotices.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <set>
#include <utility>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

enum class Road {
    Get,          // envelope GET with the signature and common parameters
    Post,         // envelope POST with the signature and common parameters
    WholeGet,     // whole-reply GET (the version check)
    Account,      // POST without signature or common parameters (log-in, registration)
    AccountGet,   // GET without them (the text-message code)
    Refresh,      // the token gate's refresh: GET without them, whole reply
};

struct Reply {
    long status = -1;
    std::optional<std::string> msg;
    QMResponseData data;
    bool failed = false;
    bool refusedBeforeSending = false;
    std::string error;
};

}  // namespace

class DemoServerTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        if (HasFatalFailure()) return;
        dataFolder_ = file("demo-data");
        startServer();
        QMAPIGenerate::sharedInstance()->setIsTestMode(false);
        QMRefreshTokenService::shareService()->setRefreshing(false);
    }

    void TearDown() override {
        NSNotificationCenter::defaultCenter().removeAllForTests();
        if (server_) server_->stop();
        server_.reset();
        AppTest::TearDown();
    }

    // Starts the server on the data folder and points the app's bundle at it.
    void startServer() {
        std::string error;
        server_ = DemoServer::start(DemoServer::Options{dataFolder_, 0, {}, {}}, &error);
        ASSERT_TRUE(server_) << error;
        const std::string bundle = file("bundle-" + std::to_string(++bundles_));
        ASSERT_TRUE(demo_app_bundle::prepare(NSBundle::builtInResourcesPath(), bundle, server_->baseURL(), &error)) << error;
        NSBundle::setMainBundlePath(bundle);
    }

    void restartServer() {
        server_->stop();
        server_.reset();
        startServer();
    }

    std::string url(const std::string& api) { return QMAPIGenerate::sharedInstance()->API(api).value_or(""); }

    Reply call(const std::string& api, Road road, const Json& params, const QMModelTable* cls = nullptr) {
        walked_.insert(api);
        Reply out;
        bool done = false;
        auto success = [&](long status, const QMNetMessage& msg, const QMResponseData& data) {
            out.status = status;
            out.msg = msg;
            out.data = data;
            done = true;
        };
        auto whole = [&](const QMResponseData& data) {
            out.status = data.model ? 1 : longLongValue(jsonAt(data.jsonValue(), "status"));
            out.data = data;
            done = true;
        };
        auto failure = [&](std::shared_ptr<const Json>, const std::optional<NSError>& error) {
            out.failed = true;
            out.refusedBeforeSending = !error;
            if (error) out.error = error->localizedDescription;
            done = true;
        };
        auto net = QMNetWorkManager::sharedInstance();
        switch (road) {
            case Road::Get: net->GET(url(api), false, params, cls, success, failure); break;
            case Road::Post: net->POST(url(api), false, params, cls, success, failure); break;
            case Road::WholeGet: net->GET(url(api), params, cls, whole, failure); break;
            case Road::Account: net->POSTNODefaultParamWithUrl(url(api), params, cls, success, failure); break;
            case Road::AccountGet: net->GETNODefaultParamWithUrl(url(api), params, cls, success, failure); break;
            case Road::Refresh: net->GETWithNoDefaultParam(url(api), params, cls, whole, failure); break;
        }
        EXPECT_TRUE(runUntil([&] { return done; }, 30)) << api;
        return out;
    }

    // Logs in as a sample user the way the log-in screen does.
    void logInAs(std::size_t sample) {
        const auto& user = DemoServer::sampleUsers().at(sample);
        Reply r = call("user_login", Road::Account,
                       Json{{"mobile", user.mobile}, {"password", Crypto::md5Hex(user.password, false)}});
        ASSERT_EQ(r.status, 1) << r.msg.value_or("") << r.error;
        QMLoginManager::sharedManager().updateUserInfo(r.data.jsonValue());
        ASSERT_EQ(QMLoginUser::userID().value_or(""), std::to_string(1001 + sample));
    }

    // A file of the server, fetched as the app's players and downloads do.
    Bytes fetch(const std::string& fileURL) {
        auto result = HTTPClient::shared().sendSynchronous(HTTPRequest::GET(fileURL));
        EXPECT_TRUE(result.ok()) << fileURL;
        EXPECT_EQ(result.response.statusCode, 200) << fileURL;
        return result.response.data;
    }

    // Puts a file into the file store through the app's upload client; the store's reply.
    Json upload(const std::string& path, const std::string& key, int* statusCode = nullptr) {
        Json reply;
        bool done = false;
        QMUploadFile::sharedInstance()->uploadFileToQiNiuForPath(
            path, key, QMLoginUser::uploadToken().value_or(""), nullptr,
            [&](std::shared_ptr<QNResponseInfo> info, const std::string&, const Json& resp) {
                if (statusCode) *statusCode = info ? info->statusCode : 0;
                reply = resp;
                done = true;
            });
        EXPECT_TRUE(runUntil([&] { return done; }, 30));
        return reply;
    }

    // Publishes a work on course 1 from the course's own clip, as the publisher posts it.
    long long publishWork(const std::string& keyName) {
        Reply detail = call("course_detail_new", Road::Get, Json{{"course_id", "1"}}, &QMDubbingPublicModel::table());
        auto course = detail.data.modelAs<QMDubbingPublicModel>();
        EXPECT_TRUE(course);
        if (!course) return 0;
        const std::string video = file(keyName + ".mp4");
        FileIO::writeFileAtomically(video, fetch(course->videoUrl));
        int status = 0;
        Json stored = upload(video, "2026-12-17/" + keyName + ".mp4", &status);
        EXPECT_EQ(status, 200);
        // Received on disk and moved into the store whole, under the digest of its bytes.
        EXPECT_EQ(stringValue(jsonAt(stored, "hash")), "Fq" + Crypto::sha1HexOfFile(video).value_or(""));
        EXPECT_TRUE(fs::is_empty(dataFolder_ + "/incoming"));
        if (server_) {   // not when the server runs as a program of its own
            const auto kept = server_->store().pathOfKey("2026-12-17/" + keyName + ".mp4");
            EXPECT_TRUE(kept && FileIO::readFile(*kept) == FileIO::readFile(video));
        }
        Reply posted = call("show_add", Road::Post,
                            Json{{"course_id", "1"}, {"file_info", stored.dump(2)}, {"score", "91,92,90,89"}},
                            &QMShowUploadModel::table());
        EXPECT_EQ(posted.status, 1) << posted.msg.value_or("");
        auto work = posted.data.modelAs<QMShowUploadModel>();
        EXPECT_TRUE(work);
        return work ? work->showId : 0;
    }

    std::string dataFolder_;
    std::unique_ptr<DemoServer> server_;
    std::set<std::string> walked_;
    int bundles_ = 0;
};

// The main road through every API the server serves, each reply mapped to the model the app's
// screens ask for.
TEST_F(DemoServerTest, EveryServedApiAnswersWithTheAppsModels) {
    // Launch: switches and the version check (a guest may ask).
    Reply version = call("show_getVersion", Road::WholeGet, Json{{"app", "IOS"}}, &QMUpdateHomeVersionModel::table());
    auto versionModel = version.data.modelAs<QMUpdateHomeVersionModel>();
    ASSERT_TRUE(versionModel);
    ASSERT_TRUE(versionModel->versonModel);
    EXPECT_FALSE(stringValue(versionModel->versonModel->timeStamp).empty());
    Reply switches = call("basic_actionhiden", Road::Get, Json{{"actionkey", "teacher"}}, &QMSwitchApiModel::table());
    EXPECT_TRUE(switches.data.modelAs<QMSwitchApiModel>());

    // Registration with the text-message code the server prints, then log-in.
    std::vector<std::string> printed;
    server_->stop();
    server_.reset();
    {
        std::string error;
        server_ = DemoServer::start(DemoServer::Options{dataFolder_, 0, {}, [&printed](const std::string& line) { printed.push_back(line); }},
                                    &error);
        ASSERT_TRUE(server_) << error;
        ASSERT_TRUE(demo_app_bundle::prepare(NSBundle::builtInResourcesPath(), file("bundle-log"), server_->baseURL(), &error));
        NSBundle::setMainBundlePath(file("bundle-log"));
    }
    EXPECT_EQ(call("user_mobile_code", Road::AccountGet, Json{{"mobile", "13900000009"}, {"isreset", 0}, {"type", 1}}).status, 1);
    std::string code;
    for (const auto& line : printed) {
        if (auto at = line.find("code for 13900000009: "); at != std::string::npos) code = line.substr(at + 22);
    }
    ASSERT_EQ(code.size(), 6u);
    Reply registered = call("user_register", Road::Account,
                            Json{{"mobile", "13900000009"}, {"password", Crypto::md5Hex("secret9", false)}, {"code", code}});
    EXPECT_EQ(registered.status, 1) << registered.msg.value_or("");
    Reply reset = call("user_reset_password", Road::Account,
                       Json{{"mobile", "13900000009"}, {"newpassword", Crypto::md5Hex("other9", false)}, {"code", "000000"}});
    EXPECT_EQ(reset.status, 0);
    EXPECT_EQ(reset.msg.value_or(""), "验证码不正确");
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    EXPECT_FALSE(QMLoginUser::uploadToken().value_or("").empty());
    // A sample user has chosen no cover: none is named (the app draws its own background, not
    // the avatar blown up).
    EXPECT_EQ(QMLoginUser::cover().value_or(""), "");
    // The bound number in its masked form, as the bound-phone screens show it.
    EXPECT_EQ(QMLoginUser::mobile().value_or(""), "138****001");

    // The home tab and its lists.
    Reply home = call("home_index", Road::Get, Json::object(), &QMHomeDataModel::table());
    auto homeModel = home.data.modelAs<QMHomeDataModel>();
    ASSERT_TRUE(homeModel);
    ASSERT_EQ(homeModel->lists.size(), 5u);
    // The banner heads the page, as on the maker's server: it lies under the see-through bar.
    EXPECT_EQ(homeModel->lists[0]->module, "slider");
    ASSERT_EQ(homeModel->lists[0]->sliders.size(), 2u);
    EXPECT_EQ(homeModel->lists[0]->sliders[0]->mainType, "album");
    EXPECT_FALSE(fetch(homeModel->lists[0]->sliders[0]->imageUrlString).empty());
    // The entrances under it: the rankings, the clock-in, the VIP zone and the activities.
    EXPECT_EQ(homeModel->lists[1]->module, "channel");
    ASSERT_EQ(homeModel->lists[1]->channels.size(), 4u);
    EXPECT_EQ(homeModel->lists[1]->channels[0]->module, "show_top");
    EXPECT_EQ(homeModel->lists[1]->channels[1]->module, "sign");
    for (const auto& entrance : homeModel->lists[1]->channels) EXPECT_FALSE(fetch(entrance->icon).empty()) << entrance->title;
    EXPECT_EQ(homeModel->lists[2]->module, "course");
    EXPECT_GE(homeModel->lists[2]->courses.size(), 3u);
    EXPECT_EQ(homeModel->lists[3]->albums.size(), 4u);   // four of the six albums
    EXPECT_EQ(homeModel->lists[4]->shows.size(), 4u);   // four of the sample works
    Reply filter = call("home_filter", Road::Get, Json::object(), &QMHomeFilterDataModel::table());
    ASSERT_TRUE(filter.data.modelAs<QMHomeFilterDataModel>());
    EXPECT_EQ(filter.data.modelAs<QMHomeFilterDataModel>()->useModules.size(), 3u);
    // Each module has a picture of its own, loaded from its address: its header on the home
    // page and its tile on the filter page.
    for (std::size_t i = 2; i < 5; ++i) EXPECT_GT(fetch(homeModel->lists[i]->icon).size(), 500u) << homeModel->lists[i]->module;
    for (const auto& module : filter.data.modelAs<QMHomeFilterDataModel>()->useModules) {
        EXPECT_EQ(module->icon.rfind("http://", 0), 0u) << module->title;
        EXPECT_GT(fetch(module->icon).size(), 500u) << module->title;
    }
    for (const char* type : {"course", "album"}) {
        Reply cates = call("basic_cates", Road::Get, Json{{"type", type}}, &QMSectionCategoryModel::table());
        auto kinds = cates.data.modelsAs<QMSectionCategoryModel>();
        ASSERT_FALSE(kinds.empty()) << type;
        EXPECT_FALSE(kinds[0]->listArray.empty()) << type;
    }
    for (const char* api : {"course_get_course_list", "course_hotlist", "album_get_album_list"}) {
        Reply list = call(api, Road::Get, Json{{"start", 0}, {"rows", 20}}, &QMHomeCourseModel::table());
        EXPECT_GE(list.data.modelsAs<QMHomeCourseModel>().size(), 2u) << api;
    }
    Reply byCategory = call("course_get_course_list", Road::Get, Json{{"category_id", "1"}, {"start", 0}, {"rows", 20}},
                            &QMHomeCourseModel::table());
    ASSERT_EQ(byCategory.data.modelsAs<QMHomeCourseModel>().size(), 1u);
    EXPECT_EQ(byCategory.data.modelsAs<QMHomeCourseModel>()[0]->title, "The Lost Key");
    Reply hot = call("StudyShow_hot_show", Road::Get, Json{{"start", 0}, {"rows", 10}, {"level", 0}}, &QMHotDubModel::table());
    auto hotRows = hot.data.modelsAs<QMHotDubModel>();
    // The sample works fill the page.
    ASSERT_EQ(hotRows.size(), 10u);
    EXPECT_TRUE(hotRows[0]->showModel);

    Reply vip = call("home_vip", Road::Get, Json::object(), &QMHomeSectionModel::table());
    EXPECT_EQ(vip.data.modelsAs<QMHomeSectionModel>().size(), 2u);
    for (const char* api : {"home_indexmoduleRefresh", "home_vipmoduleRefresh"}) {
        Reply again = call(api, Road::Get, Json{{"module", "show"}, {"id", "3"}, {"num", 4}}, &QMHomeSectionModel::table());
        auto section = again.data.modelAs<QMHomeSectionModel>();
        ASSERT_TRUE(section) << api;
        EXPECT_EQ(section->shows.size(), 4u) << api;
    }
    // The modules a user keeps come back in the order chosen.
    Reply saved = call("home_filterSave", Road::Post,
                       Json{{"current_level", 0}, {"use_modules", Json::array({Json{{"module", "show"}}, Json{{"module", "course"}}}).dump()}});
    EXPECT_EQ(saved.status, 1);
    auto chosen = call("home_index", Road::Get, Json::object(), &QMHomeDataModel::table()).data.modelAs<QMHomeDataModel>();
    ASSERT_TRUE(chosen);
    ASSERT_EQ(chosen->lists.size(), 4u);
    EXPECT_EQ(chosen->lists[0]->module, "slider");
    EXPECT_EQ(chosen->lists[1]->module, "channel");
    EXPECT_EQ(chosen->lists[2]->module, "show");
    EXPECT_EQ(chosen->lists[3]->module, "course");
    auto kept = call("home_filter", Road::Get, Json::object(), &QMHomeFilterDataModel::table()).data.modelAs<QMHomeFilterDataModel>();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->useModules.size(), 2u);
    EXPECT_EQ(kept->otherModules.size(), 1u);

    // Pages of the web hosts; no adverts are placed.
    Reply pages = call("basic_html5", Road::Get, Json::object(), &QMBasicURLModel::table());
    auto pageModel = pages.data.modelAs<QMBasicURLModel>();
    ASSERT_TRUE(pageModel);
    EXPECT_FALSE(fetch(pageModel->help_url).empty());
    // The launch splash: the own splash advert, its upright picture served.
    Reply adverts = call("advert_lists", Road::Get, Json{{"type", "home"}}, &QMAdvertisementModel::table());
    EXPECT_EQ(adverts.status, 1);
    auto splashes = adverts.data.modelsAs<QMAdvertisementModel>();
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_EQ(splashes[0]->title, "Larkwell 每日配音");
    EXPECT_GT(fetch(splashes[0]->midImageUrlString).size(), 500u);
    Reply splash = call("basic_advert", Road::Get, Json{{"type", "home"}, {"size", "2"}}, &QMAdvertModel::table());
    EXPECT_EQ(splash.status, 1);
    EXPECT_TRUE(splash.data.isMissing());

    // The material page: detail, its files and its lists.
    Reply detail = call("course_detail_new", Road::Get, Json{{"course_id", "3"}}, &QMDubbingPublicModel::table());
    auto course = detail.data.modelAs<QMDubbingPublicModel>();
    ASSERT_TRUE(course);
    EXPECT_EQ(course->videoTitle, "At the Station");
    // The station dialogue is scored as an exam, with its bonus rows; the other clips by sentence.
    EXPECT_EQ(course->canEvaluate, 3);
    ASSERT_EQ(course->scoreBonus.size(), 2u);
    EXPECT_EQ(course->scoreBonus[0]->lowScore, 80);
    EXPECT_EQ(course->scoreBonus[1]->bonus, 1.1);
    auto sentences = call("course_detail_new", Road::Get, Json{{"course_id", "1"}}, &QMDubbingPublicModel::table()).data.modelAs<QMDubbingPublicModel>();
    ASSERT_TRUE(sentences);
    EXPECT_EQ(sentences->canEvaluate, 1);
    EXPECT_TRUE(sentences->scoreBonus.empty());
    // The clip the material and recording screens play, and its English subtitles.
    EXPECT_GT(fetch(course->videoSrtUrl).size(), 10000u);
    Bytes srt = fetch(course->subtitleENString);
    auto blocks = SrtPharse::pharseSrtString(std::string(srt.begin(), srt.end()));
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0]["contentLine1"], "Excuse me, which train goes to the city?");
    EXPECT_EQ(blocks[0]["contentLine2"], "打扰一下，哪趟火车去市区？");
    EXPECT_GT(fetch(course->videoUrl).size(), 10000u);
    EXPECT_GT(fetch(course->audioUrl).size(), 10000u);
    EXPECT_GT(fetch(course->coursePic).size(), 1000u);
    Reply ranked = call("StudyShow_course_show", Road::Get, Json{{"course_id", "1"}, {"start", "0"}, {"rows", "20"}},
                        &QMHomeShowRecommendModel::table());
    EXPECT_EQ(ranked.data.modelsAs<QMHomeShowRecommendModel>().size(), 1u);
    Reply latest = call("course_last_show_peoples", Road::Get, Json{{"course_id", "1"}}, &QMLatestDubberModel::table());
    ASSERT_EQ(latest.data.modelsAs<QMLatestDubberModel>().size(), 1u);
    EXPECT_EQ(latest.data.modelsAs<QMLatestDubberModel>()[0]->nickname, "Lucy");
    Reply related = call("course_related_course", Road::Get, Json{{"course_id", "3"}, {"start", "0"}, {"rows", "20"}},
                         &QMHomeCourseModel::table());
    EXPECT_EQ(related.data.modelsAs<QMHomeCourseModel>().size(), 2u);
    EXPECT_EQ(call("course_collect", Road::Get, Json{{"course_id", "3"}}).status, 1);
    Reply collected = call("course_check_collect", Road::Get, Json{{"course_id", "3"}});
    EXPECT_EQ(integerValue(jsonAt(collected.data.jsonValue(), "is_collect")), 1);
    EXPECT_EQ(call("course_cancel_collect", Road::Get, Json{{"course_id", "3"}}).status, 1);

    // Publishing: the file store takes the clip, the post makes the work.
    const long long showId = publishWork("id1u1001");
    ASSERT_GT(showId, 0);
    int refusedStatus = 0;
    upload(file("id1u1001.mp4"), "clips/1/video.mp4", &refusedStatus);
    EXPECT_EQ(refusedStatus, 400);   // the sample clips cannot be replaced

    // The work's page: detail, comments, likes, shares.
    Reply work = call("show_detail", Road::Get, Json{{"show_id", std::to_string(showId)}}, &QMDubbingDetailModel::table());
    auto workModel = work.data.modelAs<QMDubbingDetailModel>();
    ASSERT_TRUE(workModel);
    EXPECT_EQ(workModel->dubbingId, showId);
    EXPECT_EQ(workModel->uid, "1001");
    EXPECT_EQ(workModel->course_title, "A Rainy Morning");
    EXPECT_EQ(stringValue(Json(workModel->score)), "91");
    EXPECT_EQ(fetch(workModel->video), FileIO::readFile(file("id1u1001.mp4")).value_or(Bytes()));
    Reply comment = call("show_comment_add", Road::Post,
                         Json{{"show_id", std::to_string(showId)}, {"show_uid", "1001"}, {"comment_text", "第一条评论"}});
    ASSERT_EQ(comment.status, 1);
    auto added = QMDubbingCommentModel::initWithJSONDictionary(comment.data.jsonValue());
    ASSERT_TRUE(added);
    EXPECT_EQ(added->commentComment, "第一条评论");
    Reply answer = call("show_comment_reply", Road::Post,
                        Json{{"comment_id", std::to_string(added->commentId)}, {"show_uid", "1001"}, {"show_id", showId},
                             {"comment_text", "回复一下"}});
    ASSERT_EQ(answer.status, 1);
    Reply comments = call("show_comment_list_new", Road::Get,
                          Json{{"show_id", std::to_string(showId)}, {"start", "0"}, {"rows", "10"}});
    ASSERT_TRUE(comments.data.jsonValue().is_array());
    ASSERT_EQ(comments.data.jsonValue().size(), 1u);
    auto listed = QMDubbingCommentModel::initWithJSONDictionary(comments.data.jsonValue()[0]);
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->commentReply.size(), 1u);
    EXPECT_NE(listed->commentReply[0]->commentComment.find("回复一下"), std::string::npos);
    Reply removed = call("show_comment_delete", Road::Post,
                         Json{{"comment_id", std::to_string(listed->commentReply[0]->commentId)}, {"show_id", std::to_string(showId)}});
    EXPECT_EQ(removed.status, 1);
    EXPECT_EQ(call("show_support", Road::Post, Json{{"show_id", std::to_string(showId)}, {"show_uid", "1001"}, {"type", "1"}}).status, 1);
    Reply liked = call("show_check_support", Road::Get, Json{{"show_id", std::to_string(showId)}});
    EXPECT_EQ(integerValue(jsonAt(liked.data.jsonValue(), "is_support")), 1);
    EXPECT_EQ(call("show_shares", Road::Post, Json{{"show_id", std::to_string(showId)}}).status, 1);

    // My works and a person's works.
    Reply mine = call("member_my_show_list", Road::Post, Json{{"start", "0"}, {"rows", "10"}}, &QMHomeShowRecommendModel::table());
    auto mineRows = mine.data.modelsAs<QMHomeShowRecommendModel>();
    ASSERT_EQ(mineRows.size(), 1u);
    EXPECT_EQ(mineRows[0]->supports, 1);
    EXPECT_EQ(mineRows[0]->comments, 1);
    EXPECT_EQ(call("show_myshow_top", Road::Post, Json{{"show_id", std::to_string(showId)}}).status, 1);
    Reply tops = call("member_show_list_top", Road::Post, Json::object(), &QMHomeShowRecommendModel::table());
    EXPECT_EQ(tops.data.modelsAs<QMHomeShowRecommendModel>().size(), 1u);
    EXPECT_EQ(call("show_cancel_top", Road::Post, Json{{"show_id", std::to_string(showId)}}).status, 1);
    Reply lucys = call("member_my_show_list", Road::Post, Json{{"member_id", "1002"}, {"start", "0"}, {"rows", "10"}},
                       &QMHomeShowRecommendModel::table());
    EXPECT_EQ(lucys.data.modelsAs<QMHomeShowRecommendModel>().size(), 1u);

    // People: pages, follows, the message centre.
    EXPECT_EQ(call("fans_add", Road::Post, Json{{"fans_uid", "1002"}}).status, 1);
    Reply lucy = call("member_index", Road::Get, Json{{"member_id", "1002"}}, &QMOtherPersonHomePagePersonModel::table());
    auto lucyModel = lucy.data.modelAs<QMOtherPersonHomePagePersonModel>();
    ASSERT_TRUE(lucyModel);
    EXPECT_EQ(lucyModel->nickname, "Lucy");
    EXPECT_EQ(lucyModel->is_following, 1);
    EXPECT_EQ(lucyModel->fans, 2);
    // The following feed: the works of the people followed, and the user's own (his work just
    // published first, the newest).
    Reply following = call("feeds_follow", Road::Get, Json{{"start", 0}, {"rows", 20}}, &QMConcernFeedModel::table());
    auto feeds = following.data.modelsAs<QMConcernFeedModel>();
    ASSERT_EQ(feeds.size(), 2u);
    ASSERT_TRUE(feeds[0]->feedModel && feeds[1]->feedModel);
    EXPECT_EQ(feeds[0]->feedModel->userID, "1001");
    EXPECT_EQ(feeds[1]->type, 0u);
    EXPECT_EQ(feeds[1]->feedModel->nickname, "Lucy");
    EXPECT_TRUE(feeds[1]->feedModel->talentStatus.has_value());
    feeds[1]->feedModel->prepareForDisplay();
    auto lucysWork = std::dynamic_pointer_cast<QMDubbingShowModel>(feeds[1]->feedModel->detailObject);
    ASSERT_TRUE(lucysWork);
    EXPECT_EQ(lucysWork->title, "A Rainy Morning");
    // The nationwide and nearby feeds: every item is a work, shown as a work row.
    for (const char* name : {"feeds_lists", "feeds_near"}) {
        Reply latest = call(name, Road::Get, Json{{"lon", 116.4}, {"lat", 39.9}, {"start", 0}, {"rows", 10}},
                            &QMLatestFeedModel::table());
        auto items = latest.data.modelsAs<QMLatestFeedModel>();
        ASSERT_FALSE(items.empty()) << name;
        for (const auto& item : items) {
            item->prepareForDisplay();
            EXPECT_TRUE(item->isShowItem()) << name;
            EXPECT_TRUE(std::dynamic_pointer_cast<QMDubbingShowModel>(item->detailObject)) << name;
            EXPECT_EQ(item->dav, "") << name;   // no sample user is a verified account
            EXPECT_TRUE(item->talentStatus.has_value()) << name;   // sent as the text the model reads
            // Each work stands where its author lives, a city of China.
            EXPECT_GT(item->latitude, 20) << name;
            EXPECT_LT(item->latitude, 41) << name;
            EXPECT_GT(item->longitude, 100) << name;
            EXPECT_LT(item->longitude, 125) << name;
        }
    }
    EXPECT_EQ(call("fans_delete", Road::Post, Json{{"fans_uid", "1002"}}).status, 1);
    following = call("feeds_follow", Road::Get, Json{{"start", 0}, {"rows", 20}}, &QMConcernFeedModel::table());
    feeds = following.data.modelsAs<QMConcernFeedModel>();
    ASSERT_EQ(feeds.size(), 1u);   // his own work alone
    ASSERT_TRUE(feeds[0]->feedModel);
    EXPECT_EQ(feeds[0]->feedModel->userID, "1001");
    for (const char* type : {"comments", "supports", "fans"}) {
        Reply list = call("messages_msglist", Road::Get, Json{{"type", type}, {"start", 0}, {"rows", 20}},
                          &QMCommonMessageModel::table());
        EXPECT_EQ(list.status, 1) << type;
        EXPECT_TRUE(list.data.models.has_value()) << type;
    }
    Reply messages = call("messages_index", Road::Get, Json::object());
    EXPECT_TRUE(QMModelAdapter::modelOfClass<QMMessageCenterMainModel>(messages.data.jsonValue()));

    // The token gate: a token about to run out is refreshed before the next request goes.
    const std::string oldToken = QMLoginUser::authToken().value_or("");
    QMLoginUser::setAuthTokenExpire(static_cast<long long>(Clock::now() + 3600));
    walked_.insert("user_auth_login");
    Reply gated = call("member_index", Road::Get, Json{{"member_id", "1001"}}, &QMOtherPersonHomePagePersonModel::table());
    EXPECT_TRUE(gated.refusedBeforeSending);
    ASSERT_TRUE(runUntil([&] { return !QMRefreshTokenService::shareService()->refreshing(); }, 30));
    EXPECT_NE(QMLoginUser::authToken().value_or(""), oldToken);
    Reply after = call("member_index", Road::Get, Json{{"member_id", "1001"}}, &QMOtherPersonHomePagePersonModel::table());
    EXPECT_EQ(after.status, 1);
    EXPECT_TRUE(after.data.modelAs<QMOtherPersonHomePagePersonModel>());

    // The wallet: two months of bills with a pending recharge of each pay service, prices with a
    // default, an activity, orders of both services, a teacher's price, the account and codes.
    Reply account = call("funds_myAccount", Road::Post, Json::object(), &QMMyWalletNewModel::table());
    ASSERT_TRUE(account.data.modelAs<QMMyWalletNewModel>());
    EXPECT_EQ(account.data.modelAs<QMMyWalletNewModel>()->balance, "12.50");
    Reply older = call("funds_mywallet", Road::Post, Json::object(), &QMMyWalletModel::table());
    ASSERT_TRUE(older.data.modelAs<QMMyWalletModel>());
    EXPECT_EQ(older.data.modelAs<QMMyWalletModel>()->price, "3.00");
    Reply bills = call("funds_myBill", Road::Get, Json{{"start", 0}, {"rows", 10}}, &QMBillRecordModel::table());
    auto billList = bills.data.modelsAs<QMBillRecordModel>();
    ASSERT_EQ(billList.size(), 5u);
    std::vector<std::string> pendingOrders;
    for (const auto& bill : billList)
        if (bill->state == 1 && bill->type == 2) pendingOrders.push_back(bill->orderId);
    ASSERT_EQ(pendingOrders.size(), 2u);
    Reply olderBills = call("funds_billRecord", Road::Post, Json{{"start", 0}, {"rows", 10}}, &QMBillRecordModel::table());
    EXPECT_EQ(olderBills.data.modelsAs<QMBillRecordModel>().size(), 5u);
    bool sawWeChat = false, sawAlipay = false;
    // Each pending recharge offered again is paid once its pay service's notice comes.
    auto payByNotice = [&](const QMRechargeOrderModel& order) {
        const auto notice = order.prepay_id ? demo_pay::weChatNotice(*order.prepay_id)
                                            : demo_pay::alipayNotice(order.orderId.value_or(""), order.amount.value_or(""));
        EXPECT_EQ(demo_pay::send(server_->baseURL(), notice), (std::pair<long, std::string>{200, "success"}));
    };
    for (const auto& orderId : pendingOrders) {
        Reply paid = call("funds_payDeposit", Road::Post, Json{{"out_order_id", orderId}}, &QMRechargeOrderModel::table());
        auto order = paid.data.modelAs<QMRechargeOrderModel>();
        ASSERT_TRUE(order);
        sawWeChat = sawWeChat || order->wx_app_id.has_value();
        sawAlipay = sawAlipay || (order->alipayPid.has_value() && !order->alipayPrivateKey.value_or("").empty());
        payByNotice(*order);
    }
    EXPECT_TRUE(sawWeChat);
    EXPECT_TRUE(sawAlipay);
    Reply prices = call("funds_price", Road::Post, Json::object(), &QMRechargePriceModel::table());
    auto priceList = prices.data.modelsAs<QMRechargePriceModel>();
    ASSERT_FALSE(priceList.empty());
    EXPECT_EQ(std::count_if(priceList.begin(), priceList.end(), [](const auto& p) { return p->isDefault; }), 1);
    Reply activities = call("funds_activity", Road::Post, Json{{"type", "1"}});
    ASSERT_TRUE(activities.data.jsonValue().is_array());
    EXPECT_FALSE(activities.data.jsonValue().empty());
    // Each offer as the activity list shows it: its picture and its first and last days.
    for (const auto& offer : activities.data.jsonValue()) {
        EXPECT_FALSE(offer.value("pic", std::string()).empty()) << offer.dump();
        const long long begin = std::atoll(offer.value("begin_time", std::string()).c_str());
        const long long end = std::atoll(offer.value("end_time", std::string()).c_str());
        EXPECT_GT(begin, 0) << offer.dump();
        EXPECT_LT(begin, end) << offer.dump();
    }
    Reply deposit = call("funds_deposit", Road::Post, Json{{"amount", 9.99}, {"type", 3}}, &QMRechargeOrderModel::table());
    ASSERT_TRUE(deposit.data.modelAs<QMRechargeOrderModel>());
    EXPECT_EQ(deposit.data.modelAs<QMRechargeOrderModel>()->amount, "9.99");
    payByNotice(*deposit.data.modelAs<QMRechargeOrderModel>());
    EXPECT_EQ(call("voiceTeacher_report", Road::Post, Json::object()).status, 1);
    EXPECT_EQ(call("voiceTeacher_priceList", Road::Get, Json::object()).status, 1);
    EXPECT_EQ(call("voiceTeacher_up_price", Road::Post, Json{{"amount", 5}}).status, 1);
    EXPECT_EQ(call("funds_withdraw_cash", Road::Post, Json{{"amount", "10"}}).status, 1);
    // The wallet's codes are printed where the text-message codes are, one per account.
    auto printedCode = [&](const std::string& account) {
        const std::string marker = "wallet code for " + account + ": ";
        std::string found;
        for (const auto& line : printed)
            if (auto at = line.find(marker); at != std::string::npos) found = line.substr(at + marker.size());
        return found;
    };
    EXPECT_EQ(call("voiceTeacher_sendCode", Road::Post, Json{{"with_account", "13812345678"}}).status, 1);
    const std::string oldCode = printedCode("13812345678");
    ASSERT_EQ(oldCode.size(), 6u);
    const std::string wrongCode = oldCode == "000000" ? "111111" : "000000";
    EXPECT_EQ(call("voiceTeacher_checkOldAccount", Road::Post, Json{{"old_with_account", "13812345678"}, {"old_code", wrongCode}}).status, 0);
    EXPECT_EQ(call("voiceTeacher_checkOldAccount", Road::Post, Json{{"old_with_account", "13812345678"}, {"old_code", oldCode}}).status, 1);
    EXPECT_EQ(call("voiceTeacher_sendCode", Road::Post, Json{{"with_account", "new@larkwell.example.com"}}).status, 1);
    const std::string newCode = printedCode("new@larkwell.example.com");
    ASSERT_EQ(newCode.size(), 6u);
    // The new account's code does not stand for the old account's.
    if (newCode != oldCode) {
        EXPECT_EQ(call("voiceTeacher_addAccount", Road::Post,
                       Json{{"with_account", "new@larkwell.example.com"}, {"code", newCode}, {"old_with_account", "13812345678"},
                            {"old_code", newCode}})
                      .status,
                  0);
    }
    EXPECT_EQ(call("voiceTeacher_addAccount", Road::Post,
                   Json{{"with_account", "new@larkwell.example.com"}, {"code", newCode}, {"old_with_account", "13812345678"},
                        {"old_code", oldCode}})
                  .status,
              1);
    Reply rebound = call("funds_myAccount", Road::Post, Json::object(), &QMMyWalletNewModel::table());
    ASSERT_TRUE(rebound.data.modelAs<QMMyWalletNewModel>());
    EXPECT_EQ(rebound.data.modelAs<QMMyWalletNewModel>()->alipayAccount, "new@larkwell.example.com");
    EXPECT_EQ(call("funds_codeDeposit", Road::Post, Json{{"coupon_code", "LARKWELL10"}}).status, 1);
    EXPECT_EQ(call("funds_codeDeposit", Road::Post, Json{{"coupon_code", "LARKWELL10"}}).status, 0);
    Reply afterAll = call("funds_myAccount", Road::Post, Json::object(), &QMMyWalletNewModel::table());
    // 12.50 + 30 + 20 (the pending recharges) + 9.99 + 10 (the code)
    EXPECT_EQ(afterAll.data.modelAs<QMMyWalletNewModel>()->balance, "82.49");
    // A tip to the user's own work: an Alipay order, never the balance.
    const Json tip{{"type", "1"}, {"amount", "0.50"}, {"show_id", std::to_string(showId)}, {"uid", "1001"}};
    Reply tipOrder = call("funds_reward", Road::Post, tip, &QMRechargeOrderModel::table());
    ASSERT_TRUE(tipOrder.data.modelAs<QMRechargeOrderModel>());
    EXPECT_EQ(tipOrder.data.modelAs<QMRechargeOrderModel>()->amount, "0.50");
    EXPECT_TRUE(tipOrder.data.modelAs<QMRechargeOrderModel>()->alipayPid.has_value());
    Json fromBalance = tip;
    fromBalance["type"] = "0";
    EXPECT_EQ(call("funds_reward", Road::Post, fromBalance).status, 0);

    // Lessons: the entrance tiles, lists by kind and order and by teacher, the detail with its
    // slides and card archive, buyers and comments, buying from the balance, my lessons.
    Reply tiles = call("brivo_lesson_block", Road::Get, Json::object(), &QMMainCourseEntranceModel::table());
    auto tileList = tiles.data.modelsAs<QMMainCourseEntranceModel>();
    ASSERT_EQ(tileList.size(), 2u);
    EXPECT_EQ(tileList[1]->type, 2);
    EXPECT_GT(fetch(tileList[0]->pic).size(), 1000u);
    Reply foreign = call("brivo_lesson_items", Road::Get, Json{{"order", "hot"}, {"start", 0}, {"rows", 20}, {"type", 2}},
                         &QMTeacherCourseListModel::table());
    auto foreignRows = foreign.data.modelsAs<QMTeacherCourseListModel>();
    ASSERT_EQ(foreignRows.size(), 3u);
    EXPECT_EQ(foreignRows[0]->ID, "1") << "the most bought first";
    EXPECT_EQ(foreignRows[0]->courseBuyers, "2");
    Reply newest = call("brivo_lesson_items", Road::Get, Json{{"order", "new"}, {"start", 0}, {"rows", 20}, {"type", 2}},
                        &QMTeacherCourseListModel::table());
    EXPECT_EQ(newest.data.modelsAs<QMTeacherCourseListModel>().at(0)->ID, "3");
    Reply emmas = call("brivo_lesson_list", Road::Get, Json{{"tch_id", "2001"}, {"start", 0}, {"rows", 10}},
                       &QMTeacherCourseListModel::table());
    EXPECT_EQ(emmas.data.modelsAs<QMTeacherCourseListModel>().size(), 2u);
    Reply lessonDetail = call("brivo_lesson_detail", Road::Get, Json{{"lesson_id", "1"}}, &QMCoursewareDetailModel::table());
    auto lessonModel = lessonDetail.data.modelAs<QMCoursewareDetailModel>();
    ASSERT_TRUE(lessonModel);
    EXPECT_EQ(lessonModel->title, "Everyday English Conversation");
    EXPECT_EQ(lessonModel->nickname, "Emma Wilson");
    EXPECT_EQ(lessonModel->displayOldPrice(), "¥299.00");
    ASSERT_EQ(lessonModel->file.size(), 6u);
    EXPECT_EQ(lessonModel->simpleFiles.size(), 3u);
    EXPECT_GT(fetch(lessonModel->file[5]).size(), 1000u);
    // The slide-card archive: the six slides as cards, in page order.
    const std::string archive = file("lesson1_cards.zip");
    FileIO::writeFileAtomically(archive, fetch(lessonModel->filePath));
    const auto cards = QMMCCacheManager::zipArchive(archive);
    ASSERT_EQ(cards.status, 1) << cards.msg;
    ASSERT_EQ(cards.paths.size(), 6u);
    EXPECT_EQ(fs::path(cards.paths[0]).filename(), "1.png");
    EXPECT_EQ(fs::path(cards.paths[5]).filename(), "6.png");
    Reply lessonBuyers = call("brivo_lesson_join_list", Road::Get, Json{{"lesson_id", "1"}, {"start", "0"}, {"rows", "20"}},
                              &QMCoursewareDetailJoinMemberModel::table());
    EXPECT_EQ(lessonBuyers.data.modelsAs<QMCoursewareDetailJoinMemberModel>().size(), 2u);
    Reply lessonComments = call("brivo_lesson_comments", Road::Get, Json{{"lesson_id", "1"}, {"start", "0"}, {"rows", "20"}},
                                &QMCoursewareDetailCommentModel::table());
    auto commentRows = lessonComments.data.modelsAs<QMCoursewareDetailCommentModel>();
    ASSERT_EQ(commentRows.size(), 3u);
    EXPECT_EQ(commentRows[0]->convertCreateTime.size(), std::string("03-02 10:00").size());
    // 33.49 left after the wallet's round: the phonetics lesson is bought, the business one is
    // too dear and the grammar lesson is off sale.
    Reply bought = call("brivo_lesson_join", Road::Post, Json{{"lesson_id", "4"}, {"tch_id", "2003"}});
    EXPECT_EQ(bought.status, 1);
    EXPECT_EQ(integerValue(jsonAt(bought.data.jsonValue(), "is_buy")), 1);
    Reply tooDear = call("brivo_lesson_join", Road::Post, Json{{"lesson_id", "3"}, {"tch_id", "2002"}});
    EXPECT_EQ(integerValue(jsonAt(tooDear.data.jsonValue(), "error_type")), 1);
    Reply offSale = call("brivo_lesson_join", Road::Post, Json{{"lesson_id", "5"}, {"tch_id", "2003"}});
    EXPECT_EQ(integerValue(jsonAt(offSale.data.jsonValue(), "is_buy")), 0);
    EXPECT_EQ(offSale.msg.value_or(""), "课程已下架");
    EXPECT_EQ(call("funds_myAccount", Road::Post, Json::object(), &QMMyWalletNewModel::table()).data.modelAs<QMMyWalletNewModel>()->balance,
              "33.49");
    auto boughtDetail = call("brivo_lesson_detail", Road::Get, Json{{"lesson_id", "4"}}, &QMCoursewareDetailModel::table())
                            .data.modelAs<QMCoursewareDetailModel>();
    ASSERT_TRUE(boughtDetail);
    EXPECT_EQ(boughtDetail->isBuy, 1);
    EXPECT_EQ(boughtDetail->lessonTime, "60");
    Reply myLessons = call("brivo_lesson_my_join", Road::Get, Json{{"start", 0}, {"rows", 10}}, &QMMyCourseListModel::table());
    auto myRows = myLessons.data.modelsAs<QMMyCourseListModel>();
    ASSERT_EQ(myRows.size(), 1u);
    EXPECT_EQ(myRows[0]->lessonId, "4");
    EXPECT_EQ(myRows[0]->nickname, "王老师");

    // The work goes last: deleted works leave the lists.
    EXPECT_EQ(call("show_delete", Road::Post, Json{{"show_id", std::to_string(showId)}}).status, 1);
    Reply gone = call("show_detail", Road::Get, Json{{"show_id", std::to_string(showId)}}, &QMDubbingDetailModel::table());
    EXPECT_EQ(gone.status, 0);

    // What this walk leaves out is driven by the request table (DemoRequestTableTest).
    std::set<std::string> served, tabled;
    for (const auto& name : DemoServer::servedApis()) served.insert(name);
    for (const auto& row : demo_request_table::cases()) tabled.insert(row.api);
    for (const auto& name : walked_) EXPECT_TRUE(served.count(name)) << name;
    for (const auto& name : served) EXPECT_TRUE(walked_.count(name) || tabled.count(name)) << name << " is driven by no test";
}

// What the app shows when the server refuses: an API it does not serve, a request signed with
// another key, a token the server does not know (which logs the app out), a guest on an API
// that needs a log-in, a wrong password and a refresh token that is not live.
TEST_F(DemoServerTest, RefusalsAreEnvelopesTheAppShows) {
    Reply unknown = call("groupStudy_get_task_list", Road::Get, Json{{"group_id", "1"}});
    EXPECT_EQ(unknown.status, 0);
    EXPECT_NE(unknown.msg.value_or("").find("groupStudy_get_task_list"), std::string::npos);

    Reply wrongPassword = call("user_login", Road::Account, Json{{"mobile", "13800000001"}, {"password", Crypto::md5Hex("nope", false)}});
    EXPECT_EQ(wrongPassword.status, 0);
    EXPECT_EQ(wrongPassword.msg.value_or(""), "手机号或密码不正确");

    Reply guest = call("show_add", Road::Post, Json{{"course_id", "1"}, {"file_info", "{}"}});
    EXPECT_EQ(guest.status, 0);
    EXPECT_EQ(guest.msg.value_or(""), "请先登录");

    ASSERT_NO_FATAL_FAILURE(logInAs(1));
    bool loggedOut = false;
    auto logoutToken =
        NSNotificationCenter::defaultCenter().addObserver(kPostLogoutNotification, [&](const NSNotification&) { loggedOut = true; });
    const std::string token = QMLoginUser::authToken().value_or("");
    QMLoginUser::setAuthToken(Json("unknown-token"));
    Reply stale = call("member_my_show_list", Road::Post, Json{{"start", "0"}, {"rows", "10"}});
    EXPECT_EQ(stale.status, 403);
    EXPECT_TRUE(loggedOut);
    QMLoginUser::setAuthToken(Json(token));

    Reply refresh = call("user_auth_login", Road::Refresh, Json{{"refresh_token", "not-live"}, {"uid", "1002"}});
    EXPECT_EQ(refresh.status, 0);

    // Requests signed with another key are refused, whatever they ask.
    const std::string bundle = file("bundle-wrong-key");
    std::string error;
    ASSERT_TRUE(demo_app_bundle::prepare(NSBundle::builtInResourcesPath(), bundle, server_->baseURL(), &error));
    Json settings = *parseJSON(*FileIO::readText(bundle + "/QMNetworkSettings.json"));
    settings["apiSigningKey"] = "another-key-0000000000";
    ASSERT_TRUE(FileIO::writeFileAtomically(bundle + "/QMNetworkSettings.json", settings.dump()));
    NSBundle::setMainBundlePath(bundle);
    Reply badSign = call("show_detail", Road::Get, Json{{"show_id", "1"}}, &QMDubbingDetailModel::table());
    EXPECT_EQ(badSign.status, 0);
    EXPECT_EQ(badSign.msg.value_or(""), "请求签名不正确");
}

// A published work, a comment, a like and a follow are on disk once answered: a new server on
// the same folder serves them, without seeding again.
// A course's dubbers are people: one who dubbed it twice is listed once, with his latest work,
// and counted once among those who finished it.
TEST_F(DemoServerTest, ADubberOfTwoWorksIsOnePersonWhoFinishedTheCourse) {
    ASSERT_NO_FATAL_FAILURE(logInAs(0));
    auto dubbers = [&] {
        return call("course_last_show_peoples", Road::Get, Json{{"course_id", "1"}}, &QMLatestDubberModel::table())
            .data.modelsAs<QMLatestDubberModel>();
    };
    auto finished = [&] {
        auto course = call("course_detail_new", Road::Get, Json{{"course_id", "1"}}, &QMDubbingPublicModel::table())
                          .data.modelAs<QMDubbingPublicModel>();
        return course ? course->finishedCount : -1;
    };
    const long before = finished();
    const std::size_t listed = dubbers().size();
    const long long first = publishWork("id1u1001a");
    const long long second = publishWork("id1u1001b");
    ASSERT_GT(second, first);
    auto list = dubbers();
    ASSERT_EQ(list.size(), listed + 1);
    EXPECT_EQ(list[0]->nickname, "小云雀");
    EXPECT_EQ(list[0]->dubbingID, std::to_string(second));
    for (std::size_t i = 1; i < list.size(); ++i) EXPECT_NE(list[i]->nickname, "小云雀") << i;
    EXPECT_EQ(finished(), before + 1);
}

TEST_F(DemoServerTest, PublishedWorkCommentAndFollowSurviveARestart) {
    ASSERT_NO_FATAL_FAILURE(logInAs(2));
    const long long showId = publishWork("id2u1003");
    ASSERT_GT(showId, 0);
    ASSERT_EQ(call("show_comment_add", Road::Post,
                   Json{{"show_id", std::to_string(showId)}, {"show_uid", "1003"}, {"comment_text", "留下来"}})
                  .status,
              1);
    ASSERT_EQ(call("show_support", Road::Post, Json{{"show_id", std::to_string(showId)}, {"show_uid", "1003"}, {"type", "1"}}).status, 1);
    ASSERT_EQ(call("fans_add", Road::Post, Json{{"fans_uid", "1001"}}).status, 1);
    const auto videoBefore = fs::last_write_time(dataFolder_ + "/files/clips/1/video.mp4");

    restartServer();
    // The token given before the restart still holds.
    Reply work = call("show_detail", Road::Get, Json{{"show_id", std::to_string(showId)}}, &QMDubbingDetailModel::table());
    auto model = work.data.modelAs<QMDubbingDetailModel>();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->comments, 1);
    EXPECT_EQ(stringValue(Json(model->supports)), "1");
    EXPECT_EQ(fetch(model->video), FileIO::readFile(file("id2u1003.mp4")).value_or(Bytes()));
    Reply comments = call("show_comment_list_new", Road::Get, Json{{"show_id", std::to_string(showId)}, {"start", "0"}, {"rows", "10"}});
    ASSERT_EQ(comments.data.jsonValue().size(), 1u);
    EXPECT_EQ(stringValue(jsonAt(comments.data.jsonValue()[0], "comment")), "留下来");
    Reply person = call("member_index", Road::Get, Json{{"member_id", "1001"}}, &QMOtherPersonHomePagePersonModel::table());
    ASSERT_TRUE(person.data.modelAs<QMOtherPersonHomePagePersonModel>());
    EXPECT_EQ(person.data.modelAs<QMOtherPersonHomePagePersonModel>()->is_following, 1);
    // The sample clips were not made again.
    EXPECT_EQ(fs::last_write_time(dataFolder_ + "/files/clips/1/video.mp4"), videoBefore);
}

// The demo-server program on a data folder, in a process of its own, so that it can be killed.
class ServerProcess {
public:
    // Starts it on a free port; false when it does not say it is ready.
    bool start(const std::string& dataFolder, std::string* error) {
        const std::string program = builtProgram(LARKWELL_DEMO_SERVER);
        int fds[2];
        if (::pipe(fds) != 0) return false;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], 1);
            ::close(fds[0]);
            ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            ::execl(program.c_str(), program.c_str(), "--data", dataFolder.c_str(), "--port", "0",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // Its lines until the one naming the address; the wait only guards a hang.
        std::string output;
        pollfd p{fds[0], POLLIN, 0};
        const std::string ready = "demo-server: ready on ";
        while (output.find('\n', output.find(ready)) == std::string::npos && ::poll(&p, 1, 60000) > 0) {
            char buffer[256];
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            output.append(buffer, std::size_t(n));
        }
        ::close(fds[0]);
        const auto at = output.find(ready);
        if (at == std::string::npos || output.find('\n', at) == std::string::npos) {
            *error = "the server did not get ready: " + output;
            return false;
        }
        baseURL_ = output.substr(at + ready.size(), output.find('\n', at) - at - ready.size());
        return true;
    }
    // Kills it at once, as a crash or a power cut would end it.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    ~ServerProcess() { kill(); }
    const std::string& baseURL() const { return baseURL_; }

private:
    pid_t pid_ = -1;
    std::string baseURL_;
};

// A work published just before the server is killed is on disk with its video: the
// reply came only after the database and the file store held it.
TEST_F(DemoServerTest, AWorkPublishedJustBeforeTheServerIsKilledIsKept) {
    // The fixture's server seeded the folder; the program takes it over.
    server_->stop();
    server_.reset();
    ServerProcess process;
    std::string error;
    ASSERT_TRUE(process.start(dataFolder_, &error)) << error;
    const std::string bundle = file("bundle-killed");
    ASSERT_TRUE(demo_app_bundle::prepare(NSBundle::builtInResourcesPath(), bundle, process.baseURL(), &error)) << error;
    NSBundle::setMainBundlePath(bundle);
    ASSERT_NO_FATAL_FAILURE(logInAs(1));
    const long long showId = publishWork("id2u1002");
    ASSERT_GT(showId, 0);
    process.kill();

    startServer();
    Reply work = call("show_detail", Road::Get, Json{{"show_id", std::to_string(showId)}}, &QMDubbingDetailModel::table());
    auto model = work.data.modelAs<QMDubbingDetailModel>();
    ASSERT_TRUE(model) << work.msg.value_or("") << work.error;
    EXPECT_EQ(fetch(model->video), FileIO::readFile(file("id2u1002.mp4")).value_or(Bytes()));
}

// The web pages write the asked-for path as text: markup in it is escaped, never run.
TEST_F(DemoServerTest, WebPagesWriteTheRequestPathEscaped) {
    auto result = HTTPClient::shared().sendSynchronous(
        HTTPRequest::GET(server_->baseURL() + "/web/share/%3Cscript%3Ealert(%22x%22)%3C/script%3E&%27"));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.response.statusCode, 200);
    const std::string page(result.response.data.begin(), result.response.data.end());
    EXPECT_EQ(page.find("<script"), std::string::npos) << page;
    EXPECT_NE(page.find("/web/share/&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;&amp;&#39;"), std::string::npos)
        << page;
    EXPECT_NE(page.find("这是演示服务器的网页。"), std::string::npos);
}

// A data folder or database the server cannot use is named in the error, and left as it was.
TEST(DemoServerStart, ABrokenDataFolderOrDatabaseIsNamedAndKept) {
    TempDir temp;
    struct Case {
        const char* name;
        std::function<std::string(const std::string& folder)> breakIt;   // the path the error must name
    };
    const std::vector<Case> cases = {
        {"folder is a file",
         [](const std::string& folder) {
             FileIO::writeFileAtomically(folder, std::string("not a folder"));
             return folder;
         }},
        {"database is not a database",
         [](const std::string& folder) {
             fs::create_directories(folder);
             FileIO::writeFileAtomically(folder + "/demo.sqlite", std::string(4096, 'x'));
             return folder + "/demo.sqlite";
         }},
        {"database pages are damaged",
         [](const std::string& folder) {
             fs::create_directories(folder);
             {
                 auto store = DemoStore::open(folder, nullptr);
                 for (int i = 0; i < 200; ++i) {
                     store->update("INSERT INTO comments (show_id, uid, content, created) VALUES (1, 1, ?, 0)",
                                   {std::string(500, char('a' + i % 26))});
                 }
             }
             // Garbage over the pages after the first keeps the header readable.
             auto bytes = *FileIO::readFile(folder + "/demo.sqlite");
             for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
             fs::remove(folder + "/demo.sqlite-wal");
             fs::remove(folder + "/demo.sqlite-shm");
             FileIO::writeFileAtomically(folder + "/demo.sqlite", bytes);
             return folder + "/demo.sqlite";
         }},
        {"file store is a file",
         [](const std::string& folder) {
             fs::create_directories(folder);
             FileIO::writeFileAtomically(folder + "/files", std::string("not a folder"));
             return folder + "/files";
         }},
    };
    for (const auto& c : cases) {
        const std::string folder = (temp.path() / c.name).string();
        const std::string named = c.breakIt(folder);
        const auto before = FileIO::readFile(named);
        std::string error;
        auto server = DemoServer::start(DemoServer::Options{folder, 0, {}, {}}, &error);
        EXPECT_FALSE(server) << c.name;
        EXPECT_NE(error.find(named), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(FileIO::readFile(named), before) << c.name;
    }
}
