// The demo server's RSA keys: a key pair made with OpenSSL, its private key in PKCS#8 form and a
// self-signed certificate of its public key, for the stand-ins of the maker's keys (the Alipay
// merchant key of the wallet, the address book's key of the people).
#include "tools/demo-server/DemoApi.h"

#include "platform/core/Base64.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

std::optional<DemoRSAKey> demoMakeRSAKey(int bits, const std::string& commonName) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(static_cast<unsigned>(bits)), EVP_PKEY_free);
    if (!key) return std::nullopt;
    DemoRSAKey out;
    std::unique_ptr<PKCS8_PRIV_KEY_INFO, decltype(&PKCS8_PRIV_KEY_INFO_free)> info(EVP_PKEY2PKCS8(key.get()),
                                                                                   PKCS8_PRIV_KEY_INFO_free);
    unsigned char* der = nullptr;
    const int length = info ? i2d_PKCS8_PRIV_KEY_INFO(info.get(), &der) : -1;
    if (length <= 0) return std::nullopt;
    out.privateKeyBase64 = Base64::encode(Bytes(der, der + length));
    OPENSSL_free(der);

    std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    if (!certificate) return std::nullopt;
    X509_NAME* name = X509_get_subject_name(certificate.get());
    const bool made = X509_set_version(certificate.get(), 2) == 1 &&
                      ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1) == 1 &&
                      X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0) != nullptr &&
                      X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 20L * 365 * 24 * 3600) != nullptr &&
                      X509_set_pubkey(certificate.get(), key.get()) == 1 &&
                      X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                                 reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0) == 1 &&
                      X509_set_issuer_name(certificate.get(), name) == 1 &&
                      X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0;
    if (!made) return std::nullopt;
    unsigned char* certificateDer = nullptr;
    const int certificateLength = i2d_X509(certificate.get(), &certificateDer);
    if (certificateLength <= 0) return std::nullopt;
    out.certificateDER.assign(certificateDer, certificateDer + certificateLength);
    OPENSSL_free(certificateDer);
    return out;
}
