#include "src/search/QMNewSearchService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"
#include "src/search/QMNewSearchModels.h"

namespace {
std::string searchServiceURL(const char* name) { return QMAPIGenerate::sharedInstance()->API(name).value_or(""); }
}  // namespace

void QMNewSearchService::getHotSearchWordsWithSuccess(QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(searchServiceURL("search_hotSearch"), true, Json::object(), nullptr,
                                            std::move(success), std::move(failure));
}

void QMNewSearchService::getVideoSearchResultWithKeyword(const std::string& keyword, long startIndex, long rows,
                                                         QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(searchServiceURL("search_newCourseAlbum"), false,
                                            Json{{"keyword", keyword}, {"start", startIndex}, {"rows", rows}},
                                            &QMNewSearchVideoResultModel::table(), std::move(success), std::move(failure));
}

void QMNewSearchService::getAlbumSearchResultWithKeyword(const std::string& keyword, long startIndex, long rows,
                                                         QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(searchServiceURL("search_albumList"), false,
                                            Json{{"keyword", keyword}, {"start", startIndex}, {"rows", rows}},
                                            &QMNewSearchResultAlbumModel::table(), std::move(success), std::move(failure));
}
