// The chat screen driven as a user would: history with time rows, receiving at the bottom and
// while scrolled up, drafts, clearing, the unread jumps and what taps on rows open.
#include "src/albums/QMAlbumsScreens.h"
#include "src/im/QMChatListViewController.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/sdk/im/RCMessage.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UILabel.h"
#include "src/activities/QMActivitiesScreens.h"
#include "src/activities/QMDubMatchInfoViewController.h"
#include "src/albums/QMDubbingStrategyViewController.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/im/api/QMAudioPlayer.h"
#include "src/lessons/QMCoursewareDetailViewController.h"
#include "src/lessons/QMLessonsScreens.h"
#include "src/people/QMPeopleScreens.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/im/QMBuddleImageView.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/foundation/web/QMPhotosViewerModel.h"
#include "src/foundation/web/QMPhotosViewerViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "src/model/QMIMMessageModel.h"
#include "src/im/api/QMIMTargetInfo.h"
#include "src/im/QMMessageCells.h"
#include "src/net/QMLoginUser.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/works/QMWorkScreens.h"
#include "tests/support/media/MediaFixtures.h"
#include "tests/support/ui/ScreenTest.h"

#include <fstream>
#include <iterator>

namespace {

std::shared_ptr<RCTextMessage> chatText(const Json& payload) {
    auto text = RCTextMessage::messageWithContent(payload.value("content", std::string("x")));
    text->extra = payload.dump();
    return text;
}

class ChatScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerAlbumsRoutes();
        registerLessonsRoutes();   // a lesson card opens its page
        registerActivitiesRoutes();   // a contest card opens its page
        registerWorksRoutes();
        registerPeopleRoutes();
        QMLoginUser::setUserID(Json("42"));
        QMLoginUser::setNickname(Json("小明"));
        RCIMServer::shared().registerUser("rong-42", "42");
        QMLoginUser::setRongToken(Json("rong-42"));
        manager = QMIMManager::shareManager();
        manager->login();
        ASSERT_TRUE(runUntil([&] { return RCIMServer::shared().isOnline("42") && manager->getConnectionStatus() == 0; }));
    }
    // `count` texts from user 7 to the viewer, `gap` seconds apart, stored by the client.
    void receive(int count, double gap = 1, const std::string& prefix = "消息",
                 const std::shared_ptr<QMChatListViewController>& chat = nullptr) {
        const std::size_t rows = chat ? chat->items.size() : 0;
        const int unread = manager->getUnreadCount(1, "7");
        for (int i = 0; i < count; ++i) {
            if (gap > 0) advance(gap);
            RCIMServer::shared().sendMessage("7", ConversationType_PRIVATE, "42",
                                             chatText({{"type", 0}, {"content", prefix + std::to_string(i)}, {"senderUserId", "7"},
                                                       {"senderUserName", "小红"}}));
        }
        // Stored and counted unread (a count is cheap to ask, however long the chat).
        ASSERT_TRUE(runUntil([&] { return manager->getUnreadCount(1, "7") == unread + count; }, 60));
        if (chat) { ASSERT_TRUE(runUntil([&] { return chat->items.size() == rows + std::size_t(count); })); }
    }
    // A pull down at the top of the table, held until the header refreshes.
    void pullDown(const std::shared_ptr<QMChatListViewController>& chat) {
        advance(0.5);   // the header starts watching the table
        driver().dragToTop(table(chat));
        driver().dragScrollView(table(chat), {0, 200});
        advance(1);
    }
    std::shared_ptr<QMChatListViewController> open(long long unread = 0) {
        auto chat = std::make_shared<QMChatListViewController>();
        chat->targetInfo = std::make_shared<QMIMTargetInfo>("7", "小红", 1);
        chat->privateUnreadCount = unread;
        pushScreen(chat);
        runUntilIdle();
        return chat;
    }
    std::vector<std::string> rowTexts(const std::shared_ptr<QMChatListViewController>& chat) const {
        std::vector<std::string> out;
        for (const auto& item : chat->items) out.push_back(item->imMessage->content);
        return out;
    }
    std::shared_ptr<UITableView> table(const std::shared_ptr<QMChatListViewController>& chat, CallSite where = CallSite::here()) {
        return driver().find(QMChatIds::table, chat, where);
    }
    // Whether the chat shows the view (the unread buttons leave the screen when they are done).
    template <class V>
    bool shows(const std::shared_ptr<QMChatListViewController>& chat, const UIViewId<V>& id) {
        return !driver().findAll(id, chat->view()).empty();
    }
    bool upButtonShown(const std::shared_ptr<QMChatListViewController>& chat) { return shows(chat, QMChatIds::upNewMessageButton); }
    std::shared_ptr<QMIMManager> manager;
};

TEST_F(ChatScreenTest, HistoryOpensOnTheNewestPageWithTimeRowsAndPagesUpWhenPulled) {
    // Read newest first: the newest sets the time anchor; a row more than 120 s older than the
    // anchor shows its time and becomes the anchor; one 120 s older than that does not.
    receive(1, 1, "最早");
    receive(1, 120, "隔了120秒");
    receive(1, 121, "隔了121秒");
    receive(30, 1);
    auto chat = open();
    ASSERT_EQ(chat->items.size(), 20u);
    EXPECT_EQ(chat->items.back()->imMessage->content, "消息29");
    EXPECT_EQ(chat->title(), "小红");
    EXPECT_TRUE(driver().isVisible(driver().findTextContaining("消息29")));

    pullDown(chat);
    ASSERT_EQ(chat->items.size(), 33u);
    const auto texts = rowTexts(chat);
    EXPECT_EQ(texts[0], "最早0");
    EXPECT_EQ(texts[2], "隔了121秒0");
    EXPECT_FALSE(chat->items[0]->needShowTime);   // 120 s older than the anchor
    EXPECT_TRUE(chat->items[1]->needShowTime);
    EXPECT_FALSE(chat->items[2]->needShowTime);
    // Back at the oldest message a pull loads nothing more.
    pullDown(chat);
    EXPECT_EQ(chat->items.size(), 33u);
    screenshot("chat-private-history");
}

TEST_F(ChatScreenTest, NewMessagesScrollInAtTheBottomOrRaiseTheDownButtonWhenScrolledUp) {
    receive(30, 1);
    auto chat = open();
    receive(1, 1, "新到", chat);
    EXPECT_EQ(chat->items.back()->imMessage->content, "新到0");
    EXPECT_FALSE(shows(chat, QMChatIds::downNewMessageButton));

    driver().dragToTop(table(chat));
    const double offset = table(chat)->contentOffset().y;
    receive(3, 1, "上翻时", chat);
    EXPECT_EQ(table(chat)->contentOffset().y, offset);
    ASSERT_TRUE(shows(chat, QMChatIds::downNewMessageButton));
    EXPECT_EQ(driver().find(QMChatIds::downNewMessageButton, chat)->currentTitle(), "3条新消息");
    screenshot("chat-down-button");
    ASSERT_TRUE(driver().tap(driver().find(QMChatIds::downNewMessageButton, chat)));
    EXPECT_FALSE(shows(chat, QMChatIds::downNewMessageButton));
    EXPECT_EQ(chat->newMessageCount, 0);
    EXPECT_TRUE(driver().isVisible(driver().findTextContaining("上翻时0")));

    // Another conversation's message never shows here.
    RCIMServer::shared().sendMessage("8", ConversationType_PRIVATE, "42", chatText({{"content", "别处"}}));
    runUntil([&] { return manager->getLatestMessages(1, "8", 5).size() == 1; });
    EXPECT_NE(chat->items.back()->imMessage->content, "别处");
}

TEST_F(ChatScreenTest, DraftsAreKeptWithTheirSpacesUnlessOnlySpacesWereTyped) {
    struct Case {
        const char* typed;
        const char* draft;
    } cases[] = {{"   ", ""}, {" a ", " a "}};
    receive(1, 1);
    for (const auto& c : cases) {
        auto chat = open();
        ASSERT_TRUE(driver().find(QMChatIds::toolView, chat));
        driver().type(driver().find(LCChatToolIds::textView, chat)->internalTextView(), c.typed);
        navigation()->popViewControllerAnimated(false);
        runUntilIdle();
        EXPECT_EQ(manager->getTextMessageDraft(1, "7").value_or(""), c.draft);
        chat.reset();
        runUntilIdle();
    }
    manager->saveTextMessageDraft(1, "7", "草稿");
    auto chat = open();
    EXPECT_EQ(driver().find(LCChatToolIds::textView, chat)->text(), "草稿");
}

TEST_F(ChatScreenTest, ClearingAPrivateChatAsksFirstAndRemovesTheConversation) {
    receive(3, 1);
    auto chat = open();
    ASSERT_TRUE(driver().tapText("清空"));
    ASSERT_TRUE(driver().findText("清除消息？"));
    ASSERT_TRUE(driver().tapText("取消"));
    runUntilIdle();
    EXPECT_EQ(chat->items.size(), 3u);
    ASSERT_TRUE(driver().tapText("清空"));
    ASSERT_TRUE(driver().tapText("确定"));
    runUntilIdle();
    EXPECT_TRUE(chat->items.empty());
    EXPECT_EQ(table(chat)->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(manager->getConversation(1, "7"));
}

TEST_F(ChatScreenTest, LeavingClearsTheUnreadStateAndTellsTheOpener) {
    receive(5, 1);
    ASSERT_EQ(manager->getUnreadCount(1, "7"), 5);
    auto chat = open(5);
    int refreshed = 0;
    chat->refreshUnreadCount = [&] { ++refreshed; };
    expectReleasedAfterPop(chat);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(manager->getUnreadCount(1, "7"), 0);
    // Gone, it takes no message any more: the manager counts it instead.
    receive(1, 1);
    EXPECT_EQ(manager->getUnreadCount(1, "7"), 1);
}

TEST_F(ChatScreenTest, TheUpButtonJumpsToMessagesUnreadAtOpening) {
    // 17 read, then 13 unread: the first page's 14th newest (the newest read) is the boundary.
    receive(17, 1, "已读");
    manager->clearMessagesUnreadStatus(1, "7");
    receive(13, 1, "未读");
    auto chat = open(13);
    ASSERT_TRUE(upButtonShown(chat));
    EXPECT_EQ(driver().find(QMChatIds::upNewMessageButton, chat)->currentTitle(), "13条新消息");
    EXPECT_EQ(chat->lastUpUnreadMessageId, chat->items[6]->imMessage->messageId);
    ASSERT_TRUE(driver().tap(driver().find(QMChatIds::upNewMessageButton, chat)));
    runUntilIdle();
    EXPECT_EQ(chat->items.size(), 20u);   // 13 is not above 20: nothing more to load
    EXPECT_FALSE(upButtonShown(chat));
    EXPECT_EQ(chat->privateUnreadCount, 0);
}

TEST_F(ChatScreenTest, AFewUnreadOpenWithoutTheUpButtonAndFortyFiveLoadTheirRestInOneTap) {
    receive(12, 1);
    {
        auto chat = open(12);
        EXPECT_FALSE(upButtonShown(chat));
        navigation()->popViewControllerAnimated(false);
        runUntilIdle();
    }
    receive(45, 1, "未读");
    auto chat = open(45);
    screenshot("chat-up-button");
    ASSERT_TRUE(upButtonShown(chat));
    ASSERT_TRUE(driver().tap(driver().find(QMChatIds::upNewMessageButton, chat)));
    runUntilIdle();
    EXPECT_EQ(chat->items.size(), 45u);
    EXPECT_EQ(chat->items.front()->imMessage->content, "未读0");
    EXPECT_FALSE(upButtonShown(chat));
}

// The client stores a message before it hands it to the app, on its own thread: a chat opened in
// between reads the message from the store and is then handed it once more. It shows it once.
// (Under load this made the forty-five unread above come out as forty-six.)
TEST_F(ChatScreenTest, AMessageHandedOverAfterTheChatReadItFromTheStoreShowsOnce) {
    receive(3, 1);
    auto chat = open();
    ASSERT_EQ(chat->items.size(), 3u);
    const auto stored = RCIMClient::sharedRCIMClient()->getLatestMessages(ConversationType_PRIVATE, "7", 1);
    ASSERT_EQ(stored.size(), 1u);
    manager->onReceived(stored.front(), 0, nullptr);   // the client's late hand-over
    runUntilIdle();
    EXPECT_EQ(rowTexts(chat), (std::vector<std::string>{"消息0", "消息1", "消息2"}));
    // A message the chat has not shown yet still comes in.
    receive(1, 1, "新", chat);
    EXPECT_EQ(rowTexts(chat).back(), "新0");
    EXPECT_EQ(chat->items.size(), 4u);
}

TEST_F(ChatScreenTest, TwelveHundredUnreadAreLoadedFiveHundredATap) {
    receive(1200, 0, "未读");
    auto chat = open(1200);
    ASSERT_TRUE(upButtonShown(chat));
    std::vector<std::string> titles{driver().find(QMChatIds::upNewMessageButton, chat)->currentTitle()};
    std::vector<std::size_t> rows{chat->items.size()};
    for (int tap = 0; tap < 3 && upButtonShown(chat); ++tap) {
        ASSERT_TRUE(driver().tap(driver().find(QMChatIds::upNewMessageButton, chat)));
        runUntilIdle();
        titles.push_back(upButtonShown(chat) ? driver().find(QMChatIds::upNewMessageButton, chat)->currentTitle() : "gone");
        rows.push_back(chat->items.size());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"1200条新消息", "680条新消息", "180条新消息", "gone"}));
    EXPECT_EQ(rows, (std::vector<std::size_t>{20, 520, 1020, 1200}));
    EXPECT_EQ(QMChatListViewController::unreadButtonTitle(12000), "9999+条新消息");
}

TEST_F(ChatScreenTest, AvatarTapsOpenThePersonalPageAndLongPressesMention) {
    receive(2, 1);
    auto chat = open();
    auto cells = driver().findAllOf<QMTextMessageCell>();
    ASSERT_FALSE(cells.empty());
    ASSERT_TRUE(driver().longPress(driver().find(QMMessageCellIds::avatar, cells.back())));
    EXPECT_EQ(driver().find(LCChatToolIds::textView, chat)->text(), "@小红 ");
    ASSERT_TRUE(driver().tap(driver().find(QMMessageCellIds::avatar, cells.back())));
    runUntilIdle();
    auto page = top<QMPersonHomePageViewController>();
    ASSERT_TRUE(page);
}

TEST_F(ChatScreenTest, DeletingFromTheMenuRemovesTheRowAndTheStoredMessage) {
    auto chat = open();
    chat->sendDubbingMessageWithDubbingID("9", "http://img.example/c.jpg", "冰雪奇缘");
    runUntilIdle();
    ASSERT_EQ(chat->items.size(), 1u);
    const auto id = chat->items[0]->imMessage->messageId;
    // The row is redrawn once the send ends, which would close a menu opened before.
    ASSERT_TRUE(runUntil([&] { return chat->items[0]->imMessage->sentStatus != 10; }));
    runUntilIdle();
    auto cell = driver().findOf<QMWebMessageCell>();
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver().longPress(driver().find(QMMessageCellIds::bubble, cell)));
    screenshot("chat-bubble-menu");
    ASSERT_TRUE(driver().tapText("删除"));
    runUntilIdle();
    EXPECT_TRUE(chat->items.empty());
    // The store deletes on the IM client's own thread.
    EXPECT_TRUE(runUntil([&] { return !manager->getMessage(id); }));
}

TEST_F(ChatScreenTest, AClockInCardOpensOnlyAWebPageWithAHost) {
    auto chat = open();
    struct Case {
        const char* address;
        bool opens;
    } cases[] = {{"https://clock.example/in?id=3", true}, {"http:///nohost", false}, {"javascript:alert(1)", false},
                 {"file:///etc/passwd", false},           {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        auto message = std::make_shared<QMIMMessageModel>();
        message->type = 11;
        message->extraType = c.address;
        chat->didSelectMessage(QMMessageBaseModel::initWithIMMessage(message));
        runUntilIdle();
        auto page = top<QMCommonWebViewController>();
        EXPECT_EQ(page != nullptr, c.opens);
        if (page) {
            EXPECT_EQ(page->urlString, c.address);
            navigation()->popViewControllerAnimated(false);
            runUntilIdle();
        }
    }
}

TEST_F(ChatScreenTest, TheViewerGetsOnlyWebAddressesOfReceivedPictures) {
    auto chat = open();
    auto web = std::make_shared<QMIMMessageModel>();
    web->type = 1;
    web->messageDirection = 2;
    web->dataUrl = "https://img.example/p.jpg";
    auto local = std::make_shared<QMIMMessageModel>();
    local->type = 1;
    local->messageDirection = 2;
    local->dataUrl = "/etc/passwd";
    for (const auto& m : {web, local}) chat->items.push_back(QMMessageBaseModel::initWithIMMessage(m));
    chat->didSelectMessage(chat->items[0]);
    runUntilIdle();
    auto viewer = top<QMPhotosViewerViewController>();
    ASSERT_TRUE(viewer);
    ASSERT_EQ(viewer->photosArray.size(), 2u);
    EXPECT_EQ(viewer->photosArray[0]->icon, "https://img.example/p.jpg");
    EXPECT_EQ(viewer->photosArray[1]->icon, "");
}

}  // namespace

namespace {
class GroupChatLookTest : public ScreenWidthTest<ScreenTest> {};

std::shared_ptr<QMIMMessageModel> groupMessage(long long type, unsigned long direction, long long id) {
    auto m = std::make_shared<QMIMMessageModel>();
    m->type = type;
    m->messageDirection = direction;
    m->messageId = id;
    m->targetId = "501";
    m->conversationType = 3;
    m->senderUserId = direction == 1 ? "42" : "7";
    m->senderUserName = direction == 1 ? "小明" : "小红";
    m->sentStatus = direction == 1 ? 30 : 40;
    m->createTime = 1772416800 + id;
    return m;
}

TEST_P(GroupChatLookTest, AGroupChatWithEveryKindOfRow) {
    QMLoginUser::setUserID(Json("42"));
    QMLoginUser::setPeiyinRank(Json("3"));
    auto group = std::make_shared<QMHotGroupModel>();
    group->identifier = "501";
    group->groupName = "晨读二班";
    auto chat = std::make_shared<QMChatListViewController>();
    chat->targetInfo = std::make_shared<QMIMTargetInfo>("501", "晨读二班", 3);
    chat->groupModel = group;
    chat->isGroupChat = true;
    chat->privateUnreadCount = 30;
    pushScreen(chat);
    runUntilIdle();

    long long id = 1;
    auto add = [&](const std::shared_ptr<QMIMMessageModel>& m, bool time = false) {
        auto row = QMChatListViewController::sizedMessageModel(m);
        if (time) {
            row->needShowTime = true;
            row->dateString = "昨天 09:30";
        }
        chat->addMessageModelToTableView(row, false);
    };
    auto leader = groupMessage(0, 2, id++);
    leader->content = "大家早上好[微笑]，今天读第三课";
    leader->levelName = "群主";
    leader->level = 1;
    leader->senderdubbingRank = 1;
    add(leader, true);
    auto member = groupMessage(0, 2, id++);
    member->content = "收到！";
    member->levelName = "班长";
    member->level = 2;
    member->senderdubbingRank = 12;
    add(member);
    auto sending = groupMessage(0, 1, id++);
    sending->content = "我正在发这条";
    sending->sentStatus = 10;
    add(sending);
    auto failed = groupMessage(0, 1, id++);
    failed->content = "这条没发出去";
    failed->sentStatus = 20;
    add(failed);
    auto notice = groupMessage(5, 2, id++);
    notice->content = "小红加入了群组";
    add(notice, true);
    auto picture = groupMessage(1, 2, id++);
    UIGraphicsBeginImageContextWithOptions({120, 90}, true, 1);
    UIGraphicsGetCurrentContext()->setFillColor(UIColor::colorWithRed(0.3, 0.6, 0.9, 1));
    UIRectFill({0, 0, 120, 90});
    picture->thumbnailImage = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    picture->thumbnailImageSize = {120, 90};
    add(picture);
    auto voice = groupMessage(2, 2, id++);
    voice->dataSize = 9;
    add(voice);
    auto ownVoice = groupMessage(2, 1, id++);
    ownVoice->dataSize = 42;
    add(ownVoice);
    auto work = groupMessage(3, 2, id++);
    work->dataName = "Let It Go 冰雪奇缘";
    work->content = "快来听我的配音";
    add(work);
    auto album = groupMessage(9, 1, id++);
    album->dataName = "迪士尼经典";
    album->content = "十二部动画片段";
    add(album);
    auto task = groupMessage(4, 2, id++);
    task->dataName = "周末任务：两段对白";
    task->dataUrl = "a.jpg;b.jpg;c.jpg;";
    task->extraType = "1;0;1;";
    add(task);
    auto lesson = groupMessage(7, 2, id++);
    lesson->dataName = "第一课&初级&10分钟";
    add(lesson);
    auto unknown = groupMessage(12, 2, id++);
    add(unknown);

    const auto width = std::to_string(int(GetParam()));
    driver().find(QMChatIds::table, chat)->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0), UITableViewScrollPosition::Top, false);
    runUntilIdle();
    EXPECT_TRUE(driver().findText("群主"));
    screenshot("chat-group-rows-top-" + width);
    chat->scrollToBottomAnimated(false);
    driver().runUntilIdle();
    EXPECT_TRUE(driver().findTextContaining("当前版本不支持该消息"));
    screenshot("chat-group-rows-middle-" + width);
    // Scrolled up, an arrival raises the down button beside the up button.
    driver().find(QMChatIds::table, chat)->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0), UITableViewScrollPosition::Top, false);
    auto arrival = groupMessage(0, 2, id++);
    arrival->content = "新消息";
    chat->onReceived(arrival, 0, nullptr);
    runUntilIdle();
    EXPECT_TRUE(!driver().findAll(QMChatIds::downNewMessageButton, chat->view()).empty());
    EXPECT_TRUE(!driver().findAll(QMChatIds::upNewMessageButton, chat->view()).empty());
    screenshot("chat-group-buttons-" + width);
}

INSTANTIATE_TEST_SUITE_P(Widths, GroupChatLookTest, ::testing::Values(CGFloat(320), CGFloat(375)));
}  // namespace

namespace {
class ChatTapsTest : public ChatScreenTest {
protected:
    void receiveContent(const std::shared_ptr<RCMessageContent>& content) {
        const int unread = manager->getUnreadCount(1, "7");
        advance(1);
        RCIMServer::shared().sendMessage("7", ConversationType_PRIVATE, "42", content);
        ASSERT_TRUE(runUntil([&] { return manager->getUnreadCount(1, "7") == unread + 1; }));
    }
    void receiveVoice(long seconds) {
        const std::string path = file("voice.wav");
        media_fixtures::writeAudio(path, "wav", {.seconds = double(seconds), .sampleRate = 8000, .channels = 1});
        std::ifstream in(path, std::ios::binary);
        const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto voice = RCVoiceMessage::messageWithAudio(bytes, seconds);
        voice->extra = Json{{"type", 2}, {"dataSize", seconds}, {"senderUserId", "7"}}.dump();
        receiveContent(voice);
    }
    void receivePicture(const std::string& url) {
        auto picture = RCImageMessage::messageWithImageURI(url);
        picture->imageUrl = url;
        picture->extra = Json{{"type", 1}, {"dataUrl", url}, {"senderUserId", "7"}}.dump();
        receiveContent(picture);
    }
    std::shared_ptr<QMMessageBaseModel> rowWith(const std::shared_ptr<QMChatListViewController>& chat, long long type, int nth) {
        for (const auto& item : chat->items)
            if (item->imMessage->type == type && nth-- == 0) return item;
        return nullptr;
    }
};

TEST_F(ChatTapsTest, AnUnheardVoiceStartsAChainThatStopsBeforeAHeardOne) {
    receiveVoice(1);
    receiveVoice(1);
    receive(1, 1, "中间的文字");
    receiveVoice(1);
    receiveVoice(1);
    auto chat = open();
    ASSERT_EQ(chat->items.size(), 5u);
    auto heard = rowWith(chat, 2, 2);
    heard->imMessage->receivedStatus = 2;
    manager->setMessageReceivedStatus(heard->imMessage->messageId, 2);
    table(chat)->reloadData();
    auto first = rowWith(chat, 2, 0);
    auto cells = driver().findAllOf<QMAudioMessageCell>();
    std::shared_ptr<QMAudioMessageCell> firstCell;
    for (const auto& cell : cells)
        if (cell->messageModel == first) firstCell = cell;
    ASSERT_TRUE(firstCell);
    ASSERT_TRUE(driver().tap(driver().find(QMAudioMessageCellIds::wave, firstCell)));
    EXPECT_EQ(chat->unreadVoiceMessagesIndexs, std::vector<NSInteger>{1});
    EXPECT_TRUE(chat->voiceMessageListNextHasRead);
    advance(3);   // the first clip ends, the second plays and ends
    const auto listened = [&](int nth) {
        return manager->getMessage(rowWith(chat, 2, nth)->imMessage->messageId)->receivedStatus == 2;
    };
    EXPECT_TRUE(listened(0));
    EXPECT_TRUE(listened(1));
    EXPECT_FALSE(listened(3));
    EXPECT_TRUE(chat->unreadVoiceMessagesIndexs.empty());
    EXPECT_FALSE(QMAudioPlayer::sharedInstance()->isPlaying());
}

TEST_F(ChatTapsTest, ThePictureViewerOpensOnAllPicturesAtTheTappedOne) {
    for (int i = 0; i < 7; ++i) {
        receivePicture("https://img.example/" + std::to_string(i) + ".jpg");
        if (i == 2) receive(1, 1, "文字");
    }
    auto chat = open();
    chat->didSelectMessage(rowWith(chat, 1, 4));
    runUntilIdle();
    auto viewer = top<QMPhotosViewerViewController>();
    ASSERT_TRUE(viewer);
    std::vector<std::string> icons;
    for (const auto& photo : viewer->photosArray) icons.push_back(photo->icon);
    // Four older pictures from the store, then the tapped one and the two later ones from the rows.
    std::vector<std::string> expected;
    for (int i = 0; i < 7; ++i) expected.push_back("https://img.example/" + std::to_string(i) + ".jpg");
    EXPECT_EQ(icons, expected);
    EXPECT_EQ(viewer->currentIndex, 4u);
}

TEST_F(ChatTapsTest, TaskCardsOfAWithdrawnTaskOnlySayItIsCancelled) {
    auto chat = open();
    std::vector<std::string> opened;
    chat->selectedHomeWorkTask = [&](const std::string& id) { opened.push_back(id); };
    auto card = [&](const std::string& id, const std::string& title) {
        auto m = std::make_shared<QMIMMessageModel>();
        m->type = 4;
        m->dataId = id;
        m->dataName = title;
        auto row = QMChatListViewController::sizedMessageModel(m);
        chat->items.push_back(row);
        return row;
    };
    auto live = card("0088", "周末任务");
    chat->didSelectMessage(live);
    EXPECT_EQ(opened, std::vector<std::string>{"88"});
    auto cancelled = card("99", "此任务已取消");
    chat->didSelectMessage(cancelled);
    EXPECT_TRUE(driver().findText("此任务已取消"));
    advance(3);
    auto withdrawn = card("77", "早读");
    card("77", "此任务已取消");
    chat->didSelectMessage(withdrawn);
    EXPECT_TRUE(driver().findText("此任务已取消"));
    EXPECT_EQ(opened, std::vector<std::string>{"88"});
}

TEST_F(ChatTapsTest, CardsOpenTheScreensOfWhatTheyShare) {
    auto chat = open();
    struct Case {
        long long type;
        const char* id;
        std::function<bool()> opened;
    } cases[] = {
        {3, "12", [&] { auto s = top<QMDubbingCommentViewController>(); return s && s->fromPage == 3; }},
        {7, "5", [&] { auto s = top<QMCoursewareDetailViewController>(); return s && s->lessonID == "5"; }},
        {8, "6", [&] { auto s = top<QMDubbingStrategyViewController>(); return s && s->albumID == "6"; }},
        {9, "7", [&] { auto s = top<QMSpecialViewController>(); return s && s->album_id() == "7"; }},
        {10, "8", [&] { auto s = top<QMDubMatchInfoViewController>(); return s && s->matchId == "8"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto m = std::make_shared<QMIMMessageModel>();
        m->type = c.type;
        m->dataId = c.id;
        chat->didSelectMessage(QMMessageBaseModel::initWithIMMessage(m));
        runUntilIdle();
        EXPECT_TRUE(c.opened());
        navigation()->popToViewController(chat, false);
        runUntilIdle();
    }
    auto noId = std::make_shared<QMIMMessageModel>();
    noId->type = 3;
    chat->didSelectMessage(QMMessageBaseModel::initWithIMMessage(noId));
    runUntilIdle();
    EXPECT_EQ(top<QMChatListViewController>(), chat);
}
}  // namespace

// The chat's view grows after the bar took its place (as when the tab bar goes away under a
// pushed chat): the bar stays on the bottom edge, and a new message shows above it.
TEST_F(ChatScreenTest, ANewMessageShowsAboveTheBarAfterTheViewChangedItsHeight) {
    receive(30, 1);
    auto chat = open();
    CGRect frame = chat->view()->frame();
    frame.size.height += 49;
    chat->view()->setFrame(frame);
    chat->view()->layoutIfNeeded();
    receive(1, 1, "新到", chat);
    advance(1);
    const CGRect bar = driver().find(QMChatIds::toolView, chat)->convertRect(driver().find(QMChatIds::toolView, chat)->bounds(), nullptr);
    const CGRect view = chat->view()->convertRect(chat->view()->bounds(), nullptr);
    EXPECT_EQ(CGRectGetMaxY(bar), CGRectGetMaxY(view) + driver().find(QMChatIds::toolView, chat)->frame().size.height - driver().find(QMChatIds::toolView, chat)->visibleHeight());
    auto cell = table(chat)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(NSInteger(chat->items.size()) - 1, 0));
    ASSERT_TRUE(cell);
    const CGRect row = cell->convertRect(cell->bounds(), nullptr);
    EXPECT_LE(CGRectGetMaxY(row), bar.origin.y) << "the new row is behind the bar";
    EXPECT_GT(CGRectGetMaxY(row), bar.origin.y - 100) << "the new row is at the bottom";
}
