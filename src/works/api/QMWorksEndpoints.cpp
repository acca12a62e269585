#include "src/works/api/QMWorksEndpoints.h"

#include "platform/core/Json.h"

#include "src/works/api/QMShowUploadModel.h"
#include "src/works/api/QMDubbingCommentModel.h"
#include "src/works/api/QMDubbingDetailModel.h"
#include "src/model/QMHomeShowRecommendModel.h"

namespace QMWorksEndpoints {

Json ShowParams::json() const { return Json{{"show_id", showId}}; }

Json ShareCountParams::json() const {
    return Json{{"uid", uid}, {"show_id", showId}, {"auth_token", authToken}, {"devicetoken", deviceToken}};
}

Json CommentPageParams::json() const { return Json{{"show_id", showId}, {"start", start}, {"rows", rows}}; }

Json ShowDetailParams::json() const {
    Json parameters = Json::object();
    if (type) parameters["type"] = *type;
    parameters["show_id"] = showId;
    return parameters;
}

Json CommentDeleteParams::json() const { return Json{{"comment_id", commentId}, {"show_id", showId}}; }

void CommentBody::addTo(Json& parameters) const {
    if (text) {
        parameters["comment_text"] = *text;
        return;
    }
    parameters["comment_text"] = "语音评论";
    if (audio) parameters["comment_audio"] = *audio;
    if (audioTime) parameters["comment_audio_timelen"] = *audioTime;
}

Json CommentAddParams::json() const {
    Json parameters{{"show_id", showId}, {"show_uid", showUid}};
    body.addTo(parameters);
    return parameters;
}

Json CommentReplyParams::json() const {
    Json parameters{{"comment_id", commentId}, {"show_uid", showUid}, {"show_id", showId}};
    body.addTo(parameters);
    return parameters;
}

Json MyTopWorksParams::json() const { return Json{{"uid", uid}, {"member_id", uid}}; }

Json MyWorksParams::json() const {
    Json parameters{{"member_id", uid}, {"uid", uid}};
    QMPutIfGiven(parameters, "last_id", lastId);
    QMPutIfGiven(parameters, "keyword", keyword);
    QMPutIfGiven(parameters, "start", start);
    parameters["rows"] = rows;
    return parameters;
}

Json ShowAddParams::json() const {
    Json parameters{{"course_id", courseId}, {"file_info", fileInfo}};
    QMPutIfGiven(parameters, "audio", audio);
    QMPutIfGiven(parameters, "album_id", albumId);
    if (groupId) {
        parameters["group_id"] = *groupId;
        parameters["task_id"] = taskId;
    }
    QMPutIfGiven(parameters, "lon", longitude);
    QMPutIfGiven(parameters, "lat", latitude);
    parameters["score"] = score;
    QMPutIfGiven(parameters, "contest_id", contestId);
    return parameters;
}

Json DraftShowAddParams::json() const {
    Json parameters = Json::object();
    QMPutIfGiven(parameters, "file_info", fileInfo);
    QMPutIfGiven(parameters, "audio", audio);
    parameters["course_id"] = courseId;
    parameters["album_id"] = albumId;
    parameters["group_id"] = groupId;
    parameters["task_id"] = taskId;
    QMPutIfGiven(parameters, "lat", latitude);
    QMPutIfGiven(parameters, "lon", longitude);
    parameters["area_id"] = areaId;
    parameters["score"] = score;
    return parameters;
}

std::vector<QMEndpointRow> all() {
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
        QMRequest::row(personTopWorks),
        QMRequest::row(personWorks),
        QMRequest::row(version),
    };
}

}  // namespace QMWorksEndpoints
