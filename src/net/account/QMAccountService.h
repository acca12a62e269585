#pragma once
// The account requests of the login, registration and account screens: the verification codes,
// registering, resetting and changing the password, binding and changing the phone number, and
// the kind of account. The login itself is the login manager's (QMLoginManager::userLogin).
//
// Requests made before a login exists go the account road (no gate, common parameters or
// signature); those of a logged-in user go the API road, most of them read as whole replies
// whose "status" and "msg" the screens judge.
#include "src/net/QMEndpoint.h"

class QMAccountService {
public:
    // GET "user_mobile_code" ("mobile", "isreset", "type"): a text-message code for a logged-in
    // user's binding or change of number, read whole.
    static constexpr QMEndpoint<QMRawData> mobileCode{"user_mobile_code", QMHTTPMethod::GET, QMReplyCache::None,
                                                      QMReplyForm::Whole};
    // The same API asked for a code by phone call ("c_type" "1"), in the envelope.
    static constexpr QMEndpoint<QMRawData> voiceCode{"user_mobile_code", QMHTTPMethod::GET};
    // The same API before a login exists: registering or resetting the password.
    static constexpr QMEndpoint<QMRawData> signUpCode{"user_mobile_code", QMHTTPMethod::GET, QMRequestRoad::Account};
    // POST "user_register" ("mobile", "password", "code", "device_info", "devicetoken").
    static constexpr QMEndpoint<QMRawData> registerUser{"user_register", QMHTTPMethod::POST, QMRequestRoad::Account};
    // POST "user_reset_password" ("mobile", "newpassword", "code").
    static constexpr QMEndpoint<QMRawData> resetPassword{"user_reset_password", QMHTTPMethod::POST,
                                                         QMRequestRoad::Account};
    // GET "user_usertype": the whole reply, whose data's "is_mobile" says a phone account.
    static constexpr QMEndpoint<QMRawData> userType{"user_usertype", QMHTTPMethod::GET, QMReplyCache::None,
                                                    QMReplyForm::Whole};
    // POST "user_change_password" ("mobile", "password", "newpassword"), read whole.
    static constexpr QMEndpoint<QMRawData> changePassword{"user_change_password", QMHTTPMethod::POST,
                                                          QMReplyCache::None, QMReplyForm::Whole};
    // POST "user_change_mobile" ("code", "old_mobile", "new_mobile"), read whole.
    static constexpr QMEndpoint<QMRawData> changeMobile{"user_change_mobile", QMHTTPMethod::POST, QMReplyCache::None,
                                                        QMReplyForm::Whole};
    // POST "user_checkTieupMobile" ("mobile", "password", "code"): whether the number may be
    // bound, the message being the question put to the user.
    static constexpr QMEndpoint<QMRawData> checkTieupMobile{"user_checkTieupMobile", QMHTTPMethod::POST};
    // POST "user_tieup_mobile": binds the number; the whole reply is the new login's.
    static constexpr QMEndpoint<QMRawData> tieupMobile{"user_tieup_mobile", QMHTTPMethod::POST, QMReplyCache::None,
                                                       QMReplyForm::Whole};
};
