#pragma once
// The cloud file store's upload host, served on 127.0.0.1 for tests and the demo. It takes
// the multipart form the upload client sends, records it and answers as the store does:
// 200 with {"hash", "key"}, 401 for a token it does not accept, or a chosen failure.
#include "platform/core/Types.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QNFakeStore {
public:
    struct Upload {
        std::string key;
        std::string token;
        std::string fileName;
        std::string contentType;
        Bytes data;
        std::map<std::string, std::string> params;   // the "x:" variables
    };
    enum class Mode {
        Accept,        // 200 {"hash", "key"} for an accepted token
        Unauthorized,  // 401 {"error": "expired token"} for every upload
        ServerError,   // 500 {"error": ...}
        NotJson,       // 200 with a body that is not JSON
    };

    QNFakeStore();   // listens on 127.0.0.1 at a free port
    ~QNFakeStore();
    QNFakeStore(const QNFakeStore&) = delete;
    QNFakeStore& operator=(const QNFakeStore&) = delete;

    std::string url() const;   // "http://127.0.0.1:<port>"
    int port() const;

    void setMode(Mode mode);
    // When set, only this token is accepted; any other gets 401.
    void setAcceptedToken(const std::string& token);

    // Asked on the store's thread for every upload before it is answered, outside the store's
    // lock: it may hold the reply (a test's gate) and may choose the answer for this upload
    // (nothing: the store's mode decides).
    using Decide = std::function<std::optional<Mode>(const Upload& upload)>;
    void setDecide(Decide decide);

    std::vector<Upload> uploads() const;   // in arrival order
    std::size_t uploadCount() const;

    struct Impl;
private:
    std::unique_ptr<Impl> impl_;
};
