// The chat rows by kind at each phone width: what each shows and where, the voice row's play
// states with the shared player, and where a picture row may take its picture from.
#include "src/foundation/controls/QMIconImageView.h"
#include "src/im/QMMessageCells.h"

#include "platform/device/UIDeviceProximity.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/WebImage.h"
#include "src/foundation/controls/QMCopyLabel.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/im/QMBuddleImageView.h"
#include "src/net/QMLoginUser.h"
#include "tests/src/im/ChatCellTestSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/media/MediaFixtures.h"
#include "tests/support/ui/ScreenTest.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
using namespace ChatCells;

std::shared_ptr<UIImage> solidPicture(CGSize size, const UIColor& colour) {
    UIGraphicsBeginImageContextWithOptions(size, true, 1);
    UIGraphicsGetCurrentContext()->setFillColor(colour);
    UIRectFill({0, 0, size.width, size.height});
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

class MessageCellsTest : public ScreenWidthTest<ScreenTest> {
protected:
    void SetUp() override {
        ScreenWidthTest<ScreenTest>::SetUp();
        QMLoginUser::setUserID("42");
    }
    static void expectRect(const CGRect& actual, const CGRect& expected, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_NEAR(actual.origin.x, expected.origin.x, 0.01);
        EXPECT_NEAR(actual.origin.y, expected.origin.y, 0.01);
        EXPECT_NEAR(actual.size.width, expected.size.width, 0.01);
        EXPECT_NEAR(actual.size.height, expected.size.height, 0.01);
    }
    Bytes voiceData(double seconds) {
        const std::string path = file("voice-" + std::to_string(seconds) + ".wav");
        media_fixtures::writeAudio(path, "wav", {.seconds = seconds, .sampleRate = 8000, .channels = 1});
        std::ifstream in(path, std::ios::binary);
        std::stringstream data;
        data << in.rdbuf();
        const std::string bytes = data.str();
        return Bytes(bytes.begin(), bytes.end());
    }
};

// Both kinds of row keep 10 points between the text and the bubble's far border (the label
// wraps at the measured width).
TEST_P(MessageCellsTest, OneLineTextsSitInAFortyPointBubbleAndLongerOnesFillTheBox) {
    struct Case {
        unsigned long direction;
        double textHeight, height;
        CGFloat labelX, labelWidthLess, labelHeight, bubbleHeight;
    } cases[] = {{1, 20, 44, 10, 5, 31, 40}, {2, 20, 44, 15, 10, 31, 40}, {1, 40, 46, 10, 5, 46, 56}, {2, 60, 66, 15, 10, 66, 76}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + "/" + std::to_string(c.textHeight));
        auto m = message(0, c.direction);
        m->content = "hello";
        auto r = row(m, 120, c.height);
        r->textHeight = c.textHeight;
        auto cell = bound<QMTextMessageCell>(window, r);
        EXPECT_EQ(driver().find(QMMessageCellIds::content, cell)->frame().size.height, c.height + 10);
        EXPECT_EQ(driver().find(QMMessageCellIds::bubble, cell)->frame().size.height, c.bubbleHeight);
        expectRect(driver().find(QMTextMessageCellIds::text, cell)->frame(), {c.labelX, 5, 120 - c.labelWidthLess, c.labelHeight}, "label");
        EXPECT_EQ(driver().find(QMTextMessageCellIds::text, cell)->text(), "hello");
        EXPECT_EQ(driver().find(QMTextMessageCellIds::text, cell)->textColor(),
                  c.direction == 1 ? UIColor::whiteColor() : QMStyleSheet::currentStyleSheet()->color_3);
        cell->removeFromSuperview();
    }
}

TEST_P(MessageCellsTest, PicturesLoadFromWebAddressesAndOwnSandboxFilesOnly) {
    TempDir outside;
    const auto thumbnail = solidPicture({40, 30}, UIColor::redColor());
    const auto stored = solidPicture({40, 30}, UIColor::blueColor());
    const std::string inside = Sandbox::documentsPath() + "/picture.jpg";
    const std::string foreign = outside.path().string() + "/picture.jpg";
    for (const auto& path : {inside, foreign}) {
        const auto jpeg = UIImageJPEGRepresentation(stored, 0.9);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(jpeg->data()), std::streamsize(jpeg->size()));
    }
    enum Shows { Web, Stored, Thumbnail, Placeholder };
    struct Case {
        const char* name;
        unsigned long direction;
        std::string address;
        bool withThumbnail;
        Shows shows;
    } cases[] = {
        {"received web picture", 2, "https://img.example/a.jpg", true, Web},
        {"received file path", 2, inside, true, Thumbnail},
        {"received other scheme", 2, "file://" + inside, true, Thumbnail},
        {"received path without thumbnail", 2, inside, false, Placeholder},
        {"own stored picture", 1, inside, true, Stored},
        {"own file outside the sandbox", 1, foreign, true, Thumbnail},
        {"own path climbing out", 1, Sandbox::documentsPath() + "/../../../" + foreign, true, Thumbnail},
        {"own missing file", 1, Sandbox::documentsPath() + "/gone.jpg", false, Placeholder},
        {"no address", 2, "", true, Thumbnail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = message(1, c.direction);
        m->dataUrl = c.address;
        if (c.withThumbnail) m->thumbnailImage = thumbnail;
        auto cell = bound<QMImageMessageCell>(window, row(m, 120, 90));
        EXPECT_TRUE(driver().find(QMMessageCellIds::bubble, cell)->isHidden());
        expectRect(driver().find(QMImageMessageCellIds::picture, cell)->frame(), {c.direction == 1 ? 15.0 : 5.0, 5, 120, 90}, "picture");
        const auto shown = driver().find(QMImageMessageCellIds::picture, cell)->image();
        switch (c.shows) {
        case Web: EXPECT_EQ(UIImageView_WebCache::imageURL(driver().find(QMImageMessageCellIds::picture, cell)), c.address); break;
        case Stored:
            ASSERT_TRUE(shown);
            EXPECT_NE(shown, thumbnail);
            EXPECT_EQ(shown->size(), (CGSize{40, 30}));
            break;
        case Thumbnail: EXPECT_EQ(shown, thumbnail); break;
        case Placeholder:
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->name(), "mainPageDefaultImg");
            break;
        }
        cell->removeFromSuperview();
    }
}

TEST_P(MessageCellsTest, VoiceRowsShowTheirLengthIconAndUnreadDotByDirection) {
    for (const unsigned long direction : {1ul, 2ul}) {
        SCOPED_TRACE(direction);
        auto m = message(2, direction);
        m->dataSize = 9;
        auto cell = bound<QMAudioMessageCell>(window, row(m, 80, 30));
        EXPECT_EQ(driver().find(QMAudioMessageCellIds::duration, cell)->text(), "9\"");
        const CGRect c = driver().find(QMMessageCellIds::content, cell)->frame();
        const CGFloat cw = c.size.width;
        if (direction == 1) {
            expectRect(driver().find(QMAudioMessageCellIds::wave, cell)->frame(), {cw - 35, 5, 30, 30}, "icon");
            expectRect(driver().find(QMAudioMessageCellIds::duration, cell)->frame(), {8, 5, cw - 45, 30}, "length");
            EXPECT_EQ(driver().find(QMAudioMessageCellIds::duration, cell)->textAlignment(), NSTextAlignment::Right);
            EXPECT_TRUE(driver().find(QMAudioMessageCellIds::unreadDot, cell)->isHidden());
            EXPECT_EQ(driver().find(QMAudioMessageCellIds::wave, cell)->image()->name(), "group_btn_voice_right_3");
        } else {
            expectRect(driver().find(QMAudioMessageCellIds::wave, cell)->frame(), {5, 5, 30, 30}, "icon");
            expectRect(driver().find(QMAudioMessageCellIds::duration, cell)->frame(), {40, 5, cw - 45, 30}, "length");
            expectRect(driver().find(QMAudioMessageCellIds::unreadDot, cell)->frame(), {c.origin.x + cw + 10, c.origin.y + c.size.height / 2 - 4, 8, 8}, "dot");
            EXPECT_FALSE(driver().find(QMAudioMessageCellIds::unreadDot, cell)->isHidden());
            EXPECT_EQ(driver().find(QMAudioMessageCellIds::wave, cell)->image()->name(), "group_btn_voice_left_3");
        }
        cell->removeFromSuperview();
    }
}

TEST_P(MessageCellsTest, PlayingAVoiceMarksItListenedAndAnotherTakesOver) {
    auto a = message(2, 2);
    a->dataSize = 3;
    a->audioData = voiceData(3);
    auto b = message(2, 2);
    b->dataSize = 2;
    b->audioData = voiceData(2);
    auto rowA = row(a, 80, 30), rowB = row(b, 80, 30);
    auto cellA = bound<QMAudioMessageCell>(window, rowA);
    auto cellB = bound<QMAudioMessageCell>(window, rowB);
    cellB->setFrame({0, 200, GetParam(), 90});
    cellB->layoutIfNeeded();
    std::vector<std::shared_ptr<QMMessageBaseModel>> tapped;
    cellA->tapMessageBlock = [&](const std::shared_ptr<QMMessageBaseModel>& r) { tapped.push_back(r); };
    std::vector<bool> ends;
    cellB->audioPlayCompletedBlock = [&](bool finished) { ends.push_back(finished); };

    ASSERT_TRUE(driver().tap(driver().find(QMAudioMessageCellIds::wave, cellA)));
    EXPECT_EQ(tapped, std::vector<std::shared_ptr<QMMessageBaseModel>>{rowA});
    EXPECT_EQ(rowA->audioPlayStatus, 1);
    EXPECT_EQ(a->receivedStatus, 2u);
    EXPECT_TRUE(driver().find(QMAudioMessageCellIds::unreadDot, cellA)->isHidden());
    EXPECT_TRUE(driver().find(QMAudioMessageCellIds::wave, cellA)->isAnimating());
    EXPECT_TRUE(UIDeviceProximity::proximityMonitoringEnabled());
    const auto clipA = QMAudioPlayer::sharedInstance()->soundPlayer;
    ASSERT_TRUE(clipA && clipA->isPlaying());

    ASSERT_TRUE(driver().tap(driver().find(QMAudioMessageCellIds::wave, cellB)));
    EXPECT_FALSE(clipA->isPlaying());
    EXPECT_EQ(rowA->audioPlayStatus, 0);
    EXPECT_FALSE(driver().find(QMAudioMessageCellIds::wave, cellA)->isAnimating());
    EXPECT_EQ(rowB->audioPlayStatus, 1);
    EXPECT_TRUE(QMAudioPlayer::sharedInstance()->isPlaying());

    // B plays to its end: its row goes still and its completion hears it.
    driver().advance(3);
    EXPECT_EQ(rowB->audioPlayStatus, 0);
    EXPECT_FALSE(driver().find(QMAudioMessageCellIds::wave, cellB)->isAnimating());
    EXPECT_EQ(ends, std::vector<bool>{true});

    // Listened stays listened when the row is shown again.
    cellA->updateCellInfo(rowA);
    cellA->layoutIfNeeded();
    EXPECT_TRUE(driver().find(QMAudioMessageCellIds::unreadDot, cellA)->isHidden());

    // A second tap stops: state 2, proximity off.
    ASSERT_TRUE(driver().tap(driver().find(QMAudioMessageCellIds::wave, cellA)));
    ASSERT_TRUE(driver().tap(driver().find(QMAudioMessageCellIds::wave, cellA)));
    EXPECT_EQ(rowA->audioPlayStatus, 2);
    EXPECT_FALSE(QMAudioPlayer::sharedInstance()->isPlaying());
    EXPECT_FALSE(UIDeviceProximity::proximityMonitoringEnabled());
}

TEST_P(MessageCellsTest, AVoiceWithoutAudioAnimatesUntilTheNextTapAndOwnVoicesOfferDelete) {
    auto m = message(2, 1);
    m->dataSize = 4;
    auto r = row(m, 80, 30);
    auto cell = bound<QMAudioMessageCell>(window, r);
    ASSERT_TRUE(driver().tap(driver().find(QMAudioMessageCellIds::wave, cell)));
    EXPECT_TRUE(driver().find(QMAudioMessageCellIds::wave, cell)->isAnimating());
    EXPECT_FALSE(QMAudioPlayer::sharedInstance()->isPlaying());
    ASSERT_TRUE(driver().tap(driver().find(QMAudioMessageCellIds::wave, cell)));
    EXPECT_FALSE(driver().find(QMAudioMessageCellIds::wave, cell)->isAnimating());
    EXPECT_EQ(r->audioPlayStatus, 2);

    ASSERT_TRUE(driver().longPress(driver().find(QMAudioMessageCellIds::wave, cell)));
    auto menu = UIMenuController::sharedMenuController();
    ASSERT_TRUE(menu->isMenuVisible());
    ASSERT_EQ(menu->visibleItems().size(), 1u);
    EXPECT_EQ(menu->visibleItems()[0]->title, "删除");
}

TEST_P(MessageCellsTest, CardsShowTitleThumbnailDescriptionAndTheAlbumMarkOnlyForAlbums) {
    for (const long long type : {3ll, 9ll}) {
        for (const unsigned long direction : {1ul, 2ul}) {
            SCOPED_TRACE(std::to_string(type) + "/" + std::to_string(direction));
            auto m = message(type, direction);
            m->content = "Frozen";
            m->dataUrl = "covers/1.jpg";
            auto cell = bound<QMWebMessageCell>(window, row(m, QMMessageBaseCell::getDubbingMsgWidth(), 100));
            EXPECT_EQ(driver().find(QMWebMessageCellIds::title, cell)->text(), "#为电影配音学英语#");
            EXPECT_EQ(driver().find(QMWebMessageCellIds::description, cell)->text(), "Frozen");
            EXPECT_EQ(driver().find(QMWebMessageCellIds::albumMark, cell)->isHidden(), type != 9);
            EXPECT_EQ(driver().find(QMWebMessageCellIds::albumMark, cell)->text(), " 专辑 ");
            const CGFloat x0 = direction == 1 ? 10 : 15;
            const CGRect title = driver().find(QMWebMessageCellIds::title, cell)->frame();
            EXPECT_EQ(title.origin.x, x0);
            EXPECT_EQ(title.origin.y, 15);
            expectRect(driver().find(QMWebMessageCellIds::thumbnail, cell)->frame(), {x0, title.origin.y + title.size.height + 10, 75, 50}, "thumbnail");
            const CGRect mark = driver().find(QMWebMessageCellIds::albumMark, cell)->frame();
            EXPECT_EQ(mark.origin.x + mark.size.width, x0 + 75);
            EXPECT_EQ(mark.size.height, 14);
            EXPECT_NE(UIImageView_WebCache::imageURL(driver().find(QMWebMessageCellIds::thumbnail, cell)).find("covers/1.jpg"), std::string::npos);
            cell->removeFromSuperview();
        }
    }
}

TEST_P(MessageCellsTest, TaskCardsGridTheirPicturesWithAlbumMarksAndAReusedRowForgetsThem) {
    auto task = message(4, 2);
    task->dataName = "今日任务";
    task->dataUrl = "http://a/1.jpg;http://a/2.jpg;http://a/3.jpg;";
    task->extraType = "1;0;1;";
    auto r = row(task, QMMessageBaseCell::getTaskMsgtWidth(), 2 * (QMMessageBaseCell::getTaskThumbHeiht() + 2) + 25 + 23);
    auto cell = bound<QMGroupTaskMessageCell>(window, r);
    EXPECT_EQ(task->dataUrl, "http://a/1.jpg;http://a/2.jpg;http://a/3.jpg");
    ASSERT_EQ(cell->items.size(), 3u);
    EXPECT_EQ(cell->albumFlags, (std::vector<std::string>{"1", "0", "1"}));
    driver().find(QMGroupTaskMessageCellIds::pictures, cell)->layoutIfNeeded();
    std::vector<bool> marks;
    for (NSInteger i = 0; i < 3; ++i) {
        auto item = std::dynamic_pointer_cast<QMGroupTaskMessageCollectionViewCell>(
            driver().find(QMGroupTaskMessageCellIds::pictures, cell)->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(i, 0)));
        ASSERT_TRUE(item);
        marks.push_back(!driver().find(QMGroupTaskPictureCellIds::albumMark, item)->isHidden());
        EXPECT_EQ(UIImageView_WebCache::imageURL(driver().find(QMGroupTaskPictureCellIds::picture, item)), cell->items[std::size_t(i)]);
    }
    EXPECT_EQ(marks, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(driver().find(QMGroupTaskMessageCellIds::title, cell)->text(), "今日任务");
    EXPECT_FALSE(driver().find(QMGroupTaskMessageCellIds::pictures, cell)->userInteractionEnabled);

    auto bare = message(4, 2);
    cell->updateCellInfo(row(bare, QMMessageBaseCell::getTaskMsgtWidth(), 80));
    EXPECT_TRUE(cell->items.empty());
    EXPECT_TRUE(cell->albumFlags.empty());
    EXPECT_EQ(driver().find(QMGroupTaskMessageCellIds::pictures, cell)->numberOfItemsInSection(0), 0);
    EXPECT_EQ(driver().find(QMGroupTaskMessageCellIds::title, cell)->text(), "早晚各一篇，英语牛翻天！任务来咯！");
}

TEST_P(MessageCellsTest, NoticesAreCentredPillsWithoutAvatarOrBubble) {
    auto m = message(5, 2);
    m->content = "小明加入了群组";
    auto cell = bound<QMNotificationMessageCell>(window, row(m, 100, 20));
    expectRect(driver().find(QMMessageCellIds::content, cell)->frame(), {(GetParam() - 130) / 2, 10, 130, 30}, "pill");
    expectRect(driver().find(QMNotificationMessageCellIds::text, cell)->frame(), {15, 5, 100, 20}, "text");
    EXPECT_EQ(driver().find(QMMessageCellIds::avatar, cell)->frame(), CGRectZero);
    EXPECT_EQ(driver().find(QMMessageCellIds::bubble, cell)->frame(), CGRectZero);
    EXPECT_EQ(*driver().find(QMMessageCellIds::content, cell)->backgroundColor(), QMStyleSheet::currentStyleSheet()->color_7);
}

TEST_P(MessageCellsTest, LessonCardsSplitTheirNameIntoTitleAndDescription) {
    struct Case {
        const char* dataName;
        const char* description;
    } cases[] = {{"第一课&初级&10分钟", "初级&10分钟"}, {"第一课", ""}};
    for (const auto& c : cases) {
        auto m = message(7, 2);
        m->dataName = c.dataName;
        auto r = row(m, QMMessageBaseCell::getCourseWidth(), 120);
        NSStringAttributes font;
        r->attributedContent = std::make_shared<NSAttributedString>("第一课", font);
        auto cell = bound<QMMessageCourseCell>(window, r);
        EXPECT_EQ(driver().find(QMMessageCourseCellIds::title, cell)->text(), "第一课");
        EXPECT_EQ(driver().find(QMMessageCourseCellIds::description, cell)->text(), c.description);
        const CGRect thumb = driver().find(QMMessageCourseCellIds::thumbnail, cell)->frame();
        EXPECT_EQ(thumb.origin.x, 15);
        EXPECT_EQ(thumb.size, (CGSize{40, 40}));
        EXPECT_EQ(driver().find(QMMessageCourseCellIds::description, cell)->frame().origin.x, 65);
        cell->removeFromSuperview();
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, MessageCellsTest, kScreenWidths);
}  // namespace
