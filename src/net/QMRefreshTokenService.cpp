#include "src/net/QMRefreshTokenService.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMNetWorkManager.h"
#include "src/net/api/QMNetEndpoints.h"

std::shared_ptr<QMRefreshTokenService> QMRefreshTokenService::shareService() {
    static const std::shared_ptr<QMRefreshTokenService> instance = std::make_shared<QMRefreshTokenService>();
    return instance;
}

void QMRefreshTokenService::changeAcessTokenWithRefreshToken(const std::optional<std::string>& refreshToken,
                                                             SuccessBlock successBlock, FailBlock failBlock) {
    if (!refreshToken || refreshing_) return;
    refreshing_ = true;

    Json parameters = Json::object();
    parameters["refresh_token"] = *refreshToken;
    Json uid = QMLoginUser::objectFromUserDefaultsKey("kUserInfoUserID");
    if (!uid.is_null()) parameters["uid"] = uid;
    std::string url = QMAPIGenerate::sharedInstance()->API(QMNetEndpoints::tokenRefresh.route.apiName).value_or("");

    // The service stays alive until the server answers, so the refresh always ends.
    auto keepAliveUntilReply = self<QMRefreshTokenService>();
    auto finish = [keepAliveUntilReply](const std::function<void()>& block) {
        if (block) block();
        keepAliveUntilReply->refreshing_ = false;
    };

    // The one request that renews the access token keeps the request manager's raw road: it
    // passes while the token gate holds every other request back, carries only its own
    // parameters (no "auth_token" of the run-out token, no signature), and reads the whole reply
    // itself without the manager's 403 logout, since a refused refresh posts the logout here.
    QMNetWorkManager::sharedInstance()->GETWithNoDefaultParam(
        url, parameters, nullptr,
        [finish, successBlock, failBlock](const QMResponseData& result) {
            const Json& reply = result.jsonValue();
            const Json& statusValue = jsonAt(reply, "status");
            const Json& data = jsonAt(reply, "data");
            if (isNull(statusValue)) {
                Log::warn("token refresh answered without a status; the login is kept");
                finish(failBlock);
                return;
            }
            long status = static_cast<long>(longLongValue(statusValue));
            if (status == 1 && !isNull(data)) {
                QMLoginUser::setAuthToken(jsonAt(data, "auth_token"));
                QMLoginUser::setRefreshToken(jsonAt(data, "refresh_token"));
                QMLoginUser::setAuthTokenExpire(jsonAt(data, "endtime"));
                if (!isNull(jsonAt(data, "upload_token"))) QMLoginUser::setUploadToken(jsonAt(data, "upload_token"));
                if (!isNull(jsonAt(data, "upload_msgtoken"))) {
                    QMLoginUser::setUploadMessageToken(jsonAt(data, "upload_msgtoken"));
                }
                finish(successBlock);
                return;
            }
            if (status == 0) {
                const Json& msg = jsonAt(reply, "msg");
                std::shared_ptr<Object> object;
                if (!isNull(msg)) object = std::make_shared<QMTextObject>(stringValue(msg));
                NSNotificationCenter::defaultCenter().post(kPostLogoutNotification, object);
            }
            finish(failBlock);
        },
        [finish, failBlock](std::shared_ptr<const Json>, const std::optional<NSError>&) { finish(failBlock); });
}
