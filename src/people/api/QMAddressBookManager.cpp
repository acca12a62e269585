#include "src/people/api/QMAddressBookManager.h"

#include "platform/core/Base64.h"
#include "platform/core/Crypto.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/device/ABAddressBook.h"
#include "platform/store/Archiver.h"
#include "platform/store/Keychain.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "src/foundation/categories/NSString+Enhanced.h"
#include "src/foundation/model/QMResponseData.h"
#include "src/foundation/utils/RSAEncryptor.h"
#include "src/net/QMNetworkSettings.h"
#include "src/people/api/QMFriendsService.h"
#include "src/people/api/QMPeopleSettings.h"
#include "src/people/api/QMAddressBookFriendModel.h"
#include "src/people/api/QMAddressBookModel.h"
#include "src/people/api/QMAddressBookUploadModel.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr const char* kAddressBookLogout = "QMUserLoginoutDidChangeNotification";

std::shared_ptr<QMAddressBookManager>& addressBookManagerSlot() {
    static std::shared_ptr<QMAddressBookManager> manager;
    return manager;
}

std::mutex& addressBookManagerMutex() {
    static std::mutex m;
    return m;
}

// One queue for the list files, so a later list is never overwritten by an earlier one.
const std::shared_ptr<DispatchQueue>& addressBookWriteQueue() {
    static const auto queue = DispatchQueue::serial("people.addressbook.files");
    return queue;
}

bool addressBookStartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Removes the file before a new one is written; the console says how it went. The removal
// waits its turn on the files' queue: a list still waiting there to be written would
// otherwise bring the removed file back.
void addressBookRemoveFile(const std::string& path) {
    dispatch_sync(addressBookWriteQueue(), [&path] {
        auto files = NSFileManager::defaultManager();
        if (!files->fileExistsAtPath(path)) return;
        Log::info(files->removeItemAtPath(path) ? "移除成功" : "移除失败");
    });
}

void addressBookArchive(Json list, const std::string& path) {
    dispatch_async(addressBookWriteQueue(), [list = std::move(list), path] {
        NSError error;
        if (!Archiver::archiveRootObject(list, "NSArray", path, &error)) Log::error("address book list not written: %@", path);
    });
}

std::optional<Json> addressBookUnarchive(const std::string& path) {
    if (!NSFileManager::defaultManager()->fileExistsAtPath(path)) return std::nullopt;
    auto archived = Archiver::unarchiveObjectWithFile(path);
    if (!archived || !archived->json().is_array()) return std::nullopt;
    return archived->json();
}

}  // namespace

std::shared_ptr<QMAddressBookManager> QMAddressBookManager::sharedManager() {
    std::lock_guard lock(addressBookManagerMutex());
    auto& slot = addressBookManagerSlot();
    if (!slot) {
        slot = std::make_shared<QMAddressBookManager>();
        slot->setUpObservers();
    }
    return slot;
}

void QMAddressBookManager::resetSharedManagerForTests() {
    waitForPendingWrites();
    std::lock_guard lock(addressBookManagerMutex());
    addressBookManagerSlot().reset();
}

void QMAddressBookManager::setUpObservers() {
    logoutToken_ = NSNotificationCenter::defaultCenter().addObserver(
        kAddressBookLogout, guarded(this, [](auto& manager, const NSNotification&) { manager.userDidLogoutNotification(); }));
}

QMAddressBookManager::Contacts QMAddressBookManager::addressBooks() const {
    std::lock_guard lock(mutex_);
    return addressBooks_;
}

QMAddressBookManager::Friends QMAddressBookManager::unFollows() const {
    std::lock_guard lock(mutex_);
    return unFollows_;
}

void QMAddressBookManager::setAddressBooks(Contacts contacts) {
    std::lock_guard lock(mutex_);
    addressBooks_ = std::move(contacts);
}

void QMAddressBookManager::setUnFollows(Friends users) {
    std::lock_guard lock(mutex_);
    unFollows_ = std::move(users);
}

void QMAddressBookManager::postChange() {
    NSNotificationCenter::defaultCenter().post(kQMAddressBookNewFriendsDidChangeNotification);
}

void QMAddressBookManager::setUploadFlag(const std::string& flag) {
    Keychain::setPassword(flag, QMNetworkSettings::keychainService(), kLastUploadAddressBooksSuccess);
}

long long QMAddressBookManager::uploadFlag() {
    const auto flag = Keychain::passwordForService(QMNetworkSettings::keychainService(), kLastUploadAddressBooksSuccess);
    return flag ? longLongValue(*flag) : 0;
}

void QMAddressBookManager::loadAllPeople() {
    authStatus = ABAddressBookGetAuthorizationStatus();
    if (authStatus == kABAuthorizationStatusNotDetermined) {
        auto book = ABAddressBookCreateWithOptions(nullptr);
        ABAddressBookRequestAccessWithCompletion(
            book, guarded(this, [book](auto& manager, bool granted, const std::optional<NSError>&) {
                if (!granted || !book) return;
                manager.authStatus = kABAuthorizationStatusAuthorized;
                manager.copyAddressBook(*book);
            }));
        return;
    }
    if (authStatus != kABAuthorizationStatusAuthorized) return;
    auto book = ABAddressBookCreateWithOptions(nullptr);
    const bool unfollowsRead = readUnfollowsFromSandBox();
    const bool contactsRead = readFromSandBox();
    if (uploadFlag() != 0 && unfollowsRead && contactsRead) {
        registerAddressBookDidChange();
        return;
    }
    setAddressBooks({});
    if (book) copyAddressBook(*book);
}

void QMAddressBookManager::registerAddressBookDidChange() {
    // One callback for the life of the process: every further call would add one more
    // reading and upload per change.
    if (changeBook_) return;
    changeBook_ = ABAddressBookCreateWithOptions(nullptr);
    ABAddressBookRegisterExternalChangeCallback(changeBook_, [](ABAddressBook& book) {
        Log::info("registerAddressBookDidChange addressCallback");
        QMAddressBookManager::sharedManager()->copyAddressBook(book);
    });
}

std::optional<std::string> QMAddressBookManager::checkValidPhoneNumber(const std::optional<std::string>& number) {
    if (!number || number->size() < 11) return std::nullopt;
    std::string text = *number;
    if (addressBookStartsWith(text, "+86")) text.erase(0, 3);
    if (!addressBookStartsWith(text, "1")) return std::nullopt;
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '-'; }), text.end());
    return text;
}

std::string QMAddressBookManager::contactName(const std::string& lastName, const std::string& middleName,
                                              const std::string& firstName, const std::string& nickname,
                                              const std::string& organization) {
    std::string name = lastName + middleName + firstName;
    if (!name.empty()) return name;
    if (!nickname.empty()) return nickname;
    return organization;
}

void QMAddressBookManager::copyAddressBook(ABAddressBook& book) {
    Contacts contacts;
    for (const auto& person : book.copyArrayOfAllPeople()) {
        std::vector<std::string> numbers;
        for (const auto& phone : person.phones)
            if (auto valid = checkValidPhoneNumber(phone.value)) numbers.push_back(*valid);
        if (numbers.empty()) continue;
        const std::string name =
            contactName(person.lastName, person.middleName, person.firstName, person.nickname, person.organization);
        if (name.empty()) continue;
        auto contact = std::make_shared<QMAddressBookModel>();
        contact->displayName = name;
        contact->phoneNumbers = std::move(numbers);
        contacts.push_back(std::move(contact));
    }
    // The list is handed over whole to the main thread, which alone reads and replaces it.
    dispatch_async(dispatch_get_main_queue(), guarded(this, [contacts = std::move(contacts)](QMAddressBookManager& manager) mutable {
        const auto count = static_cast<long long>(contacts.size());
        manager.setAddressBooks(std::move(contacts));
        if (uploadFlag() != 0 && manager.lastUploadCount >= 1 && std::llabs(count - manager.lastUploadCount) < 5) return;
        manager.uploadAddressBookToServer();
    }));
}

std::optional<std::string> QMAddressBookManager::encrypAddressBookDataJsonString(const std::string& json) const {
    // The certificate is a bundle resource named by the settings ("rsapublic_key.der").
    const auto path = NSBundle::mainBundle()->pathForResource(QMPeopleSettings::addressBookCertificate(), "");
    if (!path) return std::nullopt;
    RSAEncryptor rsa;
    rsa.loadPublicKeyFromFile(*path);
    return rsa.rsaEncryptString(json);
}

std::optional<Bytes> QMAddressBookManager::DESDecrypt(const Bytes& data, const std::string& key, const std::string& iv) {
    Bytes keyBytes(key.begin(), key.end());
    keyBytes.resize(8, 0);
    Bytes ivBytes(iv.begin(), iv.end());
    ivBytes.resize(8, 0);
    return Crypto::desCBCDecrypt(data, keyBytes, ivBytes);
}

std::optional<Bytes> QMAddressBookManager::DESEncrypt(const Bytes& data, const std::string& key, const std::string& iv) {
    (void)iv;
    Bytes keyBytes(key.begin(), key.end());
    keyBytes.resize(8, 0);
    return Crypto::desECBEncrypt(data, keyBytes);
}

std::optional<Json> QMAddressBookManager::decrypAddressBookDataString(const std::string& reply, const std::string& key) {
    if (reply.empty()) return std::nullopt;
    auto data = Base64::decodeLenient(reply);
    if (!data || data->empty()) return std::nullopt;
    auto plain = DESDecrypt(*data, key, QMPeopleSettings::addressBookDESIV());
    if (!plain) return std::nullopt;
    return parseJSON(*plain, nullptr, JSONReadingOptions{.allowFragments = true});
}

std::string QMAddressBookManager::uploadJSONText(const Contacts& contacts, const std::string& key) {
    QMAddressBookUploadModel upload;
    for (const auto& contact : contacts) {
        auto user = std::make_shared<QMAddressBookUploadUserModel>();
        user->name = contact->displayName;
        user->phones = contact->phoneNumbers;
        upload.contacts.push_back(std::move(user));
    }
    upload.clientKey = key;
    upload.type = "1";
    return prettyJSON(upload.toJSON());
}

void QMAddressBookManager::uploadAddressBookToServer() {
    const auto contacts = addressBooks();
    if (contacts.empty()) return;
    lastUploadCount = static_cast<long long>(contacts.size());
    const std::string key = NSString_Enhanced::randomStringWithLength(8);
    clientKey = key;
    const auto encrypted = encrypAddressBookDataJsonString(uploadJSONText(contacts, key));
    if (!encrypted) {
        // Without the server's key there is nothing the server could read.
        Log::error("上传通讯录错误: no usable public key");
        return;
    }
    // The reply is decrypted with the key of its own upload, even when a later upload has
    // replaced clientKey meanwhile.
    QMFriendsService::uploadAddressBookToServerWithEncodeString(
        *encrypted,
        guarded(this, [key](auto& manager, const QMReply<QMRawData>& reply) {
            const Json& value = reply.json();
            if (!reply.ok() || !value.is_string()) {
                Log::info("上传通讯录错误:%@", reply.msg.value_or(""));
                setUploadFlag("0");
                return;
            }
            auto parsed = decrypAddressBookDataString(value.template get<std::string>(), key);
            if (!parsed) {
                Log::info("上传通讯录错误:%@", std::string("the reply does not decrypt"));
                setUploadFlag("0");
                return;
            }
            setUploadFlag("1");
            manager.parseJsonDict(parsed);
        }),
        [](const QMNetReply&) {
            setUploadFlag("0");
            Log::info("上传通讯录错误");
        });
}

void QMAddressBookManager::parseJsonDict(const std::optional<Json>& reply) {
    if (!reply || !reply->is_object()) return;
    const Json& members = jsonAt(*reply, "contacts_members");
    if (!members.is_array()) return;
    auto mapped = QMModelAdapter::modelsOfClass<QMAddressBookFriendModel>(members);
    if (!mapped || mapped->empty()) return;
    std::unordered_set<std::string> followed;
    if (const Json& ids = jsonAt(*reply, "follw_users"); ids.is_array())
        for (const auto& id : ids) followed.insert(stringValue(id));
    auto isFollowed = [&](const std::string& id) { return followed.count(id) > 0; };
    Friends newUnfollows;
    for (const auto& user : *mapped)
        if (!isFollowed(user->identifiter)) newUnfollows.push_back(user);
    // The first registered user (in reply order) of each number.
    std::unordered_map<std::string, std::size_t> byMobile;
    for (std::size_t i = 0; i < mapped->size(); ++i) byMobile.emplace((*mapped)[i]->mobile, i);
    Contacts remaining;
    for (const auto& contact : addressBooks()) {
        std::size_t best = mapped->size();
        for (const auto& number : contact->phoneNumbers) {
            auto found = byMobile.find(number);
            if (found != byMobile.end()) best = std::min(best, found->second);
        }
        auto match = best < mapped->size() ? (*mapped)[best] : nullptr;
        if (!match) {
            remaining.push_back(contact);
        } else if (match->displayName.empty()) {
            match->displayName = contact->displayName;
        }
    }
    setAddressBooks(std::move(remaining));
    // Everybody matched is followed: the earlier "not yet followed" list is out of date, so it
    // and its file go, as after following its last user.
    const bool noneUnfollowed = newUnfollows.empty();
    setUnFollows(std::move(newUnfollows));
    if (noneUnfollowed) addressBookRemoveFile(unfollowsFilePath());
    else writeUnfollowsToSandBox();
    writeToSandBox();
    postChange();
}

void QMAddressBookManager::updateUnFollows(const Friends& users) {
    setUnFollows(users);
    if (users.empty()) {
        addressBookRemoveFile(unfollowsFilePath());
        return;
    }
    writeUnfollowsToSandBox();
    postChange();
}

std::string QMAddressBookManager::contactsFilePath() { return Sandbox::cachesPath() + "/contactArray.text"; }
std::string QMAddressBookManager::unfollowsFilePath() { return Sandbox::cachesPath() + "/unfollows.text"; }

void QMAddressBookManager::waitForPendingWrites() {
    dispatch_sync(addressBookWriteQueue(), [] {});
}

void QMAddressBookManager::writeToSandBox() {
    Json list = Json::array();
    for (const auto& contact : addressBooks()) list.push_back(contact->archiveObject());
    addressBookRemoveFile(contactsFilePath());
    addressBookArchive(std::move(list), contactsFilePath());
}

void QMAddressBookManager::writeUnfollowsToSandBox() {
    Json list = Json::array();
    for (const auto& user : unFollows()) list.push_back(user->archiveObject());
    addressBookRemoveFile(unfollowsFilePath());
    addressBookArchive(std::move(list), unfollowsFilePath());
}

bool QMAddressBookManager::readFromSandBox() {
    auto list = addressBookUnarchive(contactsFilePath());
    if (!list) return false;
    Contacts contacts;
    for (const auto& element : *list)
        if (auto contact = QMAddressBookModel::fromArchiveObject(element)) contacts.push_back(std::move(contact));
    lastUploadCount = static_cast<long long>(contacts.size());
    setAddressBooks(std::move(contacts));
    postChange();
    return true;
}

bool QMAddressBookManager::readUnfollowsFromSandBox() {
    auto list = addressBookUnarchive(unfollowsFilePath());
    if (!list) return false;
    Friends users;
    for (const auto& element : *list)
        if (auto user = QMAddressBookFriendModel::fromArchiveObject(element)) users.push_back(std::move(user));
    setUnFollows(std::move(users));
    postChange();
    return true;
}

void QMAddressBookManager::userDidLogoutNotification() {
    lastUploadCount = 0;
    setUploadFlag("0");
    // The matches belong to the account that uploaded them.
    setAddressBooks({});
    setUnFollows({});
    waitForPendingWrites();
    addressBookRemoveFile(contactsFilePath());
    addressBookRemoveFile(unfollowsFilePath());
}
