#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVTextChatManager.h"
#include "src/CommonLib/api/BVUserTextExtraModel.h"
#include "src/CommonLib/api/MessageModel.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/teacherchat/BVTextChatView.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "src/teacherchat/api/BVChatListModel.h"
#include "src/teacherchat/BVTextChatDetailManager.h"
#include "src/teacherchat/BVTextChatViewController.h"
#include "src/teacherchat/api/QMTeacherChatEndpoints.h"
#include "tests/src/teacherchat/ChatTestSupport.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ChatFlowTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        logIn();
        QMLocalization::loadLanguageFiles();
        BVChatCache::setCurrentAppUserID("1001");
        api().onEnvelope(QMTeacherChatEndpoints::blocked, 1, "ok");
    }
    static void storeMessages(const std::string& peer, int count) {
        BVChatWindowModel w;
        w.userID = peer;
        w.userName = "Ms Wu";
        w.noReadCount = 3;
        BVChatCache::addChatWindowCleanNoReadCount(w);
        for (int i = 1; i <= count; ++i) {
            BVChatMessageModel m;
            m.userID = peer;
            m.timestamp = 1000 + i;
            m.messageType = 1;
            m.content = std::to_string(i);
            BVChatCache::addOrUpdateChatMessage(m);
        }
    }
    std::shared_ptr<BVTextChatDetailManager> open(const std::string& peer) {
        const auto before = api().count(QMTeacherChatEndpoints::blocked);
        auto screen = push<BVTextChatViewController>(chatRoomWith(peer), false);
        EXPECT_TRUE(waitForRequest(QMTeacherChatEndpoints::blocked, before + 1));
        driver().advance(0.5);
        return screen->textChatDetailManager();
    }
    static void announce(const char* event, const std::string& peer, long long stamp, unsigned long status,
                         unsigned long type = 1, const std::string& picture = "") {
        auto m = std::make_shared<MessageModel>();
        m->msgTargetIdentify = "bv_" + peer + "_3";
        m->msgByTargetUserName = "Ms Wu";
        m->msgType = type;
        m->msgText = type == 1 ? "text " + std::to_string(stamp) : "";
        m->timestamp = stamp;
        m->messageStatus = status;
        m->msgFromMe = std::string(event) == kTextChatSendEventNotification;
        m->isFailed = status == 2;
        if (!picture.empty()) m->thumbnailPicPath = picture;
        NSNotification n{event, nullptr, std::make_shared<const Json>(Json{{kTextChatStatusKey, status}}),
                         {{kTextChatMessageObjectKey, m}}};
        NSNotificationCenter::defaultCenter().post(n);
    }
};

TEST_F(ChatFlowTest, PagesOfFiftyLoadOlderMessagesUntilNoneAreLeft) {
    struct Case {
        int stored;
        std::vector<std::size_t> pages;   // rows after opening and after each pull
    } cases[] = {{0, {0}}, {50, {50, 50}}, {120, {50, 100, 120}}};
    for (const auto& c : cases) {
        const std::string peer = std::to_string(200 + c.stored);
        storeMessages(peer, c.stored);
        auto chat = open(peer);
        EXPECT_EQ(chat->messages().size(), c.pages[0]) << c.stored;
        auto table = driver().find(BVTextChatViewIds::table, chat);
        // The pull-down header comes with a full page only.
        EXPECT_EQ(bool(UIScrollView_Refresh::header(table)), c.stored >= 50) << c.stored;
        for (std::size_t i = 1; i < c.pages.size(); ++i) {
            ASSERT_TRUE(chat->hasOlderPage()) << c.stored;
            chat->headerRereshing();
            EXPECT_EQ(chat->messages().size(), c.pages[i]) << c.stored;
            // The row that was on top before the older page came stays in view.
            const long kept = long(c.pages[i]) - long(i) * 50;
            if (kept > 0 && kept < long(c.pages[i])) {
                auto shown = table->indexPathsForVisibleRows();
                EXPECT_TRUE(std::count(shown.begin(), shown.end(), NSIndexPath::indexPathForRow(0, kept))) << c.stored;
            }
        }
        EXPECT_FALSE(chat->hasOlderPage()) << c.stored;
        if (auto header = UIScrollView_Refresh::header(table)) { EXPECT_TRUE(header->isHidden()) << c.stored; }
        if (c.stored) { EXPECT_EQ(chat->messages().back().content, std::to_string(c.stored)); }
        navigation()->popViewControllerAnimated(false);
        driver().advance(0.5);
    }
}

TEST_F(ChatFlowTest, TheChatTargetAndUnreadCountFollowTheScreen) {
    storeMessages("88", 2);
    auto chat = open("88");
    EXPECT_EQ(BVChatCache::currentTextChatTargetUserID(), "88");
    EXPECT_EQ(BVChatCache::getNoReadCountWithUserID(std::string("88")), 0);
    EXPECT_EQ(api().last(QMTeacherChatEndpoints::blocked).param("tch_id"), "88");
    navigation()->popViewControllerAnimated(false);
    driver().advance(0.5);
    EXPECT_FALSE(BVChatCache::currentTextChatTargetUserID().has_value());
}

TEST_F(ChatFlowTest, EventsUpdateOneRowAndOtherConversationsAreIgnored) {
    auto chat = open("88");
    announce(kTextChatSendEventNotification, "88", 2000, 0);
    ASSERT_EQ(chat->messages().size(), 1u);
    EXPECT_EQ(chat->messages()[0].messageStutus, 0);
    announce(kTextChatSendEventNotification, "88", 2000, 2);   // the same message failed
    ASSERT_EQ(chat->messages().size(), 1u);
    EXPECT_TRUE(chat->messages()[0].isFailed);

    // A send of another teacher's conversation (a call record, another chat) adds nothing here.
    announce(kTextChatSendEventNotification, "99", 2001, 1);
    announce(kTextChatRecvEventNotification, "99", 2002, 1);
    EXPECT_EQ(chat->messages().size(), 1u);

    // A received picture shows once, when its file has been fetched.
    announce(kTextChatRecvEventNotification, "88", 2003, 1, 2);
    EXPECT_EQ(chat->messages().size(), 1u);
    announce(kTextChatRecvEventNotification, "88", 2003, 5, 2, "/x/thumbnail_5.jpg");
    announce(kTextChatRecvEventNotification, "88", 2003, 5, 2, "/x/thumbnail_5.jpg");
    ASSERT_EQ(chat->messages().size(), 2u);
    EXPECT_EQ(chat->messages()[1].messageType, 2);
    announce(kTextChatRecvEventNotification, "88", 2004, 1);
    EXPECT_EQ(chat->messages().size(), 3u);
}

TEST_F(ChatFlowTest, ABlockReplyMarksEveryLaterMessageBlocked) {
    api().onEnvelope(QMTeacherChatEndpoints::blocked, 0, "blocked");
    auto chat = open("88");
    EXPECT_TRUE(chat->isBlocked);
    auto extra = chat->extraModel();
    EXPECT_TRUE(extra->isBlocked);
    EXPECT_EQ(extra->targetUid, "88");
    EXPECT_EQ(extra->uid, "1001");
}

}  // namespace
