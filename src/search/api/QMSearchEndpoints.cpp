#include "src/search/api/QMSearchEndpoints.h"

#include "src/search/api/QMCourseBaseModel.h"
#include "src/search/api/QMNewSearchModels.h"
#include "src/search/api/QMWordModel.h"

std::vector<QMEndpointRow> QMSearchEndpoints::all() {
    return {
        QMRequest::row(courseAlbum),
        QMRequest::row(hotSearch),
        QMRequest::row(videoSearch),
        QMRequest::row(albumSearch),
        QMRequest::row(words),
        QMRequest::row(deleteWords),
        QMRequest::row(grasp),
        QMRequest::row(optimize),
        QMRequest::row(wordBookAdd),
    };
}
