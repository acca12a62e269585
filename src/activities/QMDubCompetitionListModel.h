#pragma once
// Dubbing contests as the contest lists give them; a user-created contest adds nothing of its
// own to the fields the personal page reads. Times are whole seconds since 1970.
//
// Least form: the fields the personal page reads; completed by the contests feature that owns
// them.
#include "src/foundation/model/QMBaseModel.h"

#include <optional>
#include <string>

class QMDubCompetitionListModel : public QMBaseModel {
public:
    std::optional<long long> identifier;   // "id": read as decimal text
    std::string title;                     // "title"
    std::string coverUrlString;            // "pic"
    std::optional<long long> beginTime;    // "begin_time"
    std::optional<long long> endTime;      // "end_time"
    std::optional<long long> joinCount;    // "join_nums": number of players
    std::optional<long long> showCount;    // "show_nums"
    std::optional<long long> creatorId;    // "uid"
    // The contest id as the contest screen takes it ("" when absent).
    std::string identifierText() const { return identifier ? std::to_string(*identifier) : std::string(); }
    QM_MODEL(QMDubCompetitionListModel)
};

class QMOriginalDubCompetitionListModel : public QMDubCompetitionListModel {
public:
    QM_MODEL(QMOriginalDubCompetitionListModel)
};
