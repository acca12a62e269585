#pragma once
// The detail screen of one dubbing work, opened for the work's id.
//
// Least form: opened for a work id with its entry page; when its view loads it stores the
// emoticon table the comment layout reads. The rest comes with the feature that owns the
// screen.
#include "src/foundation/screens/QMCommonViewController.h"

class QMDubbingCommentViewController : public QMCommonViewController {
public:
    QMDubbingCommentViewController() = default;
    explicit QMDubbingCommentViewController(long dubbingID) : dubbingID_(dubbingID) {}
    // A link's "dubbingArtId" (integer value) is the work id.
    void initControllerWithParameters(const Json& parameters) override;
    // A push's "tyid" (integer value of its text form) is the work id; absent, nothing is set.
    void initControllerWithRemoteNotificationParameters(const Json& parameters) override;
    long dubbingID() const { return dubbingID_; }
    // The entry page: 1 or 2 ask the detail as a best work (1: opened from the best works).
    long fromPage = 0;
    // Going back leaves for the first tab with every tab's stack at its root.
    bool isBackToHome = false;
    void setIsBackToHome(bool flag) { isBackToHome = flag; }

    void viewDidLoad() override;

    // Copies the emoticon table of the resource "_expression_cn.plist" into the user default
    // "FaceMap" (picture name -> emoticon text) unless the key is there.
    static void storeEmoticonTableIfMissing();

private:
    long dubbingID_ = 0;
};
