#include "src/search/QMFanYIManger.h"

#include "src/search/QMSearchSettings.h"

void QMFanYIManger::QMFanYi(const Json& parameters, QMNetReplySuccess success, QMNetFailure fail) {
    QMNetWorkManager::sharedInstance()->GETWithNoDefaultParamAndSign(QMSearchSettings::translationBaseURL() + "/words/api",
                                                                     parameters, nullptr, std::move(success), std::move(fail));
}
