#include "src/works/services/QMMyDubbingService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"
#include "src/works/models/QMHomeShowRecommendModel.h"

namespace {
std::string myDubbingURL(const char* api) { return QMAPIGenerate::sharedInstance()->API(api).value_or(""); }
const QMModelTable* myDubbingRows() { return &QMHomeShowRecommendModel::table(); }
}  // namespace

void QMMyDubbingService::uploadDubbingWithParams(const Json& parameters, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(myDubbingURL("show_add"), false, parameters, nullptr, std::move(success),
                                             std::move(failure));
}

void QMMyDubbingService::getMyTopDubbingListWithParameters(const Json& parameters, QMNetSuccess success,
                                                           QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(myDubbingURL("member_show_list_top"), false, parameters, myDubbingRows(),
                                             std::move(success), std::move(failure));
}

void QMMyDubbingService::getMyNormalDubbingWithParameters(const Json& parameters, QMNetSuccess success,
                                                          QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(myDubbingURL("member_my_show_list"), false, parameters, myDubbingRows(),
                                             std::move(success), std::move(failure));
}

void QMMyDubbingService::placeMyDubbingTopWithParams(const Json& parameters, QMNetSuccess success,
                                                     QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(myDubbingURL("show_myshow_top"), false, parameters, nullptr,
                                             std::move(success), std::move(failure));
}

void QMMyDubbingService::cancelMyDubbingTopWithParams(const Json& parameters, QMNetSuccess success,
                                                      QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(myDubbingURL("show_cancel_top"), false, parameters, nullptr,
                                             std::move(success), std::move(failure));
}

void QMMyDubbingService::deleteMyDubbingWithParams(const Json& parameters, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(myDubbingURL("show_delete"), false, parameters, nullptr,
                                             std::move(success), std::move(failure));
}

void QMMyDubbingService::getMemberDubbingWithParams(const Json& parameters, QMNetSuccess success,
                                                    QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(myDubbingURL("member_show_list"), false, parameters, myDubbingRows(),
                                            std::move(success), std::move(failure));
}

void QMMyDubbingService::getVersionWithParams(const Json& parameters, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(myDubbingURL("show_getVersion"), false, parameters, nullptr,
                                            std::move(success), std::move(failure));
}
