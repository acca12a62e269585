#pragma once
// RSA with keys from the app's resources: a public key from a DER X.509 certificate, a
// private key from PKCS #12 data. Encrypts in PKCS #1 v1.5 blocks (k - 11 plaintext bytes per
// k-byte block), decrypts one block, and verifies SHA-1 signatures. The address-book upload
// encrypts its JSON text with the public key of the bundle resource "rsapublic_key.der".
//
// Failures give nothing (or false); nothing is raised or logged, and no partial ciphertext is
// ever returned.
#include "platform/core/Crypto.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <memory>
#include <optional>
#include <string>

class RSAEncryptor : public Object {
public:
    // A process-wide encryptor, only when one was set: nothing is created on demand.
    static std::shared_ptr<RSAEncryptor> sharedInstance();
    static void setSharedInstance(std::shared_ptr<RSAEncryptor> instance);

    void loadPublicKeyFromFile(const std::string& path);
    void loadPublicKeyFromData(const Bytes& derCertificate);
    void loadPrivateKeyFromFile(const std::string& path, const std::string& password);
    void loadPrivateKeyFromData(const Bytes& p12, const std::string& password);

    static std::optional<Crypto::RSAPublicKey> getPublicKeyRefrenceFromeData(const Bytes& derCertificate);
    static std::optional<Crypto::RSAPrivateKey> getPrivateKeyRefrenceFromData(const Bytes& p12,
                                                                              const std::string& password);
    const std::optional<Crypto::RSAPublicKey>& getPublicKey() const { return publicKey; }
    const std::optional<Crypto::RSAPrivateKey>& getPrivateKey() const { return privateKey; }

    std::optional<Bytes> rsaEncryptData(const Bytes& data) const;
    // Standard Base64 (no line breaks) of the encrypted UTF-8 bytes of the text.
    std::optional<std::string> rsaEncryptString(const std::string& text) const;
    // One block only: a ciphertext of several blocks fails.
    std::optional<Bytes> rsaDecryptData(const Bytes& data) const;
    // Base64 in (characters outside its alphabet skipped), UTF-8 text out.
    std::optional<std::string> rsaDecryptString(const std::string& base64) const;
    bool rsaSHA1VerifyData(const Bytes& data, const Bytes& signature) const;

    std::optional<Crypto::RSAPublicKey> publicKey;
    std::optional<Crypto::RSAPrivateKey> privateKey;
};
