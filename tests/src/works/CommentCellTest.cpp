// The comment cell driven through the window: taps on the avatar, the names and the rest of a
// reply; reuse from voice to text and from replies to none; badges; and the list by eye.
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "tests/support/ui/Screenshots.h"

#include <fstream>
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/works/api/QMDubbingCommentModel.h"
#include "src/works/views/CommentAudioPlayView.h"
#include "src/works/views/QMDubbingCommentsContentView.h"
#include "src/works/views/QMDubbingCommentsTableViewCell.h"
#include "tests/support/ui/ScreenTest.h"

namespace {

struct CommentTaps : QMDubbingCommentsTableViewCellDelegate {
    std::vector<std::string> calls;
    void didClickedCommentsTableViewCellAvatar(const std::shared_ptr<UIView>&,
                                               const std::shared_ptr<QMDubbingCommentModel>& c) override {
        calls.push_back("avatar " + std::to_string(c->commentId));
    }
    void didClickedCommentsTableViewCellNickName(const std::shared_ptr<UIView>&, const std::string& name,
                                                 const std::shared_ptr<QMDubbingCommentModel>& reply) override {
        calls.push_back("name " + name + " of " + std::to_string(reply->commentId));
    }
    void didClickedCommentsTableViewCellReplyContent(const std::shared_ptr<UIView>&,
                                                     const std::shared_ptr<QMDubbingCommentModel>& c, long row) override {
        calls.push_back("content " + std::to_string(c->commentId) + " row " + std::to_string(row));
    }
};

class CommentCellTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        QMDubbingCommentViewController::storeEmoticonTableIfMissing();
    }
    std::shared_ptr<QMDubbingCommentModel> comment(const std::string& json) {
        auto c = QMDubbingCommentModel::initWithJSONDictionary(Json::parse(json));
        comments_.push_back(c);   // the owner's list keeps comments alive
        return c;
    }
    std::shared_ptr<QMDubbingCommentsTableViewCell> cellFor(const std::shared_ptr<QMDubbingCommentModel>& c, CGFloat y, long row) {
        auto cell = QMDubbingCommentsTableViewCell::create("comment");
        const CGFloat height = 30 + c->contentSize.height + c->replyContentSize.height;
        cell->setFrame({0, y, UIScreen::mainScreen()->bounds().size.width, height});
        top()->view()->addSubview(cell);
        cell->reloadData(c, row);
        cell->layoutIfNeeded();
        return cell;
    }
    static CGPoint windowPointOfRun(const std::shared_ptr<UIView>& view, const QMDubbingCommentContentModel& run) {
        return view->convertPoint({CGRectGetMidX(run.frame), CGRectGetMidY(run.frame)}, nullptr);
    }
    std::vector<std::shared_ptr<QMDubbingCommentModel>> comments_;
};

const char* kCommentWithReplies = R"({"id":1,"uid":5,"nickname":"Lily","comment":"Great [微笑] dubbing!","show_time":"0",
    "is_talent":2,"reply":[
      {"id":2,"uid":6,"to_uid":5,"nickname":"Tom","to_nickname":"Lily","comment":"thanks a lot"},
      {"id":3,"uid":5,"to_uid":6,"nickname":"Lily","to_nickname":"Tom","comment":"","audio":"http://x/v.amr","audio_timelen":"7"}]})";

TEST_F(CommentCellTest, TapsReachTheDelegateByWhatWasTouched) {
    auto taps = std::make_shared<CommentTaps>();
    auto c = comment(kCommentWithReplies);
    auto cell = cellFor(c, 80, 4);
    cell->cellDelegate = taps;

    ASSERT_TRUE(driver().tap(driver().find(QMCommentCellIds::avatar, cell)));
    driver().tapAt(driver().find(QMCommentCellIds::content, cell)->convertPoint({200, 10}, nullptr));
    auto firstReply = driver().find(QMCommentCellIds::replies, cell)->subviews().at(0);
    const auto& runs = c->commentReply[0]->parserContentModels;
    driver().tapAt(windowPointOfRun(firstReply, *runs[0]));
    driver().advance(1);
    driver().tapAt(windowPointOfRun(firstReply, *runs[2]));
    driver().advance(1);
    driver().tapAt(windowPointOfRun(firstReply, *runs[3]));
    EXPECT_EQ(taps->calls, (std::vector<std::string>{"avatar 1", "content 1 row 4", "name Tom of 2", "name Lily of 2",
                                                     "content 2 row 4"}));

    // A delegate that answers nothing receives nothing, and nothing fails.
    cell->cellDelegate = std::make_shared<QMDubbingCommentsTableViewCellDelegate>();
    driver().advance(1);
    ASSERT_TRUE(driver().tap(driver().find(QMCommentCellIds::avatar, cell)));
}

TEST_F(CommentCellTest, AReusedCellKeepsNothingOfTheEarlierComment) {
    auto voice = comment(R"({"id":1,"nickname":"A","audio":"http://x/a.amr","audio_timelen":"4","dav":"认证","is_talent":2})");
    auto cell = cellFor(voice, 80, 0);
    ASSERT_TRUE(cell->bodyVoiceBubble());
    EXPECT_EQ(cell->bodyVoiceBubble()->frame().origin, (CGPoint{0, 0}));
    EXPECT_TRUE(driver().findAll(QMCommentCellIds::replies, cell).empty());
    EXPECT_FALSE(driver().find(QMCommentCellIds::talentBadge, cell)->isHidden());
    EXPECT_EQ(driver().find(QMCommentCellIds::talentBadge, cell)->image()->name(), "my_icon_authenticate_small");

    auto withReplies = comment(kCommentWithReplies);
    cell->reloadData(withReplies, 1);
    EXPECT_FALSE(cell->bodyVoiceBubble());
    auto replies = driver().findAll(QMCommentCellIds::replies, cell);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies.front()->frame(), (CGRect{65, 30 + withReplies->contentSize.height, 295, withReplies->replyContentSize.height}));
    auto voiceReply = replies.front()->subviews().at(1);
    ASSERT_EQ(voiceReply->subviews().size(), 1u);
    EXPECT_EQ(voiceReply->subviews()[0]->frame().origin.y, withReplies->commentReply[1]->contentSize.height - 40);
    EXPECT_EQ(driver().find(QMCommentCellIds::talentBadge, cell)->image()->name(), "my_icon_master_big");

    auto plain = comment(R"({"id":9,"nickname":"B","comment":"plain"})");
    cell->reloadData(plain, 2);
    EXPECT_TRUE(driver().findAll(QMCommentCellIds::replies, cell).empty());
    EXPECT_FALSE(cell->bodyVoiceBubble());
    EXPECT_TRUE(driver().find(QMCommentCellIds::talentBadge, cell)->isHidden());
    EXPECT_EQ(driver().find(QMCommentCellIds::nickname, cell)->text(), "B");
}

TEST_F(CommentCellTest, VoiceBubblesReportToTheDelegate) {
    struct Voices : QMDubbingCommentsTableViewCellDelegate {
        int started = 0, finished = 0;
        void commentAudioPlayDidStart() override { ++started; }
        void commentAudioDidFinishStart() override { ++finished; }
    };
    auto voices = std::make_shared<Voices>();
    api().on("/v/a.wav", [](const RecordedRequest&, LoopbackResponse& r) { r.status = 404; });
    auto c = comment(R"({"id":1,"nickname":"A","audio_timelen":"4","audio":")" + api().url("/v/a.wav") + R"("})");
    auto cell = cellFor(c, 80, 0);
    cell->cellDelegate = voices;
    ASSERT_TRUE(driver().tap(cell->bodyVoiceBubble()->playButton()));
    EXPECT_EQ(voices->started, 1);
    ASSERT_TRUE(runUntil([&] { return voices->finished == 1; }));   // the missing file gives the screen back
}

class CommentListPictureTest : public ScreenWidthTest<CommentCellTest> {};

TEST_P(CommentListPictureTest, CommentListByEye) {
    const long long hourAgo = static_cast<long long>(Clock::now()) - 3 * 3600;
    const std::string when = std::to_string(hourAgo);
    std::vector<std::shared_ptr<QMDubbingCommentModel>> list = {
        comment(R"({"id":1,"nickname":"Lily","comment":"What a lovely voice, the timing of every line is just right and the ending made me smile [微笑][大笑]","show_time":")" + when + R"(","is_talent":2})"),
        comment(R"({"id":2,"nickname":"认证用户","dav":"v","audio":"http://x/a.amr","audio_timelen":"12","show_time":")" + when + R"("})"),
        comment(kCommentWithReplies),
    };
    CGFloat y = 64;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto cell = cellFor(list[i], y, long(i));
        y += cell->frame().size.height;
    }
    EXPECT_FALSE(screenshot("comment-list-" + std::to_string(int(screenWidth()))).empty());
}

INSTANTIATE_TEST_SUITE_P(Widths, CommentListPictureTest, ::testing::Values(CGFloat(320), CGFloat(375)));

}  // namespace

namespace {

TEST_F(CommentCellTest, ATextEndingInPngIsDrawnAsTextNeverAsAPicture) {
    // A real picture file the commenter names in the text.
    const std::string red = home() + "/red.png";
    auto bytes = UIImagePNGRepresentation(UIImage_Color::imageWithColor(UIColor::redColor(), {40, 40}));
    std::ofstream(red, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));

    auto c = comment(Json{{"id", 1}, {"nickname", "A"}, {"comment", red}}.dump());
    ASSERT_FALSE(c->parserContentModels.empty());
    for (const auto& run : c->parserContentModels) EXPECT_FALSE(run->isEmoticon);

    // Even a run whose whole text is that path stays text; only a marked emoticon run is a picture.
    auto redPixelsOf = [&](bool emoticon) {
        auto view = std::make_shared<QMDubbingCommentsContentView>();
        view->setBackgroundColor(UIColor::whiteColor());
        auto run = QMDubbingCommentContentModel::initWithContent(red, {0, 0, 40, 40});
        run->isEmoticon = emoticon;
        view->reloadData({run}, {20, 100, 200, 60}, -1);
        top()->view()->addSubview(view);
        const CGPoint origin = view->convertPoint({0, 0}, nullptr);
        auto picture = snapshot();
        view->removeFromSuperview();
        long count = 0;
        for (double x = 1; x < 40; x += 2)
            for (double y = 1; y < 40; y += 2) count += Screenshots::rgbAt(picture, origin.x + x, origin.y + y) == 0xFF0000;
        return count;
    };
    EXPECT_EQ(redPixelsOf(false), 0);
    EXPECT_GT(redPixelsOf(true), 300);
}

}  // namespace
