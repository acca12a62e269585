#include "src/search/api/QMNewSearchService.h"

#include "platform/core/Json.h"
#include "src/search/api/QMNewSearchModels.h"
#include "src/search/api/QMSearchEndpoints.h"

void QMNewSearchService::getHotSearchWordsWithSuccess(QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMSearchEndpoints::hotSearch, Json::object(), std::move(success), std::move(failure));
}

void QMNewSearchService::getVideoSearchResultWithKeyword(const std::string& keyword, long startIndex, long rows,
                                                         QMSuccess<QMNewSearchVideoResultModel> success,
                                                         QMFailure failure) {
    QMRequest::send(QMSearchEndpoints::videoSearch, QMSearchEndpoints::KeywordPageParams{keyword, startIndex, rows}.json(), std::move(success),
                    std::move(failure));
}

void QMNewSearchService::getAlbumSearchResultWithKeyword(const std::string& keyword, long startIndex, long rows,
                                                         QMSuccess<QMList<QMNewSearchResultAlbumModel>> success,
                                                         QMFailure failure) {
    QMRequest::send(QMSearchEndpoints::albumSearch, QMSearchEndpoints::KeywordPageParams{keyword, startIndex, rows}.json(), std::move(success),
                    std::move(failure));
}
