#pragma once
// The personal centre's entry rows: a section of rows and one row, as the bundle resource
// "student_config.json" lists them under "config_data". Behaviour is keyed by the identifier
// strings; the mark fields (count, showUnread, desc) are set by the screen each time a row is
// shown and never come from the resource.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMUserCenterModel : public QMBaseModel {
public:
    // Kinds of mark a row shows on its right.
    enum : unsigned long { MarkNone = 0, MarkDot = 1, MarkCount = 2, MarkText = 3 };

    std::string identifier;     // "identifier"
    std::string title;          // "title"
    std::string iconName;       // "icon": bundle image name
    std::string redLabelText;   // "redLabelText": text of the red text mark
    std::string dubbingRank;    // "rank"
    long talentStatus = 0;      // "is_talent"
    std::string dav;            // "dav"
    std::optional<long> detailHidden;   // "detailHidden"
    long count = 0;                     // number of the dot and count marks
    unsigned long showUnread = MarkNone;
    std::string desc;                   // right-hand text (the invite code row)
    QM_MODEL(QMUserCenterModel)
};

class QMUserCenterSectionModel : public QMBaseModel {
public:
    std::string identifier;   // "section_identifier"
    std::string type;         // "section_type": "joinus" marks the section ending in the shop row
    std::vector<std::shared_ptr<QMUserCenterModel>> cellModels;   // "configs"
    QM_MODEL(QMUserCenterSectionModel)

    // The sections of a configuration text; anything but an object whose "config_data" is an
    // array of section objects gives none.
    static std::vector<std::shared_ptr<QMUserCenterSectionModel>> sectionsFromConfigText(const std::string& text);
    // The sections of the bundle resource "student_config.json".
    static std::vector<std::shared_ptr<QMUserCenterSectionModel>> sectionsFromBundle();
};
