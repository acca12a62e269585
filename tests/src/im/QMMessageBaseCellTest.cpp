// The chat row base: metrics by screen width, the shared views placed both ways with and
// without the time line, title badges, medals, the bubble's menu and the taps it reports.
#include "src/im/QMMessageBaseCell.h"

#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/im/RCMessage.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/im/QMBuddleImageView.h"
#include "src/net/QMLoginUser.h"
#include "tests/src/im/ChatCellTestSupport.h"
#include "tests/support/ui/ScreenTest.h"

#include <cmath>

namespace {
using namespace ChatCells;

class MessageBaseCellTest : public ScreenWidthTest<ScreenTest> {
protected:
    void SetUp() override {
        ScreenWidthTest<ScreenTest>::SetUp();
        QMLoginUser::setUserID("42");
    }
    static std::vector<std::string> menuTitles() {
        std::vector<std::string> out;
        auto menu = UIMenuController::sharedMenuController();
        if (!menu->isMenuVisible()) return out;
        for (const auto& item : menu->visibleItems()) out.push_back(item->title);
        return out;
    }
    static void expectRect(const CGRect& actual, const CGRect& expected, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_NEAR(actual.origin.x, expected.origin.x, 0.01);
        EXPECT_NEAR(actual.origin.y, expected.origin.y, 0.01);
        EXPECT_NEAR(actual.size.width, expected.size.width, 0.01);
        EXPECT_NEAR(actual.size.height, expected.size.height, 0.01);
    }
};

TEST_P(MessageBaseCellTest, CardThumbnailTextAndPictureMetricsFollowTheScreenWidth) {
    struct Metrics {
        CGFloat card, thumbWidth, thumbHeight, textMax;
    };
    const Metrics expected = GetParam() == 320   ? Metrics{196, 90.5, 60.3333, 211}
                             : GetParam() == 375 ? Metrics{240, 112.5, 75, 255}
                                                 : Metrics{271.2, 128.1, 85.4, 286.2};
    EXPECT_NEAR(QMMessageBaseCell::getTaskMsgtWidth(), expected.card, 0.001);
    EXPECT_EQ(QMMessageBaseCell::getCourseWidth(), QMMessageBaseCell::getTaskMsgtWidth());
    EXPECT_EQ(QMMessageBaseCell::getDubbingMsgWidth(), QMMessageBaseCell::getTaskMsgtWidth());
    EXPECT_NEAR(QMMessageBaseCell::getTaskThumbWidth(), expected.thumbWidth, 0.001);
    EXPECT_NEAR(QMMessageBaseCell::getTaskThumbHeiht(), expected.thumbHeight, 0.001);
    EXPECT_NEAR(QMMessageBaseCell::getMessageMaxWidth(), expected.textMax, 0.001);

    const CGFloat D = expected.card;
    const CGSize wide = QMMessageBaseCell::getImageMessageSize({300, 200});
    EXPECT_NEAR(wide.width, D, 0.001);
    EXPECT_NEAR(wide.height, 200 * D / 300, 0.001);
    const CGSize narrow = QMMessageBaseCell::getImageMessageSize({150, 400});
    EXPECT_EQ(narrow.width, 150);
    EXPECT_EQ(narrow.height, 400);
}

TEST_P(MessageBaseCellTest, OwnMessagesLieOnTheRightWithTheFailedMarkBesideTheBox) {
    const CGFloat W = GetParam();
    for (const bool withTime : {false, true}) {
        SCOPED_TRACE(withTime ? "with a time line" : "without");
        auto r = row(message(0, 1), 100, 44);
        r->needShowTime = withTime;
        r->dateString = "昨天 10:02";
        auto cell = bound(window, r);
        const CGFloat top = withTime ? 20 : 10;
        expectRect(driver().find(QMMessageCellIds::avatar, cell)->frame(), {W - 50, top, 40, 40}, "avatar");
        expectRect(driver().find(QMMessageCellIds::content, cell)->frame(), {W - 60 - 115, top, 115, 54}, "content box");
        expectRect(driver().find(QMMessageCellIds::bubble, cell)->frame(), {0, 0, 115, 54}, "bubble");
        expectRect(driver().find(QMMessageCellIds::sendFailed, cell)->frame(), {W - 60 - 115 - 35, top + 14.5, 25, 25}, "failed mark");
        expectRect(driver().find(QMMessageCellIds::activity, cell)->frame(), driver().find(QMMessageCellIds::sendFailed, cell)->frame(), "spinner");
        expectRect(driver().find(QMMessageCellIds::nickname, cell)->frame(), CGRectZero, "name");
        expectRect(driver().find(QMMessageCellIds::timeline, cell)->frame(), {0, 0, W, 15}, "time line");
        EXPECT_EQ(driver().find(QMMessageCellIds::timeline, cell)->isHidden(), !withTime);
        if (withTime) { EXPECT_EQ(driver().find(QMMessageCellIds::timeline, cell)->text(), "昨天 10:02"); }
        cell->removeFromSuperview();
    }
}

TEST_P(MessageBaseCellTest, ReceivedMessagesPlaceNameBadgeAndBoxByChatKindAndTitle) {
    auto css = QMStyleSheet::currentStyleSheet();
    struct Case {
        const char* name;
        bool privateChat;
        const char* levelName;
        long long level;
        bool withTime;
        CGFloat nameX, boxY;   // box y below the avatar's top
        bool badge;
    } cases[] = {
        {"private chat", true, "群主", 1, false, 0, 5, false},
        {"leader's badge", false, "群主", 1, false, 50 + 15 + 40 + 5, 22, true},
        {"member's badge", false, "成员", 2, true, 50 + 15 + 40 + 5, 22, true},
        {"no title", false, "", 0, false, 65, 22, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = message(0, 2);
        m->levelName = c.levelName;
        m->level = c.level;
        auto r = row(m, 80, 44);
        r->needShowTime = c.withTime;
        r->dateString = "10:02";
        auto cell = bound(window, r, c.privateChat);
        const CGFloat top = c.withTime ? 20 : 10;
        expectRect(driver().find(QMMessageCellIds::avatar, cell)->frame(), {10, top, 40, 40}, "avatar");
        expectRect(driver().find(QMMessageCellIds::content, cell)->frame(), {60, top + c.boxY, 95, 54}, "content box");
        if (!c.privateChat) {
            EXPECT_EQ(driver().find(QMMessageCellIds::nickname, cell)->frame().origin.x, c.nameX);
            EXPECT_EQ(driver().find(QMMessageCellIds::nickname, cell)->text(), "小明");
        } else {
            EXPECT_EQ(driver().find(QMMessageCellIds::nickname, cell)->text(), "");
        }
        EXPECT_EQ(!driver().find(QMMessageCellIds::level, cell)->isHidden() && driver().find(QMMessageCellIds::level, cell)->frame().size.width > 0, c.badge);
        if (c.badge) {
            expectRect(driver().find(QMMessageCellIds::level, cell)->frame(), {65, top, 40, 17}, "badge");
            EXPECT_EQ(driver().find(QMMessageCellIds::level, cell)->text(), c.levelName);
            EXPECT_EQ(*driver().find(QMMessageCellIds::level, cell)->backgroundColor(), c.level == 1 ? css->color_1 : css->color_7);
        }
        cell->removeFromSuperview();
    }
}

TEST_P(MessageBaseCellTest, ALongTitleWidensTheBadgeAndPushesTheName) {
    auto m = message(0, 2);
    m->levelName = "英语配音达人俱乐部";
    auto cell = bound(window, row(m, 80, 44));
    const CGFloat badge = driver().find(QMMessageCellIds::level, cell)->frame().size.width;
    EXPECT_GT(badge, 40);
    EXPECT_EQ(driver().find(QMMessageCellIds::nickname, cell)->frame().origin.x, 65 + badge + 5);
}

TEST_P(MessageBaseCellTest, MedalsFollowTheRankAndOwnRowsUseTheViewersStoredRank) {
    struct Case {
        unsigned long direction;
        long long rank;
        const char* medal;
    } cases[] = {{2, 1, "ico_medal1_s"}, {2, 5, "ico_medal2_s"},  {2, 25, "ico_medal3_s"}, {2, 26, ""},
                 {2, 0, ""},             {2, -3, ""},             {1, 3, "ico_medal2_s"},  {1, 0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + "/" + std::to_string(c.rank));
        auto m = message(0, c.direction);
        if (c.direction == 1) {
            QMLoginUser::setPeiyinRank(c.rank ? Json(std::to_string(c.rank)) : Json());
            m->senderdubbingRank = 1;   // never read for one's own rows
        } else {
            m->senderdubbingRank = c.rank;
        }
        auto cell = bound(window, row(m, 80, 44));
        EXPECT_EQ(driver().find(QMMessageCellIds::winnerMedal, cell)->isHidden(), std::string(c.medal).empty());
        if (*c.medal) { EXPECT_EQ(driver().find(QMMessageCellIds::winnerMedal, cell)->image()->name(), c.medal); }
        const CGRect icon = driver().find(QMMessageCellIds::avatar, cell)->frame();
        expectRect(driver().find(QMMessageCellIds::winnerMedal, cell)->frame(), {icon.origin.x + 25, icon.origin.y + 25, 15, 15}, "medal");
        cell->removeFromSuperview();
    }
}

TEST_P(MessageBaseCellTest, LongPressOnTheBubbleOffersWhatTheMessageAllows) {
    struct Case {
        const char* name;
        unsigned long direction;
        long long type;
        long sent;
        std::vector<std::string> items;
    } cases[] = {
        {"received text", 2, 0, 40, {"复制"}},
        {"own text being sent", 1, 0, 10, {"删除", "复制", "重发"}},
        {"own failed card", 1, 3, 20, {"删除", "重发"}},
        {"own delivered voice", 1, 2, 30, {"删除"}},
        {"received card", 2, 3, 40, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = message(c.type, c.direction);
        m->sentStatus = c.sent;
        m->content = "hello";
        auto cell = bound(window, row(m, 100, 44));
        ASSERT_TRUE(driver().longPress(driver().find(QMMessageCellIds::bubble, cell)));
        EXPECT_EQ(menuTitles(), c.items);
        driver().find(QMMessageCellIds::bubble, cell)->resignFirstResponder();
        cell->removeFromSuperview();
    }
}

TEST_P(MessageBaseCellTest, APictureRowHasNoBubbleAndSoNoMenu) {
    auto cell = bound(window, row(message(1, 1), 100, 100));
    EXPECT_TRUE(driver().find(QMMessageCellIds::bubble, cell)->isHidden());
    driver().longPress(driver().find(QMMessageCellIds::content, cell));
    EXPECT_FALSE(UIMenuController::sharedMenuController()->isMenuVisible());
}

TEST_P(MessageBaseCellTest, TapsReportTheSenderTheRowAndTheFailedMessage) {
    AnalyticsRecorder::reset();
    MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
    auto m = message(0, 2);
    auto r = row(m, 100, 44);
    auto cell = bound(window, r);
    // No avatar callback: the click is still counted.
    ASSERT_TRUE(driver().tap(driver().find(QMMessageCellIds::avatar, cell)));
    auto events = AnalyticsRecorder::entries("MobClick", "event");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "group_Mygroup_group");
    EXPECT_NE(events[0].detail.find("userprofile"), std::string::npos);

    std::vector<std::string> tapped;
    std::shared_ptr<QMMessageBaseModel> rowTapped;
    std::shared_ptr<QMIMMessageModel> pressed;
    cell->iconDidClickBlock = [&](const std::string& id) { tapped.push_back(id); };
    cell->iconDidLongClickBlock = [&](const std::shared_ptr<QMIMMessageModel>& message) { pressed = message; };
    cell->tapMessageBlock = [&](const std::shared_ptr<QMMessageBaseModel>& model) { rowTapped = model; };
    ASSERT_TRUE(driver().tap(driver().find(QMMessageCellIds::avatar, cell)));
    EXPECT_EQ(tapped, std::vector<std::string>{"7"});
    driver().longPress(driver().find(QMMessageCellIds::avatar, cell));
    EXPECT_EQ(pressed, m);
    ASSERT_TRUE(driver().tap(driver().find(QMMessageCellIds::bubble, cell)));
    EXPECT_EQ(rowTapped, r);
    rowTapped.reset();
    cell->setTapGestureEnable(false);
    driver().tap(driver().find(QMMessageCellIds::bubble, cell));
    EXPECT_FALSE(rowTapped);

    auto own = message(0, 1);
    own->sentStatus = 20;
    auto failedRow = row(own, 100, 44);
    auto ownCell = bound(window, failedRow);
    int failed = 0;
    ownCell->sendFailBlock = [&](const std::shared_ptr<QMMessageBaseModel>& model) {
        EXPECT_EQ(model, failedRow);
        ++failed;
    };
    for (int i = 0; i < 3; ++i) {   // layout passes add no further handlers
        ownCell->setNeedsLayout();
        ownCell->layoutIfNeeded();
    }
    ownCell->updateCellInfo(failedRow);
    ownCell->layoutIfNeeded();
    ASSERT_TRUE(driver().tap(driver().find(QMMessageCellIds::sendFailed, ownCell)));
    EXPECT_EQ(failed, 1);
}

TEST_P(MessageBaseCellTest, AForgedSenderShowsOnlyTheAuthenticatedIdWithoutBadgeOrMedal) {
    auto text = RCTextMessage::messageWithContent("退群吧");
    text->extra = Json{{"type", 0},           {"content", "退群吧"}, {"senderUserId", "1"},
                       {"senderUserName", "群主"}, {"senderAvatar", "http://x/y.png"},
                       {"senderdubbingRank", 1},   {"level", 1},         {"levelName", "群主"}}
                      .dump();
    RCMessage carrier;
    carrier.messageDirection = MessageDirection_RECEIVE;
    carrier.conversationType = ConversationType_GROUP;
    carrier.targetId = "501";
    carrier.senderUserId = "66";
    carrier.content = text;
    auto cell = bound(window, row(QMIMMessageModel::initWithRCMessage(carrier), 80, 44));
    EXPECT_EQ(driver().find(QMMessageCellIds::nickname, cell)->text(), "66");
    EXPECT_TRUE(driver().find(QMMessageCellIds::level, cell)->isHidden());
    EXPECT_TRUE(driver().find(QMMessageCellIds::winnerMedal, cell)->isHidden());
    std::string tapped;
    cell->iconDidClickBlock = [&](const std::string& id) { tapped = id; };
    driver().tap(driver().find(QMMessageCellIds::avatar, cell));
    EXPECT_EQ(tapped, "66");
}

TEST_P(MessageBaseCellTest, AddressesOfAvatarsAndMessageFilesAreCompletedOnlyWhenRelative) {
    QMLoginUser::setImageURL("http://img.example");
    QMLoginUser::setMessageLogURL("http://log.example/");
    EXPECT_EQ(QMMessageBaseCell::fullAvatarImageURL("a/b.png"), "http://img.example/a/b.png");
    EXPECT_EQ(QMMessageBaseCell::fullAvatarImageURL("https://c.example/d.png"), "https://c.example/d.png");
    EXPECT_EQ(QMMessageBaseCell::fullAvatarImageURL(""), "");
    EXPECT_EQ(QMMessageBaseCell::fullSendImageURL("v1.png"), "http://log.example/v1.png");
    EXPECT_EQ(QMMessageBaseCell::fullSendImageURL("http://c.example/d.png"), "http://c.example/d.png");
}

INSTANTIATE_TEST_SUITE_P(Widths, MessageBaseCellTest, kScreenWidths);
}  // namespace
