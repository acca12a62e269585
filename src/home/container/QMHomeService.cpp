#include "src/home/container/QMHomeService.h"

#include "platform/core/Json.h"
#include "src/home/container/QMHomeDataModel.h"
#include "src/home/modules/QMHomeSectionModel.h"

void QMHomeService::queryDataWithSuccessBlock(QMSuccess<QMHomeDataModel> success, QMFailure failure) {
    QMRequest::send(homeIndex, Json::object(), std::move(success), std::move(failure));
}

void QMHomeService::queryVIPHomeDataWithSuccessBlock(QMSuccess<QMList<QMHomeSectionModel>> success, QMFailure failure) {
    QMRequest::send(vipHome, Json::object(), std::move(success), std::move(failure));
}

void QMHomeService::queryVIPModuleRefreshModule(const std::string& module, const std::string& identifier,
                                                QMSuccess<QMHomeSectionModel> success, QMFailure failure) {
    Json parameters = Json::object();
    parameters["module"] = module;
    parameters["id"] = identifier;
    parameters["num"] = 4;
    QMRequest::send(vipModuleRefresh, parameters, std::move(success), std::move(failure));
}
