#include "src/publish/QMCommentTeacherShareViewController.h"

#include "platform/core/Format.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

void QMCommentTeacherShareViewController::viewDidLoad() {
    QMShareViewController::viewDidLoad();
    if (isGaveUp) {
        headImageView->setImage(UIImage::imageNamed("share_no_comment"));
        checkImageView->setHidden(true);
        commentLabel->setHidden(true);
        imageWith = 100;
        imageHeight = 164;
    } else {
        headImageView->setImage(UIImage::imageNamed("share_comment_success"));
    }
    const std::string folder = NSHomeDirectory() + "/Documents/screenShots";
    for (const auto& name : NSFileManager::defaultManager()->contentsOfDirectoryAtPath(folder).value_or(std::vector<std::string>{}))
        screenShotsArray.push_back(format("%@/%@", folder, name));
}

void QMCommentTeacherShareViewController::viewDidLayoutSubviews() {
    QMShareViewController::viewDidLayoutSubviews();
    if (imageWith <= 0 || imageHeight <= 0) return;
    const CGRect f = headImageView->frame();
    headImageView->setFrame({f.origin.x + (f.size.width - imageWith) / 2, f.origin.y, imageWith, imageHeight});
}

void QMCommentTeacherShareViewController::closeButtonAction() {
    // The rating flow was presented as a whole: it closes as a whole.
    if (auto nav = navigationController()) nav->dismissViewControllerAnimated(true);
}
