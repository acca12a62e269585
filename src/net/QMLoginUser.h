#pragma once
// The logged-in user's store: class operations over persisted keys, no memory copy. Every
// getter reads the storage and every setter writes it at once.
//
// Where each field lives:
//   - the login account and password: keychain entries of the app's keychain service;
//   - the tokens, nickname, user number and rank ("keychain group"): keychain entries of the
//     same service, named by their key, holding the value exactly as the server sent it;
//   - every other field: the standard user defaults, synchronised after every write.
// Setters store a value unchanged (a text stays a text, a number a number); null removes the
// key. Getters give the stored value as text (a number in decimal, as "%@" printed it), or
// nothing for an absent key; objectFromUserDefaultsKey / objectFromKeyChainKey give the value
// with its kind. Integer getters give 0 for an absent key. A keychain-group key still found in
// the user defaults (written there by an older version) moves into the keychain on its first
// read.
//
// Nobody logged in: the user id holds the guest id "-10" (kGuestUserID).
#include "platform/core/JsonFwd.h"

#include <optional>
#include <string>

class QMLoginUser {
public:
    static constexpr const char* kGuestUserID = "-10";

    // Keychain entries of the last phone login.
    static std::optional<std::string> userLoginAcount();
    static void setuserLoginAcount(const std::optional<std::string>& account);
    static std::optional<std::string> userLoginPassword();
    static void setuserLoginPassword(const std::optional<std::string>& password);

    // Keychain group.
    static std::optional<std::string> nickname();
    static void setNickname(const Json& value);
    static std::optional<std::string> authToken();
    static void setAuthToken(const Json& value);
    static std::optional<std::string> refreshToken();
    static void setRefreshToken(const Json& value);
    static std::optional<std::string> authTokenExpire();
    static void setAuthTokenExpire(const Json& value);
    static std::optional<std::string> rongToken();
    static void setRongToken(const Json& value);
    static std::optional<std::string> peiyinNumber();
    static void setPeiyinNumber(const Json& value);
    static std::optional<std::string> peiyinRank();
    static void setPeiyinRank(const Json& value);
    static std::optional<std::string> uploadToken();
    static void setUploadToken(const Json& value);
    static std::optional<std::string> uploadVideoToken();
    static void setUploadVideoToken(const Json& value);
    static std::optional<std::string> uploadMessageToken();
    static void setUploadMessageToken(const Json& value);
    static std::optional<std::string> uploadPicToken();
    static void setUploadPicToken(const Json& value);

    // User defaults.
    static std::optional<std::string> userID();
    static void setUserID(const Json& value);
    static std::optional<std::string> commonUId();
    static void setCommonUId(const Json& value);
    static std::optional<std::string> avatar();
    static void setAvatar(const Json& value);
    // The image base URL put before relative avatar paths.
    static std::optional<std::string> avatarPrefix();
    static void setAvatarPrefix(const Json& value);
    static std::optional<std::string> email();
    static void setEmail(const Json& value);
    static std::optional<std::string> type();
    static void setType(const Json& value);
    static std::optional<std::string> messageLogURL();
    static void setMessageLogURL(const Json& value);
    static std::optional<std::string> cover();
    static void setCover(const Json& value);
    static std::optional<std::string> area();
    static void setArea(const Json& value);
    static std::optional<std::string> phone();
    static void setPhone(const Json& value);
    static std::optional<std::string> mobile();
    static void setMobile(const Json& value);
    static std::optional<std::string> school();
    static void setSchool(const Json& value);
    static std::optional<std::string> schoolName();
    static void setSchoolName(const Json& value);
    static std::optional<std::string> birthday();
    static void setBirthday(const Json& value);
    static std::optional<std::string> signature();
    static void setSignature(const Json& value);
    static std::optional<std::string> campus();
    static void setCampus(const Json& value);
    static std::optional<std::string> teacherID();
    static void setTeacherID(const Json& value);
    static std::optional<std::string> imageURL();
    static void setImageURL(const Json& value);
    static std::optional<std::string> chatPeerNickname();
    static void setChatPeerNickname(const Json& value);
    static std::optional<std::string> chatPeerAvatar();
    static void setChatPeerAvatar(const Json& value);

    // Integer fields of the user defaults.
    static long sex();
    static void setSex(long value);
    static long userSchoolIdentity();
    static void setUserSchoolIdentity(long value);
    static long userStationInfoIdentity();
    static void setUserStationInfoUserIdentity(long value);
    static long userSchoolInfoIdentity();
    static void setUserSchoolInfoUserIdentity(long value);

    // The member flag of the logged-in user ("kUserInfoVIP", stored as text), read as a flag;
    // nothing when none is stored. Screens treat nothing as not a member.
    static std::optional<bool> VIPStatus();
    static void setVIPStatus(const Json& value);
    // When the membership ends, as the server sent it ("kUserInfoVIPEndTime").
    static std::optional<std::string> VIPEndTime();
    static void setVIPEndTime(const Json& value);

    // Whether the stored account type's text contains the decimal text of `n` (so 1 is found
    // in "10" and "21"); NO without a stored type.
    static bool isUserType(long n);

    // Back to the guest: the logout of the login manager, then the guest id "-10".
    static void logout();

    // The storage operations the fields are built on.
    static void saveToKeyChainObject(const Json& value, const std::string& key);
    static Json objectFromKeyChainKey(const std::string& key);
    static void saveToUserDefaultsObject(const Json& value, const std::string& key);
    static Json objectFromUserDefaultsKey(const std::string& key);
    static void saveToUserDefaultsInteger(long value, const std::string& key);
    static long integerFromUserDefaultsKey(const std::string& key);
};

// The login state lives with the login manager; callers of the store often need it too.
#include "src/net/QMLoginManager.h"
