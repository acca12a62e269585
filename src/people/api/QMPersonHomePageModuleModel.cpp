#include "src/people/api/QMPersonHomePageModuleModel.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/model/QMDubCompetitionListModel.h"
#include "src/model/QMStrategyModels.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/model/QMHotGroupModel.h"
#include "src/model/QMTeacherCourseListModel.h"

// Filled by hand, never mapped from JSON.
QM_MODEL_TABLE(QMPersonHomePageModuleModel, QMBaseModel) {
    QM_EXCLUDED(t, joinedGroupsCount);
    QM_EXCLUDED(t, boughtCoursesCount);
    QM_EXCLUDED(t, madeStrategyCount);
    QM_EXCLUDED(t, boughtStrategyCount);
    QM_EXCLUDED(t, hostCompetitionCount);
}

namespace {

template <class M>
void moduleModelFill(const Json& element, const char* name, long& count, std::vector<std::shared_ptr<M>>& list) {
    count = integerValue(jsonAt(element, "num"));
    list = QMModelAdapter::modelsOfClass<M>(jsonAt(element, name)).value_or(std::vector<std::shared_ptr<M>>{});
}

}  // namespace

std::shared_ptr<QMPersonHomePageModuleModel> QMPersonHomePageModuleModel::parseArrayToModel(const Json& array) {
    auto model = std::make_shared<QMPersonHomePageModuleModel>();
    if (!array.is_array()) return model;
    for (const auto& element : array) {
        const std::string name = jsonAt(element, "moudel").is_string() ? jsonAt(element, "moudel").get<std::string>() : "";
        if (name == "group") moduleModelFill(element, "group", model->joinedGroupsCount, model->joinedGroups);
        else if (name == "funLesson") moduleModelFill(element, "funLesson", model->boughtCoursesCount, model->boughtCourses);
        else if (name == "authorState") moduleModelFill(element, "authorState", model->madeStrategyCount, model->madeStrategy);
        else if (name == "memberState") moduleModelFill(element, "memberState", model->boughtStrategyCount, model->boughtStategy);
        else if (name == "myContest") moduleModelFill(element, "myContest", model->hostCompetitionCount, model->hostCompetitions);
    }
    return model;
}
