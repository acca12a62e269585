#pragma once
// The ad exchange's request: one impression with one banner space of the caller's space id,
// type and size, the application and the device, posted as compact JSON to the exchange's
// endpoint (the setting "harmightAdsHost" followed by "/r"). The reply is mapped to a
// QMHarmightResponseModel. Each query is a new request; nothing is cached or retried.
#include "platform/core/JsonFwd.h"
#include "platform/core/Types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMHarmightDeviceModel;
class QMHarmightResponseModel;

inline constexpr const char* kHarmightErrorDomain = "HarmightErrorDomain";

class QMHarmightAdsService {
public:
    // (1, "", the reply model): an empty model when the reply does not map.
    using Success = std::function<void(long status, const std::string& message,
                                       const std::shared_ptr<QMHarmightResponseModel>& model)>;
    // (always empty, error of "HarmightErrorDomain"): code 0 {"message": "没有广告"} for an empty
    // reply, code 1 with the underlying error's user info for any other failure.
    using Failure = std::function<void(std::shared_ptr<const Json> object, const NSError& error)>;

    // Exactly one callback, on the main thread.
    static void queryAdsFromHarmightWithSpaceID(const std::string& spaceID, long type, double width, double height,
                                                Success success, Failure failure);
    static std::shared_ptr<QMHarmightDeviceModel> generateDeviceModel();
    // "<yyyyMMdd-HHmmss>_reqid_<0...99999999>" and "..._impid_...".
    static std::string generateHarmightRequestID();
    static std::string generateHarmightImpID();
    // The device time as "yyyyMMdd-HHmmss" in the device's time zone.
    static std::string generateHarmightTimeStamp();
    // The user agent of the exchange's requests and reports: the login manager's (the web
    // view's, stored there first when empty) with "/APP-VERSION=<short version>" added. The
    // stored value never carries the suffix.
    static std::string userAgent();
    // The exchange's carrier code for a SIM carrier's name; nothing outside the four known.
    static std::optional<std::string> carrierCode(const std::optional<std::string>& carrierName);
    // The exchange's connection type for a status-bar network code (0 none ... 5 Wi-Fi).
    static long connectionType(unsigned long networkCode);
};
