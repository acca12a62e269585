#include "platform/core/Base64.h"
#include "platform/core/Crypto.h"

#include "tests/support/TempDir.h"
#include "tests/support/TestCertificates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace Crypto;
namespace fs = std::filesystem;

namespace {

Bytes bytes(std::string_view s) { return Bytes(s.begin(), s.end()); }
std::string str(const Bytes& b) { return std::string(b.begin(), b.end()); }

void writeFile(const fs::path& p, const Bytes& data) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), static_cast<long>(data.size()));
}

// Keys, a certificate and a PKCS#12 bundle made on the spot with OpenSSL, the way a
// deployment would make them with its command-line tools.
struct TestKeys {
    Bytes certificateDER;
    Bytes pkcs12;
    std::string pkcs8Base64;

    explicit TestKeys(unsigned bits, const char* passphrase = "secret") {
        TestRSAKeys keys = TestCertificates::makeRSAKeys(bits, "test", 1, passphrase);
        certificateDER = std::move(keys.certificateDer);
        pkcs12 = std::move(keys.pkcs12);
        pkcs8Base64 = Base64::encode(keys.privateKeyPkcs8Der);
    }
};

}  // namespace

TEST(CryptoTest, DigestsMatchKnownVectors) {
    EXPECT_EQ(md5Hex(std::string_view("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex(std::string_view("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5Hex(std::string_view("The quick brown fox jumps over the lazy dog"), true),
              "9E107D9D372BB6826BD81D3542A419D6");
    EXPECT_EQ(md5Hex(bytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
    // UTF-8 text is hashed as its bytes.
    EXPECT_EQ(md5Hex(std::string_view("配音")), md5Hex(bytes("配音")));
    EXPECT_EQ(sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(CryptoTest, HmacMatchesTheRfcVectorsForEveryAlgorithm) {
    struct Case {
        HmacAlgorithm algorithm;
        std::size_t length;
        const char* hexDigest;
    } cases[] = {
        {HmacAlgorithm::SHA1, 20, "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {HmacAlgorithm::MD5, 16, "750c783e6ab0b503eaa86e310a5db738"},
        {HmacAlgorithm::SHA256, 32, "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {HmacAlgorithm::SHA384, 48,
         "af45d2e376484031617f78d2b58a6b1b9c7ef464f5a01b47e42ec3736322445e8e2240ca5e69e2c78b3239ecfab21649"},
        {HmacAlgorithm::SHA512, 64,
         "164b7a7bfcf819e2e395fbe73b56e0a387bd64222e831fd610270cd7ea2505549758bf75c05a994a6d034f65f8f0e6fd"
         "caeab1a34d4a6b4b636e070a38bce737"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hexDigest);
        auto mac = hmac(c.algorithm, std::string_view("Jefe"), std::string_view("what do ya want for nothing?"));
        ASSERT_TRUE(mac.has_value());
        EXPECT_EQ(hex(*mac), c.hexDigest);
        EXPECT_EQ(hmacLength(c.algorithm), c.length);
    }
    EXPECT_EQ(hmacBase64(HmacAlgorithm::SHA1, "Jefe", "what do ya want for nothing?"), "7/zfauXrL6LSdBbV8YTfnCWafHk=");
    // Numbers outside the table (SHA-224 is 5 on the platform) give nothing rather than a guess.
    EXPECT_FALSE(hmac(static_cast<HmacAlgorithm>(5), std::string_view("k"), std::string_view("d")).has_value());
    EXPECT_EQ(hmacLength(static_cast<HmacAlgorithm>(99)), 0u);
    // An empty key and empty data are legal HMAC inputs.
    EXPECT_EQ(hex(*hmac(HmacAlgorithm::SHA256, std::string_view(""), std::string_view(""))),
              "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST(CryptoTest, FileMd5StreamsAcrossChunksAndReportsUnreadableFiles) {
    TempDir dir;
    // Larger than one read chunk and not a multiple of it.
    Bytes data(2 * 1024 * 1024 + 12345);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 31 + 7);
    writeFile(dir.path() / "big.bin", data);
    writeFile(dir.path() / "empty.bin", {});

    EXPECT_EQ(md5HexOfFile((dir.path() / "big.bin").string()), md5Hex(data));
    EXPECT_EQ(md5HexOfFile((dir.path() / "big.bin").string(), true), md5Hex(data, true));
    EXPECT_EQ(md5HexOfFile((dir.path() / "empty.bin").string()), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(sha1HexOfFile((dir.path() / "big.bin").string()), hex(sha1(data)));
    EXPECT_EQ(sha1HexOfFile((dir.path() / "empty.bin").string()), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_FALSE(sha1HexOfFile((dir.path() / "missing.bin").string()).has_value());

    NSError error;
    EXPECT_FALSE(md5HexOfFile((dir.path() / "missing.bin").string(), false, &error).has_value());
    EXPECT_EQ(error.domain, CryptoErrorDomain);
    EXPECT_EQ(error.code, CryptoErrorFile);
    EXPECT_NE(error.localizedDescription.find("missing.bin"), std::string::npos);

    // A folder opens but cannot be read.
    error = {};
    EXPECT_FALSE(md5HexOfFile(dir.path().string(), false, &error).has_value());
    EXPECT_EQ(error.code, CryptoErrorFile);
}

TEST(CryptoTest, RandomBytesAreFreshEachTime) {
    auto a = randomBytes(32);
    auto b = randomBytes(32);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), 32u);
    EXPECT_NE(*a, *b);
    EXPECT_EQ(randomBytes(0)->size(), 0u);
}

TEST(CryptoTest, RsaEncryptsInBlocksOfKMinusElevenAndDecryptsWithThePkcs12Key) {
    TestKeys keys(1024);
    auto pub = RSAPublicKey::fromCertificateDER(keys.certificateDER);
    ASSERT_TRUE(pub.has_value());
    const std::size_t k = pub->blockSize();
    ASSERT_EQ(k, 128u);
    auto priv = RSAPrivateKey::fromPKCS12(keys.pkcs12, "secret");
    ASSERT_TRUE(priv.has_value());

    struct Case {
        std::size_t length;
        std::size_t blocks;
    } cases[] = {{0, 0}, {1, 1}, {k - 11, 1}, {k - 10, 2}, {3 * (k - 11), 3}, {3 * (k - 11) + 1, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        Bytes plain(c.length);
        for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i);
        auto cipher = pub->encryptPKCS1(plain);
        ASSERT_TRUE(cipher.has_value());
        EXPECT_EQ(cipher->size(), c.blocks * k);
        EXPECT_EQ(priv->decryptPKCS1(*cipher), plain);
    }

    // One block at a time only: a two-block ciphertext does not decrypt as one block.
    auto twoBlocks = pub->encryptPKCS1(Bytes(k, 'x'));
    ASSERT_EQ(twoBlocks->size(), 2 * k);
    NSError error;
    EXPECT_FALSE(priv->decryptPKCS1Block(*twoBlocks, &error).has_value());
    EXPECT_EQ(error.code, CryptoErrorBadInput);
    auto oneBlock = pub->encryptPKCS1(bytes("hello"));
    EXPECT_EQ(str(*priv->decryptPKCS1Block(*oneBlock)), "hello");

    // A ciphertext altered in transit does not decrypt.
    Bytes tampered = *oneBlock;
    tampered[5] ^= 0x40;
    EXPECT_FALSE(priv->decryptPKCS1Block(tampered).has_value());
}

TEST(CryptoTest, RsaKeysThatCannotBeReadGiveClearErrors) {
    TestKeys keys(1024);
    NSError error;
    EXPECT_FALSE(RSAPublicKey::fromCertificateDER(bytes("not a certificate"), &error).has_value());
    EXPECT_EQ(error.domain, CryptoErrorDomain);
    EXPECT_FALSE(error.localizedDescription.empty());
    EXPECT_FALSE(RSAPublicKey::fromCertificateDER({}).has_value());

    Bytes cut(keys.certificateDER.begin(), keys.certificateDER.begin() + 40);
    EXPECT_FALSE(RSAPublicKey::fromCertificateDER(cut).has_value());

    error = {};
    EXPECT_FALSE(RSAPrivateKey::fromPKCS12(keys.pkcs12, "wrong", &error).has_value());
    EXPECT_EQ(error.code, CryptoErrorFailed);
    EXPECT_FALSE(RSAPrivateKey::fromPKCS12(bytes("garbage"), "secret").has_value());
    EXPECT_FALSE(RSAPrivateKey::fromPKCS8Base64("bm90IGEga2V5").has_value());
    EXPECT_FALSE(RSAPrivateKey::fromPKCS8Base64("").has_value());
}

TEST(CryptoTest, Sha1SignaturesFromAPkcs8KeyVerifyAndRejectChanges) {
    TestKeys keys(1024);
    // Keys pasted from a server come wrapped in lines, sometimes with CR LF.
    std::string wrapped;
    for (std::size_t i = 0; i < keys.pkcs8Base64.size(); i += 64) wrapped += keys.pkcs8Base64.substr(i, 64) + "\r\n";
    const std::string pem = "-----BEGIN PRIVATE KEY-----\n" + wrapped + "-----END PRIVATE KEY-----\n";

    for (const std::string& text : {keys.pkcs8Base64, wrapped, pem}) {
        auto priv = RSAPrivateKey::fromPKCS8Base64(text);
        ASSERT_TRUE(priv.has_value());
        const Bytes order = bytes("partner=\"2088\"&seller_id=\"a@b.c\"&total_fee=\"0.01\"");
        auto signature = priv->signSHA1(order);
        ASSERT_TRUE(signature.has_value());
        EXPECT_EQ(signature->size(), 128u);

        auto pub = RSAPublicKey::fromCertificateDER(keys.certificateDER);
        EXPECT_TRUE(pub->verifySHA1(order, *signature));
        EXPECT_TRUE(priv->publicKey().verifySHA1(order, *signature));

        Bytes changed = order;
        changed.back() = '2';
        EXPECT_FALSE(pub->verifySHA1(changed, *signature));
        Bytes badSignature = *signature;
        badSignature[0] ^= 1;
        EXPECT_FALSE(pub->verifySHA1(order, badSignature));
        EXPECT_FALSE(pub->verifySHA1(order, Bytes(signature->begin(), signature->end() - 1)));
    }

    // Another key's signature does not verify.
    TestKeys other(1024);
    auto otherSignature = RSAPrivateKey::fromPKCS8Base64(other.pkcs8Base64)->signSHA1(bytes("x"));
    EXPECT_FALSE(RSAPublicKey::fromCertificateDER(keys.certificateDER)->verifySHA1(bytes("x"), *otherSignature));
}

TEST(CryptoTest, DesCbcMatchesAKnownCiphertextAndFailsWithAWrongKey) {
    const Bytes key = bytes("12345678");
    const Bytes iv = bytes("57340619");
    const std::string plain = "{\"follw_users\":[1,2]}";
    // Made with: openssl enc -des-cbc -K 3132333435363738 -iv 3537333430363139
    const Bytes known = *Base64::decode("JaeGCq4Hxq2ntGbexRI9ZVkEjjGrOvD4");

    NSError error;
    auto cipher = desCBCEncrypt(bytes(plain), key, iv, &error);
    ASSERT_TRUE(cipher.has_value()) << error.localizedDescription;
    EXPECT_EQ(*cipher, known);
    EXPECT_EQ(str(*desCBCDecrypt(known, key, iv)), plain);

    error = {};
    EXPECT_FALSE(desCBCDecrypt(known, bytes("87654321"), iv, &error).has_value());
    EXPECT_EQ(error.code, CryptoErrorFailed);
    EXPECT_FALSE(desCBCDecrypt(Bytes(known.begin(), known.end() - 1), key, iv).has_value());
    EXPECT_FALSE(desCBCDecrypt(known, bytes("short"), iv).has_value());
    EXPECT_FALSE(desCBCDecrypt({}, key, iv).has_value());

    auto ecb = desECBEncrypt(bytes(plain), key);
    ASSERT_TRUE(ecb.has_value());
    EXPECT_EQ(str(*desECBDecrypt(*ecb, key)), plain);
}

TEST(CryptoTest, DesFailsClearlyWhenTheLegacyProviderIsMissing) {
    if (std::getenv("LARKWELL_TEST_NO_LEGACY")) {
        // The child: its OpenSSL finds no provider modules.
        NSError error;
        EXPECT_FALSE(desCBCEncrypt(bytes("data"), bytes("12345678"), bytes("57340619"), &error).has_value());
        EXPECT_EQ(error.code, CryptoErrorUnavailable);
        EXPECT_NE(error.localizedDescription.find("legacy"), std::string::npos);
        // Everything else keeps working.
        EXPECT_EQ(md5Hex(std::string_view("abc")), "900150983cd24fb0d6963f7d28e17f72");
        EXPECT_TRUE(aesGcmSeal(Bytes(32), bytes("x")).has_value());
        return;
    }
    // DES is set up once per process, so the check runs in a fresh copy of this program.
    TempDir empty;
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        setenv("OPENSSL_MODULES", empty.path().c_str(), 1);
        setenv("LARKWELL_TEST_NO_LEGACY", "1", 1);
        execl("/proc/self/exe", "test_platform_core",
              "--gtest_filter=CryptoTest.DesFailsClearlyWhenTheLegacyProviderIsMissing", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(CryptoTest, AesGcmRoundTripsAndRefusesWrongKeysAndAlteredData) {
    const Bytes key = *randomBytes(kAesGcmKeyLength);
    const Bytes plain = bytes("kUserLoginPassword=hunter2");
    const Bytes aad = bytes("larkwell.keychain");

    auto sealed = aesGcmSeal(key, plain, aad);
    ASSERT_TRUE(sealed.has_value());
    EXPECT_EQ(sealed->size(), plain.size() + 28);
    EXPECT_EQ(aesGcmOpen(key, *sealed, aad), plain);
    // A fresh nonce each time: the same plaintext never seals to the same bytes.
    EXPECT_NE(*aesGcmSeal(key, plain, aad), *sealed);
    EXPECT_EQ(aesGcmOpen(key, *aesGcmSeal(key, {}), {}), Bytes{});

    NSError error;
    Bytes wrongKey = key;
    wrongKey[0] ^= 1;
    EXPECT_FALSE(aesGcmOpen(wrongKey, *sealed, aad, &error).has_value());
    EXPECT_EQ(error.code, CryptoErrorAuthentication);
    for (std::size_t at : {std::size_t(0), std::size_t(15), sealed->size() - 1}) {
        Bytes altered = *sealed;
        altered[at] ^= 0x80;
        EXPECT_FALSE(aesGcmOpen(key, altered, aad).has_value()) << at;
    }
    EXPECT_FALSE(aesGcmOpen(key, *sealed, bytes("other")).has_value());
    EXPECT_FALSE(aesGcmOpen(key, Bytes(10), aad).has_value());
    EXPECT_FALSE(aesGcmSeal(Bytes(16), plain).has_value());
}
