#pragma once
// The sign-in activity: study with a foreign teacher on a number of days for study money.
// No server request delivers one yet (the activity service's sign-in operations are empty), so
// the activity list shows its row only for a model handed to it.
#include "platform/core/JsonFwd.h"
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>

class QMActivitySinInModel : public QMBaseModel {
public:
    long long diff_day = 0;       // days still to study (for a user not joined: the days asked)
    long long price = 0;          // yuan the challenge pays
    long long total_amount = 0;   // yuan earned
    long long total_day = 0;      // days studied so far
    long long is_end = 0;         // 1: ended
    long long minutes = 0;        // minutes a day
    std::string share_url;        // the activity's page
    long long is_join = 0;        // 1: joined

    // The model of a dictionary; nothing (and a console line) when it does not fit.
    static std::shared_ptr<QMActivitySinInModel> initWithJSONDictionary(const Json& dictionary);
    QM_MODEL(QMActivitySinInModel)
};
