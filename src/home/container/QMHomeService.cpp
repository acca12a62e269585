#include "src/home/container/QMHomeService.h"

#include "platform/core/Json.h"
#include "src/home/container/QMHomeDataModel.h"
#include "src/home/modules/QMHomeSectionModel.h"
#include "src/net/QMAPIGenerate.h"

namespace {
std::string homeServiceURL(const char* api) { return QMAPIGenerate::sharedInstance()->API(api).value_or(""); }
}  // namespace

void QMHomeService::queryDataWithSuccessBlock(QMNetSuccessWithCache success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GETwithFromCache(homeServiceURL("home_index"), true, Json::object(),
                                                         &QMHomeDataModel::table(), std::move(success),
                                                         std::move(failure));
}

void QMHomeService::queryVIPHomeDataWithSuccessBlock(QMNetSuccessWithCache success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GETwithFromCache(homeServiceURL("home_vip"), true, Json::object(),
                                                         &QMHomeSectionModel::table(), std::move(success),
                                                         std::move(failure));
}

void QMHomeService::queryVIPModuleRefreshModule(const std::string& module, const std::string& identifier,
                                                QMNetSuccess success, QMNetFailure failure) {
    Json parameters = Json::object();
    parameters["module"] = module;
    parameters["id"] = identifier;
    parameters["num"] = 4;
    QMNetWorkManager::sharedInstance()->GET(homeServiceURL("home_vipmoduleRefresh"), false, parameters,
                                            &QMHomeSectionModel::table(), std::move(success), std::move(failure));
}
