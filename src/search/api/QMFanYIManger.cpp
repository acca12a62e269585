#include "src/search/api/QMFanYIManger.h"

#include "src/search/api/QMSearchSettings.h"

void QMFanYIManger::QMFanYi(const Json& parameters, QMSuccess<QMRawData> success, QMFailure fail) {
    QMRequest::send(wordLookup, {.url = QMSearchSettings::translationBaseURL() + "/words/api"}, parameters,
                    std::move(success), std::move(fail));
}
