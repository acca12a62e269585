// The address book matched by the demo server: the phone's contacts encrypted with the server's
// certificate as the app sends them, the sample users among them answered in the app's reply
// shape (DES with the upload's own key), bad uploads refused with nothing written, and the
// friends screen of the launched app showing the matched people with follow buttons and the
// others to invite.
#include "tests/tools/demo-server/DemoAppFixture.h"

#include "platform/core/Base64.h"
#include "platform/device/ABAddressBook.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITableView.h"
#include "src/foundation/categories/NSString+Enhanced.h"
#include "src/people/QMFindFriendViewController.h"
#include "src/people/api/QMAddressBookFriendModel.h"
#include "src/people/api/QMAddressBookManager.h"
#include "src/people/api/QMAddressBookModel.h"
#include "src/people/friends/QMAddressListViewController.h"
#include "src/people/friends/QMAddressTableViewCell.h"

#include <algorithm>

namespace {

// A contact of the upload.
std::shared_ptr<QMAddressBookModel> addressBookEntry(const std::string& name, std::vector<std::string> numbers) {
    auto contact = std::make_shared<QMAddressBookModel>();
    contact->displayName = name;
    contact->phoneNumbers = std::move(numbers);
    return contact;
}

class DemoContactsTest : public DemoServerFixture {
protected:
    void SetUp() override {
        DemoServerFixture::SetUp();
        if (HasFatalFailure()) return;
        QMAddressBookManager::resetSharedManagerForTests();
        ASSERT_NO_FATAL_FAILURE(logInAs(0));   // 小云雀, who follows nobody of the book yet
    }
    void TearDown() override {
        QMAddressBookManager::resetSharedManagerForTests();
        AddressBookTestHandle::restoreSampleContacts();
        DemoServerFixture::TearDown();
    }
    // The upload text of these contacts with this client key, as the app encrypts it with the
    // certificate its bundle carries.
    static std::string encrypted(const QMAddressBookManager::Contacts& contacts, const std::string& key) {
        return QMAddressBookManager::sharedManager()->encrypAddressBookDataJsonString(QMAddressBookManager::uploadJSONText(contacts, key))
            .value_or("");
    }
    DemoReply match(const std::string& contacts) { return call("user_fansrecommentmatchcontacts", DemoRoad::Post, Json{{"contacts", contacts}}); }
    // What a bad upload must leave as it was.
    std::string written() {
        std::string out;
        for (const char* sql : {"SELECT count(*) AS n FROM follows", "SELECT count(*) AS n FROM users", "SELECT count(*) AS n FROM files",
                                "SELECT group_concat(key || '=' || value) AS n FROM meta"})
            out += stringValue(jsonAt(server_->store().row(sql, {}).value_or(Json::object()), "n")) + ";";
        return out;
    }
};

}  // namespace

// The sample users among the contacts come back in the book's order, by the number that
// matched, with the contact's name; the viewer himself and people who are nobody are left out,
// and the people he follows are named in "follw_users".
TEST_F(DemoContactsTest, TheSampleUsersAmongTheContactsAreAnsweredInTheAppsReplyShape) {
    ASSERT_EQ(call("fans_add", DemoRoad::Post, Json{{"fans_uid", "1004"}}).status, 1);
    const std::string key = NSString_Enhanced::randomStringWithLength(8);
    const QMAddressBookManager::Contacts contacts = {
        addressBookEntry("王丽", {"13800000002"}),
        addressBookEntry("妈妈", {"13698765432"}),
        addressBookEntry("Tom", {"13912345678", "13800000004"}),
        addressBookEntry("我自己", {"13800000001"}),
        addressBookEntry("张伟", {"13800000003", "13800000002"}),
    };
    const std::string upload = encrypted(contacts, key);
    ASSERT_FALSE(upload.empty()) << "the bundle carries no usable certificate";
    DemoReply reply = match(upload);
    ASSERT_EQ(reply.status, 1) << reply.msg.value_or("");
    const Json& data = reply.data.jsonValue();
    ASSERT_TRUE(data.is_string());
    auto answer = QMAddressBookManager::decrypAddressBookDataString(data.get<std::string>(), key);
    ASSERT_TRUE(answer) << "the reply does not decrypt with the upload's key";
    EXPECT_EQ(jsonAt(*answer, "follw_users"), Json::array({"1004"}));
    const Json& members = jsonAt(*answer, "contacts_members");
    ASSERT_TRUE(members.is_array());
    ASSERT_EQ(members.size(), 3u) << members.dump();
    struct Expected {
        const char* uid;
        const char* mobile;
        const char* realname;
        const char* nickname;
        long long following;
    };
    const Expected expected[] = {{"1002", "13800000002", "王丽", "Lucy", 0},
                                 {"1004", "13800000004", "Tom", "Tom", 1},
                                 {"1003", "13800000003", "张伟", "配音达人", 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].uid);
        const Json& m = members[i];
        EXPECT_EQ(m["uid"], expected[i].uid);
        EXPECT_EQ(m["mobile"], expected[i].mobile);
        EXPECT_EQ(m["realname"], expected[i].realname);
        EXPECT_EQ(m["nickname"], expected[i].nickname);
        EXPECT_EQ(m["isFollowing"], expected[i].following);
        for (const char* text : {"avatar", "pinyin", "dvname", "tvmID"}) EXPECT_TRUE(m[text].is_string()) << text;
        for (const char* number : {"isFollowed", "fans", "shows", "is_talent", "isVIP"}) EXPECT_TRUE(m[number].is_number_integer()) << number;
        EXPECT_NE(m["avatar"].get<std::string>().find("/files/"), std::string::npos);
    }
    // The members map into the app's model.
    auto mapped = QMModelAdapter::modelsOfClass<QMAddressBookFriendModel>(members);
    ASSERT_TRUE(mapped && mapped->size() == 3u);
    EXPECT_EQ((*mapped)[0]->identifiter, "1002");
    EXPECT_EQ((*mapped)[0]->displayName, "王丽");
}

// Uploads that are not an address book the app encrypted are refused with a clear message; the
// server writes nothing and goes on answering.
TEST_F(DemoContactsTest, BadUploadsAreRefusedAndWriteNothing) {
    const std::string key = "abcdEFG1";
    QMAddressBookManager::Contacts tooMany;
    for (int i = 0; i < 1001; ++i) tooMany.push_back(addressBookEntry("c" + std::to_string(i), {"13800000002"}));
    auto rawEncrypted = [&](const Json& json) {
        return QMAddressBookManager::sharedManager()->encrypAddressBookDataJsonString(json.dump()).value_or("");
    };
    struct Case {
        const char* what;
        std::string contacts;
        const char* msg;
    };
    const std::vector<Case> cases = {
        {"nothing", "", "请上传通讯录"},
        {"too large", std::string(300 * 1024, 'A'), "通讯录太大"},
        {"not Base64", "not base64 at all!", "通讯录无法读取"},
        {"not whole blocks", "QUJD+/==", "通讯录无法读取"},
        {"blocks of another key", Base64::encode(Bytes(256, 7)), "通讯录无法读取"},
        {"not JSON", QMAddressBookManager::sharedManager()->encrypAddressBookDataJsonString("hello").value_or(""), "通讯录无法读取"},
        {"no client key", rawEncrypted(Json{{"type", "1"}, {"contacts", Json::array()}}), "通讯录无法读取"},
        {"a short client key", rawEncrypted(Json{{"client_key", "abc"}, {"type", "1"}, {"contacts", Json::array()}}), "通讯录无法读取"},
        {"another type", rawEncrypted(Json{{"client_key", key}, {"type", "2"}, {"contacts", Json::array()}}), "通讯录无法读取"},
        {"contacts not a list", rawEncrypted(Json{{"client_key", key}, {"type", "1"}, {"contacts", "13800000002"}}), "通讯录无法读取"},
        {"a number not a text", rawEncrypted(Json{{"client_key", key}, {"type", "1"}, {"contacts", Json::array({Json{{"n", "a"}, {"m", Json::array({13800000002LL})}}})}}),
         "通讯录无法读取"},
        {"a name too long", rawEncrypted(Json{{"client_key", key}, {"type", "1"}, {"contacts", Json::array({Json{{"n", std::string(100, 'x')}, {"m", Json::array()}}})}}),
         "通讯录无法读取"},
        {"too many contacts", encrypted(tooMany, key), "通讯录无法读取"},
    };
    const std::string before = written();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DemoReply reply = match(c.contacts);
        EXPECT_EQ(reply.status, 0);
        EXPECT_EQ(reply.msg.value_or(""), c.msg);
    }
    EXPECT_EQ(written(), before);
    // A good upload is still answered, also with a contact that has no name (the app writes
    // its empty name as null).
    DemoReply good = match(encrypted({addressBookEntry("王丽", {"13800000002"})}, key));
    EXPECT_EQ(good.status, 1) << good.msg.value_or("");
    const std::string unnamed = QMAddressBookManager::uploadJSONText({addressBookEntry("", {"13800000003"})}, key);
    ASSERT_NE(unnamed.find("null"), std::string::npos);
    DemoReply nameless = match(QMAddressBookManager::sharedManager()->encrypAddressBookDataJsonString(unnamed).value_or(""));
    EXPECT_EQ(nameless.status, 1) << nameless.msg.value_or("");
}

namespace {

class DemoContactsScreenTest : public DemoAppFixture {
protected:
    void SetUp() override {
        DemoAppFixture::SetUp();
        if (HasFatalFailure()) return;
        QMAddressBookManager::resetSharedManagerForTests();
        // The phone's own address book, the person answering yes when the app asks for it.
        AddressBookTestHandle::reset();
        AddressBookTestHandle::restoreSampleContacts();
    }
    void TearDown() override {
        QMAddressBookManager::resetSharedManagerForTests();
        AddressBookTestHandle::reset();
        AddressBookTestHandle::restoreSampleContacts();
        DemoAppFixture::TearDown();
    }
};

}  // namespace

// The home tab's following page leads to finding friends, which reads the address book and has
// it matched; its 通讯录好友 row shows the sample users among the contacts, each with a follow
// button, and the other contacts to invite. A follow reaches the server.
TEST_F(DemoContactsScreenTest, TheAddressBookFriendsShowTheSampleUsersToFollowAndTheOthersToInvite) {
    ASSERT_NO_FATAL_FAILURE(launchApp());
    ASSERT_NO_FATAL_FAILURE(logInThroughProfile(0));
    ASSERT_TRUE(tapTab("首页"));
    ASSERT_NO_FATAL_FAILURE(closePopUps());
    ASSERT_TRUE(tapSegment("关注"));
    ASSERT_TRUE(tapOn("发现更多好友") || tapOn("关注更多好友，查看更多动态"));
    ASSERT_TRUE(waitForScreen<QMFindFriendViewController>());
    // The book is read once the person allows it, uploaded and matched.
    auto manager = QMAddressBookManager::sharedManager();
    ASSERT_TRUE(runUntil([&] { return !manager->unFollows().empty(); }, 30)) << "the address book was not matched";
    settleScreen();
    ASSERT_TRUE(tapOn("通讯录好友"));
    auto list = waitForScreen<QMAddressListViewController>();
    ASSERT_TRUE(list);
    // The sample users among the contacts, by the contacts' names, each with a follow button.
    EXPECT_TRUE(waitForText("已经加入英语Tovimo的朋友"));
    const std::pair<const char*, const char*> users[] = {{"王丽", "Lucy"}, {"张伟", "配音达人"}, {"Tom", "Tom"}, {"Amy", "Amy"}};
    ASSERT_EQ(list->firstSectionItems.size(), std::size(users));
    for (std::size_t i = 0; i < std::size(users); ++i) {
        SCOPED_TRACE(users[i].first);
        EXPECT_EQ(list->firstSectionItems[i]->displayName, users[i].first);
        EXPECT_TRUE(waitForText(std::string("Tovimo昵称：") + users[i].second));
        auto cell = std::dynamic_pointer_cast<QMAddressTableViewCell>(list->tableView->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(long(i), 0)));
        ASSERT_TRUE(cell);
        EXPECT_EQ(UIDriver::textOf(*cell->inviteButton), "关注");
    }
    // The others to invite, under their names' initials; a company without a mobile number is
    // not among them.
    std::vector<std::string> others;
    for (const auto& contact : list->secondSectionItems) others.push_back(contact->displayName);
    std::sort(others.begin(), others.end());
    EXPECT_EQ(others, (std::vector<std::string>{"妈妈", "李老师", "陈晨"}));
    for (const char* name : {"陈晨", "李老师", "妈妈"}) EXPECT_TRUE(waitForText(name)) << name;
    EXPECT_EQ(driver().findText("快递服务"), nullptr);
    picture("demo_contacts_friends");

    // A tap on Lucy's follow button follows her on the server.
    auto first = std::dynamic_pointer_cast<QMAddressTableViewCell>(list->tableView->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(first && driver().tap(first->inviteButton));
    ASSERT_TRUE(runUntil([&] { return server_->store().row("SELECT 1 AS yes FROM follows WHERE uid = 1001 AND follows_uid = 1002", {}).has_value(); }, 30));
    settleScreen();
    EXPECT_NE(UIDriver::textOf(*first->inviteButton), "关注");
}
