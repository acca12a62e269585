#include "platform/core/Crypto.h"

#include "platform/core/Base64.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace Crypto {
namespace {

void setError(NSError* error, long code, std::string text) {
    // OpenSSL keeps a per-thread error queue; clear it so a later caller does not see our
    // failure, and add its top entry to the text for diagnosis.
    const unsigned long e = ERR_get_error();
    if (e != 0) {
        char buf[256];
        ERR_error_string_n(e, buf, sizeof buf);
        text += " (";
        text += buf;
        text += ")";
    }
    ERR_clear_error();
    if (error) *error = NSError(CryptoErrorDomain, code, std::move(text));
}

struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

struct PkeyCtxDeleter {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxDeleter>;

struct MdCtxDeleter {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxDeleter>;

std::shared_ptr<EVP_PKEY> wrapKey(EVP_PKEY* key) { return std::shared_ptr<EVP_PKEY>(key, EVP_PKEY_free); }

Bytes digest(const EVP_MD* md, const void* data, std::size_t size) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(data, size, out, &len, md, nullptr) != 1) {
        ERR_clear_error();
        return {};
    }
    return Bytes(out, out + len);
}

const EVP_MD* hmacDigest(HmacAlgorithm algorithm) {
    switch (algorithm) {
    case HmacAlgorithm::SHA1: return EVP_sha1();
    case HmacAlgorithm::MD5: return EVP_md5();
    case HmacAlgorithm::SHA256: return EVP_sha256();
    case HmacAlgorithm::SHA384: return EVP_sha384();
    case HmacAlgorithm::SHA512: return EVP_sha512();
    }
    return nullptr;
}

// DES is only in OpenSSL's legacy provider. It is loaded into a library context of our own
// (with the default provider beside it), so loading it changes nothing for TLS and the other
// algorithms in the process-wide context.
struct LegacyContext {
    OSSL_LIB_CTX* libctx = nullptr;
    EVP_CIPHER* desCBC = nullptr;
    EVP_CIPHER* desECB = nullptr;
    std::string failure;
};

const LegacyContext& legacyContext() {
    static LegacyContext ctx;
    static std::once_flag once;
    std::call_once(once, [] {
        ctx.libctx = OSSL_LIB_CTX_new();
        if (!ctx.libctx) {
            ctx.failure = "could not create an OpenSSL library context";
            return;
        }
        if (!OSSL_PROVIDER_load(ctx.libctx, "legacy")) {
            ctx.failure = "DES needs OpenSSL's legacy provider (legacy.so), which could not be loaded";
            ERR_clear_error();
            return;
        }
        if (!OSSL_PROVIDER_load(ctx.libctx, "default")) {
            ctx.failure = "OpenSSL's default provider could not be loaded";
            ERR_clear_error();
            return;
        }
        ctx.desCBC = EVP_CIPHER_fetch(ctx.libctx, "DES-CBC", nullptr);
        ctx.desECB = EVP_CIPHER_fetch(ctx.libctx, "DES-ECB", nullptr);
        if (!ctx.desCBC || !ctx.desECB) {
            ctx.failure = "OpenSSL's legacy provider offers no DES";
            ERR_clear_error();
        }
    });
    return ctx;
}

std::optional<Bytes> desRun(bool encrypt, bool cbc, const Bytes& data, const Bytes& key, const Bytes* iv,
                            NSError* error) {
    if (key.size() != 8) {
        setError(error, CryptoErrorBadInput, "a DES key is 8 bytes, got " + std::to_string(key.size()));
        return std::nullopt;
    }
    if (cbc && (!iv || iv->size() != 8)) {
        setError(error, CryptoErrorBadInput, "a DES initialisation vector is 8 bytes");
        return std::nullopt;
    }
    if (!encrypt && (data.empty() || data.size() % 8 != 0)) {
        setError(error, CryptoErrorBadInput, "DES ciphertext must be a whole number of 8-byte blocks");
        return std::nullopt;
    }
    const LegacyContext& legacy = legacyContext();
    if (!legacy.failure.empty()) {
        setError(error, CryptoErrorUnavailable, legacy.failure);
        return std::nullopt;
    }
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex2(ctx.get(), cbc ? legacy.desCBC : legacy.desECB, key.data(),
                                   cbc ? iv->data() : nullptr, encrypt ? 1 : 0, nullptr) != 1) {
        setError(error, CryptoErrorFailed, "DES set-up failed");
        return std::nullopt;
    }
    Bytes out(data.size() + 16);
    int len1 = 0;
    int len2 = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &len1, data.data(), static_cast<int>(data.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + len1, &len2) != 1) {
        setError(error, CryptoErrorFailed, encrypt ? "DES encryption failed" : "DES decryption failed (wrong key or padding)");
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(len1 + len2));
    return out;
}

constexpr std::size_t kGcmNonce = 12;
constexpr std::size_t kGcmTag = 16;

}  // namespace

std::string hex(const Bytes& data, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2);
    for (std::uint8_t b : data) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

Bytes md5(std::string_view text) { return digest(EVP_md5(), text.data(), text.size()); }
Bytes md5(const Bytes& data) { return digest(EVP_md5(), data.data(), data.size()); }
std::string md5Hex(std::string_view text, bool upper) { return hex(md5(text), upper); }
std::string md5Hex(const Bytes& data, bool upper) { return hex(md5(data), upper); }

namespace {

// The digest of a file, read in chunks.
std::optional<std::string> digestHexOfFile(const EVP_MD* md, const char* name, const std::string& path, bool upper,
                                           NSError* error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        const int err = errno;
        if (error) *error = NSError(CryptoErrorDomain, CryptoErrorFile, "cannot open " + path + ": " + std::strerror(err));
        return std::nullopt;
    }
    MdCtx ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) {
        std::fclose(f);
        setError(error, CryptoErrorFailed, std::string(name) + " set-up failed");
        return std::nullopt;
    }
    // Large chunks keep the call overhead small next to the hashing itself.
    std::vector<unsigned char> buf(1 << 20);
    bool ok = true;
    for (;;) {
        const std::size_t n = std::fread(buf.data(), 1, buf.size(), f);
        if (n > 0 && EVP_DigestUpdate(ctx.get(), buf.data(), n) != 1) ok = false;
        if (n < buf.size()) {
            if (std::ferror(f)) ok = false;
            break;
        }
        if (!ok) break;
    }
    const int readErr = errno;
    std::fclose(f);
    if (!ok) {
        if (error) *error = NSError(CryptoErrorDomain, CryptoErrorFile, "cannot read " + path + ": " + std::strerror(readErr));
        ERR_clear_error();
        return std::nullopt;
    }
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx.get(), out, &len) != 1) {
        setError(error, CryptoErrorFailed, std::string(name) + " failed");
        return std::nullopt;
    }
    return hex(Bytes(out, out + len), upper);
}

}  // namespace

std::optional<std::string> md5HexOfFile(const std::string& path, bool upper, NSError* error) {
    return digestHexOfFile(EVP_md5(), "MD5", path, upper, error);
}

std::optional<std::string> sha1HexOfFile(const std::string& path, bool upper, NSError* error) {
    return digestHexOfFile(EVP_sha1(), "SHA-1", path, upper, error);
}

Bytes sha1(std::string_view text) { return digest(EVP_sha1(), text.data(), text.size()); }
Bytes sha1(const Bytes& data) { return digest(EVP_sha1(), data.data(), data.size()); }
Bytes sha256(std::string_view text) { return digest(EVP_sha256(), text.data(), text.size()); }
Bytes sha256(const Bytes& data) { return digest(EVP_sha256(), data.data(), data.size()); }
std::string sha1Hex(std::string_view text, bool upper) { return hex(sha1(text), upper); }
std::string sha256Hex(std::string_view text, bool upper) { return hex(sha256(text), upper); }

std::size_t hmacLength(HmacAlgorithm algorithm) {
    const EVP_MD* md = hmacDigest(algorithm);
    return md ? static_cast<std::size_t>(EVP_MD_get_size(md)) : 0;
}

std::optional<Bytes> hmac(HmacAlgorithm algorithm, const Bytes& key, const Bytes& data) {
    const EVP_MD* md = hmacDigest(algorithm);
    if (!md) return std::nullopt;
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // HMAC() refuses a null key pointer even for an empty key.
    static const unsigned char empty = 0;
    if (!HMAC(md, key.empty() ? &empty : key.data(), static_cast<int>(key.size()),
              data.empty() ? &empty : data.data(), data.size(), out, &len)) {
        ERR_clear_error();
        return std::nullopt;
    }
    return Bytes(out, out + len);
}

std::optional<Bytes> hmac(HmacAlgorithm algorithm, std::string_view key, std::string_view data) {
    return hmac(algorithm, Bytes(key.begin(), key.end()), Bytes(data.begin(), data.end()));
}

std::optional<std::string> hmacBase64(HmacAlgorithm algorithm, std::string_view key, std::string_view data) {
    auto mac = hmac(algorithm, key, data);
    if (!mac) return std::nullopt;
    return Base64::encode(*mac);
}

std::optional<Bytes> randomBytes(std::size_t count) {
    Bytes out(count);
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1) {
        ERR_clear_error();
        return std::nullopt;
    }
    return out;
}

std::optional<Bytes> desCBCEncrypt(const Bytes& data, const Bytes& key, const Bytes& iv, NSError* error) {
    return desRun(true, true, data, key, &iv, error);
}
std::optional<Bytes> desCBCDecrypt(const Bytes& data, const Bytes& key, const Bytes& iv, NSError* error) {
    return desRun(false, true, data, key, &iv, error);
}
std::optional<Bytes> desECBEncrypt(const Bytes& data, const Bytes& key, NSError* error) {
    return desRun(true, false, data, key, nullptr, error);
}
std::optional<Bytes> desECBDecrypt(const Bytes& data, const Bytes& key, NSError* error) {
    return desRun(false, false, data, key, nullptr, error);
}

std::optional<Bytes> aesGcmSeal(const Bytes& key, const Bytes& plaintext, const Bytes& associatedData,
                                NSError* error) {
    if (key.size() != kAesGcmKeyLength) {
        setError(error, CryptoErrorBadInput, "an AES-256 key is 32 bytes");
        return std::nullopt;
    }
    auto nonce = randomBytes(kGcmNonce);
    if (!nonce) {
        setError(error, CryptoErrorFailed, "no random nonce");
        return std::nullopt;
    }
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    Bytes out(kGcmNonce + plaintext.size() + kGcmTag);
    std::memcpy(out.data(), nonce->data(), kGcmNonce);
    int len = 0;
    int fin = 0;
    bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce->data()) == 1;
    if (ok && !associatedData.empty())
        ok = EVP_EncryptUpdate(ctx.get(), nullptr, &len, associatedData.data(), static_cast<int>(associatedData.size())) == 1;
    len = 0;
    if (ok && !plaintext.empty())
        ok = EVP_EncryptUpdate(ctx.get(), out.data() + kGcmNonce, &len, plaintext.data(), static_cast<int>(plaintext.size())) == 1;
    if (ok) ok = EVP_EncryptFinal_ex(ctx.get(), out.data() + kGcmNonce + len, &fin) == 1;
    if (ok)
        ok = EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kGcmTag),
                                 out.data() + kGcmNonce + plaintext.size()) == 1;
    if (!ok) {
        setError(error, CryptoErrorFailed, "AES-GCM encryption failed");
        return std::nullopt;
    }
    return out;
}

std::optional<Bytes> aesGcmOpen(const Bytes& key, const Bytes& sealed, const Bytes& associatedData, NSError* error) {
    if (key.size() != kAesGcmKeyLength) {
        setError(error, CryptoErrorBadInput, "an AES-256 key is 32 bytes");
        return std::nullopt;
    }
    if (sealed.size() < kGcmNonce + kGcmTag) {
        setError(error, CryptoErrorBadInput, "sealed data is too short");
        return std::nullopt;
    }
    const std::size_t n = sealed.size() - kGcmNonce - kGcmTag;
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    Bytes out(n + 16);
    int len = 0;
    int fin = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), sealed.data()) == 1;
    if (ok && !associatedData.empty())
        ok = EVP_DecryptUpdate(ctx.get(), nullptr, &len, associatedData.data(), static_cast<int>(associatedData.size())) == 1;
    len = 0;
    if (ok && n > 0)
        ok = EVP_DecryptUpdate(ctx.get(), out.data(), &len, sealed.data() + kGcmNonce, static_cast<int>(n)) == 1;
    Bytes tag(sealed.end() - kGcmTag, sealed.end());
    if (ok) ok = EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kGcmTag), tag.data()) == 1;
    if (!ok) {
        setError(error, CryptoErrorFailed, "AES-GCM decryption failed");
        return std::nullopt;
    }
    if (EVP_DecryptFinal_ex(ctx.get(), out.data() + len, &fin) != 1) {
        setError(error, CryptoErrorAuthentication, "sealed data did not authenticate (wrong key or altered data)");
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(len + fin));
    return out;
}

// ---- RSA ----

namespace {

bool isRSA(EVP_PKEY* key) { return key && EVP_PKEY_get_base_id(key) == EVP_PKEY_RSA; }

// OpenSSL wants a valid pointer even for zero bytes.
const unsigned char* dataOrEmpty(const Bytes& data) {
    static const unsigned char empty = 0;
    return data.empty() ? &empty : data.data();
}

std::size_t keyBlockSize(EVP_PKEY* key) { return key ? static_cast<std::size_t>(EVP_PKEY_get_size(key)) : 0; }

}  // namespace

std::optional<RSAPublicKey> RSAPublicKey::fromCertificateDER(const Bytes& der, NSError* error) {
    const unsigned char* p = der.data();
    X509* cert = der.empty() ? nullptr : d2i_X509(nullptr, &p, static_cast<long>(der.size()));
    if (!cert) {
        setError(error, CryptoErrorBadInput, "not a DER X.509 certificate");
        return std::nullopt;
    }
    EVP_PKEY* key = X509_get_pubkey(cert);
    X509_free(cert);
    if (!isRSA(key)) {
        EVP_PKEY_free(key);
        setError(error, CryptoErrorBadInput, "the certificate holds no RSA key");
        return std::nullopt;
    }
    return RSAPublicKey(wrapKey(key));
}

std::optional<RSAPublicKey> RSAPublicKey::fromPEM(std::string_view pem, NSError* error) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    EVP_PKEY* key = bio ? PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    if (!isRSA(key)) {
        EVP_PKEY_free(key);
        setError(error, CryptoErrorBadInput, "not a PEM RSA public key");
        return std::nullopt;
    }
    return RSAPublicKey(wrapKey(key));
}

std::optional<RSAPublicKey> RSAPublicKey::fromDER(const Bytes& der, NSError* error) {
    const unsigned char* p = der.data();
    EVP_PKEY* key = der.empty() ? nullptr : d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size()));
    if (!isRSA(key)) {
        EVP_PKEY_free(key);
        setError(error, CryptoErrorBadInput, "not a DER RSA public key");
        return std::nullopt;
    }
    return RSAPublicKey(wrapKey(key));
}

std::size_t RSAPublicKey::blockSize() const { return keyBlockSize(key_.get()); }

std::optional<Bytes> RSAPublicKey::encryptPKCS1(const Bytes& data, NSError* error) const {
    const std::size_t k = blockSize();
    if (k <= 11) {
        setError(error, CryptoErrorBadInput, "no usable RSA key");
        return std::nullopt;
    }
    Bytes out;
    if (data.empty()) return out;
    const std::size_t chunk = k - 11;
    out.reserve((data.size() + chunk - 1) / chunk * k);
    PkeyCtx ctx(EVP_PKEY_CTX_new(key_.get(), nullptr));
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1) {
        setError(error, CryptoErrorFailed, "RSA set-up failed");
        return std::nullopt;
    }
    for (std::size_t at = 0; at < data.size(); at += chunk) {
        const std::size_t n = std::min(chunk, data.size() - at);
        Bytes block(k);
        std::size_t outLen = k;
        if (EVP_PKEY_encrypt(ctx.get(), block.data(), &outLen, data.data() + at, n) != 1 || outLen != k) {
            setError(error, CryptoErrorFailed, "RSA encryption failed");
            return std::nullopt;
        }
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

bool RSAPublicKey::verifySHA1(const Bytes& data, const Bytes& signature) const {
    if (!key_ || signature.size() != blockSize()) return false;
    MdCtx ctx(EVP_MD_CTX_new());
    EVP_PKEY_CTX* pctx = nullptr;
    bool ok = ctx && EVP_DigestVerifyInit(ctx.get(), &pctx, EVP_sha1(), nullptr, key_.get()) == 1 &&
              EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) == 1 &&
              EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), dataOrEmpty(data), data.size()) == 1;
    ERR_clear_error();
    return ok;
}

std::optional<RSAPrivateKey> RSAPrivateKey::fromPKCS12(const Bytes& p12data, const std::string& passphrase,
                                                       NSError* error) {
    const unsigned char* p = p12data.data();
    PKCS12* p12 = p12data.empty() ? nullptr : d2i_PKCS12(nullptr, &p, static_cast<long>(p12data.size()));
    if (!p12) {
        setError(error, CryptoErrorBadInput, "not PKCS#12 data");
        return std::nullopt;
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    const int ok = PKCS12_parse(p12, passphrase.c_str(), &key, &cert, nullptr);
    PKCS12_free(p12);
    X509_free(cert);
    if (ok != 1 || !isRSA(key)) {
        EVP_PKEY_free(key);
        setError(error, CryptoErrorFailed, "the PKCS#12 data could not be opened (wrong passphrase or no RSA identity)");
        return std::nullopt;
    }
    return RSAPrivateKey(wrapKey(key));
}

std::optional<RSAPrivateKey> RSAPrivateKey::fromPKCS8Base64(std::string_view text, NSError* error) {
    // A PEM block: drop the armour lines, keep the Base64 body.
    std::string body;
    body.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (line.find("-----") == std::string_view::npos) body.append(line);
        pos = end + 1;
    }
    auto der = Base64::decodeLenient(body);
    if (!der || der->empty()) {
        setError(error, CryptoErrorBadInput, "the private key is not Base64 text");
        return std::nullopt;
    }
    const unsigned char* p = der->data();
    // PKCS#8 first; a bare PKCS#1 RSAPrivateKey is accepted too, as many key tools emit it.
    EVP_PKEY* key = nullptr;
    PKCS8_PRIV_KEY_INFO* info = d2i_PKCS8_PRIV_KEY_INFO(nullptr, &p, static_cast<long>(der->size()));
    if (info) {
        key = EVP_PKCS82PKEY(info);
        PKCS8_PRIV_KEY_INFO_free(info);
    } else {
        p = der->data();
        key = d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &p, static_cast<long>(der->size()));
    }
    if (!isRSA(key)) {
        EVP_PKEY_free(key);
        setError(error, CryptoErrorBadInput, "not an RSA private key in PKCS#8 form");
        return std::nullopt;
    }
    ERR_clear_error();
    return RSAPrivateKey(wrapKey(key));
}

std::size_t RSAPrivateKey::blockSize() const { return keyBlockSize(key_.get()); }

std::optional<Bytes> RSAPrivateKey::decryptPKCS1Block(const Bytes& block, NSError* error) const {
    const std::size_t k = blockSize();
    if (k == 0 || block.size() != k) {
        setError(error, CryptoErrorBadInput, "RSA ciphertext must be exactly one block of " + std::to_string(k) + " bytes");
        return std::nullopt;
    }
    PkeyCtx ctx(EVP_PKEY_CTX_new(key_.get(), nullptr));
    Bytes out(k);
    std::size_t outLen = k;
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_decrypt(ctx.get(), out.data(), &outLen, block.data(), block.size()) != 1) {
        setError(error, CryptoErrorFailed, "RSA decryption failed");
        return std::nullopt;
    }
    out.resize(outLen);
    return out;
}

std::optional<Bytes> RSAPrivateKey::decryptPKCS1(const Bytes& data, NSError* error) const {
    const std::size_t k = blockSize();
    if (k == 0 || data.size() % k != 0) {
        setError(error, CryptoErrorBadInput, "RSA ciphertext must be whole blocks");
        return std::nullopt;
    }
    Bytes out;
    for (std::size_t at = 0; at < data.size(); at += k) {
        auto part = decryptPKCS1Block(Bytes(data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + k)), error);
        if (!part) return std::nullopt;
        out.insert(out.end(), part->begin(), part->end());
    }
    return out;
}

std::optional<Bytes> RSAPrivateKey::signSHA1(const Bytes& data, NSError* error) const {
    MdCtx ctx(EVP_MD_CTX_new());
    EVP_PKEY_CTX* pctx = nullptr;
    std::size_t len = blockSize();
    Bytes sig(len);
    if (!ctx || !key_ || EVP_DigestSignInit(ctx.get(), &pctx, EVP_sha1(), nullptr, key_.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) != 1 ||
        EVP_DigestSign(ctx.get(), sig.data(), &len, dataOrEmpty(data), data.size()) != 1) {
        setError(error, CryptoErrorFailed, "RSA signing failed");
        return std::nullopt;
    }
    sig.resize(len);
    return sig;
}

RSAPublicKey RSAPrivateKey::publicKey() const { return RSAPublicKey(key_); }

}  // namespace Crypto
