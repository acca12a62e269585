#pragma once
// The editor of a group's avatar, name, tag, introduction and notice, for its leader and
// administrators. A successful save hands the group record of the reply to the delegate.
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>

class QMEditGroupInfoViewController;
class QMHotGroupModel;
class UIImage;

class QMEditGroupInfoViewControllerDelegate {
public:
    virtual ~QMEditGroupInfoViewControllerDelegate() = default;
    virtual void editGroupInfoViewControllerDidChangeAvatar(QMEditGroupInfoViewController& editor,
                                                            const std::shared_ptr<UIImage>& image,
                                                            const std::string& avatarURL) {
        (void)editor; (void)image; (void)avatarURL;
    }
    virtual void editGroupInfoViewControllerDidChangeGroupInfo(QMEditGroupInfoViewController& editor,
                                                               const std::shared_ptr<QMHotGroupModel>& group) {
        (void)editor; (void)group;
    }
};

class QMEditGroupInfoViewController : public QMCommonViewController {
public:
    std::shared_ptr<QMHotGroupModel> model;
    // Held strongly for the screen's lifetime, as the opener expects.
    std::shared_ptr<QMEditGroupInfoViewControllerDelegate> delegate;
};
