// Sizes of chat rows by message kind and screen width, laid-out text with emoticons, and the
// time lines of rows read newest first.
#include "src/im/QMChatListViewController.h"

#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIFont.h"
#include "src/foundation/categories/NSDate+DateToDisplayString.h"
#include "src/im/api/ESEmoticonManager.h"
#include "src/model/QMIMMessageModel.h"
#include "src/im/QMMessageBaseCell.h"
#include "tests/support/ui/ScreenTest.h"

#include <cfloat>
#include <cmath>

namespace {

std::shared_ptr<QMIMMessageModel> chatMessage(long long type) {
    auto m = std::make_shared<QMIMMessageModel>();
    m->type = type;
    return m;
}

CGSize plainTextSize(const std::string& text, CGFloat width) {
    NSStringAttributes attributes;
    attributes.font = UIFont::systemFontOfSize(16);
    return NSAttributedString(text, attributes)
        .boundingRectWithSize({width, CGFLOAT_MAX}, NSStringDrawingUsesLineFragmentOrigin | NSStringDrawingUsesFontLeading)
        .size;
}

class ChatRowSizingTest : public ScreenWidthTest<ScreenTest> {
protected:
    CGFloat W() const { return GetParam(); }
    CGFloat textMax() const { return std::floor(QMMessageBaseCell::getMessageMaxWidth() - 25); }
};

TEST_P(ChatRowSizingTest, TextRowsAreTheirLaidOutTextWithASpaceAddedAndAtLeast44High) {
    for (const std::string text : {"hi", "hi ", "一段足够长的中文消息，要在气泡里折成好几行才能放下，看看高度是不是跟着变高了，再多写一些字"}) {
        SCOPED_TRACE(text);
        auto m = chatMessage(0);
        m->content = text;
        auto row = QMChatListViewController::sizedMessageModel(m);
        ASSERT_TRUE(row && row->attributedContent);
        const std::string laidOut = text.back() == ' ' ? text : text + " ";
        EXPECT_EQ(row->attributedContent->string(), laidOut);
        const CGSize size = plainTextSize(laidOut, textMax());
        EXPECT_DOUBLE_EQ(row->width, size.width + 10);
        EXPECT_DOUBLE_EQ(row->textHeight, size.height);
        EXPECT_DOUBLE_EQ(row->height, size.height < 44 ? 44 : size.height + 6);
        EXPECT_LE(row->width, textMax() + 10);
    }
    auto empty = QMChatListViewController::sizedMessageModel(chatMessage(0));
    EXPECT_EQ(empty->width, 60);
    EXPECT_EQ(empty->height, 35);
    EXPECT_FALSE(empty->attributedContent);
}

TEST_P(ChatRowSizingTest, EmoticonNamesBecomePicturesAndMeasureByTheirCount) {
    auto m = chatMessage(0);
    m->content = "[微笑][大笑]";
    auto row = QMChatListViewController::sizedMessageModel(m);
    ASSERT_TRUE(row->attributedContent);
    // Two pictures and the appended space.
    EXPECT_EQ(row->attributedContent->length(), 3u);
    EXPECT_TRUE(row->attributedContent->attributesAtIndex(0).attachment);
    EXPECT_TRUE(row->attributedContent->attributesAtIndex(1).attachment);
    const CGFloat space = std::floor(plainTextSize(" ", CGFLOAT_MAX).width);
    EXPECT_DOUBLE_EQ(row->width, 16 + 16 + space + 1 + 10);
    EXPECT_EQ(row->height, 44);

    auto notice = chatMessage(5);
    notice->content = "[微笑]";
    auto noticeRow = QMChatListViewController::sizedMessageModel(notice);
    EXPECT_DOUBLE_EQ(noticeRow->width, 16 + space + 1);
    EXPECT_GT(noticeRow->height, 16);
    EXPECT_EQ(noticeRow->textHeight, 0);
}

TEST_P(ChatRowSizingTest, PicturesKeepTheirThumbnailWithin138WideOr150High) {
    struct Case {
        CGSize thumbnail, expected;
    } cases[] = {{{300, 200}, {138, 92}}, {{100, 400}, {37.5, 150}}, {{200, 200}, {200, 200}}, {{120, 90}, {120, 90}}};
    for (const auto& c : cases) {
        auto m = chatMessage(1);
        m->thumbnailImageSize = c.thumbnail;
        auto row = QMChatListViewController::sizedMessageModel(m);
        EXPECT_DOUBLE_EQ(row->width, c.expected.width);
        EXPECT_DOUBLE_EQ(row->height, c.expected.height);
    }
}

TEST_P(ChatRowSizingTest, VoiceRowsGrowWithTheirLengthUpToAMinute) {
    const CGFloat m = W() * 0.75 - 60;
    struct Case {
        long long seconds;
        CGFloat width;
    } cases[] = {{0, 56}, {5, 56}, {6, (m - 69) / 55 + 56}, {30, 25 * (m - 69) / 55 + 56}, {60, m}, {75, m}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        auto voice = chatMessage(2);
        voice->dataSize = c.seconds;
        auto row = QMChatListViewController::sizedMessageModel(voice);
        EXPECT_NEAR(row->width, c.width, 1e-9);
        EXPECT_EQ(row->height, 30);
    }
}

TEST_P(ChatRowSizingTest, CardsAreOfCardWidthWithTitlesOfOneOrTwoLines) {
    const CGFloat card = QMMessageBaseCell::getTaskMsgtWidth();
    const CGFloat thumb = QMMessageBaseCell::getTaskThumbHeiht();
    auto task = chatMessage(4);
    task->dataUrl = "http://a/1.png;http://a/2.png;http://a/3.png;";
    auto taskRow = QMChatListViewController::sizedMessageModel(task);
    EXPECT_EQ(task->dataName, "早晚各一篇，英语牛翻天！任务来咯！");
    EXPECT_EQ(taskRow->width, card);
    const CGFloat title = std::min<CGFloat>(std::max<CGFloat>(plainTextSize(task->dataName, card).height, 17), 34);
    EXPECT_NEAR(taskRow->height, 2 * (thumb + 2) + 25 + title, 1e-4);
    EXPECT_EQ(QMChatListViewController::taskMessageHeightForPicString(""), 55);
    EXPECT_NEAR(QMChatListViewController::taskMessageHeightForPicString("http://a/1.png"), thumb + 2 + 25, 1e-4);

    for (long long type : {3, 8, 9, 10, 11}) {
        auto work = chatMessage(type);
        work->dataName = "Let it go 冰雪奇缘 一段很长很长很长很长很长很长很长很长很长很长很长很长很长很长的标题";
        auto row = QMChatListViewController::sizedMessageModel(work);
        EXPECT_EQ(row->width, card);
        EXPECT_EQ(row->height, 34 + 83);   // capped at two lines
        EXPECT_EQ(row->attributedContent->string(), work->dataName);
    }
    auto untitled = QMChatListViewController::sizedMessageModel(chatMessage(3));
    EXPECT_EQ(untitled->height, 83);
}

TEST_P(ChatRowSizingTest, ALessonSentAsUnsupportedTextBecomesALessonCardOnlyWithItsId) {
    auto lesson = chatMessage(0);
    lesson->content = "当前版本不支持该消息";
    lesson->dataId = "77";
    lesson->dataName = "第一课&初级&10分钟";
    auto row = QMChatListViewController::sizedMessageModel(lesson);
    EXPECT_EQ(lesson->type, 7);
    EXPECT_EQ(row->attributedContent->string(), "第一课");
    EXPECT_EQ(row->width, QMMessageBaseCell::getCourseWidth());
    EXPECT_DOUBLE_EQ(row->height, std::max<CGFloat>(plainTextSize("第一课", row->width).height, 17) + 83);

    auto text = chatMessage(0);
    text->content = "当前版本不支持该消息";
    QMChatListViewController::sizedMessageModel(text);
    EXPECT_EQ(text->type, 0);
}

TEST_P(ChatRowSizingTest, CommandsGetNoRowAndUnknownKindsStayUnsized) {
    EXPECT_FALSE(QMChatListViewController::sizedMessageModel(chatMessage(6)));
    auto unknown = QMChatListViewController::sizedMessageModel(chatMessage(12));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->width, 0);
    EXPECT_EQ(unknown->height, 0);
}

TEST_P(ChatRowSizingTest, TimeLinesMarkRowsMoreThanTwoMinutesOlderThanTheAnchor) {
    QMChatListViewController screen;
    const long long newest = 1772416800;
    struct Step {
        long long age;   // seconds before the newest
        bool shows;
    } steps[] = {{0, false}, {120, false}, {121, true}, {241, false}, {242, true}, {400, true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.age);
        auto m = chatMessage(0);
        m->content = "x";
        m->createTime = newest - s.age;
        auto row = screen.computeModelWidthAndHeight(m);
        EXPECT_EQ(row->needShowTime, s.shows);
        EXPECT_EQ(row->dateString, s.shows ? NSDate_DateToDisplayString::dateToDetailDisplayStringForTimeInterval(m->createTime) : "");
    }
}

TEST_P(ChatRowSizingTest, AVeryLongTextIsMeasuredAndDrawnAsItsStartOnly) {
    const std::size_t limit = QMChatListViewController::kRowTextCharacters;
    auto repeat = [](const std::string& piece, std::size_t times) {
        std::string out;
        for (std::size_t i = 0; i < times; ++i) out += piece;
        return out;
    };
    struct Case {
        const char* name;
        std::string text;
        std::size_t characters;   // of the text
    } cases[] = {
        {"latin", repeat("word ", 12000), 60000},
        {"chinese", repeat("长消息", 20000), 60000},
        {"emoticons", repeat("[微笑]", 15000), 60000},
        {"exactly the limit", repeat("a", limit), limit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = chatMessage(0);
        m->content = c.text;
        auto row = QMChatListViewController::sizedMessageModel(m);
        ASSERT_TRUE(row && row->attributedContent);
        const std::string laidOut = row->attributedContent->string();
        // No more than the limit's characters (plus the ellipsis and the space) are laid out.
        EXPECT_LE(row->attributedContent->length(), limit + 2);
        if (c.characters > limit) {
            EXPECT_EQ(laidOut.substr(laidOut.size() - std::string("… ").size()), "… ");
            if (std::string(c.name) != "emoticons") { EXPECT_EQ(laidOut.substr(0, 40), c.text.substr(0, 40)); }
        } else {
            EXPECT_EQ(laidOut, c.text + " ");
        }
        EXPECT_LE(row->height, 50 * 16 + 6);
        EXPECT_GT(row->height, 44);
        // The message keeps its whole text (copying it copies all of it).
        EXPECT_EQ(row->imMessage->content, c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, ChatRowSizingTest, kScreenWidths);
}  // namespace
