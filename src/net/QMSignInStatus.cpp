#include "src/net/QMSignInStatus.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMRefreshTokenService.h"

bool QMSignInStatus::isAccessTokenValid() {
    if (!QMLoginUser::authToken()) return true;
    auto expire = QMLoginUser::authTokenExpire();
    if (expire && doubleValue(*expire) - Clock::now() > kRefreshThreshold) return true;
    auto refresh = QMLoginUser::refreshToken();
    if (refresh && expire) {
        QMRefreshTokenService::shareService()->changeAcessTokenWithRefreshToken(refresh, [] {}, [] {});
        return false;
    }
    return true;
}
