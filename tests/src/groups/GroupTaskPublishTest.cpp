// Publishing a group task from the basket: the grid of materials with its add tile, removing and
// previewing, the remark and its counter, the request, and the announcement in the group's own
// chat.
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Utf16.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/controls/QMPlaceholderTextView.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/members/QMGroupChatMainViewController.h"
#include "src/groups/tasks/QMAddTaskCommitViewController.h"
#include "src/groups/api/QMSpecialTaskTools.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/im/QMChatListViewController.h"
#include "src/model/QMIMMessageModel.h"
#include "src/im/api/QMIMTargetInfo.h"
#include "src/media/QMLocalVideoPreviewViewController.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupsTestSupport.h"

namespace {
// Fills the basket with rows 11, 12, ... ; the second is an album, the third has no picture.
void fillBasket(int count) {
    for (int i = 0; i < count; ++i) {
        auto row = std::make_shared<QMHomeCourseModel>();
        row->identifier = std::to_string(11 + i);
        row->title = "课程" + row->identifier;
        row->pic = i == 2 ? "" : "http://127.0.0.1:1/" + row->identifier + ".png";
        row->isAlbum = i == 1 ? 1 : 0;
        QMSpecialTaskTools::addSpecialTask(row);
    }
}
}  // namespace

class GroupTaskPublishTest : public GroupsTest {
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        copyAppImages();
    }
    std::shared_ptr<QMAddTaskCommitViewController> openCommit(const std::string& groupId = "501") {
        removed.clear();
        QMAddTaskCommitViewController::continueFromPicker(*navigation(), false, groupId,
                                                          [this](const std::shared_ptr<QMHomeCourseModel>& row) { removed.push_back(row->identifier); });
        driver().advance(1);
        auto screen = top<QMAddTaskCommitViewController>();
        EXPECT_TRUE(screen);
        return screen;
    }
    std::vector<std::shared_ptr<QMAddTaskDetailCollectionViewCell>> items(const std::shared_ptr<QMAddTaskCommitViewController>& screen) {
        std::vector<std::shared_ptr<QMAddTaskDetailCollectionViewCell>> out;
        for (NSInteger i = 0; i < driver().find(QMAddTaskCommitIds::pictures, screen)->numberOfItemsInSection(0); ++i) {
            out.push_back(std::dynamic_pointer_cast<QMAddTaskDetailCollectionViewCell>(
                driver().find(QMAddTaskCommitIds::pictures, screen)->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(i, 0))));
        }
        return out;
    }
    std::shared_ptr<QMGroupChatMainViewController> openGroup(const std::string& id) {
        auto page = std::make_shared<QMGroupChatMainViewController>();
        page->groupModel = QMModelAdapter::modelOfClass<QMHotGroupModel>(groupJson({{"id", id}}));
        page->targetInfo = std::make_shared<QMIMTargetInfo>(id, page->groupModel->groupName, 3);
        pushScreen(page);
        return page;
    }
    std::vector<QMIMMessageModel> sentToGroup(const std::string& groupId) {
        std::vector<QMIMMessageModel> out;
        auto stored = RCIMClient::sharedRCIMClient()->getLatestMessages(ConversationType_GROUP, groupId, 50);
        for (auto it = stored.rbegin(); it != stored.rend(); ++it) out.push_back(*QMIMMessageModel::initWithRCMessage(**it));
        return out;
    }
    std::vector<std::string> removed;
};

class GroupTaskPublishWidthTest : public ScreenWidthTest<GroupTaskPublishTest> {};

TEST_P(GroupTaskPublishWidthTest, TheGridShowsTheBasketAndAnAddTileWhileThereIsRoom) {
    const CGFloat w = GetParam();
    logIn("1001", false);
    for (const int count : {5, 6}) {
        QMSpecialTaskTools::clearSpecialTask();
        fillBasket(count);
        auto screen = openCommit();
        driver().runUntilIdle();
        EXPECT_EQ(screen->title(), "任务详情");
        EXPECT_EQ(driver().find(QMAddTaskCommitIds::wordCount, screen)->text(), "0/120");
        const auto cells = items(screen);
        ASSERT_EQ(cells.size(), 6u) << count;
        const CGSize item = w <= 320 ? CGSizeMake((w - 30) / 2, (w - 30) * 9 / 32) : CGSizeMake((w - 30) / 3, (w - 30) * 3 / 16);
        EXPECT_EQ(driver().find(QMAddTaskCommitIds::pictures, screen)->frame().size.height,
                  w <= 320 ? (w - 30) * 9 / 32 * 3 + 10 : (w - 30) * 3 / 16 * 2 + 5);
        EXPECT_EQ(driver().find(QMAddTaskCommitIds::pictures, screen)->frame().origin.x, 10);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            ASSERT_TRUE(cells[i]) << i;   // every item fits the grid's rows
            EXPECT_EQ(cells[i]->frame().size, item) << i;
            const bool addTile = count == 5 && i == 5;
            EXPECT_EQ(cells[i]->model == nullptr, addTile) << i;
            EXPECT_EQ(cells[i]->deleteBtn->isHidden(), addTile) << i;
            EXPECT_EQ(cells[i]->albumBtn->isHidden(), i != 1) << i;
            EXPECT_EQ(cells[i]->layer().borderWidth, 0.5) << i;
        }
        if (count == 5) {
            EXPECT_EQ(cells[5]->imageView->image()->name(), "addbtn");
            screenshot(w <= 320 ? "group_task_publish_320" : "group_task_publish_375");
            // The add tile leads back to the picker.
            ASSERT_TRUE(driver().tap(cells[5]));
            driver().advance(1);
            EXPECT_FALSE(top<QMAddTaskCommitViewController>());
        } else {
            navigation()->popToRootViewControllerAnimated(false);
            driver().advance(1);
        }
        expectReleasedAfterPop(screen);
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, GroupTaskPublishWidthTest, ::testing::Values(CGFloat(320), CGFloat(375)));

TEST_F(GroupTaskPublishTest, RemovingAskssFirstAndKeepsTheLastOne) {
    logIn("1001", false);
    fillBasket(2);
    auto screen = openCommit();
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tap(items(screen)[0]->deleteBtn));
    driver().advance(0.5);
    ASSERT_EQ(UIAlertView::visibleAlertViews().size(), 1u);
    EXPECT_EQ(UIAlertView::visibleAlertViews().front()->message, "要删除该视频吗?");
    ASSERT_TRUE(driver().tapText("取消"));
    driver().advance(0.5);
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 2);
    ASSERT_TRUE(driver().tap(items(screen)[0]->deleteBtn));
    driver().advance(0.5);
    ASSERT_TRUE(driver().tapText("删除"));
    driver().advance(0.5);
    // Removed from the basket itself, and the opener hears of it.
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 1);
    EXPECT_EQ(QMSpecialTaskTools::specialTask()->front()->identifier, "12");
    EXPECT_EQ(removed, std::vector<std::string>{"11"});
    EXPECT_EQ(driver().find(QMAddTaskCommitIds::pictures, screen)->numberOfItemsInSection(0), 2);
    // The last one stays, with a hint and no question.
    ASSERT_TRUE(driver().tap(items(screen)[0]->deleteBtn));
    driver().advance(0.5);
    EXPECT_TRUE(UIAlertView::visibleAlertViews().empty());
    EXPECT_TRUE(driver().findText("至少保留1个视频"));
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 1);
}

TEST_F(GroupTaskPublishTest, AThumbnailPreviewsItsClip) {
    logIn("1001", false);
    fillBasket(1);
    auto screen = openCommit();
    driver().runUntilIdle();
    const struct {
        const char* name;
        std::function<void()> serve;
        const char* hint;   // nullptr: the preview opens
    } cases[] = {
        {"clip", [&] { api().onEnvelope("course_detail_new", 1, "", Json{{"video", "http://127.0.0.1:1/clip.mp4"}}); }, nullptr},
        {"refused", [&] { api().onEnvelope("course_detail_new", 0, "课程已下架"); }, "课程已下架"},
        {"failed", [&] { api().fail("course_detail_new", 500); }, "网络异常，请检查网络后重试"},
    };
    for (const auto& c : cases) {
        c.serve();
        driver().advance(3);
        const auto before = api().count("course_detail_new");
        ASSERT_TRUE(driver().tap(items(screen)[0]->imageView)) << c.name;
        ASSERT_TRUE(waitForRequest("course_detail_new", before + 1)) << c.name;
        EXPECT_EQ(api().last("course_detail_new").param("course_id"), "11") << c.name;
        if (c.hint) {
            ASSERT_TRUE(runUntil([&] { return driver().findText(c.hint) != nullptr; })) << c.name;
            EXPECT_EQ(top<QMAddTaskCommitViewController>(), screen) << c.name;
        } else {
            ASSERT_TRUE(runUntil([&] { return top<QMLocalVideoPreviewViewController>() != nullptr; })) << c.name;
            EXPECT_EQ(top<QMLocalVideoPreviewViewController>()->remoteVideoPath, "http://127.0.0.1:1/clip.mp4");
            navigation()->popViewControllerAnimated(false);
            driver().advance(1);
        }
        api().clearFaults("course_detail_new");
    }
}

TEST_F(GroupTaskPublishTest, TheRemarkStopsAt120WithoutSplittingACharacter) {
    logIn("1001", false);
    fillBasket(1);
    auto screen = openCommit();
    driver().runUntilIdle();
    const std::string face = "\xF0\x9F\x98\x80";   // an emoji: two UTF-16 units
    const struct {
        const char* name;
        std::string pasted;
        std::string kept;
        const char* counter;
    } cases[] = {
        {"130 letters", std::string(130, 'a'), std::string(120, 'b'), "120 / 120"},
        {"an emoji across the limit", std::string(119, 'c') + face + std::string(10, 'd'), std::string(119, 'c'), "119 / 120"},
    };
    for (auto c : cases) {
        if (c.kept[0] == 'b') c.kept = std::string(120, 'a');
        driver().find(QMAddTaskCommitIds::taskText, screen)->setTextViewText("");
        driver().advance(3);   // earlier hints gone
        ASSERT_TRUE(driver().find(QMAddTaskCommitIds::taskText, screen)->becomeFirstResponder()) << c.name;
        driver().find(QMAddTaskCommitIds::taskText, screen)->insertText(c.pasted);   // one paste
        driver().runUntilIdle();
        EXPECT_EQ(driver().find(QMAddTaskCommitIds::taskText, screen)->text(), c.kept) << c.name;
        EXPECT_TRUE(Utf16::isValidUtf8(driver().find(QMAddTaskCommitIds::taskText, screen)->text())) << c.name;
        EXPECT_EQ(driver().find(QMAddTaskCommitIds::wordCount, screen)->text(), c.counter) << c.name;
        EXPECT_FALSE(driver().find(QMAddTaskCommitIds::taskText, screen)->isEditing()) << c.name;
        EXPECT_EQ(driver().findAll([](const UIView& v) { return UIDriver::textOf(v) == "不能超过120个字"; }).size(), 1u) << c.name;
    }
    // Typing after a preview and back updates the counter once per change.
    driver().find(QMAddTaskCommitIds::taskText, screen)->setTextViewText("");
    ASSERT_TRUE(driver().type(driver().find(QMAddTaskCommitIds::taskText, screen), "早上好") == 3);
    driver().runUntilIdle();
    EXPECT_EQ(driver().find(QMAddTaskCommitIds::wordCount, screen)->text(), "3 / 120");
}

TEST_F(GroupTaskPublishTest, PublishingAnnouncesTheTaskInItsOwnGroupOnly) {
    logIn("1001");
    RCIMServer::shared().setGroupMembers("501", {"1001", "2002"});
    RCIMServer::shared().setGroupMembers("777", {"1001"});
    api().onEnvelope(QMGroupEndpoints::memberList, 1, "", membersJson(3));
    api().onEnvelope(QMGroupEndpoints::taskList, 1, "", Json{{"is_complete", 1}});
    api().onEnvelope(QMGroupEndpoints::addTask, 1, "", 9001);
    auto own = openGroup("501");
    auto other = openGroup("777");
    driver().advance(1);
    fillBasket(3);
    auto screen = openCommit("501");
    driver().runUntilIdle();
    int notices = 0;
    auto observer = NSNotificationCenter::defaultCenter().addObserver("finishedOneTask", [&](const NSNotification&) { ++notices; });
    ASSERT_TRUE(driver().type(driver().find(QMAddTaskCommitIds::taskText, screen), "  背诵 ") == 5);
    ASSERT_TRUE(driver().tap(driver().findOne(QMAddTaskCommitIds::commitButton)));
    ASSERT_TRUE(waitForRequest("groupStudy_add_task"));
    const auto sent = api().last(QMGroupEndpoints::addTask);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.param("group_id"), "501");
    EXPECT_EQ(sent.param("course_list"), "11,12,13");
    EXPECT_EQ(sent.param("remark"), "  背诵 ");   // as typed
    ASSERT_TRUE(runUntil([&] { return top<QMGroupChatMainViewController>() == own; }));
    driver().advance(1);
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 0);
    EXPECT_EQ(notices, 1);
    ASSERT_TRUE(runUntil([&] { return sentToGroup("501").size() == 1; }));
    const auto card = sentToGroup("501")[0];
    EXPECT_EQ(card.type, 4);
    EXPECT_EQ(card.dataId, "9001");
    EXPECT_EQ(card.dataName, "背诵");
    EXPECT_EQ(card.dataUrl, "http://127.0.0.1:1/11.png;http://127.0.0.1:1/12.png;placeholderImage");
    EXPECT_EQ(card.extraType, "0;1;0");
    EXPECT_TRUE(sentToGroup("777").empty());
    EXPECT_TRUE(chatOf(*other) == nullptr || chatOf(*other)->messages().empty());
    screenshot("group_task_published_chat");
}

TEST_F(GroupTaskPublishTest, AnEmptyRemarkGetsTheDefaultTitleAndNoGroupPageMeansNoCard) {
    logIn("1001", false);
    api().onEnvelope(QMGroupEndpoints::addTask, 1, "", "9002");
    fillBasket(1);
    auto screen = openCommit();
    driver().runUntilIdle();
    int notices = 0;
    auto observer = NSNotificationCenter::defaultCenter().addObserver("finishedOneTask", [&](const NSNotification&) { ++notices; });
    ASSERT_TRUE(driver().tap(driver().findOne(QMAddTaskCommitIds::commitButton)));
    ASSERT_TRUE(waitForRequest("groupStudy_add_task"));
    EXPECT_TRUE(api().last(QMGroupEndpoints::addTask).hasParam("remark"));
    EXPECT_EQ(api().last(QMGroupEndpoints::addTask).param("remark"), "");
    ASSERT_TRUE(runUntil([&] { return driver().findText("任务发布成功") != nullptr; }));
    EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 0);
    EXPECT_EQ(top<QMAddTaskCommitViewController>(), screen);
    EXPECT_EQ(notices, 0);
    EXPECT_STREQ(QMAddTaskCommitViewController::kDefaultTitle, "早晚各一篇，英语牛翻天！任务来咯！");
}

TEST_F(GroupTaskPublishTest, CommitWaitsForItsReplyAndComesBackAfterAFailure) {
    logIn("1001", false);
    fillBasket(2);
    auto screen = openCommit();
    driver().runUntilIdle();
    const struct {
        const char* name;
        std::function<void()> serve;
        const char* text;
    } cases[] = {
        {"refused", [&] { api().onEnvelope(QMGroupEndpoints::addTask, 0, "小组任务已满"); }, "发布失败，请重试"},
        {"failed", [&] { api().fail(QMGroupEndpoints::addTask, 500); }, "加载失败，请检查网络"},
    };
    for (const auto& c : cases) {
        c.serve();
        api().hold(QMGroupEndpoints::addTask);
        driver().advance(3);
        const auto before = api().count(QMGroupEndpoints::addTask);
        ASSERT_TRUE(driver().tap(driver().findOne(QMAddTaskCommitIds::commitButton))) << c.name;
        ASSERT_TRUE(runUntil([&] { return api().waiting(QMGroupEndpoints::addTask) == 1; })) << c.name;
        // A second tap while the first is on its way sends nothing.
        EXPECT_FALSE(driver().findOne(QMAddTaskCommitIds::commitButton)->isEnabled()) << c.name;
        driver().tap(driver().findOne(QMAddTaskCommitIds::commitButton));
        screen->commit();
        api().release(QMGroupEndpoints::addTask);
        ASSERT_TRUE(runUntil([&] { return driver().findText(c.text) != nullptr; })) << c.name;
        EXPECT_EQ(api().count(QMGroupEndpoints::addTask), before + 1) << c.name;
        EXPECT_TRUE(driver().findOne(QMAddTaskCommitIds::commitButton)->isEnabled()) << c.name;
        EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 2) << c.name;
        EXPECT_EQ(top<QMAddTaskCommitViewController>(), screen) << c.name;
        api().clearFaults(QMGroupEndpoints::addTask);
    }
}
