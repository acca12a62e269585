// Voice messages of older clients carried a CAF recording; those still play when they arrive.
#include "platform/core/Json.h"
#include "platform/media/AudioDevice.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "src/im/api/QMAudioPlayer.h"
#include "src/im/api/QMIMManager.h"
#include "src/model/QMIMMessageModel.h"
#include "src/net/QMLoginUser.h"
#include "tests/support/app/AppLaunchTest.h"
#include "tests/support/media/MediaFixtures.h"
#include "tests/support/media/MediaResets.h"

#include <filesystem>

namespace {
class VoiceReceiver : public QMIMReceiveMessageDelegate {
public:
    void onReceived(const std::shared_ptr<QMIMMessageModel>& message, int, const std::shared_ptr<Object>&) override {
        received.push_back(message);
    }
    std::vector<std::shared_ptr<QMIMMessageModel>> received;
};

class VoiceCarrierTest : public AppLaunchTest {};
}  // namespace

TEST_F(VoiceCarrierTest, AReceivedCafVoiceStillPlays) {
    QMLoginUser::setUserID(Json("42"));
    RCIMServer::shared().registerUser("rong-42", "42");
    QMLoginUser::setRongToken(Json("rong-42"));
    auto manager = QMIMManager::shareManager();
    manager->login();
    ASSERT_TRUE(runUntil([&] { return RCIMServer::shared().isOnline("42") && manager->getConnectionStatus() == 0; }));
    auto receiver = std::make_shared<VoiceReceiver>();
    manager->setReceiveMessageDelegate(receiver, 1, "7");

    const std::string caf = file("old-client.caf");
    media_fixtures::writeAudio(caf, "caf", {.seconds = 1.5, .sampleRate = 8000, .channels = 1});
    const auto bytes = media_fixtures::readFile(caf);
    auto voice = RCVoiceMessage::messageWithAudio(Bytes(bytes.begin(), bytes.end()), 2);
    voice->extra = Json{{"type", 2}, {"content", "voice"}, {"dataSize", 2}, {"senderUserId", "7"}}.dump();
    ASSERT_EQ(RCIMServer::shared().sendMessage("7", ConversationType_PRIVATE, "42", voice), 0);
    ASSERT_TRUE(runUntil([&] { return !receiver->received.empty(); }));
    const auto& message = receiver->received.front();
    EXPECT_EQ(message->type, 2);
    ASSERT_GE(message->audioData.size(), 4u);
    EXPECT_EQ(std::string(message->audioData.begin(), message->audioData.begin() + 4), "caff");

    AudioDevice::shared().setKeepPlayback(true);
    auto player = QMAudioPlayer::sharedInstance();
    player->playRecordAudioWithData(message->audioData);
    EXPECT_TRUE(player->isPlaying());
    advance(2);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_NEAR(AudioDevice::shared().playedSeconds(), 1.5, 0.1);
}
