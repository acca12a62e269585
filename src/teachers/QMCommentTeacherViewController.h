#pragma once
// The rating screen of a finished teacher call.
// Least form: holds the call's settlement and whether to go back to the lesson afterwards;
// completed by the teachers' feature.
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>

class BVCallEndInfoModel;

class QMCommentTeacherViewController : public QMCommonViewController {
public:
    std::shared_ptr<BVCallEndInfoModel> report;
    bool backToCourse = false;
};
