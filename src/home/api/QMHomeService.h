#pragma once
// The module lists of the two module pages: the home page ("home_index", cached), the second
// module page ("home_vip", cached) and one refreshed module of the second page
// ("home_vipmoduleRefresh"). A cached request answers first from the response cache (from-cache
// flag YES), then from the network; a refused reply never replaces the last good page.
#include "platform/core/Object.h"
#include "src/net/QMEndpoint.h"

#include <string>

class QMHomeDataModel;
class QMHomeSectionModel;

class QMHomeService : public Object {
public:
    // "home_index" -> QMHomeDataModel.
    void queryDataWithSuccessBlock(QMSuccess<QMHomeDataModel> success, QMFailure failure);
    // "home_vip" -> list of QMHomeSectionModel.
    static void queryVIPHomeDataWithSuccessBlock(QMSuccess<QMList<QMHomeSectionModel>> success, QMFailure failure);
    // "home_vipmoduleRefresh" with {"module", "id", "num": 4} -> QMHomeSectionModel.
    static void queryVIPModuleRefreshModule(const std::string& module, const std::string& identifier,
                                            QMSuccess<QMHomeSectionModel> success, QMFailure failure);
};
