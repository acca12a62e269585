#pragma once
// The rating screen of a finished teacher call, presented by the call driver in its own
// navigation stack.
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>

class BVCallEndInfoModel;

class QMCommentTeacherViewController : public QMCommonViewController {
public:
    std::shared_ptr<BVCallEndInfoModel> endInfoModel;
};
