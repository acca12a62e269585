// The call library's endpoints, beside the call library's reply models, which their rows name.
#include "src/CommonLib/api/QMCommonLibEndpoints.h"

#include "platform/core/Json.h"
#include "src/CommonLib/api/BVAVCloudSignInfoModel.h"
#include "src/CommonLib/api/BVUserVideoTalkServer.h"

Json QMCallSignParams::json() const {
    Json parameters = {{"nonce", nonce}};
    if (uid) parameters["uid"] = *uid;
    if (identifier) parameters["identifier"] = *identifier;
    return parameters;
}

Json QMCallKitIdParams::json() const { return Json{{"justalkid", justalkId}}; }

Json QMCallInfoParams::json() const { return Json{{"cid", cid}}; }

Json QMCallRecordParams::json() const { return Json{{"justalk_name", justalkName}, {"cid", cid}, {"minute", minutes}}; }

Json QMTeacherOfflineParams::json() const { return Json{{"tch_id", teacherId}}; }

namespace {
template <class M> void addHostRow(std::vector<QMEndpointRow>& rows, const QMHostEndpoint<M>& endpoint) {
    if (auto sent = endpoint.forHost(QMCommonLibEndpoints::kAppHostType)) rows.push_back(QMRequest::row(*sent));
}
}  // namespace

std::vector<QMEndpointRow> QMCommonLibEndpoints::all() {
    std::vector<QMEndpointRow> rows;
    addHostRow(rows, signCheck);
    addHostRow(rows, myCallId);
    addHostRow(rows, callInfo);
    addHostRow(rows, connectCall);
    addHostRow(rows, recordInfo);
    addHostRow(rows, teacherOffline);
    return rows;
}
