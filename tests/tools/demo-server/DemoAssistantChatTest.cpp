// The assistant chat against the demo server: a voice message sent to the assistant comes back
// as a row that names its file, and a tap on the row plays it, fetched from the message-file
// address the log-in gave.
#include "tests/tools/demo-server/DemoServerFixture.h"

#include "platform/store/Sandbox.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "src/app/messages/QMImageTextMessageCell.h"
#include "src/app/api/QMMipoChatMessageModel.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/app/messages/QMMipoChatTableViewCells.h"
#include "src/app/messages/QMMipoChatViewController.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/im/api/QMAudioPlayer.h"
#include "src/im/QMBuddleImageView.h"
#include "tests/support/media/MediaFixtures.h"
#include "tests/support/ui/ScreenHarness.h"

#include <algorithm>
#include <filesystem>

namespace {

class DemoAssistantChatTest : public BasicScreenTest<DemoServerFixture> {
protected:
    void SetUp() override {
        BasicScreenTest<DemoServerFixture>::SetUp();
        if (HasFatalFailure()) return;
        QMLocalization::loadLanguageFiles();
        ASSERT_NO_FATAL_FAILURE(logInAs(0));
    }
    // A recording of the user's put into the file store as the chat's hold-to-talk does.
    std::string uploadVoice(const std::string& key, double seconds) {
        const std::string path = file("voice.wav");
        media_fixtures::writeAudio(path, "wav", {.seconds = seconds, .sampleRate = 16000, .channels = 1});
        return uploadFile(path, key, QMLoginUser::uploadMessageToken().value_or(""));
    }
};

}  // namespace

TEST_F(DemoAssistantChatTest, AVoiceRowFromTheServerIsFetchedByItsNameAndPlayed) {
    // The log-in names where message files are; a row's file name is put right behind it.
    EXPECT_EQ(QMLoginUser::messageLogURL().value_or(""), server_->baseURL() + "/files/");
    const std::string key = "AudioComment_2026-12-19_1797660000u1001.wav";
    ASSERT_EQ(uploadVoice(key, 3), key);
    const DemoReply sent = call("messages_send_system", DemoRoad::Post, Json{{"content", key}, {"msg_type", "2"}, {"timelen", 3}});
    ASSERT_EQ(sent.status, 1) << sent.msg.value_or("");

    auto chat = std::make_shared<QMMipoChatViewController>();
    pushScreen(chat);
    std::shared_ptr<QMMipoChatAudioTableViewCell> voice;
    ASSERT_TRUE(runUntil(
        [&] {
            for (auto& cell : driver().findAllOf<QMMipoChatAudioTableViewCell>())
                if (driver().isVisible(cell)) voice = cell;
            return voice != nullptr;
        },
        30))
        << "no voice row";
    EXPECT_EQ(voice->timeLabel->text(), "3\"");
    const std::string cached = Sandbox::cachesPath() + "/chatCacheDir/" + key;
    EXPECT_FALSE(std::filesystem::exists(cached));

    ASSERT_TRUE(driver().tap(voice->messageContentView));
    ASSERT_TRUE(runUntil([] { return QMAudioPlayer::sharedInstance()->isPlaying(); }, 30)) << "the voice did not play";
    EXPECT_TRUE(std::filesystem::exists(cached));
    EXPECT_TRUE(voice->audioImageView->isAnimating());
    screenshot("demo_assistant_voice_playing");
    advance(4);   // to its end: the row is still again
    EXPECT_FALSE(QMAudioPlayer::sharedInstance()->isPlaying());
    EXPECT_FALSE(voice->audioImageView->isAnimating());
}

TEST_F(DemoAssistantChatTest, TheAssistantsImageTextCardShowsItsTitleAndPictureAndOpensItsPage) {
    auto chat = std::make_shared<QMMipoChatViewController>();
    pushScreen(chat);
    // The card is among the conversation's rows; the message of a kind this app does not know
    // is left out.
    ASSERT_TRUE(runUntil(
        [&] {
            return std::any_of(chat->messageArray.begin(), chat->messageArray.end(), [](const auto& m) { return m->messageType == 3; });
        },
        30));
    EXPECT_TRUE(std::none_of(chat->messageArray.begin(), chat->messageArray.end(), [](const auto& m) { return m->messageType > 3; }));
    auto card = *std::find_if(chat->messageArray.begin(), chat->messageArray.end(), [](const auto& m) { return m->messageType == 3; });
    EXPECT_EQ(card->title, "春季配音大赛开赛啦");
    EXPECT_EQ(card->content, "用你的声音演绎经典片段");
    EXPECT_EQ(card->url, server_->baseURL() + "/web/advert/2");
    EXPECT_GT(fetch(card->pic), 1000u);

    std::shared_ptr<QMImageTextMessageCell> row;
    ASSERT_TRUE(runUntil(
        [&] {
            for (auto& cell : driver().findAllOf<QMImageTextMessageCell>())
                if (driver().isVisible(cell)) row = cell;
            return row != nullptr;
        },
        30))
        << "no card row";
    EXPECT_EQ(driver().find(QMImageTextCardIds::title, row)->text(), card->title);
    screenshot("demo_assistant_card");
    ASSERT_TRUE(driver().tap(driver().find(QMImageTextCardIds::card, row)));
    driver().advance(1);
    auto web = top<QMCommonWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->urlString, card->url);
}
