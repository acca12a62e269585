#pragma once
// Digests, HMAC, RSA, DES and AES over OpenSSL, in the shapes the app uses them: request
// signatures and file checks (MD5), HMAC texts, the address-book upload (RSA public-key
// encryption, DES-CBC decryption of the reply), order signing (RSA with SHA-1) and the
// keychain's encryption at rest (AES-256-GCM).
//
// Nothing here throws: every failure gives an empty optional (or false) and, where the caller
// passes an NSError pointer, a readable reason in the "CryptoErrorDomain" domain.
#include "platform/core/Types.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct evp_pkey_st;

inline constexpr const char* CryptoErrorDomain = "CryptoErrorDomain";

namespace Crypto {

// Error codes of CryptoErrorDomain.
enum CryptoErrorCode : long {
    CryptoErrorBadInput = 1,          // wrong key or IV length, malformed data
    CryptoErrorUnavailable = 2,       // the algorithm is not available (missing OpenSSL provider)
    CryptoErrorFailed = 3,            // the operation itself failed (bad padding, wrong key, ...)
    CryptoErrorFile = 4,              // a file could not be opened or read
    CryptoErrorAuthentication = 5,    // sealed data did not authenticate (tampered or wrong key)
};

// Lower- or upper-case hexadecimal text of bytes (two digits per byte, most significant first).
std::string hex(const Bytes& data, bool upper = false);

// MD5 of text (its UTF-8 bytes) or bytes.
Bytes md5(std::string_view text);
Bytes md5(const Bytes& data);
std::string md5Hex(std::string_view text, bool upper = false);
std::string md5Hex(const Bytes& data, bool upper = false);
// MD5 of a file, read in chunks so large videos are never held in memory. Nothing when the
// file cannot be opened or a read fails.
std::optional<std::string> md5HexOfFile(const std::string& path, bool upper = false, NSError* error = nullptr);

Bytes sha1(std::string_view text);
Bytes sha1(const Bytes& data);
Bytes sha256(std::string_view text);
Bytes sha256(const Bytes& data);
std::string sha1Hex(std::string_view text, bool upper = false);
// SHA-1 of a file, read in chunks as md5HexOfFile reads.
std::optional<std::string> sha1HexOfFile(const std::string& path, bool upper = false, NSError* error = nullptr);
std::string sha256Hex(std::string_view text, bool upper = false);

// HMAC algorithms, numbered as the platform numbered them.
enum class HmacAlgorithm : std::uint32_t { SHA1 = 0, MD5 = 1, SHA256 = 2, SHA384 = 3, SHA512 = 4 };
// Digest length in bytes of an algorithm.
std::size_t hmacLength(HmacAlgorithm algorithm);
std::optional<Bytes> hmac(HmacAlgorithm algorithm, const Bytes& key, const Bytes& data);
std::optional<Bytes> hmac(HmacAlgorithm algorithm, std::string_view key, std::string_view data);
// Standard Base64 text of the HMAC.
std::optional<std::string> hmacBase64(HmacAlgorithm algorithm, std::string_view key, std::string_view data);

// Bytes from the operating system's secure generator; nothing if it fails.
std::optional<Bytes> randomBytes(std::size_t count);

// DES in CBC mode with PKCS#7 padding; the key and IV are 8 bytes each. DES lives in OpenSSL's
// legacy provider, which is loaded (into a private library context) at first use; without it
// these fail with CryptoErrorUnavailable.
std::optional<Bytes> desCBCEncrypt(const Bytes& data, const Bytes& key, const Bytes& iv, NSError* error = nullptr);
std::optional<Bytes> desCBCDecrypt(const Bytes& data, const Bytes& key, const Bytes& iv, NSError* error = nullptr);
// DES in ECB mode with PKCS#7 padding (no IV).
std::optional<Bytes> desECBEncrypt(const Bytes& data, const Bytes& key, NSError* error = nullptr);
std::optional<Bytes> desECBDecrypt(const Bytes& data, const Bytes& key, NSError* error = nullptr);

// AES-256-GCM. seal() picks a fresh random 12-byte nonce and returns nonce || ciphertext ||
// 16-byte tag; open() checks the tag and fails (CryptoErrorAuthentication) on any change to
// the sealed bytes or the associated data, or on a wrong key. The key is 32 bytes.
inline constexpr std::size_t kAesGcmKeyLength = 32;
std::optional<Bytes> aesGcmSeal(const Bytes& key, const Bytes& plaintext, const Bytes& associatedData = {},
                                NSError* error = nullptr);
std::optional<Bytes> aesGcmOpen(const Bytes& key, const Bytes& sealed, const Bytes& associatedData = {},
                                NSError* error = nullptr);

// An RSA public key.
class RSAPublicKey {
public:
    // The key of a DER-encoded X.509 certificate. The certificate is not verified: the key
    // comes from a resource of the app, not from a peer.
    static std::optional<RSAPublicKey> fromCertificateDER(const Bytes& der, NSError* error = nullptr);
    // A PEM "PUBLIC KEY" or DER SubjectPublicKeyInfo.
    static std::optional<RSAPublicKey> fromPEM(std::string_view pem, NSError* error = nullptr);
    static std::optional<RSAPublicKey> fromDER(const Bytes& der, NSError* error = nullptr);

    // Block size in bytes (the modulus length), k.
    std::size_t blockSize() const;
    // PKCS#1 v1.5 encryption of any length: the data is cut into chunks of k - 11 bytes, each
    // encrypted into one block of k bytes, the blocks joined in order. Empty input gives empty
    // output; any failed chunk gives nothing (never a partial ciphertext).
    std::optional<Bytes> encryptPKCS1(const Bytes& data, NSError* error = nullptr) const;
    // PKCS#1 v1.5 signature check over the SHA-1 digest of `data`.
    bool verifySHA1(const Bytes& data, const Bytes& signature) const;

    evp_pkey_st* get() const { return key_.get(); }

private:
    friend class RSAPrivateKey;
    explicit RSAPublicKey(std::shared_ptr<evp_pkey_st> key) : key_(std::move(key)) {}
    std::shared_ptr<evp_pkey_st> key_;
};

// An RSA private key.
class RSAPrivateKey {
public:
    // The private key of the first identity in PKCS#12 data opened with `passphrase`.
    static std::optional<RSAPrivateKey> fromPKCS12(const Bytes& p12, const std::string& passphrase,
                                                   NSError* error = nullptr);
    // A DER PKCS#8 private key given as Base64 text; line breaks and other characters outside
    // the Base64 alphabet are ignored. A PEM block ("-----BEGIN ... KEY-----") is read too.
    static std::optional<RSAPrivateKey> fromPKCS8Base64(std::string_view text, NSError* error = nullptr);

    std::size_t blockSize() const;
    // Decrypts exactly one block of k bytes (PKCS#1 v1.5). Longer or shorter input fails.
    std::optional<Bytes> decryptPKCS1Block(const Bytes& block, NSError* error = nullptr) const;
    // Decrypts the output of RSAPublicKey::encryptPKCS1: k-byte blocks, plaintexts joined.
    std::optional<Bytes> decryptPKCS1(const Bytes& data, NSError* error = nullptr) const;
    // PKCS#1 v1.5 signature over the SHA-1 digest of `data` (k bytes).
    std::optional<Bytes> signSHA1(const Bytes& data, NSError* error = nullptr) const;
    // The matching public key.
    RSAPublicKey publicKey() const;

    evp_pkey_st* get() const { return key_.get(); }

private:
    explicit RSAPrivateKey(std::shared_ptr<evp_pkey_st> key) : key_(std::move(key)) {}
    std::shared_ptr<evp_pkey_st> key_;
};

}  // namespace Crypto
