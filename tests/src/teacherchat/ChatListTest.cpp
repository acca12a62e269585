#include "platform/ui/UIButton.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVTextChatManager.h"
#include "src/CommonLib/api/MessageModel.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "src/teacherchat/BVChatListCell.h"
#include "src/teacherchat/api/BVChatListModel.h"
#include "src/teacherchat/BVChatListViewController.h"
#include "src/teacherchat/BVStuChatListViewController.h"
#include "tests/support/ui/ScreenTest.h"

#include <gtest/gtest.h>

namespace {

class ChatListTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        QMLocalization::loadLanguageFiles();
        BVChatCache::setCurrentAppUserID("1001");
    }
    void TearDown() override {
        TextMeasurer::resetToDefault();
        ScreenTest::TearDown();
    }
    static void store(const std::string& id, const std::string& name, long unread, long long time,
                      const std::string& avatar = "http://img/t.jpg") {
        BVChatWindowModel w;
        w.userID = id;
        w.userName = name;
        w.noReadCount = unread;
        w.timestamp = time;
        w.headPicPath = avatar;
        w.recentMessageContent = "preview of " + name;
        BVChatCache::addChatWindowCleanNoReadCount(w);
        BVChatMessageModel m;
        m.userID = id;
        m.timestamp = time;
        m.messageType = 1;
        m.content = w.recentMessageContent;
        BVChatCache::addOrUpdateChatMessage(m);
    }
    static std::shared_ptr<BVChatListCell> cellFor(const std::string& messageCount, const std::string& avatar) {
        auto cell = std::make_shared<BVChatListCell>(UITableViewCellStyle::Default, "BVChatListCell");
        auto row = std::make_shared<BVChatListModel>();
        row->targetNickname = "Ms Wu";
        row->messageCount = messageCount;
        row->targetAvatarUrl = avatar;
        cell->configureViewWithData(row, 2);
        return cell;
    }
};

TEST_F(ChatListTest, BubblesAndAvatarsFollowTheRow) {
    struct Case {
        std::string count;
        bool hidden;
        CGRect frame;
        std::string text;
    } cases[] = {{"0", true, {}, ""}, {"99", false, {52, 8, 20, 20}, "99"}, {"100", false, {58, 10, 12, 12}, ""}};
    for (const auto& c : cases) {
        auto cell = cellFor(c.count, "http://img/t.jpg");
        auto bubble = driver().find(BVChatListCellIds::unread, cell);
        ASSERT_TRUE(bubble) << c.count;
        EXPECT_EQ(bubble->isHidden(), c.hidden) << c.count;
        if (c.hidden) continue;
        EXPECT_EQ(bubble->frame(), c.frame) << c.count;
        EXPECT_EQ(bubble->text(), c.text);
    }
    auto png = cellFor("1", "http://img/t.png");
    auto pngAvatar = driver().find(BVChatListCellIds::avatar, png);
    ASSERT_TRUE(pngAvatar && pngAvatar->image());
    EXPECT_EQ(pngAvatar->image()->name(), "icon_logo");
    auto jpg = cellFor("1", "http://img/t.jpg");
    auto jpgAvatar = driver().find(BVChatListCellIds::avatar, jpg);
    ASSERT_TRUE(jpgAvatar && jpgAvatar->image());
    EXPECT_EQ(jpgAvatar->image()->name(), "default_avatar");   // until the picture arrives
}

TEST_F(ChatListTest, LongNamesAreCutToTheRowWidth) {
    TextMeasurer::setCurrent(std::make_shared<FixedAdvanceTextMeasurer>(0.5));   // 8.5 pt a character at 17 pt
    struct Case {
        double width;
        std::string name, expected;
    } cases[] = {
        {320, "Ms Wu", "Ms Wu"},
        {320, "Happy Learning English Tutor", "Happ... Tutor"},
        {375, "Happy Learning English Tutor", "Happy L... Tutor"},
        // Without a blank the name is cut at its end rather than repeated after the dots.
        {320, "Supercalifragilistic", "Supercalifr..."},
        {375, "Supercalifragilisticexpi", "Supercalifragi..."},
    };
    for (const auto& c : cases) {
        setScreenWidth(c.width);
        const std::string cut = BVChatListCell::getSubStrWithString(c.name, 17);
        EXPECT_EQ(cut, c.expected) << c.width << " " << c.name;
        EXPECT_LE(cut.size(), c.name.size() + 3);
    }
}

TEST_F(ChatListTest, TheNoticeButtonShowsTheCountUpTo99Plus) {
    auto page = push<BVStuChatListViewController>();
    page->setNoticeWithNum(5);   // without a button nothing happens
    page->NoticeButton = UIButton::buttonWithType(UIButtonType::Custom);
    const struct {
        unsigned long count;
        bool hidden;
        const char* title;
    } cases[] = {{0, true, ""}, {1, false, "1"}, {99, false, "99"}, {100, false, "99+"}, {4321, false, "99+"}};
    for (const auto& c : cases) {
        page->setNoticeWithNum(c.count);
        EXPECT_EQ(page->NoticeButton->isHidden(), c.hidden) << c.count;
        if (c.hidden) continue;
        EXPECT_EQ(page->NoticeButton->titleForState(UIControlStateNormal).value_or(""), c.title) << c.count;
        EXPECT_EQ(page->NoticeButton->frame(), CGRectMake(175, 33, 20, 20)) << c.count;
    }
    EXPECT_EQ(BVStuChatListViewController::tabTitle(), QMLocalization::stringForKey("myBrivo_message"));
    EXPECT_EQ(BVStuChatListViewController::tabNormalImageName(), "myForeign_normal");
    EXPECT_EQ(BVStuChatListViewController::tabSelectedImageName(), "myForeign_selected");
}

TEST_F(ChatListTest, TheStudentPageListsDeletesAndMarksAllRead) {
    store("88", "Ms Wu", 2, 1772416000);
    store("99", "Mr Black", 100, 1772416500, "http://img/b.png");
    store("77", "Happy Learning English Tutor", 0, 1772410000);
    auto page = push<BVStuChatListViewController>();
    int refreshed = 0;
    page->refreshUnreadBlock = [&] { ++refreshed; };
    driver().advance(0.5);
    ASSERT_EQ(page->windows().size(), 3u);
    EXPECT_EQ(page->windows()[0]->targetUId, "99");
    EXPECT_TRUE(driver().findText("Ms Wu"));
    screenshot("teacher_chat_list");

    // Mark-all-read empties every count and redraws without bubbles.
    page->clearAllUnreadCount();
    EXPECT_EQ(BVChatCache::allNoReadCount(), 0);
    EXPECT_EQ(refreshed, 1);
    for (const auto& cell : driver().findAllOf<BVChatListCell>()) EXPECT_TRUE(driver().find(BVChatListCellIds::unread, cell)->isHidden());

    // Swiping a row away deletes the conversation and its messages.
    for (const char* id : {"99", "88", "77"}) {
        std::shared_ptr<BVChatListCell> cell;
        for (const auto& c : driver().findAllOf<BVChatListCell>())
            if (c->model && c->model->targetUId == id && driver().isVisible(c)) cell = c;
        ASSERT_TRUE(cell) << id;
        driver().swipe(cell, UISwipeGestureRecognizerDirectionLeft);
        driver().advance(0.5);
        ASSERT_TRUE(driver().tapText("删除")) << id;
        driver().advance(0.5);
        EXPECT_FALSE(BVChatCache::isHaveChatWindowCacheWithUserID(std::string(id)));
        EXPECT_TRUE(BVChatCache::chatMessagesWithUserID(id).empty());
    }
    EXPECT_TRUE(page->windows().empty());
    EXPECT_EQ(driver().find(BVChatListIds::table, page)->numberOfRowsInSection(0), 0);
}

struct DotCounter : BVChatListDelegate {
    int dots = 0;
    void addMessageRedPoint() override { ++dots; }
};

TEST_F(ChatListTest, AnnouncedMessagesMoveTheirRowAndAskForTheDotOnlyWhenUnseen) {
    store("88", "Ms Wu", 0, 1772410000);
    store("99", "Mr Black", 0, 1772416000);
    auto list = std::make_shared<BVChatListViewController>(2);
    auto counter = std::make_shared<DotCounter>();
    list->delegate = counter;
    list->view();
    list->reloadDataAndList();
    ASSERT_EQ(list->chatListDataSource.front()->targetUId, "99");
    auto announce = [&](const std::string& peer, unsigned long type, bool mine) {
        auto m = std::make_shared<MessageModel>();
        m->msgTargetIdentify = "bv_" + peer + "_3";
        m->msgType = type;
        m->msgFromMe = mine;
        NSNotification n{kTextChatRecvEventNotification, nullptr, std::make_shared<const Json>(Json{{kTextChatStatusKey, 1}}),
                         {{kTextChatMessageObjectKey, m}}};
        NSNotificationCenter::defaultCenter().post(n);
    };
    BVChatCache::setCurrentTextChatTargetUserID(std::string("88"));   // that chat is open
    announce("88", 1, false);
    EXPECT_EQ(list->chatListDataSource.front()->targetUId, "88");
    EXPECT_EQ(list->chatListDataSource.size(), 2u);
    EXPECT_EQ(counter->dots, 0);
    announce("99", 1, false);
    EXPECT_EQ(list->chatListDataSource.front()->targetUId, "99");
    EXPECT_EQ(counter->dots, 1);
    announce("99", 3, false);   // a call record
    announce("99", 1, true);    // my own message
    announce("55", 1, false);   // no stored conversation: nothing changes
    EXPECT_EQ(counter->dots, 1);
    EXPECT_EQ(list->chatListDataSource.size(), 2u);
}

}  // namespace
