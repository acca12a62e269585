// Process-wide state of the teacher chat, reset before every test of this program.
#include "src/CommonLib/QMUserVideoTalkSDK/BVTextChatManager.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "src/teacherchat/BVInputTextView.h"
#include "src/teacherchat/BVTextChatDetailManager.h"
#include "src/teacherchat/api/QMRecordDatabaseService.h"
#include "tests/support/TestResets.h"

namespace {
const bool storeReset = TestResets::add("teacher chat store", [] {
    BVChatCache::resetForTests();
    BVTextChatManager::resetForTests();
    QMRecordDatabaseService::resetForTests();
    JKPromptView::resetForTests();
    BVTextChatDetailManager::resetForTests();
});
}  // namespace
