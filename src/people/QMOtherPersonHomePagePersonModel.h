#pragma once
// The profile model of another user's personal page (the "data" of "member_index").
//
// Least form: the class that the work detail service maps the reply to; its fields come with
// the feature that owns the personal page.
#include "src/foundation/model/QMBaseModel.h"

class QMOtherPersonHomePagePersonModel : public QMBaseModel {
public:
    long shows = 0;   // "shows": the user's number of published works
    QM_MODEL(QMOtherPersonHomePagePersonModel)
};
