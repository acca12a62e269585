#pragma once
// The detail screen of one dubbing work, opened for the work's id.
#include "src/foundation/screens/QMCommonViewController.h"

class QMDubbingCommentViewController : public QMCommonViewController {
public:
    explicit QMDubbingCommentViewController(long dubbingID) : dubbingID_(dubbingID) {}
    long dubbingID() const { return dubbingID_; }

private:
    long dubbingID_ = 0;
};
