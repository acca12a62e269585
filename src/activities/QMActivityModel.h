#pragma once
// One activity as the activity lists give it. Least form: the fields the recharge screen reads
// of a recharge activity; completed by the activities feature.
#include "platform/core/JsonFwd.h"
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>

class QMActivityModel : public QMBaseModel {
public:
    long activityId = 0;     // "id"
    std::string title;       // "title"
    std::string condition;   // "condition": the recharge amount in yuan the activity asks for
    long status = 0;         // "status": recharge lists leave out status 1
    // The activity mapped from a dictionary; a dictionary that does not fit gives an empty one
    // (and a console line).
    static std::shared_ptr<QMActivityModel> initWithJSONDictionary(const Json& dictionary);
    QM_MODEL(QMActivityModel)
};
