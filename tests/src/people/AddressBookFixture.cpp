#include "tests/src/people/AddressBookFixture.h"

#include "platform/core/Base64.h"
#include "platform/core/Value.h"
#include "tests/support/TestCertificates.h"

AddressBookKeys::AddressBookKeys(int bits) {
    const TestRSAKeys keys = TestCertificates::makeRSAKeys(static_cast<unsigned>(bits), "match", 9);
    certificate = keys.certificateDer;
    privateKey = Crypto::RSAPrivateKey::fromPKCS8Base64(keys.privateKeyPem);
}

const AddressBookKeys& AddressBookKeys::bits1024() {
    static const AddressBookKeys keys(1024);
    return keys;
}

const AddressBookKeys& AddressBookKeys::bits2048() {
    static const AddressBookKeys keys(2048);
    return keys;
}

ReceivedUpload readUpload(const AddressBookKeys& keys, const std::string& base64) {
    ReceivedUpload upload;
    upload.base64 = base64;
    auto data = Base64::decode(base64);
    if (!data || !keys.privateKey) return upload;
    upload.blocks = data->size() / keys.privateKey->blockSize();
    auto plain = keys.privateKey->decryptPKCS1(*data);
    if (!plain) return upload;
    upload.text.assign(plain->begin(), plain->end());
    upload.json = parseJSON(upload.text).value_or(Json());
    return upload;
}

std::string encryptReply(const Json& reply, const std::string& clientKey, const std::string& iv) {
    const std::string text = reply.dump();
    Bytes key(clientKey.begin(), clientKey.end());
    key.resize(8, 0);
    auto sealed = Crypto::desCBCEncrypt(Bytes(text.begin(), text.end()), key, Bytes(iv.begin(), iv.end()));
    return sealed ? Base64::encode(*sealed) : std::string();
}

ABPerson contact(const std::string& last, const std::string& first, std::vector<std::string> numbers) {
    ABPerson person;
    person.lastName = last;
    person.firstName = first;
    for (auto& number : numbers) person.phones.push_back({"_$!<Mobile>!$_", std::move(number)});
    return person;
}

Json member(const std::string& uid, const std::string& mobile, const std::string& realname, const std::string& nickname) {
    return Json{{"uid", uid},           {"mobile", mobile}, {"realname", realname}, {"nickname", nickname},
                {"avatar", "https://a.example.com/" + uid + ".png"}, {"isFollowing", 0}, {"isFollowed", 1},
                {"fans", 12}, {"shows", 3}, {"is_talent", 2}, {"dvname", ""}, {"isVIP", 1}, {"tvmID", "88" + uid}};
}
