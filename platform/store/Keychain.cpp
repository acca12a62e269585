#include "platform/store/Keychain.h"

#include "platform/core/Base64.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/store/FileIO.h"
#include "platform/store/JsonStorage.h"
#include "platform/store/Sandbox.h"
#include "platform/store/StoreLog.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>

namespace {

// File layout: magic, then nonce || ciphertext || tag. The magic doubles as associated data,
// so a file of another format or version never opens as this one.
const std::string kMagic = "LWKC1\n";

std::mutex keychainMutex;

// The table last read or written, with the exact bytes of the store and key files it came
// from. Every read still reads both files, so another process's writes and damaged files show
// at once; only the decryption and parse are skipped while the bytes are the same. Guarded by
// keychainMutex.
struct LastTable {
    std::string storePath;
    Bytes store, key;
    Json items;
    bool valid = false;
};
LastTable lastTable;

void remember(const std::string& storePath, Bytes store, Bytes key, const Json& items) {
    lastTable = LastTable{storePath, std::move(store), std::move(key), items, true};
}

void fail(NSError* error, long code, std::string text) {
    if (error) *error = NSError(KeychainErrorDomain, code, std::move(text));
}

std::string folder() {
    const std::string dir = Sandbox::libraryPath() + "/Keychain";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    ::chmod(dir.c_str(), 0700);
    return dir;
}

void setAside(const std::string& path, const std::string& why) {
    const std::string aside = path + ".corrupt";
    if (std::rename(path.c_str(), aside.c_str()) != 0) std::remove(path.c_str());
    StoreLog::error("keychain file " + path + " " + why + "; moved to " + aside + ", starting empty");
}

// The installation key: made once, at random, on first use.
std::optional<Bytes> loadKey(bool create, NSError* error) {
    const std::string path = Keychain::keyPath();
    NSError readError;
    if (auto key = FileIO::readFile(path, &readError)) {
        if (key->size() == Crypto::kAesGcmKeyLength) return key;
        // A damaged key opens nothing: set it aside (the store follows it) and start afresh.
        setAside(path, "key is damaged");
    } else if (readError.code != 260) {
        fail(error, errSecIO, "cannot read the keychain key: " + readError.localizedDescription);
        return std::nullopt;
    }
    if (!create) return Bytes{};
    auto key = Crypto::randomBytes(Crypto::kAesGcmKeyLength);
    NSError writeError;
    if (!key || !FileIO::writeFileAtomically(path, *key, &writeError, 0600)) {
        fail(error, errSecIO, "cannot create the keychain key: " + writeError.localizedDescription);
        return std::nullopt;
    }
    return key;
}

// Reads every item: {service: {account: Base64 value}}. A missing store is an empty one.
std::optional<Json> loadItems(NSError* error) {
    const std::string path = Keychain::storePath();
    NSError readError;
    auto file = FileIO::readFile(path, &readError);
    if (!file) {
        if (readError.code == 260) return Json::object();
        fail(error, errSecIO, "cannot read the keychain: " + readError.localizedDescription);
        return std::nullopt;
    }
    auto key = loadKey(false, error);
    if (!key) return std::nullopt;
    if (lastTable.valid && lastTable.storePath == path && lastTable.store == *file && lastTable.key == *key)
        return lastTable.items;
    if (key->empty()) {
        setAside(path, "has no key");
        return Json::object();
    }
    const Bytes magic(kMagic.begin(), kMagic.end());
    if (file->size() < magic.size() || !std::equal(magic.begin(), magic.end(), file->begin())) {
        setAside(path, "is not a keychain file");
        return Json::object();
    }
    auto plain = Crypto::aesGcmOpen(*key, Bytes(file->begin() + static_cast<long>(magic.size()), file->end()), magic);
    if (!plain) {
        setAside(path, "does not open with this installation's key");
        return Json::object();
    }
    auto items = JsonStorage::deserialize(std::string(plain->begin(), plain->end()));
    if (!items || !items->is_object()) {
        setAside(path, "holds no item table");
        return Json::object();
    }
    remember(path, std::move(*file), std::move(*key), *items);
    return items;
}

bool saveItems(const Json& items, NSError* error) {
    auto key = loadKey(true, error);
    if (!key) return false;
    const Bytes magic(kMagic.begin(), kMagic.end());
    const std::string text = JsonStorage::serialize(items);
    NSError sealError;
    auto sealed = Crypto::aesGcmSeal(*key, Bytes(text.begin(), text.end()), magic, &sealError);
    if (!sealed) {
        fail(error, errSecIO, "cannot encrypt the keychain: " + sealError.localizedDescription);
        return false;
    }
    Bytes file = magic;
    file.insert(file.end(), sealed->begin(), sealed->end());
    NSError writeError;
    const std::string path = Keychain::storePath();
    if (!FileIO::writeFileAtomically(path, file, &writeError, 0600)) {
        lastTable.valid = false;
        fail(error, errSecIO, "cannot save the keychain: " + writeError.localizedDescription);
        return false;
    }
    remember(path, std::move(file), std::move(*key), items);
    return true;
}

}  // namespace

std::string Keychain::storePath() { return folder() + "/keychain.db"; }
std::string Keychain::keyPath() { return folder() + "/keychain.key"; }

bool Keychain::setPasswordData(const Bytes& password, const std::string& service, const std::string& account,
                               NSError* error) {
    if (service.empty() && account.empty()) {
        fail(error, errSecParam, "a keychain item needs a service or an account");
        return false;
    }
    std::lock_guard lock(keychainMutex);
    auto items = loadItems(error);
    if (!items) return false;
    Json& accounts = (*items)[service];
    if (!accounts.is_object()) accounts = Json::object();
    accounts[account] = Base64::encode(password);
    return saveItems(*items, error);
}

bool Keychain::setPassword(const std::string& password, const std::string& service, const std::string& account,
                           NSError* error) {
    return setPasswordData(Bytes(password.begin(), password.end()), service, account, error);
}

std::optional<Bytes> Keychain::passwordDataForService(const std::string& service, const std::string& account,
                                                      NSError* error) {
    std::lock_guard lock(keychainMutex);
    auto items = loadItems(error);
    if (!items) return std::nullopt;
    auto s = items->find(service);
    if (s == items->end() || !s->is_object() || !s->contains(account) || !(*s)[account].is_string()) {
        fail(error, errSecItemNotFound, "no keychain item for this service and account");
        return std::nullopt;
    }
    auto value = Base64::decode((*s)[account].get_ref<const std::string&>());
    if (!value) {
        fail(error, errSecDecode, "the keychain item is damaged");
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> Keychain::passwordForService(const std::string& service, const std::string& account,
                                                        NSError* error) {
    auto data = passwordDataForService(service, account, error);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

bool Keychain::deletePasswordForService(const std::string& service, const std::string& account, NSError* error) {
    std::lock_guard lock(keychainMutex);
    auto items = loadItems(error);
    if (!items) return false;
    auto s = items->find(service);
    if (s == items->end() || !s->is_object() || !s->contains(account)) {
        fail(error, errSecItemNotFound, "no keychain item for this service and account");
        return false;
    }
    s->erase(account);
    if (s->empty()) items->erase(service);
    return saveItems(*items, error);
}

std::vector<std::string> Keychain::accountsForService(const std::string& service) {
    std::lock_guard lock(keychainMutex);
    std::vector<std::string> out;
    auto items = loadItems(nullptr);
    if (!items) return out;
    auto s = items->find(service);
    if (s == items->end() || !s->is_object()) return out;
    for (auto it = s->begin(); it != s->end(); ++it) out.push_back(it.key());
    std::sort(out.begin(), out.end());
    return out;
}
