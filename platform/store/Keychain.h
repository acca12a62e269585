#pragma once
// Generic-password items by service and account, kept encrypted at rest:
//   Library/Keychain/keychain.db    AES-256-GCM sealed JSON of every item (mode 0600)
//   Library/Keychain/keychain.key   the installation's random 32-byte key (mode 0600)
// The files never hold what was stored in clear, and no value is ever logged. Every call reads
// the file, so another process on the same sandbox sees the latest items. A store that cannot
// be opened (damaged, or the key lost) is set aside as "keychain.db.corrupt" and the keychain
// starts empty; the failure is logged without contents.
//
// Safe from any thread.
#include "platform/core/Types.h"

#include <optional>
#include <string>
#include <vector>

// Error codes of the "KeychainErrorDomain" domain (the platform's Security status values).
inline constexpr const char* KeychainErrorDomain = "KeychainErrorDomain";
inline constexpr long errSecItemNotFound = -25300;
inline constexpr long errSecParam = -50;
inline constexpr long errSecIO = -36;
inline constexpr long errSecDecode = -26275;

class Keychain {
public:
    static bool setPassword(const std::string& password, const std::string& service, const std::string& account,
                            NSError* error = nullptr);
    static bool setPasswordData(const Bytes& password, const std::string& service, const std::string& account,
                                NSError* error = nullptr);
    // Nothing (errSecItemNotFound) when there is no such item.
    static std::optional<std::string> passwordForService(const std::string& service, const std::string& account,
                                                         NSError* error = nullptr);
    static std::optional<Bytes> passwordDataForService(const std::string& service, const std::string& account,
                                                       NSError* error = nullptr);
    // False with errSecItemNotFound when there was nothing to delete.
    static bool deletePasswordForService(const std::string& service, const std::string& account,
                                         NSError* error = nullptr);
    // Accounts that hold an item under a service, sorted.
    static std::vector<std::string> accountsForService(const std::string& service);

    // Where the files live (the sandbox's Library/Keychain).
    static std::string storePath();
    static std::string keyPath();
};
