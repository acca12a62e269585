#include "src/net/QMLoginUser.h"
#include "platform/core/JsonText.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/Keychain.h"
#include "platform/store/NSUserDefaults.h"
#include "src/net/QMNetworkSettings.h"

namespace {

constexpr const char* kUserLoginAccount = "kUserLoginAccount";
constexpr const char* kUserLoginPassword = "kUserLoginPassword";

std::shared_ptr<NSUserDefaults> defaults() { return NSUserDefaults::standardUserDefaults(); }

std::optional<std::string> keychainText(const std::string& key) {
    return Keychain::passwordForService(QMNetworkSettings::keychainService(), key);
}

void setKeychainText(const std::optional<std::string>& text, const std::string& key) {
    if (!text) {
        Keychain::deletePasswordForService(QMNetworkSettings::keychainService(), key);
    } else {
        Keychain::setPassword(*text, QMNetworkSettings::keychainService(), key);
    }
}

std::optional<std::string> textOf(const Json& value) {
    if (value.is_null()) return std::nullopt;
    return stringValue(value);
}

}  // namespace

// Keychain-group values keep their JSON kind (a number stays a number), so the entry holds
// the value's JSON text.
void QMLoginUser::saveToKeyChainObject(const Json& value, const std::string& key) {
    if (value.is_null()) {
        setKeychainText(std::nullopt, key);
    } else {
        setKeychainText(jsonText(value), key);
    }
}

Json QMLoginUser::objectFromKeyChainKey(const std::string& key) {
    if (auto text = keychainText(key)) {
        if (auto parsed = parseJSON(*text, nullptr, JSONReadingOptions{true})) return *parsed;
        return Json(*text);
    }
    // Older versions kept these values in the user defaults: move it over on first read.
    Json legacy = defaults()->objectForKey(key);
    if (legacy.is_null()) return nullptr;
    saveToKeyChainObject(legacy, key);
    defaults()->removeObjectForKey(key);
    defaults()->synchronize();
    return legacy;
}

void QMLoginUser::saveToUserDefaultsObject(const Json& value, const std::string& key) {
    if (value.is_null()) {
        defaults()->removeObjectForKey(key);
    } else {
        defaults()->setObject(value, key);
    }
    defaults()->synchronize();
}

Json QMLoginUser::objectFromUserDefaultsKey(const std::string& key) { return defaults()->objectForKey(key); }

void QMLoginUser::saveToUserDefaultsInteger(long value, const std::string& key) {
    defaults()->setInteger(value, key);
    defaults()->synchronize();
}

long QMLoginUser::integerFromUserDefaultsKey(const std::string& key) { return defaults()->integerForKey(key); }

std::optional<std::string> QMLoginUser::userLoginAcount() { return keychainText(kUserLoginAccount); }
void QMLoginUser::setuserLoginAcount(const std::optional<std::string>& account) {
    setKeychainText(account, kUserLoginAccount);
}
std::optional<std::string> QMLoginUser::userLoginPassword() { return keychainText(kUserLoginPassword); }
void QMLoginUser::setuserLoginPassword(const std::optional<std::string>& password) {
    setKeychainText(password, kUserLoginPassword);
}

#define QM_KEYCHAIN_FIELD(getter, setter, key)                                                     \
    std::optional<std::string> QMLoginUser::getter() { return textOf(objectFromKeyChainKey(key)); } \
    void QMLoginUser::setter(const Json& value) { saveToKeyChainObject(value, key); }

#define QM_DEFAULTS_FIELD(getter, setter, key)                                                         \
    std::optional<std::string> QMLoginUser::getter() { return textOf(objectFromUserDefaultsKey(key)); } \
    void QMLoginUser::setter(const Json& value) { saveToUserDefaultsObject(value, key); }

#define QM_INTEGER_FIELD(getter, setter, key)                               \
    long QMLoginUser::getter() { return integerFromUserDefaultsKey(key); } \
    void QMLoginUser::setter(long value) { saveToUserDefaultsInteger(value, key); }

QM_KEYCHAIN_FIELD(nickname, setNickname, "kUserInfoNickname")
QM_KEYCHAIN_FIELD(authToken, setAuthToken, "kUserInfoAuthToken")
QM_KEYCHAIN_FIELD(refreshToken, setRefreshToken, "kUserInfoRefreshToken")
QM_KEYCHAIN_FIELD(authTokenExpire, setAuthTokenExpire, "kUserInfoAuthTokenExpire")
QM_KEYCHAIN_FIELD(rongToken, setRongToken, "kUserRongToken")
QM_KEYCHAIN_FIELD(peiyinNumber, setPeiyinNumber, "kTovimoNumber")
QM_KEYCHAIN_FIELD(peiyinRank, setPeiyinRank, "kTovimoRank")
QM_KEYCHAIN_FIELD(uploadToken, setUploadToken, "kUserInfoUploadToken")
QM_KEYCHAIN_FIELD(uploadVideoToken, setUploadVideoToken, "kUserInfoVideoUploadToken")
QM_KEYCHAIN_FIELD(uploadMessageToken, setUploadMessageToken, "kUserInfoUploadMessageToken")
QM_KEYCHAIN_FIELD(uploadPicToken, setUploadPicToken, "kUserInfoUploadPicToken")

QM_DEFAULTS_FIELD(userID, setUserID, "kUserInfoUserID")
QM_DEFAULTS_FIELD(commonUId, setCommonUId, "kUserInfoCommonUserID")
QM_DEFAULTS_FIELD(avatar, setAvatar, "kUserInfoAvatar")
QM_DEFAULTS_FIELD(avatarPrefix, setAvatarPrefix, "kUserInfoAvatarPrefix")
QM_DEFAULTS_FIELD(email, setEmail, "kUserInfoEmail")
QM_DEFAULTS_FIELD(type, setType, "kUserInfoType")
QM_DEFAULTS_FIELD(messageLogURL, setMessageLogURL, "kUserInfoMessageLogURL")
QM_DEFAULTS_FIELD(cover, setCover, "kUserInfoCover")
QM_DEFAULTS_FIELD(area, setArea, "kUserInfoArea")
QM_DEFAULTS_FIELD(phone, setPhone, "kUserInfoPhone")
QM_DEFAULTS_FIELD(mobile, setMobile, "kUserInfoMobile")
QM_DEFAULTS_FIELD(school, setSchool, "kUserInfoSchool")
QM_DEFAULTS_FIELD(schoolName, setSchoolName, "kUserInfoSchoolName")
QM_DEFAULTS_FIELD(birthday, setBirthday, "kUserInfoBrithday")
QM_DEFAULTS_FIELD(signature, setSignature, "kUserInfoSignature")
QM_DEFAULTS_FIELD(campus, setCampus, "kUserInfoCampus")
QM_DEFAULTS_FIELD(teacherID, setTeacherID, "kUserInfoTeacherID")
QM_DEFAULTS_FIELD(imageURL, setImageURL, "kUserInfoImageURL")
QM_DEFAULTS_FIELD(chatPeerNickname, setChatPeerNickname, "kUserInfoPeerChatNickname")
QM_DEFAULTS_FIELD(chatPeerAvatar, setChatPeerAvatar, "kUserInfoPeerChatAvatar")

QM_INTEGER_FIELD(sex, setSex, "kUserInfoSex")
QM_INTEGER_FIELD(userSchoolIdentity, setUserSchoolIdentity, "kUserInfoUserSchoolIdentity")
QM_INTEGER_FIELD(userStationInfoIdentity, setUserStationInfoUserIdentity, "kUserInfoUserIdentity")
QM_INTEGER_FIELD(userSchoolInfoIdentity, setUserSchoolInfoUserIdentity, "kUserInfoUserSchoolType")

QM_DEFAULTS_FIELD(VIPEndTime, setVIPEndTime, "kUserInfoVIPEndTime")

std::optional<bool> QMLoginUser::VIPStatus() {
    const Json stored = objectFromUserDefaultsKey("kUserInfoVIP");
    if (stored.is_null()) return std::nullopt;
    return boolValue(stored);
}

void QMLoginUser::setVIPStatus(const Json& value) { saveToUserDefaultsObject(value, "kUserInfoVIP"); }

bool QMLoginUser::isUserType(long n) {
    auto stored = type();
    return stored && stored->find(std::to_string(n)) != std::string::npos;
}

void QMLoginUser::logout() {
    QMLoginManager::sharedManager().logout();
    setUserID(kGuestUserID);
}
