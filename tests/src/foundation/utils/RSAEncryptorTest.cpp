#include "src/foundation/utils/RSAEncryptor.h"

#include "platform/core/Base64.h"
#include "platform/store/FileIO.h"

#include "tests/support/TempDir.h"
#include "tests/support/TestCertificates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// A key pair with its DER certificate and PKCS #12 bundle, made as a deployment would make them.
struct Keys {
    Bytes certificate;
    Bytes pkcs12;
    explicit Keys(int bits, const char* passphrase = "pass") {
        TestRSAKeys keys = TestCertificates::makeRSAKeys(static_cast<unsigned>(bits), "rsa", 7, passphrase);
        certificate = std::move(keys.certificateDer);
        pkcs12 = std::move(keys.pkcs12);
    }
};

const Keys& keys2048() {
    static const Keys keys(2048);
    return keys;
}

std::shared_ptr<RSAEncryptor> loaded() {
    auto rsa = std::make_shared<RSAEncryptor>();
    rsa->loadPublicKeyFromData(keys2048().certificate);
    rsa->loadPrivateKeyFromData(keys2048().pkcs12, "pass");
    return rsa;
}

}  // namespace

TEST(RSAEncryptorTest, EncryptsTextThatThePrivateKeyReadsBack) {
    auto rsa = loaded();
    ASSERT_TRUE(rsa->getPublicKey() && rsa->getPrivateKey());
    auto cipher = rsa->rsaEncryptString(R"([{"name":"张三","phone":"13800000000"}])");
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->find('\n'), std::string::npos);
    EXPECT_EQ(Base64::decode(*cipher)->size(), 256u);
    EXPECT_EQ(rsa->rsaDecryptString(*cipher), R"([{"name":"张三","phone":"13800000000"}])");
    // Characters outside the Base64 alphabet (line breaks of a mail, say) are skipped.
    std::string wrapped = cipher->substr(0, 40) + "\r\n" + cipher->substr(40);
    EXPECT_EQ(rsa->rsaDecryptString(wrapped), R"([{"name":"张三","phone":"13800000000"}])");
}

TEST(RSAEncryptorTest, PlaintextIsCutIntoBlocksOfKMinusEleven) {
    auto rsa = loaded();
    EXPECT_EQ(rsa->rsaEncryptString(""), "");
    EXPECT_EQ(rsa->rsaEncryptData(Bytes(245, 'a'))->size(), 256u);
    auto twoBlocks = rsa->rsaEncryptData(Bytes(246, 'a'));
    ASSERT_TRUE(twoBlocks);
    EXPECT_EQ(twoBlocks->size(), 512u);
    // Decryption takes one block only: two blocks fail whole.
    EXPECT_FALSE(rsa->rsaDecryptData(*twoBlocks));
    Bytes first(twoBlocks->begin(), twoBlocks->begin() + 256);
    EXPECT_EQ(rsa->rsaDecryptData(first), Bytes(245, 'a'));
}

TEST(RSAEncryptorTest, MissingOrBadKeysGiveNothing) {
    auto rsa = std::make_shared<RSAEncryptor>();
    EXPECT_FALSE(rsa->rsaEncryptString("x"));
    EXPECT_FALSE(rsa->rsaDecryptData(Bytes(256, 1)));
    EXPECT_FALSE(rsa->rsaSHA1VerifyData(Bytes{1}, Bytes(256, 1)));

    TempDir tmp{"larkwell-rsa"};
    const std::string notACertificate = tmp.file("not-a-cert.der");
    ASSERT_TRUE(FileIO::writeFileAtomically(notACertificate, std::string("plain text, not DER")));
    rsa->loadPublicKeyFromFile(notACertificate);
    std::filesystem::remove(notACertificate);
    EXPECT_FALSE(rsa->getPublicKey());
    EXPECT_FALSE(rsa->rsaEncryptString("x"));
    rsa->loadPublicKeyFromFile("/nonexistent/rsapublic_key.der");
    EXPECT_FALSE(rsa->getPublicKey());

    rsa->loadPrivateKeyFromData(keys2048().pkcs12, "wrong passphrase");
    EXPECT_FALSE(rsa->getPrivateKey());
    rsa->loadPrivateKeyFromData(Bytes{1, 2, 3}, "pass");
    EXPECT_FALSE(rsa->getPrivateKey());

    // A later load replaces the key held, also with nothing.
    rsa->loadPublicKeyFromData(keys2048().certificate);
    EXPECT_TRUE(rsa->getPublicKey());
    rsa->loadPublicKeyFromData(Bytes{0x30, 0x00});
    EXPECT_FALSE(rsa->getPublicKey());
}

TEST(RSAEncryptorTest, VerifiesSHA1SignaturesWithThePublicKey) {
    auto rsa = loaded();
    const Bytes data{'o', 'r', 'd', 'e', 'r'};
    auto signature = rsa->getPrivateKey()->signSHA1(data);
    ASSERT_TRUE(signature);
    EXPECT_TRUE(rsa->rsaSHA1VerifyData(data, *signature));
    EXPECT_FALSE(rsa->rsaSHA1VerifyData(Bytes{'o', 't', 'h', 'e', 'r'}, *signature));
    Bytes tampered = *signature;
    tampered[10] ^= 1;
    EXPECT_FALSE(rsa->rsaSHA1VerifyData(data, tampered));
}

TEST(RSAEncryptorTest, SharedInstanceIsOnlyWhatWasSet) {
    EXPECT_EQ(RSAEncryptor::sharedInstance(), nullptr);
    auto rsa = std::make_shared<RSAEncryptor>();
    RSAEncryptor::setSharedInstance(rsa);
    EXPECT_EQ(RSAEncryptor::sharedInstance(), rsa);
}
