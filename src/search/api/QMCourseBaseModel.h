#pragma once
// Rows of the search-match index and the payload of its refresh.
//   QMCourseBaseModel: one course or album title row; a query fills matchLocation.
//   QMCourseDataModel: the rows of a refresh (or of a full data file) and its time mark.
//   QMSearchMatchModel: the refresh reply, of which only "data" is read.
#include "src/foundation/model/QMBaseModel.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

class QMCourseBaseModel : public QMBaseModel {
public:
    // Where the search word was not found literally in the title.
    static constexpr long long kNotFound = std::numeric_limits<long long>::max();

    std::optional<long long> identifier;   // "id"
    std::string title;                     // "title"
    std::optional<double> updateTime;      // "update_time"
    long long matchLocation = kNotFound;   // set by a query, in UTF-16 units
    QM_MODEL(QMCourseBaseModel)
};

class QMCourseDataModel : public QMBaseModel {
public:
    std::vector<std::shared_ptr<QMCourseBaseModel>> courses;   // "course"
    std::vector<std::shared_ptr<QMCourseBaseModel>> albums;    // "album"
    std::optional<std::string> jsonfileDownUrl;                // "url": present means a full rebuild
    std::optional<std::string> lastTime;                       // "last_time"
    QM_MODEL(QMCourseDataModel)
};

class QMSearchMatchModel : public QMBaseModel {
public:
    std::shared_ptr<QMCourseDataModel> data;   // "data"
    QM_MODEL(QMSearchMatchModel)
};
