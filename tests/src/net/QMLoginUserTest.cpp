#include "platform/core/Json.h"
#include "platform/store/FileIO.h"
#include "platform/store/Keychain.h"
#include "platform/store/NSUserDefaults.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMNetworkSettings.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

namespace {

using LoginUserTest = ApiTest;

std::shared_ptr<NSUserDefaults> defaults() { return NSUserDefaults::standardUserDefaults(); }

bool inKeychain(const std::string& key) {
    return Keychain::passwordForService(QMNetworkSettings::keychainService(), key).has_value();
}

TEST_F(LoginUserTest, TokensAndProfileNamesGoToTheKeychainAndTheRestToUserDefaults) {
    QMLoginUser::setAuthToken("secret-token");
    QMLoginUser::setRefreshToken("refresh");
    QMLoginUser::setNickname("Lin");
    QMLoginUser::setUploadPicToken("pic");
    QMLoginUser::setUserID("1001");
    QMLoginUser::setAvatar("http://a/b.png");

    EXPECT_TRUE(inKeychain("kUserInfoAuthToken"));
    EXPECT_TRUE(inKeychain("kUserInfoRefreshToken"));
    EXPECT_TRUE(inKeychain("kUserInfoNickname"));
    EXPECT_TRUE(inKeychain("kUserInfoUploadPicToken"));
    EXPECT_TRUE(defaults()->objectForKey("kUserInfoAuthToken").is_null());
    EXPECT_EQ(defaults()->stringForKey("kUserInfoUserID"), "1001");
    EXPECT_EQ(defaults()->stringForKey("kUserInfoAvatar"), "http://a/b.png");
    EXPECT_FALSE(inKeychain("kUserInfoUserID"));
    EXPECT_EQ(QMLoginUser::authToken(), "secret-token");

    // Nothing secret is left in the clear on disk.
    auto prefs = defaults()->filePath();
    std::string all;
    for (const auto& path : {prefs, Keychain::storePath()}) {
        if (auto text = FileIO::readText(path)) all += *text;
    }
    EXPECT_EQ(all.find("secret-token"), std::string::npos);
}

TEST_F(LoginUserTest, NullRemovesAndNumbersKeepTheirKind) {
    QMLoginUser::setUserID(Json(4321));
    EXPECT_TRUE(QMLoginUser::objectFromUserDefaultsKey("kUserInfoUserID").is_number_integer());
    EXPECT_EQ(QMLoginUser::userID(), "4321");
    QMLoginUser::setAuthTokenExpire(Json(1772416800));
    EXPECT_TRUE(QMLoginUser::objectFromKeyChainKey("kUserInfoAuthTokenExpire").is_number_integer());

    QMLoginUser::setUserID(Json());
    QMLoginUser::setAuthTokenExpire(Json());
    EXPECT_EQ(QMLoginUser::userID(), std::nullopt);
    EXPECT_EQ(QMLoginUser::authTokenExpire(), std::nullopt);
    EXPECT_FALSE(inKeychain("kUserInfoAuthTokenExpire"));

    QMLoginUser::setSex(2);
    EXPECT_EQ(QMLoginUser::sex(), 2);
    QMLoginUser::saveToUserDefaultsObject(Json(), "kUserInfoSex");
    EXPECT_EQ(QMLoginUser::sex(), 0);
}

TEST_F(LoginUserTest, AccountTypeIsAPlainContainmentTest) {
    EXPECT_FALSE(QMLoginUser::isUserType(1));
    struct Case {
        Json stored;
        long n;
        bool expected;
    } cases[] = {{"10", 1, true}, {"10", 0, true}, {"21", 1, true}, {"5", 1, false}, {Json(15), 5, true}, {"", 0, false}};
    for (const auto& c : cases) {
        QMLoginUser::setType(c.stored);
        EXPECT_EQ(QMLoginUser::isUserType(c.n), c.expected) << c.stored.dump() << " " << c.n;
    }
}

TEST_F(LoginUserTest, AValueLeftInUserDefaultsMovesIntoTheKeychainOnFirstRead) {
    defaults()->setObject("old-token", "kUserInfoAuthToken");
    defaults()->synchronize();
    EXPECT_EQ(QMLoginUser::authToken(), "old-token");
    EXPECT_TRUE(inKeychain("kUserInfoAuthToken"));
    EXPECT_TRUE(defaults()->objectForKey("kUserInfoAuthToken").is_null());
    EXPECT_EQ(QMLoginUser::authToken(), "old-token");
}

TEST_F(LoginUserTest, EveryWriteIsOnDiskAtOnce) {
    QMLoginUser::setUserID("1001");
    QMLoginUser::setSex(1);
    NSUserDefaults reopened(defaults()->filePath());
    EXPECT_EQ(reopened.stringForKey("kUserInfoUserID"), "1001");
    EXPECT_EQ(reopened.integerForKey("kUserInfoSex"), 1);
}

TEST_F(LoginUserTest, LoginAccountAndPasswordLiveInTheKeychain) {
    QMLoginUser::setuserLoginAcount("13800000000");
    QMLoginUser::setuserLoginPassword("pa55word");
    EXPECT_EQ(QMLoginUser::userLoginAcount(), "13800000000");
    EXPECT_EQ(QMLoginUser::userLoginPassword(), "pa55word");
    EXPECT_TRUE(defaults()->objectForKey("kUserLoginPassword").is_null());
    QMLoginUser::setuserLoginPassword(std::nullopt);
    EXPECT_EQ(QMLoginUser::userLoginPassword(), std::nullopt);
}

}  // namespace
