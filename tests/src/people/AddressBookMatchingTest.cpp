// The address-book matcher: which numbers and names are usable, when the book is uploaded,
// the upload as the server reads it with its private key, the DES reply matched against the
// contacts, the lists restored after a restart and forgotten at logout, and the notice.
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/store/FileIO.h"
#include "platform/store/Keychain.h"
#include "platform/store/NSFileManager.h"
#include "src/net/QMNetworkSettings.h"
#include "src/people/api/QMAddressBookFriendModel.h"
#include "src/people/api/QMAddressBookManager.h"
#include "src/people/api/QMAddressBookModel.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "tests/src/people/AddressBookFixture.h"
#include "tests/support/app/ApiTest.h"

#include <atomic>
#include <cmath>
#include <mutex>

namespace {

class AddressBookMatchingTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        logIn("1001");
        installKeys(AddressBookKeys::bits1024());
        notices = NSNotificationCenter::defaultCenter().addObserver(kQMAddressBookNewFriendsDidChangeNotification,
                                                                  [this](const NSNotification&) { ++noticeCount; });
        Log::setSink([this](LogLevel, const std::string& line) {
            std::lock_guard lock(logMutex);
            logLines.push_back(line);
        });
    }
    void TearDown() override {
        Log::setSink(nullptr);
        notices.reset();
        QMAddressBookManager::waitForPendingWrites();
        ApiTest::TearDown();
    }

    void installKeys(const AddressBookKeys& k) {
        keys = &k;
        FileIO::writeFileAtomically(bundlePath() + "/rsapublic_key.der", k.certificate);
    }
    // The server answers every upload with these registered users, "follw_users" naming the
    // ones the viewer follows, encrypted with the upload's own key.
    void serveMatches(const Json& members, const Json& followed = Json::array()) {
        api().on(QMPeopleEndpoints::matchContacts, [this, members, followed](const RecordedRequest& request, LoopbackResponse& response) {
            auto upload = readUpload(*keys, request.param("contacts"));
            {
                std::lock_guard lock(uploadsMutex);
                uploads.push_back(upload);
            }
            const std::string key = stringValue(jsonAt(upload.json, "client_key"));
            const Json reply{{"follw_users", followed}, {"contacts_members", members}};
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", encryptReply(reply, key)));
        });
    }
    ReceivedUpload upload(std::size_t index) {
        // The server counts a request before its handler has kept the upload: wait for the upload.
        runUntil([&] {
            std::lock_guard lock(uploadsMutex);
            return index < uploads.size();
        });
        std::lock_guard lock(uploadsMutex);
        return index < uploads.size() ? uploads[index] : ReceivedUpload{};
    }
    static std::string flag() {
        return Keychain::passwordForService(QMNetworkSettings::keychainService(), kLastUploadAddressBooksSuccess).value_or("");
    }
    static void setFlag(const std::string& value) {
        Keychain::setPassword(value, QMNetworkSettings::keychainService(), kLastUploadAddressBooksSuccess);
    }
    bool logged(const std::string& fragment) {
        std::lock_guard lock(logMutex);
        for (const auto& line : logLines)
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }
    static bool fileExists(const std::string& path) { return NSFileManager::defaultManager()->fileExistsAtPath(path); }
    static std::vector<std::string> names(const QMAddressBookManager::Contacts& contacts) {
        std::vector<std::string> out;
        for (const auto& c : contacts) out.push_back(c->displayName);
        return out;
    }
    static std::vector<std::string> ids(const QMAddressBookManager::Friends& users) {
        std::vector<std::string> out;
        for (const auto& u : users) out.push_back(u->identifiter);
        return out;
    }
    // Three contacts: 张三 and 李四 use the app (李四 already followed), 王五 does not; two
    // more are left out (no usable number; no name at all).
    void addFamily() {
        AddressBookTestHandle::addPerson(contact("张", "三", {"138-1234-5678"}));
        AddressBookTestHandle::addPerson(contact("李", "四", {"+8613900000000", "010-1234567"}));
        AddressBookTestHandle::addPerson(contact("王", "五", {"138 0000 1111"}));
        AddressBookTestHandle::addPerson(contact("赵", "六", {"8613700000000"}));
        AddressBookTestHandle::addPerson(contact("", "", {"13600000000"}));
    }
    void matchFamily() {
        serveMatches(Json::array({member("501", "13812345678"), member("502", "13900000000", "老李")}), Json::array({"502"}));
        AddressBookTestHandle::setAuthorizationStatus(kABAuthorizationStatusNotDetermined);
        AddressBookTestHandle::setAccessAnswer(true);
        addFamily();
        QMAddressBookManager::sharedManager()->loadAllPeople();
        ASSERT_TRUE(runUntil([&] { return flag() == "1" && noticeCount > 0; }));
        QMAddressBookManager::waitForPendingWrites();
    }

    const AddressBookKeys* keys = nullptr;
    NSNotificationToken notices;
    std::atomic<int> noticeCount{0};
    std::mutex uploadsMutex, logMutex;
    std::vector<ReceivedUpload> uploads;
    std::vector<std::string> logLines;
};

TEST_F(AddressBookMatchingTest, PhoneNumbersNormaliseOrAreRejected) {
    const std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> cases = {
        {"13812345678", "13812345678"},   {"+8613812345678", "13812345678"}, {"138-1234-5678", "13812345678"},
        {"138 1234 5678", "13812345678"}, {"+86 138 1234 5678", std::nullopt}, {"8613812345678", std::nullopt},
        {"(138) 1234 5678", std::nullopt}, {"1381234567", std::nullopt},     {"1381234-567", "1381234567"},
        {std::nullopt, std::nullopt},     {"", std::nullopt},                 {"138\t1234\t5678", "138\t1234\t5678"},
    };
    for (const auto& [raw, normalised] : cases)
        EXPECT_EQ(QMAddressBookManager::checkValidPhoneNumber(raw), normalised) << raw.value_or("(nil)");
}

TEST_F(AddressBookMatchingTest, ContactNamesComeFromTheNamePartsThenNicknameThenOrganisation) {
    struct Case { const char *last, *middle, *first, *nick, *org, *name; };
    const Case cases[] = {{"张", "", "三", "", "", "张三"},  {"Smith", "J", "Ann", "", "", "SmithJAnn"},
                          {"", "", "", "三儿", "公司", "三儿"}, {"", "", "", "", "英语公司", "英语公司"},
                          {"", "", "", "", "", ""}};
    for (const auto& c : cases) EXPECT_EQ(QMAddressBookManager::contactName(c.last, c.middle, c.first, c.nick, c.org), c.name);
}

TEST_F(AddressBookMatchingTest, FirstUseUploadsTheUsableContactsAndKeepsTheUnfollowedUsersAndTheOtherContacts) {
    matchFamily();
    auto manager = QMAddressBookManager::sharedManager();
    EXPECT_EQ(manager->authStatus, kABAuthorizationStatusAuthorized);

    // The server reads exactly the usable contacts, with this upload's key, pretty-printed.
    ASSERT_EQ(api().count(QMPeopleEndpoints::matchContacts), 1u);
    const auto sent = upload(0);
    const std::string key = stringValue(jsonAt(sent.json, "client_key"));
    EXPECT_EQ(key.size(), 8u);
    EXPECT_EQ(key, manager->clientKey);
    EXPECT_NE(sent.text.find('\n'), std::string::npos);
    const Json expected{{"client_key", key},
                        {"type", "1"},
                        {"contacts", Json::array({{{"n", "张三"}, {"m", {"13812345678"}}},
                                                  {{"n", "李四"}, {"m", {"13900000000"}}},
                                                  {{"n", "王五"}, {"m", {"13800001111"}}}})}};
    EXPECT_EQ(sent.json, expected);
    EXPECT_EQ(manager->lastUploadCount, 3);

    // 张三 uses the app and is not followed: he lends his contact name to the empty
    // "realname"; 李四 is followed; 王五 stays a contact.
    ASSERT_EQ(ids(manager->unFollows()), std::vector<std::string>{"501"});
    EXPECT_EQ(manager->unFollows()[0]->displayName, "张三");
    EXPECT_EQ(manager->unFollows()[0]->isVIP, 1);
    EXPECT_EQ(names(manager->addressBooks()), std::vector<std::string>{"王五"});
    EXPECT_TRUE(fileExists(QMAddressBookManager::contactsFilePath()));
    EXPECT_TRUE(fileExists(QMAddressBookManager::unfollowsFilePath()));
    EXPECT_EQ(noticeCount, 1);
}

TEST_F(AddressBookMatchingTest, TheUploadIsCutIntoKeySizedBlocks) {
    serveMatches(Json::array());
    AddressBookTestHandle::setAuthorizationStatus(kABAuthorizationStatusAuthorized);
    struct Case { const AddressBookKeys* keys; int people; std::size_t blocks; };
    // A short upload fits one 2048-bit block (245 bytes); many contacts take several 1024-bit
    // blocks of 117 bytes.
    const Case cases[] = {{&AddressBookKeys::bits2048(), 1, 1}, {&AddressBookKeys::bits1024(), 12, 0}};
    for (const auto& c : cases) {
        installKeys(*c.keys);
        QMAddressBookManager::resetSharedManagerForTests();
        AddressBookTestHandle::reset();
        AddressBookTestHandle::setAuthorizationStatus(kABAuthorizationStatusAuthorized);
        for (int i = 0; i < c.people; ++i) AddressBookTestHandle::addPerson(contact("张", std::to_string(i), {"1380000" + std::to_string(1000 + i)}));
        const std::size_t before = api().count(QMPeopleEndpoints::matchContacts);
        QMAddressBookManager::sharedManager()->loadAllPeople();
        ASSERT_TRUE(runUntil([&] { return api().count(QMPeopleEndpoints::matchContacts) == before + 1; }));
        const auto sent = upload(before);
        const std::size_t k = c.keys->privateKey->blockSize(), chunk = k - 11;
        const std::size_t blocks = (sent.text.size() + chunk - 1) / chunk;
        if (c.blocks) EXPECT_EQ(blocks, c.blocks);
        else EXPECT_GT(blocks, 1u);
        EXPECT_EQ(sent.blocks, blocks);
        EXPECT_EQ(sent.base64.size(), 4 * ((blocks * k + 2) / 3));
        EXPECT_EQ(jsonAt(sent.json, "contacts").size(), static_cast<std::size_t>(c.people));
        ASSERT_TRUE(runUntil([&] { return flag() == "1"; }));
    }
}

TEST_F(AddressBookMatchingTest, ABookThatChangedByFewerThanFiveContactsIsNotUploadedAgain) {
    serveMatches(Json::array());
    struct Case { long long last; int people; bool uploads; };
    // (The loopback server takes form bodies up to 8 KB, so the book stays small.)
    const Case cases[] = {{20, 16, false}, {20, 24, false}, {20, 15, true}, {20, 25, true}, {0, 2, true}};
    for (const auto& c : cases) {
        QMAddressBookManager::resetSharedManagerForTests();
        AddressBookTestHandle::reset();
        AddressBookTestHandle::setAuthorizationStatus(kABAuthorizationStatusAuthorized);
        for (int i = 0; i < c.people; ++i) AddressBookTestHandle::addPerson(contact("李", std::to_string(i), {"1390000" + std::to_string(1000 + i)}));
        setFlag("1");
        auto manager = QMAddressBookManager::sharedManager();
        manager->lastUploadCount = c.last;
        auto book = ABAddressBookCreateWithOptions(nullptr);
        const std::size_t before = api().count(QMPeopleEndpoints::matchContacts);
        manager->copyAddressBook(*book);
        runUntilIdle();
        EXPECT_EQ(manager->addressBooks().size(), static_cast<std::size_t>(c.people));
        EXPECT_EQ(manager->lastUploadCount, c.uploads ? c.people : c.last) << c.last << " -> " << c.people;
        if (c.uploads) { ASSERT_TRUE(runUntil([&] { return api().count(QMPeopleEndpoints::matchContacts) >= before + 1; })) << c.people; }
    }
}

TEST_F(AddressBookMatchingTest, ARestartRestoresBothListsAndReadsTheBookOnlyWhenItChanges) {
    matchFamily();
    QMAddressBookManager::resetSharedManagerForTests();   // a new process
    noticeCount = 0;
    auto manager = QMAddressBookManager::sharedManager();
    manager->loadAllPeople();
    manager->loadAllPeople();
    EXPECT_EQ(ids(manager->unFollows()), std::vector<std::string>{"501"});
    EXPECT_EQ(manager->unFollows()[0]->displayName, "张三");
    EXPECT_EQ(manager->unFollows()[0]->fans, 12);
    EXPECT_EQ(manager->unFollows()[0]->isVIP, 0);   // not kept in the file
    EXPECT_EQ(names(manager->addressBooks()), std::vector<std::string>{"王五"});
    EXPECT_EQ(manager->lastUploadCount, 1);
    EXPECT_EQ(noticeCount, 4);   // one per list, per call
    runUntilIdle();
    EXPECT_EQ(api().count(QMPeopleEndpoints::matchContacts), 1u);

    // A change of the book is read once, however often the screen started the matcher.
    AddressBookTestHandle::addPerson(contact("孙", "七", {"13500000000"}));
    runUntilIdle();
    int callbacks = 0;
    {
        std::lock_guard lock(logMutex);
        for (const auto& line : logLines) callbacks += line.find("registerAddressBookDidChange addressCallback") != std::string::npos;
    }
    EXPECT_EQ(callbacks, 1);
}

TEST_F(AddressBookMatchingTest, LogoutForgetsTheMatchesOfTheAccount) {
    matchFamily();
    NSNotificationCenter::defaultCenter().post("QMUserLoginoutDidChangeNotification");
    auto manager = QMAddressBookManager::sharedManager();
    EXPECT_TRUE(manager->unFollows().empty());
    EXPECT_TRUE(manager->addressBooks().empty());
    EXPECT_EQ(manager->lastUploadCount, 0);
    EXPECT_EQ(flag(), "0");
    EXPECT_FALSE(fileExists(QMAddressBookManager::contactsFilePath()));
    EXPECT_FALSE(fileExists(QMAddressBookManager::unfollowsFilePath()));
}

TEST_F(AddressBookMatchingTest, EachReplyIsReadWithTheKeyOfItsOwnUpload) {
    serveMatches(Json::array({member("501", "13812345678")}));
    AddressBookTestHandle::setAuthorizationStatus(kABAuthorizationStatusAuthorized);
    AddressBookTestHandle::addPerson(contact("张", "三", {"13812345678"}));
    auto manager = QMAddressBookManager::sharedManager();
    auto book = ABAddressBookCreateWithOptions(nullptr);
    api().hold(QMPeopleEndpoints::matchContacts);
    manager->copyAddressBook(*book);
    runUntilIdle();
    manager->uploadAddressBookToServer();   // a second upload with a new key before the first reply
    ASSERT_TRUE(runUntil([&] { return api().waiting(QMPeopleEndpoints::matchContacts) == 2; }));
    api().release(QMPeopleEndpoints::matchContacts);
    ASSERT_TRUE(runUntil([&] { return noticeCount == 2; }));
    EXPECT_FALSE(logged("上传通讯录错误"));
    EXPECT_EQ(flag(), "1");
    EXPECT_EQ(ids(manager->unFollows()), std::vector<std::string>{"501"});
}

TEST_F(AddressBookMatchingTest, UnreadableOrRefusedRepliesLeaveTheListsAndClearTheFlag) {
    AddressBookTestHandle::setAuthorizationStatus(kABAuthorizationStatusAuthorized);
    AddressBookTestHandle::addPerson(contact("王", "五", {"13800001111"}));
    struct Case { const char* name; std::function<void()> route; };
    const Case cases[] = {
        {"not Base64 DES", [&] { api().onEnvelope(QMPeopleEndpoints::matchContacts, 1, "", "bm90IGRlcw=="); }},
        {"no data", [&] { api().onEnvelope(QMPeopleEndpoints::matchContacts, 1, ""); }},
        {"refused", [&] { api().onEnvelope(QMPeopleEndpoints::matchContacts, 0, "太频繁"); }},
        {"transport failure", [&] { api().fail(QMPeopleEndpoints::matchContacts); }},
    };
    for (const auto& c : cases) {
        api().clearFaults(QMPeopleEndpoints::matchContacts);
        c.route();
        setFlag("1");
        auto manager = QMAddressBookManager::sharedManager();
        manager->lastUploadCount = 0;
        auto book = ABAddressBookCreateWithOptions(nullptr);
        manager->copyAddressBook(*book);
        ASSERT_TRUE(runUntil([&] { return flag() == "0"; })) << c.name;
        EXPECT_EQ(names(manager->addressBooks()), std::vector<std::string>{"王五"}) << c.name;
        EXPECT_TRUE(manager->unFollows().empty()) << c.name;
        EXPECT_EQ(noticeCount, 0) << c.name;
    }
    EXPECT_TRUE(logged("上传通讯录错误:太频繁"));
}

TEST_F(AddressBookMatchingTest, WithoutTheServersCertificateNothingIsSent) {
    std::error_code ec;
    std::filesystem::remove(bundlePath() + "/rsapublic_key.der", ec);
    serveMatches(Json::array());
    AddressBookTestHandle::setAuthorizationStatus(kABAuthorizationStatusAuthorized);
    AddressBookTestHandle::addPerson(contact("王", "五", {"13800001111"}));
    QMAddressBookManager::sharedManager()->loadAllPeople();
    runUntilIdle();
    EXPECT_EQ(QMAddressBookManager::sharedManager()->addressBooks().size(), 1u);
    EXPECT_EQ(api().count(QMPeopleEndpoints::matchContacts), 0u);
}

TEST_F(AddressBookMatchingTest, FollowingTheLastUnfollowedUserKeepsHimFromComingBackAfterARestart) {
    matchFamily();
    auto manager = QMAddressBookManager::sharedManager();
    noticeCount = 0;
    manager->updateUnFollows({});
    EXPECT_TRUE(manager->unFollows().empty());
    EXPECT_FALSE(fileExists(QMAddressBookManager::unfollowsFilePath()));
    EXPECT_EQ(noticeCount, 0);

    auto other = std::make_shared<QMAddressBookFriendModel>();
    other->identifiter = "777";
    manager->updateUnFollows({other});
    EXPECT_EQ(noticeCount, 1);
    QMAddressBookManager::waitForPendingWrites();
    QMAddressBookManager::resetSharedManagerForTests();
    EXPECT_TRUE(QMAddressBookManager::sharedManager()->readUnfollowsFromSandBox());
    EXPECT_EQ(ids(QMAddressBookManager::sharedManager()->unFollows()), std::vector<std::string>{"777"});
}

TEST_F(AddressBookMatchingTest, AReplyWhereEveryMatchIsFollowedEmptiesTheUnfollowedListAndItsFile) {
    matchFamily();
    auto manager = QMAddressBookManager::sharedManager();
    ASSERT_EQ(ids(manager->unFollows()), std::vector<std::string>{"501"});
    ASSERT_TRUE(fileExists(QMAddressBookManager::unfollowsFilePath()));

    // 张三 was followed meanwhile (on another phone): the next match names both as followed.
    serveMatches(Json::array({member("501", "13812345678"), member("502", "13900000000", "老李")}), Json::array({"501", "502"}));
    noticeCount = 0;
    manager->lastUploadCount = 0;
    auto book = ABAddressBookCreateWithOptions(nullptr);
    manager->copyAddressBook(*book);
    ASSERT_TRUE(runUntil([&] { return api().count(QMPeopleEndpoints::matchContacts) == 2 && noticeCount > 0; }));
    QMAddressBookManager::waitForPendingWrites();
    EXPECT_TRUE(manager->unFollows().empty());
    EXPECT_FALSE(fileExists(QMAddressBookManager::unfollowsFilePath()));
    EXPECT_EQ(names(manager->addressBooks()), std::vector<std::string>{"王五"});
    EXPECT_TRUE(fileExists(QMAddressBookManager::contactsFilePath()));

    // After a restart nobody comes back as not yet followed.
    QMAddressBookManager::resetSharedManagerForTests();
    EXPECT_FALSE(QMAddressBookManager::sharedManager()->readUnfollowsFromSandBox());
    EXPECT_TRUE(QMAddressBookManager::sharedManager()->unFollows().empty());
}

TEST_F(AddressBookMatchingTest, ARefusedPermissionReadsNothing) {
    serveMatches(Json::array());
    for (auto status : {kABAuthorizationStatusDenied, kABAuthorizationStatusRestricted}) {
        AddressBookTestHandle::setAuthorizationStatus(status);
        AddressBookTestHandle::addPerson(contact("王", "五", {"13800001111"}));
        auto manager = QMAddressBookManager::sharedManager();
        manager->loadAllPeople();
        runUntilIdle();
        EXPECT_EQ(manager->authStatus, status);
        EXPECT_TRUE(manager->addressBooks().empty());
    }
    AddressBookTestHandle::reset();
    AddressBookTestHandle::setAccessAnswer(false);
    auto manager = QMAddressBookManager::sharedManager();
    manager->loadAllPeople();
    runUntilIdle();
    EXPECT_EQ(manager->authStatus, kABAuthorizationStatusNotDetermined);
    EXPECT_EQ(api().count(QMPeopleEndpoints::matchContacts), 0u);
}

TEST(AddressBookDESTest, EncryptingIsDESInECBModeWithPKCS7PaddingAndAnEightByteKey) {
    const std::string text = "hello world";
    const Bytes plain(text.begin(), text.end());
    struct Case { const char* key; const char* cipherHex; };
    // Ciphertexts as `openssl enc -des-ecb` writes them for the key zero-filled to 8 bytes.
    const Case cases[] = {
        {"abcdefgh", "c720e6acbf9f18b08f972cf4d0f0abb0"},
        {"abcdefghXYZ", "c720e6acbf9f18b08f972cf4d0f0abb0"},   // only 8 bytes of the key count
        {"abc", "39527391032c282ffdaab037cbf451dc"},
    };
    for (const auto& c : cases) {
        // The initialisation vector has no effect in ECB mode.
        for (const char* iv : {"", "12345678"}) {
            auto cipher = QMAddressBookManager::DESEncrypt(plain, c.key, iv);
            ASSERT_TRUE(cipher.has_value()) << c.key;
            std::string hex;
            for (auto b : *cipher) {
                char two[3];
                std::snprintf(two, sizeof two, "%02x", static_cast<unsigned>(b));
                hex += two;
            }
            EXPECT_EQ(hex, c.cipherHex) << c.key << " iv " << iv;
        }
    }
    // Whole blocks get a whole block of padding.
    EXPECT_EQ(QMAddressBookManager::DESEncrypt(Bytes(8, 'a'), "abcdefgh", "")->size(), 16u);
    EXPECT_EQ(QMAddressBookManager::DESEncrypt(Bytes(), "abcdefgh", "")->size(), 8u);
}

}  // namespace
