#pragma once
// Finds which people of the phone's address book use the app. With the user's permission it
// reads the contacts with a usable mainland mobile number, uploads names and numbers
// encrypted with the server's RSA public key (the certificate named in the people settings),
// and decrypts the answer with the one-time DES key that travelled inside that upload. From
// the answer it keeps the registered users the viewer does not follow yet (unFollows) and the
// contacts who are not users (addressBooks), persists both in the Caches folder
// ("unfollows.text", "contactArray.text") and a success flag in the keychain
// ("kLastUploadAddressBooksSuccess"), uploads again only when the book changed by 5 or more
// contacts, and posts "QMAddressBookNewFriendsDidChangeNotification" when the lists change or
// are restored.
//
// The matches belong to the account: a logout forgets both lists, their files and the flag.
// Lists are read and replaced on the main thread; the address book is read where the
// platform calls back and the rebuilt list is handed to the main thread whole.
#include "platform/core/Object.h"
#include "platform/core/JsonFwd.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Types.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class ABAddressBook;
class QMAddressBookFriendModel;
class QMAddressBookModel;

inline constexpr const char* kQMAddressBookNewFriendsDidChangeNotification = "QMAddressBookNewFriendsDidChangeNotification";
inline constexpr const char* kLastUploadAddressBooksSuccess = "kLastUploadAddressBooksSuccess";

class QMAddressBookManager : public Object {
public:
    using Contacts = std::vector<std::shared_ptr<QMAddressBookModel>>;
    using Friends = std::vector<std::shared_ptr<QMAddressBookFriendModel>>;

    static std::shared_ptr<QMAddressBookManager> sharedManager();
    // A fresh instance for the next sharedManager() (tests).
    static void resetSharedManagerForTests();

    // 0 not determined, 1 restricted, 2 denied, 3 authorised.
    long long authStatus = 0;
    long long lastUploadCount = 0;
    std::string clientKey;   // the DES key of the most recent upload

    Contacts addressBooks() const;
    Friends unFollows() const;

    // Permission, the lists from the Caches folder, reading the address book and, when due,
    // the upload.
    void loadAllPeople();
    // Replaces the unfollowed list after a follow: stored and announced when not empty; an
    // emptied list also removes its file, so followed users do not come back after a restart.
    void updateUnFollows(const Friends& users);

    void registerAddressBookDidChange();
    void copyAddressBook(ABAddressBook& book);
    // The normalised number ("+86" cut, plain spaces and "-" removed), or nothing when the
    // number is shorter than 11 characters or does not begin with "1".
    static std::optional<std::string> checkValidPhoneNumber(const std::optional<std::string>& number);
    // The contact's name (last, middle, first name), else its nickname, else its organisation.
    static std::string contactName(const std::string& lastName, const std::string& middleName, const std::string& firstName,
                                   const std::string& nickname, const std::string& organization);
    void uploadAddressBookToServer();
    // The upload before encryption: pretty-printed {"client_key", "type": "1", "contacts"}.
    static std::string uploadJSONText(const Contacts& contacts, const std::string& key);
    // The upload's JSON text encrypted with the certificate's key, as Base64; nothing when
    // there is no usable key.
    std::optional<std::string> encrypAddressBookDataJsonString(const std::string& json) const;
    // The reply decoded, decrypted with `key` and parsed; nothing when any step fails.
    static std::optional<Json> decrypAddressBookDataString(const std::string& reply, const std::string& key);
    static std::optional<Bytes> DESDecrypt(const Bytes& data, const std::string& key, const std::string& iv);
    // The counterpart: DES in ECB mode with PKCS#7 padding; the key is cut or zero-filled to 8
    // bytes and the initialisation vector has no effect in this mode. Nothing when it fails.
    static std::optional<Bytes> DESEncrypt(const Bytes& data, const std::string& key, const std::string& iv);
    void parseJsonDict(const std::optional<Json>& reply);

    void writeToSandBox();
    void writeUnfollowsToSandBox();
    bool readFromSandBox();
    bool readUnfollowsFromSandBox();
    static std::string contactsFilePath();
    static std::string unfollowsFilePath();
    // Blocks until the files queued for writing are written (tests and benches).
    static void waitForPendingWrites();

    void userDidLogoutNotification();

private:
    void setAddressBooks(Contacts contacts);
    void setUnFollows(Friends users);
    void setUpObservers();
    static void setUploadFlag(const std::string& flag);
    static long long uploadFlag();
    void postChange();

    mutable std::mutex mutex_;
    Contacts addressBooks_;
    Friends unFollows_;
    std::shared_ptr<ABAddressBook> changeBook_;   // registered once, kept for the process
    NSNotificationToken logoutToken_;
};
