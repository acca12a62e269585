#pragma once
// The search page's requests: the hot words (with the response cache, so a stored list is
// handed over first and the network's after it), the combined video search and the album
// pages. Success gets (status, msg, data); the service shows nothing.
#include "src/net/QMNetWorkManager.h"

#include <string>

class QMNewSearchService : public Object {
public:
    // GET "search_hotSearch", cached; data unmapped: {"list": [words]}.
    void getHotSearchWordsWithSuccess(QMNetSuccess success, QMNetFailure failure);
    // GET "search_newCourseAlbum": data maps to QMNewSearchVideoResultModel.
    void getVideoSearchResultWithKeyword(const std::string& keyword, long startIndex, long rows, QMNetSuccess success,
                                         QMNetFailure failure);
    // GET "search_albumList": data maps to a list of QMNewSearchResultAlbumModel.
    void getAlbumSearchResultWithKeyword(const std::string& keyword, long startIndex, long rows, QMNetSuccess success,
                                         QMNetFailure failure);
};
