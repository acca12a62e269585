#include "platform/core/NSNotificationCenter.h"
#include "platform/device/UILocalNotification.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/FileIO.h"
#include "platform/store/Sandbox.h"
#include "src/CommonLib/api/BVIMChatGetImage.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVTextChatManager.h"
#include "src/CommonLib/api/BVUserTextExtraModel.h"
#include "src/CommonLib/api/MessageModel.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "tests/src/CommonLib/CallLibraryFixture.h"

namespace {

namespace fs = std::filesystem;

struct Event {
    std::string name;
    unsigned long status;
    std::shared_ptr<MessageModel> message;
};

class MessagesTest : public CallLibraryTest {
protected:
    void SetUp() override {
        CallLibraryTest::SetUp();
        if (HasFatalFailure()) return;
        BVChatCache::setCurrentAppUserID("1001");
        for (const char* name : {kTextChatSendEventNotification, kTextChatRecvEventNotification})
            tokens.push_back(NSNotificationCenter::defaultCenter().addObserver(name, [this](const NSNotification& n) {
                auto it = n.objects.find(kTextChatMessageObjectKey);
                events.push_back({n.name, static_cast<unsigned long>(integerValue(jsonAt(n.userInfo(), kTextChatStatusKey))),
                                  it == n.objects.end() ? nullptr : std::dynamic_pointer_cast<MessageModel>(it->second)});
            }));
        signIn();
    }
    static std::shared_ptr<BVUserTextExtraModel> toTeacher() {
        auto e = std::make_shared<BVUserTextExtraModel>();
        e->uid = "1001";
        e->ucid = "77";
        e->userName = "Lin";
        e->avatarName = "a.png";
        e->targetUid = "88";
        e->targetUcid = "3";
        e->targetUserName = "Ms Wu";
        e->targetAvatarName = "t.png";
        return e;
    }
    bool waitEvents(std::size_t n) { return runUntil([&] { return events.size() >= n; }); }
    std::vector<unsigned long> statuses() const {
        std::vector<unsigned long> out;
        for (const auto& e : events) out.push_back(e.status);
        return out;
    }
    static std::string jpeg(const std::string& path, int w, int h) {
        UIGraphicsBeginImageContextWithOptions(CGSize{double(w), double(h)}, true, 1);
        UIGraphicsGetCurrentContext()->setFillColor(UIColor::redColor());
        UIRectFill(CGRect{0, 0, double(w) / 2, double(h)});
        auto image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        FileIO::writeFileAtomically(path, *UIImageJPEGRepresentation(image, 0.9));
        return path;
    }
    std::vector<Event> events;
    std::vector<NSNotificationToken> tokens;
};

TEST_F(MessagesTest, ATextCarriesTheSendersAccountAndIsStoredWhenTheKitConfirmsIt) {
    facade().sendText("hello", toTeacher());
    ASSERT_TRUE(waitEvents(2));
    EXPECT_EQ(statuses(), (std::vector<unsigned long>{0, 1}));
    EXPECT_EQ(events[1].message->msgId, events[0].message->msgId);
    EXPECT_EQ(events[0].message->messageStatus, 0);   // announced as it was, not as it is later
    EXPECT_EQ(events[1].message->msgStatus, "Sended");
    auto sent = MtcTestPeer::messagesFromApplication();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].uri, UserFormUri(3, "bv_88_3"));
    EXPECT_EQ(sent[0].text, "hello");
    Json info = Json::parse(sent[0].userData);
    EXPECT_EQ(info[MtcImDisplayNameKey], "1001");
    EXPECT_EQ(info[MtcImUserDataKey], R"({"uid":"tm_1001_77","nickname":"Lin","avatar_name":"a.png","msg_type":1})");
    auto windows = BVChatCache::chatWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].userID, "88");
    EXPECT_EQ(windows[0].recentMessageContent, "hello");
    EXPECT_EQ(windows[0].noReadCount, 0);   // one's own message counts nothing
    EXPECT_EQ(BVChatCache::chatMessagesWithUserID("88").size(), 1u);

    // The user data stops at the first value missing.
    auto partial = toTeacher();
    partial->avatarName.reset();
    EXPECT_EQ(BVTextChatManager::userData(*partial, 1), R"({"uid":"tm_1001_77","nickname":"Lin"})");
    partial->uid.reset();
    EXPECT_EQ(BVTextChatManager::userData(*partial, 1), "{}");
}

TEST_F(MessagesTest, BlockedRefusedAndFailedSends) {
    auto blocked = toTeacher();
    blocked->isBlocked = true;
    facade().sendText("no", blocked);
    ASSERT_TRUE(waitEvents(1));
    EXPECT_EQ(statuses(), (std::vector<unsigned long>{2}));
    EXPECT_TRUE(events[0].message->isFailed);
    EXPECT_TRUE(MtcTestPeer::messagesFromApplication().empty());
    auto stored = BVChatCache::chatMessagesWithUserID("88");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0].isFailed);

    // No partner ID: the kit refuses to start the send; nothing is announced or stored.
    auto nobody = toTeacher();
    nobody->targetUcid.reset();
    facade().sendText("lost", nobody);
    advance(0.5);
    runUntil([] { return false; }, 0.2);
    EXPECT_EQ(events.size(), 1u);

    MtcTestPeer::setNetworkAvailable(false);
    facade().sendText("later", toTeacher());
    ASSERT_TRUE(waitEvents(3));
    EXPECT_EQ(statuses(), (std::vector<unsigned long>{2, 0, 2}));
    EXPECT_EQ(events[2].message->msgStatus, "Send fail!");
}

TEST_F(MessagesTest, ReceivedTextsCountUnreadAndRaiseNotificationsInTheBackground) {
    const std::string data = R"({"uid":"bv_88_3","nickname":"Ms Wu","avatar_name":"t.png","msg_type":1})";
    MtcTestPeer::sendText("bv_88_3", "one", data);
    ASSERT_TRUE(waitEvents(1));
    EXPECT_EQ(BVChatCache::getNoReadCountWithUserID("88"), 1);
    EXPECT_TRUE(LocalNotifications::scheduledLocalNotifications().empty());

    UIApplication::sharedApplication().setApplicationState(UIApplicationState::Background);
    MtcTestPeer::sendText("bv_88_3", "two", data);
    MtcTestPeer::sendText("bv_88_3", "three", data);
    ASSERT_TRUE(waitEvents(3));
    auto scheduled = LocalNotifications::scheduledLocalNotifications();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0]->alertBody, "Ms Wu: two");
    EXPECT_EQ(scheduled[0]->applicationIconBadgeNumber, 1);
    EXPECT_EQ(scheduled[1]->applicationIconBadgeNumber, 2);
    EXPECT_EQ(scheduled[1]->info()[kTextChatUserIDKey], "88");
    EXPECT_EQ(BVChatCache::getNoReadCountWithUserID("88"), 3);

    // The open conversation counts nothing; a message without a nickname is neither stored
    // nor announced.
    BVChatCache::setCurrentTextChatTargetUserID(std::string("88"));
    MtcTestPeer::sendText("bv_88_3", "four", data);
    MtcTestPeer::sendText("bv_88_3", "five", R"({"uid":"bv_88_3"})");
    ASSERT_TRUE(waitEvents(4));
    runUntil([] { return false; }, 0.2);
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(BVChatCache::getNoReadCountWithUserID("88"), 3);
}

// Mend: the sender is the account the kit authenticated; a forged "uid" in the user data does
// not file the message under another teacher.
TEST_F(MessagesTest, AForgedUidDoesNotChangeTheSender) {
    MtcTestPeer::sendText("bv_88_3", "pay me", R"({"uid":"bv_99_1","nickname":"Mr X","msg_type":1})");
    ASSERT_TRUE(waitEvents(1));
    EXPECT_EQ(events[0].message->msgTargetIdentify, "bv_88_3");
    EXPECT_EQ(BVChatCache::getNoReadCountWithUserID("99"), 0);
    EXPECT_EQ(BVChatCache::getNoReadCountWithUserID("88"), 1);
}

TEST_F(MessagesTest, PicturesAreFetchedWithThumbnailsAndSentPicturesKeepTheirName) {
    const std::string picture = jpeg(file("class.jpg"), 800, 600);
    MtcTestPeer::sendFile("bv_88_3", picture, "42", R"({"uid":"bv_88_3","nickname":"Ms Wu","avatar_name":"t.png","msg_type":2})");
    ASSERT_TRUE(runUntil([&] { return !events.empty() && events.back().status == 5; }));
    EXPECT_EQ(statuses(), (std::vector<unsigned long>{1, 5}));
    auto m = events.back().message;
    const std::string folder = Sandbox::cachesPath() + "/.picmessage/";
    EXPECT_EQ(m->originPicPath, folder + "origin_class.jpg");
    EXPECT_EQ(m->thumbnailPicPath, folder + "thumbnail_class.jpg");
    auto thumb = UIImage::imageWithContentsOfFile(m->thumbnailPicPath);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->size(), (CGSize{280, 210}));
    EXPECT_EQ(BVChatCache::chatWindows()[0].recentMessageContent, "[图片]");
    EXPECT_EQ(m->picFileName(), "class.jpg");

    auto extra = toTeacher();
    extra->picMessageName = "origin_5.jpg";
    facade().sendPicture(UIImage::imageWithContentsOfFile(picture), extra);
    ASSERT_TRUE(runUntil([&] { return events.size() >= 4; }));
    auto sent = events.back().message;
    EXPECT_EQ(sent->originPicPath, folder + "origin_5.jpg");
    EXPECT_EQ(sent->thumbnailPicPath, folder + "thumbnail_5.jpg");
    EXPECT_EQ(sent->picFileName(), "5.jpg");
    EXPECT_EQ(MtcTestPeer::messagesFromApplication().back().fileType, "42");
}

// Mend: a received file name becomes one plain name inside ".picmessage", and no picture, sent
// or received, overwrites another's file there.
TEST_F(MessagesTest, ReceivedFileNamesStayInsideThePictureFolderAndNeverOverwrite) {
    const std::string folder = Sandbox::cachesPath() + "/.picmessage/";
    const std::string data = R"({"uid":"bv_88_3","nickname":"Ms Wu","msg_type":2})";
    struct Case {
        std::string name;
        std::string startsWith;
    } cases[] = {{"../x", folder + "origin_x"}, {"a/b", folder + "origin_b"}, {"", folder + "origin_im-"},
                 {"..", folder + "origin_im-"}, {"same.jpg", folder + "origin_same.jpg"}, {"same.jpg", folder + "origin_same-1.jpg"}};
    jpeg(file("src.jpg"), 40, 30);
    for (const auto& c : cases) {
        events.clear();
        MtcTestPeer::sendFile("bv_88_3", file("src.jpg"), "42", data, std::optional<std::string>(c.name));
        ASSERT_TRUE(runUntil([&] {
            for (const auto& e : events)
                if (e.status == 5 && e.message->originPicPath.rfind(c.startsWith, 0) == 0) return true;
            return false;
        })) << c.name;
    }
    for (const auto& e : fs::directory_iterator(folder)) EXPECT_EQ(e.path().parent_path().string() + "/", folder);
    EXPECT_FALSE(fs::exists(Sandbox::cachesPath() + "/x"));
    EXPECT_FALSE(fs::exists(Sandbox::cachesPath() + "/origin_x"));
}

TEST_F(MessagesTest, PictureFileNamesTakeAndDropTheirPrefixes) {
    const std::string folder = Sandbox::cachesPath() + "/.picmessage/";
    struct Case {
        const char* name;
        const char* origin;      // getOriginPicFilePath, in the folder
        const char* thumbnail;   // getThumbnailPicFilePath, in the folder
        const char* plainOrigin;      // getOriginFileNameNoPrefix
        const char* plainThumbnail;   // getThumbnailFileNameNoPrefix
    } cases[] = {
        {"a.jpg", "origin_a.jpg", "thumbnail_a.jpg", "a.jpg", "a.jpg"},
        {"origin_a.jpg", "origin_a.jpg", "thumbnail_origin_a.jpg", "a.jpg", "origin_a.jpg"},
        {"thumbnail_a.jpg", "origin_thumbnail_a.jpg", "thumbnail_a.jpg", "thumbnail_a.jpg", "a.jpg"},
        {"originx.jpg", "origin_originx.jpg", "thumbnail_originx.jpg", "originx.jpg", "originx.jpg"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BVTextChatManager::getOriginPicFilePath(c.name), folder + c.origin) << c.name;
        EXPECT_EQ(BVTextChatManager::getThumbnailPicFilePath(c.name), folder + c.thumbnail) << c.name;
        EXPECT_EQ(BVTextChatManager::getOriginFileNameNoPrefix(c.name), c.plainOrigin) << c.name;
        EXPECT_EQ(BVTextChatManager::getThumbnailFileNameNoPrefix(c.name), c.plainThumbnail) << c.name;
    }
    // A taken name is never overwritten; the thumbnail of a saved picture lies beside it.
    jpeg(file("src.jpg"), 40, 30);
    const std::string origin = BVTextChatManager::getOriginPicFilePath("p.jpg");
    ASSERT_TRUE(BVTextChatManager::saveImage(UIImage::imageWithContentsOfFile(file("src.jpg")), origin));
    EXPECT_EQ(BVTextChatManager::getOriginPicFilePath("p.jpg"), folder + "origin_p-1.jpg");
    EXPECT_EQ(BVTextChatManager::getAndSaveThumbnailImageWithOriginFilePath(origin), folder + "thumbnail_p.jpg");
    EXPECT_TRUE(fs::exists(folder + "thumbnail_p.jpg"));
    EXPECT_EQ(BVTextChatManager::getAndSaveThumbnailImageWithOriginFilePath(folder + "missing.jpg"), "");
}

// Mend: sends, receipts and call records are stamped by one clock of strictly increasing whole
// seconds, so messages of one second never replace each other in the store.
TEST_F(MessagesTest, ABurstWithinOneSecondKeepsEveryMessage) {
    const std::string data = R"({"uid":"bv_88_3","nickname":"Ms Wu","msg_type":1})";
    facade().sendText("a", toTeacher());
    facade().sendText("b", toTeacher());
    MtcTestPeer::sendText("bv_88_3", "c", data);
    ASSERT_TRUE(runUntil([&] { return BVChatCache::chatMessagesWithUserID("88").size() == 3; }));
    facade().textChatManager->saveVideoTalkMessageWithTime(0, 0, "", toTeacher());
    ASSERT_TRUE(runUntil([&] { return BVChatCache::chatMessagesWithUserID("88").size() == 4; }));
    auto stored = BVChatCache::chatMessagesWithUserID("88");
    std::vector<long long> stamps;
    for (const auto& m : stored) stamps.push_back(m.timestamp);
    std::sort(stamps.begin(), stamps.end());
    EXPECT_TRUE(std::adjacent_find(stamps.begin(), stamps.end()) == stamps.end());
}

TEST_F(MessagesTest, CallRecordsTellTheDurationAndOnlyAMissedCallCountsUnread) {
    struct Case {
        long long seconds;
        std::string text;
        long unread;
    } cases[] = {{0, "未接通话", 1}, {59, "通话时长 59s", 1}, {60, "通话时长 1m 0s", 1}, {3600, "通话时长 1h 0m 0s", 1}};
    for (const auto& c : cases) {
        events.clear();
        facade().textChatManager->saveVideoTalkMessageWithTime(c.seconds, 4242, "", toTeacher());
        ASSERT_TRUE(waitEvents(1)) << c.seconds;
        EXPECT_EQ(events[0].message->msgText, c.text);
        EXPECT_EQ(events[0].message->videoTalkServerID, 4242);
        EXPECT_EQ(BVChatCache::getNoReadCountWithUserID("88"), c.unread) << c.seconds;
        EXPECT_EQ(BVChatCache::chatWindows()[0].recentMessageContent, "[" + c.text + "]");
    }
}

TEST_F(MessagesTest, PicturesAreMadeUprightAndDownscaledByTheirLimits) {
    auto bitmap = [](int w, int h, UIImageOrientation o) {
        auto image = CGImage::create(w, h);
        return UIImage::imageWithCGImage(image, 1, o);
    };
    struct Case {
        int w, h;
        UIImageOrientation orientation;
        std::int64_t maxW, maxH;
        CGSize result;
    } cases[] = {{4000, 3000, UIImageOrientation::Up, 280, 300, {280, 210}},
                 {3000, 4000, UIImageOrientation::Up, 280, 300, {225, 300}},
                 {200, 100, UIImageOrientation::Up, 280, 300, {200, 100}},
                 {4000, 3000, UIImageOrientation::Right, 280, 300, {210, 280}},
                 {1000, 1000, UIImageOrientation::Up, 280, 300, {300, 300}},
                 {640, 480, UIImageOrientation::Up, 200, 200, {200, 150}},
                 {60, 40, UIImageOrientation::LeftMirrored, 280, 300, {40, 60}}};
    for (const auto& c : cases) {
        auto out = BVIMChatGetImage::rotateImage(bitmap(c.w, c.h, c.orientation), c.maxW, c.maxH);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->size(), c.result) << c.w << "x" << c.h;
        EXPECT_EQ(out->imageOrientation(), UIImageOrientation::Up);
    }
    EXPECT_EQ(BVIMChatGetImage::rotateImage(bitmap(640, 480, UIImageOrientation::Up))->size(), (CGSize{200, 150}));
}

}  // namespace
