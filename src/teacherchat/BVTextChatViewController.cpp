#include "src/teacherchat/BVTextChatViewController.h"

#include "src/teacherchat/BVChatListModel.h"
#include "src/teacherchat/BVTextChatDetailManager.h"

BVTextChatViewController::BVTextChatViewController(std::shared_ptr<BVChatListModel> roomModel, bool)
    : roomModel_(std::move(roomModel)), textChatDetailManager_(std::make_shared<BVTextChatDetailManager>()) {}

void BVTextChatViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle(roomModel_ && roomModel_->targetNickname ? *roomModel_->targetNickname : std::string());
    addChildViewController(textChatDetailManager_);
    textChatDetailManager_->view()->setFrame(view()->bounds());
    textChatDetailManager_->view()->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    view()->addSubview(textChatDetailManager_->view());
    textChatDetailManager_->didMoveToParentViewController(self<BVTextChatViewController>());
    textChatDetailManager_->setChatListModel(roomModel_);
}
