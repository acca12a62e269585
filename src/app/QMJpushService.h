#pragma once
// Sets the push client up once at launch: notification types, app key, channel, push
// environment (production unless test mode), the network notices, and the device's tag (the
// short version times 100 in single precision, truncated: "5.40" -> 540) with the alias "ios".
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"

#include <memory>
#include <set>
#include <string>

class QMJpushService : public Object {
public:
    static std::shared_ptr<QMJpushService> sharedInstance();
    ~QMJpushService() override;

    void setup(const Json& launchOptions);
    // Writes the registration id to the console; sends nothing.
    void uploadRegistrationIdToService();
    void tagsAliasCallback(int resultCode, const std::set<std::string>& tags, const std::string& alias);

    // The tag of a short version text: its leading number times 100, single precision, truncated.
    static std::string tagForVersion(const std::string& shortVersion);

private:
    void observe();
};
