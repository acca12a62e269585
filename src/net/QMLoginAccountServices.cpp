#include "src/net/QMLoginAccountServices.h"

#include "src/foundation/log/QMGetDeviceInfoService.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"

QMStoredUser QMLoginAccountServices::storedUser() const {
    QMStoredUser user;
    user.userID = QMLoginUser::userID();
    user.commonUId = QMLoginUser::commonUId();
    user.email = QMLoginUser::email();
    user.nickname = QMLoginUser::nickname();
    user.mobile = QMLoginUser::mobile();
    user.avatar = QMLoginUser::avatar();
    user.sex = QMLoginUser::sex();
    user.area = QMLoginUser::area();
    user.school = QMLoginUser::school();
    user.schoolName = QMLoginUser::schoolName();
    user.signature = QMLoginUser::signature();
    user.imageURL = QMLoginUser::imageURL();
    user.birthday = QMLoginUser::birthday();
    user.userSchoolIdentity = QMLoginUser::userSchoolIdentity();
    user.type = QMLoginUser::type();
    return user;
}

std::optional<std::string> QMLoginAccountServices::userID() const { return QMLoginUser::userID(); }

bool QMLoginAccountServices::hasLogin() const { return QMLoginManager::sharedManager().hasLogin(); }

void QMLoginAccountServices::showLoginViewSinceController(const std::shared_ptr<UIViewController>& controller) {
    QMLoginManager::sharedManager().showLoginViewSinceController(controller);
}

std::optional<std::string> QMLoginAccountServices::ipAddress() const { return QMLoginManager::sharedManager().ipAddress(); }

void QMLoginAccountServices::setIpAddress(const std::optional<std::string>& address) {
    QMLoginManager::sharedManager().setIpAddress(address);
}

std::optional<std::string> QMLoginAccountServices::userAgent() const { return QMLoginManager::sharedManager().userAgent(); }

void QMLoginAccountServices::install() {
    QMAccountServices::install(std::make_shared<QMLoginAccountServices>());
    QMLoginManager::sharedManager().setIpAddressLookup([] { QMGetDeviceInfoService::getIp(); });
}
