#include "src/foundation/utils/RSAEncryptor.h"

#include "platform/core/Base64.h"
#include "platform/store/FileIO.h"

#include <mutex>

namespace {
std::mutex sharedMutex;
std::shared_ptr<RSAEncryptor> sharedEncryptor;
}  // namespace

std::shared_ptr<RSAEncryptor> RSAEncryptor::sharedInstance() {
    std::lock_guard<std::mutex> lock(sharedMutex);
    return sharedEncryptor;
}

void RSAEncryptor::setSharedInstance(std::shared_ptr<RSAEncryptor> instance) {
    std::lock_guard<std::mutex> lock(sharedMutex);
    sharedEncryptor = std::move(instance);
}

void RSAEncryptor::loadPublicKeyFromFile(const std::string& path) {
    loadPublicKeyFromData(FileIO::readFile(path).value_or(Bytes{}));
}

void RSAEncryptor::loadPublicKeyFromData(const Bytes& derCertificate) {
    publicKey = getPublicKeyRefrenceFromeData(derCertificate);
}

void RSAEncryptor::loadPrivateKeyFromFile(const std::string& path, const std::string& password) {
    loadPrivateKeyFromData(FileIO::readFile(path).value_or(Bytes{}), password);
}

void RSAEncryptor::loadPrivateKeyFromData(const Bytes& p12, const std::string& password) {
    privateKey = getPrivateKeyRefrenceFromData(p12, password);
}

std::optional<Crypto::RSAPublicKey> RSAEncryptor::getPublicKeyRefrenceFromeData(const Bytes& derCertificate) {
    if (derCertificate.empty()) return std::nullopt;
    return Crypto::RSAPublicKey::fromCertificateDER(derCertificate);
}

std::optional<Crypto::RSAPrivateKey> RSAEncryptor::getPrivateKeyRefrenceFromData(const Bytes& p12,
                                                                                 const std::string& password) {
    if (p12.empty()) return std::nullopt;
    return Crypto::RSAPrivateKey::fromPKCS12(p12, password);
}

std::optional<Bytes> RSAEncryptor::rsaEncryptData(const Bytes& data) const {
    if (!publicKey) return std::nullopt;
    return publicKey->encryptPKCS1(data);
}

std::optional<std::string> RSAEncryptor::rsaEncryptString(const std::string& text) const {
    auto encrypted = rsaEncryptData(Bytes(text.begin(), text.end()));
    if (!encrypted) return std::nullopt;
    return Base64::encode(*encrypted);
}

std::optional<Bytes> RSAEncryptor::rsaDecryptData(const Bytes& data) const {
    if (!privateKey) return std::nullopt;
    return privateKey->decryptPKCS1Block(data);
}

std::optional<std::string> RSAEncryptor::rsaDecryptString(const std::string& base64) const {
    auto bytes = Base64::decodeLenient(base64);
    if (!bytes) return std::nullopt;
    auto plain = rsaDecryptData(*bytes);
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

bool RSAEncryptor::rsaSHA1VerifyData(const Bytes& data, const Bytes& signature) const {
    if (!publicKey) return false;
    return publicKey->verifySHA1(data, signature);
}
