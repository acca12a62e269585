// Sending from the chat, checked in what the other user receives: texts, mentions picked and
// erased, refusals and failures with resending, the group page's notices, reminders and cards,
// a work chosen from my works, the phone binding, pictures from the camera and the library,
// and voice held, slid off and resent.
#include "platform/ui/UIImageView.h"
#include "src/im/QMBuddleImageView.h"
#include "src/im/QMChatListViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/device/ALAssetsLibrary.h"
#include "platform/device/DeviceInfo.h"
#include "platform/graphics/UIImage.h"
#include "platform/media/AudioDevice.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/store/NSBundle.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/UIImagePickerController.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/picker/QMAsset.h"
#include "platform/device/ALAssetsSamplePhotos.h"
#include "src/foundation/picker/QMAssetsViewCell.h"
#include "src/foundation/picker/QMImagePickerController.h"
#include "src/foundation/picker/QMSendButton.h"
#include "src/groups/QMGroupsScreens.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/members/QMGroupMemberListViewController.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/foundation/media/AudioRecord.h"
#include "src/im/LCChatToolView.h"
#include "src/model/QMIMMessageModel.h"
#include "src/im/api/QMIMTargetInfo.h"
#include "src/im/QMMessageBaseCell.h"
#include "src/net/QMLoginUser.h"
#include "src/works/QMMyDubbingPublishedViewController.h"
#include "src/works/QMWorkScreens.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/support/media/MediaResets.h"
#include "tests/support/app/ApiTest.h"

#include <atomic>
#include <filesystem>

namespace {
class ChatSendingTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerWorksRoutes();
        if (HasFatalFailure()) return;
        registerGroupsRoutes();
        logIn("42");
        QMLoginUser::setUserID(Json("42"));
        QMLoginUser::setNickname(Json("小明"));
        QMLoginUser::setType(Json("1"));
        RCIMServer::shared().registerUser("rong-42", "42");
        RCIMServer::shared().registerUser("rong-7", "7");
        RCIMServer::shared().setGroupMembers("501", {"42", "7", "8"});
        QMLoginUser::setRongToken(Json("rong-42"));
        manager = QMIMManager::shareManager();
        manager->login();
        ASSERT_TRUE(runUntil([&] { return RCIMServer::shared().isOnline("42") && manager->getConnectionStatus() == 0; }));
        other = RCIMClient::create();
        other->initWithAppKey("other");
        std::atomic<bool> up{false};
        other->connectWithToken("rong-7", [&](const std::string&) { up = true; }, nullptr, nullptr);
        ASSERT_TRUE(runUntil([&] { return up.load(); }));
    }
    void TearDown() override {
        if (other) other->logout();
        ScreenTest::TearDown();
    }

    std::shared_ptr<QMChatListViewController> openPrivate() {
        auto chat = std::make_shared<QMChatListViewController>();
        chat->targetInfo = std::make_shared<QMIMTargetInfo>("7", "小红", 1);
        pushScreen(chat);
        runUntilIdle();
        return chat;
    }
    std::shared_ptr<QMChatListViewController> openGroup() {
        api().onEnvelope(QMGroupEndpoints::memberList, 1, "",
                         Json::array({member("42", "小明"), member("7", "小红"), member("8", "小刚")}));
        auto chat = std::make_shared<QMChatListViewController>();
        chat->groupModel = QMModelAdapter::modelOfClass<QMHotGroupModel>(
            Json{{"id", "501"}, {"uid", "7"}, {"name", "晨读小组"}, {"level", "2"}, {"nickname", "班长"}, {"rank", "副组长"}});
        chat->targetInfo = std::make_shared<QMIMTargetInfo>("501", "晨读小组", 3);
        chat->isGroupChat = true;
        pushScreen(chat);
        EXPECT_TRUE(runUntil([&] { return chat->usersArray.size() == 2; }));
        return chat;
    }
    static Json member(const std::string& id, const std::string& name) {
        return {{"uid", id}, {"nickname", name}, {"avatar", ""}, {"level", "3"}, {"rank", ""}};
    }
    // Where a finger holds the hold-to-talk button, in the window.
    CGPoint recorderPoint(const std::shared_ptr<QMChatListViewController>& chat) {
        chat->view()->layoutIfNeeded();
        driver().find(LCChatToolIds::toolbar, chat)->layoutIfNeeded();
        return driver().find(LCChatToolIds::recorderButton, chat)->convertPoint(CGPoint{30, 17}, nullptr);
    }
    std::shared_ptr<GrowingInternalTextView> input(const std::shared_ptr<QMChatListViewController>& chat) {
        return driver().find(LCChatToolIds::textView, chat)->internalTextView();
    }
    // What user 7 holds of the conversation with the viewer (private) or of the group.
    std::vector<std::shared_ptr<RCMessage>> received(std::size_t count, RCConversationType type = ConversationType_PRIVATE,
                                                     const std::string& target = "42") {
        std::vector<std::shared_ptr<RCMessage>> out;
        runUntil([&] { return other->getLatestMessages(type, target, 50).size() >= count; });
        auto stored = other->getLatestMessages(type, target, 50);
        for (auto it = stored.rbegin(); it != stored.rend(); ++it) out.push_back(*it);
        return out;
    }
    std::vector<std::shared_ptr<QMIMMessageModel>> receivedModels(std::size_t count, RCConversationType type = ConversationType_PRIVATE,
                                                                  const std::string& target = "42") {
        std::vector<std::shared_ptr<QMIMMessageModel>> out;
        for (const auto& m : received(count, type, target)) out.push_back(QMIMMessageModel::initWithRCMessage(*m));
        return out;
    }
    void settle(const std::shared_ptr<QMChatListViewController>& chat) {
        runUntil([&] {
            for (const auto& item : chat->items)
                if (item->imMessage->messageDirection == 1 && item->imMessage->sentStatus == 10) return false;
            return true;
        });
        runUntilIdle();
    }
    std::shared_ptr<QMIMManager> manager;
    std::shared_ptr<RCIMClient> other;
};
}  // namespace

TEST_F(ChatSendingTest, TypedTextGoesOutAsTypedAndBlanksAloneSendNothing) {
    auto chat = openPrivate();
    auto field = input(chat);
    field->setText("  \n ");
    driver().pressReturn(field);
    EXPECT_TRUE(chat->items.empty());
    EXPECT_EQ(field->text(), "  \n ");   // kept

    field->setText("");
    driver().type(field, " 你好[微笑] ");
    driver().pressReturn(field);
    EXPECT_EQ(field->text(), "");
    ASSERT_EQ(chat->items.size(), 1u);
    settle(chat);
    EXPECT_EQ(chat->items[0]->imMessage->sentStatus, 30);
    const auto got = received(1);
    ASSERT_EQ(got.size(), 1u);
    const auto payload = Json::parse(got[0]->content->extra);
    EXPECT_EQ(payload["content"], " 你好[微笑] ");
    EXPECT_EQ(payload["type"], 0);
    EXPECT_FALSE(payload.contains("withUsers"));
    EXPECT_EQ(payload["receiveUserId"], "7");
    EXPECT_EQ(payload["receiveUserName"], "小红");
    EXPECT_EQ(payload["senderUserName"], "小明");
}

TEST_F(ChatSendingTest, MentionsPickedFromTheListAndErasedByHand) {
    auto chat = openGroup();
    auto field = input(chat);
    // "@" opens the member list; picking a member writes the name after it.
    driver().type(field, "@");
    auto picker = top<QMGroupMemberListViewController>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->group_id, "501");
    EXPECT_EQ(picker->usersArray.size(), 2u);
    picker->selectBlock(chat->usersArray[0]);
    navigation()->popViewControllerAnimated(false);
    EXPECT_EQ(field->text(), "@小红 ");
    // The other one by a long press on his avatar elsewhere: "@" and the name.
    auto gang = std::make_shared<QMGroupMemberModel>();
    gang->identifier = "8";
    gang->nickName = "小刚";
    chat->addRemindMessage(gang, true);
    EXPECT_EQ(field->text(), "@小红 @小刚 ");
    // Deleting the space after "@小刚" takes the whole mention and the member with it.
    field->setSelectedRange({Utf16::length(field->text()), 0});
    driver().deleteBackward(field);
    EXPECT_EQ(field->text(), "@小红 ");
    EXPECT_EQ(chat->remindArray.size(), 1u);
    // Typing the name again by hand, the list left without a choice, does not mention him.
    driver().type(field, "@");
    ASSERT_TRUE(top<QMGroupMemberListViewController>());
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(field->becomeFirstResponder());
    driver().type(field, "小刚 早上好");
    driver().pressReturn(field);
    EXPECT_TRUE(chat->remindArray.empty());
    const auto got = receivedModels(1, ConversationType_GROUP, "501");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->content, "@小红 @小刚 早上好");
    EXPECT_EQ(got[0]->withUsers, "7;");
    EXPECT_EQ(got[0]->senderUserName, "班长");   // the group nickname
    EXPECT_EQ(got[0]->level, 2);
    EXPECT_EQ(got[0]->levelName, "副组长");
}

TEST_F(ChatSendingTest, RefusalsAndFailuresMarkTheRowAndResendingMovesItToTheBottom) {
    auto chat = openGroup();
    RCIMServer::shared().failNextSend(REJECTED_BY_BLACKLIST);
    chat->addRemindMessage(chat->usersArray[0], true);
    driver().type(input(chat), "交作业");
    driver().pressReturn(input(chat));
    settle(chat);
    ASSERT_EQ(chat->items.size(), 1u);
    EXPECT_EQ(chat->items[0]->imMessage->sentStatus, 20);
    EXPECT_TRUE(driver().findText("对方拒收您的消息!"));
    EXPECT_EQ(manager->getLatestMessages(3, "501", 1).front()->sentStatus, 20);
    advance(2.5);

    // Another failure: a failed row, and no text.
    RCIMServer::shared().failNextSend(ERRORCODE_TIMEOUT);
    chat->sendNoticeMessage("周六停课");
    settle(chat);
    ASSERT_EQ(chat->items.size(), 2u);
    EXPECT_EQ(chat->items[1]->imMessage->sentStatus, 20);
    EXPECT_FALSE(driver().findText("对方拒收您的消息!"));
    EXPECT_FALSE(driver().findTextContaining("重发"));
    screenshot("chat-send-failed");

    // The first one again from its failed mark: it keeps its mentions and goes to the bottom.
    const auto first = chat->items[0];
    const long long oldId = first->imMessage->messageId;
    auto cell = std::dynamic_pointer_cast<QMMessageBaseCell>(driver().find(QMChatIds::table, chat)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(cell);
    ASSERT_FALSE(driver().find(QMMessageCellIds::sendFailed, cell)->isHidden());
    ASSERT_TRUE(cell->sendFailBlock);
    cell->sendFailBlock(first);
    settle(chat);
    ASSERT_EQ(chat->items.size(), 2u);
    EXPECT_EQ(chat->items[1], first);
    EXPECT_NE(first->imMessage->messageId, oldId);
    EXPECT_EQ(first->imMessage->sentStatus, 30);
    EXPECT_EQ(manager->getLatestMessages(3, "501", 10).size(), 2u);   // the failed copy is gone
    const auto got = receivedModels(1, ConversationType_GROUP, "501");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->content, "@小红 交作业");
    EXPECT_EQ(got[0]->withUsers, "7;");
}

TEST_F(ChatSendingTest, AFailedSendMarksItsRowFailedAndSaysNothing) {
    auto chat = openPrivate();
    // Only a refusal by the receiver has a text; every other code leaves the failed row alone,
    // connected or not.
    const RCErrorCode codes[] = {SEND_MSG_FREQUENCY_OVERRUN, NOT_IN_GROUP, FORBIDDEN_IN_GROUP, DATABASE_ERROR,
                                 MSG_ROAMING_SERVICE_UNAVAILABLE, RC_NET_UNAVAILABLE};
    for (const auto code : codes) {
        SCOPED_TRACE(code);
        RCIMServer::shared().failNextSend(code);
        driver().type(input(chat), "在吗");
        driver().pressReturn(input(chat));
        settle(chat);
        EXPECT_EQ(chat->items.back()->imMessage->sentStatus, 20);
        EXPECT_FALSE(driver().findTextContaining("重发"));
        EXPECT_FALSE(driver().findTextContaining("未发出"));
        EXPECT_FALSE(driver().findText("对方拒收您的消息!"));
        advance(2.5);
    }
    RCIMServer::shared().setNetworkAvailable(false);
    ASSERT_TRUE(runUntil([&] { return manager->getConnectionStatus() != 0; }));
    driver().type(input(chat), "在吗");
    driver().pressReturn(input(chat));
    settle(chat);
    EXPECT_EQ(chat->items.back()->imMessage->sentStatus, 20);
    EXPECT_FALSE(driver().findTextContaining("未发出"));
    screenshot("chat-send-failed-row");
    RCIMServer::shared().setNetworkAvailable(true);
}

TEST_F(ChatSendingTest, TheGroupPagesNoticesRemindersAndCards) {
    auto chat = openGroup();
    chat->sendNoticeMessage("周六停课");
    chat->sendRemidMessage("请发布任务", "小红", "7");
    chat->sendTaskMessage("88", "", {"http://x/1.png", "http://x/2.png"}, "501", {"1", "0"});
    chat->sendDubbingMessageWithDubbingID("9001", "http://x/cover.png", "Frozen");
    const auto got = receivedModels(4, ConversationType_GROUP, "501");
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0]->content, "@所有人 周六停课");
    EXPECT_EQ(got[0]->withUsers, "ALL");
    EXPECT_EQ(got[1]->content, "@小红 请发布任务");
    EXPECT_EQ(got[1]->withUsers, "7");
    EXPECT_EQ(got[2]->type, 4);
    EXPECT_EQ(got[2]->dataName, "早晚各一篇，英语牛翻天！任务来咯！");
    EXPECT_EQ(got[2]->dataUrl, "http://x/1.png;http://x/2.png");
    EXPECT_EQ(got[2]->extraType, "1;0");
    EXPECT_EQ(got[3]->type, 3);
    EXPECT_EQ(got[3]->dataName, "小伙伴们！我完成了新任务，求点评！");
    EXPECT_EQ(got[3]->content, "小明配音《Frozen》");
    EXPECT_EQ(chat->items[3]->width, QMMessageBaseCell::getDubbingMsgWidth());
    settle(chat);
    screenshot("chat-group-sent-cards");
}

TEST_F(ChatSendingTest, AWorkChosenFromMyWorks) {
    auto chat = openPrivate();
    ASSERT_TRUE(driver().tap(driver().find(LCChatToolIds::moreButton, chat)));
    advance(0.3);
    ASSERT_TRUE(driver().tap(driver().find(LCChatToolIds::moreActions, chat)->viewWithTag(102)));
    advance(0.5);
    auto works = top<QMMyDubbingPublishedViewController>();
    ASSERT_TRUE(works);
    EXPECT_TRUE(works->onlySelectDubbing);
    EXPECT_TRUE(works->noNeedSwipeCell);
    EXPECT_TRUE(works->isShowSelected);
    auto work = QMModelAdapter::modelOfClass<QMHomeShowRecommendModel>(
        Json{{"id", "3003"}, {"pic", "http://x/w.png"}, {"course_title", "狮子王"}});
    ASSERT_TRUE(work);
    ASSERT_TRUE(works->didSelectDubbingBlock);
    works->didSelectDubbingBlock(work);
    const auto got = receivedModels(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->type, 3);
    EXPECT_EQ(got[0]->dataId, "3003");
    EXPECT_EQ(got[0]->dataUrl, "http://x/w.png");
    EXPECT_EQ(got[0]->dataName, "我分享了我的配音作品,求点评 !");
    EXPECT_EQ(got[0]->content, "小明配音《狮子王》");
    EXPECT_EQ(chat->items.back()->height, 100);
}

TEST_F(ChatSendingTest, WithoutABoundPhoneEveryToolBarActionAsksForOne) {
    QMLoginUser::setType(Json("0"));
    auto chat = openPrivate();
    driver().type(input(chat), "在吗");
    driver().pressReturn(input(chat));
    advance(0.5);
    EXPECT_TRUE(driver().findText("亲，绑定手机号才能私信哦！"));
    EXPECT_TRUE(driver().findText("暂不私信"));
    EXPECT_TRUE(driver().findText("立即绑定"));
    EXPECT_TRUE(chat->items.empty());
    EXPECT_EQ(input(chat)->text(), "在吗");
    ASSERT_TRUE(driver().tapText("暂不私信"));
    advance(0.5);
    // Recording is not asked about.
    driver().find(QMChatIds::toolView, chat)->switchStateTo(2);
    AudioDevice::shared().setCaptureTone(440, 0.3);
    const CGPoint at = recorderPoint(chat);
    auto touch = driver().beginTouch(at, 1);
    driver().send({touch});
    advance(2.2);
    driver().endTouch(touch);
    driver().send({touch});
    EXPECT_EQ(received(1).size(), 1u);
}

TEST_F(ChatSendingTest, ACameraPictureIsSentAt750PointsAtMost) {
    DeviceInfoTestHandle::setCameraAvailable(true);
    DeviceInfoTestHandle::setAuthorization(AVMediaTypeVideo, AVAuthorizationStatusDenied);
    auto chat = openPrivate();
    chat->onCameraButton();
    advance(0.5);
    EXPECT_TRUE(driver().findText("请到\"设置\"-\"隐私\"-\"相机\"开启权限"));
    EXPECT_FALSE(navigation()->presentedViewController());
    advance(2.5);

    DeviceInfoTestHandle::setAuthorization(AVMediaTypeVideo, AVAuthorizationStatusAuthorized);
    for (CGSize size : {CGSize{3000, 2000}, CGSize{600, 400}}) {
        chat->onCameraButton();
        advance(0.5);
        auto camera = std::dynamic_pointer_cast<UIImagePickerController>(navigation()->presentedViewController());
        ASSERT_TRUE(camera);
        camera->userPicksImage(UIImage_Color::imageWithColor(UIColor::orangeColor(), size));
        advance(0.5);
    }
    settle(chat);
    const auto got = received(2);
    ASSERT_EQ(got.size(), 2u);
    const CGSize expected[] = {{750, 500}, {600, 400}};
    for (int i = 0; i < 2; ++i) {
        auto picture = std::dynamic_pointer_cast<RCImageMessage>(got[std::size_t(i)]->content);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->imageUrl.rfind("http://127.0.0.1:", 0), 0u) << picture->imageUrl;
        const std::string name = picture->imageUrl.substr(picture->imageUrl.rfind('/') + 1);
        auto uploaded = UIImage::imageWithContentsOfFile(RCIMServer::shared().mediaFolder() + "/" + name);
        ASSERT_TRUE(uploaded);
        EXPECT_EQ(uploaded->size().width * uploaded->scale(), expected[i].width);
        EXPECT_EQ(uploaded->size().height * uploaded->scale(), expected[i].height);
        EXPECT_EQ(Json::parse(got[std::size_t(i)]->content->extra)["content"], "pic");
    }
    // The rows keep the thumbnail's proportions within 138 points.
    EXPECT_EQ(chat->items[0]->width, 138);
    EXPECT_EQ(chat->items[0]->height, 92);
    screenshot("chat-pictures-sent");
}

// As a person does it: the more panel's "照片" opens the albums, the camera roll's grid, a photo
// chosen and "发送"; then "拍照" and the camera's shutter. Both pictures reach the other side.
TEST_F(ChatSendingTest, ACameraRollPhotoAndAPhotoTakenGoAcrossAsTheyAreTapped) {
    PhotoLibraryTestHandle::restoreSamplePhotos();
    DeviceInfoTestHandle::setCameraAvailable(true);
    DeviceInfoTestHandle::setAuthorization(AVMediaTypeVideo, AVAuthorizationStatusAuthorized);
    auto chat = openPrivate();
    // The more panel's slot of the given tag, under its title.
    auto tapMore = [&](NSInteger tag, const char* title) {
        ASSERT_TRUE(driver().tap(driver().find(LCChatToolIds::moreButton, chat)));
        advance(0.5);
        auto slots = driver().find(LCChatToolIds::moreActions, chat);
        ASSERT_TRUE(slots);
        auto label = std::dynamic_pointer_cast<UILabel>(slots->viewWithTag(tag + 100));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), title);
        ASSERT_TRUE(driver().tap(slots->viewWithTag(tag)));
        advance(0.5);
    };
    ASSERT_NO_FATAL_FAILURE(tapMore(101, "照片"));
    ASSERT_TRUE(runUntil([&] { return driver().findTextContaining("相机胶卷") != nullptr; }))
        << ::testing::PrintToString(driver().visibleTexts());
    ASSERT_TRUE(driver().tap(driver().findTextContaining("相机胶卷")));
    ASSERT_TRUE(runUntil([&] { return driver().findAll(QMAssetCellIds::checkButton).size() >= 2; }));
    screenshot("chat-camera-roll");
    ASSERT_TRUE(driver().tap(driver().findAll(QMAssetCellIds::checkButton)[1]));
    advance(0.2);
    ASSERT_TRUE(driver().tap(driver().find(QMSendButtonIds::button)));
    ASSERT_TRUE(runUntil([&] { return chat->items.size() == 1; }));
    advance(1);
    EXPECT_EQ(top(), chat);

    ASSERT_NO_FATAL_FAILURE(tapMore(100, "拍照"));
    auto shutter = driver().find(UIImagePickerIds::shutter);
    ASSERT_TRUE(shutter);
    ASSERT_TRUE(driver().tap(shutter));
    ASSERT_TRUE(runUntil([&] { return chat->items.size() == 2; }));
    advance(1);
    settle(chat);
    const auto got = received(2);
    ASSERT_EQ(got.size(), 2u);
    auto sample = ALAssetsSamplePhotos::picture(1);
    const CGSize expected[] = {sample->size(), {480, 640}};
    for (int i = 0; i < 2; ++i) {
        auto picture = std::dynamic_pointer_cast<RCImageMessage>(got[std::size_t(i)]->content);
        ASSERT_TRUE(picture) << i;
        const std::string name = picture->imageUrl.substr(picture->imageUrl.rfind('/') + 1);
        auto uploaded = UIImage::imageWithContentsOfFile(RCIMServer::shared().mediaFolder() + "/" + name);
        ASSERT_TRUE(uploaded) << i;
        EXPECT_EQ(uploaded->size().width * uploaded->scale(), expected[i].width) << i;
        EXPECT_EQ(uploaded->size().height * uploaded->scale(), expected[i].height) << i;
    }
    screenshot("chat-photo-and-camera-sent");
}

TEST_F(ChatSendingTest, LibraryPicturesGoOutOneByOneAndAnUnreadableOneSaysSo) {
    auto chat = openPrivate();
    auto library = std::make_shared<ALAssetsLibrary>();
    std::vector<std::string> urls;
    for (int i = 0; i < 2; ++i)
        library->writeImageToSavedPhotosAlbum(UIImage_Color::imageWithColor(UIColor::blueColor(), {800 + 100.0 * i, 600}),
                                              [&](const std::string& url, const std::optional<NSError>&) { urls.push_back(url); });
    ASSERT_TRUE(runUntil([&] { return urls.size() == 2; }));
    chat->onChoosePictureButton();
    advance(0.5);
    auto picker = std::dynamic_pointer_cast<QMImagePickerController>(navigation()->presentedViewController());
    ASSERT_TRUE(picker);
    auto d = picker->imagePickerDelegate.lock();
    ASSERT_TRUE(d);
    std::vector<std::shared_ptr<QMAsset>> chosen{std::make_shared<QMAsset>(urls[0]), std::make_shared<QMAsset>("assets-library://asset/none.JPG"),
                                                 std::make_shared<QMAsset>(urls[1])};
    d->dnImagePickerController(*picker, chosen, false);
    picker->dismissViewControllerAnimated(false);   // as the picker does after sending
    ASSERT_TRUE(runUntil([&] { return chat->items.size() == 2; }));
    advance(0.1);
    EXPECT_TRUE(driver().findText("照片获取失败,请重新尝试!"));
    settle(chat);
    EXPECT_EQ(received(2).size(), 2u);
}

TEST_F(ChatSendingTest, AFailedPictureIsResentFromItsFileAndALostFileKeepsTheRow) {
    auto chat = openPrivate();
    RCIMServer::shared().setNetworkAvailable(false);
    chat->sendImageMessage(UIImage_Color::imageWithColor(UIColor::greenColor(), {300, 200}), "", nullptr);
    settle(chat);
    ASSERT_EQ(chat->items.size(), 1u);
    auto row = chat->items[0];
    EXPECT_EQ(row->imMessage->sentStatus, 20);
    const std::string file = row->imMessage->dataUrl;
    ASSERT_TRUE(std::filesystem::exists(file));
    RCIMServer::shared().setNetworkAvailable(true);
    ASSERT_TRUE(runUntil([&] { return manager->getConnectionStatus() == 0; }));

    // The file gone: the row and its stored message stay, and the user is told.
    std::filesystem::rename(file, file + ".away");
    chat->retryToSendWithMeesage(row);
    advance(0.1);
    EXPECT_TRUE(driver().findText("图片数据丢失,不能重新发送!"));
    EXPECT_EQ(chat->items.size(), 1u);
    EXPECT_EQ(manager->getLatestMessages(1, "7", 5).size(), 1u);
    advance(2.5);

    std::filesystem::rename(file + ".away", file);
    chat->retryToSendWithMeesage(row);
    settle(chat);
    ASSERT_EQ(chat->items.size(), 1u);
    EXPECT_EQ(chat->items[0]->imMessage->sentStatus, 30);
    EXPECT_EQ(manager->getLatestMessages(1, "7", 5).size(), 1u);
    EXPECT_EQ(received(1).size(), 1u);
}

TEST_F(ChatSendingTest, HeldVoiceGoesOutAsWavAndSlidingOffCancels) {
    AudioDevice::shared().setCaptureTone(440, 0.3);
    auto chat = openPrivate();
    ASSERT_TRUE(driver().tap(driver().find(LCChatToolIds::voiceButton, chat)));
    const CGPoint at = recorderPoint(chat);

    // Held for three seconds and released on the button.
    auto touch = driver().beginTouch(at, 1);
    driver().send({touch});
    EXPECT_TRUE(chat->audioRecord->voiceRecordView->isShowing());
    advance(3.2);
    driver().endTouch(touch);
    driver().send({touch});
    settle(chat);
    ASSERT_EQ(chat->items.size(), 1u);
    EXPECT_EQ(chat->items[0]->imMessage->dataSize, 3);
    EXPECT_EQ(chat->items[0]->height, 30);

    // Slid off and released there: nothing. Slid off and back: sent.
    driver().dragAlong({at, {at.x, at.y - 150}, {at.x, at.y - 160}}, 1.0);
    EXPECT_FALSE(chat->audioRecord->voiceRecordView->isShowing());
    driver().dragAlong({at, {at.x, at.y - 150}, {at.x, at.y - 160}, at}, 0.7);
    settle(chat);
    ASSERT_EQ(chat->items.size(), 2u);
    EXPECT_EQ(chat->items[1]->imMessage->dataSize, 2);

    // Too short: the sign, nothing sent.
    touch = driver().beginTouch(at, 1);
    driver().send({touch});
    driver().endTouch(touch);
    driver().send({touch});
    EXPECT_EQ(chat->audioRecord->voiceRecordView->state(), 2);
    advance(1.1);
    EXPECT_EQ(chat->items.size(), 2u);

    const auto got = received(2);
    ASSERT_EQ(got.size(), 2u);
    auto voice = std::dynamic_pointer_cast<RCVoiceMessage>(got[0]->content);
    ASSERT_TRUE(voice);
    ASSERT_GT(voice->wavAudioData.size(), 44u);
    EXPECT_EQ(std::string(voice->wavAudioData.begin(), voice->wavAudioData.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(voice->wavAudioData.begin() + 8, voice->wavAudioData.begin() + 12), "WAVE");
    // 8 kHz, 16-bit mono: 16000 bytes a second.
    EXPECT_NEAR(double(voice->wavAudioData.size() - 44) / 16000, 3.2, 0.1);
    EXPECT_EQ(voice->duration, 3);
    EXPECT_EQ(Json::parse(got[0]->content->extra)["content"], "voice");
}

TEST_F(ChatSendingTest, AFailedVoiceIsResentWithTheSameAudio) {
    AudioDevice::shared().setCaptureTone(440, 0.3);
    auto chat = openPrivate();
    RCIMServer::shared().failNextSend(ERRORCODE_TIMEOUT);
    chat->audioRecord->recordBeginWithRongyunSetting();
    advance(2.2);
    chat->audioRecord->recordComplete();
    settle(chat);
    ASSERT_EQ(chat->items.size(), 1u);
    auto row = chat->items[0];
    EXPECT_EQ(row->imMessage->sentStatus, 20);
    const Bytes audio = row->imMessage->audioData;
    chat->sendTextMessage("后来的话");
    settle(chat);
    chat->retryToSendWithMeesage(row);
    settle(chat);
    ASSERT_EQ(chat->items.size(), 2u);
    EXPECT_EQ(chat->items[1], row);
    const auto got = received(2);
    ASSERT_EQ(got.size(), 2u);
    auto voice = std::dynamic_pointer_cast<RCVoiceMessage>(got[1]->content);
    ASSERT_TRUE(voice);
    EXPECT_EQ(voice->wavAudioData, audio);
}

// Return sends what was typed, the keyboard stays, and nothing of the emoticon keyboard shows
// in the keyboard's place; the new row lands above the bar, its spinner stops once the IM
// service took it, and a one-line row (an emoticon alone, or a line of text) has the one-line
// bubble.
TEST_F(ChatSendingTest, ReturnSendsARowThatShowsAboveTheBarWithTheOneLineBubble) {
    for (int i = 0; i < 12; ++i) {
        auto text = RCTextMessage::messageWithContent("x");
        text->extra = Json{{"type", 0}, {"content", "早先的消息"}, {"senderUserId", "7"}}.dump();
        RCIMServer::shared().sendMessage("7", ConversationType_PRIVATE, "42", text);
        advance(1);
    }
    ASSERT_TRUE(runUntil([&] { return manager->getLatestMessages(1, "7", 20).size() == 12; }));
    auto chat = openPrivate();
    auto bar = driver().find(QMChatIds::toolView, chat);
    auto field = input(chat);
    auto emoticons = driver().find(LCChatToolIds::emoticons, chat);
    ASSERT_TRUE(emoticons);
    ASSERT_TRUE(driver().tap(field));
    advance(0.5);
    EXPECT_FALSE(driver().isVisible(emoticons)) << "the keyboard's place shows no panel";

    for (const std::string line : {"[大笑]", "hello there"}) {
        SCOPED_TRACE(line);
        driver().type(field, line);
        driver().pressReturn(field);
        advance(0.5);
        EXPECT_EQ(bar->state(), 0u);
        EXPECT_TRUE(field->isFirstResponder());
        EXPECT_FALSE(driver().isVisible(emoticons));
        settle(chat);
        ASSERT_EQ(chat->items.back()->imMessage->content, line);
        EXPECT_EQ(chat->items.back()->imMessage->sentStatus, 30);
        auto cell = std::dynamic_pointer_cast<QMMessageBaseCell>(
            driver().find(QMChatIds::table, chat)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(NSInteger(chat->items.size()) - 1, 0)));
        ASSERT_TRUE(cell) << "the new row is on the screen";
        cell->layoutIfNeeded();
        EXPECT_FALSE(driver().find(QMMessageCellIds::activity, cell)->isAnimating());
        EXPECT_EQ(driver().find(QMMessageCellIds::bubble, cell)->frame().size.height, 40) << "text height " << chat->items.back()->textHeight;
        const CGRect row = driver().find(QMMessageCellIds::content, cell)->convertRect(driver().find(QMMessageCellIds::content, cell)->bounds(), nullptr);
        const CGRect top = bar->convertRect(bar->bounds(), nullptr);
        EXPECT_LE(CGRectGetMaxY(row), top.origin.y) << "the row is above the bar";
        EXPECT_GE(row.origin.y, 64);
    }
    screenshot("chat_sent_above_the_bar");
    // The emoticon item shows the emoticon keyboard in the panel's place.
    ASSERT_TRUE(driver().tap(driver().find(LCChatToolIds::emoticonButton, bar)));
    advance(0.5);
    EXPECT_EQ(bar->state(), 1u);
    EXPECT_TRUE(driver().isVisible(emoticons));
}
