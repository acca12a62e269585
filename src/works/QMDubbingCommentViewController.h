#pragma once
// The detail screen of one dubbing work, opened for the work's id.
#include "src/foundation/screens/QMCommonViewController.h"

class QMDubbingCommentViewController : public QMCommonViewController {
public:
    explicit QMDubbingCommentViewController(long dubbingID) : dubbingID_(dubbingID) {}
    const char* className() const override { return "QMDubbingCommentViewController"; }
    long dubbingID() const { return dubbingID_; }

private:
    long dubbingID_ = 0;
};
