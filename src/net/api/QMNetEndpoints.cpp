#include "src/net/api/QMNetEndpoints.h"

#include "src/net/QMBasicURLModel.h"

std::vector<QMEndpointRow> QMNetEndpoints::all() {
    return {
        QMRequest::row(memberData),
        QMRequest::row(showSupport),
        QMRequest::row(userLogin),
        QMRequest::row(basicHtml5),
        QMRequest::row(memberIndex),
        QMRequest::row(thirdLogin),
        QMRequest::row(mobileCode),
        QMRequest::row(signUpCode),
        QMRequest::row(registerUser),
        QMRequest::row(resetPassword),
        QMRequest::row(userType),
        QMRequest::row(changePassword),
        QMRequest::row(changeMobile),
        QMRequest::row(checkTieupMobile),
        QMRequest::row(tieupMobile),
    };
}
