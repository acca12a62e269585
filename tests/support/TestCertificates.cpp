#include "tests/support/TestCertificates.h"

#include <arpa/inet.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace TestCertificates {
namespace {

struct KeyDeleter { void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); } };
struct CertDeleter { void operator()(X509* c) const { X509_free(c); } };
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using CertPtr = std::unique_ptr<X509, CertDeleter>;

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

KeyPtr newKey() {
    KeyPtr key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key generation failed");
    return key;
}

void addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    check(ext != nullptr, "bad extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

CertPtr newCertificate(EVP_PKEY* key, const std::string& commonName) {
    CertPtr cert(X509_new());
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    // Valid from a day ago (TLS checks the machine's real time, not the test clock).
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -24L * 3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3650L * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Larkwell Tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    return cert;
}

std::string altNames(const std::vector<std::string>& hosts) {
    std::string out;
    for (const auto& h : hosts) {
        unsigned char buf[16];
        bool ip = inet_pton(AF_INET, h.c_str(), buf) == 1 || inet_pton(AF_INET6, h.c_str(), buf) == 1;
        if (!out.empty()) out += ",";
        out += (ip ? "IP:" : "DNS:") + h;
    }
    return out;
}

TestCertificate finish(X509* cert, EVP_PKEY* key) {
    TestCertificate out;
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    long len = BIO_get_mem_data(bio, &data);
    out.certificatePem.assign(data, static_cast<std::size_t>(len));
    BIO_free(bio);

    bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    len = BIO_get_mem_data(bio, &data);
    out.privateKeyPem.assign(data, static_cast<std::size_t>(len));
    BIO_free(bio);

    int derLen = i2d_X509(cert, nullptr);
    out.certificateDer.resize(static_cast<std::size_t>(derLen));
    unsigned char* p = out.certificateDer.data();
    i2d_X509(cert, &p);
    return out;
}

CertPtr readCertificate(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    CertPtr cert(PEM_read_bio_X509(bio, nullptr, nullptr, nullptr));
    BIO_free(bio);
    check(cert != nullptr, "unreadable certificate");
    return cert;
}

KeyPtr readKey(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    KeyPtr key(PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr));
    BIO_free(bio);
    check(key != nullptr, "unreadable key");
    return key;
}

TestCertificate makeLeaf(X509* issuer, EVP_PKEY* issuerKey, const std::vector<std::string>& hosts, bool selfSigned) {
    KeyPtr key = newKey();
    CertPtr cert = newCertificate(key.get(), hosts.empty() ? "localhost" : hosts.front());
    X509* signer = selfSigned ? cert.get() : issuer;
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (!selfSigned) addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    if (!hosts.empty()) addExtension(cert.get(), signer, NID_subject_alt_name, altNames(hosts));
    check(X509_sign(cert.get(), selfSigned ? key.get() : issuerKey, EVP_sha256()) > 0, "signing failed");
    return finish(cert.get(), key.get());
}

}  // namespace

TestCertificate makeAuthority(const std::string& commonName) {
    KeyPtr key = newKey();
    CertPtr cert = newCertificate(key.get(), commonName);
    X509_set_issuer_name(cert.get(), X509_get_subject_name(cert.get()));
    addExtension(cert.get(), cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert.get(), cert.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(cert.get(), cert.get(), NID_subject_key_identifier, "hash");
    check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "signing failed");
    return finish(cert.get(), key.get());
}

TestCertificate makeServer(const TestCertificate& authority, const std::vector<std::string>& hosts) {
    CertPtr issuer = readCertificate(authority.certificatePem);
    KeyPtr issuerKey = readKey(authority.privateKeyPem);
    return makeLeaf(issuer.get(), issuerKey.get(), hosts, false);
}

TestCertificate makeSelfSigned(const std::vector<std::string>& hosts) {
    return makeLeaf(nullptr, nullptr, hosts, true);
}

const TestCertificate& sharedAuthority() {
    static const TestCertificate ca = makeAuthority();
    return ca;
}

const TestCertificate& sharedServer() {
    static const TestCertificate server = makeServer(sharedAuthority());
    return server;
}

}  // namespace TestCertificates

#include <openssl/pkcs12.h>

namespace TestCertificates {

TestRSAKeys makeRSAKeys(unsigned bits, const std::string& commonName, long serial, const char* pkcs12Passphrase) {
    TestRSAKeys out;
    EVP_PKEY* key = EVP_RSA_gen(bits);
    if (!key) throw std::runtime_error("RSA key generation failed");
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                               -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    unsigned char* der = nullptr;
    int len = i2d_X509(cert, &der);
    out.certificateDer.assign(der, der + len);
    OPENSSL_free(der);

    if (pkcs12Passphrase) {
        PKCS12* p12 = PKCS12_create(pkcs12Passphrase, commonName.c_str(), key, cert, nullptr, 0, 0, 0, 0, 0);
        der = nullptr;
        len = i2d_PKCS12(p12, &der);
        out.pkcs12.assign(der, der + len);
        OPENSSL_free(der);
        PKCS12_free(p12);
    }

    PKCS8_PRIV_KEY_INFO* info = EVP_PKEY2PKCS8(key);
    der = nullptr;
    len = i2d_PKCS8_PRIV_KEY_INFO(info, &der);
    out.privateKeyPkcs8Der.assign(der, der + len);
    OPENSSL_free(der);
    PKCS8_PRIV_KEY_INFO_free(info);

    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* pem = nullptr;
    const long pemLen = BIO_get_mem_data(bio, &pem);
    out.privateKeyPem.assign(pem, static_cast<std::size_t>(pemLen));
    BIO_free(bio);

    X509_free(cert);
    EVP_PKEY_free(key);
    return out;
}

}  // namespace TestCertificates
