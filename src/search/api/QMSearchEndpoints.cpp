#include "src/search/api/QMSearchEndpoints.h"

#include "platform/core/Json.h"

#include "src/search/api/QMCourseBaseModel.h"
#include "src/search/api/QMNewSearchModels.h"
#include "src/search/api/QMWordModel.h"

namespace QMSearchEndpoints {

Json WordLookupParams::json() const { return Json{{"word", word}, {"appid", "1001"}}; }
Json CourseAlbumParams::json() const { return Json{{"keyword", keyword}, {"rows", rows}}; }
Json KeywordPageParams::json() const { return Json{{"keyword", keyword}, {"start", start}, {"rows", rows}}; }

Json WordPageParams::json() const {
    Json parameters = Json::object();
    if (type) parameters["type"] = *type;
    parameters["start"] = start;
    parameters["rows"] = rows;
    return parameters;
}

Json DeleteWordParams::json() const { return Json{{"word", word}, {"isclear", 0}}; }
Json DeleteWordsParams::json() const { return Json{{"words", words}, {"isclear", 0}}; }
Json GraspParams::json() const { return Json{{"word", word}}; }
Json OptimizeParams::json() const { return Json{{"last_time", lastTime}}; }
Json WordBookAddParams::json() const { return Json{{"word", entry}}; }

std::vector<QMEndpointRow> all() {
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
        QMRequest::row(wordLookup),
    };
}

}  // namespace QMSearchEndpoints
