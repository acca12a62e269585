#pragma once
// Server feature switches by key ("basic_actionhiden"): the reply's model, and class
// operations that ask the server (at most once per interval after a good answer), remember
// the last answer per key and keep the feature's "new" mark. Stored in the standard user
// defaults per key, shared by every user of the device.
#include "platform/core/JsonFwd.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/net/QMEndpoint.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMSwitchApiDataModel : public QMBaseModel {
public:
    std::string url;   // the feature's address
    QM_MODEL(QMSwitchApiDataModel)
};

class QMSwitchApiModel : public QMBaseModel {
public:
    std::string key;
    long isopen = 0;
    std::shared_ptr<QMSwitchApiDataModel> dataModel;   // "data"
    QM_MODEL(QMSwitchApiModel)

    // Asks unless a good answer for the key is younger than `interval` seconds (then nothing
    // happens, no callback); interval 0 asks every time. The reply's model is the switch (none
    // for a refused reply or one without data).
    static void requestSwitchApiWithKey(const std::string& key, QMSuccess<QMSwitchApiModel> success, QMFailure failure,
                                        long interval);

    static bool getLastSwitchApiStatus(const std::optional<std::string>& key);
    static void saveLastSwitchApiStatus(const std::optional<std::string>& key, bool status);
    static bool getShowNew(const std::optional<std::string>& key);
    static void saveShowNew(const std::optional<std::string>& key, bool status);
    static long long getLastRequestSwitchApi(const std::optional<std::string>& key);
    static void saveLastRequestSwitchApi(const std::optional<std::string>& key);
};
