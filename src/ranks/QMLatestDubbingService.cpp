#include "src/ranks/QMLatestDubbingService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMLoginManager.h"

namespace {
std::string latestDubbingURL(const char* name) { return QMAPIGenerate::sharedInstance()->API(name).value_or(""); }
void latestDubbingGET(const char* name, const Json& params, QMNetReplySuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(latestDubbingURL(name), params, nullptr, std::move(success), std::move(failure));
}
void latestDubbingPOST(const char* name, const Json& params, QMNetReplySuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(latestDubbingURL(name), params, nullptr, std::move(success), std::move(failure));
}
}  // namespace

void QMLatestDubbingService::queryLocationDatawithDictionary(const Json& p, QMNetReplySuccess s, QMNetFailure f) {
    latestDubbingGET("StudyShow_follow_show", p, std::move(s), std::move(f));
}
void QMLatestDubbingService::queryNearByShowDatawithDictionary(const Json& p, QMNetReplySuccess s, QMNetFailure f) {
    latestDubbingGET("StudyShow_near_show", p, std::move(s), std::move(f));
}
void QMLatestDubbingService::queryCountryDatawithDictionary(const Json& p, QMNetReplySuccess s, QMNetFailure f) {
    latestDubbingGET("StudyShow_show_list", p, std::move(s), std::move(f));
}
void QMLatestDubbingService::queryTeamShowWithParams(const Json& p, QMNetReplySuccess s, QMNetFailure f) {
    latestDubbingGET("StudyShow_group_show", p, std::move(s), std::move(f));
}
void QMLatestDubbingService::queryLocationAddFollowDataWithData(const Json& p, QMNetReplySuccess s, QMNetFailure f) {
    latestDubbingPOST("fans_add", p, std::move(s), std::move(f));
}
void QMLatestDubbingService::queryLocationDeleteFollowWithData(const Json& p, QMNetReplySuccess s, QMNetFailure f) {
    latestDubbingPOST("fans_delete", p, std::move(s), std::move(f));
}
void QMLatestDubbingService::queryLocationShowWithData(Json& p, QMNetReplySuccess s, QMNetFailure f) {
    p["devicetoken"] = QMLoginManager::sharedManager().uniqID();
    latestDubbingPOST("show_support", p, std::move(s), std::move(f));
}
void QMLatestDubbingService::queryDataWithshowDict(const Json& p, QMNetReplySuccess s, QMNetFailure f) {
    latestDubbingGET("show_detail", p, std::move(s), std::move(f));
}

void QMLatestDubbingService::concernUserWithUserID(const std::string& userID, bool concern, QMNetSuccess success,
                                                   QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(latestDubbingURL(concern ? "fans_add" : "fans_delete"), false,
                                             Json{{"fans_uid", userID}}, nullptr, std::move(success), std::move(failure));
}
