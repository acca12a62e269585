#include "src/works/api/QMWorksEndpoints.h"

#include "src/publish/QMShowUploadModel.h"
#include "src/works/models/QMDubbingCommentModel.h"
#include "src/works/models/QMDubbingDetailModel.h"
#include "src/works/models/QMHomeShowRecommendModel.h"

std::vector<QMEndpointRow> QMWorksEndpoints::all() {
    return {
        QMRequest::row(workShareCount),
        QMRequest::row(workRecommend),
        QMRequest::row(checkSupport),
        QMRequest::row(commentList),
        QMRequest::row(showDetail),
        QMRequest::row(showDetailWhole),
        QMRequest::row(commentDelete),
        QMRequest::row(commentAdd),
        QMRequest::row(commentAddWhole),
        QMRequest::row(commentReply),
        QMRequest::row(commentListV313),
        QMRequest::row(showAdd),
        QMRequest::row(placeTop),
        QMRequest::row(cancelTop),
        QMRequest::row(showDelete),
        QMRequest::row(memberShows),
        QMRequest::row(version),
    };
}
