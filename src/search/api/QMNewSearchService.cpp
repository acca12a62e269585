#include "src/search/api/QMNewSearchService.h"

#include "platform/core/Json.h"
#include "src/search/api/QMNewSearchModels.h"
#include "src/search/api/QMSearchEndpoints.h"

void QMNewSearchService::getHotSearchWordsWithSuccess(QMSuccess<QMRawData> success, QMFailure failure) {
    QMSearchEndpoints::hotSearch.send(QMNoParams{}, std::move(success), std::move(failure));
}

void QMNewSearchService::getVideoSearchResultWithKeyword(const std::string& keyword, long startIndex, long rows,
                                                         QMSuccess<QMNewSearchVideoResultModel> success,
                                                         QMFailure failure) {
    QMSearchEndpoints::videoSearch.send(QMSearchEndpoints::KeywordPageParams{keyword, startIndex, rows}, std::move(success),
                    std::move(failure));
}

void QMNewSearchService::getAlbumSearchResultWithKeyword(const std::string& keyword, long startIndex, long rows,
                                                         QMSuccess<QMList<QMNewSearchResultAlbumModel>> success,
                                                         QMFailure failure) {
    QMSearchEndpoints::albumSearch.send(QMSearchEndpoints::KeywordPageParams{keyword, startIndex, rows}, std::move(success),
                    std::move(failure));
}
