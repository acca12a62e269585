#pragma once
// Deployment settings of the API road, read from the bundle's "QMNetworkSettings.json": the
// API hosts of the three server modes, the request-signing keys shared with the server, and
// the keychain service of the user store. Keys never live in code and are never logged.
#include <string>

class QMNetworkSettings {
public:
    static std::string productionHost();
    static std::string productionHTTPHost();
    static std::string testHost();
    static std::string testHTTPHost();
    static std::string preReleaseHost();
    // The 20-character key of the API signature and the 16-character key of the translation
    // signature.
    static std::string apiSigningKey();
    static std::string translationSigningKey();
    static std::string keychainService();
    // Base URL of the cloud file store's upload host; empty: the store client's default.
    static std::string fileStoreUploadHost();
    // Base URL of a host serving the IM service over the loopback connection (the demo
    // server); empty: the IM client's own service.
    static std::string imServiceHost();
    // Base URL of a host serving the call kit's service over the loopback connection (the demo
    // server); empty: the kit's own service.
    static std::string callServiceHost();
    // Base URL of a host of the push service (the demo server); empty: none.
    static std::string pushServiceHost();
};
