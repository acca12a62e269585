#pragma once
// The account requests of the login, registration and account screens: the verification codes,
// registering, resetting and changing the password, binding and changing the phone number, and
// the kind of account. The login itself is the login manager's (QMNetEndpoints::userLogin).
//
// Requests made before a login exists go the account road (no gate, common parameters or
// signature); those of a logged-in user go the API road, most of them read as whole replies
// whose "status" and "msg" the screens judge.
#include "src/net/QMEndpoint.h"
#include "src/net/api/QMNetEndpoints.h"

class QMAccountService {
public:
};
