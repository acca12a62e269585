#include "src/search/api/QMFanYIManger.h"

#include "platform/core/Json.h"
#include "src/search/api/QMSearchEndpoints.h"
#include "src/search/api/QMSearchSettings.h"

void QMFanYIManger::QMFanYi(const QMSearchEndpoints::WordLookupParams& parameters, QMSuccess<QMRawData> success, QMFailure fail) {
    QMRequest::send(QMSearchEndpoints::wordLookup,
                    {.url = QMSearchSettings::translationBaseURL() + QMSearchEndpoints::kWordLookupPath}, QMParams::json(parameters),
                    std::move(success), std::move(fail));
}
