#include "src/teacherchat/BVTextChatDetailManager.h"

#include "platform/core/NSNotificationCenter.h"
#include "src/teacherchat/BVChatCache.h"
#include "src/teacherchat/BVChatListModel.h"

BVTextChatDetailManager::BVTextChatDetailManager() = default;

BVTextChatDetailManager::~BVTextChatDetailManager() {
    if (chatListModel_ && BVChatCache::currentTextChatTargetUserID() == chatListModel_->targetUId)
        BVChatCache::setCurrentTextChatTargetUserID(std::nullopt);
}

void BVTextChatDetailManager::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    inputHidden_ = isChaneseTeacher;
}

void BVTextChatDetailManager::setChatListModel(const std::shared_ptr<BVChatListModel>& model) {
    chatListModel_ = model;
    messages_.clear();
    if (!model) return;
    BVChatCache::setCurrentTextChatTargetUserID(model->targetUId);
    messages_ = BVChatCache::chatContentWithUserID(model->targetUId).value_or(std::vector<BVChatMessageModel>{});
}
