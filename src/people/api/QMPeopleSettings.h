#pragma once
// Deployment settings of the people feature, from the bundle resource "QMPeopleSettings.json":
// the certificate of the server's RSA key for the address-book upload (a bundle resource
// name), the DES initialisation vector shared with the server for the match reply, and the
// download link of the SMS invitation. A missing setting gives its default.
#include <string>

class QMPeopleSettings {
public:
    static std::string addressBookCertificate();   // default "rsapublic_key.der"
    static std::string addressBookDESIV();         // default "57340619"
    static std::string inviteDownloadLink();       // default empty
};
