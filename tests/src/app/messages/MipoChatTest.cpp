// The assistant chat: the list and its read mark, the category selector, sending text and
// voice, the rows and their heights, and what failures show.
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/foundation/screens/QMCommonViewControllerIds.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/media/AudioRecord.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/filestore/QNFakeStore.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextView.h"
#include "src/app/messages/MessageComposerBar.h"
#include "src/app/messages/QMImageTextMessageCell.h"
#include "src/profile/api/QMMessageCenterSystemModel.h"
#include "src/app/api/QMMipoChatMessageModel.h"
#include "src/app/messages/QMMipoChatTableViewCells.h"
#include "src/app/messages/QMMipoChatViewController.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/net/QMLoginUser.h"
#include "src/works/views/AudioRecordButton.h"
#include "src/app/api/QMAppEndpoints.h"
#include "tests/src/app/messages/MessagesTestSupport.h"

#include <regex>

namespace {
Json mipoMessage(long long id, long long from, long long kind, const std::string& content, long long time) {
    return {{"id", id}, {"from_uid", from}, {"status", 1}, {"content", content}, {"msg_type", kind},
            {"timelen", kind == 2 ? 4.0 : 0.0}, {"create_time", time}, {"avatar", ""}, {"nickname", "Mipo"}};
}

class MipoChatTest : public MessagesTest {
protected:
    std::shared_ptr<QMMipoChatViewController> openChat(const Json& reply) {
        api().on(QMAppEndpoints::chatMessages, reply);
        auto chat = push<QMMipoChatViewController>();
        EXPECT_TRUE(waitFor([&] { return api().count(QMAppEndpoints::chatMessages) == 1 && driver().findAll(QMCommonViewControllerIds::busyHUD, chat->view()).empty(); }));
        driver().advance(0.5);
        return chat;
    }
    std::vector<std::string> shownContents(const std::shared_ptr<QMMipoChatViewController>& chat) {
        std::vector<std::string> out;
        for (const auto& message : chat->messageArray) out.push_back(message->content);
        return out;
    }
    // A logged-in user with a message upload token, the category chosen and the bar in voice mode.
    std::shared_ptr<QMMipoChatViewController> openInVoiceMode(QNFakeStore& store) {
        setSetting("fileStoreUploadHost", store.url());
        logIn("1001");
        QMLoginUser::setUploadMessageToken("message-token");
        auto chat = openChat(FakeApiServer::envelope(1, "", Json::array()));
        chooseCategory(chat, "问题反馈");
        EXPECT_TRUE(driver().tap(driver().find(QMComposerBarIds::voiceButton, chat)));
        driver().advance(0.5);
        return chat;
    }
    void chooseCategory(const std::shared_ptr<QMMipoChatViewController>& chat, const std::string& title) {
        ASSERT_TRUE(driver().tapText(title));
        driver().advance(0.3);
    }
};
}  // namespace

TEST_F(MipoChatTest, TheListShowsOldestFirstAndMovesTheReadMarkToTheNewest) {
    logIn("1001");
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setInteger(57, kLoginUserSystemIdKey);
    const Json data = Json::array({mipoMessage(30, 1, 0, "A", 3000), mipoMessage(20, 1001, 0, "B", 2000),
                                   mipoMessage(25, 1, 9, "unknown kind", 2500), mipoMessage(10, 1, 0, "C", 1000)});
    auto chat = openChat(FakeApiServer::envelope(0, "", data));   // status 0 with data is still shown
    EXPECT_EQ(shownContents(chat), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(defaults->integerForKey(kLoginUserSystemIdKey), 30);
    EXPECT_TRUE(isNull(defaults->objectForKey(kNoLoginUserSystemIdKey)));
    EXPECT_EQ(api().last(QMAppEndpoints::chatMessages).query("start"), "0");
    EXPECT_EQ(api().last(QMAppEndpoints::chatMessages).query("rows"), "50");
    EXPECT_EQ(driver().find(QMMipoChatIds::messages, chat)->numberOfRowsInSection(0), 3);
}

TEST_F(MipoChatTest, ANewestIdOfZeroOrNoDataLeavesTheReadMarkAlone) {
    struct Case {
        const char* name;
        bool loggedIn;
        Json reply;
    } cases[] = {
        {"newest id 0", true, FakeApiServer::envelope(1, "", Json::array({mipoMessage(0, 1, 0, "x", 1)}))},
        {"no data", true, Json{{"status", 1}, {"msg", ""}}},
        {"empty data, logged out", false, FakeApiServer::envelope(1, "", Json::array())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.loggedIn) logIn("1001");
        auto defaults = NSUserDefaults::standardUserDefaults();
        defaults->setInteger(57, kLoginUserSystemIdKey);
        defaults->setInteger(58, kNoLoginUserSystemIdKey);
        api().clearLog();
        auto chat = openChat(c.reply);
        EXPECT_EQ(defaults->integerForKey(kLoginUserSystemIdKey), 57);
        EXPECT_EQ(defaults->integerForKey(kNoLoginUserSystemIdKey), 58);
        navigation()->popToRootViewControllerAnimated(false);
        driver().advance(1);
    }
}

TEST_F(MipoChatTest, TheCategoryAsksForLoginFirstThenGoesAndRidesOnEverySend) {
    auto chat = openChat(FakeApiServer::envelope(1, "", Json::array()));
    ASSERT_TRUE(driver().tapText("推荐视频"));
    driver().advance(1);
    EXPECT_EQ(loginScreensShown(), 1u);
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);
    EXPECT_FALSE(driver().findAll(QMMipoChatIds::kinds, chat->view()).empty());
    EXPECT_FALSE(chat->cate);

    logIn("1001");
    chooseCategory(chat, "推荐视频");
    EXPECT_EQ(chat->cate, "2");
    EXPECT_TRUE(driver().findAll(QMMipoChatIds::kinds, chat->view()).empty());
    api().onEnvelope(QMAppEndpoints::chatSend, 1, "ok");
    driver().type(driver().find(QMComposerBarIds::text, chat), "你好");
    driver().pressReturn(driver().find(QMComposerBarIds::text, chat));
    ASSERT_TRUE(waitForRequest("messages_send_system"));
    EXPECT_EQ(api().last(QMAppEndpoints::chatSend).form("cate"), "2");
}

TEST_F(MipoChatTest, SendingThroughTheBarPostsTheTextAndAppendsItAsOwnMessage) {
    // A user id beyond 32 bits: the own message must still be recognised as one's own.
    logIn("4294967297");
    auto chat = openChat(FakeApiServer::envelope(1, "", Json::array({mipoMessage(5, 1, 0, "早", 1000)})));
    chooseCategory(chat, "问题反馈");
    api().onEnvelope(QMAppEndpoints::chatSend, 1, "ok");
    auto text = driver().find(QMComposerBarIds::text, chat);
    driver().type(text, "  hi ");
    driver().pressReturn(text);
    ASSERT_TRUE(waitFor([&] { return chat->messageArray.size() == 2; }));
    const auto sent = api().last(QMAppEndpoints::chatSend);
    EXPECT_EQ(sent.form("content"), "hi");
    EXPECT_EQ(sent.form("msg_type"), "0");
    EXPECT_EQ(sent.form("timelen"), "0");
    EXPECT_EQ(sent.form("cate"), "1");
    const auto added = chat->messageArray.back();
    EXPECT_EQ(added->from_uid, 4294967297LL);
    EXPECT_EQ(added->Id, 0);
    driver().advance(1);
    EXPECT_TRUE(added->isOutgoing);
    EXPECT_FALSE(added->needShowTime);
    EXPECT_EQ(text->text(), "");
    auto row = std::dynamic_pointer_cast<QMMipoChatBaseTableViewCell>(driver().find(QMMipoChatIds::messages, chat)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(row);
    EXPECT_GT(driver().find(QMMipoChatRowIds::avatar, row)->frame().origin.x, 300);   // on the right

    // Blank text: the hint, nothing sent. The panel's send key sends the text untrimmed.
    driver().type(text, "   ");
    driver().pressReturn(text);
    EXPECT_TRUE(showsText("不能发送空白消息"));
    EXPECT_EQ(api().count(QMAppEndpoints::chatSend), 1u);
    text->setText(" a ");
    chat->messageComposerBar->sendButtonTapped();
    ASSERT_TRUE(waitForRequest("messages_send_system", 2));
    EXPECT_EQ(api().last(QMAppEndpoints::chatSend).form("content"), " a ");
}

TEST_F(MipoChatTest, FailedSendsShowTheServersMessageOrTheDefaultAndAddNothing) {
    logIn("1001");
    auto chat = openChat(FakeApiServer::envelope(1, "", Json::array()));
    chooseCategory(chat, "意见建议");
    struct Case {
        const char* name;
        std::function<void()> serve;
        const char* shown;
    } cases[] = {
        {"refused with a message", [&] { api().onEnvelope(QMAppEndpoints::chatSend, 0, "内容违规"); }, "内容违规"},
        {"refused without one", [&] { api().on(QMAppEndpoints::chatSend, Json{{"status", 2}}); }, "发送失败，请重试"},
        {"server error", [&] { api().fail(QMAppEndpoints::chatSend, 500); }, "发送失败，请重试"},
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.serve();
        chat->sendMessgeServer_msg_type("0", "x", "0");
        ASSERT_TRUE(waitFor([&] { return showsText(c.shown); }));
        EXPECT_EQ(api().count(QMAppEndpoints::chatSend), ++sent);
        EXPECT_TRUE(chat->messageArray.empty());
        driver().advance(3);
        api().clearFaults(QMAppEndpoints::chatSend);
    }
}

TEST_F(MipoChatTest, TimeLinesFollowTheRowMadeLastAndHeightsFollowTheKind) {
    TextMeasurer::setCurrent(std::make_shared<FixedAdvanceTextMeasurer>(1.0));
    logIn("1001");
    auto chat = openChat(FakeApiServer::envelope(
        1, "", Json::array({mipoMessage(4, 1, 0, "d", 1801), mipoMessage(3, 1, 0, "c", 1501), mipoMessage(2, 1, 0, "b", 1200),
                            mipoMessage(1, 1, 0, "a", 1000)})));
    std::vector<bool> flagged;
    for (const auto& message : chat->messageArray) flagged.push_back(message->needShowTime);
    // 1000 → 1200 → 1501 (301 s) → 1801 (exactly 300 s).
    EXPECT_EQ(flagged, (std::vector<bool>{false, false, true, false}));

    const CGFloat line = UIFont::systemFontOfSize(14)->lineHeight();
    struct Case {
        const char* name;
        long long kind;
        std::string content;
        long height;
    } cases[] = {
        {"one line", 0, "hi", long(44 + line + 26)},
        {"two lines (15 characters fit 215 points)", 0, std::string(20, 'x'), long(44 + 2 * line + 26)},
        {"JSON object with content", 0, R"({"content":"hi"})", long(44 + line + 26)},
        {"JSON array stays text", 0, "[1]", long(44 + line + 26)},
        {"no content", 0, "", 70},
        {"picture", 1, "a.png", 66},
        {"voice", 2, "a.aac", 66},
        {"card", 3, "summary", 307},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMMipoChatMessageModel message;
        message.messageType = c.kind;
        message.content = c.content;
        EXPECT_EQ(QMMipoChatViewController::rowHeightForMessage(message), c.height);
    }
    TextMeasurer::resetToDefault();
}

TEST_F(MipoChatTest, HoldingTheTalkButtonUploadsTheVoiceAndSendsItsKeyAndLength) {
    QNFakeStore store;
    api().onEnvelope(QMAppEndpoints::chatSend, 1, "ok");
    auto chat = openInVoiceMode(store);
    auto bar = driver().find(QMMipoChatIds::composer, chat);
    ASSERT_FALSE(driver().find(QMComposerBarIds::holdToTalk, bar)->isHidden());

    driver().longPress(driver().find(QMComposerBarIds::holdToTalk, bar), 3.4);
    ASSERT_TRUE(waitFor([&] { return api().count(QMAppEndpoints::chatSend) == 1; }));
    ASSERT_EQ(store.uploadCount(), 1u);
    const auto upload = store.uploads().front();
    EXPECT_EQ(upload.token, "message-token");
    // "AudioComment_" + the day + "_" + the Unix time + "u" + the user id + ".aac"
    EXPECT_TRUE(std::regex_match(upload.key, std::regex(R"(AudioComment_2026-03-02_1772416\d{3}u1001\.aac)"))) << upload.key;
    const auto sent = api().last(QMAppEndpoints::chatSend);
    EXPECT_EQ(sent.form("msg_type"), "2");
    EXPECT_EQ(sent.form("content"), upload.key);
    EXPECT_EQ(sent.form("timelen"), chat->audioRecord->mediaLenth);
    EXPECT_NEAR(std::stod(sent.form("timelen")), 3.4, 0.3);
    ASSERT_TRUE(waitFor([&] { return chat->messageArray.size() == 1; }));
    EXPECT_EQ(chat->messageArray.back()->timeLen, 3.0f);
    EXPECT_EQ(driver().find(QMComposerBarIds::holdToTalk, bar)->titleLabel()->text(), "按住 说话");
}

TEST_F(MipoChatTest, ReleasingOutsideTooShortOrAFailedUploadSendsNothing) {
    QNFakeStore store;
    auto chat = openInVoiceMode(store);
    auto bar = driver().find(QMMipoChatIds::composer, chat);
    const CGRect frame = driver().find(QMComposerBarIds::holdToTalk, bar)->frame();
    const CGPoint centre = bar->convertPoint({frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2}, nullptr);

    driver().dragFrom(centre, {centre.x, centre.y - 200}, 2.0, 10, true);
    EXPECT_EQ(chat->audioRecord->recordStatus, 2u);
    driver().advance(2);
    EXPECT_EQ(store.uploadCount(), 0u);

    driver().longPressAt(centre, 0.0);
    driver().advance(2);
    EXPECT_EQ(store.uploadCount(), 0u);

    store.setMode(QNFakeStore::Mode::ServerError);
    driver().longPressAt(centre, 2.0);
    ASSERT_TRUE(waitFor([&] { return showsText("语音上传错误"); }));
    EXPECT_EQ(store.uploadCount(), 1u);
    EXPECT_EQ(api().count(QMAppEndpoints::chatSend), 0u);
}

TEST_F(MipoChatTest, APictureMessageShowsItsPictureAndACardOpensItsPage) {
    logIn("1001");
    // Message files come from their own plain server.
    FakeApiServer files;
    ASSERT_TRUE(files.start());
    QMLoginUser::setMessageLogURL(files.baseURL() + "/msgfile/");
    // A picture 60 by 40: its thumbnail is 36 high and 54 wide.
    UIGraphicsBeginImageContextWithOptions(CGSize{60, 40}, true, 1);
    UIGraphicsGetCurrentContext()->setFillColor(UIColor::orangeColor());
    UIRectFill({0, 0, 60, 40});
    const auto png = UIImagePNGRepresentation(UIGraphicsGetImageFromCurrentImageContext());
    UIGraphicsEndImageContext();
    ASSERT_TRUE(png);
    const std::string body(png->begin(), png->end());
    for (const char* path : {"/msgfile/pics/a.png", "/articles/cover.png"})
        files.on(path, [body](const RecordedRequest&, LoopbackResponse& response) {
            response.contentType = "image/png";
            response.body = body;
        });
    Json card = mipoMessage(3, 1, 3, "两分钟读懂配音", 3000);
    card["title"] = "新功能";
    card["pic"] = files.baseURL() + "/articles/cover.png";
    card["url"] = "https://example.com/article";
    auto chat = openChat(FakeApiServer::envelope(
        1, "", Json::array({card, mipoMessage(2, 1, 1, "pics/a.png", 2000), mipoMessage(1, 1, 0, "你好[微笑]", 1000)})));
    ASSERT_TRUE(waitFor([&] { return files.count("/msgfile/pics/a.png") == 1 && files.count("/articles/cover.png") == 1; }));
    driver().advance(1);
    auto picture = std::dynamic_pointer_cast<QMMipoImageTableViewCell>(driver().find(QMMipoChatIds::messages, chat)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(picture);
    auto shown = driver().find(QMMipoChatRowIds::picture, picture);
    waitFor([&] { return shown->image() && shown->image()->name().empty(); });
    ASSERT_TRUE(shown->image());
    EXPECT_EQ(shown->image()->name(), "");
    EXPECT_EQ(chat->messageArray[1]->width, 54);
    EXPECT_FALSE(shown->image()->isBlank());
    EXPECT_EQ(chat->messageArray[1]->picFileKey, "pics/a.png");
    EXPECT_EQ(shown->frame().size.height, 36);
    EXPECT_LE(CGRectGetMaxY(driver().find(QMMipoChatRowIds::content, picture)->frame()), 66);
    auto cardCell = std::dynamic_pointer_cast<QMImageTextMessageCell>(driver().find(QMMipoChatIds::messages, chat)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0)));
    ASSERT_TRUE(cardCell);
    // The card shows the article's picture.
    auto article = driver().find(QMImageTextCardIds::picture, cardCell);
    waitFor([&] { return article->image() != nullptr; });
    screenshot("mipo_chat_picture_card");
    ASSERT_TRUE(article->image());
    EXPECT_FALSE(article->image()->isBlank());
    ASSERT_TRUE(driver().tap(driver().find(QMImageTextCardIds::summary, cardCell)));
    driver().advance(1);
    auto web = top<QMCommonWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->urlString, "https://example.com/article");
}
