#pragma once
// The address book and the match server of the people tests: an RSA key pair with its DER
// certificate in the test bundle (as a deployment pairs the app with the server), contacts
// in the platform's address book, and a fake "user_fansrecommentmatchcontacts" that reads the
// upload with the private key and answers with the registered users, DES-encrypted with the
// upload's own client key.
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/device/ABAddressBook.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct AddressBookKeys {
    Bytes certificate;
    std::optional<Crypto::RSAPrivateKey> privateKey;
    explicit AddressBookKeys(int bits);
    static const AddressBookKeys& bits1024();
    static const AddressBookKeys& bits2048();
};

// The upload as the server reads it.
struct ReceivedUpload {
    std::string base64;
    std::size_t blocks = 0;
    std::string text;   // the decrypted JSON text
    Json json;
};

// Decrypts one "contacts" parameter with the private key.
ReceivedUpload readUpload(const AddressBookKeys& keys, const std::string& base64);
// The reply data of a match: DES-CBC with the client key and the IV, in Base64.
std::string encryptReply(const Json& reply, const std::string& clientKey, const std::string& iv = "57340619");

ABPerson contact(const std::string& last, const std::string& first, std::vector<std::string> numbers);
// A registered user of a match reply.
Json member(const std::string& uid, const std::string& mobile, const std::string& realname = "",
            const std::string& nickname = "用户");
