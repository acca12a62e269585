#pragma once
// Certificates made at run time for HTTPS tests: a small certificate authority and server
// certificates for 127.0.0.1 / localhost signed by it, or self-signed. Keys are EC P-256
// so making them is quick. Nothing is read from or written to disk.
#include "platform/core/Types.h"

#include <string>
#include <vector>

struct TestCertificate {
    std::string certificatePem;   // the certificate (and, for a server, nothing else)
    std::string privateKeyPem;    // PKCS#8 PEM
    Bytes certificateDer;         // the certificate as the bundle's ".cer" files hold it
};

namespace TestCertificates {

// A CA certificate (basic constraints CA:TRUE) with its key.
TestCertificate makeAuthority(const std::string& commonName = "Larkwell Test CA");

// A server certificate signed by `authority`, valid for the given DNS names and IP
// addresses (by default 127.0.0.1 and localhost).
TestCertificate makeServer(const TestCertificate& authority,
                           const std::vector<std::string>& hosts = {"127.0.0.1", "localhost"});

// A self-signed server certificate for the given hosts.
TestCertificate makeSelfSigned(const std::vector<std::string>& hosts = {"127.0.0.1", "localhost"});

// A CA, and a server certificate from it, made once per process.
const TestCertificate& sharedAuthority();
const TestCertificate& sharedServer();

}  // namespace TestCertificates

// An RSA key pair with a self-signed certificate (SHA-256, valid for an hour) under the given
// common name and serial number, made on the spot as a deployment makes them with OpenSSL's
// tools. With a passphrase, `pkcs12` holds the key and certificate under it (friendly name:
// the common name); without one it stays empty.
struct TestRSAKeys {
    Bytes certificateDer;
    Bytes pkcs12;
    Bytes privateKeyPkcs8Der;
    std::string privateKeyPem;    // PKCS#8 PEM
};

namespace TestCertificates {
TestRSAKeys makeRSAKeys(unsigned bits, const std::string& commonName, long serial,
                        const char* pkcs12Passphrase = nullptr);
}  // namespace TestCertificates
