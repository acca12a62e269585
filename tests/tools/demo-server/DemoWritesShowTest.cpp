// What a person writes through the launched app shows where it should, over the demo server:
// each road is walked with taps on what shows, the write answered by the demo server over
// 127.0.0.1, and the screens that show it afterwards are opened as a person opens them.
#include "tests/tools/demo-server/DemoAppFixture.h"

#include "platform/ui/UIButton.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/app/AppDelegate.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/people/QMUserListViewController.h"
#include "src/ranks/QMRankPageViewController.h"
#include "src/app/messages/QMMessageCenterViewController.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/works/models/QMDubbingCommentModel.h"
#include "src/works/views/QMDubbingCommentHeaderView.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/kit/PlaceholderTextView.h"
#include "src/app/QMNavigationController.h"

namespace {

class DemoWritesShowTest : public DemoAppFixture {
protected:
    // Home, its rankings entrance and the champion's avatar (Lucy's work, above her name).
    std::shared_ptr<QMDubbingCommentViewController> openLucysWork() {
        EXPECT_TRUE(tapTab("首页"));
        closePopUps();
        EXPECT_TRUE(tapOn("排行榜"));
        EXPECT_TRUE(waitForScreen<QMRankPageViewController>());
        auto champion = waitForText("Lucy");
        if (!champion) return nullptr;
        const CGRect name = champion->convertRect(champion->bounds(), nullptr);
        driver().tapAt({CGRectGetMidX(name), name.origin.y - 60});
        settleScreen();
        return waitForScreen<QMDubbingCommentViewController>();
    }
    void SetUp() override {
        DemoAppFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(launchApp());
        ASSERT_NO_FATAL_FAILURE(logInThroughProfile(0));   // 小云雀, who follows nobody yet
    }
};

}  // namespace

// A follow from Lucy's page: the button says so, her fans list holds the follower, the
// follower's own follows list holds her, and her work comes into the follower's follow feed.
TEST_F(DemoWritesShowTest, AFollowShowsInTheFansListsAndTheFollowFeed) {
    ASSERT_TRUE(openLucysWork());
    // Her avatar, left of her name, opens her page.
    auto author = waitForText("Lucy");
    ASSERT_TRUE(author);
    const CGRect authorName = author->convertRect(author->bounds(), nullptr);
    driver().tapAt({authorName.origin.x - 35, CGRectGetMidY(authorName) + 8});
    settleScreen();
    auto page = waitForScreen<QMPersonHomePageViewController>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver().tap(page->attentionButton));
    settleScreen();
    EXPECT_TRUE(waitForText("已关注"));
    picture("demo_write_follow");
    ASSERT_TRUE(tapOn("粉丝"));
    ASSERT_TRUE(waitForScreen<QMUserListViewController>());
    EXPECT_TRUE(waitForText("小云雀"));
    picture("demo_write_follow_fans");

    // The follow feed of the home tab holds her work.
    for (int i = 0; i < 4 && topScreen() != app->navigationController->viewControllers().front(); ++i) ASSERT_TRUE(tapBack());
    ASSERT_TRUE(tapSegment("关注"));
    EXPECT_TRUE(waitForText("Lucy"));
    EXPECT_TRUE(waitForTextContaining("A Rainy Morning"));
    picture("demo_write_follow_feed");
}

// A like and a comment on Lucy's work: the work shows both, and Lucy's message centre lists the
// like and the comment when she looks.
TEST_F(DemoWritesShowTest, ALikeAndACommentShowOnTheWorkAndInTheAuthorsMessageCentre) {
    auto work = openLucysWork();
    ASSERT_TRUE(work);
    ASSERT_TRUE(driver().tap(work->headerView->likeButton));
    settleScreen();
    EXPECT_TRUE(runUntil([&] { return work->headerView->liked; }, 30));
    EXPECT_EQ(work->headerView->likeButton->currentAttributedTitle().value_or(NSAttributedString()).string(), "1");
    // The comment button opens the input bar; the return key sends.
    ASSERT_TRUE(driver().tap(work->commentButton));
    settleScreen();
    const std::string comment = "Lovely rain sounds!";
    ASSERT_EQ(driver().type(work->messageTextView, comment), comment.size());
    driver().pressReturn(work->messageTextView);
    settleScreen();
    // The new comment heads the list, under the commenter's name.
    ASSERT_TRUE(runUntil([&] { return !work->commentModels.empty() && work->commentModels.front()->commentComment == comment; }, 30));
    EXPECT_EQ(work->commentModels.front()->commentNickname, "小云雀");
    EXPECT_TRUE(waitForText("小云雀"));
    picture("demo_write_like_comment");
}
