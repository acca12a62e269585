#include "platform/core/Base64.h"
#include "platform/core/Log.h"
#include "platform/store/Keychain.h"
#include "StoreTestSupport.h"

#include <sys/stat.h>

using namespace storetest;

namespace {

class KeychainTest : public SandboxTest {};

unsigned modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

}  // namespace

TEST_F(KeychainTest, StoresReadsAndDeletesItemsByServiceAndAccount) {
    ASSERT_TRUE(Keychain::setPassword("13800138000", "com.larkwell.app", "kUserLoginAccount"));
    ASSERT_TRUE(Keychain::setPassword("pass-1", "com.larkwell.app", "kUserLoginPassword"));
    ASSERT_TRUE(Keychain::setPassword("other", "another.service", "kUserLoginPassword"));
    EXPECT_EQ(Keychain::passwordForService("com.larkwell.app", "kUserLoginAccount"), "13800138000");
    EXPECT_EQ(Keychain::passwordForService("another.service", "kUserLoginPassword"), "other");

    ASSERT_TRUE(Keychain::setPassword("pass-2", "com.larkwell.app", "kUserLoginPassword"));
    EXPECT_EQ(Keychain::passwordForService("com.larkwell.app", "kUserLoginPassword"), "pass-2");
    EXPECT_EQ(Keychain::accountsForService("com.larkwell.app"),
              (std::vector<std::string>{"kUserLoginAccount", "kUserLoginPassword"}));

    EXPECT_TRUE(Keychain::deletePasswordForService("com.larkwell.app", "kUserLoginPassword"));
    NSError error;
    EXPECT_FALSE(Keychain::passwordForService("com.larkwell.app", "kUserLoginPassword", &error).has_value());
    EXPECT_EQ(error.code, errSecItemNotFound);
    error = {};
    EXPECT_FALSE(Keychain::deletePasswordForService("com.larkwell.app", "kUserLoginPassword", &error));
    EXPECT_EQ(error.code, errSecItemNotFound);
    EXPECT_EQ(Keychain::passwordForService("another.service", "kUserLoginPassword"), "other");

    // Bytes of any value, and the empty text, come back as they went in.
    const Bytes binary = {0, 0xff, '\n', 0};
    ASSERT_TRUE(Keychain::setPasswordData(binary, "s", "bin"));
    EXPECT_EQ(Keychain::passwordDataForService("s", "bin"), binary);
    ASSERT_TRUE(Keychain::setPassword("", "s", "empty"));
    EXPECT_EQ(Keychain::passwordForService("s", "empty"), "");
}

TEST_F(KeychainTest, TheFilesHoldNoPlaintextAndOnlyTheOwnerMayReadThem) {
    const std::string secret = "hunter2-very-secret-password";
    const std::string account = "kUserInfoAuthToken";
    ASSERT_TRUE(Keychain::setPassword(secret, "com.larkwell.app", account));

    const std::string store = Keychain::storePath();
    const std::string key = Keychain::keyPath();
    EXPECT_EQ(store.rfind(home_, 0), 0u);
    const std::string both = readFile(store) + readFile(key);
    ASSERT_FALSE(readFile(store).empty());
    for (const std::string& needle : {secret, std::string("very-secret"), Base64::encode(secret),
                                      Base64::encode(secret).substr(0, 12), account, std::string("com.larkwell.app")}) {
        EXPECT_EQ(both.find(needle), std::string::npos) << needle;
    }
    EXPECT_EQ(modeOf(store), 0600u);
    EXPECT_EQ(modeOf(key), 0600u);

    // Storing again keeps the modes (the file is replaced, not rewritten in place).
    ASSERT_TRUE(Keychain::setPassword("x", "com.larkwell.app", "other"));
    EXPECT_EQ(modeOf(store), 0600u);
}

TEST_F(KeychainTest, ASecondProcessSeesTheItems) {
    if (childRole() == "reader") {
        EXPECT_EQ(Keychain::passwordForService("svc", "acct"), "value");
        EXPECT_TRUE(Keychain::setPassword("from child", "svc", "child"));
        return;
    }
    ASSERT_TRUE(Keychain::setPassword("value", "svc", "acct"));
    ASSERT_EQ(runChild("reader"), 0);
    EXPECT_EQ(Keychain::passwordForService("svc", "child"), "from child");
}

TEST_F(KeychainTest, ADamagedStoreOrALostKeyStartsEmptyWithoutCrashing) {
    ASSERT_TRUE(Keychain::setPassword("v", "svc", "acct"));
    const std::string store = Keychain::storePath();

    // One flipped byte: the store no longer authenticates.
    std::string bytes = readFile(store);
    bytes[bytes.size() / 2] ^= 0x01;
    writeFile(store, bytes);
    NSError error;
    EXPECT_FALSE(Keychain::passwordForService("svc", "acct", &error).has_value());
    EXPECT_EQ(error.code, errSecItemNotFound);
    EXPECT_EQ(readFile(store + ".corrupt"), bytes);
    ASSERT_TRUE(Keychain::setPassword("v2", "svc", "acct"));
    EXPECT_EQ(Keychain::passwordForService("svc", "acct"), "v2");

    // The key is lost: the old store cannot be opened any more.
    fs::remove(Keychain::keyPath());
    EXPECT_FALSE(Keychain::passwordForService("svc", "acct").has_value());
    ASSERT_TRUE(Keychain::setPassword("v3", "svc", "acct"));
    EXPECT_EQ(Keychain::passwordForService("svc", "acct"), "v3");

    // A damaged key file is replaced by a new key.
    writeFile(Keychain::keyPath(), "short");
    EXPECT_FALSE(Keychain::passwordForService("svc", "acct").has_value());
    ASSERT_TRUE(Keychain::setPassword("v4", "svc", "acct"));
    EXPECT_EQ(Keychain::passwordForService("svc", "acct"), "v4");

    // Not a keychain file at all.
    writeFile(store, "plain text");
    EXPECT_FALSE(Keychain::passwordForService("svc", "acct").has_value());
}

TEST_F(KeychainTest, AnItemNeedsAServiceOrAnAccount) {
    NSError error;
    EXPECT_FALSE(Keychain::setPassword("v", "", "", &error));
    EXPECT_EQ(error.code, errSecParam);
}

TEST_F(KeychainTest, NothingStoredEverReachesTheLog) {
    std::string logged;
    Log::setSink([&](LogLevel, const std::string& message) { logged += message + "\n"; });
    const std::string secret = "refresh-token-abc123";
    ASSERT_TRUE(Keychain::setPassword(secret, "svc", "kUserInfoRefreshToken"));
    EXPECT_EQ(Keychain::passwordForService("svc", "kUserInfoRefreshToken"), secret);
    // Damage makes the keychain log its trouble, still without contents.
    writeFile(Keychain::storePath(), readFile(Keychain::storePath()) + "x");
    EXPECT_FALSE(Keychain::passwordForService("svc", "kUserInfoRefreshToken").has_value());
    Log::setSink({});
    EXPECT_NE(logged.find("keychain"), std::string::npos);
    EXPECT_EQ(logged.find(secret), std::string::npos);
    EXPECT_EQ(logged.find("abc123"), std::string::npos);
}
