#include "platform/core/Json.h"
#include "platform/store/NSUserDefaults.h"
#include "src/foundation/log/QMLogBufferManager.h"
#include "src/foundation/log/QMLogModel.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVCallKitAccount.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVJustalkLoginHandler.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVVideoTalkSDKManager.h"
#include "src/net/QMBasicURLModel.h"
#include "src/net/QMCallKitAccount.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMNetWorkManager.h"
#include "src/foundation/store/QMiOSCache.h"
#include "src/net/api/QMNetEndpoints.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

namespace {

// The call library is the manager's kit account, as the app installs it at launch.
class LoginManagerTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        BVCallKitAccount::install();
    }
    void TearDown() override {
        QMCallKitAccount::install(nullptr);
        ApiTest::TearDown();
    }
};

QMLoginManager& loginManager() { return QMLoginManager::sharedManager(); }

Json loginReply() {
    return {{"uid", 1001},          {"uc_id", "77"},          {"nickname", "Lin"},
            {"avatar", "http://a"}, {"email", "l@x.cn"},      {"type", "10"},
            {"rank", 12},           {"auth_token", "tok"},    {"rong_token", "rong"},
            {"user_number", 88001}, {"refresh_token", "ref"}, {"endtime", 1900000000},
            {"upload_token", "up"}, {"video_upload_token", "vup"}, {"upload_msgtoken", "mup"},
            {"upload_pictoken", "pup"}, {"msglog_url", "http://m"}, {"cover", "http://c"},
            {"area", "上海"},       {"mobile", "138****0000"}, {"school", 5},
            {"school_str", "一中"}, {"birthday", "2001-02-03"}, {"sex", 2},
            {"signature", "hi"},    {"campus", "东"},          {"tch_id", "t9"},
            {"img_url", "http://i"}, {"station", 3},           {"typeid", 4},
            {"identity", 1}};
}

TEST_F(LoginManagerTest, LoginStateNeedsAUserIdAndAToken) {
    struct Case {
        Json uid;
        Json token;
        bool loggedIn;
    } cases[] = {{"-10", Json(), false}, {"1001", "", true}, {"1001", "tok", true}, {Json(), "tok", false},
                 {Json(5), "t", true}};
    for (const auto& c : cases) {
        QMLoginUser::setUserID(c.uid);
        QMLoginUser::setAuthToken(c.token);
        EXPECT_EQ(loginManager().hasLogin(), c.loggedIn) << c.uid.dump() << " " << c.token.dump();
    }
}

TEST_F(LoginManagerTest, ALoginReplyIsCopiedIntoTheStore) {
    loginManager().updateUserInfo(loginReply());
    EXPECT_EQ(QMLoginUser::objectFromUserDefaultsKey("kUserInfoUserID"), 1001);   // kept as a number
    EXPECT_EQ(QMLoginUser::userID(), "1001");
    EXPECT_EQ(QMLoginUser::authToken(), "tok");
    EXPECT_EQ(QMLoginUser::peiyinRank(), "12");
    EXPECT_TRUE(QMLoginUser::objectFromKeyChainKey("kTovimoNumber").is_string());
    EXPECT_EQ(QMLoginUser::peiyinNumber(), "88001");
    EXPECT_EQ(QMLoginUser::uploadPicToken(), "pup");
    EXPECT_EQ(QMLoginUser::schoolName(), "一中");
    EXPECT_EQ(QMLoginUser::sex(), 2);
    EXPECT_EQ(QMLoginUser::userStationInfoIdentity(), 3);
    EXPECT_EQ(QMLoginUser::userSchoolInfoIdentity(), 4);
    EXPECT_EQ(QMLoginUser::userSchoolIdentity(), 1);
    EXPECT_TRUE(loginManager().hasLogin());

    // A later reply without some fields removes them; integers fall back to 0.
    Json sparse = loginReply();
    for (const char* key : {"rank", "user_number", "sex", "identity", "cover"}) sparse.erase(key);
    loginManager().updateUserInfo(sparse);
    EXPECT_EQ(QMLoginUser::peiyinRank(), std::nullopt);
    EXPECT_EQ(QMLoginUser::peiyinNumber(), std::nullopt);
    EXPECT_EQ(QMLoginUser::cover(), std::nullopt);
    EXPECT_EQ(QMLoginUser::sex(), 0);
    EXPECT_EQ(QMLoginUser::userSchoolIdentity(), 0);

    loginManager().updateUserInfo(Json::array({1, 2}));   // not a dictionary: nothing happens
    EXPECT_EQ(QMLoginUser::authToken(), "tok");
}

TEST_F(LoginManagerTest, LogoutRemovesTheLoginAndKeepsThePhoneLoginAndChatPeer) {
    loginManager().updateUserInfo(loginReply());
    QMLoginUser::setPhone("13800000000");
    QMLoginUser::setuserLoginAcount("13800000000");
    QMLoginUser::setuserLoginPassword("pa55word");
    QMLoginUser::setChatPeerNickname("peer");
    QMLoginUser::setChatPeerAvatar("http://p");
    loginManager().loginJusTalk();
    ASSERT_TRUE(BVVideoTalkSDKManager::shareInstance()->currentAccount());

    loginManager().logout();
    for (auto value : {QMLoginUser::userID(), QMLoginUser::commonUId(), QMLoginUser::authToken(),
                       QMLoginUser::refreshToken(), QMLoginUser::authTokenExpire(), QMLoginUser::uploadToken(),
                       QMLoginUser::uploadVideoToken(), QMLoginUser::uploadMessageToken(),
                       QMLoginUser::uploadPicToken(), QMLoginUser::rongToken(), QMLoginUser::nickname(),
                       QMLoginUser::mobile(), QMLoginUser::imageURL(), QMLoginUser::teacherID()}) {
        EXPECT_EQ(value, std::nullopt);
    }
    EXPECT_EQ(QMLoginUser::sex(), 0);
    EXPECT_EQ(QMLoginUser::userSchoolIdentity(), -1);
    EXPECT_EQ(QMLoginUser::userStationInfoIdentity(), -1);
    EXPECT_EQ(QMLoginUser::userSchoolInfoIdentity(), -1);
    EXPECT_EQ(QMLoginUser::phone(), "13800000000");
    EXPECT_EQ(QMLoginUser::userLoginAcount(), "13800000000");
    EXPECT_EQ(QMLoginUser::userLoginPassword(), "pa55word");
    EXPECT_EQ(QMLoginUser::chatPeerNickname(), "peer");
    EXPECT_EQ(QMLoginUser::chatPeerAvatar(), "http://p");
    EXPECT_FALSE(BVVideoTalkSDKManager::shareInstance()->currentAccount());
    // The kit account is remembered for a later sign-in, not the bare user id.
    EXPECT_EQ(BVJustalkLoginHandler::logoutJustalkUid(), "tm_1001_77");

    QMLoginUser::logout();   // the store's own logout writes the guest id
    EXPECT_EQ(QMLoginUser::userID(), "-10");
    EXPECT_FALSE(loginManager().hasLogin());
}

TEST_F(LoginManagerTest, TheCallKitGetsACommonIdOnlyWhenItIsAPositiveNumber) {
    struct Case {
        Json ucid;
        std::string sent;
    } cases[] = {{"0", "0"}, {"-3", "0"}, {"", "0"}, {Json(), "0"}, {"abc", "0"}, {"42", "42"}, {Json(9), "9"}};
    for (const auto& c : cases) {
        QMLoginUser::setUserID("1001");
        QMLoginUser::setCommonUId(c.ucid);
        loginManager().loginJusTalk();
        EXPECT_EQ(BVVideoTalkSDKManager::shareInstance()->currentUcid(), c.sent) << c.ucid.dump();
    }
    EXPECT_EQ(BVVideoTalkSDKManager::shareInstance()->currentAccount(), "tm_1001_9");
    auto buffered = QMLogBufferManager::sharedManager()->bufferArray;
    // The facade's record (the kit sign-in writes its own under "loginHandler").
    std::erase_if(buffered, [](const auto& m) { return m->module != "BVVideoTalkSDKManager"; });
    ASSERT_FALSE(buffered.empty());
    EXPECT_EQ(buffered.back()->action, "loadAVSDKConfigWithUid:ucid:");
    EXPECT_EQ(buffered.back()->module, "BVVideoTalkSDKManager");
    EXPECT_EQ(buffered.back()->flowID, "tm_1001_9");
    EXPECT_EQ(buffered.back()->seriesNum, 1);

    BVVideoTalkSDKManager::Logout();
    QMLoginUser::setUserID(Json());
    loginManager().loginJusTalk();
    EXPECT_FALSE(BVVideoTalkSDKManager::shareInstance()->currentAccount());
}

TEST_F(LoginManagerTest, WithoutAKitAccountLoginAndLogoutLeaveTheKitAlone) {
    loginManager().updateUserInfo(loginReply());
    loginManager().loginJusTalk();
    ASSERT_TRUE(BVVideoTalkSDKManager::shareInstance()->currentAccount());

    QMCallKitAccount::install(nullptr);
    loginManager().logout();
    EXPECT_EQ(BVVideoTalkSDKManager::shareInstance()->currentAccount(), "tm_1001_77");
    QMLoginUser::setUserID("1002");
    loginManager().loginJusTalk();
    EXPECT_EQ(BVVideoTalkSDKManager::shareInstance()->currentAccount(), "tm_1001_77");
}

TEST_F(LoginManagerTest, TheResponseCacheIsEmptiedOncePerVersion) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    auto seed = [] { QMiOSCache::setObject(QMResponseData::fromJSON("cached"), "k"); };
    auto cached = [] { return QMiOSCache::objectForKey("k").has_value(); };
    struct Case {
        Json storedVersion;
        bool flag;
        bool emptied;
    } cases[] = {{Json(), false, true}, {"5.3.0", false, true}, {"5.2.9", true, true}, {"5.3.0", true, false}};
    for (const auto& c : cases) {
        seed();
        defaults->setObject(c.storedVersion, kLastClearCacheVersion);
        defaults->setBool(c.flag, kLastDidClearCache);
        loginManager().forceLogoutByFristLoadApp();
        EXPECT_EQ(cached(), !c.emptied) << c.storedVersion.dump() << " " << c.flag;
        EXPECT_EQ(defaults->stringForKey(kLastClearCacheVersion), "5.3.0");
        EXPECT_TRUE(defaults->boolForKey(kLastDidClearCache));
    }
}

TEST_F(LoginManagerTest, ANewVersionFindsTheCachedPageAndEveryOtherObjectCacheEntryGone) {
    logIn("1001");
    const std::string url = QMAPIGenerate::sharedInstance()->API("home_index").value_or("");
    api().onEnvelope("home_index", 1, "ok", {{"title", "page of the old version"}});
    auto answersFromCache = [&] {
        int calls = 0;
        QMNetWorkManager::sharedInstance()->GET(url, true, Json::object(), nullptr,
                                                [&](long, const QMNetMessage&, const QMResponseData&) { ++calls; },
                                                nullptr);
        const bool served = calls == 1;   // answered before the request went out
        EXPECT_TRUE(runUntil([&] { return calls == (served ? 2 : 1); }));
        return served;
    };
    answersFromCache();
    ASSERT_TRUE(answersFromCache());   // the page is cached
    QMiOSCache::setObject(QMResponseData::fromJSON(Json{{"ad_id", 9}}), "kQMAdvertHomeFullScreenDicName");

    // The next launch runs a new version: the old one emptied the cache under "5.2.9".
    NSUserDefaults::standardUserDefaults()->setString("5.2.9", kLastClearCacheVersion);
    NSUserDefaults::standardUserDefaults()->setBool(true, kLastDidClearCache);
    QMiOSCache::clearMemoryForTests();
    loginManager().forceLogoutByFristLoadApp();
    EXPECT_FALSE(QMiOSCache::objectForKey("kQMAdvertHomeFullScreenDicName"));
    api().onEnvelope("home_index", 1, "ok", {{"title", "page of the new version"}});
    EXPECT_FALSE(answersFromCache());
    // Logging out keeps what the cache holds: its keys already name the user.
    QMLoginUser::logout();
    logIn("1001");
    EXPECT_TRUE(answersFromCache());
}

TEST_F(LoginManagerTest, PageUrlsAreKeptOnlyFromASuccessfulReply) {
    api().onEnvelope(QMNetEndpoints::basicHtml5, 1, "ok", {{"help_url", "https://h"}, {"sign_url", "https://s"}});
    long status = -1;
    loginManager().queryBasicUrlWithSuccess([&](const QMReply<QMBasicURLModel>& r) { status = r.status; }, nullptr);
    ASSERT_TRUE(runUntil([&] { return status != -1; }));
    ASSERT_TRUE(loginManager().basicURLModel());
    EXPECT_EQ(loginManager().basicURLModel()->clockInRuleUrl, "https://s");

    api().onEnvelope(QMNetEndpoints::basicHtml5, 0, "nope", {{"help_url", "https://other"}});
    status = -1;
    loginManager().queryBasicUrlWithSuccess([&](const QMReply<QMBasicURLModel>& r) { status = r.status; }, nullptr);
    ASSERT_TRUE(runUntil([&] { return status != -1; }));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(loginManager().basicURLModel()->help_url, "https://h");

    api().fail(path("basic_html5"), 500);
    bool failed = false;
    loginManager().queryBasicUrlWithSuccess(nullptr, [&](const QMNetReply& r) { failed = r.error.has_value(); });
    ASSERT_TRUE(runUntil([&] { return failed; }));
    EXPECT_EQ(loginManager().basicURLModel()->help_url, "https://h");
}

TEST_F(LoginManagerTest, ProcessValuesAndTheLastLoginKind) {
    loginManager().saveLoginSuccessType("微信登录");
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey(kLastLoginUserDefaultsKey), "微信登录");
    EXPECT_EQ(loginManager().uniqID(), loginManager().uniqID());
    EXPECT_EQ(loginManager().uniqID().size(), 36u);

    int lookups = 0;
    loginManager().setIpAddressLookup([&] { ++lookups; });
    loginManager().setIpAddress(std::nullopt);
    EXPECT_EQ(loginManager().getIpAddress(), std::nullopt);
    EXPECT_EQ(lookups, 1);
    loginManager().setIpAddress("1.2.3.4");
    EXPECT_EQ(loginManager().getIpAddress(), "1.2.3.4");
    EXPECT_EQ(lookups, 1);
    loginManager().setIpAddressLookup(nullptr);
}

}  // namespace
