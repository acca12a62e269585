#include "src/profile/api/QMUserCenterModel.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMUserCenterModel, QMBaseModel) {
    QM_FIELD(t, identifier);
    QM_FIELD(t, title);
    QM_FIELD(t, iconName, "icon");
    QM_FIELD(t, redLabelText);
    QM_FIELD(t, dubbingRank, "rank");
    QM_NUMBER(t, talentStatus, "is_talent");
    QM_FIELD(t, dav);
    QM_FIELD(t, detailHidden);
    QM_EXCLUDED(t, count);
    QM_EXCLUDED(t, showUnread);
    QM_EXCLUDED(t, desc);
}

QM_MODEL_TABLE(QMUserCenterSectionModel, QMBaseModel) {
    QM_FIELD(t, identifier, "section_identifier");
    QM_FIELD(t, type, "section_type");
    QM_MODEL_LIST(t, cellModels, "configs");
}

std::vector<std::shared_ptr<QMUserCenterSectionModel>> QMUserCenterSectionModel::sectionsFromConfigText(const std::string& text) {
    auto parsed = parseJSON(text);
    if (!parsed || !parsed->is_object()) return {};
    auto found = parsed->find("config_data");
    if (found == parsed->end() || !found->is_array()) return {};
    for (const auto& section : *found)
        if (!section.is_object()) return {};
    auto sections = QMModelAdapter::modelsOfClass<QMUserCenterSectionModel>(*found);
    return sections ? *sections : std::vector<std::shared_ptr<QMUserCenterSectionModel>>{};
}

std::vector<std::shared_ptr<QMUserCenterSectionModel>> QMUserCenterSectionModel::sectionsFromBundle() {
    auto path = NSBundle::mainBundle()->pathForResource("student_config", "json");
    auto text = path ? FileIO::readText(*path) : std::nullopt;
    return text ? sectionsFromConfigText(*text) : std::vector<std::shared_ptr<QMUserCenterSectionModel>>{};
}
