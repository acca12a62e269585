#include "src/home/api/QMHomeService.h"

#include "platform/core/Json.h"
#include "src/home/api/QMHomeEndpoints.h"
#include "src/home/api/QMHomeDataModel.h"
#include "src/home/api/QMHomeSectionModel.h"

void QMHomeService::queryDataWithSuccessBlock(QMSuccess<QMHomeDataModel> success, QMFailure failure) {
    QMHomeEndpoints::homeIndex.send(QMNoParams{}, std::move(success), std::move(failure));
}

void QMHomeService::queryVIPHomeDataWithSuccessBlock(QMSuccess<QMList<QMHomeSectionModel>> success, QMFailure failure) {
    QMHomeEndpoints::vipHome.send(QMNoParams{}, std::move(success), std::move(failure));
}

void QMHomeService::queryVIPModuleRefreshModule(const std::string& module, const std::string& identifier,
                                                QMSuccess<QMHomeSectionModel> success, QMFailure failure) {
    QMHomeEndpoints::vipModuleRefresh.send(QMHomeEndpoints::ModuleRefreshParams{module, identifier}, std::move(success), std::move(failure));
}
