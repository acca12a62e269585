// The private letters: rows by the last message's direction (and a payload that names
// another party), summaries by kind, medals, avatar addresses, drafts, the "99" and "more"
// badges, opening, deleting and marking read, and the personal messages screen's pages and dots.
#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/controls/TitleSegmentedControl.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/im/QMChatListViewController.h"
#include "src/model/QMIMConversationModel.h"
#include "src/im/api/QMIMManager.h"
#include "src/model/QMIMMessageModel.h"
#include "src/im/api/QMIMTargetInfo.h"
#include "src/im/QMMessageCenterTableViewCell.h"
#include "src/im/api/QMMessageCenterUserModel.h"
#include "src/im/QMPersonalMessageViewController.h"
#include "src/im/QMPrivateMessageViewController.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "src/teacherchat/BVStuChatListViewController.h"
#include "tests/src/im/ConversationListsTestSupport.h"

namespace {

Json letter(const std::string& from, const std::string& fromName, const std::string& to, const std::string& toName,
            const std::string& content, long long type = 0) {
    return {{"type", type},
            {"content", content},
            {"senderUserId", from},
            {"senderUserName", fromName},
            {"senderAvatar", "avatar/" + from + ".png"},
            {"senderdubbingRank", 3},
            {"receiveUserId", to},
            {"receiveUserName", toName},
            {"receiveAvatar", "http://127.0.0.1/" + to + ".png"},
            {"receivedubbingRank", 12}};
}

class PrivateMessagesTest : public ConversationListsTest {
protected:
    std::shared_ptr<QMPersonalMessageViewController> openLetters(bool review) {
        NSUserDefaults::standardUserDefaults()->setBool(review, "kQMAppNotReviewStatusKey");
        auto screen = push<QMPersonalMessageViewController>();
        driver().advance(0.5);
        return screen;
    }
    std::shared_ptr<QMMessageCenterTableViewCell> row(const std::shared_ptr<QMPersonalMessageViewController>& screen, int index) {
        return std::dynamic_pointer_cast<QMMessageCenterTableViewCell>(
            driver().find(QMPrivateMessageIds::table, screen)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0)));
    }
    // "" (no badge), the number, or "more".
    std::string badge(const std::shared_ptr<QMMessageCenterTableViewCell>& cell) {
        if (!driver().find(QMMessageCenterCellIds::moreMark, cell)->isHidden()) return driver().find(QMMessageCenterCellIds::unreadCount, cell)->isHidden() ? "more" : "both";
        return driver().find(QMMessageCenterCellIds::unreadCount, cell)->isHidden() ? "" : driver().find(QMMessageCenterCellIds::unreadCount, cell)->text();
    }
    // The strip of tabs stands in the navigation bar, outside the screen's view.
    std::shared_ptr<QMCMTabControlView> tabStrip(CallSite where = CallSite::here()) {
        return driver().findOne(QMPersonalMessageIds::tabStrip, where);
    }
    void tapStrip(NSInteger index) {
        auto strip = tabStrip()->tabControl;
        CGRect r = strip->frameForSegment(index);
        driver().tapAt(strip->convertPoint({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr));
    }
    std::string message(const std::shared_ptr<QMMessageCenterTableViewCell>& cell) {
        const auto& styled = driver().find(QMMessageCenterCellIds::latestMessage, cell)->attributedText();
        return styled ? styled->string() : driver().find(QMMessageCenterCellIds::latestMessage, cell)->text();
    }
};

}  // namespace

TEST_F(PrivateMessagesTest, ARowShowsTheOtherUserOfTheLastMessageWhicheverWayItWent) {
    logInWithIm("1001");
    QMLoginUser::setImageURL(Json("http://img.example.com"));
    receive("7", 1, "7", letter("7", "小红", "1001", "小明", "你好"));
    sendPrivate("8", letter("1001", "小明", "8", "小刚", "在吗"));
    // A payload that names someone else as its sender: the row keeps to the target.
    receive("9", 1, "9", letter("7", "冒名", "1001", "小明", "hi"));
    auto page = std::make_shared<QMPrivateMessageViewController>();
    auto rows = page->getAllLocalSession();
    ASSERT_EQ(rows.size(), 3u);
    std::map<std::string, std::shared_ptr<QMMessageCenterUserModel>> byTarget;
    for (const auto& r : rows) byTarget[r->targetId] = r;

    const auto& received = byTarget.at("7");
    EXPECT_EQ(received->senderName, "小红");
    EXPECT_EQ(received->senderAvatar, "http://img.example.com/avatar/7.png");
    EXPECT_EQ(received->senderGotyeId, "7");
    EXPECT_EQ(received->dubbingRank, 3);
    EXPECT_EQ(received->lastMessage, "你好");
    EXPECT_EQ(received->unreadCount, 1);

    const auto& sent = byTarget.at("8");
    EXPECT_EQ(sent->senderName, "小刚");
    EXPECT_EQ(sent->senderAvatar, "http://127.0.0.1/8.png");
    EXPECT_EQ(sent->senderGotyeId, "8");
    EXPECT_EQ(sent->dubbingRank, 12);
    EXPECT_EQ(sent->unreadCount, 0);

    // The service vouches for "9" as the sender, so the claimed name never shows; a payload
    // naming a third user as the receiver of one's own message shows the target's id too.
    const auto& claimed = byTarget.at("9");
    EXPECT_EQ(claimed->senderName, "9");
    EXPECT_EQ(claimed->senderAvatar, "");
    EXPECT_EQ(claimed->dubbingRank, 0);
    sendPrivate("10", letter("1001", "小明", "11", "别人", "转发"));
    for (const auto& r : page->getAllLocalSession()) {
        if (r->targetId != "10") continue;
        EXPECT_EQ(r->senderName, "10");
        EXPECT_EQ(r->dubbingRank, 0);
    }

    // Logged out, the list is empty.
    QMLoginManager::sharedManager().logout();
    EXPECT_TRUE(page->getAllLocalSession().empty());
}

TEST_F(PrivateMessagesTest, SummariesByKindAndConversationsLeftOut) {
    QMLocalization::loadLanguageFiles();
    struct Case {
        long long type;
        std::string expected;
    } cases[] = {
        {0, "你好"},
        {1, QMLocalization::stringForKey("pic_message")},
        {2, QMLocalization::stringForKey("chatRoom_voice")},
        {3, QMLocalization::stringForKey("chatRoom_works")},
        {4, QMLocalization::stringForKey("chatRoom_task")},
        {5, ""},
        {7, ""},
        {8, QMLocalization::stringForKey("chatRoom_strategy")},
        {9, QMLocalization::stringForKey("chatRoom_album")},
        {10, QMLocalization::stringForKey("dubbing_match")},
        {11, QMLocalization::stringForKey("chatRoom_clockIn")},
        {12, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        QMIMConversationModel conversation;
        conversation.targetId = "7";
        conversation.lastestMessage = std::make_shared<QMIMMessageModel>();
        conversation.lastestMessage->type = c.type;
        conversation.lastestMessage->content = "你好";
        auto row = QMPrivateMessageViewController::rowForConversation(conversation, "1001");
        ASSERT_TRUE(row);
        EXPECT_EQ(row->lastMessage, c.expected);
        EXPECT_FALSE(c.expected.empty() && c.type == 0);
    }
    for (const char* target : {"0", "1", ""}) {
        QMIMConversationModel conversation;
        conversation.targetId = target;
        conversation.lastestMessage = std::make_shared<QMIMMessageModel>();
        EXPECT_FALSE(QMPrivateMessageViewController::rowForConversation(conversation, "1001")) << target;
    }
    QMIMConversationModel empty;
    empty.targetId = "7";
    EXPECT_FALSE(QMPrivateMessageViewController::rowForConversation(empty, "1001"));
    QMIMConversationModel group;
    group.targetId = "501";
    group.conversationType = 3;
    group.lastestMessage = std::make_shared<QMIMMessageModel>();
    EXPECT_FALSE(QMPrivateMessageViewController::rowForConversation(group, "1001"));
}

TEST_F(PrivateMessagesTest, MedalsAndAvatarAddresses) {
    struct Medal {
        long long rank;
        const char* image;
    } medals[] = {{0, ""}, {1, "ico_medal1_s"}, {2, "ico_medal2_s"}, {5, "ico_medal2_s"}, {6, "ico_medal3_s"},
                  {25, "ico_medal3_s"}, {26, ""}, {-1, ""}};
    for (const auto& m : medals)
        EXPECT_EQ(QMMessageCenterTableViewCell::medalImageNameForRank(m.rank), m.image) << m.rank;

    QMLoginUser::setImageURL(Json("http://img.example.com"));
    struct Address {
        const char* value;
        const char* expected;
    } addresses[] = {{"", ""},
                     {"a.png", "http://img.example.com/a.png"},
                     {"avatar/7.png", "http://img.example.com/avatar/7.png"},
                     {"https://cdn.example.com/7.png", "https://cdn.example.com/7.png"},
                     {"http://127.0.0.1:8080/7.png", "http://127.0.0.1:8080/7.png"},
                     {"file:///tmp/7.png", "http://img.example.com/file:///tmp/7.png"}};
    for (const auto& a : addresses) EXPECT_EQ(QMPrivateMessageViewController::fullAvatarImageURL(a.value), a.expected) << a.value;
}

TEST_F(PrivateMessagesTest, TheListShowsDraftsBadgesAndOpensDeletesAndMarksRead) {
    logInWithIm("1001");
    for (int i = 0; i < 99; ++i) receive("7", 1, "7", letter("7", "小红", "1001", "小明", "第" + std::to_string(i + 1) + "条"));
    driver().advance(60);
    for (int i = 0; i < 100; ++i) receive("8", 1, "8", letter("8", "小刚", "1001", "小明", "快看"));
    driver().advance(60);
    receive("9", 1, "9", letter("9", "小兰", "1001", "小明", "[图片]", 1));
    QMIMManager::shareManager()->saveTextMessageDraft(1, "9", "明天见");

    auto screen = openLetters(false);
    // Outside the review build the strip has one title and no indicator.
    EXPECT_EQ(QMPersonalMessageViewController::sectionTitles(), (std::vector<std::string>{"个人私信"}));
    EXPECT_EQ(tabStrip()->tabControl->selectionIndicatorLocation, SegmentedControlSelectionIndicatorLocation::None);
    EXPECT_FALSE(screen->privateRedDot->isHidden());
    auto list = screen->privateMessageVC;
    ASSERT_EQ(list->userModels.size(), 3u);
    std::map<std::string, int> at;
    for (int i = 0; i < 3; ++i) at[list->userModels[i]->targetId] = i;
    EXPECT_EQ(badge(row(screen, at["7"])), "99");
    EXPECT_EQ(badge(row(screen, at["8"])), "more");
    EXPECT_EQ(badge(row(screen, at["9"])), "1");
    EXPECT_EQ(message(row(screen, at["9"])), "[草稿]明天见");
    EXPECT_EQ(message(row(screen, at["7"])), "第99条");
    EXPECT_FALSE(row(screen, at["7"])->peiyinWinner->isHidden());
    screenshot("private_letters");
    setScreenWidth(320);
    driver().advance(0.5);
    screenshot("private_letters_320");
    setScreenWidth(375);
    driver().advance(0.5);

    // A row opens the chat with the other user.
    ASSERT_TRUE(driver().tap(row(screen, at["8"])));
    driver().advance(1);
    auto chat = top<QMChatListViewController>();
    ASSERT_TRUE(chat);
    ASSERT_TRUE(chat->targetInfo);
    EXPECT_EQ(chat->targetInfo->targetId, "8");
    EXPECT_EQ(chat->targetInfo->targetTitle, "小刚");
    EXPECT_EQ(chat->targetInfo->conversationType, 1u);
    EXPECT_EQ(chat->targetInfo->targetdubbingRank, 3);
    EXPECT_EQ(chat->privateUnreadCount, 100);
    ASSERT_TRUE(chat->refreshUnreadCount);
    navigation()->popViewControllerAnimated(false);
    chat.reset();
    driver().advance(1);

    // Deleting a row removes the conversation; the dot stays until the screen shows again.
    ASSERT_EQ(list->userModels.size(), 3u);
    driver().swipe(row(screen, at["7"]), UISwipeGestureRecognizerDirectionLeft);
    driver().advance(0.5);
    ASSERT_TRUE(driver().tapText("删除"));
    driver().advance(0.5);
    EXPECT_EQ(list->userModels.size(), 2u);
    EXPECT_EQ(driver().find(QMPrivateMessageIds::table, list)->numberOfRowsInSection(0), 2);
    EXPECT_FALSE(QMIMManager::shareManager()->getConversation(1, "7"));
    EXPECT_FALSE(screen->privateRedDot->isHidden());

    // "全部已读" marks every listed conversation read and clears the dot.
    ASSERT_TRUE(driver().tapText("全部已读"));
    driver().advance(0.5);
    EXPECT_EQ(unreadOf(1, "8"), 0);
    EXPECT_EQ(unreadOf(1, "9"), 0);
    EXPECT_TRUE(screen->privateRedDot->isHidden());
    for (int i = 0; i < 2; ++i) EXPECT_EQ(badge(row(screen, i)), "");

    // A private message arriving is listed at once.
    receive("12", 1, "12", letter("12", "新朋友", "1001", "小明", "嗨"));
    NSNotificationCenter::defaultCenter().post(kQMIMPrivateMessageNotification);
    driver().advance(0.2);
    EXPECT_EQ(list->userModels.size(), 3u);
    EXPECT_FALSE(screen->privateRedDot->isHidden());
}

// On every phone each dot sits just after its title, over none of its characters, and the
// strip (the second title's underline included) stays clear of "全部已读".
TEST_F(PrivateMessagesTest, TheDotsFollowTheirTitlesAndTheStripKeepsClearOfReadAll) {
    for (const CGFloat width : {CGFloat(320), CGFloat(375), CGFloat(414)}) {
        SCOPED_TRACE(width);
        setScreenWidth(width);
        auto screen = openLetters(true);
        auto control = tabStrip()->tabControl;
        const std::shared_ptr<UIView> strip = tabStrip();
        for (NSInteger i = 0; i < 2; ++i) {
            const auto& dot = i == 0 ? screen->privateRedDot : screen->foreignRedDot;
            const CGRect title = control->convertRect(control->frameForTitle(i), strip);
            EXPECT_GE(dot->frame().origin.x, CGRectGetMaxX(title)) << i;
            EXPECT_EQ(dot->frame().size, (CGSize{8, 8}));
        }
        control->setSelectedSegmentIndex(1);
        screen->view()->window()->layoutIfNeeded();
        auto readAll = driver().findText("全部已读");
        ASSERT_TRUE(readAll);
        const CGRect button = readAll->convertRect(readAll->bounds(), nullptr);
        const CGRect underline = control->convertRect(control->frameForSelectionIndicator(), nullptr);
        const CGRect secondTitle = control->convertRect(control->frameForTitle(1), nullptr);
        const CGRect foreignDot = screen->foreignRedDot->convertRect(screen->foreignRedDot->bounds(), nullptr);
        EXPECT_LT(CGRectGetMaxX(underline), button.origin.x);
        EXPECT_LT(CGRectGetMaxX(secondTitle), button.origin.x);
        EXPECT_LT(CGRectGetMaxX(foreignDot), button.origin.x);
        if (width == 320) screenshot("personal_messages_320");
        navigation()->popToRootViewControllerAnimated(false);
        driver().advance(0.5);
    }
}

TEST_F(PrivateMessagesTest, WithoutALoginTheListIsEmptyAndARowAsksForTheLogin) {
    auto screen = openLetters(false);
    EXPECT_TRUE(screen->privateMessageVC->userModels.empty());
    EXPECT_EQ(driver().find(QMPrivateMessageIds::table, screen)->numberOfRowsInSection(0), 0);
    auto model = std::make_shared<QMMessageCenterUserModel>();
    model->targetId = "7";
    screen->privateMessageVC->userModels = {model};
    screen->privateMessageVC->tableViewDidSelectRowAtIndexPath(*driver().find(QMPrivateMessageIds::table, screen),
                                                               NSIndexPath::indexPathForRow(0, 0));
    driver().advance(1);
    EXPECT_EQ(loginScreensShown(), 1u);
    EXPECT_FALSE(top<QMChatListViewController>());
}

TEST_F(PrivateMessagesTest, TheTeacherPageHasItsOwnDotAndMarkAllReadReloadsIt) {
    logInWithIm("1001");
    BVChatCache::setCurrentAppUserID("1001");
    BVChatWindowModel window;
    window.userID = "71";
    window.userName = "Ms. Green";
    window.recentMessageContent = "See you";
    window.timestamp = 100;
    BVChatCache::addOrUpdateChatWindow(window);
    BVChatCache::addOrUpdateChatWindow(window);   // a second message: two unread

    auto screen = openLetters(true);
    EXPECT_EQ(QMPersonalMessageViewController::sectionTitles(), (std::vector<std::string>{"个人私信", "外教消息"}));
    EXPECT_TRUE(screen->privateRedDot->isHidden());
    EXPECT_FALSE(screen->foreignRedDot->isHidden());
    tapStrip(1);
    driver().advance(1);
    EXPECT_EQ(screen->mainVC->currentIndex(), 1);
    auto teachers = std::dynamic_pointer_cast<BVStuChatListViewController>(screen->foreignTeacherMessageVC);
    ASSERT_TRUE(teachers);
    EXPECT_EQ(teachers->windows().size(), 1u);
    screenshot("personal_messages_teachers");

    // Marking all read on the teacher page reloads it and the dots; the store decides what is read.
    BVChatCache::cleanNoReadCountWithUserID(std::string("71"));
    ASSERT_TRUE(driver().tapText("全部已读"));
    driver().advance(0.5);
    EXPECT_TRUE(screen->foreignRedDot->isHidden());

    // Back on the first page, the button acts on the private list again.
    receive("7", 1, "7", letter("7", "小红", "1001", "小明", "你好"));
    NSNotificationCenter::defaultCenter().post(kQMIMPrivateMessageNotification);
    EXPECT_FALSE(screen->privateRedDot->isHidden());
    tapStrip(0);
    driver().advance(1);
    EXPECT_EQ(screen->mainVC->currentIndex(), 0);
    ASSERT_TRUE(driver().tapText("全部已读"));
    driver().advance(0.5);
    EXPECT_EQ(unreadOf(1, "7"), 0);
}
