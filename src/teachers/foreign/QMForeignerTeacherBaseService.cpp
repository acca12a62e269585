#include "src/teachers/foreign/QMForeignerTeacherBaseService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"
#include "src/teachers/foreign/QMForeignerTeacherModel.h"
#include "src/teachers/voice/QMDubTeacherModel.h"

namespace {
std::string listServiceApi(const char* name) { return QMAPIGenerate::sharedInstance()->API(name).value_or(""); }
}  // namespace

Json QMForeignerTeacherBaseService::parametersOfQuery(const QMSearchQuery& query) {
    Json parameters = Json::object();
    if (query.teachType != 0) parameters["is_online"] = std::to_string(query.teachType);
    if (query.keyWord) parameters["q"] = *query.keyWord;
    parameters["start"] = std::to_string(query.start);
    if (query.rows != 0) parameters["rows"] = std::to_string(query.rows);
    return parameters;
}

void QMForeignerTeacherBaseService::getResultTeachers(const std::shared_ptr<QMSearchQuery>& query,
                                                      std::function<void(const QMResponseData&)> successBlock,
                                                      QMNetFailure failBlock) {
    QMNetWorkManager::sharedInstance()->GET(
        listServiceApi("brivo_teacher_list"), false, query ? parametersOfQuery(*query) : Json::object(),
        &QMForeignerTeacherModel::table(),
        [successBlock](long, const QMNetMessage&, const QMResponseData& data) {
            if (successBlock) successBlock(data);
        },
        std::move(failBlock));
}

void QMDubbingTeacherInfoService::queryTeachersWithStart(long start, long rows, const std::optional<std::string>& keyword,
                                                         QMNetSuccess success, QMNetFailure failure) {
    Json parameters{{"start", start}, {"rows", rows}};
    if (keyword) parameters["keyword"] = *keyword;
    QMNetWorkManager::sharedInstance()->GET(listServiceApi("voiceTeacher_teacher_list"), false, parameters,
                                            &QMDubTeacherModel::table(), std::move(success), std::move(failure));
}

void QMDubbingTeacherInfoService::queryFollowTeachersWithStart(long start, long rows, QMNetSuccess success,
                                                               QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(listServiceApi("voiceTeacher_my_teacher"), false, Json{{"start", start}, {"rows", rows}},
                                            &QMDubTeacherModel::table(), std::move(success), std::move(failure));
}

void QMDubbingTeacherInfoService::searchTeacherListWithParamters(const Json& parameters, QMNetSuccess success,
                                                                 QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(listServiceApi("brivo_teacher_list"), false, parameters,
                                            &QMForeignerTeacherModel::table(), std::move(success), std::move(failure));
}
