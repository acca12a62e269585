// The teacher chat screen driven as the student uses it, against the call kit's stand-in (its
// peer plays the teacher) and the fake API server: sending, failures and resending, pictures,
// the menu, the photo viewer, the input bar and keyboard, and the look over a call.
#include "platform/core/NSNotificationCenter.h"
#include "platform/device/ALAssetsLibrary.h"
#include "platform/device/UIPasteboard.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/FileIO.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVTextChatManager.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/picker/QMAsset.h"
#include "src/foundation/web/QMPhotosViewerModel.h"
#include "src/foundation/web/QMPhotosViewerViewController.h"
#include "src/teacherchat/api/BVChatListModel.h"
#include "src/teacherchat/BVInputTextView.h"
#include "src/teacherchat/BVTextChatDetailManager.h"
#include "src/teacherchat/BVTextChatTableViewCell.h"
#include "src/teacherchat/BVTextChatView.h"
#include "src/teacherchat/BVTextChatViewController.h"
#include "src/teacherchat/api/QMTeacherChatEndpoints.h"
#include "tests/src/CommonLib/CallLibraryFixture.h"
#include "tests/src/teacherchat/ChatTestSupport.h"

#include <gtest/gtest.h>

namespace {

using UIColor_Hex::colorWithHexString;

constexpr const char* kTeacherData = R"({"uid":"bv_88_3","nickname":"Ms Wu","avatar_name":"t.png","msg_type":1})";

class ChatScreenTest : public CallLibraryTestOf<ScreenTest> {
protected:
    void SetUp() override {
        CallLibraryTestOf<ScreenTest>::SetUp();
        if (HasFatalFailure()) return;
        copyAppImages();
        BVChatCache::setCurrentAppUserID("1001");
        api().onEnvelope(QMTeacherChatEndpoints::blocked, 1, "ok");
        signIn();
        PhotoLibraryTestHandle::setAuthorizationStatus(ALAuthorizationStatusAuthorized);
        sendToken = NSNotificationCenter::defaultCenter().addObserver(kTextChatSendEventNotification, [this](const NSNotification& n) {
            sendStatuses.push_back(integerValue(jsonAt(n.userInfo(), kTextChatStatusKey)));
        });
    }
    // Waits until `count` sends have ended, sent or failed (their last event has come).
    bool sendsEnded(std::size_t count) {
        return runUntil([&] { return std::count_if(sendStatuses.begin(), sendStatuses.end(), [](long s) { return s == 1 || s == 2; }) >= long(count); });
    }
    std::vector<long> sendStatuses;
    NSNotificationToken sendToken;
    static BVChatMessageModel stored(long long stamp, int type, bool mine, const std::string& content, bool failed = false,
                                     const std::string& picture = "", int status = -1) {
        auto m = chatMessage(stamp, type, mine, content, failed, picture, status);
        BVChatCache::addOrUpdateChatMessage(m);
        return m;
    }
    static void storeConversation() {
        BVChatWindowModel w;
        w.userID = "88";
        w.userName = "Ms Wu";
        BVChatCache::addChatWindowCleanNoReadCount(w);
    }
    // A JPEG of the pixel size at `path`, its left half red.
    static void jpeg(const std::string& path, int w, int h) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        UIGraphicsBeginImageContextWithOptions(CGSize{double(w), double(h)}, true, 1);
        UIGraphicsGetCurrentContext()->setFillColor(UIColor::blueColor());
        UIRectFill(CGRect{0, 0, double(w), double(h)});
        UIGraphicsGetCurrentContext()->setFillColor(UIColor::redColor());
        UIRectFill(CGRect{0, 0, double(w) / 2, double(h)});
        auto image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        FileIO::writeFileAtomically(path, *UIImageJPEGRepresentation(image, 0.9));
    }
    static CGSize pixels(const std::string& path) {
        auto image = UIImage::imageWithContentsOfFile(path);
        if (!image) return {0, 0};
        return {image->size().width * image->scale(), image->size().height * image->scale()};
    }
    // The chat as the student's chat screen embeds it.
    std::shared_ptr<BVTextChatDetailManager> open(const std::shared_ptr<BVTextChatDetailDelegate>& listener = nullptr) {
        const auto before = api().count(QMTeacherChatEndpoints::blocked);
        auto screen = push<BVTextChatViewController>(chatRoomWith("88"), false);
        auto chat = screen->textChatDetailManager();
        if (listener) chat->delegate = listener;
        EXPECT_TRUE(waitForRequest(QMTeacherChatEndpoints::blocked, before + 1));
        EXPECT_TRUE(waitUntilQuiet());
        return chat;
    }
    static CGRect inWindow(const std::shared_ptr<UIView>& view) { return view->convertRect(view->bounds(), nullptr); }
    std::shared_ptr<BVInputTextView> inputBar(const std::shared_ptr<BVTextChatDetailManager>& chat) {
        return driver().find(BVTextChatIds::inputBar, chat);
    }
    std::shared_ptr<UITextView> input(const std::shared_ptr<BVTextChatDetailManager>& chat) {
        return driver().find(BVInputTextViewIds::text, chat);
    }
    std::shared_ptr<UIButton> sendButton(const std::shared_ptr<BVTextChatDetailManager>& chat) {
        return driver().find(BVInputTextViewIds::sendButton, chat);
    }
    std::shared_ptr<UITableView> table(const std::shared_ptr<BVTextChatDetailManager>& chat) {
        return driver().find(BVTextChatViewIds::table, chat);
    }
    // The cell of a row, scrolled into view.
    std::shared_ptr<BVTextChatTableViewCell> cellAt(const std::shared_ptr<BVTextChatDetailManager>& chat, long row) {
        auto table = this->table(chat);
        table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, row), UITableViewScrollPosition::None, false);
        table->layoutIfNeeded();
        return std::dynamic_pointer_cast<BVTextChatTableViewCell>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, row)));
    }
    std::vector<std::string> menuTitles() {
        std::vector<std::string> out;
        for (const auto& item : UIMenuController::sharedMenuController()->visibleItems()) out.push_back(item->title);
        return out;
    }
};

TEST_F(ChatScreenTest, SendingByButtonOrReturnShowsOneRowFromSendingToSent) {
    auto chat = open();
    // Each send event finds its row: the first one adds it with a spinner, the next one replaces it.
    struct Seen {
        long status;
        std::size_t rows;
        bool spinner;
    };
    std::vector<Seen> seen;
    auto token = NSNotificationCenter::defaultCenter().addObserver(kTextChatSendEventNotification, [&](const NSNotification& n) {
        auto cell = cellAt(chat, long(chat->messages().size()) - 1);
        seen.push_back({integerValue(jsonAt(n.userInfo(), kTextChatStatusKey)), chat->messages().size(),
                        cell && !driver().findAll(BVTextChatCellIds::spinner, cell).empty()});
    });

    // Nothing goes for an empty input, by the button (disabled from the start) or the return key.
    EXPECT_FALSE(sendButton(chat)->isEnabled());
    ASSERT_TRUE(driver().tap(sendButton(chat)));
    driver().pressReturn(input(chat));
    runUntil([] { return false; }, 0.2);
    EXPECT_TRUE(MtcTestPeer::messagesFromApplication().empty());
    EXPECT_EQ(input(chat)->text(), "");

    driver().type(input(chat), "hello");
    EXPECT_TRUE(sendButton(chat)->isEnabled());
    ASSERT_TRUE(driver().tap(sendButton(chat)));
    EXPECT_EQ(input(chat)->text(), "");
    ASSERT_TRUE(sendsEnded(1));
    ASSERT_EQ(chat->messages().size(), 1u);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].status, 0);
    EXPECT_EQ(seen[0].rows, 1u);
    EXPECT_TRUE(seen[0].spinner);
    EXPECT_EQ(seen[1].status, 1);
    EXPECT_EQ(seen[1].rows, 1u);
    EXPECT_FALSE(seen[1].spinner);

    // The return key sends too, and the line break never reaches the input.
    driver().type(input(chat), "again");
    driver().pressReturn(input(chat));
    EXPECT_EQ(input(chat)->text(), "");
    ASSERT_TRUE(sendsEnded(2));
    ASSERT_EQ(chat->messages().size(), 2u);
    auto sent = MtcTestPeer::messagesFromApplication();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].text, "hello");
    EXPECT_EQ(sent[1].text, "again");
    EXPECT_EQ(chat->messages()[1].content, "again");
    EXPECT_EQ(BVChatCache::chatMessagesWithUserID("88").size(), 2u);
}

// Mend: resending a failed text that has a later message after it sends its own text, not
// the later one's (the row it was read from was taken out while it was being sent).
TEST_F(ChatScreenTest, ResendingAFailedTextBeforeAnotherSendsItsOwnText) {
    auto chat = open();
    MtcTestPeer::setNetworkAvailable(false);
    for (const char* text : {"first", "second"}) {
        driver().type(input(chat), text);
        driver().pressReturn(input(chat));
    }
    ASSERT_TRUE(sendsEnded(2));
    ASSERT_EQ(chat->messages().size(), 2u);
    MtcTestPeer::setNetworkAvailable(true);
    ASSERT_TRUE(driver().tap(driver().find(BVTextChatCellIds::failureMark, cellAt(chat, 0))));
    ASSERT_TRUE(sendsEnded(3));
    auto sent = MtcTestPeer::messagesFromApplication();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, "first");
    ASSERT_EQ(chat->messages().size(), 2u);
    EXPECT_EQ(chat->messages()[0].content, "second");
    EXPECT_TRUE(chat->messages()[0].isFailed);
    EXPECT_EQ(chat->messages()[1].content, "first");
}

TEST_F(ChatScreenTest, AFailedTextShowsTheMarkAndIsResentFromItOrTheMenu) {
    auto chat = open();
    MtcTestPeer::setNetworkAvailable(false);
    driver().type(input(chat), "lost");
    driver().pressReturn(input(chat));
    ASSERT_TRUE(sendsEnded(1));
    ASSERT_EQ(chat->messages().size(), 1u);
    ASSERT_TRUE(chat->messages()[0].isFailed);
    const long long failedStamp = chat->messages()[0].timestamp;
    auto cell = cellAt(chat, 0);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver().find(BVTextChatCellIds::failureMark, cell)->currentBackgroundImage());

    // The mark resends: the failed row and its stored copy go, the new message takes a row.
    MtcTestPeer::setNetworkAvailable(true);
    ASSERT_TRUE(driver().tap(driver().find(BVTextChatCellIds::failureMark, cell)));
    ASSERT_TRUE(sendsEnded(2));
    ASSERT_EQ(chat->messages().size(), 1u);
    EXPECT_EQ(chat->messages()[0].messageStutus, 1);
    EXPECT_NE(chat->messages()[0].timestamp, failedStamp);
    EXPECT_EQ(chat->messages()[0].content, "lost");
    EXPECT_EQ(BVChatCache::chatMessagesWithUserID("88").size(), 1u);
    EXPECT_EQ(MtcTestPeer::messagesFromApplication().size(), 1u);

    // The menu's resend does the same.
    MtcTestPeer::setNetworkAvailable(false);
    driver().type(input(chat), "again");
    driver().pressReturn(input(chat));
    ASSERT_TRUE(sendsEnded(3));
    ASSERT_EQ(chat->messages().size(), 2u);
    ASSERT_TRUE(chat->messages()[1].isFailed);
    MtcTestPeer::setNetworkAvailable(true);
    ASSERT_TRUE(driver().longPress(driver().find(BVTextChatCellIds::textBubble, cellAt(chat, 1))));
    EXPECT_EQ(menuTitles(), (std::vector<std::string>{"重新发送", "复制", "删除"}));
    ASSERT_TRUE(driver().tapText("重新发送"));
    ASSERT_TRUE(sendsEnded(4));
    ASSERT_EQ(chat->messages().size(), 2u);
    EXPECT_EQ(chat->messages()[1].messageStutus, 1);
    EXPECT_EQ(MtcTestPeer::messagesFromApplication().size(), 2u);
}

TEST_F(ChatScreenTest, ABlockedTeacherFailsEveryMessageAtOnceResendsToo) {
    api().onEnvelope(QMTeacherChatEndpoints::blocked, 0, "blocked");
    auto chat = open();
    ASSERT_TRUE(chat->isBlocked);
    std::vector<long> statuses;
    auto token = NSNotificationCenter::defaultCenter().addObserver(kTextChatSendEventNotification, [&](const NSNotification& n) {
        statuses.push_back(integerValue(jsonAt(n.userInfo(), kTextChatStatusKey)));
    });
    driver().type(input(chat), "hi");
    driver().pressReturn(input(chat));
    ASSERT_TRUE(sendsEnded(1));
    ASSERT_EQ(chat->messages().size(), 1u);
    EXPECT_TRUE(chat->messages()[0].isFailed);
    ASSERT_TRUE(driver().tap(driver().find(BVTextChatCellIds::failureMark, cellAt(chat, 0))));
    ASSERT_TRUE(runUntil([&] { return statuses.size() == 2; }));
    ASSERT_EQ(chat->messages().size(), 1u);
    EXPECT_TRUE(chat->messages()[0].isFailed);
    EXPECT_EQ(statuses, (std::vector<long>{2, 2}));
    EXPECT_TRUE(MtcTestPeer::messagesFromApplication().empty());
}

TEST_F(ChatScreenTest, ReceiptsOfAnotherTeacherAreNotShownAndAPictureShowsOnceFetched) {
    auto chat = open();
    MtcTestPeer::sendText("bv_99_3", "from another", R"({"uid":"bv_99_3","nickname":"Mr Black","msg_type":1})");
    MtcTestPeer::sendText("bv_88_3", "from mine", kTeacherData);
    ASSERT_TRUE(runUntil([&] { return chat->messages().size() == 1; }));
    runUntil([] { return false; }, 0.2);
    ASSERT_EQ(chat->messages().size(), 1u);
    EXPECT_EQ(chat->messages()[0].content, "from mine");
    EXPECT_EQ(BVChatCache::chatMessagesWithUserID("99").size(), 1u);   // stored, for the list
    EXPECT_EQ(BVChatCache::getNoReadCountWithUserID("88"), 0);         // the open chat counts nothing

    jpeg(file("class.jpg"), 400, 300);
    MtcTestPeer::sendFile("bv_88_3", file("class.jpg"), "42",
                          R"({"uid":"bv_88_3","nickname":"Ms Wu","avatar_name":"t.png","msg_type":2})");
    ASSERT_TRUE(runUntil([&] { return chat->messages().size() == 2; }));
    runUntil([] { return false; }, 0.3);
    ASSERT_EQ(chat->messages().size(), 2u);
    EXPECT_EQ(chat->messages()[1].messageType, 2);
    EXPECT_EQ(chat->messages()[1].messagePicFileName, "class.jpg");
}

TEST_F(ChatScreenTest, TwoChosenPicturesGoInOrderOneAtATime) {
    auto chat = open();
    const std::string album = PhotoLibraryTestHandle::cameraRoll();
    const std::string wide = PhotoLibraryTestHandle::addPhoto(album, 400, 300, 1'700'000'000, 1);
    const std::string tall = PhotoLibraryTestHandle::addPhoto(album, 300, 400, 1'700'000'060, 2);

    chat->showpicture();
    advance(1);
    auto picker = std::dynamic_pointer_cast<QMImagePickerController>(chat->presentedScreen());
    ASSERT_TRUE(picker);
    EXPECT_EQ(UINavigationBar::appearance().barTintColor(), colorWithHexString("34495e"));
    chat->dnImagePickerController(*picker, {std::make_shared<QMAsset>(wide), std::make_shared<QMAsset>(tall)}, false);
    ASSERT_TRUE(sendsEnded(2));
    ASSERT_EQ(chat->messages().size(), 2u);
    advance(1);
    EXPECT_FALSE(chat->presentedScreen());

    // In the chosen order, named with the picture counter from 1.
    const auto& rows = chat->messages();
    const CGSize first = pixels(rows[0].originPicPath()), second = pixels(rows[1].originPicPath());
    EXPECT_GT(first.width, first.height);
    EXPECT_LT(second.width, second.height);
    EXPECT_TRUE(rows[0].messagePicFileName.ends_with("_1.jpg")) << rows[0].messagePicFileName;
    EXPECT_TRUE(rows[1].messagePicFileName.ends_with("_2.jpg")) << rows[1].messagePicFileName;
    auto sent = MtcTestPeer::messagesFromApplication();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].fileType, "42");

    // A picture found nowhere is skipped and the picker still goes.
    chat->showpicture();
    advance(1);
    picker = std::dynamic_pointer_cast<QMImagePickerController>(chat->presentedScreen());
    ASSERT_TRUE(picker);
    chat->dnImagePickerController(*picker, {std::make_shared<QMAsset>("assets-library://asset/asset.JPG?id=gone")}, false);
    ASSERT_TRUE(runUntil([&] {
        advance(0.1);
        return !chat->presentedScreen();
    }));
    EXPECT_EQ(chat->messages().size(), 2u);
}

// Resending a failed picture sends the picture itself, not its small preview; the preview
// stands in only when the picture's file is gone.
TEST_F(ChatScreenTest, AResentPictureSendsTheOriginal) {
    storeConversation();
    const auto failed = stored(1000, 2, true, "", true, "old.jpg");
    jpeg(failed.originPicPath(), 400, 300);
    jpeg(failed.thumbnailPicPath(), 80, 60);
    const auto noOriginal = stored(1100, 2, true, "", true, "lone.jpg");
    jpeg(noOriginal.thumbnailPicPath(), 80, 60);
    auto chat = open();
    ASSERT_EQ(chat->messages().size(), 2u);

    ASSERT_TRUE(driver().tap(driver().find(BVTextChatCellIds::failureMark, cellAt(chat, 0))));
    ASSERT_TRUE(sendsEnded(1));
    ASSERT_EQ(chat->messages().size(), 2u);
    EXPECT_EQ(chat->messages()[0].timestamp, 1100);
    EXPECT_EQ(pixels(chat->messages()[1].originPicPath()), (CGSize{400, 300}));

    ASSERT_TRUE(driver().longPress(driver().find(BVTextChatCellIds::picture, cellAt(chat, 0))));
    EXPECT_EQ(menuTitles(), (std::vector<std::string>{"重新发送", "删除"}));
    ASSERT_TRUE(driver().tapText("重新发送"));
    ASSERT_TRUE(sendsEnded(2));
    ASSERT_EQ(chat->messages().size(), 2u);
    EXPECT_NE(chat->messages()[0].timestamp, 1100);
    EXPECT_EQ(pixels(chat->messages()[1].originPicPath()), (CGSize{80, 60}));
    EXPECT_EQ(MtcTestPeer::messagesFromApplication().size(), 2u);
}

TEST_F(ChatScreenTest, TheMenuOffersWhatEachMessageAllowsCopiesAndDeletes) {
    storeConversation();
    stored(1000, 1, false, "copy me");
    stored(1100, 3, true, "Call Missed");
    stored(1200, 2, false, "", false, "p.jpg");
    jpeg(BVChatMessageModel{.messagePicFileName = "p.jpg"}.thumbnailPicPath(), 80, 60);
    stored(1300, 1, true, "last words");
    int refreshed = 0;
    struct Listener : BVTextChatDetailDelegate {
        int* count;
        std::string content;
        void teacherRefreshModel(const std::string& c, long long) override { ++*count, content = c; }
    };
    auto listener = std::make_shared<Listener>();
    listener->count = &refreshed;
    auto chat = open(listener);

    struct Case {
        long row;
        std::vector<std::string> items;
    } cases[] = {{0, {"复制", "删除"}}, {1, {"删除"}}, {2, {"删除"}}, {3, {"复制", "删除"}}};
    for (const auto& c : cases) {
        auto cell = cellAt(chat, c.row);
        std::shared_ptr<UIView> bubble;
        for (const auto& b : driver().findAll(BVTextChatCellIds::textBubble, cell)) bubble = b;
        for (const auto& b : driver().findAll(BVTextChatCellIds::picture, cell)) bubble = b;
        for (const auto& b : driver().findAll(BVTextChatCellIds::callRecord, cell)) bubble = b;
        ASSERT_TRUE(driver().longPress(bubble)) << c.row;
        EXPECT_EQ(menuTitles(), c.items) << c.row;
        UIMenuController::sharedMenuController()->setMenuVisible(false);
    }

    ASSERT_TRUE(driver().longPress(driver().find(BVTextChatCellIds::textBubble, cellAt(chat, 0))));
    ASSERT_TRUE(driver().tapText("复制"));
    EXPECT_EQ(UIPasteboard::generalPasteboard()->string(), "copy me");

    // Deleting takes the row and the stored message; the opener hears of the newest row left.
    ASSERT_TRUE(driver().longPress(driver().find(BVTextChatCellIds::callRecord, cellAt(chat, 1))));
    ASSERT_TRUE(driver().tapText("删除"));
    ASSERT_EQ(chat->messages().size(), 3u);
    EXPECT_EQ(table(chat)->numberOfSections(), 3);
    EXPECT_EQ(BVChatCache::chatMessagesWithUserID("88").size(), 3u);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(listener->content, "last words");

    // A tap on the picture opens it full screen among the conversation's pictures.
    ASSERT_TRUE(driver().tap(driver().find(BVTextChatCellIds::picture, cellAt(chat, 1))));
    advance(1);
    auto viewer = std::dynamic_pointer_cast<QMPhotosViewerViewController>(chat->presentedScreen());
    ASSERT_TRUE(viewer);
    ASSERT_EQ(viewer->photosArray.size(), 1u);
    EXPECT_EQ(viewer->photosArray[0]->icon, BVChatMessageModel{.messagePicFileName = "p.jpg"}.originPicPath());
    EXPECT_EQ(viewer->currentIndex, 0u);
}

TEST_F(ChatScreenTest, TheInputBarGrowsToItsLimitAndComesBackAfterSending) {
    auto chat = open();
    const double n = chat->currentNavigationBarHeight();
    ASSERT_EQ(n, 64);
    auto bar = inputBar(chat);
    EXPECT_EQ(bar->frame().size.height, 44);
    EXPECT_EQ(table(chat)->frame(), (CGRect{0, 0, 375, 667 - 64 - 44}));
    EXPECT_EQ(CGRectGetMaxY(table(chat)->frame()), bar->frame().origin.y);
    EXPECT_EQ(CGRectGetMaxY(inWindow(bar)), 667);

    // The light bar: grey and disabled while empty, blue once there is text.
    driver().type(input(chat), "a");
    auto send = sendButton(chat);
    EXPECT_TRUE(send->isEnabled());
    EXPECT_EQ(send->titleColorForState(UIControlStateNormal), colorWithHexString("439cf4"));
    driver().deleteBackward(input(chat));
    EXPECT_FALSE(send->isEnabled());
    EXPECT_EQ(send->titleColorForState(UIControlStateNormal), colorWithHexString("cecece"));
    EXPECT_EQ(send->layer().borderColor, colorWithHexString("cecece"));

    std::string words;
    for (int i = 0; i < 40; ++i) words += "word ";
    driver().type(input(chat), words);
    advance(1);
    const double k = chat->keyHeight;
    EXPECT_EQ(k, UIKeyboard::kDefaultHeight);
    EXPECT_EQ(bar->frame().size.height, 104);
    EXPECT_EQ(input(chat)->frame().size.height, 90);
    EXPECT_EQ(table(chat)->frame().size.height, 667 - k - 90 - 14 - n);
    EXPECT_EQ(CGRectGetMaxY(table(chat)->frame()), bar->frame().origin.y);
    EXPECT_EQ(CGRectGetMaxY(inWindow(bar)), 667 - k);
    // The input shows the end of its text.
    EXPECT_EQ(input(chat)->contentOffset().y, input(chat)->contentSize().height - 90);
    screenshot("teacher_chat_grown_input");

    ASSERT_TRUE(driver().tap(send));
    EXPECT_EQ(input(chat)->text(), "");
    EXPECT_EQ(bar->frame().size.height, 44);
    EXPECT_EQ(table(chat)->frame().size.height, 667 - k - n - 44);
    EXPECT_EQ(CGRectGetMaxY(inWindow(bar)), 667 - k);
    EXPECT_FALSE(send->isEnabled());
    ASSERT_TRUE(sendsEnded(1));
}

TEST_F(ChatScreenTest, TheScreenFollowsTheKeyboard) {
    auto chat = open();
    auto bar = inputBar(chat);
    driver().type(input(chat), "x");
    advance(1);
    EXPECT_TRUE(chat->isKey);
    EXPECT_EQ(chat->keyHeight, 216);
    EXPECT_EQ(chat->view()->frame(), (CGRect{0, 0, 375, 667 - 216}));
    EXPECT_EQ(table(chat)->frame().size.height, 667 - 216 - 64 - bar->frame().size.height);
    EXPECT_EQ(CGRectGetMaxY(inWindow(bar)), 667 - 216);

    driver().dismissKeyboard();
    advance(1);
    EXPECT_FALSE(chat->isKey);
    EXPECT_EQ(chat->keyHeight, 0);
    EXPECT_EQ(chat->view()->frame(), (CGRect{0, 0, 375, 667}));
    const double barHeight = bar->frame().size.height;
    EXPECT_EQ(table(chat)->frame(), (CGRect{0, 0, 375, 667 - 64 - barHeight}));
    EXPECT_EQ(bar->frame(), (CGRect{0, 667 - 64 - barHeight, 375, barHeight}));
    EXPECT_EQ(CGRectGetMaxY(inWindow(bar)), 667);
}

TEST_F(ChatScreenTest, TheTablePutsTheKeyboardAwayScrollsItsHeadersAwayAndOpensTheTeacher) {
    storeConversation();
    for (int i = 0; i < 30; ++i) stored(1772416000 + 120 * i, 1, i % 2 == 0, "message " + std::to_string(i));
    struct Listener : BVTextChatDetailDelegate {
        std::vector<std::string> teachers;
        void chatManagerTapTeacherPhoto(const std::string& uid) override { teachers.push_back(uid); }
    };
    auto listener = std::make_shared<Listener>();
    auto chat = open(listener);
    auto table = this->table(chat);

    // The time headers scroll away with the rows instead of staying pinned.
    struct Case {
        double y, inset;
    } cases[] = {{0, 0}, {10, -10}, {29, -29}, {30, -30}, {400, -30}, {-20, -30}};
    for (const auto& c : cases) {
        table->setContentOffset(CGPoint{0, c.y}, false);
        EXPECT_EQ(table->contentInset().top, c.inset) << c.y;
    }

    // A tap on the rows or a drag of them puts the keyboard away.
    driver().type(input(chat), "x");
    advance(1);
    ASSERT_TRUE(input(chat)->isFirstResponder());
    driver().tapAt(CGPoint{187, 300});
    advance(1);
    EXPECT_FALSE(input(chat)->isFirstResponder());
    driver().type(input(chat), "y");
    advance(1);
    ASSERT_TRUE(input(chat)->isFirstResponder());
    driver().dragScrollView(table, CGPoint{0, 120});
    advance(1);
    EXPECT_FALSE(input(chat)->isFirstResponder());
    EXPECT_FALSE(chat->isKey);

    // The teacher's avatar opens the teacher; mine does nothing.
    for (long row : {1L, 0L}) {
        auto cell = cellAt(chat, row);
        ASSERT_TRUE(cell);
        auto avatar = driver().find(BVTextChatIds::avatar, cell);
        ASSERT_TRUE(avatar) << row;
        EXPECT_EQ(avatar->frame().size, (CGSize{40, 40})) << row;
        EXPECT_EQ(avatar->frame().origin.x, chat->messages()[std::size_t(row)].isMy ? 375 - 55 : 15) << row;
        driver().tap(avatar);
    }
    EXPECT_EQ(listener->teachers, (std::vector<std::string>{"88"}));
}

TEST_F(ChatScreenTest, TheChatGoesWithItsScreen) {
    storeConversation();
    stored(1000, 1, true, "kept", true);
    auto screen = push<BVTextChatViewController>(chatRoomWith("88"), false);
    std::weak_ptr<BVTextChatDetailManager> chat = screen->textChatDetailManager();
    ASSERT_TRUE(waitUntilQuiet());
    driver().type(input(chat.lock()), "bye");
    driver().pressReturn(input(chat.lock()));
    ASSERT_TRUE(sendsEnded(1));
    ASSERT_TRUE(driver().longPress(driver().find(BVTextChatCellIds::textBubble, cellAt(chat.lock(), 0))));
    expectReleasedAfterPop(screen);
    EXPECT_TRUE(chat.expired());
    EXPECT_FALSE(BVChatCache::currentTextChatTargetUserID());
}

TEST_F(ChatScreenTest, TheChatWithEveryKindOfBubble) {
    storeConversation();
    const long long t = 1772416000;
    stored(t, 1, false, "Hello! Shall we practise the dialogue from yesterday's film clip?");
    stored(t + 30, 1, true, "Yes please, I watched it twice.");
    stored(t + 200, 3, false, "通话时长 12m 5s");
    stored(t + 230, 3, true, "Call Missed");
    stored(t + 400, 2, false, "", false, "teacher.jpg");
    jpeg(BVChatMessageModel{.messagePicFileName = "teacher.jpg"}.thumbnailPicPath(), 240, 180);
    stored(t + 420, 2, true, "", false, "mine.jpg");
    jpeg(BVChatMessageModel{.messagePicFileName = "mine.jpg"}.thumbnailPicPath(), 120, 160);
    stored(t + 600, 1, true, "This one is still on its way.", false, "", 0);
    auto chat = open();
    table(chat)->setContentOffset(CGPoint{0, 0}, false);
    screenshot("teacher_chat_bubbles_top");
    MtcTestPeer::setNetworkAvailable(false);
    driver().type(input(chat), "And this one did not go through.");
    driver().pressReturn(input(chat));
    ASSERT_TRUE(sendsEnded(1));
    std::string words;
    for (int i = 0; i < 30; ++i) words += "more ";
    driver().type(input(chat), words);
    advance(1);
    const long last = long(chat->messages().size()) - 1;
    auto failed = cellAt(chat, last);
    ASSERT_TRUE(failed && driver().find(BVTextChatCellIds::failureMark, failed)->currentBackgroundImage());
    EXPECT_FALSE(driver().findAll(BVTextChatCellIds::spinner, cellAt(chat, last - 1)).empty());
    ASSERT_TRUE(driver().longPress(driver().find(BVTextChatCellIds::textBubble, cellAt(chat, last))));
    EXPECT_EQ(menuTitles(), (std::vector<std::string>{"重新发送", "复制", "删除"}));
    // The keyboard stayed for the menu.
    EXPECT_TRUE(input(chat)->isFirstResponder());
    EXPECT_TRUE(UIKeyboard::isVisible());
    screenshot("teacher_chat_bubbles");
}

TEST_F(ChatScreenTest, OverACallTheChatIsSeeThroughAndClosesByItsButton) {
    storeConversation();
    stored(1772416000, 1, false, "Can you see the slide?");
    stored(1772416030, 1, true, "Yes, the second one.");
    auto chat = std::make_shared<BVTextChatDetailManager>();
    chat->setIsVideoPush(true);
    chat->modalPresentationStyle = UIModalPresentationStyle::OverFullScreen;
    chat->needAdjustOriginY = true;
    auto call = std::make_shared<UIViewController>();
    call->view()->setBackgroundColor(colorWithHexString("2a6f4e"));
    presentScreen(call);
    call->presentViewController(chat, false);
    advance(0.1);
    chat->setChatListModel(chatRoomWith("88"));
    ASSERT_TRUE(waitUntilQuiet());

    EXPECT_EQ(chat->currentNavigationBarHeight(), 45);
    EXPECT_EQ(table(chat)->frame(), (CGRect{0, 45, 375, 667 - 45 - 44}));
    auto close = driver().find(BVTextChatIds::closeButton, chat);
    ASSERT_TRUE(close);
    EXPECT_EQ(close->frame(), (CGRect{15, 25, 44, 44}));
    NSNotificationCenter::defaultCenter().post(KErrorWindowStatusChanged, nullptr, Json{{"ErrorWindowStatus", true}});
    EXPECT_EQ(close->frame(), (CGRect{15, 5, 44, 44}));
    NSNotificationCenter::defaultCenter().post(KErrorWindowStatusChanged, nullptr, Json{{"ErrorWindowStatus", false}});
    EXPECT_EQ(close->frame(), (CGRect{15, 25, 44, 44}));

    // The dark bar: white at 0.2 while empty, 0.6 with text; clear rows with dimmed bubbles.
    auto bar = inputBar(chat);
    EXPECT_EQ(bar->commonColorStyle, 1);
    driver().type(input(chat), "ok");
    auto send = sendButton(chat);
    EXPECT_EQ(send->titleColorForState(UIControlStateNormal), UIColor::colorWithWhite(1, 0.6));
    driver().deleteBackward(input(chat), 2);
    EXPECT_EQ(send->titleColorForState(UIControlStateNormal), UIColor::colorWithWhite(1, 0.2));
    driver().dismissKeyboard();
    advance(1);
    auto cell = cellAt(chat, 1);
    ASSERT_TRUE(cell);
    EXPECT_EQ(driver().find(BVTextChatCellIds::bubble, cell)->alpha(), 0.8);
    EXPECT_EQ(cell->backgroundColor(), UIColor::clearColor());
    screenshot("teacher_chat_over_call");

    // The call's end closes what the chat has opened over itself.
    chat->tapChatImage(0);
    advance(1);
    ASSERT_TRUE(chat->presentedScreen());
    NSNotificationCenter::defaultCenter().post("kTextChatPopTeacherInfoNotification");
    advance(1);
    EXPECT_FALSE(chat->presentedScreen());

    // A tap on the call's small window does the same and puts the keyboard away.
    chat->tapChatImage(0);
    advance(1);
    driver().type(input(chat), "z");
    ASSERT_TRUE(chat->presentedScreen());
    NSNotificationCenter::defaultCenter().post("kTextChatPressedSmallVideoWindowNotification");
    advance(1);
    EXPECT_FALSE(chat->presentedScreen());
    EXPECT_FALSE(input(chat)->isFirstResponder());

    // The close button goes back to the call's full view.
    int backToVideo = 0;
    auto token = NSNotificationCenter::defaultCenter().addObserver("kTextChatIntoVideoNotification",
                                                                   [&](const NSNotification&) { ++backToVideo; });
    ASSERT_TRUE(driver().tap(close));
    advance(1);
    EXPECT_EQ(backToVideo, 1);
    EXPECT_FALSE(call->presentedViewController());
}

}  // namespace
