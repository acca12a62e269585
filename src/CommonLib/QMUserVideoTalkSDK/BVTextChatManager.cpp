#include "src/CommonLib/QMUserVideoTalkSDK/BVTextChatManager.h"

struct BVTextChatManager::Impl {};

std::shared_ptr<BVTextChatManager> BVTextChatManager::create() {
    auto m = std::make_shared<BVTextChatManager>();
    m->impl_ = std::make_shared<Impl>();
    return m;
}

BVTextChatManager::~BVTextChatManager() = default;

void BVTextChatManager::sendText(const std::string&, const std::shared_ptr<BVUserTextExtraModel>&) {}
void BVTextChatManager::sendPicture(const std::shared_ptr<UIImage>&, const std::shared_ptr<BVUserTextExtraModel>&) {}
void BVTextChatManager::saveVideoTalkMessageWithTime(long long, long long, const std::string&,
                                                     const std::shared_ptr<BVUserTextExtraModel>&) {}
