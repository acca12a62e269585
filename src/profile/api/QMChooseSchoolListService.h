#pragma once
// Pages of the server's schools ("user_school_list"): of a city and learning stage for the
// school picker, with a keyword for the school search. Status 1 is a page; a page of fewer
// than 30 schools is the last.
#include "src/foundation/model/QMBaseModel.h"
#include "src/net/QMBaseService.h"
#include "src/net/QMEndpoint.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct NSError;

class QMSchoolListModel : public QMBaseModel {
public:
    std::string areaId;          // "area_id"
    std::string identifier;      // "id"
    std::string schoolName;      // "school_name"
    std::string initialLetter;   // "initial"
    QM_MODEL(QMSchoolListModel)
};

class QMSchoolListRootModel : public QMBaseRootModel {
public:
    std::vector<std::shared_ptr<QMSchoolListModel>> dataArray;   // "data"
    QM_MODEL(QMSchoolListRootModel)
};

namespace QMProfileEndpoints {
struct SchoolListParams;
}

class QMChooseSchoolListService : public QMBaseService {
public:
    static constexpr long kPageRows = 30;
    // GET "user_school_list"; success gets the mapped reply whatever its status.
    void querySchoolListWithParams(const QMProfileEndpoints::SchoolListParams& parameters,
                                   std::function<void(std::shared_ptr<QMSchoolListRootModel>)> successBlock,
                                   std::function<void(const std::optional<NSError>&)> failBlock);
};
