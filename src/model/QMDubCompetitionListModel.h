#pragma once
// Dubbing contests as the contest lists give them: official contests (web pages) and contests
// users created. Times are whole seconds since 1970.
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
    // The contest id as the contest screen takes it ("" when absent).
    std::string identifierText() const { return identifier ? std::to_string(*identifier) : std::string(); }
    QM_MODEL(QMDubCompetitionListModel)
};

// An official contest, opened as its web page.
class QMOfficialDubCopetitionListModel : public QMDubCompetitionListModel {
public:
    std::string urlString;              // "url"
    std::optional<long long> isJoin;    // "is_join": 1 once the viewer joined
    QM_MODEL(QMOfficialDubCopetitionListModel)
};

// A contest a user created.
class QMOriginalDubCompetitionListModel : public QMDubCompetitionListModel {
public:
    std::optional<long long> creatorId;   // "uid": the creator
    // The creator's id as text ("" when absent).
    std::string creatorIdText() const { return creatorId ? std::to_string(*creatorId) : std::string(); }
    QM_MODEL(QMOriginalDubCompetitionListModel)
};
