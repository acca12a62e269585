// Comment mapping and layout: the edge cases at a 320-point screen with fixed advances (every
// UTF-16 unit 13 points wide in the 13-point font), and relations only with real text layout.
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIWindow.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/works/api/QMDubbingCommentModel.h"
#include "tests/support/AppTest.h"
#include "tests/support/TempDir.h"

namespace {

struct RunShape {
    std::string content;   // text, or "@" followed by the emoticon name
    CGFloat x, y, width;
};

class CommentLayoutTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        UIScreen::setMainScreenSize({320, 568});
        TextMeasurer::setCurrent(std::make_shared<FixedAdvanceTextMeasurer>(1.0));
        QMDubbingCommentViewController::storeEmoticonTableIfMissing();
    }
    void TearDown() override {
        TextMeasurer::resetToDefault();
        UIScreen::resetForTests();
        AppTest::TearDown();
    }
    static std::vector<RunShape> shapes(const QMDubbingCommentModel& comment) {
        std::vector<RunShape> out;
        for (const auto& run : comment.parserContentModels) {
            std::string content = run->content;
            if (run->isEmoticon) {
                const auto slash = content.find_last_of('/');
                const auto name = content.substr(slash + 1);
                content = "@" + name.substr(0, name.find('@') != std::string::npos ? name.find('@') : name.find('.'));
            }
            out.push_back({content, run->frame.origin.x, run->frame.origin.y, run->frame.size.width});
        }
        return out;
    }
};

std::string commentLayoutDescribe(const std::vector<RunShape>& runs) {
    std::string out;
    for (const auto& r : runs) out += "[" + r.content + " " + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " w" +
                                      std::to_string(int(r.width)) + "]";
    return out;
}

TEST_F(CommentLayoutTest, BodiesAreLaidOutIntoRunsAndSizes) {
    const std::string eighteen(18, 'x');
    struct Case {
        const char* name;
        Json json;
        std::vector<RunShape> runs;
        CGFloat height;
    } cases[] = {
        {"two letters", {{"comment", "hi"}}, {{"hi", 0, 4, 26}}, 32},
        {"empty text", {{"comment", ""}}, {}, 32},
        {"voice comment", {{"comment", "x"}, {"audio_timelen", "5"}}, {}, 40},
        {"voice reply",
         {{"comment", "x"}, {"audio_timelen", "3"}, {"to_uid", 2}, {"nickname", "A"}, {"to_nickname", "B"}},
         {{"A", 0, 4, 13}, {" 回复 ", 13, 4, 52}, {"B", 65, 4, 13}, {" : ", 78, 4, 39}},
         72},
        {"one trailing line feed dropped", {{"comment", "abc\n"}}, {{"abc", 0, 4, 39}}, 32},
        {"two trailing line feeds keep one", {{"comment", "abc\n\n"}}, {{"abc", 0, 4, 39}}, 56},
        {"carriage return and line feed both break", {{"comment", "a\r\nb"}}, {{"a", 0, 4, 13}, {"b", 0, 52, 13}}, 80},
        {"unknown emoticon text stays text", {{"comment", "[abc]"}}, {{"[abc]", 0, 4, 65}}, 32},
        {"two emoticons", {{"comment", "[微笑][大笑]"}}, {{"@001", 0, 4, 20}, {"@002", 20, 4, 20}}, 32},
        {"text ends where the emoticon begins", {{"comment", "ab[微笑]c"}},
         {{"ab", 0, 4, 26}, {"@001", 26, 4, 20}, {"c", 46, 4, 13}}, 32},
        {"a word longer than a line is cut inside it", {{"comment", eighteen + "yy"}}, {{eighteen, 0, 4, 234}, {"yy", 0, 28, 26}}, 56},
        {"a word that does not fit moves down whole", {{"comment", std::string(14, 'x') + " yyyy"}},
         {{std::string(14, 'x') + " ", 0, 4, 195}, {"yyyy", 0, 28, 52}}, 56},
        {"punctuation stays with its word", {{"comment", std::string(14, 'x') + " yyy, z"}},
         {{std::string(14, 'x') + " ", 0, 4, 195}, {"yyy, z", 0, 28, 78}}, 56},
        {"ideographs break between any two", {{"comment", "xxxxxxxxxxxxxxxxx中文"}},
         {{"xxxxxxxxxxxxxxxxx中", 0, 4, 234}, {"文", 0, 28, 13}}, 56},
        {"a word after an emoticon moves down alone", {{"comment", "[微笑]" + std::string(17, 'x')}},
         {{"@001", 0, 4, 20}, {std::string(17, 'x'), 0, 28, 221}}, 56},
        {"an emoticon beyond 220 starts a new line", {{"comment", std::string(17, 'x') + "[微笑]"}},
         {{std::string(17, 'x'), 0, 4, 221}, {"@001", 0, 28, 20}}, 56},
        {"an emoticon up to 220 stays on the line", {{"comment", std::string(16, 'x') + "[流泪]"}},
         {{std::string(16, 'x'), 0, 4, 208}, {"@003", 208, 4, 20}}, 32},
        {"brackets split but stay text", {{"comment", "x]y[z"}}, {{"x]y[z", 0, 4, 65}}, 32},
        {"a character outside the basic plane stays in one run", {{"comment", "a😀b"}}, {{"a😀b", 0, 4, 52}}, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto comment = QMDubbingCommentModel::initWithJSONDictionary(c.json);
        ASSERT_TRUE(comment);
        const auto got = shapes(*comment);
        ASSERT_EQ(got.size(), c.runs.size()) << commentLayoutDescribe(got);
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].content, c.runs[i].content) << i;
            EXPECT_DOUBLE_EQ(got[i].x, c.runs[i].x) << i;
            EXPECT_DOUBLE_EQ(got[i].y, c.runs[i].y) << i;
            EXPECT_DOUBLE_EQ(got[i].width, c.runs[i].width) << i;
        }
        EXPECT_EQ(comment->contentSize, (CGSize{240, c.height}));
        EXPECT_TRUE(comment->parserContents.empty());
        EXPECT_TRUE(comment->parserContent.empty());
    }
}

TEST_F(CommentLayoutTest, VoiceCommentsLoseTheirTextAndRepliesKeepTheirTimes) {
    auto voice = QMDubbingCommentModel::initWithJSONDictionary(
        {{"comment", "语音评论"}, {"audio_timelen", "4"}, {"audio", "http://x/a.amr"}, {"show_time", "0"}});
    EXPECT_TRUE(voice->isAudio);
    EXPECT_FALSE(voice->isReply);
    EXPECT_EQ(voice->commentComment, "");
    EXPECT_EQ(voice->commentShowTime, "");   // a time of 0 shows nothing

    const long long twoMinutesAgo = static_cast<long long>(Clock::now()) - 120;
    auto onWork = QMDubbingCommentModel::initWithJSONDictionary(
        {{"comment", "ok"}, {"show_time", std::to_string(twoMinutesAgo)}, {"to_uid", "0"}});
    EXPECT_EQ(onWork->commentShowTime, "2分钟前");
    EXPECT_DOUBLE_EQ(onWork->commentCreateTimeWidth, 4 * 13);

    auto reply = QMDubbingCommentModel::initWithJSONDictionary(
        {{"comment", "ok"}, {"show_time", std::to_string(twoMinutesAgo)}, {"to_uid", 5}});
    EXPECT_TRUE(reply->isReply);
    EXPECT_EQ(reply->commentComment, " : ok");
    EXPECT_EQ(reply->commentShowTime, std::to_string(twoMinutesAgo));
    EXPECT_EQ(reply->commentCreateTimeWidth, 0);
}

TEST_F(CommentLayoutTest, RepliesAreLaidOutFirstAndSummedAndBadElementsGiveNothing) {
    auto comment = QMDubbingCommentModel::initWithJSONDictionary(Json::parse(R"({"id":"7","comment":"top","reply":[
        {"id":8,"to_uid":3,"nickname":"A","to_nickname":"B","comment":"hi"}, null,
        {"id":9,"to_uid":3,"nickname":"A","to_nickname":"B","comment":"hi\nthere"}, "text"]})"));
    ASSERT_TRUE(comment);
    ASSERT_EQ(comment->commentReply.size(), 2u);
    EXPECT_EQ(comment->commentReply[0]->contentSize.height, 32);
    EXPECT_EQ(comment->commentReply[1]->contentSize.height, 56);
    EXPECT_EQ(comment->replyContentSize, (CGSize{240, 88}));
    EXPECT_EQ(comment->commentId, 7);

    for (const char* bad : {R"("a comment")", "12", "null", R"([{"id":1}])"}) {
        EXPECT_FALSE(QMDubbingCommentModel::initWithJSONDictionary(Json::parse(bad))) << bad;
    }
}

TEST_F(CommentLayoutTest, SegmentsSplitAtTheFirstBracketPair) {
    struct Case {
        std::u16string text;
        std::vector<std::u16string> segments;
    } cases[] = {
        {u"x]y[z", {u"x]y", u"[z"}},
        {u"a[b]c[d]", {u"a", u"[b]", u"c", u"[d]"}},
        {u"", {}},
        {u"[[x]]", {u"[[x]", u"]"}},
    };
    for (const auto& c : cases) {
        QMDubbingCommentModel comment;
        comment.parserContentSegments(c.text);
        EXPECT_EQ(comment.parserContents, c.segments) << Utf16::fromUtf16(c.text);
    }
}

TEST_F(CommentLayoutTest, MissingFaceMapLaysEmoticonTextsOutAsText) {
    NSUserDefaults::standardUserDefaults()->removeObjectForKey("FaceMap");
    auto comment = QMDubbingCommentModel::initWithJSONDictionary({{"comment", "[微笑]"}});
    ASSERT_EQ(comment->parserContentModels.size(), 1u);
    EXPECT_FALSE(comment->parserContentModels[0]->isEmoticon);
    EXPECT_EQ(comment->parserContentModels[0]->content, "[微笑]");
}

// The emoticons follow the face map as it is now: a table changed after a page was laid out,
// a name whose text two pictures share (the first one counts), a picture the app lacks, and a
// sandbox holding another table.
TEST_F(CommentLayoutTest, EmoticonsFollowTheFaceMapAsItIsNow) {
    auto runsOf = [](const std::string& text) {
        return commentLayoutDescribe(shapes(*QMDubbingCommentModel::initWithJSONDictionary({{"comment", text}})));
    };
    EXPECT_EQ(runsOf("[微笑]"), "[@001 0,4 w20]");
    auto defaults = NSUserDefaults::standardUserDefaults();
    const Json table = defaults->objectForKey("FaceMap");
    defaults->setObject(Json{{"002", "[微笑]"}, {"001", "[微笑]"}, {"nosuchpicture", "[怪]"}}, "FaceMap");
    EXPECT_EQ(runsOf("[微笑]"), "[@002 0,4 w20]");
    EXPECT_EQ(runsOf("[怪]"), "[[怪] 0,4 w39]");
    EXPECT_EQ(runsOf("[大笑]"), "[[大笑] 0,4 w52]");

    const std::string home = NSHomeDirectory();
    TempDir other;
    Sandbox::setHome(other.path().string());
    NSUserDefaults::standardUserDefaults()->setObject(Json{{"003", "[大笑]"}}, "FaceMap");
    EXPECT_EQ(runsOf("[大笑]"), "[@003 0,4 w20]");
    EXPECT_EQ(runsOf("[微笑]"), "[[微笑] 0,4 w52]");
    Sandbox::setHome(home);
    EXPECT_EQ(runsOf("[微笑]"), "[@002 0,4 w20]");
    NSUserDefaults::standardUserDefaults()->setObject(table, "FaceMap");
    EXPECT_EQ(runsOf("[微笑]"), "[@001 0,4 w20]");
}

class CommentRealLayoutTest : public AppTest {};

TEST_F(CommentRealLayoutTest, RealTextStaysInsideTheBodyOnTheLineGrid) {
    std::string text;
    for (int i = 0; i < 12; ++i) text += "The quick brown fox 跳过 the lazy dog. ";
    auto comment = QMDubbingCommentModel::initWithJSONDictionary({{"comment", text}});
    ASSERT_TRUE(comment);
    const CGFloat W = UIScreen::mainScreen()->bounds().size.width;
    ASSERT_GT(comment->parserContentModels.size(), 3u);
    CGFloat lastY = 0;
    for (const auto& run : comment->parserContentModels) {
        EXPECT_GE(run->frame.origin.x, -2);
        EXPECT_LE(CGRectGetMaxX(run->frame), W - 80 + 20);   // a line may end one character past W - 93
        EXPECT_EQ(std::fmod(run->frame.origin.y - 4, 24), 0);
        EXPECT_GT(run->frame.origin.y, lastY);
        lastY = run->frame.origin.y;
    }
    EXPECT_EQ(comment->contentSize.height, lastY + 28);
}

}  // namespace
