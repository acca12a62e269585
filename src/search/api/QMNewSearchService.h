#pragma once
// The search page's requests: the hot words (with the response cache, so a stored list is
// handed over first and the network's after it), the combined video search and the album
// pages. The service shows nothing.
#include "platform/core/Object.h"
#include "src/net/QMEndpoint.h"

#include <string>

class QMNewSearchVideoResultModel;
class QMNewSearchResultAlbumModel;

class QMNewSearchService : public Object {
public:

    void getHotSearchWordsWithSuccess(QMSuccess<QMRawData> success, QMFailure failure);
    void getVideoSearchResultWithKeyword(const std::string& keyword, long startIndex, long rows,
                                         QMSuccess<QMNewSearchVideoResultModel> success, QMFailure failure);
    void getAlbumSearchResultWithKeyword(const std::string& keyword, long startIndex, long rows,
                                         QMSuccess<QMList<QMNewSearchResultAlbumModel>> success, QMFailure failure);
};
