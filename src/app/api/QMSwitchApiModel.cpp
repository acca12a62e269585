#include "src/app/api/QMSwitchApiModel.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/store/NSUserDefaults.h"
#include "src/app/api/QMAppEndpoints.h"
#include "src/foundation/model/QMModelTableBuilder.h"

#include <cmath>

QM_MODEL_TABLE(QMSwitchApiDataModel, QMBaseModel) {
    QM_FIELD(t, url);
}

QM_MODEL_TABLE(QMSwitchApiModel, QMBaseModel) {
    QM_FIELD(t, key);
    QM_NUMBER(t, isopen);
    QM_MODEL_FIELD(t, dataModel, "data");
}

namespace {
long long switchNow() { return static_cast<long long>(std::floor(Clock::now())); }

void switchSaveBool(const std::string& name, bool value) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(value, name);
    defaults->synchronize();
}
}  // namespace

bool QMSwitchApiModel::getLastSwitchApiStatus(const std::optional<std::string>& key) {
    return key && NSUserDefaults::standardUserDefaults()->boolForKey("LastSwitchApiStatus" + *key);
}

void QMSwitchApiModel::saveLastSwitchApiStatus(const std::optional<std::string>& key, bool status) {
    if (key) switchSaveBool("LastSwitchApiStatus" + *key, status);
}

bool QMSwitchApiModel::getShowNew(const std::optional<std::string>& key) {
    return key && NSUserDefaults::standardUserDefaults()->boolForKey("ShowNew" + *key);
}

void QMSwitchApiModel::saveShowNew(const std::optional<std::string>& key, bool status) {
    if (key) switchSaveBool("ShowNew" + *key, status);
}

long long QMSwitchApiModel::getLastRequestSwitchApi(const std::optional<std::string>& key) {
    return key ? NSUserDefaults::standardUserDefaults()->integerForKey("LastRequestSwitchApi" + *key) : 0;
}

void QMSwitchApiModel::saveLastRequestSwitchApi(const std::optional<std::string>& key) {
    if (!key) return;
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setInteger(static_cast<long>(switchNow()), "LastRequestSwitchApi" + *key);
    defaults->synchronize();
}

void QMSwitchApiModel::requestSwitchApiWithKey(const std::string& key, QMSuccess<QMSwitchApiModel> success,
                                               QMFailure failure, long interval) {
    long long last = getLastRequestSwitchApi(key);
    if (interval > 0 && last > 0 && switchNow() - last < interval) return;
    QMAppEndpoints::actionHidden.send(
        QMAppEndpoints::SwitchParams{key},
        [key, success = std::move(success)](const QMReply<QMSwitchApiModel>& reply) {
            if (reply.ok()) {
                const auto& model = reply.model;
                if (model) {
                    bool open = model->isopen != 0;
                    if (open != getLastSwitchApiStatus(key)) {
                        saveLastSwitchApiStatus(key, open);
                        saveShowNew(key, open);
                    }
                } else {
                    saveLastSwitchApiStatus(key, false);
                    saveShowNew(key, false);
                }
                saveLastRequestSwitchApi(key);
            }
            if (success) success(reply);
        },
        std::move(failure));
}
