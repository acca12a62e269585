// Server feature switches, unread marks and the version check's models.
#include <cmath>
#include <memory>

#include "src/app/api/QMMsgUnReadManager.h"
#include "src/app/api/QMSwitchApiModel.h"
#include "src/app/api/QMUpdateVerisonModel.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/store/NSUserDefaults.h"
#include "src/net/QMLoginUser.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "src/app/api/QMAppEndpoints.h"
#include "tests/support/TestResets.h"
#include "tests/support/app/ApiTest.h"

namespace {

// Teacher-chat messages from a named teacher, stored as the chat stores each one it receives:
// every message counts as unread.
void teacherMessagesArrive(const std::string& teacher, int messages) {
    BVChatWindowModel window;
    window.userID = teacher;
    window.userName = "Teacher " + teacher;
    window.recentMessageContent = "Hello";
    window.timestamp = 100;
    for (int i = 0; i < messages; ++i) BVChatCache::addOrUpdateChatWindow(window);
}


const bool chatCacheReset = TestResets::add("teacher-chat-cache", [] { BVChatCache::resetForTests(); });

class SwitchTest : public ApiTest {
protected:
    // Asks for "shop" and waits for the answer. The throttle decides at once, on the clock the test
    // controls, so when it holds the ask nothing is awaited; otherwise the answer always comes.
    int ask(long interval) {
        auto calls = std::make_shared<int>(0);
        long long lastAsked = QMSwitchApiModel::getLastRequestSwitchApi(std::string("shop"));
        bool held = interval > 0 && lastAsked > 0 && static_cast<long long>(std::floor(Clock::now())) - lastAsked < interval;
        QMSwitchApiModel::requestSwitchApiWithKey(
            "shop", [this, calls](const QMReply<QMSwitchApiModel>& reply) { ++*calls; model = reply.model; },
            [calls](const QMNetReply&) { ++*calls; }, interval);
        if (!held) runUntil([&] { return *calls > 0; });
        return *calls;
    }
    void answer(const Json& data, long status = 1) { api().onEnvelope(QMAppEndpoints::actionHidden, status, "m", data); }
    static bool mark() { return QMSwitchApiModel::getShowNew(std::string("shop")); }
    static bool last() { return QMSwitchApiModel::getLastSwitchApiStatus(std::string("shop")); }
    std::shared_ptr<QMSwitchApiModel> model;
};

TEST_F(SwitchTest, TheMarkFollowsChangesOfTheSwitchAndTheScreenClearsIt) {
    logIn();
    answer({{"key", "shop"}, {"isopen", 1}, {"data", {{"url", "https://shop.example.com"}}}});
    ASSERT_EQ(ask(0), 1);
    EXPECT_EQ(api().last(QMAppEndpoints::actionHidden).param("actionkey"), "shop");
    ASSERT_TRUE(model && model->dataModel);
    EXPECT_EQ(model->dataModel->url, "https://shop.example.com");
    EXPECT_TRUE(last());
    EXPECT_TRUE(mark());
    EXPECT_GT(QMSwitchApiModel::getLastRequestSwitchApi(std::string("shop")), 0);

    QMSwitchApiModel::saveShowNew(std::string("shop"), false);   // the user opened the shop
    ASSERT_EQ(ask(0), 1);                                          // still open: the mark stays off
    EXPECT_FALSE(mark());

    answer({{"key", "shop"}, {"isopen", 0}});
    ASSERT_EQ(ask(0), 1);
    EXPECT_FALSE(last());
    EXPECT_FALSE(mark());

    answer(nullptr);                                               // no data: both off
    QMSwitchApiModel::saveShowNew(std::string("shop"), true);
    ASSERT_EQ(ask(0), 1);
    EXPECT_FALSE(mark());
    EXPECT_FALSE(model);
}

TEST_F(SwitchTest, TheThrottleHoldsAfterAGoodAnswerOnlyAndFailuresStoreNothing) {
    logIn();
    api().fail(QMAppEndpoints::actionHidden, 500);
    ASSERT_EQ(ask(60), 1);                               // a failure starts no throttle
    EXPECT_EQ(QMSwitchApiModel::getLastRequestSwitchApi(std::string("shop")), 0);

    api().clearFaults(QMAppEndpoints::actionHidden);
    answer({{"key", "shop"}, {"isopen", 1}}, 0);         // another status stores nothing
    ASSERT_EQ(ask(60), 1);
    EXPECT_FALSE(model);
    EXPECT_FALSE(mark());
    EXPECT_EQ(QMSwitchApiModel::getLastRequestSwitchApi(std::string("shop")), 0);

    answer({{"key", "shop"}, {"isopen", 1}});
    ASSERT_EQ(ask(60), 1);
    std::size_t asked = api().count(QMAppEndpoints::actionHidden);
    advance(59);
    EXPECT_EQ(ask(60), 0);                               // within a minute: nothing, no callback
    EXPECT_EQ(api().count(QMAppEndpoints::actionHidden), asked);
    advance(1);
    EXPECT_EQ(ask(60), 1);
}

TEST_F(SwitchTest, TheStoredValuesFollowEachChangeAndAreSharedByTheDevicesUsers) {
    logIn("1");
    struct Step {
        int isopen;
        bool userOpensFirst;   // the feature's screen clears the mark before the reply
        bool last, mark;
    };
    const Step steps[] = {
        {0, false, false, false},   // a first NO is the absent value: only the time is stored
        {1, false, true, true},     // NO to YES: the mark comes
        {1, true, true, false},     // opened, still YES: the mark stays off
        {0, false, false, false},   // YES to NO: the mark goes
        {1, false, true, true},     // the next YES brings it back
    };
    for (const auto& s : steps) {
        if (s.userOpensFirst) QMSwitchApiModel::saveShowNew(std::string("shop"), false);
        answer({{"key", "shop"}, {"isopen", s.isopen}});
        ASSERT_EQ(ask(0), 1);
        EXPECT_EQ(last(), s.last) << s.isopen;
        EXPECT_EQ(mark(), s.mark) << s.isopen;
        EXPECT_GT(QMSwitchApiModel::getLastRequestSwitchApi(std::string("shop")), 0);
    }
    // Another user of the device: the same values, and the same throttle.
    logIn("2");
    EXPECT_TRUE(last());
    EXPECT_TRUE(mark());
    EXPECT_EQ(ask(60), 0);
}

class UnreadTest : public ApiTest {};

TEST_F(UnreadTest, CountersLiveUnderTheTypeAndTheUserAndReadZeroWhenLoggedOut) {
    logIn("987");
    EXPECT_EQ(QMMsgUnReadManager::msgModelUserDefKey(7), "kQMMsgUnReadManagerKey7987");
    QMMsgUnReadManager::clearMsgCountWithType(0);        // no entry: none made
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->objectForKey("kQMMsgUnReadManagerKey0987").is_null());
    QMMsgUnReadManager::addMsgCountWithType(0, 3);
    QMMsgUnReadManager::addMsgCountWithType(0, 2);
    EXPECT_EQ(QMMsgUnReadManager::msgCountWithType(0), 5);
    EXPECT_TRUE(QMMsgUnReadManager::needTipMsgAtMeTableBar());
    QMMsgUnReadManager::removeMsgCountWithType(0, 7);
    EXPECT_EQ(QMMsgUnReadManager::msgCountWithType(0), -2);   // not floored
    QMMsgUnReadManager::clearMsgCountWithType(0);
    EXPECT_EQ(QMMsgUnReadManager::msgCountWithType(0), 0);

    // The teacher chat's mark is computed.
    BVChatCache::setCurrentAppUserID("987");
    EXPECT_EQ(QMMsgUnReadManager::msgCountWithType(5), 0);
    teacherMessagesArrive("w1", 2);
    EXPECT_EQ(QMMsgUnReadManager::msgCountWithType(5), 1);

    // Another kind of value under a counter key reads as no entry.
    NSUserDefaults::standardUserDefaults()->setObject(Json("oops"), "kQMMsgUnReadManagerKey0987");
    EXPECT_EQ(QMMsgUnReadManager::msgCountWithType(0), 0);

    // Logged out (the guest): zero for every type, whatever is stored; the guest's own entries
    // are apart from the user's.
    QMMsgUnReadManager::addMsgCountWithType(0, 4);
    QMLoginUser::setAuthToken(Json());
    QMLoginUser::setUserID(Json("-10"));
    EXPECT_EQ(QMMsgUnReadManager::msgCountWithType(0), 0);
    EXPECT_EQ(QMMsgUnReadManager::msgCountWithType(5), 0);
    EXPECT_EQ(QMMsgUnReadManager::msgModelUserDefKey(0), "kQMMsgUnReadManagerKey0-10");
}

TEST_F(UnreadTest, BuildMarksShowOnlyInTheirBuildUntilHidden) {
    logIn("5");
    struct Case { const char* build; bool activity; bool course; };
    for (auto c : {Case{"173", true, false}, Case{"1073", false, true}, Case{"174", false, false}}) {
        setInfo("versionCode", c.build);
        EXPECT_EQ(QMMsgUnReadManager::needShowActivityMsg(), c.activity) << c.build;
        EXPECT_EQ(QMMsgUnReadManager::needShowCourseMsg(), c.course) << c.build;
    }
    setInfo("versionCode", "173");
    EXPECT_TRUE(QMMsgUnReadManager::needTipMsgAtMeTableBar());
    QMMsgUnReadManager::hideActivityMsg();
    EXPECT_FALSE(QMMsgUnReadManager::needShowActivityMsg());
    EXPECT_FALSE(QMMsgUnReadManager::needTipMsgAtMeTableBar());
    QMSwitchApiModel::saveShowNew(std::string("shop"), true);   // the shop's mark lights the dot too
    EXPECT_TRUE(QMMsgUnReadManager::needTipMsgAtMeTableBar());
    setInfo("versionCode", "1073");
    QMMsgUnReadManager::hideCourseMsg();
    EXPECT_FALSE(QMMsgUnReadManager::needShowCourseMsg());
}

TEST(VersionModelTest, AReplyMapsItsFieldsAndLeavesMissingOnesEmpty) {
    auto reply = QMModelAdapter::modelOfClass<QMUpdateHomeVersionModel>(
        Json{{"status", 1}, {"msg", "ok"}, {"data", {{"versioncode", "173"}, {"keyupdate", "1"}}}});
    ASSERT_TRUE(reply && reply->versonModel);
    EXPECT_EQ(reply->status, 1);
    EXPECT_EQ(reply->versonModel->versionCode, "173");
    EXPECT_EQ(reply->versonModel->isKeyupdate, Json("1"));
    EXPECT_FALSE(reply->versonModel->version);
    EXPECT_FALSE(reply->versonModel->info);
    EXPECT_FALSE(reply->versonModel->downloadUrl);
    EXPECT_TRUE(reply->versonModel->timeStamp.is_null());
    EXPECT_TRUE(reply->versonModel->notReviewStatus.is_null());
    EXPECT_TRUE(reply->versonModel->dubbingExpire.is_null());

    auto full = QMModelAdapter::modelOfClass<QMUpdateVerisonModel>(
        Json{{"version", "5.4"}, {"download", "d"}, {"info", "i"}, {"timestamp", 1700000000}, {"needshow", 1},
             {"upload_expire", 30}});
    ASSERT_TRUE(full);
    EXPECT_EQ(full->version, "5.4");
    EXPECT_EQ(full->downloadUrl, "d");
    EXPECT_EQ(full->timeStamp, Json(1700000000));
    EXPECT_EQ(full->notReviewStatus, Json(1));
    EXPECT_EQ(full->dubbingExpire, Json(30));

    auto empty = QMModelAdapter::modelOfClass<QMUpdateHomeVersionModel>(Json{{"status", 1}});
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->versonModel);
}

}  // namespace
