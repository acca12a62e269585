#pragma once
// The contest form as the "CreateDubCompetitionConfig" resource describes it: sections of rows,
// each row known by its identifier; a row's chosen value is set by the form.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>
#include <vector>

class QMDCItemModel : public QMBaseModel {
public:
    std::string identifier;     // "identifier"
    std::string prefixTitle;    // "prefixTitle": the row's title
    std::string defaultValue;   // "content": the hint while no value is chosen
    bool seperatorShown = false;   // "seperatorShown"
    std::string value;          // chosen by the user; not in the resource

    QM_MODEL(QMDCItemModel)
};

class QMDCSectionModel : public QMBaseModel {
public:
    static constexpr const char* kImportType = "import";   // the section of the done row
    std::string identifier;    // "section_identifier"
    std::string type;          // "section_type"
    std::string footerTitle;   // "footerTitle"
    std::vector<std::shared_ptr<QMDCItemModel>> cellModels;   // "configs"

    QM_MODEL(QMDCSectionModel)
};
