#include "src/activities/api/QMActivityEndpoints.h"

#include "src/net/QMLoginUser.h"

namespace QMActivityEndpoints {

TalentUserParams TalentUserParams::current() {
    return {QMLoginUser::userID().value_or(""), QMLoginUser::authToken().value_or("")};
}

}  // namespace QMActivityEndpoints
