#include "src/app/QMJpushService.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/sdk/push/JPUSHService.h"
#include "platform/store/NSBundle.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMAppSettings.h"
#include "src/net/QMNetworkSettings.h"

#include <cstdlib>

std::shared_ptr<QMJpushService> QMJpushService::sharedInstance() {
    static const auto service = std::make_shared<QMJpushService>();
    return service;
}

QMJpushService::~QMJpushService() = default;

std::string QMJpushService::tagForVersion(const std::string& shortVersion) {
    // Read as a number the way a text's floatValue reads it: "5.4.1" is 5.4.
    float version = std::strtof(shortVersion.c_str(), nullptr);
    float times = version * 100.0f;
    return std::to_string(static_cast<long>(times));
}

void QMJpushService::setup(const Json& launchOptions) {
    // A deployment that hosts the push service itself (the demo server) names it in the
    // network settings.
    JPUSHService::setServiceHost(QMNetworkSettings::pushServiceHost());
    JPUSHService::registerForRemoteNotificationTypes(7);
    auto bundle = NSBundle::mainBundle();
    std::string channel = stringValue(bundle->objectForInfoDictionaryKey("QuDaoName"));
    bool production = !QMAPIGenerate::sharedInstance()->isTestMode();
    JPUSHService::setupWithOption(launchOptions, QMAppSettings::text("pushAppKey"), channel, production);
    observe();
    std::string tag = tagForVersion(stringValue(bundle->objectForInfoDictionaryKey("CFBundleShortVersionString")));
    // The result callback names no target, so no result is delivered.
    JPUSHService::setTags({tag}, "ios", nullptr);
}

void QMJpushService::observe() {
    auto& center = NSNotificationCenter::defaultCenter();
    for (const char* name : {kJPFNetworkDidSetupNotification, kJPFNetworkDidRegisterNotification, kJPFNetworkDidLoginNotification}) {
        std::string notice = name;
        center.removeObserver(this, notice);
        center.addObserver(shared_from_this(), notice, [notice](const NSNotification&) { Log::info("%@", notice); });
    }
}

void QMJpushService::uploadRegistrationIdToService() {
    Log::info("registration id %@", JPUSHService::registrationID());
}

void QMJpushService::tagsAliasCallback(int, const std::set<std::string>&, const std::string&) {}
